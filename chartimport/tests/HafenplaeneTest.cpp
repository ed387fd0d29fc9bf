// Harbour chart and detail plan pictures, withdrawal lists, and the chart group walk.
#include "ChartImportFixture.h"

#include "chartimport/engine/Schritte.h"

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

class HafenplaeneTest : public InstallFixture {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        Vorbereiten();
        // File names are appended to both folders directly, so each path has to end in a slash.
        plaene = state.strQuelle + "/Plaene/";
        ziel = cfg->strDetailplanpfad;
    }
    QString plaene, ziel;
};

TEST_F(HafenplaeneTest, HafenkartenPlatzGenauUndFehlendeBilder)
{
    ASSERT_TRUE(DateiSchreiben(plaene + "Kiel.BMP", QByteArray(10, 'k')));
    ASSERT_TRUE(DateiSchreiben(plaene + "r.bmp", QByteArray(5, 'r')));
    // Only two of the five rows can be installed: the others have a blank name, a name with a path
    // and a file that is not there. Kiel.BMP is found under the name kiel.bmp, whatever its letter
    // case, and the copy takes the spelling of the table.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO hafen1 VALUES ('Kiel', 'kiel.bmp'), ('Leer', '  '), ('Weg', '../r.bmp'), "
                                 "('Fehlt', 'fehlt.bmp'), ('Rendsburg', 'r.bmp')"));
    // The pictures need 10 + 5 = 15 bytes. With 14 free the result is -1 before anything is
    // copied; exactly 15 is enough.
    EXPECT_EQ(HafenkartenInstallieren(*k, satz, plaene, ziel, 14), -1);
    EXPECT_TRUE(QDir(ziel).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(HafenkartenInstallieren(*k, satz, plaene, ziel, 15), 0);
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files), (QStringList{"kiel.bmp", "r.bmp"}));
    EXPECT_EQ(fenster.Mit("Status:"), (QStringList{"Status: Installiere Hafenkarte: kiel.bmp",
                                                  "Status: Installiere Hafenkarte: r.bmp"}));
    // Progress counts rows, not copies, so the three skipped rows move the bar too. The refused
    // first call added nothing to these five.
    EXPECT_EQ(fenster.Mit("StatusWert").size(), 5);
}

TEST_F(HafenplaeneTest, FehlgeschlagenesBildLaesstDasInstallierte)
{
    ASSERT_TRUE(DateiSchreiben(plaene + "p.bmp", "neu"));
    ASSERT_TRUE(DateiSchreiben(plaene + "h.bmp", "hg"));
    ASSERT_TRUE(DateiSchreiben(ziel + "p.bmp", "alt"));
    // The installed picture is made read-only to show that an update still replaces it and leaves
    // a writable file.
    QFile::setPermissions(ziel + "p.bmp", QFileDevice::ReadOwner);
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO detail1 VALUES ('p.bmp', 'h.bmp'), ('q.bmp', '')"));
    EXPECT_EQ(DetailplaeneInstallieren(*k, satz, plaene, ziel, 5), 0);
    EXPECT_EQ(DateiLesen(ziel + "p.bmp"), "neu");
    EXPECT_TRUE(QFileInfo(ziel + "p.bmp").isWritable());
    EXPECT_EQ(fenster.Mit("StatusWert"), (QStringList{"StatusWert 1/2", "StatusWert 2/2"}));
    // The need is again 3 + 2 = 5 bytes. The copies already in the target folder are not set off
    // against it, so 4 free bytes fail although both files would only be replaced.
    EXPECT_EQ(DetailplaeneInstallieren(*k, satz, plaene, ziel, 4), -1);
    // A picture that cannot be written stops the plans; the pictures before it stay.
    ASSERT_TRUE(DateiSchreiben(plaene + "p.bmp", "neuer"));
    QFile::remove(ziel + "h.bmp");
    // A folder with the picture's name makes the write fail for certain. The file from the first
    // run has to be removed before the folder can take its name.
    ASSERT_TRUE(QDir().mkpath(ziel + "h.bmp"));
    // Result -2 stands for a failed copy, as against -1 for too little space.
    EXPECT_EQ(DetailplaeneInstallieren(*k, satz, plaene, ziel, 1e9), -2);
    EXPECT_EQ(DateiLesen(ziel + "p.bmp"), "neuer");
    EXPECT_TRUE(QFileInfo(ziel + "h.bmp").isDir());
}

TEST_F(HafenplaeneTest, LoeschlistenEntfernenNurZeilen)
{
    ConnectionPtr hafen = Schema("H.mdb", "hafenhandbuch");
    ConnectionPtr detail = Schema("D.mdb", "detailplaene");
    ASSERT_TRUE(Ausfuehren(hafen, "INSERT INTO Hafen1 VALUES ('Kiel', 'k.bmp'), ('Husum', 'h.bmp')"));
    // The notes spell the harbour in two letter cases; both rows must go with the one entry 'Kiel'
    // in the list.
    ASSERT_TRUE(Ausfuehren(hafen, "INSERT INTO HafenNotiz (Hafenname, Notiz) VALUES ('kiel', 'a'), ('Kiel', 'b'), ('Husum', 'c')"));
    ASSERT_TRUE(Ausfuehren(detail, "INSERT INTO Detail1 VALUES ('p1', 'h'), ('p2', 'h')"));
    // The second name matches no harbour. Its apostrophe would break a statement into which the
    // name was pasted unescaped.
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Hafenloeschen VALUES ('Kiel'), ('O''Hara')"));
    ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Detailloeschen VALUES ('P2')"));
    // The last argument chooses the list: true works through Hafenloeschen and also clears the
    // notes, false works through Detailloeschen. The lists are read from the set database, the
    // rows deleted in the other one.
    EXPECT_EQ(LoeschlisteAbarbeiten(*k, hafen, satz, true), 0);
    EXPECT_EQ(LoeschlisteAbarbeiten(*k, detail, satz, false), 0);
    EXPECT_EQ(Zeilen(hafen, "SELECT Hafenname FROM Hafen1"), QStringList{"Husum"});
    EXPECT_EQ(Zeilen(hafen, "SELECT Notiz FROM HafenNotiz"), QStringList{"c"});
    EXPECT_EQ(Zeilen(detail, "SELECT DetailKarteName FROM Detail1"), QStringList{"p1"});
    ASSERT_TRUE(Ausfuehren(satz, "DROP TABLE Detailloeschen"));
    // A list table that is missing gives -1, whereas entries without a match are no error.
    EXPECT_EQ(LoeschlisteAbarbeiten(*k, detail, satz, false), -1);
}

class KartenverbundTest : public InstallFixture {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        Vorbereiten();
        karten = Schema("KV.mdb", "karten");
        ASSERT_TRUE(karten);
    }
    // Writes one small file for each tile of the grid. The names need three digits for row and
    // column as soon as either count exceeds 99, otherwise two: a 6 x 7 grid starts at G.0000, a
    // 150 x 150 grid at B.000000.
    void Dateien(const QString& code, int zeilen, int spalten)
    {
        for (int z = 0; z < zeilen; ++z)
            for (int s = 0; s < spalten; ++s)
                ASSERT_TRUE(DateiSchreiben(state.strKartenPfad + Kachelname(code, z, s, zeilen > 99 || spalten > 99 ? 3 : 2), "t"));
    }
    ConnectionPtr karten;
    QStringList namen;
    std::vector<Kartenposition> pos;
};

TEST_F(KartenverbundTest, GitterMitPositionenUndRaendern)
{
    ASSERT_TRUE(KachelgitterEintragen(karten, "G", 6, 7, true));
    Dateien("G", 6, 7);
    // All 6 * 7 = 42 tiles are reached from the corner. The names and positions come back as
    // parallel lists, one index for both.
    EXPECT_EQ(KartenverbundErmitteln(*k, karten, state.strKartenPfad, "G.0000", namen, pos), 42);
    for (size_t i = 0; i < pos.size(); ++i) {
        // Row and column are read back from the name: G.0305 is row 3, column 5, and must lie at
        // Left 2560 and Top 1536.
        const int z = namen[int(i)].mid(2, 2).toInt(), s = namen[int(i)].mid(4, 2).toInt();
        EXPECT_EQ(pos[i].Spalte, s);
        EXPECT_EQ(pos[i].Zeile, z);
        EXPECT_EQ(pos[i].Left, s * 512) << namen[int(i)].toStdString();
        EXPECT_EQ(pos[i].Top, z * 512);
        EXPECT_EQ(pos[i].GroesseXinPix, 512);
    }
    // Depth first in letter order: from G.0000 the first open letter is D (right).
    EXPECT_EQ(namen.mid(0, 3), (QStringList{"G.0000", "G.0001", "G.0002"}));
    // A missing tile file stops the walk there; an inactive chart is reached but not walked on.
    QFile::remove(state.strKartenPfad + "G.0001");
    ASSERT_TRUE(Ausfuehren(karten, "UPDATE Karten SET KarteAktiv = 0 WHERE KartenName = 'G.0100'"));
    ASSERT_TRUE(Ausfuehren(karten, "UPDATE Karten SET KarteAktiv = 0 WHERE KartenName <> 'G.0000' AND KartenName <> 'G.0100'"));
    // G.0001 lacks its file and is left out; G.0101 and G.0100 are inactive, so they are listed
    // but lead no further. The start keeps the spelling of the call, while its neighbours carry
    // that of the table.
    EXPECT_EQ(KartenverbundErmitteln(*k, karten, state.strKartenPfad, "g.0000", namen, pos), 3);
    EXPECT_EQ(namen, (QStringList{"g.0000", "G.0101", "G.0100"}));
    // An inactive chart can end a walk but not begin one: as the start it gives -2.
    EXPECT_EQ(KartenverbundErmitteln(*k, karten, state.strKartenPfad, "G.0100", namen, pos), -2);
}

TEST_F(KartenverbundTest, EinzelkarteUndGrosseGruppe)
{
    ASSERT_TRUE(Ausfuehren(karten, "INSERT INTO Karten (KartenName, KarteAktiv, GroesseXinPix) VALUES ('E.01', 1, 300)"));
    // No tile file was written for E.01, so the start chart counts without one, and its size comes
    // from its row rather than from the usual 512.
    EXPECT_EQ(KartenverbundErmitteln(*k, karten, state.strKartenPfad, "E.01", namen, pos), 1);
    EXPECT_EQ(pos[0].GroesseXinPix, 300);
    ASSERT_TRUE(KachelgitterEintragen(karten, "B", 150, 150, true));
    Dateien("B", 150, 150);
    // 150 * 150 = 22500 charts. A depth-first path can grow to thousands of charts here, so the
    // walk must cope with that depth and still count each chart once.
    EXPECT_EQ(KartenverbundErmitteln(*k, karten, state.strKartenPfad, "B.000000", namen, pos), 22500);
}

}  // namespace
