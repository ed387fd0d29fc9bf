#include "gps/NmeaEmpfang.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>

namespace zrm3gps {

namespace {

constexpr double GradInRad = 3.14159265359 / 180.0;
constexpr std::int64_t HalberTagMs = MsProTag / 2;
// The two-digit year of a fix is placed around the present year, but never around a year
// before this version was made: a computer whose clock lost its time (1970, 2000) must not
// date today's fixes a century back.
constexpr int FruehestesJahr = 2026;

// An error inside a parser: it ends that parser with what it had written.
struct ParseFehler {};

// GPS receivers for civil use report no speed above 1000 kn (515 m/s); a higher one is noise.
constexpr double HoechsteFahrtKn = 1000.0;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

bool istBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && istBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && istBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Mid$(s, start, length) with start counted from 0: never fails.
std::string_view mitte(std::string_view s, std::size_t start, std::size_t laenge)
{
    if (start >= s.size())
        return {};
    return s.substr(start, laenge);
}

double zahl(std::string_view s)
{
    const auto z = FeldZahl(s);
    if (!z)
        throw ParseFehler{};
    return *z;
}

// A result that does not fit its type (a double beyond its range, a single-precision value
// beyond single precision) is an error of the parser, as an overflow is.
double endlich(double w)
{
    if (!std::isfinite(w))
        throw ParseFehler{};
    return w;
}

// The variation from a true and a magnetic course, both 0..360: true minus magnetic, the short
// way round north, so that it lies within -180..180 (2 true, 358 magnetic is 4 east, not -356).
double missweisungAus(double wahr, double missweisend)
{
    double v = wahr - missweisend;
    if (v > 180)
        v -= 360;
    else if (v < -180)
        v += 360;
    return v;
}

float einfach(double w)
{
    const float f = static_cast<float>(w);
    if (!std::isfinite(f))
        throw ParseFehler{};
    return f;
}

int ganz(std::string_view s)
{
    const auto z = GanzeZahl(s);
    if (!z)
        throw ParseFehler{};
    return *z;
}

bool nurZiffern(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Degrees of a position field as the standard writes it: gradStellen degree digits, two minute
// digits and, after an optional ".", more minute digits ("4807.038", "01131.000"). Nothing for
// any other text (empty, "nan", a letter among the digits, digits too many or too few), for
// minutes of 60 or more and for more degrees than maxGrad.
std::optional<double> gradMinuten(std::string_view wert, std::size_t gradStellen, double maxGrad)
{
    wert = trimBlanks(wert);
    const std::size_t punkt = wert.find('.');
    const std::string_view ganzTeil = wert.substr(0, punkt);
    const std::string_view bruchTeil =
        punkt == std::string_view::npos ? std::string_view{} : wert.substr(punkt + 1);
    if (ganzTeil.size() != gradStellen + 2 || !nurZiffern(ganzTeil) || !nurZiffern(bruchTeil))
        return std::nullopt;
    const auto grad = FeldZahl(ganzTeil.substr(0, gradStellen));
    const auto minuten = FeldZahl(wert.substr(gradStellen));
    if (!grad || !minuten || !(*minuten < 60.0))
        return std::nullopt;
    const double w = *grad + *minuten / 60.0;
    if (!(w <= maxGrad))
        return std::nullopt;
    return w;
}

struct Position {
    double breite = 0, laenge = 0;
};

// Milliseconds of the day of an "hhmmss" text (a fraction of a second is dropped); a time that
// no clock shows (hour 24 or more, minute 60 or more, second beyond a leap second) is an error.
std::int64_t tageszeitMs(std::string_view t)
{
    const std::int64_t h = ganz(mitte(t, 0, 2));
    const std::int64_t m = ganz(mitte(t, 2, 2));
    const std::int64_t s = ganz(mitte(t, 4, 2));
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 60)
        throw ParseFehler{};
    return ((h * 60 + m) * 60 + s) * 1000;
}

// Speeds and courses from the receiver: a negative or non-finite value, a course beyond a full
// circle and a speed above what a civil receiver may report (1000 kn) are not taken.
bool fahrtMoeglich(double kn) { return std::isfinite(kn) && kn >= 0 && kn <= HoechsteFahrtKn; }
bool kursMoeglich(double grad) { return std::isfinite(grad) && grad >= 0 && grad <= 360; }

DatumZeit aufSekunde(DatumZeit t) { return t - floorMod(t, 1000); }

// The time of day on the UTC date that puts it nearest to the present time (a receiver's
// time just before midnight belongs to yesterday when the clock already shows the new day).
DatumZeit naechsteUtcZeit(std::int64_t tageszeit, DatumZeit jetzt)
{
    const std::int64_t tag = floorDiv(jetzt, MsProTag) * MsProTag;
    DatumZeit t = tag + floorMod(tageszeit, MsProTag);
    if (t - jetzt > HalberTagMs)
        t -= MsProTag;
    else if (jetzt - t > HalberTagMs)
        t += MsProTag;
    return t;
}

int hexZiffer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Calendar

std::int64_t TageSeit1970(std::int64_t jahr, std::int64_t monat, std::int64_t tag)
{
    jahr += floorDiv(monat - 1, 12);
    monat = floorMod(monat - 1, 12) + 1;
    // Days from civil (H. Hinnant's algorithm) for the first of the month.
    const std::int64_t y = monat <= 2 ? jahr - 1 : jahr;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (monat + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (tag - 1);
}

Kalender KalenderVon(DatumZeit zeit)
{
    const std::int64_t tage = floorDiv(zeit, MsProTag);
    std::int64_t ms = zeit - tage * MsProTag;
    const std::int64_t z = tage + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    Kalender k;
    k.tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    k.monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    k.jahr = static_cast<int>(yoe + era * 400 + (k.monat <= 2 ? 1 : 0));
    ms /= 1000;
    k.sekunde = static_cast<int>(ms % 60);
    k.minute = static_cast<int>((ms / 60) % 60);
    k.stunde = static_cast<int>(ms / 3600);
    return k;
}

std::string DatumZeitText(DatumZeit zeit)
{
    const Kalender k = KalenderVon(zeit);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", k.jahr, k.monat, k.tag,
                  k.stunde, k.minute, k.sekunde);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// Field values

std::optional<double> FeldZahl(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && istBlank(text[i]))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negativ = text[i] == '-';
        ++i;
    }
    const std::size_t ganzAnfang = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const std::size_t ganzEnde = i;
    std::size_t bruchAnfang = i, bruchEnde = i;
    if (i < text.size() && text[i] == '.') {
        bruchAnfang = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        bruchEnde = i;
    }
    if (ganzEnde == ganzAnfang && bruchEnde == bruchAnfang)
        return 0.0;
    // A clean "digits.digits" text for from_chars, which knows no sign and no blanks.
    std::string sauber;
    sauber.reserve(bruchEnde - ganzAnfang + 2);
    if (ganzEnde == ganzAnfang)
        sauber += '0';
    else
        sauber.append(text.substr(ganzAnfang, ganzEnde - ganzAnfang));
    if (bruchEnde > bruchAnfang) {
        sauber += '.';
        sauber.append(text.substr(bruchAnfang, bruchEnde - bruchAnfang));
    }
    double wert = 0;
    const auto [p, ec] = std::from_chars(sauber.data(), sauber.data() + sauber.size(), wert);
    if (ec != std::errc() || !std::isfinite(wert))
        return std::nullopt;
    return negativ ? -wert : wert;
}

std::optional<int> GanzeZahl(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty())
        return std::nullopt;
    std::size_t i = 0;
    if (text[0] == '-' || text[0] == '+')
        ++i;
    bool ziffern = false;
    bool punkt = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ziffern = true;
        else if (c == '.' && !punkt)
            punkt = true;
        else
            return std::nullopt;
    }
    if (!ziffern)
        return std::nullopt;
    const auto z = FeldZahl(text);
    if (!z)
        return std::nullopt;
    const double r = std::nearbyint(*z);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int>(r);
}

double BearingFromDxDy(double dx, double dy)
{
    if (dy == 0)
        return dx > 0 ? 90.0 : 270.0;
    double b = std::atan(dx / dy) * 180.0 / 3.14159265359;
    if (dy < 0)
        b += 180.0;
    else if (dx < 0)
        b += 360.0;
    return b;
}

int JahrAusZweiStellen(int zweiStellen, int aktuellesJahr)
{
    int jahr = aktuellesJahr - aktuellesJahr % 100 + zweiStellen;
    if (jahr > aktuellesJahr + 19)
        jahr -= 100;
    else if (jahr < aktuellesJahr - 80)
        jahr += 100;
    return jahr;
}

int JahrEinerMeldung(int zweiStellen, int aktuellesJahr)
{
    return JahrAusZweiStellen(zweiStellen, std::max(aktuellesJahr, FruehestesJahr));
}

// ---------------------------------------------------------------------------------------------
// Receive handling

void NmeaEmpfang::log(const char* quelle, int nummer, const std::string& text)
{
    if (cb_.log)
        cb_.log(quelle, nummer, text);
}

void NmeaEmpfang::feed(std::string_view bytes, const NmeaZeit& jetzt)
{
    ++tiefe_;
    ++empfaenge_;
    if (tiefe_ > MaxTiefe) {
        // Receives nest when event handlers let the event loop run; past the cap the input is
        // thrown away and the count starts again.
        rest_.clear();
        tiefe_ = 0;
        ++zaehler_.verworfen;
        return;
    }
    letzterEmpfang_ = jetzt;
    empfang_ = true;
    try {
        if (cb_.gpsString)
            cb_.gpsString(bytes);
        bool geschnitten = false;
        // A receive nested into the cutting of an outer one: the outer chunk's pieces that are
        // still to come are older than this chunk and go in front of it.
        std::string vorher;
        if (!ausstehend_.empty()) {
            vorher.reserve(ausstehend_.size() + bytes.size());
            vorher.append(ausstehend_);
            vorher.append(bytes);
            ausstehend_ = {};
            bytes = vorher;
        }
        // The chunk goes in pieces, each held to the length cap together with the pending
        // text, so a large chunk (a fast port, a busy program) keeps all its sentences.
        if (bytes.empty())
            schneide(bytes, jetzt, geschnitten);
        for (std::size_t off = 0; off < bytes.size(); off += StueckGroesse) {
            const std::size_t naechstes = std::min(bytes.size(), off + StueckGroesse);
            ausstehend_ = bytes.substr(naechstes);
            const std::uint64_t empfaengeVorher = empfaenge_;
            schneide(bytes.substr(off, StueckGroesse), jetzt, geschnitten);
            if (empfaenge_ != empfaengeVorher)
                break;  // a nested receive took the rest of this chunk (or threw it away)
        }
        ausstehend_ = {};
        if (geschnitten
            && (!letztesGpsDaten_ || jetzt.tickMs - *letztesGpsDaten_ > GpsDatenAbstandMs)) {
            letztesGpsDaten_ = jetzt.tickMs;
            if (cb_.gpsDaten)
                cb_.gpsDaten();
        }
    } catch (const std::exception& e) {
        log("modZRM3COM.OnCommReceive", 0, e.what());
    } catch (...) {
        log("modZRM3COM.OnCommReceive", 0, "unbekannter Fehler");
    }
    ausstehend_ = {};
    tiefe_ = tiefe_ > 0 ? tiefe_ - 1 : 0;
}

void NmeaEmpfang::schneide(std::string_view stueck, const NmeaZeit& jetzt, bool& geschnitten)
{
    std::string text;
    text.reserve(rest_.size() + stueck.size());
    text.append(rest_);
    text.append(stueck);
    std::size_t anfang = 0;
    for (;;) {
        if (text.size() - anfang > MaxRest)
            anfang = text.size() - MaxRest;
        const std::size_t dollar = text.find('$', anfang);
        if (dollar == std::string::npos)
            break;
        anfang = dollar;
        // The sentence ends with its line feed (CR LF as the standard has it, or a bare LF
        // as some receivers send it).
        const std::size_t lf = text.find('\n', dollar);
        if (lf == std::string::npos)
            break;
        rest_.assign(text, lf + 1, std::string::npos);
        const std::uint64_t vorher = empfaenge_;
        AnalysiereCOMInput(std::string_view(text).substr(dollar, lf + 1 - dollar), jetzt);
        geschnitten = true;
        if (empfaenge_ != vorher) {
            // A nested receive ran meanwhile and left its own pending text.
            text = rest_;
            anfang = 0;
        } else {
            anfang = lf + 1;
        }
    }
    rest_.assign(text, anfang, std::string::npos);
}

void NmeaEmpfang::leitungsFehler()
{
    // Counted as a receive event like any other; the reopen runs after the count is back.
    if (cb_.neuOeffnen)
        cb_.neuOeffnen();
}

bool NmeaEmpfang::AnalysiereCOMInput(std::string_view satz, const NmeaZeit& jetzt)
{
    ++zaehler_.saetze;
    bool ergebnis = false;
    try {
        if (letzterRmcTick_ && (jetzt.tickMs - *letzterRmcTick_) / 1000 > 4)
            rmcGueltig_ = false;
        ergebnis = DispatchNmeaSentence(satz, jetzt);
        if (ergebnis) {
            ++zaehler_.erkannt;
            if (cb_.gpsDatenStatus)
                cb_.gpsDatenStatus(true, signalTyp_);
            if (!(daten_.dblVueg >= 0.3))
                daten_.dblKueg = 0;
        }
    } catch (const std::exception& e) {
        log("modZRM3COM.AnalysiereCOMInput", 0, e.what());
        ergebnis = false;
    }
    if (cb_.satz)
        cb_.satz(satz, ergebnis);
    return ergebnis;
}

int NmeaEmpfang::NMEAChecksum(std::string_view satz)
{
    const std::size_t stern = satz.find('*');
    const std::size_t p = stern == std::string_view::npos ? 0 : stern + 1;
    int ergebnis = -1;
    if (p >= 3) {
        unsigned char x = 0;
        for (std::size_t i = 1; i < stern; ++i)
            x ^= static_cast<unsigned char>(satz[i]);
        ergebnis = x;
    }
    if (satz.empty() || satz[0] != '$')
        ergebnis = -2;
    return ergebnis;
}

bool NmeaEmpfang::PruefeCheckSum(std::string_view satz)
{
    const std::size_t stern = satz.find('*');
    if (stern == std::string_view::npos) {
        // Receivers without checksums exist: such a sentence counts as valid.
        ++zaehler_.ohnePruefsumme;
        return true;
    }
    const std::string_view hex = mitte(satz, stern + 1, 2);
    if (hex.empty())
        return false;
    int wert = 0;
    for (char c : hex) {
        const int z = hexZiffer(c);
        if (z < 0)
            return false;
        wert = wert * 16 + z;
    }
    return wert == NMEAChecksum(satz);
}

bool NmeaEmpfang::DispatchNmeaSentence(std::string_view satz, const NmeaZeit& jetzt)
{
    if (!PruefeCheckSum(satz)) {
        ++zaehler_.falschePruefsumme;
        return false;
    }
    const std::string_view typ = mitte(satz, 3, 3);
    if (typ.size() != 3) {
        ++zaehler_.unbekannt;
        return false;
    }
    auto mitFeldern = [&](auto&& parser) {
        leseFelder(satz);
        parser();
        return true;
    };
    if (typ == "RMC")
        return mitFeldern([&] { rmc(jetzt); });
    if (typ == "GGA") {
        leseFelder(satz);
        if (!gga(jetzt)) {
            ++zaehler_.unbekannt;
            return false;
        }
        return true;
    }
    if (typ == "GSA") {
        gsa(satz, jetzt);
        return true;
    }
    if (typ == "GSV") {
        gsv(satz, jetzt);
        return true;
    }
    if (typ == "MWV")
        return mitFeldern([&] { mwv(); });
    if (typ == "VTG")
        return mitFeldern([&] { vtg(); });
    if (typ == "GLL")
        return mitFeldern([&] { gll(jetzt); });
    if (typ == "DBT")
        return mitFeldern([&] { dbt(); });
    if (typ == "DPT")
        return mitFeldern([&] { dpt(); });
    if (typ == "VHW")
        return mitFeldern([&] { vhw(); });
    ++zaehler_.unbekannt;
    return false;
}

void NmeaEmpfang::leseFelder(std::string_view satz)
{
    // The last field ends before the "*", or before the CR LF without a checksum.
    std::size_t ende = satz.find('*');
    if (ende == std::string_view::npos) {
        ende = satz.size();
        if (ende >= 1 && satz[ende - 1] == '\n')
            --ende;
        if (ende >= 1 && satz[ende - 1] == '\r')
            --ende;
    }
    const std::string_view koerper = satz.substr(0, ende);
    felder_.clear();
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t komma = koerper.find(',', anfang);
        if (komma == std::string_view::npos) {
            felder_.push_back(koerper.substr(anfang));
            break;
        }
        felder_.push_back(koerper.substr(anfang, komma - anfang));
        anfang = komma + 1;
    }
}

namespace {
// Field i of the sentence; a field that the sentence does not have is an error.
inline std::string_view feld(const std::vector<std::string_view>& f, std::size_t i)
{
    if (i >= f.size())
        throw ParseFehler{};
    return f[i];
}

// The position of the four fields latitude, N/S, longitude, E/W from the field erstes on;
// nothing when one of them is not well-formed or lies off the globe. A field the sentence does
// not have is an error.
std::optional<Position> positionAus(const std::vector<std::string_view>& f, std::size_t erstes)
{
    const std::string_view ns = feld(f, erstes + 1);
    const std::string_view ew = feld(f, erstes + 3);
    const auto breite = gradMinuten(feld(f, erstes), 2, 90.0);
    const auto laenge = gradMinuten(feld(f, erstes + 2), 3, 180.0);
    if (!breite || !laenge || (ns != "N" && ns != "S") || (ew != "E" && ew != "W"))
        return std::nullopt;
    return Position{ns == "S" ? -*breite : *breite, ew == "W" ? -*laenge : *laenge};
}

// Writes the position into the record. A position that is none gives no fix: the record keeps
// the last one and the sentence counts as one without a fix ("V"), so chart, guidance and
// logbook stay at the last good fix.
void positionSetzen(typGPSDaten& d, const std::optional<Position>& p)
{
    if (!p) {
        d.strStatus = "V";
        return;
    }
    d.dblBreite = p->breite;
    d.dblLaenge = p->laenge;
}

// Days of a month of the calendar.
int tageImMonat(int jahr, int monat)
{
    return static_cast<int>(TageSeit1970(jahr, monat + 1, 1) - TageSeit1970(jahr, monat, 1));
}
}  // namespace

void NmeaEmpfang::rmc(const NmeaZeit& jetzt)
{
    const auto& f = felder_;
    try {
        daten_.strStatus = std::string(trimBlanks(feld(f, 2)));
        positionSetzen(daten_, positionAus(f, 3));
        const bool gueltig = daten_.strStatus == "A";
        const double kurs = zahl(feld(f, 8));
        const double fahrt = zahl(feld(f, 7));
        if (kursMoeglich(kurs))
            daten_.dblKueg = kurs;
        if (fahrtMoeglich(fahrt))
            daten_.dblVueg = fahrt;

        // The date and time of the sentence; anything unreadable or impossible (a 13th month, a
        // 32nd day, the 0th, hour 25) leaves the present time.
        DatumZeit zeit = aufSekunde(jetzt.utcMs);
        try {
            const std::string_view datum = feld(f, 9);
            const int tag = ganz(mitte(datum, 0, 2));
            const int monat = ganz(mitte(datum, 2, 2));
            const int jahrZwei = ganz(mitte(datum, 4, 2));
            if (jahrZwei < 0 || jahrZwei > 99)
                throw ParseFehler{};
            const int jahr = JahrEinerMeldung(jahrZwei, KalenderVon(jetzt.utcMs).jahr);
            if (monat < 1 || monat > 12 || tag < 1 || tag > tageImMonat(jahr, monat))
                throw ParseFehler{};
            const std::int64_t tz = tageszeitMs(feld(f, 1));
            zeit = TageSeit1970(jahr, monat, tag) * MsProTag + tz;
        } catch (const ParseFehler&) {
        }
        daten_.datDatumZeit = zeit;

        double magnVar = zahl(feld(f, 10));
        if (feld(f, 11) == "W")
            magnVar = -magnVar;
        daten_.dblMagnVar = magnVar;

        rmcGueltig_ = gueltig;
        if (gueltig && signalTyp_ < 1)
            signalTyp_ = 1;
        letzterRmcTick_ = jetzt.tickMs;
    } catch (const ParseFehler&) {
        daten_.strStatus.clear();
    }
}

bool NmeaEmpfang::gga(const NmeaZeit& jetzt)
{
    const auto& f = felder_;
    signalTyp_ = -1;
    std::optional<int> q;
    if (f.size() > 6)
        q = GanzeZahl(f[6]);
    auto signalAus = [](int wert) { return wert < 0 ? -1 : wert; };
    if (q)
        signalTyp_ = signalAus(*q);
    else if (!rmcGueltig_)
        return false;  // no fix quality and no RMC: not recognised
    try {
        if (!rmcGueltig_) {
            daten_.strStatus = (*q == 1 || *q == 2) ? "A" : "V";
            signalTyp_ = signalAus(*q);
            positionSetzen(daten_, positionAus(f, 2));
            daten_.datDatumZeit = naechsteUtcZeit(tageszeitMs(feld(f, 1)), jetzt.utcMs);
        }
        daten_.dblHDOP = zahl(feld(f, 8));
        daten_.dblHoehe = zahl(feld(f, 9));
    } catch (const ParseFehler&) {
        daten_.strStatus.clear();
    }
    return true;
}

void NmeaEmpfang::vtg()
{
    if (rmcGueltig_)
        return;
    const auto& f = felder_;
    try {
        const double kurs = zahl(feld(f, 1));
        if (kursMoeglich(kurs))
            daten_.dblKueg = kurs;
        const double fahrt = zahl(feld(f, 5));
        if (fahrtMoeglich(fahrt))
            daten_.dblVueg = fahrt;
        daten_.dblMagnVar = 0;
        if (feld(f, 4) == "M" && feld(f, 2) == "T" && kursMoeglich(kurs)
            && kursMoeglich(zahl(feld(f, 3))))
            daten_.dblMagnVar = missweisungAus(kurs, zahl(feld(f, 3)));
    } catch (const ParseFehler&) {
    }
}

void NmeaEmpfang::gll(const NmeaZeit& jetzt)
{
    if (rmcGueltig_)
        return;
    const auto& f = felder_;
    const std::size_t n = f.size() - 1;  // number of the last field
    try {
        if (n >= 6) {
            const std::string_view s = trimBlanks(f[6]);
            daten_.strStatus = std::string(s.substr(0, 1));
        } else if (n == 4) {
            daten_.strStatus = "A";
        }
        positionSetzen(daten_, positionAus(f, 1));
        if (daten_.strStatus == "A" && signalTyp_ <= 0)
            signalTyp_ = 1;
        // A time that no clock shows is taken as none: the present time, as for an empty field.
        std::optional<std::int64_t> tz;
        if (n >= 6 && !trimBlanks(f[5]).empty()) {
            try {
                tz = tageszeitMs(f[5]);
            } catch (const ParseFehler&) {
            }
        }
        if (tz)
            daten_.datDatumZeit = naechsteUtcZeit(*tz, jetzt.utcMs);
        else if (n >= 6 || n == 4)
            daten_.datDatumZeit = aufSekunde(jetzt.utcMs);
    } catch (const ParseFehler&) {
    }
}

void NmeaEmpfang::gsa(std::string_view satz, const NmeaZeit& jetzt)
{
    for (auto& e : astrGSA)
        e.clear();
    std::size_t komma = satz.find(',');
    bool fehler = komma == std::string_view::npos;
    std::string_view text = fehler ? std::string_view{} : satz.substr(komma + 1);
    for (int i = 0; i <= 15 && !fehler; ++i) {
        komma = text.find(',');
        if (komma == std::string_view::npos) {
            fehler = true;
            break;
        }
        astrGSA[i] = std::string(text.substr(0, komma));
        text.remove_prefix(komma + 1);
    }
    if (!fehler) {
        const std::size_t stern = text.find('*');
        if (stern == std::string_view::npos)
            fehler = true;
        else
            astrGSA[16] = std::string(text.substr(0, stern));
    }
    if (fehler) {
        for (auto& e : astrGSA)
            e.clear();
        return;
    }
    datGSA = jetzt;
}

void NmeaEmpfang::gsv(std::string_view satz, const NmeaZeit& jetzt)
{
    auto leeren = [this] {
        for (auto& zeile : astrGSV)
            for (auto& e : zeile)
                e.clear();
    };
    std::size_t k = 1;
    std::size_t komma = satz.find(',');
    if (komma == std::string_view::npos) {
        leeren();
        return;
    }
    std::string_view text = satz.substr(komma + 1);
    std::size_t i = 0;
    for (; i <= 17; ++i) {
        komma = text.find(',');
        if (i == 1) {
            const auto nummer =
                komma == std::string_view::npos ? std::nullopt : GanzeZahl(text.substr(0, komma));
            if (!nummer || *nummer < 1 || *nummer > 3) {
                leeren();
                return;
            }
            k = static_cast<std::size_t>(*nummer);
        }
        if (komma == std::string_view::npos) {
            for (std::size_t c = i; c <= 18; ++c)
                astrGSV[k][c].clear();
            break;
        }
        astrGSV[k][i] = std::string(text.substr(0, komma));
        text.remove_prefix(komma + 1);
    }
    const std::size_t stern = text.find('*');
    if (stern == std::string_view::npos) {
        leeren();
        return;
    }
    astrGSV[k][i] = std::string(text.substr(0, stern));
    datGSV = jetzt;
}

void NmeaEmpfang::mwv()
{
    const auto& f = felder_;
    try {
        daten_.strWindStatus = std::string(feld(f, 5).substr(0, 1));
        const std::string_view einheit = feld(f, 4);
        daten_.strWindvUnit = std::string(einheit);
        if (einheit == "N")
            daten_.dblWindv = zahl(feld(f, 3)) * 1852.0 / 3600.0;
        else if (einheit == "M")
            daten_.dblWindv = zahl(feld(f, 3));
        else if (einheit == "K")
            daten_.dblWindv = zahl(feld(f, 3)) / 3.6;
        const std::string_view bezug = feld(f, 2);
        daten_.strWindRef = std::string(bezug);

        const double vb = daten_.dblVueg * 1852.0 / 3600.0;
        const double c = daten_.dblKueg * GradInRad;
        if (bezug == "R") {
            // The angle received is the apparent wind; take away the wind of the boat's motion.
            const double winkel = zahl(feld(f, 1));
            daten_.dblSWR = winkel;
            daten_.dblSWG = daten_.dblWindv;
            const float a = einfach(winkel);
            const float x = einfach(daten_.dblWindv * std::sin(a * GradInRad) - vb * std::sin(c));
            const float y = einfach(daten_.dblWindv * std::cos(a * GradInRad) - vb * std::cos(c));
            daten_.dblWindv = endlich(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
            daten_.dblWindDir = std::nearbyint(BearingFromDxDy(x, y));
            daten_.dblWWR = daten_.dblWindDir;
            daten_.dblWWG = daten_.dblWindv;
        } else if (bezug == "T") {
            // The angle received is the true wind; add the wind of the boat's motion.
            daten_.dblWindDir = std::nearbyint(zahl(feld(f, 1)));
            daten_.dblWWR = daten_.dblWindDir;
            daten_.dblWWG = daten_.dblWindv;
            const float x =
                einfach(vb * std::sin(c) + daten_.dblWindv * std::sin(daten_.dblWindDir * GradInRad));
            const float y =
                einfach(vb * std::cos(c) + daten_.dblWindv * std::cos(daten_.dblWindDir * GradInRad));
            daten_.dblSWG = endlich(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
            daten_.dblSWR = std::nearbyint(BearingFromDxDy(x, y));
        }
    } catch (const ParseFehler&) {
    }
}

void NmeaEmpfang::dbt()
{
    try {
        daten_.dblTiefe = zahl(feld(felder_, 3));
    } catch (const ParseFehler&) {
    }
}

void NmeaEmpfang::dpt()
{
    try {
        daten_.dblTiefe = endlich(zahl(feld(felder_, 1)) + zahl(feld(felder_, 2)));
    } catch (const ParseFehler&) {
    }
}

void NmeaEmpfang::vhw()
{
    try {
        daten_.dblVdWasser = zahl(feld(felder_, 5));
    } catch (const ParseFehler&) {
    }
}

// ---------------------------------------------------------------------------------------------
// Port and watchdog

void NmeaEmpfang::portGeoeffnetOderGeschlossen()
{
    signalTyp_ = 0;
    rmcGueltig_ = false;
    rest_.clear();
}

void NmeaEmpfang::ueberwachungStarten(const NmeaZeit& jetzt)
{
    empfang_ = true;
    letzterEmpfang_ = jetzt;
}

void NmeaEmpfang::watchdogTick(const NmeaZeit& jetzt)
{
    // Whole seconds since the last data (none yet counts as a long time).
    const std::int64_t s =
        letzterEmpfang_ ? (jetzt.tickMs - letzterEmpfang_->tickMs) / 1000 : 1000000;
    if (s * 1000 > 4000)
        empfang_ = false;
    if (!empfang_) {
        if (cb_.gpsDatenStatus)
            cb_.gpsDatenStatus(false, signalTyp_);
        daten_.strStatus.clear();
        if (cb_.gpsDaten)
            cb_.gpsDaten();
        if (s * 1000 > 8000)
            daten_.strWindStatus.clear();
    }
}

}  // namespace zrm3gps
