// The clock of the GPS link. Everything that measures intervals or stamps a fix asks it, so
// tests can run the engine, the watchdog and dead reckoning on a clock they move by hand.
#pragma once

#include "gps/NmeaEmpfang.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace zrm3gps {

class GpsUhr {
public:
    virtual ~GpsUhr() = default;
    // Monotonic tick and present UTC time.
    virtual NmeaZeit jetzt() const = 0;
    // The present local date and time (dead-reckoning fixes carry it).
    virtual QDateTime lokal() const = 0;
};

// The computer's clock.
class SystemUhr : public GpsUhr {
public:
    SystemUhr() { start_.start(); }
    NmeaZeit jetzt() const override
    {
        return NmeaZeit{start_.elapsed(), QDateTime::currentMSecsSinceEpoch()};
    }
    QDateTime lokal() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer start_;
};

// A clock that stands still until the test moves it.
class TestUhr : public GpsUhr {
public:
    explicit TestUhr(qint64 utcStart = 1797588000000LL) : utc0_(utcStart) {}
    void weiter(qint64 ms) { tick_ += ms; }
    void setTick(qint64 ms) { tick_ = ms; }
    qint64 tick() const { return tick_; }
    NmeaZeit jetzt() const override { return NmeaZeit{tick_, utc0_ + tick_}; }
    QDateTime lokal() const override
    {
        return QDateTime::fromMSecsSinceEpoch(utc0_ + tick_, Qt::UTC).toLocalTime();
    }

private:
    qint64 tick_ = 0;
    qint64 utc0_;
};

// QDateTime of a record's time (calendar time without zone, shown as given).
inline QDateTime AlsQDateTime(DatumZeit t, Qt::TimeSpec zeitart = Qt::UTC)
{
    QDateTime d = QDateTime::fromMSecsSinceEpoch(t, Qt::UTC);
    if (zeitart == Qt::UTC)
        return d;
    return QDateTime(d.date(), d.time(), zeitart);
}
inline DatumZeit AusQDateTime(const QDateTime& d)
{
    return QDateTime(d.date(), d.time(), Qt::UTC).toMSecsSinceEpoch();
}

}  // namespace zrm3gps
