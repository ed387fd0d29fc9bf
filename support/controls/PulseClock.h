// The repeating timer behind the press-and-hold button and the windows' periodic ticks: started
// with an interval in milliseconds, stopped on request, its `Timer` callback runs on the
// user-interface thread after every elapsed interval until stopped.
//
// QtPulseClock runs on a QTimer; ManualPulseClock only ticks when told, so tests step time.
#pragma once

#include <QTimer>

#include <functional>

namespace helmui {

class PulseClock {
public:
    virtual ~PulseClock() = default;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    virtual int Interval() const = 0;
    std::function<void()> Timer;
};

class QtPulseClock : public PulseClock {
public:
    QtPulseClock();
    void Start(int intervalMs) override;
    void Stop() override;
    bool IsRunning() const override { return timer_.isActive(); }
    int Interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

class ManualPulseClock : public PulseClock {
public:
    void Start(int intervalMs) override;
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }
    int Interval() const override { return interval_; }
    // One elapsed interval: runs the callback when started.
    void Tick();
    // Elapsed time in milliseconds: one tick per whole interval.
    void Advance(int ms);
    int StartCount() const { return starts_; }

private:
    bool running_ = false;
    int interval_ = 0;
    int starts_ = 0;
    int carry_ = 0;
};

}  // namespace helmui
