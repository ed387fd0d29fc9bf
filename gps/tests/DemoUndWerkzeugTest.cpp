// The demo log of the Kiel Canal and the command-line JSON tool.
#include "GpsTestHilfe.h"

#include "gps/NmeaLogLauf.h"
#include "testing/TestSupport.h"

#include <QFileInfo>
#include <QProcess>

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
    // One per 256-byte chunk (about 2.5 s of this log) over six hours.
    ASSERT_GT(fixe.size(), 8000u);
    EXPECT_NEAR(fixe.front().dblBreite, 53.8935, 1e-3);
    EXPECT_NEAR(fixe.front().dblLaenge, 9.1435, 1e-3);
    EXPECT_NEAR(fixe.back().dblBreite, 54.366, 1e-3);
    EXPECT_NEAR(fixe.back().dblLaenge, 10.137, 1e-3);
    // Rendsburg is on the way.
    bool rendsburg = false;
    for (const auto& f : fixe) {
        EXPECT_EQ(f.strStatus, "A");
        if (std::abs(f.dblBreite - 54.30) < 0.005 && std::abs(f.dblLaenge - 9.66) < 0.01)
            rendsburg = true;
    }
    EXPECT_TRUE(rendsburg);
    EXPECT_GT(fixe.back().dblTiefe, 9);
    EXPECT_EQ(fixe.back().strWindRef, "R");
}

TEST(NmeaJsonWerkzeug, EineZeileJeSatzMitGpsDatenMarke)
{
    const QString werkzeug = QStringLiteral(HELM_BINARY_DIR) + QStringLiteral("/bin/nmea_json");
    if (!QFileInfo::exists(werkzeug))
        GTEST_SKIP() << "nmea_json not built";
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

}  // namespace
