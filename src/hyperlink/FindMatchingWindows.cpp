// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/FindMatchingWindows.h"

#include "hyperlink/WindowPattern.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>

namespace CorvaneVorlan {

namespace {

// The state of one search, from its outermost call to its return.
struct Search {
    WindowSystem& windows;
    // The list and patterns are the caller's own objects, so they must stay alive and unchanged
    // while the walk runs events.
    WindowList& list;
    const QString& titlePattern;
    const QString& classPattern;
    std::optional<qint32> id;
    qint32 searchDepth = 0;
    qint32 matchCount = 0;

    // The start window itself is not tested, only what lies below it.
    void below(WindowSystem::WindowId start) {
        ++searchDepth;
        for (auto w = windows.firstChild(start); w != 0; w = windows.nextSibling(w)) {
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
            // Descending before testing puts children first: a matching window P with a matching
            // child C is listed as C, P.
            below(w);
            if (counts(w)) {
                ++matchCount;
                list.append(w);
            }
        }
        --searchDepth;
    }

    bool counts(WindowSystem::WindowId w) {
        if (!WindowPattern::matches(windows.title(w), titlePattern) ||
            !WindowPattern::matches(windows.className(w), classPattern))
            return false;
        if (!id)
            return true;
        // A window without a parent gets no identifier here, so it fails the test whatever id was
        // asked for.
        const auto wid = windows.parent(w) != 0 ? windows.controlId(w) : std::nullopt;
        return wid && *wid == *id;
    }
};

} // namespace

qint32 FindMatchingWindows(WindowList& list, WindowSystem::WindowId start,
                           const QString& titlePattern, const QString& classPattern,
                           std::optional<qint32> id) {
    // The service is held for the whole search: an event run during it may install another set.
    const std::shared_ptr<WindowSystem> windows = PlatformServices::current().windows;
    list = WindowList{0};
    Search search{*windows, list, titlePattern, classPattern, id};
    search.below(start != 0 ? start : windows->desktop());
    return search.matchCount;
}

} // namespace CorvaneVorlan
