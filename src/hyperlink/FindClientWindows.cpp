// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/FindClientWindows.h"

#include "hyperlink/WindowPattern.h"
#include "platform/PlatformServices.h"

namespace CorvaneVorlan {

// Filters the managed windows by title, class and visibility in one flat pass; this overload
// supplies the current window system to the other.
qint32 FindClientWindows(WindowList& list, const QString& titlePattern,
                         const QString& classPattern) {
    return FindClientWindows(*PlatformServices::current().windows, list, titlePattern,
                             classPattern);
}

qint32 FindClientWindows(WindowSystem& windows, WindowList& list, const QString& titlePattern,
                         const QString& classPattern) {
    list = WindowList{0};
    for (const WindowSystem::WindowId w : windows.clientWindows()) {
        const QString title = windows.title(w);
        // The pattern "*" also matches an empty title, so untitled windows need a test of their
        // own.
        if (!title.isEmpty() && WindowPattern::matches(title, titlePattern) &&
            WindowPattern::matches(windows.className(w), classPattern) &&
            windows.visibility(w) != WindowSystem::Visibility::Hidden)
            list.append(w);
    }
    // The leading 0 is not counted: two matches make a list of three and return 2.
    return qint32(list.size() - 1);
}

} // namespace CorvaneVorlan
