/*
 * Implements the two clocks, one forwarding QTimer timeouts and one counting time handed to it.
 */
#include "support/controls/PulseClock.h"

#include <algorithm>

namespace helmui {

QtPulseClock::QtPulseClock()
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (Timer)
            Timer();
    });
}

void QtPulseClock::Start(int intervalMs)
{
    timer_.start(std::max(intervalMs, 1));
}

void QtPulseClock::Stop() { timer_.stop(); }

void ManualPulseClock::Start(int intervalMs)
{
    interval_ = std::max(intervalMs, 1);
    running_ = true;
    carry_ = 0;
    ++starts_;
}

void ManualPulseClock::Tick()
{
    if (running_ && Timer)
        Timer();
}

void ManualPulseClock::Advance(int ms)
{
    carry_ += ms;
    while (running_ && carry_ >= interval_) {
        // Subtracted before the tick, because a callback that calls Start resets carry_. At an
        // interval of 10, Advance(25) ticks twice and carries 5.
        carry_ -= interval_;
        Tick();
    }
}

}  // namespace helmui
