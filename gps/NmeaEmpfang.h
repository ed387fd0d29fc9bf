// Reception of NMEA 0183 text from the receiver's serial port: cuts the arriving bytes into
// sentences, tests their checksums, parses RMC, GGA, GSA, GSV, MWV, VTG, GLL, DBT, DPT and VHW
// of any talker into the navigation record and the satellite tables, and watches for silence.
//
// A position is taken only from well-formed fields (degree and minute digits, degrees within 90
// resp. 180, minutes below 60, the hemisphere letter); otherwise the sentence gives no fix: the
// record keeps the last position and its status says "V". A negative or non-finite speed or
// course, a course beyond 360°, a speed above 1000 kn and a date or time that no calendar has
// are not taken either.
//
// The engine has no clock and no port of its own: every call that needs the time gets it as an
// NmeaZeit, so tests drive it with a fake clock and the serial port (GpsPort) with the real one.
// It reports through plain callbacks; the GPS component turns them into its Qt events.
//
// Re-entrancy: the callbacks may feed the engine again (an event handler that lets the event
// loop run while a receive is handled). The nesting is counted; more than 20 nested receives
// throw their input away and start the count again.
#pragma once

#include "gps/GpsDaten.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrm3gps {

// One reading of the clock: a monotonic millisecond tick for every interval (pacing, the RMC
// hand-over, the silence watchdog) and the present UTC time for the dates of fixes.
struct NmeaZeit {
    std::int64_t tickMs = 0;
    DatumZeit utcMs = 0;
};

// What the engine counted since its creation (shown by the protocol window, used by tools).
struct NmeaZaehler {
    std::uint64_t saetze = 0;          // sentences cut from the input
    std::uint64_t erkannt = 0;         // recognised sentences with a good or absent checksum
    std::uint64_t ohnePruefsumme = 0;  // sentences without "*": taken as valid
    std::uint64_t falschePruefsumme = 0;  // bad or unreadable checksum: dropped
    std::uint64_t unbekannt = 0;       // other sentence types (or a GGA without fix quality)
    std::uint64_t verworfen = 0;       // receives thrown away by the nesting cap
};

class NmeaEmpfang {
public:
    // Longest pending text; older characters are dropped.
    static constexpr std::size_t MaxRest = 1024;
    // More nested receives than this throw their input away.
    static constexpr int MaxTiefe = 20;
    // GPSDaten comes at most once per this many milliseconds.
    static constexpr std::int64_t GpsDatenAbstandMs = 500;
    // A chunk is cut in pieces of at most this size, each held to MaxRest with the pending text.
    static constexpr std::size_t StueckGroesse = 256;

    struct Rueckrufe {
        std::function<void(std::string_view stueck)> gpsString;           // raw text read
        std::function<void(bool status, int signalTyp)> gpsDatenStatus;   // after a sentence
        std::function<void()> gpsDaten;                                   // the record, paced
        std::function<void()> neuOeffnen;                                 // line error: reopen
        // After every cut sentence (with CR LF) and whether it was recognised; for tools.
        std::function<void(std::string_view satz, bool erkannt)> satz;
        // Unexpected errors: source ("modZRM3COM.AnalysiereCOMInput"), number, text.
        std::function<void(const char* quelle, int nummer, const std::string& text)> log;
    };

    NmeaEmpfang() = default;
    explicit NmeaEmpfang(Rueckrufe r) : cb_(std::move(r)) {}
    void setRueckrufe(Rueckrufe r) { cb_ = std::move(r); }
    Rueckrufe& rueckrufe() { return cb_; }

    // --- receive events --------------------------------------------------------------------
    // Data received: raises gpsString with the chunk, cuts and handles the sentences, and raises
    // gpsDaten when a sentence was cut and 500 ms have passed since the last one.
    void feed(std::string_view bytes, const NmeaZeit& jetzt);
    // A line error of the port (the input is unusable): the port is to be reopened, which the
    // neuOeffnen callback does once the nesting count is taken back.
    void leitungsFehler();

    // --- the pieces of a receive, callable on their own --------------------------------------
    // One cut sentence from "$" through its line end (CR LF, or a bare LF); true when it was
    // recognised and parsed.
    bool AnalysiereCOMInput(std::string_view satz, const NmeaZeit& jetzt);
    // Checksum test and parser choice; true for a recognised sentence with a good or absent
    // checksum.
    bool DispatchNmeaSentence(std::string_view satz, const NmeaZeit& jetzt);
    // true when the sentence has no "*" or its two hex digits after "*" match.
    bool PruefeCheckSum(std::string_view satz);
    // XOR of the bytes between "$" and the first "*"; -1 when "*" comes before the third
    // character, -2 when the sentence does not start with "$".
    static int NMEAChecksum(std::string_view satz);

    // --- port and watchdog -------------------------------------------------------------------
    // The port was opened or closed: no signal, no valid RMC, no pending text.
    void portGeoeffnetOderGeschlossen();
    // The receiving starts (the port's hidden window loads): data count as arriving now.
    void ueberwachungStarten(const NmeaZeit& jetzt);
    // The 3-second watchdog: after more than 4 whole seconds without data, reports silence
    // (gpsDatenStatus false, empty status, gpsDaten) on every tick, and empties the wind status
    // after more than 8 whole seconds.
    void watchdogTick(const NmeaZeit& jetzt);

    // --- state ---------------------------------------------------------------------------------
    typGPSDaten& daten() { return daten_; }
    const typGPSDaten& daten() const { return daten_; }
    int signalTyp() const { return signalTyp_; }
    bool rmcGueltig() const { return rmcGueltig_; }
    bool empfang() const { return empfang_; }
    void setEmpfang(bool e) { empfang_ = e; }
    const std::string& rest() const { return rest_; }
    int tiefe() const { return tiefe_; }
    const NmeaZaehler& zaehler() const { return zaehler_; }
    std::optional<NmeaZeit> letzterEmpfang() const { return letzterEmpfang_; }

    // Satellite tables: astrGSA[0..16], astrGSV[row 0..3][column 0..18].
    std::array<std::string, 17> astrGSA;
    std::optional<NmeaZeit> datGSA;
    std::array<std::array<std::string, 19>, 4> astrGSV;
    std::optional<NmeaZeit> datGSV;

private:
    void schneide(std::string_view stueck, const NmeaZeit& jetzt, bool& geschnitten);
    void leseFelder(std::string_view satz);
    void rmc(const NmeaZeit& jetzt);
    bool gga(const NmeaZeit& jetzt);
    void gsa(std::string_view satz, const NmeaZeit& jetzt);
    void gsv(std::string_view satz, const NmeaZeit& jetzt);
    void mwv();
    void vtg();
    void gll(const NmeaZeit& jetzt);
    void dbt();
    void dpt();
    void vhw();
    void log(const char* quelle, int nummer, const std::string& text);

    Rueckrufe cb_;
    typGPSDaten daten_;
    std::string rest_;
    int tiefe_ = 0;
    std::uint64_t empfaenge_ = 0;  // counts receives, so a nested one is noticed
    // The pieces of the chunk being cut that are still to come (a view into the caller's bytes,
    // set only while a piece is cut): a nested receive takes them in front of its own chunk.
    std::string_view ausstehend_;
    std::optional<std::int64_t> letztesGpsDaten_;
    std::optional<NmeaZeit> letzterEmpfang_;
    bool empfang_ = false;
    bool rmcGueltig_ = false;
    std::optional<std::int64_t> letzterRmcTick_;
    int signalTyp_ = 0;
    NmeaZaehler zaehler_;
    std::vector<std::string_view> felder_;  // fields of the sentence being parsed
};

// --- field values, as the parsers read them (exposed for tests and the settings reader) -----
// The leading number of a text: blanks skipped, an optional sign, digits and one "." read up to
// the first other character; no digits give 0. std::nullopt only when the number overflows.
std::optional<double> FeldZahl(std::string_view text);
// A whole number (16 bits): the whole text (blanks around it allowed) must be a decimal number;
// halves round to the even neighbour. std::nullopt for an empty or non-numeric text or one
// outside -32768..32767.
std::optional<int> GanzeZahl(std::string_view text);
// Compass direction in degrees of the vector dx east, dy north.
double BearingFromDxDy(double dx, double dy);
// Four-digit year of a two-digit year: the year in the window from 80 years before to 19 years
// after the current year (receivers send the present date, old firmware dates from the past).
int JahrAusZweiStellen(int zweiStellen, int aktuellesJahr);
// The engine's year of a sentence's two-digit year: JahrAusZweiStellen around the current
// year, but never around a year before 2026 (a clock that lost its time, 1970 or 2000, must
// not date today's fixes a century back).
int JahrEinerMeldung(int zweiStellen, int aktuellesJahr);

}  // namespace zrm3gps
