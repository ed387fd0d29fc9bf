// Moves the dates and times of an NMEA log, so that a recorded trip plays as today's: every
// date and time field of a sentence is shifted by the same number of seconds, and the
// checksum is written anew. Used by nmea_replay --now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nmeazeit {

// The line with its date and time fields moved by versatzSekunden (either way): RMC (time in
// field 1, date "ddmmyy" in field 9), ZDA (time in field 1, day, month and four-digit year in
// fields 2 to 4), GGA, GNS, GBS and GST (time in field 1), GLL (time in field 5). A time
// without a date in its sentence goes round the clock (23:59:59 and two seconds is 00:00:01).
// The fraction of a second keeps its digits; two-digit years are read around jahrJetzt with the
// receiver engine's rule and written as two digits again. Empty or unreadable fields, other
// sentences and lines that are no sentence stay as they are. A line that had a checksum gets
// the checksum of its new text; the line ending stays.
std::string VerschobeZeile(std::string_view zeile, std::int64_t versatzSekunden, int jahrJetzt);

// The shift that makes a log start at the moment jetztMs (ms since 1970, UTC): whole seconds
// from the log's first time to that moment. For the next pass of a log played in a loop,
// vorigerVersatz is the shift of the pass before: the clock goes on from where that pass ended
// (its last time, spanneMs after its first, and one second more), never back, also when the
// log plays faster than it was recorded.
std::int64_t VersatzFuerLauf(std::int64_t jetztMs, std::int64_t logAnfangMs, std::int64_t spanneMs,
                             std::optional<std::int64_t> vorigerVersatz);

}  // namespace nmeazeit
