// Withdrawn tiles, activation, catalogue waypoints, catalogues and the data version.
#include "ChartImportFixture.h"

#include "chartimport/engine/Schritte.h"

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Runs the steps that merge a chart data set into the installed databases. A test fills small
// tables in the set's database satz and in karten or wp, calls the step and reads the rows back; a
// step answers 0 for success and -1 for failure, while KatalogSuchen gives a catalogue number when
// it finds one. Several steps run twice in a loop, since a second import of the same set must not
// pile up rows.
class KatalogTest : public InstallFixture {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        Vorbereiten();
        karten = Schema("KartenTest.mdb", "karten");
        wp = Schema("WPTest.mdb", "wpundrouten");
        ASSERT_TRUE(karten && wp);
    }
    ConnectionPtr karten, wp;
};

TEST_F(KatalogTest, KartenLoeschenNurEinfacheNamenImKartenordner)
{
    const QString kp = state.strKartenPfad;
    for (const char* n : {"KMI050.0406", "KMI050.0407", "bleibt"})
        ASSERT_TRUE(DateiSchreiben(kp + n, "t"));
    ASSERT_TRUE(DateiSchreiben(tempPath("aussen"), "a"));
    // Lower case still hits KMI050.0406. '../aussen' would leave the chart folder and '*' would
    // take "bleibt" if read as a pattern; both are passed over, as are NULL and a missing file. A
    // valid name stands last to show that the loop goes on after such rows.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Kartenloeschen VALUES ('kmi050.0406'), ('../aussen'), ('*'), "
                                 "(NULL), ('fehlt'), ('KMI050.0407')"));
    EXPECT_EQ(KartenLoeschen(*k, satz), 0);
    EXPECT_EQ(QDir(kp).entryList(QDir::Files), QStringList{"bleibt"});
    EXPECT_TRUE(QFileInfo::exists(tempPath("aussen")));
    ASSERT_TRUE(Ausfuehren(satz, "DROP TABLE Kartenloeschen"));
    EXPECT_EQ(KartenLoeschen(*k, satz), -1);
}

TEST_F(KatalogTest, AktivNurMitDateiGenauDesNamens)
{
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Karten (KartenName, KarteAktiv) VALUES ('A.01', 0), ('B.01', 0), "
                                   "('C.01', 0)"));
    // b.01 differs from B.01 in case, C.01 has no file and Notile.bmp has no chart row, so A.01
    // alone becomes active.
    for (const char* n : {"A.01", "b.01", "Notile.bmp"})
        ASSERT_TRUE(DateiSchreiben(state.strKartenPfad + n, "t"));
    EXPECT_EQ(KartenAktivieren(*k, karten), 0);
    EXPECT_EQ(Zeilen(karten, "SELECT KartenName, KarteAktiv FROM Karten ORDER BY ID"),
              (QStringList{"A.01|1", "B.01|0", "C.01|0"}));
    EXPECT_EQ(fenster.Mit("StatusWert").size(), 3);
    // A chart folder that cannot be listed is a failure.
    state.strKartenPfad = tempPath("gibtsnicht/");
    EXPECT_EQ(KartenAktivieren(*k, karten), -1);
}

TEST_F(KatalogTest, WegpunkteEigeneBleibenUndZweimalGleich)
{
    // The set brings catalogue '3/'. 'alt' and 'ohne' belong to it and go, a NULL wp_selbst
    // counting as not own; 'eigen' is marked 1 and 'fremd' is of another catalogue, so both stay.
    ASSERT_TRUE(Ausfuehren(wp, "INSERT INTO Wegpunkte (wp_name, wp_selbst, Katalog) VALUES ('eigen', 1, '3/'), "
                               "('alt', 0, '3/'), ('fremd', 0, '9/'), ('ohne', NULL, '3/')"));
    // 'satzeigen' is marked as own in the set and is not taken over.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Wegpunkte (wp_name, wp_selbst, Katalog) VALUES ('neu1', 0, '3/'), "
                                 "('neu2', 0, '3/'), ('satzeigen', 1, '3/')"));
    for (int lauf = 0; lauf < 2; ++lauf)
        EXPECT_EQ(WegpunkteAbgleichen(*k, wp, satz), 0);
    EXPECT_EQ(Zeilen(wp, "SELECT wp_name FROM Wegpunkte ORDER BY wp_name"),
              (QStringList{"eigen", "fremd", "neu1", "neu2"}));
}

TEST_F(KatalogTest, KatalogEineZeileJeNummer)
{
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Katalog (KatalogNr, KatalogName) VALUES (1, 'alt a'), (1, 'alt b'), (2, 'zwei')"));
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogRef) VALUES (1, 'neu', 'UEB250.0101')"));
    EXPECT_EQ(KatalogAbgleichen(*k, karten, satz), 0);
    // A run removes one old row per number, the first, and appends the set's row: 'alt a' goes,
    // 'neu' comes last.
    EXPECT_EQ(Zeilen(karten, "SELECT KatalogNr, KatalogName FROM Katalog ORDER BY rowid"),
              (QStringList{"1|alt b", "2|zwei", "1|neu"}));
    // The second old row of number 1 goes now; from here the table stays as it is.
    for (int lauf = 0; lauf < 2; ++lauf) {
        EXPECT_EQ(KatalogAbgleichen(*k, karten, satz), 0);
        EXPECT_EQ(Zeilen(karten, "SELECT KatalogNr, KatalogName FROM Katalog ORDER BY KatalogNr, rowid"),
                  (QStringList{"1|neu", "1|neu", "2|zwei"}));
    }
    ASSERT_TRUE(Ausfuehren(karten, "DELETE FROM Katalog WHERE rowid = (SELECT MIN(rowid) FROM Katalog WHERE KatalogNr = 1)"));
    // A set row without number fails the step, and the rows before it are rolled back too.
    ASSERT_TRUE(Ausfuehren(satz, "CREATE TABLE k2 AS SELECT * FROM Katalog"));
    ASSERT_TRUE(Ausfuehren(satz, "DROP TABLE Katalog"));
    ASSERT_TRUE(Ausfuehren(satz, "CREATE TABLE Katalog (KatalogNr INTEGER, KatalogName TEXT, KatalogBild TEXT, "
                                 "KatalogRef TEXT, LG_OL REAL, BG_OL REAL, LG_UR REAL, BG_UR REAL)"));
    // Row 2 would be replaced before the NULL row fails. Still reading 'zwei' below shows one
    // transaction around both.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Katalog (KatalogNr, KatalogName) VALUES (2, 'zwei neu'), (NULL, 'ohne')"));
    EXPECT_EQ(KatalogAbgleichen(*k, karten, satz), -1);
    EXPECT_EQ(Zeilen(karten, "SELECT KatalogNr, KatalogName FROM Katalog ORDER BY KatalogNr, rowid"),
              (QStringList{"1|neu", "2|zwei"}));
}

TEST_F(KatalogTest, StandNurDasNeuesteDatum)
{
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Stand VALUES ('2025-06-01'), ('2024-01-01')"));
    // The set's newest date is 2025-06-01, held twice; 2025-03-01 is ignored. The one matching row
    // in karten gives way to those two, so three rows remain after both runs.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Stand VALUES ('2025-03-01'), ('2025-06-01'), ('2025-06-01')"));
    for (int lauf = 0; lauf < 2; ++lauf)
        EXPECT_EQ(StandAbgleichen(*k, karten, satz), 0);
    EXPECT_EQ(Zeilen(karten, "SELECT Datum FROM Stand ORDER BY Datum"),
              (QStringList{"2024-01-01", "2025-06-01", "2025-06-01"}));
    // Empty tables of the set change nothing.
    ASSERT_TRUE(Ausfuehren(satz, "DELETE FROM Stand"));
    EXPECT_EQ(StandAbgleichen(*k, karten, satz), 0);
    EXPECT_EQ(KatalogAbgleichen(*k, karten, satz), 0);
    EXPECT_EQ(WegpunkteAbgleichen(*k, wp, satz), 0);
    EXPECT_EQ(Zeilen(karten, "SELECT COUNT(*) FROM Stand"), QStringList{"3"});
}

TEST_F(KatalogTest, KatalogSuchenUndEintragen)
{
    QString name;
    EXPECT_EQ(KatalogSuchen(*k, karten, {}, name), -1);
    EXPECT_EQ(name, "????");
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogRef) VALUES (4, 'Kanal', 'UEB250.0101')"));
    // 'fehlt' has no match, so the search moves on; the second name matches regardless of case.
    EXPECT_EQ(KatalogSuchen(*k, karten, {"fehlt", "ueb250.0101"}, name), 4);
    EXPECT_EQ(name, "Kanal");
    // Number 4 exists and is overwritten, 5 is added; the reference also fills KatalogBild.
    EXPECT_EQ(KatalogEintragen(karten, 4, "Neu", "R.01"), 0);
    EXPECT_EQ(KatalogEintragen(karten, 5, "Fünf", "F.01"), 0);
    EXPECT_EQ(Zeilen(karten, "SELECT KatalogNr, KatalogName, KatalogBild, KatalogRef FROM Katalog ORDER BY KatalogNr"),
              (QStringList{"4|Neu|R.01|R.01", "5|Fünf|F.01|F.01"}));
}

}  // namespace
