// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/ResponsiveWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace CorvaneVorlan {

// The condition is tested before the deadline, so a condition that already holds returns true even
// when the deadline has passed.
bool ResponsiveWait::until(const std::function<bool()>& done, QDeadlineTimer deadline) {
    constexpr qint64 CheckMs = 20;
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // With 7 ms left the step is 7, not 20.
        const qint64 left = deadline.remainingTime(); // -1: forever
        const int step = int(left < 0 ? CheckMs : qMin(left, CheckMs));
        if (QCoreApplication::instance()) {
            QEventLoop events;
            QTimer::singleShot(step, &events, &QEventLoop::quit);
            events.exec();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(step));
        }
    }
    return true;
}

} // namespace CorvaneVorlan
