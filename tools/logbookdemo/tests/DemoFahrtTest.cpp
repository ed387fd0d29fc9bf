// The demo trip into a logbook: every fix a row with bDistanzAus, the rows as the fixes were,
// the 10 m rule's spacing, the events at the places passed and the marks.
#include "DemoLogbuchFixture.h"

#include "config/testing/CfgTestFixture.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/modLogTool.h"
#include "support/Database.h"

#include <cmath>

namespace {

using DemoFahrt = DemoLogbuchFixture;

TEST_F(DemoFahrt, JederFixEineZeileMitSeinenWerten)
{
    const auto fixes = logbuchdemo::DemoFahrt(*log, nmea, {true, true});
    ASSERT_EQ(fixes.size(), 26979u);  // the log's RMC sentences at 1 Hz
    const auto z = zeilen(QStringLiteral(
        "SELECT TimeStamp, BreiteDir || Breite, LaengeDir || Laenge, Speed, Heading, TrackKennung FROM GPRMC "
        "ORDER BY TimeStamp, rowid"));
    // One row per fix and the end mark on the last one.
    ASSERT_EQ(z.size(), fixes.size() + 1);
    for (std::size_t i = 0; i < z.size(); ++i) {
        const auto& f = fixes[std::min(i, fixes.size() - 1)];
        ASSERT_EQ(z[i][0].toString(), f.zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << i;
        ASSERT_NEAR(zrm3logbuch::LatFromText(z[i][1].toString()), f.bg, 1e-4 / 60) << i;
        ASSERT_NEAR(zrm3logbuch::LonFromText(z[i][2].toString()), f.lg, 1e-4 / 60) << i;
        ASSERT_NEAR(z[i][3].toString().toDouble(), f.vueg, 0.05 + 1e-9) << i;
        const double kurs = std::fmod(std::fabs(z[i][4].toString().toDouble() - f.kueg), 360.0);
        ASSERT_LE(std::min(kurs, 360 - kurs), 0.05 + 1e-9) << i;
        ASSERT_EQ(z[i][5].toInt(), i == 0 ? 1 : i + 1 == z.size() ? -1 : 0) << i;
    }
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
}

TEST_F(DemoFahrt, ZehnMeterRegelEreignisseUndBootsdaten)
{
    const auto fixes = logbuchdemo::DemoFahrt(*log, nmea);
    const auto z = zeilen(QStringLiteral("SELECT BreiteDir || Breite, LaengeDir || Laenge, TrackKennung FROM GPRMC "
                                         "ORDER BY TimeStamp, rowid"));
    ASSERT_GT(z.size(), 1000u);
    ASSERT_LT(z.size(), fixes.size() / 2);
    // Apart from the end mark (forced on the last fix), rows lie at least 10 m apart by the
    // rule's own distance; the texts carry the position to 1e-4 minutes (about 0.2 m).
    for (std::size_t i = 1; i + 1 < z.size(); ++i) {
        const zrm3logbuch::typPosition a{zrm3logbuch::LonFromText(z[i - 1][1].toString()),
                                         zrm3logbuch::LatFromText(z[i - 1][0].toString())};
        const zrm3logbuch::typPosition b{zrm3logbuch::LonFromText(z[i][1].toString()),
                                         zrm3logbuch::LatFromText(z[i][0].toString())};
        ASSERT_GE(zrm3logbuch::FlatDistanceMeter(a, b), 10.0 - 0.5) << i;
    }
    // The rule itself, on the fixes as they were handed over.
    const logbuchdemo::UebergebenerFix* vorher = nullptr;
    for (const auto& f : fixes) {
        if (!f.gespeichert)
            continue;
        if (vorher) {
            ASSERT_GE(zrm3logbuch::FlatDistanceMeter({vorher->lg, vorher->bg}, {f.lg, f.bg}), 10.0);
        }
        vorher = &f;
    }
    EXPECT_EQ(z.front()[2].toInt(), 1);
    EXPECT_EQ(z.back()[2].toInt(), -1);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Bemerkung FROM Nautik ORDER BY ID")),
              (std::vector<QVariantList>{{QStringLiteral("Aufzeichnung gestartet")},
                                         {QStringLiteral("Wegpunkt Brunsbüttel passiert.")},
                                         {QStringLiteral("In der Schleuse Brunsbüttel festgemacht")},
                                         {QStringLiteral("Schleuse verlassen, Fahrt unter Motor in den Kanal")},
                                         {QStringLiteral("Wegpunkt Rendsburg passiert.")},
                                         {QStringLiteral("Wegpunkt Kiel-Holtenau passiert.")},
                                         {QStringLiteral("Aufzeichnung beendet")}}));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Name, nurMotor, Medium_1, Medium_2, Medium_3, Medium_4 FROM Allgemein")),
              (std::vector<QVariantList>{{QStringLiteral("Kanalfee"), 1, 1, 1, 1, 0}}));
    // The recording starts under way towards the lock; while the boat lies in the chamber no
    // point is 10 m from the last, so every point is one under way.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT DISTINCT Art FROM GPRMC ORDER BY Art")),
              (std::vector<QVariantList>{{QStringLiteral("M")}}));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Art FROM GPRMC WHERE TrackKennung = 1")),
              (std::vector<QVariantList>{{QStringLiteral("M")}}));
}

}  // namespace
