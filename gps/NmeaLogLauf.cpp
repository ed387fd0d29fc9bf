/*
 * Replays log text through NmeaEmpfang with a clock worked out from the text itself, and formats
 * the resulting record as JSON. LogUhr goes through the whole log once, line by line with zeitAus,
 * and keeps a list of line ends with their times. LogDurchlaufen then cuts the same text into
 * chunks and asks zeitBis for the time at the end of each one. Byte offsets tie the two together,
 * so comment lines are to be removed with LogOhneKommentare beforehand. DatenAlsJson and JsonText
 * stand apart from the replay.
 */
#include "gps/NmeaLogLauf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace zrm3gps {

namespace {

constexpr std::int64_t HalberTag = MsProTag / 2;

// Empty fields are kept, so field numbers stay fixed: "$GPGLL,,,,,123519" has its time in field 5
// although fields 1 to 4 are empty. Field 0, the address, exists even for an empty line. The
// fields are views into the caller's text and must not outlive it.
std::vector<std::string_view> felderVon(std::string_view zeile)
{
    // The checksum goes first; otherwise it would stick to the last field.
    const std::size_t stern = zeile.find('*');
    if (stern != std::string_view::npos)
        zeile = zeile.substr(0, stern);
    std::vector<std::string_view> f;
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t komma = zeile.find(',', anfang);
        if (komma == std::string_view::npos) {
            f.push_back(zeile.substr(anfang));
            return f;
        }
        f.push_back(zeile.substr(anfang, komma - anfang));
        anfang = komma + 1;
    }
}

// Tests the length before reading, so an empty or short field gives nullopt instead of a read past
// its end.
std::optional<int> zweiZiffern(std::string_view s, std::size_t pos)
{
    if (s.size() < pos + 2)
        return std::nullopt;
    int w = 0;
    for (std::size_t i = pos; i < pos + 2; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        w = w * 10 + (s[i] - '0');
    }
    return w;
}

// Time of day in ms of an "hhmmss[.sss]" field.
std::optional<std::int64_t> tageszeit(std::string_view s)
{
    const auto h = zweiZiffern(s, 0), m = zweiZiffern(s, 2), sec = zweiZiffern(s, 4);
    // Second 60 is let through because UTC has leap seconds.
    if (!h || !m || !sec || *h > 23 || *m > 59 || *sec > 60)
        return std::nullopt;
    std::int64_t ms = ((*h * 60LL + *m) * 60 + *sec) * 1000;
    // Up to three decimals count, as faktor falls 100, 10, 1, 0; further digits are cut, not
    // rounded. "123519.25" gives 45319000 + 200 + 50 = 45319250 ms.
    if (s.size() > 7 && s[6] == '.') {
        int faktor = 100;
        for (std::size_t i = 7; i < s.size() && faktor > 0; ++i, faktor /= 10) {
            if (s[i] < '0' || s[i] > '9')
                break;
            ms += (s[i] - '0') * faktor;
        }
    }
    return ms;
}

int aktuellesJahr()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

struct Zeitangabe {
    std::optional<std::int64_t> tageszeit;
    std::optional<std::int64_t> tagMs;  // midnight of the sentence's date
};

// Takes times from the line without testing its checksum. Text in front of "$" is skipped, and the
// type is read behind the two talker letters, so "$GPRMC" and "$GNRMC" are treated alike.
Zeitangabe zeitAus(std::string_view zeile, int jahrJetzt)
{
    Zeitangabe z;
    const std::size_t dollar = zeile.find('$');
    if (dollar == std::string_view::npos || zeile.size() < dollar + 6)
        return z;
    zeile = zeile.substr(dollar);
    const std::string_view typ = zeile.substr(3, 3);
    const auto f = felderVon(zeile);
    if (typ == "RMC" || typ == "GGA" || typ == "GNS" || typ == "GBS" || typ == "GST"
        || typ == "ZDA") {
        if (f.size() > 1)
            z.tageszeit = tageszeit(f[1]);
    } else if (typ == "GLL") {
        if (f.size() > 5)
            z.tageszeit = tageszeit(f[5]);
    }
    if (typ == "RMC" && f.size() > 9) {
        // The field is ddmmyy. With jahrJetzt 2026, "230394" becomes 23 March 1994, because the
        // window for two-digit years ends at 2045.
        const auto d = zweiZiffern(f[9], 0), m = zweiZiffern(f[9], 2), y = zweiZiffern(f[9], 4);
        if (d && m && y && *d >= 1 && *d <= 31 && *m >= 1 && *m <= 12)
            z.tagMs = TageSeit1970(JahrEinerMeldung(*y, jahrJetzt), *m, *d) * MsProTag;
    } else if (typ == "ZDA" && f.size() > 4) {
        // ZDA has day, month and a four-digit year in separate fields, so no year window is
        // needed. An empty field makes from_chars report an error and the line gives no date.
        int d = 0, m = 0, y = 0;
        const auto rd = std::from_chars(f[2].data(), f[2].data() + f[2].size(), d);
        const auto rm = std::from_chars(f[3].data(), f[3].data() + f[3].size(), m);
        const auto ry = std::from_chars(f[4].data(), f[4].data() + f[4].size(), y);
        if (rd.ec == std::errc() && rm.ec == std::errc() && ry.ec == std::errc() && d >= 1
            && d <= 31 && m >= 1 && m <= 12 && y > 1900)
            z.tagMs = TageSeit1970(y, m, d) * MsProTag;
    }
    // A date without a time of day fixes no instant, so it is dropped.
    if (!z.tageszeit)
        z.tagMs.reset();
    return z;
}

}  // namespace

std::string LogOhneKommentare(std::string_view datei)
{
    std::string aus;
    aus.reserve(datei.size());
    std::size_t anfang = 0;
    while (anfang < datei.size()) {
        std::size_t ende = datei.find('\n', anfang);
        ende = ende == std::string_view::npos ? datei.size() : ende + 1;
        // Only a "#" in the first column marks a comment. The index is valid because a line found
        // here has at least one character, if only its line feed.
        if (datei[anfang] != '#')
            aus.append(datei.substr(anfang, ende - anfang));
        anfang = ende;
    }
    return aus;
}

LogUhr::LogUhr(std::string_view log) : LogUhr(log, aktuellesJahr()) {}

// Works in two passes: the date for the sentences at the start may stand only further down, so the
// first pass looks for it and the second assigns the times.
LogUhr::LogUhr(std::string_view log, int jahrJetzt)
{
    struct Roh {
        std::size_t ende;
        Zeitangabe z;
    };
    std::vector<Roh> roh;
    std::size_t anfang = 0;
    std::optional<std::int64_t> ersterTag;
    while (anfang < log.size()) {
        std::size_t ende = log.find('\n', anfang);
        ende = ende == std::string_view::npos ? log.size() : ende + 1;
        Zeitangabe z = zeitAus(log.substr(anfang, ende - anfang), jahrJetzt);
        if (z.tageszeit) {
            if (z.tagMs && !ersterTag)
                ersterTag = z.tagMs;
            roh.push_back({ende, z});
        }
        anfang = ende;
    }
    // 1 January 2000 when the log has no date at all.
    std::int64_t tag = ersterTag.value_or(TageSeit1970(2000, 1, 1) * MsProTag);
    std::optional<std::int64_t> letzteTageszeit;
    std::optional<std::int64_t> ersterUtc;
    std::int64_t tick = 0;
    // A date in the sentence wins over the midnight rule. After 23:59:59 (86399000 ms) an undated
    // 00:00:01 begins a new day, since 1000 + 43200000 is smaller; a step back from 12:00:05 to
    // 12:00:03 stays within the day.
    for (const Roh& r : roh) {
        if (r.z.tagMs)
            tag = *r.z.tagMs;
        else if (letzteTageszeit && *r.z.tageszeit + HalberTag < *letzteTageszeit)
            tag += MsProTag;
        letzteTageszeit = r.z.tageszeit;
        const std::int64_t utc = tag + *r.z.tageszeit;
        if (!ersterUtc)
            ersterUtc = utc;
        // Only the tick is held: in that second case it stays at its highest value while utc does
        // go back.
        tick = std::max(tick, utc - *ersterUtc);
        punkte_.push_back({r.ende, NmeaZeit{tick, utc}});
    }
    // Before the first timed line the clock already shows that line's time, with tick 0.
    anfang_ = punkte_.empty() ? NmeaZeit{0, tag} : NmeaZeit{0, *ersterUtc};
}

NmeaZeit LogUhr::zeitBis(std::size_t offset) const
{
    // Finds the first line ending behind offset; the one before it is the latest complete line.
    // With ends 70 and 140, offset 139 gives the time of the first and 140 that of the second.
    auto it = std::upper_bound(punkte_.begin(), punkte_.end(), offset,
                               [](std::size_t o, const Punkt& p) { return o < p.ende; });
    if (it == punkte_.begin())
        return anfang_;
    return std::prev(it)->zeit;
}

void LogDurchlaufen(std::string_view log, NmeaEmpfang& engine, std::size_t chunkGroesse,
                    const std::function<void(bool)>& nachStueck)
{
    // A step of 0 would keep the loop below from ever advancing.
    if (chunkGroesse == 0)
        chunkGroesse = 1;
    const LogUhr uhr(log);
    auto& cb = engine.rueckrufe();
    auto vorher = cb.gpsDaten;
    bool gemeldet = false;
    // The caller's callback is wrapped, not replaced, so it still runs. The wrapper refers to a
    // local variable and therefore must not stay in the engine after the return.
    cb.gpsDaten = [&gemeldet, vorher] {
        gemeldet = true;
        if (vorher)
            vorher();
    };
    for (std::size_t off = 0; off < log.size(); off += chunkGroesse) {
        const std::size_t n = std::min(chunkGroesse, log.size() - off);
        gemeldet = false;
        engine.feed(log.substr(off, n), uhr.zeitBis(off + n));
        if (nachStueck)
            nachStueck(gemeldet);
    }
    // This also overwrites a gpsDaten callback set while the log was running.
    cb.gpsDaten = vorher;
}

std::string JsonText(std::string_view text)
{
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\r': s += "\\r"; break;
        case '\n': s += "\\n"; break;
        case '\t': s += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
            } else {
                s += static_cast<char>(c);
            }
        }
    }
    s += '"';
    return s;
}

namespace {
// Writes the comma in front, so another member must already stand in the object.
void zahlAnhaengen(std::string& s, const char* name, double wert)
{
    s += ",\"";
    s += name;
    s += "\":";
    char buf[40];
    // to_chars ignores the locale, so the decimal sign stays a point, and it writes the shortest
    // digits that read back as the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, wert);
    s.append(buf, r.ptr);
}
void textAnhaengen(std::string& s, const char* name, const std::string& wert)
{
    s += ",\"";
    s += name;
    s += "\":";
    s += JsonText(wert);
}
}  // namespace

std::string DatenAlsJson(const typGPSDaten& d)
{
    // The first member is written by hand because the helpers begin with a comma.
    std::string s = "{\"datDatumZeit\":" + JsonText(DatumZeitText(d.datDatumZeit));
    zahlAnhaengen(s, "dblBreite", d.dblBreite);
    zahlAnhaengen(s, "dblLaenge", d.dblLaenge);
    textAnhaengen(s, "strStatus", d.strStatus);
    zahlAnhaengen(s, "dblKueg", d.dblKueg);
    zahlAnhaengen(s, "dblVueg", d.dblVueg);
    zahlAnhaengen(s, "dblMagnVar", d.dblMagnVar);
    zahlAnhaengen(s, "dblHDOP", d.dblHDOP);
    zahlAnhaengen(s, "dblHoehe", d.dblHoehe);
    textAnhaengen(s, "strWindStatus", d.strWindStatus);
    zahlAnhaengen(s, "dblWindv", d.dblWindv);
    textAnhaengen(s, "strWindvUnit", d.strWindvUnit);
    zahlAnhaengen(s, "dblWindDir", d.dblWindDir);
    textAnhaengen(s, "strWindRef", d.strWindRef);
    zahlAnhaengen(s, "dblTiefe", d.dblTiefe);
    zahlAnhaengen(s, "dblVdWasser", d.dblVdWasser);
    zahlAnhaengen(s, "dblSWR", d.dblSWR);
    zahlAnhaengen(s, "dblSWG", d.dblSWG);
    zahlAnhaengen(s, "dblWWG", d.dblWWG);
    zahlAnhaengen(s, "dblWWR", d.dblWWR);
    s += '}';
    return s;
}

}  // namespace zrm3gps
