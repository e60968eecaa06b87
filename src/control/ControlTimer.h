// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace CorvaneVorlan {

// The control's timer: `Timer1` ticks every 999 ms (not 1000) from creation, and every
// `Interval` counted ticks raise CvTimer. Ticks arrive through the event loop, so while the
// thread is busy they do not pile up and missed ticks are not made up.
class ControlTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int PeriodMs = 999;

    explicit ControlTimer(std::function<void()> raiseCvTimer, QObject* parent = nullptr);

    // Starts or stops the tick source; the count reached is kept.
    void setRunning(bool running);
    bool isRunning() const { return Timer1.isActive(); }
    Qt::TimerType timerType() const { return Timer1.timerType(); }
    // Does not reset the count: with a count already past a smaller new Interval, no further
    // event follows until the count is reset.
    void setInterval(int seconds) { Interval = seconds; }
    int interval() const { return Interval; }
    void resetCount() { TickCount = 0; }
    int tickCount() const { return TickCount; }

    // One tick: nothing while Interval is 0, else count and raise CvTimer when the count
    // equals Interval, then start counting again.
    void tick();

private:
    QTimer Timer1;
    std::function<void()> raiseCvTimer_;
    int TickCount = 0;
    int Interval = 0;
};

} // namespace CorvaneVorlan
