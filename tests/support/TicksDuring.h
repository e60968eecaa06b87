// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QTimer>

// The ticks of a 10 ms timer while `work` runs on this thread. A timer ticks only when the
// thread's events run, so no ticks means `work` held them up from start to end; how long it
// took does not matter.
template <typename Work> int ticksDuring(Work work) {
    QTimer timer;
    timer.setInterval(10);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    work();
    return ticks;
}
