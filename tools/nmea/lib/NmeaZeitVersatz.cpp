/*
 * Shifts the clock of NMEA sentences by taking them apart and joining them again. VerschobeZeile
 * splits a line into prefix, body, checksum and ending, and the helpers read its time and date
 * strictly: a time they reject returns the line as it came. With a valid date the sum is made in
 * seconds since 1970, so midnight carries into the date; without one only the time of day turns.
 * VersatzFuerLauf works out the shift for a pass, and no state is kept between calls.
 */
#include "tools/nmea/lib/NmeaZeitVersatz.h"

#include "gps/GpsDaten.h"
#include "gps/NmeaEmpfang.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace nmeazeit {

namespace {

constexpr std::int64_t SekundenProTag = 86400;

// Division rounded down, for b above 0. The built-in one rounds towards zero: -1 / 86400 would be
// 0, but here it is -((1 + 86399) / 86400) = -1, the day before.
std::int64_t abrunden(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::optional<int> ziffern(std::string_view s, std::size_t pos, std::size_t anzahl)
{
    // Too short a field is a normal case and gives no value, so callers need not check the length
    // first. Signs and blanks are refused as well.
    if (s.size() < pos + anzahl)
        return std::nullopt;
    int w = 0;
    for (std::size_t i = pos; i < pos + anzahl; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        w = w * 10 + (s[i] - '0');
    }
    return w;
}

// Seconds of the day of an "hhmmss[.s...]" field, and the fraction's text behind them.
struct Uhrzeit {
    std::int64_t sekunden;
    // A view into the field that was read, so it is valid only as long as that string is
    // unchanged.
    std::string_view bruch;
};

std::optional<Uhrzeit> uhrzeit(std::string_view f)
{
    const auto h = ziffern(f, 0, 2), m = ziffern(f, 2, 2), s = ziffern(f, 4, 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    // The seconds were read from places 4 and 5, so the field has at least six characters and
    // substr cannot throw. A lone "." behind them is accepted and kept.
    const std::string_view bruch = f.substr(6);
    if (!bruch.empty()) {
        if (bruch[0] != '.')
            return std::nullopt;
        for (char c : bruch.substr(1))
            if (c < '0' || c > '9')
                return std::nullopt;
    }
    return Uhrzeit{(*h * 60LL + *m) * 60 + *s, bruch};
}

std::string uhrzeitText(std::int64_t sekundenDesTages, std::string_view bruch)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d%02d%02d", int(sekundenDesTages / 3600), int(sekundenDesTages / 60 % 60),
                  int(sekundenDesTages % 60));
    return std::string(b) + std::string(bruch);
}

std::string zweiStellen(int w)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", w);
    return b;
}

bool gueltigesDatum(int jahr, int monat, int tag)
{
    if (monat < 1 || monat > 12 || tag < 1)
        return false;
    // A day past the month's end would carry over into the next month.
    const zrm3gps::Kalender k = zrm3gps::KalenderVon(zrm3gps::TageSeit1970(jahr, monat, tag) * zrm3gps::MsProTag);
    // 31 April comes back as 1 May, so the day differs and the date is refused.
    return k.tag == tag && k.monat == monat;
}

}  // namespace

std::string VerschobeZeile(std::string_view zeile, std::int64_t versatz, int jahrJetzt)
{
    const std::size_t dollar = zeile.find('$');
    if (dollar == std::string_view::npos)
        return std::string(zeile);
    // Body between "$" and "*" (or the line's end), then the rest: checksum and line ending.
    std::size_t ende = zeile.find_first_of("*\r\n", dollar);
    if (ende == std::string_view::npos)
        ende = zeile.size();
    const std::string_view koerper = zeile.substr(dollar + 1, ende - dollar - 1);
    std::string_view rest = zeile.substr(ende);
    const bool pruefsumme = !rest.empty() && rest[0] == '*';
    std::string_view alteSumme;
    if (pruefsumme) {
        // A line may break off after the "*", so 0, 1 or 2 characters are taken. Whatever was
        // there is written back if it does not match.
        alteSumme = rest.substr(1, std::min<std::size_t>(2, rest.size() - 1));
        rest = rest.substr(1 + alteSumme.size());
    }

    std::vector<std::string> f;
    for (std::size_t a = 0;;) {
        const std::size_t k = koerper.find(',', a);
        // Empty fields are kept, since the field numbers below count them: "a,,b" gives three. An
        // empty body still gives one field, so f[0] exists.
        f.emplace_back(koerper.substr(a, k == std::string_view::npos ? std::string_view::npos : k - a));
        if (k == std::string_view::npos)
            break;
        a = k + 1;
    }
    // The type is the last three characters behind a talker of at least two. Without this check
    // the subtraction below could wrap round.
    if (f[0].size() < 5)
        return std::string(zeile);
    const std::string typ = f[0].substr(f[0].size() - 3);
    const std::size_t zeitFeld = typ == "GLL" ? 5 : 1;
    const bool mitZeit = typ == "RMC" || typ == "ZDA" || typ == "GGA" || typ == "GNS" || typ == "GBS"
                         || typ == "GST" || typ == "GLL";
    if (!mitZeit || f.size() <= zeitFeld)
        return std::string(zeile);
    const std::optional<Uhrzeit> zeit = uhrzeit(f[zeitFeld]);
    if (!zeit)
        return std::string(zeile);

    // The date of the sentence, when it carries one.
    std::optional<std::int64_t> tag;
    // A date that is missing or impossible leaves tag empty. The sentence then still gets its new
    // time, while its date fields stay as they are.
    if (typ == "RMC" && f.size() > 9 && f[9].size() == 6) {
        const auto d = ziffern(f[9], 0, 2), m = ziffern(f[9], 2, 2), y = ziffern(f[9], 4, 2);
        if (d && m && y) {
            const int jahr = zrm3gps::JahrEinerMeldung(*y, jahrJetzt);
            if (gueltigesDatum(jahr, *m, *d))
                tag = zrm3gps::TageSeit1970(jahr, *m, *d);
        }
    } else if (typ == "ZDA" && f.size() > 4 && f[2].size() == 2 && f[3].size() == 2 && f[4].size() == 4) {
        const auto d = ziffern(f[2], 0, 2), m = ziffern(f[3], 0, 2), y = ziffern(f[4], 0, 4);
        if (d && m && y && gueltigesDatum(*y, *m, *d))
            tag = zrm3gps::TageSeit1970(*y, *m, *d);
    }

    if (tag) {
        // 31 December 23:59:59 moved by 2 becomes 1 January 00:00:01 of the next year, as day and
        // time are one number here.
        const std::int64_t neu = *tag * SekundenProTag + zeit->sekunden + versatz;
        const zrm3gps::Kalender k = zrm3gps::KalenderVon(neu * 1000);
        // Taking off the whole days, rounded down, leaves 0 to 86399 even for moments before 1970.
        // The new text is complete before it replaces the field that bruch points into.
        f[zeitFeld] = uhrzeitText(neu - abrunden(neu, SekundenProTag) * SekundenProTag, zeit->bruch);
        if (typ == "RMC") {
            f[9] = zweiStellen(k.tag) + zweiStellen(k.monat) + zweiStellen(k.jahr % 100);
        } else {
            f[2] = zweiStellen(k.tag);
            f[3] = zweiStellen(k.monat);
            char j[8];
            std::snprintf(j, sizeof j, "%04d", k.jahr);
            f[4] = j;
        }
    } else {
        std::int64_t s = (zeit->sekunden + versatz) % SekundenProTag;
        // The remainder has the sign of the sum: 00:00:01 moved by -2 gives -1, and adding a day
        // makes it 86399, which is 23:59:59.
        if (s < 0)
            s += SekundenProTag;
        f[zeitFeld] = uhrzeitText(s, zeit->bruch);
    }

    std::string neuerKoerper;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (i)
            neuerKoerper += ',';
        neuerKoerper += f[i];
    }
    std::string aus(zeile.substr(0, dollar + 1));
    aus += neuerKoerper;
    if (pruefsumme) {
        // A sentence whose checksum was wrong keeps its wrong one: a receiver fault stays one.
        const auto summe = [](std::string_view k) {
            return zrm3gps::NmeaEmpfang::NMEAChecksum("$" + std::string(k) + "*");
        };
        char b[8];
        std::snprintf(b, sizeof b, "%02X", summe(koerper));
        // The old checksum is tested against the old body, in either letter case. A correct "4a"
        // therefore counts as right, and the new one is written in capitals.
        const bool stimmte = alteSumme.size() == 2 && std::toupper(static_cast<unsigned char>(alteSumme[0])) == b[0]
                             && std::toupper(static_cast<unsigned char>(alteSumme[1])) == b[1];
        if (stimmte)
            std::snprintf(b, sizeof b, "%02X", summe(neuerKoerper));
        aus += '*';
        aus += stimmte ? std::string_view(b, 2) : alteSumme;
    }
    aus += rest;
    return aus;
}

std::int64_t VersatzFuerLauf(std::int64_t jetztMs, std::int64_t logAnfangMs, std::int64_t spanneMs,
                             std::optional<std::int64_t> vorigerVersatz)
{
    // Rounded down to whole seconds, so the shifted start is never later than jetztMs: a
    // difference of 1999 ms gives 1, and -1 ms gives -1.
    std::int64_t versatz = abrunden(jetztMs - logAnfangMs, 1000);
    if (vorigerVersatz)
        versatz = std::max(versatz, *vorigerVersatz + abrunden(spanneMs, 1000) + 1);
    return versatz;
}

}  // namespace nmeazeit
