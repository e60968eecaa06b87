// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>

namespace CorvaneVorlan {

// The desktop's window tree as the window search walks it, the foreground window and synthetic
// keystrokes. Window 0 is no window. The base is a desktop without windows: searches find
// nothing and keystrokes go nowhere (a headless automatic report).
class WindowSystem {
public:
    using WindowId = quint64;
    // How a top-level window shows: on the screen, minimised (the user can bring it back from
    // the task bar), or not at all (withdrawn, never mapped, or a program's own helper window).
    enum class Visibility { Hidden, Shown, Minimised };

    virtual ~WindowSystem() = default;
    virtual WindowId desktop();
    virtual WindowId firstChild(WindowId window);
    // The next window on the same level, front to back.
    virtual WindowId nextSibling(WindowId window);
    // The parent or owner; 0 for a top-level window.
    virtual WindowId parent(WindowId window);
    virtual QString title(WindowId window);
    virtual QString className(WindowId window);
    // The window's control identifier; nullopt when it has none.
    virtual std::optional<qint32> controlId(WindowId window);
    // The top-level windows a user can switch between, front to back: those the window manager
    // manages (its client list); without a window manager, the top-level windows that are not
    // menus or pop-ups.
    virtual QList<WindowId> clientWindows();
    virtual Visibility visibility(WindowId window);
    // Asks for the window (its top-level window) to be activated, restoring it when it is
    // minimised; false when it cannot be seen or the request failed. A window manager grants the
    // request in its own time, or not at all: the window is active once isActive() says so.
    virtual bool setForeground(WindowId window);
    // True when the window (its top-level window) is the active one, the one keystrokes reach.
    virtual bool isActive(WindowId window);
    // Sends keystrokes in the keystroke notation ("%VR", "{ENTER}") to the active window; with
    // `wait`, returns once they have been processed.
    virtual bool sendKeys(const QString& keys, bool wait);

    // How long sendKeysTo waits for a window manager to activate a window. Managers take
    // milliseconds; a window they refuse (another program's focus-stealing rule, a window they do
    // not manage) never becomes active.
    static constexpr std::chrono::milliseconds ActivationLimit{2000};
    // Brings the window to the front and sends `keys` (with wait) once it is the active one; false,
    // with no key sent, when it cannot be brought forward or is not active within `limit`. Keys
    // sent at once after the request would reach the window that was active before. This
    // thread's events run while it waits.
    bool sendKeysTo(WindowId window, const QString& keys,
                    std::chrono::milliseconds limit = ActivationLimit);
};

} // namespace CorvaneVorlan
