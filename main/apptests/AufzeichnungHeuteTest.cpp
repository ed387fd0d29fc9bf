// A recording in the running demo is a trip of its own: the demo's receiver plays the canal
// trip as today's, so REC in the logbook, some fixes and REC off store a new run on today's
// date, with its start before its end, while the example trip of 20.06.2026 that the demo
// logbook holds stays as it was, row for row.
#include "FensterPruefung.h"
#include "Logbuchfenster.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "logbook/window/LogbuchLayout.h"
#include "main/shell/MainLayout.h"
#include "support/Database.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using apptest::LaufendesProgramm;

using Zeilen = std::vector<QVariantList>;

// Every row of the example day, in every table that holds one.
std::vector<Zeilen> Beispieltag(const QString& datei)
{
    return {apptest::LogbuchZeilen(datei, QStringLiteral("SELECT * FROM GPRMC WHERE TimeStamp LIKE '2026-06-20%' ORDER BY rowid")),
            apptest::LogbuchZeilen(datei, QStringLiteral("SELECT * FROM Nautik WHERE Datum = '2026-06-20' ORDER BY rowid")),
            apptest::LogbuchZeilen(datei, QStringLiteral("SELECT * FROM Wetter WHERE Datum = '2026-06-20' ORDER BY rowid")),
            apptest::LogbuchZeilen(datei, QStringLiteral("SELECT * FROM Technik WHERE Datum = '2026-06-20' ORDER BY rowid")),
            apptest::LogbuchZeilen(datei, QStringLiteral("SELECT * FROM Ereignisse WHERE Datum = '2026-06-20' ORDER BY rowid"))};
}

class AufzeichnungImDemo : public ::testing::Test {
protected:
    void RecDruecken() { ASSERT_TRUE(apptest::AufnahmeUmschalten(programm)); }

    LaufendesProgramm programm;
};

TEST_F(AufzeichnungImDemo, IstEineFahrtVonHeuteUndLaesstDenBeispieltagStehen)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    ASSERT_TRUE(programm.Starten()) << programm.Fehler().toStdString();
    const QString datei = programm.Dokumente() + QStringLiteral("/DO_Vuraduvade/ZRMKanal/Logbuch/Log_Standard.mdb");
    ASSERT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
    const std::vector<Zeilen> vorher = Beispieltag(datei);
    ASSERT_GT(vorher[0].size(), 1000u) << "the demo logbook holds the example trip";
    ASSERT_FALSE(vorher[1].empty());
    const QDate heuteAnfang = QDateTime::currentDateTimeUtc().date();

    // The receiver's first fixes are in: the boat is marked on the chart.
    const helmshell::MainLayout haupt = helmshell::ComputeMainLayout(QSize(1920, 1200));
    ASSERT_TRUE(apptest::WarteBis(
        [&] { return apptest::MarkiertBei(programm.Bild(), haupt.rect(QStringLiteral("pbKarte")).center()); }, 120000,
        500));

    ASSERT_NO_FATAL_FAILURE(RecDruecken());
    const QString neu = QStringLiteral("SELECT TimeStamp, Datum, Uhrzeit, TrackKennung FROM GPRMC"
                                       " WHERE TimeStamp NOT LIKE '2026-06-20%' ORDER BY rowid");
    // Some fixes, 10 m apart, of the boat under way to the lock.
    EXPECT_TRUE(apptest::WarteBis([&] { return apptest::LogbuchZeilen(datei, neu).size() >= 4; }, 120000, 1000))
        << "no fixes recorded";
    ASSERT_NO_FATAL_FAILURE(RecDruecken());
    const QDate heuteEnde = QDateTime::currentDateTimeUtc().date();

    // The new run: today's (the demo's time zone is UTC), from its start mark to its end mark.
    const Zeilen lauf = apptest::LogbuchZeilen(datei, neu);
    ASSERT_GE(lauf.size(), 4u);
    for (const QVariantList& z : lauf) {
        const QDate tag = QDateTime::fromString(z[0].toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
        EXPECT_TRUE(tag == heuteAnfang || tag == heuteEnde) << z[0].toString().toStdString();
        EXPECT_EQ(z[1].toString(), tag.toString(QStringLiteral("ddMMyy")));
    }
    EXPECT_EQ(lauf.front()[3].toInt(), 1);
    EXPECT_EQ(lauf.back()[3].toInt(), -1);
    // The clock of the run goes on from point to point. The end mark is the fix at hand when REC
    // goes off: within the second of the last stored point both carry one time.
    for (std::size_t i = 1; i + 1 < lauf.size(); ++i)
        EXPECT_GT(lauf[i][0].toString(), lauf[i - 1][0].toString()) << "the clock of the run goes on";
    EXPECT_GE(lauf.back()[0].toString(), lauf[lauf.size() - 2][0].toString()) << "the end mark before the last point";
    const Zeilen ereignisse = apptest::LogbuchZeilen(datei, QStringLiteral("SELECT Datum, Uhrzeit, Bemerkung FROM Nautik"
                                                         " WHERE Datum <> '2026-06-20' ORDER BY rowid"));
    ASSERT_EQ(ereignisse.size(), 2u);
    EXPECT_EQ(ereignisse[0][2].toString(), QStringLiteral("Aufzeichnung gestartet"));
    EXPECT_EQ(ereignisse[1][2].toString(), QStringLiteral("Aufzeichnung beendet"));
    EXPECT_LE(ereignisse[0][0].toString() + ereignisse[0][1].toString(),
              ereignisse[1][0].toString() + ereignisse[1][1].toString())
        << "the end stands after the start";
    EXPECT_EQ(ereignisse[0][0].toString(), lauf.front()[0].toString().left(10));

    // The example day, row for row as it was.
    const std::vector<Zeilen> nachher = Beispieltag(datei);
    const char* tabellen[] = {"GPRMC", "Nautik", "Wetter", "Technik", "Ereignisse"};
    for (std::size_t t = 0; t < vorher.size(); ++t)
        EXPECT_TRUE(vorher[t] == nachher[t]) << tabellen[t] << " of 20.06.2026 changed: " << vorher[t].size()
                                            << " rows before, " << nachher[t].size() << " after";
    std::cout << "recorded " << lauf.size() << " points from " << lauf.front()[0].toString().toStdString() << " to "
              << lauf.back()[0].toString().toStdString() << "; 20.06.2026: " << nachher[0].size() << " points, "
              << nachher[1].size() << " events, unchanged" << std::endl;
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        programm.Bild().save(ordner + QStringLiteral("/aufzeichnung-heute.png"));
    }
}

}  // namespace
