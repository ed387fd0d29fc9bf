// The navigation record of the GPS link: one receiver fix (or dead-reckoning fix) with wind,
// depth and water speed. Its 20 fields, in this order, are the argument list of the component's
// events GPSDaten and KNDaten.
#pragma once

#include <cstdint>
#include <string>

namespace zrm3gps {

// Date and time as milliseconds since 1970-01-01 00:00 of the calendar time it describes
// (no time zone attached: receiver fixes carry UTC, dead-reckoning fixes the local clock).
using DatumZeit = std::int64_t;

// The "empty" date of a record that never received a time: 30.12.1899 00:00.
inline constexpr DatumZeit DatumNull = -2209161600000LL;

struct typGPSDaten {
    DatumZeit datDatumZeit = DatumNull;  // time of the fix
    double dblBreite = 0;                // latitude, degrees, south negative
    double dblLaenge = 0;                // longitude, degrees, west negative
    std::string strStatus;               // "A" valid, "V" invalid, "" failed sentence or silence
    double dblKueg = 0;                  // course over ground, degrees true
    double dblVueg = 0;                  // speed over ground, knots
    double dblMagnVar = 0;               // magnetic variation, east positive
    double dblHDOP = 0;                  // horizontal dilution of precision
    double dblHoehe = 0;                 // antenna altitude, metres
    std::string strWindStatus;           // first character of the wind sentence's status
    double dblWindv = 0;                 // wind speed, m/s (true wind after a known reference)
    std::string strWindvUnit;            // unit letter as received ("N", "M", "K")
    double dblWindDir = 0;               // true wind direction, whole degrees
    std::string strWindRef;              // reference letter as received ("R", "T")
    double dblTiefe = 0;                 // water depth, metres
    double dblVdWasser = 0;              // speed through the water, knots
    double dblSWR = 0;                   // apparent wind direction, degrees
    double dblSWG = 0;                   // apparent wind speed, m/s
    double dblWWG = 0;                   // true wind speed, m/s
    double dblWWR = 0;                   // true wind direction, whole degrees

    bool operator==(const typGPSDaten&) const = default;
};

// Calendar helpers for DatumZeit (proleptic Gregorian calendar).
struct Kalender {
    int jahr = 1970, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0;
};
inline constexpr std::int64_t MsProTag = 86400000LL;

// Days since 1970-01-01 of a date; month and day outside their range carry over into the
// neighbouring months and years (month 13 is January of the next year, day 0 the last day of
// the month before).
std::int64_t TageSeit1970(std::int64_t jahr, std::int64_t monat, std::int64_t tag);
Kalender KalenderVon(DatumZeit zeit);
// "2026-12-18T22:05:00" (whole seconds).
std::string DatumZeitText(DatumZeit zeit);

}  // namespace zrm3gps
