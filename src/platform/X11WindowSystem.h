// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/WindowSystem.h"

#include <QList>

namespace CorvaneVorlan {

struct Keystroke;

// The window system on an X11 display (the one $DISPLAY names), through its own connection.
//
// - The tree is the server's: the root window stands for the desktop, children come from
//   XQueryTree, which lists them bottom to top, so they are walked in reverse (front to back).
// - The title is _NET_WM_NAME (UTF-8), else WM_NAME; the class is the class part of WM_CLASS.
// - The parent is the window's parent in the tree, except for windows directly below the root
//   (top-level windows): their parent is the window they are transient for (their owner), else 0.
//   Under a reparenting window manager an application's window sits in the manager's frame and
//   so has a parent.
// - X11 has no control identifiers. The stand-in is the window's own id (XIDs use 29 bits), the
//   one number by which a program addresses one of its child windows.
// - The client windows are the window manager's EWMH client list in stacking order
//   (_NET_CLIENT_LIST_STACKING, bottom to top, walked in reverse), else its _NET_CLIENT_LIST.
//   Without a window manager they are the root's children that are not override-redirect (menus,
//   tooltips and the like).
// - A window is shown when it is viewable (mapped, and so are its ancestors: the manager's frame),
//   minimised when the manager has it in the ICCCM IconicState (WM_STATE), hidden otherwise.
// - The foreground request goes to the managed window that holds the given one (the top-level
//   window without a manager). It is the EWMH _NET_ACTIVE_WINDOW message to the window manager,
//   which also restores a minimised window; without a window manager that supports it, a shown
//   window is raised and given the input focus and a minimised one cannot be brought back.
// - A window is active when the X input focus is in its managed window (on it or on one of its
//   descendants) and, under a window manager that activates windows, the manager names that
//   window in _NET_ACTIVE_WINDOW on the root. The manager handles the foreground request after
//   it returns; until both hold, keystrokes would reach the window that was active before.
// - Keystrokes are synthetic key events through the XTest extension, to the window with the
//   focus; waiting means XSync (the server has handled them) and a short pause for the client.
//
// Without a display (no $DISPLAY, or the server cannot be reached) there are no windows:
// searches find nothing and keystrokes are not sent. Errors of the server (a window closed
// during a search) are taken as "no such window".
class X11WindowSystem : public WindowSystem {
public:
    X11WindowSystem();
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    WindowId desktop() override;
    WindowId firstChild(WindowId window) override;
    WindowId nextSibling(WindowId window) override;
    WindowId parent(WindowId window) override;
    QString title(WindowId window) override;
    QString className(WindowId window) override;
    std::optional<qint32> controlId(WindowId window) override;
    QList<WindowId> clientWindows() override;
    Visibility visibility(WindowId window) override;
    bool setForeground(WindowId window) override;
    bool isActive(WindowId window) override;
    bool sendKeys(const QString& keys, bool wait) override;

private:
    struct Tree {
        WindowId parent = 0;
        QList<WindowId> children; // bottom to top
        bool ok = false;
    };
    Tree query(WindowId window);
    WindowId topLevel(WindowId window);
    WindowId managedWindow(WindowId window);
    QList<unsigned long> property(WindowId window, unsigned long name, unsigned long type);
    bool managerActivates();
    bool sendKey(const Keystroke& stroke);

    struct Connection;
    Connection& x();
    Connection* x_;
};

} // namespace CorvaneVorlan
