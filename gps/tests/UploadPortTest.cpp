// The upload and the navigation sentences on a real serial port (a pseudo-terminal pair, the
// test reading the receiver's side): the per-type tables against golden files, the mended
// failure cases, and an independent parser (Debian's python3-nmea2) reading everything back.
#include "GpsTestHilfe.h"
#include "KomponentenHilfe.h"

#include "gps/NmeaAusgabe.h"
#include "gps/WegpunktUpload.h"
#include "gps/frmGps.h"
#include "support/modHVX.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <cmath>

using namespace gpstest;
using namespace zrm3gps;

namespace {

// Points of the tables: both hemispheres, minutes with more decimals than the sentences keep.
double breite(int i) { return (i % 2 ? -1 : 1) * (54.5 + i * 0.0123457); }
// Every third point lies west, while every odd one lies south. The two patterns differ, so points
// 0 to 3 already cover all four quadrants: NW, SE, NE and SW.
double laenge(int i) { return (i % 3 == 0 ? -1 : 1) * (10.25 + i * 0.0171717); }
// The first n latitudes, counted from point 0. Together with laengen(n) they form pairs by index,
// so both have to be called with the same n.
std::vector<double> breiten(int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(breite(i));
    return v;
}
std::vector<double> laengen(int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(laenge(i));
    return v;
}

// The log lies in the program's log folder and not in the test's temporary one, so it outlasts a
// test unless it is removed.
QString logDatei() { return modHVX::LogFolder() + QStringLiteral("/ZRM3Gps.log"); }

// The log's lines without their CR LF. A file that cannot be opened counts as an empty log, which
// is the normal state after SetUp as long as nothing has been logged.
QStringList logZeilen()
{
    QFile f(logDatei());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Opens the component on a pseudo-terminal whose other end the test reads as the receiver. Any
// message or port choice fails the test, since every failure here is expected in the return value
// or the log. Tests choose a receiver type, send through gps, collect the bytes with lesen() and
// look at logZeilen().
class UploadPort : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        // Without this, lines of an earlier test would spoil the checks that the log is empty.
        QFile::remove(logDatei());
        konfig = std::make_unique<TestKonfig>(path("helm.ini"));
        gps.meldung = [](QMessageBox::Icon, const QString& text, const QString&) {
            ADD_FAILURE() << "unexpected message " << text.toStdString();
        };
        gps.portAuswahl = [](clsZRM3Gps&) { ADD_FAILURE() << "unexpected port choice"; };
        // The order matters: the slave path exists only after opening, the settings name the link,
        // and Init reads the settings before the port is opened.
        ASSERT_TRUE(pty.oeffnen());
        ASSERT_TRUE(QFile::link(pty.slave, path("gps0")));
        ASSERT_TRUE(helmtest::writeTextFile(
            path("helm.ini"), "[Allgemein]\nPort=5\n[GPS]\nBaudrate=4800\n[Schnittstellen]\nCOM5="
                                  + path("gps0").toUtf8() + "\n"));
        ASSERT_TRUE(gps.Init(*konfig, 2));
        ASSERT_TRUE(gps.CommPortOpen());
        lesen();  // nothing left over from the start
    }
    // Changes the type in the component's live settings, so a test can switch receivers without a
    // new Init.
    void typ(int t) { gps.einstellungen().intEmpfaengerTyp = t; }
    // Everything that arrives on the receiver's side within the time, or until `bis` bytes came.
    std::string lesen(std::size_t bis = 0, int ms = 300)
    {
        std::string empfangen;
        QElapsedTimer t;
        t.start();
        // With bis at 0 the full time is always used up. Otherwise the loop ends as soon as enough
        // bytes are there; the result can be longer than bis, because one read takes up to 4096
        // bytes.
        while (t.elapsed() < ms && (bis == 0 || empfangen.size() < bis)) {
            // Events and the flush keep the component's output moving while the test waits; both
            // ends live in the same thread.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            gps.port()->mscGPS.flush();
            char puffer[4096];
            const ssize_t n = ::read(pty.master, puffer, sizeof puffer);
            if (n > 0)
                empfangen.append(puffer, static_cast<std::size_t>(n));
            else
                QThread::msleep(2);
        }
        return empfangen;
    }

    std::unique_ptr<TestKonfig> konfig;
    clsZRM3Gps gps;
    Pty pty;
};

// What the upload of one receiver type writes for each case, as the receiver reads it.
struct Fall {
    // Also the key of the case in the golden files, after "# ". Renaming a case means renewing the
    // files.
    const char* name;
    int punkte;   // 0: one waypoint with SendWPL
    bool wrap;    // numbers from the type's highest but one
};
const Fall Faelle[] = {{"ein Wegpunkt", 0, false},      {"Route mit 1 Punkt", 1, false},
                       {"Route mit 8 Punkten", 8, false}, {"Route mit 9 Punkten", 9, false},
                       {"Route mit 31 Punkten", 31, false}, {"Route mit 33 Punkten", 33, false},
                       {"Nummern über das Höchste hinaus", 3, true}};

// The type is padded to two digits, so type 3 reads typ03.txt.
QString goldenDatei(int t)
{
    return helmtest::testDataDir() + QStringLiteral("/nmea-upload/typ%1.txt").arg(t, 2, 10, QLatin1Char('0'));
}

// A golden file: "# case" lines, then the sentences of the case without their CR LF. With
// HELM_GOLDEN_NEU set, the test writes the files from what arrives instead of comparing (every
// new file is to be read through before it is committed).
std::map<std::string, std::string> goldenLesen(const QString& datei)
{
    std::map<std::string, std::string> faelle;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return faelle;
    std::string fall;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        // A "# " line only switches the case. An entry comes into being with its first sentence,
        // so a case without sentences is not in the map.
        if (zeile.startsWith("# "))
            fall = zeile.mid(2).toStdString();
        else if (!zeile.isEmpty())
            faelle[fall] += zeile.toStdString() + "\r\n";
    }
    return faelle;
}

// The parameter is the receiver type.
class UploadTabelle : public UploadPort, public ::testing::WithParamInterface<int> {};

// Sends every case of the table for one type and compares the received bytes with the golden file,
// or collects them into a new file when HELM_GOLDEN_NEU is set.
TEST_P(UploadTabelle, JederFallKommtByteFuerByteBeimEmpfaengerAn)
{
    const int t = GetParam();
    typ(t);
    const bool neu = qEnvironmentVariableIsSet("HELM_GOLDEN_NEU");
    const auto golden = goldenLesen(goldenDatei(t));
    // An empty map means that the file is missing or has no sentences. Stopping here names the
    // file, where golden.at() below would throw without saying which one.
    ASSERT_TRUE(neu || !golden.empty()) << goldenDatei(t).toStdString();
    QByteArray neueDatei;
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(f.name);
        // For the wrap case the three points get the highest number less one, the highest number
        // and the one after it. With a highest number of 99 that would be 98, 99 and the first
        // number past the end. All other cases start at 42.
        const qint32 ab = f.wrap ? MaxWaypointNumber(t) - 1 : 42;
        bool ok = true;
        // SendWPL gives no result, so ok stays true for the single waypoint. It uses point 1,
        // which lies south and east.
        if (f.punkte == 0)
            gps.SendWPL(breite(1), laenge(1), ab);
        else
            ok = gps.SendWPLRoute(3, ab, breiten(f.punkte), laengen(f.punkte));
        EXPECT_TRUE(ok);
        const std::string erwartet = neu ? std::string() : golden.at(f.name);
        // When comparing, the wait ends once the expected length has arrived, and 3 s is only the
        // limit. When writing new files the length is unknown, so the test listens for a fixed 500
        // ms.
        const std::string empfangen = lesen(erwartet.size(), neu ? 500 : 3000);
        if (neu) {
            // The files hold plain line feeds; goldenLesen puts the CR LF back.
            neueDatei += QByteArray("# ") + f.name + "\n" + QByteArray::fromStdString(empfangen).replace("\r\n", "\n");
            continue;
        }
        EXPECT_EQ(empfangen, erwartet);
    }
    if (neu) {
        QDir().mkpath(QFileInfo(goldenDatei(t)).path());
        ASSERT_TRUE(helmtest::writeTextFile(goldenDatei(t), neueDatei));
    }
    // Nothing failed, nothing was logged.
    EXPECT_TRUE(logZeilen().isEmpty()) << logZeilen().join('\n').toStdString();
}

// One test per receiver type, numbered from 0 to AnzahlEmpfaengerTypen - 1.
INSTANTIATE_TEST_SUITE_P(Empfaengertypen, UploadTabelle, ::testing::Range(0, AnzahlEmpfaengerTypen),
                         [](const auto& info) { return "Typ" + std::to_string(info.param); });

// The faults of the upload as they are mended: each case names what it does, what the
// receiver gets, the result and how many lines the log gains.
TEST_F(UploadPort, BehobeneFehlerfaelle)
{
    struct Fehlerfall {
        const char* name;
        // Runs before the log lines are counted, so whatever the preparation logs is not charged
        // to the case.
        std::function<void()> vorher;
        std::function<bool()> senden;  // the result of the send (true for SendWPL)
        bool ergebnis;
        std::function<std::string()> erwartet;  // what the receiver gets
        int logZeilen;
        // The source each new log line has to name; null where the lines come from different
        // members.
        const char* logQuelle;
    };
    const auto keineDaten = [] { return std::string(); };
    int innen = 0;
    // Starts as true, so the final EXPECT_FALSE also shows that the inner send really ran and set
    // it.
    bool innenRoute = true;
    // The cases run in this order on one component and build on each other: the closed-port cases
    // leave the port closed, and the last case opens it again.
    const Fehlerfall faelle[] = {
        {"unbekannter Typ 11: Route", [&] { typ(11); },
         [&] { return gps.SendWPLRoute(3, 1, breiten(3), laengen(3)); }, false, keineDaten, 1,
         "clsZRM3Gps.SendWPLRoute"},
        {"unbekannter Typ -1: Route", [&] { typ(-1); },
         [&] { return gps.SendWPLRoute(3, 1, breiten(3), laengen(3)); }, false, keineDaten, 1,
         "clsZRM3Gps.SendWPLRoute"},
        {"unbekannter Typ 11: Wegpunkt", [&] { typ(11); },
         [&] { gps.SendWPL(54.5, 10.25, 1); return true; }, true, keineDaten, 1,
         "clsZRM3Gps.SendWPL"},
        {"geschlossene Schnittstelle: drei Wegpunkte",
         [&] { typ(4); gps.CloseCommPort(); },
         [&] {
             // Each refused waypoint logs a line of its own, hence three lines for this case.
             for (int i = 0; i < 3; ++i)
                 gps.SendWPL(54.5, 10.25, i);
             return true;
         },
         true, keineDaten, 3, "clsZRM3Gps.SendWPL"},
        {"geschlossene Schnittstelle: Route", [&] { typ(0); gps.CloseCommPort(); },
         [&] { return gps.SendWPLRoute(3, 1, breiten(9), laengen(9)); }, false, keineDaten, 1,
         "clsZRM3Gps.SendWPLRoute"},
        {"Senden während einer Typ-7-Route",
         [&] {
             // The port is still closed from the cases before. lesen() has to come before the
             // timer is set, because it runs the event loop and would fire the timer before the
             // route has started.
             typ(7);
             ASSERT_TRUE(gps.OpenCommPort());
             lesen();
             // Timers run inside the short waits between the points of the route.
             QTimer::singleShot(0, &gps, [&] {
                 // Runs in the middle of the outer route. Both sends have to be refused with one
                 // log line each and must not put a byte between the route's sentences.
                 ++innen;
                 EXPECT_TRUE(gps.UploadLaeuft());
                 gps.SendWPL(1.0, 2.0, 777);
                 innenRoute = gps.SendWPLRoute(4, 1, breiten(2), laengen(2));
             });
         },
         [&] { return gps.SendWPLRoute(3, 42, breiten(9), laengen(9)); }, true,
         [&] {
             // The route's own bytes, unbroken.
             std::string s;
             // A separate uploader that writes into a string gives the undisturbed byte sequence
             // to compare with. It has to get the same type, route, start number and points as the
             // send above.
             WegpunktUpload eigen([&](const QByteArray& b) { s += b.toStdString(); return true; },
                                  nullptr, nullptr);
             eigen.SendWPLRoute(7, 3, 42, breiten(9), laengen(9));
             return s;
         },
         2, nullptr},
    };
    for (const Fehlerfall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        // Only lines after this position belong to the case, since the log grows from case to
        // case.
        const int vorher = static_cast<int>(logZeilen().size());
        EXPECT_EQ(f.senden(), f.ergebnis);
        const std::string erwartet = f.erwartet();
        // Asking for one byte more than expected keeps lesen() from stopping at the right length,
        // so it listens for the full time and would catch a stray byte. Where nothing is expected,
        // the first byte ends the wait.
        EXPECT_EQ(lesen(erwartet.size() + 1, erwartet.empty() ? 300 : 3000), erwartet);
        const QStringList neu = logZeilen().mid(vorher);
        EXPECT_EQ(neu.size(), f.logZeilen) << neu.join('\n').toStdString();
        for (const QString& z : neu) {
            if (f.logQuelle) {
                // The source has to fill a whole tab-separated field, so "clsZRM3Gps.SendWPL" does
                // not match a line from SendWPLRoute.
                EXPECT_TRUE(z.contains(QStringLiteral("\t%1\t0\t").arg(QLatin1String(f.logQuelle))))
                    << z.toStdString();
            }
        }
    }
    // The sends inside the type-7 upload were refused: one line each, the route False.
    EXPECT_EQ(innen, 1);
    EXPECT_FALSE(innenRoute);
    const QStringList alle = logZeilen();
    // Exactly one line per refused inner send, found by the numbers 777 and 4 that only those
    // sends use.
    EXPECT_EQ(alle.filter(QStringLiteral("Wegpunkt 777 nicht gesendet")).size(), 1);
    EXPECT_EQ(alle.filter(QStringLiteral("Route 4 nicht vollständig gesendet")).size(), 1);
}

// The autopilot members on the port: switched by [GPS] Autopilot and ImmerSenden.
TEST_F(UploadPort, AutopilotUndImmerSendenAufDerSchnittstelle)
{
    // A reference to the live settings: each change below applies to the calls after it.
    auto& e = gps.einstellungen();
    e.blnXTE = e.blnAPA = true;
    e.blnAutopilot = false;
    // XTE and APA are both on, but with blnAutopilot off nothing may go out.
    gps.AutoPilot(0.1, false, false, 10, 20, 54, 10, 1, 5, 123, 15);
    EXPECT_EQ(lesen(), "");
    e.blnAutopilot = true;
    gps.AutoPilot(0.1, false, false, 10, 20, 54, 10, 1, 5, 123, 15);
    // No length is given, so everything sent within 500 ms is collected and the order of the
    // sentences can be checked.
    const std::string ap = lesen(0, 500);
    // Waypoint 123 goes out as 23; APA before XTE.
    EXPECT_EQ(ap.substr(0, 6), "$ECAPA");
    EXPECT_NE(ap.find(",M,23*"), std::string::npos) << ap;
    EXPECT_NE(ap.find("\r\n$ECXTE,"), std::string::npos) << ap;
    // With APA off only XTE is left, which is why a single sentence is expected from ImmerSenden.
    e.blnAPA = false;
    double dist = 2.5;
    e.blnImmerSenden = false;
    EXPECT_FALSE(gps.ImmerSenden(0.1, 54, 10, 20, dist, 7, 5, false));
    EXPECT_EQ(lesen(), "");
    e.blnImmerSenden = true;
    EXPECT_TRUE(gps.ImmerSenden(0.1, 54, 10, 20, dist, 7, 5, false));
    const std::string immer = lesen(0, 500);
    EXPECT_EQ(immer.substr(0, 6), "$ECXTE");
    // Every sentence starts with "$", so counting that character counts the sentences.
    EXPECT_EQ(std::count(immer.begin(), immer.end(), '$'), 1) << immer;
}

// --- the independent parser -------------------------------------------------------------------

// Debian's Python with python3-nmea2 (tools/setup.sh installs it); other Pythons on the path
// may lack the module.
QString python()
{
    // The system's Python goes first; the bare name is looked up on the path only when that file
    // does not exist.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStringLiteral("python3");
}

// Reads one sentence per line and prints a JSON array in the same order, so the callers can find a
// sentence by its index. Positions are recognised by shape: four digits before the point followed
// by N or S, or five followed by E or W. South and west come out negative, so "3351.5432,S"
// becomes about -33.859053. Exit code 3 and a marker line report that the module is missing.
const char* const PythonLeser = R"PY(
import json, re, sys
try:
    import pynmea2
    from pynmea2 import nmea_utils
except ImportError:
    print("NO_PYNMEA2")
    sys.exit(3)
aus = []
for zeile in sys.stdin.read().split("\n"):
    satz = zeile.rstrip("\r")
    if not satz:
        continue
    r = {"satz": satz}
    try:
        s = pynmea2.parse(satz)
        r["daten"] = list(s.data)
        if isinstance(s, pynmea2.TalkerSentence):
            r["typ"] = s.sentence_type
            r["felder"] = {f[1]: str(getattr(s, f[1])) for f in s.fields}
        else:
            r["hersteller"] = s.manufacturer
        if isinstance(s, pynmea2.types.talker.RMC):
            r["lat"] = s.latitude
            r["lon"] = s.longitude
            r["zeit"] = str(s.datetime)
    except pynmea2.ChecksumError:
        r["fehler"] = "checksum"
    except pynmea2.ParseError:
        # The short route form has an address of seven characters, which the parser does not
        # take: its checksum is tested with the parser's own function.
        rumpf, _, summe = satz[1:].partition("*")
        r["kurzform"] = True
        if summe and int(summe, 16) != pynmea2.NMEASentence.checksum(rumpf):
            r["fehler"] = "checksum"
        r["daten"] = rumpf.split(",")
    d = r["daten"]
    pos = []
    for i in range(len(d) - 1):
        if (re.fullmatch(r"\d{4}\.\d+", d[i]) and d[i + 1] in ("N", "S")) or \
           (re.fullmatch(r"\d{5}\.\d+", d[i]) and d[i + 1] in ("E", "W")):
            v = nmea_utils.dm_to_sd(d[i])
            pos.append(-v if d[i + 1] in ("S", "W") else v)
    r["pos"] = pos
    aus.append(r)
print(json.dumps(aus))
)PY";

// Each sentence as the independent parser read it; skips the test without Python or module.
QJsonArray unabhaengigGelesen(const std::vector<std::string>& saetze, bool& uebersprungen)
{
    uebersprungen = false;
    QProcess p;
    p.start(python(), {QStringLiteral("-c"), QString::fromLatin1(PythonLeser)});
    if (!p.waitForStarted(5000)) {
        uebersprungen = true;
        return {};
    }
    // No separator is added. The script splits at line feeds, so every sentence has to bring its
    // own line end, or two would arrive as one.
    for (const std::string& s : saetze)
        p.write(QByteArray::fromStdString(s));
    // The script reads its input to the end before it parses anything; without closing the channel
    // it would keep waiting for more.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    const QByteArray aus = p.readAllStandardOutput();
    // Looked at before the exit code is checked, because a missing module is reported through
    // uebersprungen and not as a failed expectation.
    if (p.exitCode() == 3 || aus.startsWith("NO_PYNMEA2")) {
        uebersprungen = true;
        return {};
    }
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(aus).array();
}

// A macro and not a function, because the skip and the ASSERT have to return from the test itself
// and the result has to be declared there. The flag is declared in the same scope, so the macro
// fits only once per scope. The size check makes reading by index valid afterwards.
#define PYNMEA2_ODER_UEBERSPRINGEN(ergebnis, saetze)                                          \
    bool uebersprungen_ = false;                                                              \
    const QJsonArray ergebnis = unabhaengigGelesen(saetze, uebersprungen_);                   \
    if (uebersprungen_)                                                                       \
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("python3 with pynmea2 not found ("                   \
                                           << python().toStdString()                          \
                                           << "); tools/setup.sh installs python3-nmea2");    \
    ASSERT_EQ(ergebnis.size(), static_cast<qsizetype>(saetze.size()))

// Builds one sentence of each navigation kind from a single record and checks the fields the
// independent parser finds in them.
TEST(UnabhaengigerParser, NavigationssaetzeMitDenselbenWerten)
{
    typGPSDaten d;
    // Milliseconds since 1970: the days up to the date, plus 10:05:07 as 36307 seconds.
    d.datDatumZeit = TageSeit1970(2026, 12, 18) * MsProTag + (10 * 3600 + 5 * 60 + 7) * 1000LL;
    d.strStatus = "A";
    d.dblBreite = -(33.0 + 51.5432 / 60.0);
    d.dblLaenge = -(151.0 + 12.2468 / 60.0);
    d.dblVueg = 6.5;
    d.dblKueg = 74.3;
    // Negative means west. The magnetic value is the true one minus the variation, so here 3.1 is
    // added.
    d.dblMagnVar = -3.1;
    d.dblWindDir = 225;
    d.dblWindv = 7.2;
    d.strWindStatus = "A";
    // The position in this list is the index that feld() and pos() take below: 0 is APA, 6 is RMC.
    const std::vector<std::string> saetze = {
        SatzAPA(d, -0.123, true, false, 75.4, 7).toStdString(),
        SatzAPB(d, -0.123, true, true, 75.4, 80.06, 7, 78).toStdString(),
        SatzXTE(d, 0.123).toStdString(),
        SatzMWV(d).toStdString(),
        SatzBWC(d, 54.4, -9.75, 80.06, 12.345, 7).toStdString(),
        SatzRMB(d, 0.123, 54.4, -9.75, 12.345, 80.06, 5.55, true, 7).toStdString(),
        SatzGPRMC(d).toStdString(),
    };
    PYNMEA2_ODER_UEBERSPRINGEN(r, saetze);
    for (const auto& v : r)
        EXPECT_FALSE(v.toObject().contains("fehler")) << v.toObject().value("satz").toString().toStdString();
    // A field the parser does not know gives an empty string, so a misspelt name fails wherever a
    // value is expected.
    auto feld = [&](int i, const char* name) {
        return r[i].toObject().value("felder").toObject().value(QLatin1String(name)).toString().toStdString();
    };
    auto pos = [&](int i) { return r[i].toObject().value("pos").toArray(); };
    // APA / APB: magnetic values 75.4 + 3.1 and 80.06 + 3.1, steering right, flags.
    EXPECT_EQ(feld(0, "cross_track_err_mag"), "0.123");
    // The cross-track error of -0.123 is written as its amount with "R"; the same amount with a
    // positive sign gives "L" in the XTE sentence below.
    EXPECT_EQ(feld(0, "dir_steer"), "R");
    EXPECT_EQ(feld(0, "arr_circle_entered"), "A");
    EXPECT_EQ(feld(0, "perp_passed"), "");
    EXPECT_EQ(feld(0, "bearing_to_dest"), "78.5");
    EXPECT_EQ(feld(0, "dest_waypoint_id"), "07");
    EXPECT_EQ(feld(1, "perp_passed"), "A");
    // 80.06 + 3.1 = 83.16, written with one decimal as 83.2. The heading to steer, 78, is passed
    // on without the variation.
    EXPECT_EQ(feld(1, "bearing_pres_dest"), "83.2");
    EXPECT_EQ(feld(1, "heading_to_dest"), "78.0");
    EXPECT_EQ(feld(2, "cross_track_err_dist"), "0.123");
    EXPECT_EQ(feld(2, "correction_dir"), "L");
    EXPECT_EQ(feld(2, "warning_flag"), "A");
    EXPECT_EQ(feld(3, "wind_angle"), "225.0");
    EXPECT_EQ(feld(3, "reference"), "T");
    EXPECT_EQ(feld(3, "wind_speed"), "7.2");
    EXPECT_EQ(feld(3, "wind_speed_units"), "M");
    EXPECT_EQ(feld(3, "status"), "A");
    EXPECT_EQ(feld(4, "timestamp"), "10:05:07");
    EXPECT_EQ(feld(4, "true_track"), "80.1");
    EXPECT_EQ(feld(4, "mag_track"), "83.2");
    // The distance 12.345 is written with two decimals and its half is rounded up.
    EXPECT_EQ(feld(4, "range_next"), "12.35");
    EXPECT_EQ(feld(4, "waypoint_name"), "07");
    // BWC and RMB carry the position of the waypoint and not that of the ship.
    for (int i : {4, 5}) {
        ASSERT_EQ(pos(i).size(), 2);
        EXPECT_NEAR(pos(i)[0].toDouble(), 54.4, 1e-9);
        EXPECT_NEAR(pos(i)[1].toDouble(), -9.75, 1e-9);
    }
    // RMB keeps two decimals of the cross-track error, where APA and XTE keep three.
    EXPECT_EQ(feld(5, "cross_track_error"), "0.12");
    EXPECT_EQ(feld(5, "dest_waypoint_id"), "07");
    EXPECT_EQ(feld(5, "dest_range"), "12.35");
    EXPECT_EQ(feld(5, "dest_true_bearing"), "80.1");
    // The double nearest to 5.55 lies just below the half, and printf-style rounding would give
    // 5.5. The sentence has to round the decimal value up to 5.6.
    EXPECT_EQ(feld(5, "dest_velocity"), "5.6");
    EXPECT_EQ(feld(5, "arrival_alarm"), "A");
    const QJsonObject rmc = r[6].toObject();
    // Half a unit of the fourth minute decimal, converted to degrees: the most that correct
    // rounding to four places can lose.
    EXPECT_NEAR(rmc.value("lat").toDouble(), d.dblBreite, 0.00005 / 60);
    EXPECT_NEAR(rmc.value("lon").toDouble(), d.dblLaenge, 0.00005 / 60);
    EXPECT_EQ(rmc.value("zeit").toString(), "2026-12-18 10:05:07");
    EXPECT_EQ(feld(6, "spd_over_grnd"), "6.5");
    EXPECT_EQ(feld(6, "true_course"), "74.3");
    // The variation of -3.1 travels as an amount and a letter, here 3.1 and W.
    EXPECT_EQ(feld(6, "mag_variation"), "3.1");
    EXPECT_EQ(feld(6, "mag_var_dir"), "W");
}

// Angles at the wrap points, read back by the independent parser: every course, bearing, heading
// to steer and wind direction lies within 0 to below 360 after its rounding, true and magnetic
// alike, with easterly and westerly variations.
TEST(UnabhaengigerParser, WinkelAnDenUmbruchstellen)
{
    // Each case gives a true angle, a variation and the two texts expected from them. Wrapping has
    // to be settled after rounding: 3.05 with 3.1 east gives -0.05, wrapped 359.95, which rounds
    // to 360.0 and has to be written as 0.0. In the last case -0.04 + 3.1 = 3.06 becomes 3.1,
    // while the true value 359.96 becomes 0.0.
    const struct Fall {
        double wert;        // the true angle handed in (also the heading to steer)
        double magnVar;     // east positive
        const char* recht;  // the true angle as written
        const char* miss;   // the magnetic angle as written
    } faelle[] = {
        {359.95, 0.0, "0.0", "0.0"},
        {359.96, 0.0, "0.0", "0.0"},
        {359.94, 0.0, "359.9", "359.9"},
        {0.0, 0.0, "0.0", "0.0"},
        {-0.04, 0.0, "0.0", "0.0"},
        {-3.0, 0.0, "357.0", "357.0"},
        {360.0, 0.0, "0.0", "0.0"},
        {720.5, 0.0, "0.5", "0.5"},
        {2.0, 5.0, "2.0", "357.0"},       // east: the magnetic value wraps below 0
        {3.05, 3.1, "3.1", "0.0"},        // ... and is rounded up to 360
        {358.0, -3.1, "358.0", "1.1"},    // west: the magnetic value wraps past 360
        {356.96, -3.0, "357.0", "0.0"},
        {-0.04, -3.1, "0.0", "3.1"},
    };
    typGPSDaten d;
    d.datDatumZeit = TageSeit1970(2026, 12, 18) * MsProTag + (10 * 3600 + 5 * 60 + 7) * 1000LL;
    d.strStatus = "A";
    d.dblBreite = 54.5;
    d.dblLaenge = 10.25;
    d.dblVueg = 6.5;
    d.strWindStatus = "A";
    std::vector<std::string> saetze;
    for (const Fall& f : faelle) {
        // The same angle serves as course, wind direction, bearing and heading to steer, so one
        // pair of expected texts covers all six sentences.
        d.dblMagnVar = f.magnVar;
        d.dblKueg = f.wert;
        d.dblWindDir = f.wert;
        saetze.push_back(SatzAPA(d, 0.1, false, false, f.wert, 7).toStdString());
        saetze.push_back(SatzAPB(d, 0.1, false, false, f.wert, f.wert, 7, f.wert).toStdString());
        saetze.push_back(SatzMWV(d).toStdString());
        saetze.push_back(SatzBWC(d, 54.4, 9.75, f.wert, 1.5, 7).toStdString());
        saetze.push_back(SatzRMB(d, 0.1, 54.4, 9.75, 1.5, f.wert, 5.5, false, 7).toStdString());
        saetze.push_back(SatzGPRMC(d).toStdString());
    }
    PYNMEA2_ODER_UEBERSPRINGEN(r, saetze);
    // Must match the number of sentences pushed per case above. Sentence j of case i is found at i
    // * 6 + j, so the BWC sentence of the third case has index 2 * 6 + 3 = 15.
    const size_t jeFall = 6;
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(testing::Message() << f.wert << " / " << f.magnVar);
        auto feld = [&](size_t satz, const char* name) {
            const QJsonObject o = r[qsizetype(i * jeFall + satz)].toObject();
            EXPECT_FALSE(o.contains("fehler")) << o.value("satz").toString().toStdString();
            const std::string t = o.value("felder").toObject().value(QLatin1String(name)).toString().toStdString();
            // An empty field is read as -1 and so fails the range check, where std::stod would
            // throw on empty text.
            const double a = std::stod(t.empty() ? std::string("-1") : t);
            // The range is checked on the text as sent, so a value that rounding lifted to "360.0"
            // would be caught here.
            EXPECT_GE(a, 0.0) << name;
            EXPECT_LT(a, 360.0) << name;
            return t;
        };
        EXPECT_EQ(feld(0, "bearing_to_dest"), f.miss) << "APA";
        EXPECT_EQ(feld(1, "bearing_to_dest"), f.miss) << "APB";
        EXPECT_EQ(feld(1, "bearing_pres_dest"), f.miss) << "APB";
        EXPECT_EQ(feld(1, "heading_to_dest"), f.recht) << "APB, the heading to steer as handed in";
        EXPECT_EQ(feld(2, "wind_angle"), f.recht) << "MWV";
        EXPECT_EQ(feld(3, "true_track"), f.recht) << "BWC";
        EXPECT_EQ(feld(3, "mag_track"), f.miss) << "BWC";
        EXPECT_EQ(feld(4, "dest_true_bearing"), f.recht) << "RMB";
        EXPECT_EQ(feld(5, "true_course"), f.recht) << "RMC";
    }
}

// Every sentence of every receiver type (routes of 9 and 33 points, then one waypoint) is read
// back with its checksum, positions and waypoint ids.
TEST(UnabhaengigerParser, UploadsAllerEmpfaengertypen)
{
    // One upload with what the parser is expected to find in it. punkte and ids run parallel to
    // saetze; routenIds covers the whole route.
    struct Sendung {
        int typ;
        std::vector<std::string> saetze;
        std::vector<int> punkte;       // per sentence: the point of a waypoint sentence, or -1
        std::vector<QString> ids;      // per sentence: the id of a waypoint sentence
        std::vector<QString> routenIds;  // the ids the route sentences must carry, in order
    };
    std::vector<Sendung> sendungen;
    std::vector<std::string> saetze;
    for (int t = 0; t < AnzahlEmpfaengerTypen; ++t) {
        // The width of a waypoint number for each type. Waypoint ids and route ids are both
        // derived from it, so a type whose width changes has to be changed here as well.
        const int stellen = t == 3 || t == 9 ? 2 : t == 4 || t == 7 ? 6 : t == 10 ? 4 : 3;
        for (int n : {9, 33, 0}) {  // 0: one waypoint
            Sendung g{t, {}, {}, {}, {}};
            // Each call of the writer is stored as one sentence. The indexes below rely on the
            // upload handing over one whole sentence per call.
            WegpunktUpload u([&](const QByteArray& b) { g.saetze.push_back(b.toStdString()); return true; },
                             nullptr, nullptr);
            // Point 1 goes out as number 43, so the rule "42 plus point index" used for the ids
            // below holds for the single waypoint as well as for the routes.
            if (n == 0)
                u.SendWPL(t, breite(1), laenge(1), 43);
            else
                ASSERT_TRUE(u.SendWPLRoute(t, 3, 42, breiten(n), laengen(n)));
            for (std::size_t j = 0; j < g.saetze.size(); ++j) {
                const int i = static_cast<int>(j);
                // In a route the first n sentences are the waypoints in order, and the rest are
                // route or closing sentences marked -1. For a single waypoint only the first
                // sentence carries a position.
                const int punkt = n == 0 ? (i == 0 ? 1 : -1) : (i < n ? i : -1);
                g.punkte.push_back(punkt);
                g.ids.push_back(punkt >= 0 ? NummerText(42 + punkt, stellen) : QString());
                // Type 4 names at most 30 points in its route, so 33 points starting at 42 give
                // the ids 42 to 71. For types 2, 3 and 8 no route ids are expected at all.
                if (n > 0 && i < n && !(t == 4 && i >= 30) && !(t == 2 || t == 3 || t == 8))
                    g.routenIds.push_back(NummerText(42 + i, stellen));
            }
            saetze.insert(saetze.end(), g.saetze.begin(), g.saetze.end());
            sendungen.push_back(std::move(g));
        }
    }
    // The sentences of all types go through one run of the parser, so Python is started only once.
    PYNMEA2_ODER_UEBERSPRINGEN(r, saetze);

    // Runs on over all uploads, in the order in which their sentences were appended to saetze. It
    // is advanced in the loop header, so the continue statements below cannot put it out of step.
    qsizetype k = 0;
    for (const Sendung& g : sendungen) {
        std::vector<QString> routenIds;
        for (std::size_t j = 0; j < g.saetze.size(); ++j, ++k) {
            const QJsonObject o = r[k].toObject();
            const std::string satz = o.value("satz").toString().toStdString();
            SCOPED_TRACE("Typ " + std::to_string(g.typ) + ": " + satz);
            EXPECT_FALSE(o.contains("fehler"));
            // The fields are trimmed, so blanks used as padding do not disturb the comparison of
            // ids.
            QStringList daten;
            for (const auto& v : o.value("daten").toArray())
                daten << v.toString().trimmed();
            const QJsonArray pos = o.value("pos").toArray();
            if (g.punkte[j] >= 0) {
                // A whole unit of the last place allowed, the third minute decimal for type 10 and
                // the second for the others, so rounding and cutting off both pass. The 1e-9
                // covers floating-point error.
                const double genau = (g.typ == 10 ? 0.001 : 0.01) / 60.0 + 1e-9;
                ASSERT_EQ(pos.size(), 2);
                EXPECT_NEAR(pos[0].toDouble(), breite(g.punkte[j]), genau);
                EXPECT_NEAR(pos[1].toDouble(), laenge(g.punkte[j]), genau);
                // The id field: after the address word of the proprietary forms.
                const QString id = g.typ == 4 ? daten.value(6) : g.typ == 5 ? daten.value(5)
                                 : g.typ == 10 ? daten.value(7) : daten.value(4);
                EXPECT_EQ(id, g.ids[j]);
                continue;
            }
            if (satz.find("RTE") == std::string::npos)
                continue;  // the Furuno closing sentences
            // The column of the first waypoint id. In the short form the fields are split from the
            // whole body, so column 0 is the address and the ids start at 1. In a parsed RTE
            // sentence the address is not among the fields, and four columns come before the ids.
            const int ab = o.value("kurzform").toBool() ? 1 : g.typ == 10 ? 6 : g.typ == 5 ? 5 : 4;
            // Empty columns are places a route sentence leaves unfilled and carry no id.
            for (int x = ab; x < daten.size(); ++x)
                if (!daten[x].isEmpty())
                    routenIds.push_back(daten[x]);
        }
        // The ids of all route sentences of one upload are compared as a single list, so a point
        // lost, doubled or swapped where one sentence ends and the next begins shows up here.
        EXPECT_EQ(routenIds, g.routenIds) << "Typ " << g.typ;
    }
}

}  // namespace
