// Runs a recorded NMEA log through the reception engine the way a serial port delivers it:
// in chunks of at most 256 bytes, with a simulated clock taken from the times in the sentences.
// Used by the command-line tool, the tests against real receiver logs and the benchmark.
#pragma once

#include "gps/NmeaEmpfang.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zrm3gps {

// The log's bytes without its comment lines (lines that start with "#").
std::string LogOhneKommentare(std::string_view datei);

// The clock of a log: for each byte offset, the time of the latest sentence that ends before
// it. Times come from RMC (with its date), ZDA, GGA, GNS, GBS, GST (field 1) and GLL (field 5);
// the date is the last RMC or ZDA date, the first one of the log before any, and goes on by a
// day when the time of day falls back by more than 12 hours. Two-digit years of RMC follow the
// engine's rule (JahrEinerMeldung) around the computer's year, or around jahrJetzt. The tick
// never runs backwards (logs with times going backwards keep their clock standing) and starts
// at 0.
class LogUhr {
public:
    explicit LogUhr(std::string_view log);
    LogUhr(std::string_view log, int jahrJetzt);
    // The clock when the bytes up to (not including) offset have arrived.
    NmeaZeit zeitBis(std::size_t offset) const;

private:
    struct Punkt {
        std::size_t ende;  // offset behind the sentence's line
        NmeaZeit zeit;
    };
    std::vector<Punkt> punkte_;
    NmeaZeit anfang_;
};

// Feeds the log through the engine in chunks of chunkGroesse bytes (each with the clock of its
// end). nachStueck is called after each chunk with whether GPSDaten was raised for it.
void LogDurchlaufen(std::string_view log, NmeaEmpfang& engine, std::size_t chunkGroesse = 256,
                    const std::function<void(bool gpsDaten)>& nachStueck = {});

// The record as one JSON object with the field names of typGPSDaten (no line break).
std::string DatenAlsJson(const typGPSDaten& d);
// A text as a JSON string (bytes above 127 are taken as Latin-1).
std::string JsonText(std::string_view text);

}  // namespace zrm3gps
