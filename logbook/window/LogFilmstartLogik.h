// The rules of the replay start dialog without a window: the recorded span of a day in minutes,
// the steps of the date and hour buttons, and the start time made of the two inputs.
#pragma once

#include "support/Database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

namespace zrm3logbuch {

struct Tagesspanne {
    bool vorhanden = false;  // the day has track points
    int vonMinute = 0;       // whole minutes from 00:00 to the first and the last point
    int bisMinute = 0;
};

class LogFilmstartLogik {
public:
    // The day's span from its first to its last track point; nothing when it has none or the
    // query fails.
    static Tagesspanne Spanne(const modHVX::ConnectionPtr& con, const QDate& tag);
    // Whole minutes from 00:00 to the time of day.
    static int Minuten(const QTime& zeit) { return zeit.hour() * 60 + zeit.minute(); }
    // The date one day back (1) or on (2); other directions keep it.
    static QDate DatumSpin(const QDate& tag, int richtung);
    // The hour one less (1) unless it is 0, one more (2) unless it is 23; minutes and seconds stay.
    static QTime StundeSpin(const QTime& zeit, int richtung);
    // The start time of the two inputs; nothing when either is no valid value.
    static std::optional<QDateTime> Startzeit(const QDate& tag, const QTime& zeit);
};

}  // namespace zrm3logbuch
