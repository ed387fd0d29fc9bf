// Record copy, replace-by-key, chart table and neighbour table.
#include "ChartImportFixture.h"

#include "chartimport/engine/Schritte.h"

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Runs the merge steps one at a time against small scratch databases and reads the resulting rows
// back. SetUp makes the harbour and chart targets from their schemas, while the fixture supplies
// the set database as source, the step context and the recording window. A test fills both sides
// with SQL, calls a step and compares rows, return value and recorded events. Steps are mostly
// called twice or more, because a repeated installation has to end in the same table. The failure
// tests add a trigger to the target, so that the step breaks off in the database itself.
class AbgleichTest : public InstallFixture {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        Vorbereiten();
        hafen = Schema("HafHabuTest.mdb", "hafenhandbuch");
        karten = Schema("KartenTest.mdb", "karten");
        ASSERT_TRUE(hafen && karten);
    }
    // Ordering by rowid shows more than the contents: a row that was deleted and inserted again
    // moves behind the rows left alone.
    QStringList Haefen() { return Zeilen(hafen, "SELECT COALESCE(Hafenname, '<null>'), Hafenkarte FROM Hafen1 ORDER BY rowid"); }
    ConnectionPtr hafen, karten;
};

TEST_F(AbgleichTest, ErsetzenNachSchluesselZweimalGleich)
{
    // Both 'Kiel' and 'kiel' have to give way to the single source row 'Kiel', so keys match
    // regardless of case and duplicates in the target disappear. 'Brunsbuettel' has no counterpart
    // in the set and stays, now in first place.
    ASSERT_TRUE(Ausfuehren(hafen, "INSERT INTO Hafen1 VALUES ('Kiel', 'alt.bmp'), ('Brunsbuettel', 'b.bmp'), ('kiel', 'alt2.bmp')"));
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO hafen1 VALUES ('Kiel', 'k.bmp'), ('Rendsburg', 'r.bmp')"));
    // The second pass meets the rows the first one inserted and must replace them instead of
    // adding to them.
    for (int lauf = 0; lauf < 2; ++lauf) {
        EXPECT_EQ(TabelleAbgleichen(*k, hafen, satz, "Hafen1", "Hafenname"), 0);
        EXPECT_EQ(Haefen(), (QStringList{"Brunsbuettel|b.bmp", "Kiel|k.bmp", "Rendsburg|r.bmp"})) << lauf;
    }
    EXPECT_TRUE(fenster.Mit("Meldung").isEmpty());
    EXPECT_TRUE(fenster.ereignisse.contains("Status: Vorbereitung des Datenabgleichs..."));
    EXPECT_TRUE(fenster.ereignisse.contains("Status: Übernahme neuer Einträge..."));
}

TEST_F(AbgleichTest, NullSchluesselUndLeererTextSindEinSchluessel)
{
    // In SQL a comparison with NULL is not true, so a plain key comparison would leave the old
    // NULL row in place and add another one on each pass. The single source row replaces both the
    // NULL row and the empty one, and after three passes there is still one row.
    ASSERT_TRUE(Ausfuehren(hafen, "INSERT INTO Hafen1 VALUES (NULL, 'n.bmp'), ('', 'e.bmp')"));
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO hafen1 VALUES (NULL, 'neu.bmp')"));
    for (int lauf = 0; lauf < 3; ++lauf)
        EXPECT_EQ(TabelleAbgleichen(*k, hafen, satz, "Hafen1", "Hafenname"), 0);
    EXPECT_EQ(Haefen(), QStringList{"<null>|neu.bmp"});
}

TEST_F(AbgleichTest, FehlerMittenImSchrittAendertNichts)
{
    ASSERT_TRUE(Ausfuehren(hafen, "INSERT INTO Hafen1 VALUES ('Kiel', 'alt.bmp'), ('Husum', 'h.bmp')"));
    // 'Boese' is a key the target lacks, which lets the second trigger stop the insertion while
    // 'Kiel' and 'Husum' exercise the replacement.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO hafen1 VALUES ('Kiel', 'k.bmp'), ('Husum', 'h2.bmp'), ('Boese', 'x')"));
    const QStringList vorher = Haefen();
    struct Fall { const char* trigger; };
    // The first trigger refuses a deletion, the second an insertion. Whatever the step had changed
    // by then must be undone, including the rowid order that Haefen() shows.
    for (const Fall& f : {Fall{"CREATE TRIGGER t BEFORE DELETE ON Hafen1 WHEN old.Hafenname = 'Husum' "
                               "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"},
                          Fall{"CREATE TRIGGER t BEFORE INSERT ON Hafen1 WHEN new.Hafenname = 'Boese' "
                               "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"}}) {
        ASSERT_TRUE(Ausfuehren(hafen, f.trigger));
        // Without clearing, the message of the first case would still be there and the count of
        // one below would fail in the second.
        fenster.ereignisse.clear();
        EXPECT_EQ(TabelleAbgleichen(*k, hafen, satz, "Hafen1", "Hafenname"), -1) << f.trigger;
        EXPECT_EQ(Haefen(), vorher) << f.trigger;
        ASSERT_EQ(fenster.Mit("Meldung").size(), 1);
        EXPECT_TRUE(fenster.Mit("Meldung")[0].startsWith("Meldung Fehler [VH-Karteninstallation] Laufzeitfehler "));
        // The next case creates a trigger of the same name, and the old one would go on blocking.
        ASSERT_TRUE(Ausfuehren(hafen, "DROP TRIGGER t"));
    }
}

TEST_F(AbgleichTest, EinFeldDasDemZielFehltIstEinFehler)
{
    // The extra column exists in the source alone. The step has to fail with -1 instead of
    // dropping the value silently, and no row may arrive.
    ASSERT_TRUE(Ausfuehren(satz, "ALTER TABLE hafen1 ADD COLUMN Extra TEXT"));
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO hafen1 VALUES ('Kiel', 'k.bmp', 'x')"));
    EXPECT_EQ(TabelleAbgleichen(*k, hafen, satz, "Hafen1", "Hafenname"), -1);
    EXPECT_TRUE(Haefen().isEmpty());
    // A field the source lacks keeps the target's default.
    ConnectionPtr wp = Schema("WP.mdb", "wpundrouten");
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Wegpunkte (wp_name, wp_selbst) VALUES ('A', 0)"));
    // The fourth argument is blank here, and the one source row is still copied.
    EXPECT_EQ(DatensaetzeKopieren(*k, wp, satz, "Wegpunkte", "   "), 0);
    EXPECT_EQ(Zeilen(wp, "SELECT wp_name FROM Wegpunkte"), QStringList{"A"});
}

TEST_F(AbgleichTest, GesamtkartenNameIstDerTextVorDemErstenPunkt)
{
    // The cut is at the first dot, so "UEB250.01.02" gives "UEB250". Without a dot the whole name
    // is returned, and a leading dot gives an empty text.
    struct Fall { const char* name; const char* gesamt; };
    for (const Fall& f : {Fall{"KMI050.0406", "KMI050"}, Fall{"KMI025.0101", "KMI025"}, Fall{"AB", "AB"},
                          Fall{"UEB250.01.02", "UEB250"}, Fall{".x", ""}})
        EXPECT_EQ(GesamtkartenNameVon(QString::fromUtf8(f.name)), QString::fromUtf8(f.gesamt)) << f.name;
    // The source says 'Kanal', but the merged rows must carry the name derived from KartenName.
    // The row without a name ends up with an empty one.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Karten (KartenName, GesamtkartenName) VALUES ('KMI050.0406', 'Kanal'), "
                                 "('KMI025.0101', 'Kanal'), (NULL, 'x')"));
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Karten (KartenName, GesamtkartenName) VALUES ('KMI050.0406', 'alt'), "
                                   "('RDS050.0101', 'RDS050')"));
    for (int lauf = 0; lauf < 2; ++lauf)
        EXPECT_EQ(KartenAbgleichen(*k, karten, satz), 0);
    // RDS050.0101 is not in the set and keeps its ID and its GesamtkartenName. KMI050.0406 was
    // entered before it but now follows, because replacing a row gives it a new, higher ID.
    EXPECT_EQ(Zeilen(karten, "SELECT COALESCE(KartenName, '<null>'), GesamtkartenName FROM Karten ORDER BY ID"),
              (QStringList{"RDS050.0101|RDS050", "KMI050.0406|KMI050", "KMI025.0101|KMI025", "<null>|"}));
    // The lookup ignores case. An unknown name gives -1, and so does the empty name, although a
    // row with a NULL name is in the table.
    EXPECT_EQ(KartenID(karten, "kmi050.0406"), Zeilen(karten, "SELECT ID FROM Karten WHERE KartenName = 'KMI050.0406'")[0].toInt());
    EXPECT_EQ(KartenID(karten, "fehlt"), -1);
    EXPECT_EQ(KartenID(karten, ""), -1);
}

TEST_F(AbgleichTest, NachbarnBekommenIhreIdsNachNamen)
{
    // The chart database holds chart X (not in the set), whose row points at the set's tile T.
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Karten (KartenName) VALUES ('T.0101'), ('X.0101')"));
    // D_ID 1 is right at this moment, but goes stale as soon as T.0101 is replaced. The row of
    // X.0101 must therefore be renumbered too, although the set does not contain it.
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Nachbarn (Karte, ID, D, D_ID) VALUES ('X.0101', 2, 'T.0101', 1), "
                                   "('T.0101', 1, 'alt', 99)"));
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Karten (KartenName) VALUES ('T.0101'), ('T.0102')"));
    // The IDs 7, 8 and 9 belong to the source and must not survive. Empty, blank, NULL and unknown
    // neighbour names all lead to -1, as does Y.0101 itself, which has no row in Karten. Offsets
    // such as -512 are taken over unchanged.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Nachbarn (Karte, ID, D, H, A, B, ALeft) VALUES "
                                 "('T.0101', 7, 'T.0102', 'X.0101', '', '  ', -512), ('T.0102', 8, NULL, 'T.0101', 'fremd', NULL, 0), "
                                 "('Y.0101', 9, NULL, NULL, NULL, NULL, 0)"));
    // Karten has to be merged first, because the neighbour step looks up its IDs there by name.
    ASSERT_EQ(KartenAbgleichen(*k, karten, satz), 0);   // T.0101 gets a new ID
    for (int lauf = 0; lauf < 2; ++lauf)
        ASSERT_EQ(NachbarnAbgleichen(*k, karten, satz), 0);
    auto id = [&](const char* name) { return QString::number(KartenID(karten, name)); };
    EXPECT_EQ(Zeilen(karten, "SELECT Karte, ID, D_ID, H_ID, A_ID, B_ID, ALeft FROM Nachbarn ORDER BY Karte"),
              (QStringList{"T.0101|" + id("T.0101") + "|" + id("T.0102") + "|" + id("X.0101") + "|-1|-1|-512",
                           "T.0102|" + id("T.0102") + "|-1|" + id("T.0101") + "|-1|-1|0",
                           "X.0101|" + id("X.0101") + "|" + id("T.0101") + "|-1|-1|-1|0",
                           "Y.0101|-1|-1|-1|-1|-1|0"}));
}

TEST_F(AbgleichTest, NachbarnFehlerBeimFuenftenZeileLaesstTabelleWieVorher)
{
    ASSERT_TRUE(KachelgitterEintragen(karten, "G", 3, 3));
    ASSERT_TRUE(KachelgitterEintragen(satz, "G", 3, 3));
    const QStringList vorher = Zeilen(karten, "SELECT * FROM Nachbarn ORDER BY rowid");
    // The trigger is created after the grid is filled, or it would stop the filling. In the 3 x 3
    // grid G.0000 to G.0202, written row by row, G.0101 is the fifth tile, so the failure comes in
    // the middle of the replacement.
    ASSERT_TRUE(Ausfuehren(karten, "CREATE TRIGGER t BEFORE INSERT ON Nachbarn WHEN new.Karte = 'G.0101' "
                                   "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_EQ(NachbarnAbgleichen(*k, karten, satz), -1);
    EXPECT_EQ(Zeilen(karten, "SELECT * FROM Nachbarn ORDER BY rowid"), vorher);
}

}  // namespace
