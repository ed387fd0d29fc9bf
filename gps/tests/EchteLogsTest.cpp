// Every real receiver log of the shared data folder through the engine, compared with the
// reports gpsd made for the same logs (.chk files).
#include "GpsTestHilfe.h"

#include "gps/NmeaLogLauf.h"
#include "testing/TestSupport.h"

#include <QDir>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <set>

using namespace gpstest;

namespace {

// Checks the engine against gpsd in two passes per log. gpsdBerichte first reads the .chk file and
// queues, under the exact text of each RMC sentence, the report that may be compared with it, or
// an empty entry. laufDurch then feeds the log to the engine, and its sentence callback takes the
// entries from those queues in the same order and collects differences in a LogErgebnis. The tests
// judge only that result. The engine gives speed in knots and the reports in metres per second,
// hence this factor.
constexpr double MeterProSekundeInKnoten = 3600.0 / 1852.0;

// One gpsd position report, with speed in metres per second. Speed and track stay empty when the
// report lacks them or when another sentence of the cycle has supplied them.
struct Tpv {
    std::string zeit;  // "hh:mm:ss" of the report
    double lat = 0, lon = 0;
    std::optional<double> speed, track;
};

// Takes the first match of the quoted name in the line. The 3 skips two quotes and the colon: for
// lat the key is 6 characters long, and strtod stops by itself at the comma or brace behind the
// number.
std::optional<double> jsonZahl(const std::string& zeile, const std::string& name)
{
    const auto p = zeile.find("\"" + name + "\":");
    if (p == std::string::npos)
        return std::nullopt;
    return std::strtod(zeile.c_str() + p + name.size() + 3, nullptr);
}

// As jsonZahl, but one character further for the opening quote of the value. A missing name gives
// an empty string.
std::string jsonText(const std::string& zeile, const std::string& name)
{
    const auto p = zeile.find("\"" + name + "\":\"");
    if (p == std::string::npos)
        return {};
    const auto a = p + name.size() + 4;
    return zeile.substr(a, zeile.find('"', a) - a);
}

// Both passes strip their lines here, because the sentence text is the key that joins them and a
// leftover CR would make every lookup miss.
std::string ohneZeilenende(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

// Splits at the commas after cutting off the checksum. Element 0 is the address such as $GPRMC,
// and empty fields are kept so that the positions stay fixed: "a,,b" gives three elements. The
// result has at least one element.
std::vector<std::string> felder(std::string_view satz)
{
    std::vector<std::string> f;
    satz = satz.substr(0, satz.find('*'));
    std::size_t a = 0;
    for (;;) {
        const auto k = satz.find(',', a);
        f.emplace_back(satz.substr(a, k == std::string_view::npos ? std::string_view::npos : k - a));
        if (k == std::string_view::npos)
            return f;
        a = k + 1;
    }
}

// Skips the dollar sign and two talker characters, so $GPRMC and $GNRMC both match.
bool istRmc(std::string_view s) { return s.size() > 7 && s[0] == '$' && s.substr(3, 4) == "RMC,"; }

// A sentence without a star passes. The length test has to come first, as it guards the two digits
// read after the star. The isxdigit tests are needed because strtol turns non-hex text into 0,
// which would match a checksum of 0.
bool pruefsummeStimmt(std::string_view s)
{
    const auto stern = s.find('*');
    if (stern == std::string_view::npos)
        return true;
    return s.size() >= stern + 3
           && std::strtol(std::string(s.substr(stern + 1, 2)).c_str(), nullptr, 16)
                  == NmeaEmpfang::NMEAChecksum(s)
           && std::isxdigit(static_cast<unsigned char>(s[stern + 1]))
           && std::isxdigit(static_cast<unsigned char>(s[stern + 2]));
}

// For each RMC sentence of the .chk file (in order), gpsd's position report of its time, if
// any. gpsd reports at the end of a cycle; a further sentence of the cycle with another
// position, speed or course than the RMC's has gone into the report, and that value is then
// not the RMC's to compare.
std::map<std::string, std::deque<std::optional<Tpv>>> gpsdBerichte(const QByteArray& chk)
{
    // The same sentence may occur more than once, so each text has a queue with one entry per
    // occurrence.
    std::map<std::string, std::deque<std::optional<Tpv>>> berichte;
    // The queue whose last entry still waits for its report, or null. Later insertions into the
    // map do not move its elements, so the pointer stays valid.
    std::deque<std::optional<Tpv>>* offen = nullptr;
    std::vector<std::string> rmc;
    std::string rmcZeit;
    bool posFremd = false, fahrtFremd = false, kursFremd = false;
    // Compared as numbers, so that 5.0 and 005.00 count as the same value.
    auto gleicheZahl = [](const std::string& a, const std::string& b) {
        return std::strtod(a.c_str(), nullptr) == std::strtod(b.c_str(), nullptr);
    };
    for (const QByteArray& roh : chk.split('\n')) {
        const std::string zeile = ohneZeilenende(roh.toStdString());
        if (zeile.rfind("{\"class\":\"TPV\"", 0) == 0) {
            if (offen && offen->back() == std::nullopt && jsonZahl(zeile, "lat")) {
                const std::string t = jsonText(zeile, "time");
                // From 2019-04-07T12:35:19.000Z this cuts 12:35:19; fractions of a second are
                // ignored. A report of another time leaves the entry waiting for a later one.
                if (t.size() >= 19 && t.substr(11, 8) == rmcZeit) {
                    Tpv tpv;
                    tpv.zeit = t.substr(11, 8);
                    tpv.lat = *jsonZahl(zeile, "lat");
                    tpv.lon = *jsonZahl(zeile, "lon");
                    if (!fahrtFremd)
                        tpv.speed = jsonZahl(zeile, "speed");
                    if (!kursFremd)
                        tpv.track = jsonZahl(zeile, "track");
                    // A foreign position discards the whole report, while a foreign speed or
                    // course only drops that value.
                    if (!posFremd)
                        offen->back() = tpv;
                    // The first report of the right time settles the entry, even if it was
                    // discarded.
                    offen = nullptr;
                }
            }
            continue;
        }
        if (zeile.size() < 7 || zeile[0] != '$')
            continue;
        if (istRmc(zeile)) {
            // Any new RMC ends the wait of the previous one. One with a bad checksum gets no
            // entry, and laufDurch takes none for it either, which keeps the queues in step.
            offen = nullptr;
            if (!pruefsummeStimmt(zeile))
                continue;
            offen = &berichte[zeile];
            offen->push_back(std::nullopt);
            rmc = felder(zeile);
            // Padded so that the fields up to 8, the course, can be read from a short sentence.
            rmc.resize(std::max<std::size_t>(rmc.size(), 9));
            rmcZeit = rmc[1].size() >= 6
                          ? rmc[1].substr(0, 2) + ":" + rmc[1].substr(2, 2) + ":" + rmc[1].substr(4, 2)
                          : std::string();
            posFremd = fahrtFremd = kursFremd = false;
            continue;
        }
        if (!offen || !pruefsummeStimmt(zeile))
            continue;
        auto f = felder(zeile);
        f.resize(std::max<std::size_t>(f.size(), 8));
        const std::string typ = zeile.substr(3, 3);
        // The index is that of the latitude; hemisphere, longitude and its hemisphere follow. The
        // comparison is by text, so 4807.038 and 4807.0380 already count as different. An empty
        // latitude says nothing and is passed over.
        auto vergleichePos = [&](std::size_t a) {
            if (!f[a].empty() && (f[a] != rmc[3] || f[a + 1] != rmc[4] || f[a + 2] != rmc[5]
                                  || f[a + 3] != rmc[6]))
                posFremd = true;
        };
        // GGA and GNS carry the time before the position, GLL starts with the position.
        if (typ == "GGA" || typ == "GNS")
            vergleichePos(2);
        else if (typ == "GLL")
            vergleichePos(1);
        else if (typ == "VTG") {
            // VTG has the speed in knots in field 5 and the true course in field 1; the RMC has
            // them in 7 and 8.
            if (!f[5].empty() && !gleicheZahl(f[5], rmc[7]))
                fahrtFremd = true;
            if (!f[1].empty() && !gleicheZahl(f[1], rmc[8]))
                kursFremd = true;
        }
    }
    return berichte;
}

// What one log yields. The counts matter beside the lists: a log without usable reports has no
// differences either, so only the counts show that something was compared.
struct LogErgebnis {
    NmeaZaehler zaehler;
    std::set<std::string> erkannteTypen;
    int rmcA = 0;             // RMC sentences with status A and a good checksum
    int verglichen = 0;       // of them compared with gpsd's report
    int kursVerglichen = 0;
    std::vector<std::string> abweichungen;
    std::vector<std::string> falscheAenderungen;  // rejected sentences that changed the record
    std::size_t laengsterSatz = 0;
};

LogErgebnis laufDurch(const QString& name)
{
    const QString dir = helmtest::sharedDataDir() + QStringLiteral("/nmea-gpsd/");
    const QByteArray roh = helmtest::readFileBytes(dir + name);
    const QByteArray chk = helmtest::readFileBytes(dir + name + QStringLiteral(".chk"));
    auto berichte = gpsdBerichte(chk);
    const std::string log = LogOhneKommentare(std::string_view(roh.constData(), roh.size()));

    LogErgebnis e;
    NmeaEmpfang engine;
    // The record as it stood before the current sentence. The callback renews it at its end for
    // every sentence, recognised or not, so a change can be pinned to the sentence that made it.
    typGPSDaten zuletzt = engine.daten();
    engine.rueckrufe().satz = [&](std::string_view satz, bool erkannt) {
        const typGPSDaten& d = engine.daten();
        const std::string text = ohneZeilenende(satz);
        e.laengsterSatz = std::max(e.laengsterSatz, text.size());
        if (erkannt) {
            e.erkannteTypen.insert(text.substr(3, 3));
        } else if (!(d == zuletzt)) {
            e.falscheAenderungen.push_back(text);
        }
        if (erkannt && istRmc(text) && pruefsummeStimmt(text)) {
            const auto f = felder(text);
            auto it = berichte.find(text);
            std::optional<Tpv> tpv;
            if (it != berichte.end() && !it->second.empty()) {
                tpv = it->second.front();
                // Taken out even when the status is not A, so that the next identical sentence
                // meets its own entry.
                it->second.pop_front();
            }
            if (f.size() > 2 && f[2] == "A")
                ++e.rmcA;
            if (f.size() > 2 && f[2] == "A" && tpv) {
                ++e.verglichen;
                const double knoten = tpv->speed ? *tpv->speed * MeterProSekundeInKnoten : 0;
                // A millionth of a degree of latitude is about 0.11 m. The speed tolerance is in
                // knots, after conversion: 10 m/s becomes 19.438 kn.
                if (std::abs(d.dblBreite - tpv->lat) > 1e-6 || std::abs(d.dblLaenge - tpv->lon) > 1e-6
                    || (tpv->speed && std::abs(d.dblVueg - knoten) > 0.01))
                    e.abweichungen.push_back(text + " lat " + std::to_string(d.dblBreite) + "/"
                                             + std::to_string(tpv->lat) + " lon "
                                             + std::to_string(d.dblLaenge) + "/"
                                             + std::to_string(tpv->lon) + " kn "
                                             + std::to_string(d.dblVueg) + "/"
                                             + std::to_string(knoten));
                // Below 0.3 knots the engine is expected to give course 0, so gpsd's track is
                // compared only from that speed on.
                if (tpv->track && d.dblVueg >= 0.3) {
                    ++e.kursVerglichen;
                    if (std::abs(d.dblKueg - *tpv->track) > 1e-3)
                        e.abweichungen.push_back(text + " Kurs " + std::to_string(d.dblKueg)
                                                 + "/" + std::to_string(*tpv->track));
                } else if (d.dblVueg < 0.3 && d.dblKueg != 0) {
                    e.abweichungen.push_back(text + " Kurs unter 0,3 kn nicht 0");
                }
            }
        }
        zuletzt = d;
    };
    // The callback refers to locals of this function, so the run has to finish here, before the
    // counters are copied.
    LogDurchlaufen(log, engine, 256);
    e.zaehler = engine.zaehler();
    return e;
}

// The pattern leaves out the .chk files, whose names end differently. A missing folder gives an
// empty list, on which the tests skip.
QStringList alleLogs()
{
    QDir dir(helmtest::sharedDataDir() + QStringLiteral("/nmea-gpsd"));
    return dir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

TEST(EchteLogs, JederLogStimmtMitGpsdUeberein)
{
    const QStringList logs = alleLogs();
    if (logs.isEmpty())
        GTEST_SKIP() << "no shared NMEA logs";
    // An exact count: adding or removing a log in the shared folder means changing this number.
    EXPECT_EQ(logs.size(), 91);
    int verglichen = 0, kurs = 0;
    for (const QString& name : logs) {
        SCOPED_TRACE(name.toStdString());
        const LogErgebnis e = laufDurch(name);
        verglichen += e.verglichen;
        // Setting this environment variable prints the counts of each log.
        if (std::getenv("HELM_GPS_LOGSTAT"))
            std::printf("%-40s rmcA %4d verglichen %4d\n", name.toUtf8().constData(), e.rmcA, e.verglichen);
        kurs += e.kursVerglichen;
        // The text after the check is evaluated only on failure, so front() is not called on an
        // empty list.
        EXPECT_TRUE(e.abweichungen.empty())
            << e.abweichungen.size() << " Abweichungen, erste: " << e.abweichungen.front();
        EXPECT_TRUE(e.falscheAenderungen.empty())
            << "abgewiesener Satz hat den Datensatz geaendert: " << e.falscheAenderungen.front();
    }
    // Most logs carry valid fixes; the comparison must really have happened.
    EXPECT_GT(verglichen, 1500);
    // Lower than the bound for positions, because a course also needs a track in the report and at
    // least 0.3 knots.
    EXPECT_GT(kurs, 300);
    std::printf("RMC verglichen: %d, Kurs verglichen: %d\n", verglichen, kurs);
}

// Each named log stands for one peculiarity of real receivers, checked through the engine's
// counters or the collected results.
TEST(EchteLogs, BeschaedigteLogs)
{
    if (alleLogs().isEmpty())
        GTEST_SKIP() << "no shared NMEA logs";
    for (const char* name : {"firefly-II.log", "gp-320fw-2019-04-07-coldboot.log", "com-1289.log"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(laufDurch(QString::fromLatin1(name)).zaehler.falschePruefsumme, 0u);
    }
    {
        // Lowercase hex digits are read as hex.
        const auto e = laufDurch(QStringLiteral("magellan-ec10.log"));
        EXPECT_EQ(e.zaehler.falschePruefsumme, 0u);
        EXPECT_GT(e.verglichen, 20);
    }
    for (const char* name : {"hp58534a.log", "ac12_binary.log"}) {
        // Sentences without checksum count as valid and are counted.
        SCOPED_TRACE(name);
        const auto e = laufDurch(QString::fromLatin1(name));
        EXPECT_GT(e.zaehler.ohnePruefsumme, 0u);
        EXPECT_GT(e.zaehler.erkannt, 0u);
    }
    {
        // Lines longer than the 82 characters of the standard are parsed.
        const auto e = laufDurch(QStringLiteral("skytraq-dgps.log"));
        EXPECT_GT(e.laengsterSatz, 82u);
        EXPECT_GT(e.verglichen, 90);
    }
    for (const char* name : {"isync.log", "triton400.log"}) {
        // A sentence interrupted by another is cut as one and dropped by its checksum.
        SCOPED_TRACE(name);
        EXPECT_GT(laufDurch(QString::fromLatin1(name)).zaehler.falschePruefsumme, 0u);
    }
    {
        const auto e = laufDurch(QStringLiteral("bundg_zeus_9.log"));
        // The whole set is compared, so a type recognised in addition fails the test just as a
        // missing one does.
        EXPECT_EQ(e.erkannteTypen, (std::set<std::string>{"RMC", "GGA", "GSA", "GSV", "MWV", "VTG",
                                                          "GLL", "DBT", "DPT", "VHW"}));
    }
}

}  // namespace
