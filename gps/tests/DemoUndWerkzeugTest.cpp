// The demo log of the Kiel Canal and the command-line JSON tool.
#include "GpsTestHilfe.h"

#include "gps/NmeaLogLauf.h"
#include "testing/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace gpstest;

namespace {

TEST(DemoLog, BootFaehrtDenKanalEntlang)
{
    const QByteArray roh =
        helmtest::readFileBytes(helmtest::dataDir() + QStringLiteral("/demo/nord-ostsee-kanal.nmea"));
    ASSERT_FALSE(roh.isEmpty());
    const std::string log = LogOhneKommentare(std::string_view(roh.constData(), roh.size()));
    NmeaEmpfang engine;
    std::vector<typGPSDaten> fixe;
    engine.rueckrufe().gpsDaten = [&] { fixe.push_back(engine.daten()); };
    LogDurchlaufen(log, engine);
    const auto& z = engine.zaehler();
    EXPECT_EQ(z.erkannt, z.saetze);
    EXPECT_EQ(z.falschePruefsumme, 0u);
    // One per 256-byte chunk (about 2.5 s of this log) over seven hours.
    ASSERT_GT(fixe.size(), 8000u);
    // From the Elbe at Brunsbüttel to the Kieler Förde at Kiel-Holtenau.
    EXPECT_NEAR(fixe.front().dblBreite, 53.8889, 1e-3);
    EXPECT_NEAR(fixe.front().dblLaenge, 9.1311, 1e-3);
    EXPECT_NEAR(fixe.back().dblBreite, 54.3692, 1e-3);
    EXPECT_NEAR(fixe.back().dblLaenge, 10.1417, 1e-3);
    // Rendsburg is on the way.
    bool rendsburg = false;
    for (const auto& f : fixe) {
        EXPECT_EQ(f.strStatus, "A");
        if (std::abs(f.dblBreite - 54.292) < 0.005 && std::abs(f.dblLaenge - 9.674) < 0.01)
            rendsburg = true;
    }
    EXPECT_TRUE(rendsburg);
    EXPECT_GT(fixe.back().dblTiefe, 9);
    EXPECT_EQ(fixe.back().strWindRef, "R");
}

// The log clock of the tools dates a two-digit year as the engine does: around the computer's
// year, but never around a year before 2026 (a computer whose clock lost its time).
TEST(LogUhr, ZweistelligeJahreWieDieEngine)
{
    struct Fall {
        int computerJahr;
        const char* datum;   // RMC date ddmmyy
        const char* erwartet;
    };
    const Fall faelle[] = {
        {2000, "181226", "2026-12-18T12:35:19"},   // around 2000 alone: 1926
        {1970, "181226", "2026-12-18T12:35:19"},
        {2000, "010199", "1999-01-01T12:35:19"},
        {2026, "181245", "2045-12-18T12:35:19"},
        {2040, "181258", "2058-12-18T12:35:19"},   // after 2026 the computer's year counts
    };
    for (const Fall& f : faelle) {
        const std::string satz = mitPruefsumme(std::string("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,")
                                               + f.datum + ",003.1,W") + "\r\n";
        const LogUhr uhr(satz, f.computerJahr);
        EXPECT_EQ(DatumZeitText(uhr.zeitBis(satz.size()).utcMs), f.erwartet) << f.computerJahr << " " << f.datum;
        // The engine, with its clock in the computer's year, gives the fix the same date.
        NmeaEmpfang engine;
        engine.feed(satz, NmeaZeit{0, TageSeit1970(f.computerJahr, 6, 1) * MsProTag});
        EXPECT_EQ(DatumZeitText(engine.daten().datDatumZeit), f.erwartet) << f.computerJahr << " " << f.datum;
    }
}

TEST(NmeaJsonWerkzeug, EineZeileJeSatzMitGpsDatenMarke)
{
    const QString werkzeug = QStringLiteral(HELM_BINARY_DIR) + QStringLiteral("/bin/nmea_json");
    if (!QFileInfo::exists(werkzeug))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("nmea_json not built");
    const QString log = helmtest::sharedDataDir() + QStringLiteral("/nmea-gpsd/bu353s4.log");
    if (!QFileInfo::exists(log))
        GTEST_SKIP() << "no shared NMEA logs";
    QProcess p;
    p.start(werkzeug, {log});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QList<QByteArray> zeilen = p.readAllStandardOutput().trimmed().split('\n');
    int marken = 0;
    for (const QByteArray& z : zeilen) {
        ASSERT_TRUE(z.startsWith("{\"satz\":\"$") && z.endsWith('}')) << z.toStdString();
        EXPECT_TRUE(z.contains("\"dblBreite\":") && z.contains("\"dblWWR\":"));
        if (z.endsWith("\"GPSDaten\":true}"))
            ++marken;
    }
    // The log has 90 sentences over about 25 seconds: one GPSDaten a second or so.
    EXPECT_EQ(zeilen.size(), 90);
    EXPECT_GT(marken, 15);
    EXPECT_LT(marken, 40);
    // The first RMC with status A: 37 47.0873 S, 175 18.8938 E.
    for (const QByteArray& z : zeilen) {
        if (z.contains("RMC,030719.000,A")) {
            EXPECT_TRUE(z.contains("\"dblBreite\":-37.78478833")) << z.toStdString();
            break;
        }
    }
}

TEST(NmeaReplayWerkzeug, UnsinnigeRateOderGeschwindigkeitWirdAbgelehnt)
{
    const QString werkzeug = QStringLiteral(HELM_BINARY_DIR) + QStringLiteral("/bin/nmea_replay");
    if (!QFileInfo::exists(werkzeug))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("nmea_replay not built");
    const char* faelle[][2] = {{"--rate", "1e-300"}, {"--rate", "nan"}, {"--rate", "1e300"},
                               {"--speed", "1e-300"}, {"--speed", "nan"}, {"--speed", "inf"}};
    for (const auto& f : faelle) {
        QProcess p;
        p.start(werkzeug, {f[0], f[1], helmtest::dataDir() + "/demo/nord-ostsee-kanal.nmea"});
        const bool fertig = p.waitForFinished(3000);
        if (!fertig) {
            p.kill();
            p.waitForFinished(3000);
        }
        EXPECT_TRUE(fertig) << f[0] << " " << f[1];
        EXPECT_EQ(p.exitCode(), 2) << f[0] << " " << f[1];
    }
}

TEST(NmeaReplayWerkzeug, VerweisErsetztKeineVorhandeneDatei)
{
    const QString werkzeug = QStringLiteral(HELM_BINARY_DIR) + QStringLiteral("/bin/nmea_replay");
    if (!QFileInfo::exists(werkzeug))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("nmea_replay not built");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A mistyped --link that names one of the user's files must not cost that file.
    const QString datei = dir.filePath(QStringLiteral("logbuch.txt"));
    ASSERT_TRUE(helmtest::writeTextFile(datei, "Wichtige Notizen\n"));
    QProcess p;
    p.start(werkzeug, {"--rate", "50", "--link", datei,
                       helmtest::dataDir() + "/demo/nord-ostsee-kanal.nmea"});
    const bool fertig = p.waitForFinished(3000);
    if (!fertig) {
        p.kill();
        p.waitForFinished(3000);
    }
    EXPECT_TRUE(fertig);
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(datei).isSymLink());
    EXPECT_EQ(helmtest::readFileBytes(datei), QByteArray("Wichtige Notizen\n"));

    // An old link of an earlier run is replaced as before.
    const QString link = dir.filePath(QStringLiteral("gps"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("weg")), link));
    QProcess q;
    q.start(werkzeug, {"--rate", "50", "--link", link,
                       helmtest::dataDir() + "/demo/nord-ostsee-kanal.nmea"});
    ASSERT_TRUE(q.waitForReadyRead(5000));
    EXPECT_EQ(q.readLine().trimmed(), link.toUtf8());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(link).symLinkTarget().startsWith(QStringLiteral("/dev/pts/")));
    q.terminate();
    EXPECT_TRUE(q.waitForFinished(3000));
}

}  // namespace
