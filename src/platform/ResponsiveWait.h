// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDeadlineTimer>
#include <functional>

namespace CorvaneVorlan {

// Waits for another process (a browser that starts, Chromium rendering a page) while this
// thread's events keep running: the host's windows repaint, its timers fire and its buttons
// (Cancel among them) respond. An event that runs meanwhile may start a wait of its own; it
// ends before this one goes on.
class ResponsiveWait {
public:
    ResponsiveWait() = delete;
    // Runs events until `done` holds, checking it every 20 ms; false when `deadline` came first.
    // Without an application object there are no events, and it sleeps between the checks.
    static bool until(const std::function<bool()>& done, QDeadlineTimer deadline);
};

} // namespace CorvaneVorlan
