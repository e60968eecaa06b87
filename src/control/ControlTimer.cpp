// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/ControlTimer.h"

#include <QPointer>

namespace CorvaneVorlan {

ControlTimer::ControlTimer(std::function<void()> raiseCvTimer, QObject* parent)
    : QObject(parent), raiseCvTimer_(std::move(raiseCvTimer)) {
    Timer1.setInterval(PeriodMs);
    // A coarse timer would round its wake-ups to whole seconds and lose one tick a minute.
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &ControlTimer::tick);
    Timer1.start();
}

void ControlTimer::setRunning(bool running) {
    if (running)
        Timer1.start();
    else
        Timer1.stop();
}

void ControlTimer::tick() {
    if (Interval == 0)
        return;
    ++TickCount;
    if (TickCount != Interval)
        return;
    // A failing host handler must not stop the tick source. The handler may release the control
    // and with it this timer: then there is no count left to reset.
    const QPointer<ControlTimer> alive(this);
    try {
        raiseCvTimer_();
    } catch (...) {
    }
    if (alive)
        TickCount = 0;
}

} // namespace CorvaneVorlan
