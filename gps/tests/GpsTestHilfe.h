// Shared helpers of the GPS tests: a recording engine fixture and sentence builders.
#pragma once

#include "gps/NmeaEmpfang.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace gpstest {

using namespace zrm3gps;

// "$" + body + "*" + checksum + CR LF.
inline std::string mitPruefsumme(const std::string& body)
{
    // The checksum is the exclusive or of the characters between "$" and "*", so neither sign may
    // be part of body. For "AB" it is 0x41 ^ 0x42 = 0x03, which gives "$AB*03".
    unsigned char x = 0;
    for (char c : body)
        x ^= static_cast<unsigned char>(c);
    // Star, two hex digits, CR, LF and the closing zero need six bytes.
    char buf[8];
    std::snprintf(buf, sizeof buf, "*%02X\r\n", x);
    return "$" + body + buf;
}

// For sentences that arrive without a checksum; the line end is still needed to complete them.
inline std::string ohnePruefsumme(const std::string& body) { return "$" + body + "\r\n"; }

// A fixed UTC time: 18.12.2026 10:00:00.
inline constexpr DatumZeit Basis = 1797588000000LL;

// Records everything the engine reports; the clock is set by the test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NmeaEmpfang::Rueckrufe r;
        // The view is copied into a string, since it need not stay valid after the callback
        // returns.
        r.gpsString = [this](std::string_view s) { strings.emplace_back(s); };
        r.gpsDatenStatus = [this](bool s, int t) { status.push_back({s, t}); };
        // Stores a copy of the record for each report, so later sentences do not change earlier
        // entries.
        r.gpsDaten = [this] { datenMeldungen.push_back(engine.daten()); };
        r.neuOeffnen = [this] { ++neuOeffnen; };
        engine.setRueckrufe(std::move(r));
    }
    // Moves the running clock and the UTC time together: zeit(1000) is one second after Basis on
    // both.
    NmeaZeit zeit(std::int64_t ms) const { return NmeaZeit{ms, Basis + ms}; }
    void feed(const std::string& s, std::int64_t ms = 0) { engine.feed(s, zeit(ms)); }

    struct Status {
        bool status;
        int typ;
    };
    NmeaEmpfang engine;
    std::vector<std::string> strings;
    std::vector<Status> status;
    std::vector<typGPSDaten> datenMeldungen;
    int neuOeffnen = 0;
};

inline void PrintTo(const typGPSDaten& d, std::ostream* os)
{
    *os << "{" << DatumZeitText(d.datDatumZeit) << " " << d.dblBreite << " " << d.dblLaenge << " '"
        << d.strStatus << "' kueg " << d.dblKueg << " vueg " << d.dblVueg << " var "
        << d.dblMagnVar << " hdop " << d.dblHDOP << " hoehe " << d.dblHoehe << " wind '"
        << d.strWindStatus << "' " << d.dblWindv << d.strWindvUnit << " " << d.dblWindDir
        << d.strWindRef << " tiefe " << d.dblTiefe << " vdw " << d.dblVdWasser << " swr "
        << d.dblSWR << " swg " << d.dblSWG << " wwg " << d.dblWWG << " wwr " << d.dblWWR << "}";
}

}  // namespace gpstest

namespace zrm3gps {
// GoogleTest finds PrintTo through the namespace of the printed type, so this overload passes on
// to the one above.
inline void PrintTo(const typGPSDaten& d, std::ostream* os) { gpstest::PrintTo(d, os); }
}  // namespace zrm3gps
