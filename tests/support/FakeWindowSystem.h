// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowSystem.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

// An in-memory desktop: windows with titles, classes, owners and identifiers, listed front to
// back in the order they were added. Every top-level window is a client window, shown unless
// the test hides or minimises it (a hidden one stands for a program's helper window). Foreground
// requests and keystrokes are recorded as "front <title>" (a minimised window is restored) and
// "keys <keys> -> <title of the active window>".
//
// Activation is asynchronous, as under a window manager: a foreground request makes the window
// active only after `activationChecks` calls of isActive() have answered no (the manager has not
// got round to it yet); until then keystrokes reach the window that was active before. A window
// in `neverActivated` is never made active (a manager that refuses it).
class FakeWindowSystem : public CorvaneVorlan::WindowSystem {
public:
    static constexpr WindowId Desktop = 1;

    WindowId add(WindowId parent, const QString& title, const QString& className,
                 std::optional<qint32> id = std::nullopt, WindowId owner = 0) {
        const WindowId w = next_++;
        windows_.insert(w, {parent == 0 ? Desktop : parent, owner, title, className, id});
        children_[parent == 0 ? Desktop : parent].append(w);
        return w;
    }
    void setVisibility(WindowId w, Visibility shows) { windows_[w].visibility = shows; }
    void remove(WindowId w) {
        children_[windows_.value(w).parent].removeAll(w);
        windows_.remove(w);
    }
    // Runs once each time the search visits a window (through its title), for tests of re-entry.
    std::function<void(WindowId)> onVisit;

    WindowId desktop() override { return Desktop; }
    WindowId firstChild(WindowId w) override {
        const auto& kids = children_.value(w);
        return kids.isEmpty() ? 0 : kids.first();
    }
    WindowId nextSibling(WindowId w) override {
        const auto& kids = children_.value(windows_.value(w).parent);
        const qsizetype at = kids.indexOf(w);
        return at >= 0 && at + 1 < kids.size() ? kids[at + 1] : 0;
    }
    WindowId parent(WindowId w) override {
        const Info info = windows_.value(w);
        return info.parent == Desktop ? info.owner : info.parent;
    }
    QString title(WindowId w) override {
        if (onVisit)
            onVisit(w);
        return windows_.value(w).title;
    }
    QString className(WindowId w) override { return windows_.value(w).className; }
    std::optional<qint32> controlId(WindowId w) override { return windows_.value(w).id; }
    QList<WindowId> clientWindows() override { return children_.value(Desktop); }
    Visibility visibility(WindowId w) override { return windows_.value(w).visibility; }
    bool setForeground(WindowId w) override {
        if (!windows_.contains(w) || refuseForeground ||
            windows_.value(w).visibility == Visibility::Hidden)
            return false;
        windows_[w].visibility = Visibility::Shown;
        requested_ = w;
        checks_ = 0;
        calls << "front " + windows_.value(w).title;
        return true;
    }
    bool isActive(WindowId w) override {
        if (requested_ != 0 && ++checks_ > activationChecks) {
            if (!neverActivated.contains(requested_))
                active = requested_;
            requested_ = 0;
        }
        return active != 0 && topLevel(active) == topLevel(w);
    }
    bool sendKeys(const QString& keys, bool) override {
        calls << "keys " + keys + " -> " + windows_.value(active).title;
        return true;
    }

    QStringList calls;
    WindowId active = 0;
    bool refuseForeground = false;
    int activationChecks = 1;
    QList<WindowId> neverActivated;

private:
    struct Info {
        WindowId parent = 0;
        WindowId owner = 0;
        QString title;
        QString className;
        std::optional<qint32> id;
        Visibility visibility = Visibility::Shown;
    };
    WindowId topLevel(WindowId w) const {
        while (windows_.contains(w) && windows_.value(w).parent != Desktop)
            w = windows_.value(w).parent;
        return w;
    }
    WindowId requested_ = 0;
    int checks_ = 0;
    WindowId next_ = Desktop + 1;
    QMap<WindowId, Info> windows_;
    QMap<WindowId, QList<WindowId>> children_;
};
