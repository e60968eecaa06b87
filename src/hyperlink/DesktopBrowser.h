// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Shell.h"

#include <QString>

namespace CorvaneVorlan {

// What stands for the browser automation object that the hyperlink opener drives: the desktop's
// default web browser, resolved when the object is made. Navigate starts the browser with the
// link (a running browser takes the link over from the new start); the first navigation of a
// visible object opens a new window, as a new automation object did. "mailto:" links go to the
// desktop's mail handler instead. There is no connection to keep: Quit only notes the request.
class DesktopBrowser {
public:
    explicit DesktopBrowser(Shell& shell);

    bool Visible = false;
    // False when no program took the link (none registered, not installed, or it ended with an
    // error at once).
    bool Navigate(const QString& destination);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The class pattern of the default browser's windows for the window search: the class its
    // desktop entry names (StartupWMClass, else its program's name) in any letter case, since
    // entries give either the name or the class part of the windows' WM_CLASS. Empty when there
    // is no browser.
    static QString windowClassPattern(Shell& shell);

private:
    Shell& shell_;
    Shell::Application browser_;
    bool navigated_ = false;
    bool quitRequested_ = false;
};

} // namespace CorvaneVorlan
