// The chart calibration and tiling class: tiles and names, reference points, the calibration
// of the whole chart and of each tile, the entry into the chart database and the border
// correction; the demo overview chart UEB250 calibrated from its size and two corners.
#include "KomponenteFixture.h"

#include "chartimport/engine/Katalogkarten.h"
#include "chartimport/kalibrierung/clsKartenimport.h"
#include "chartprep/geopixel/GeoPixel.h"
#include "tools/demochart/lib/DemoLayout.h"

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Exercises clsKartenimport in the order a chart import follows. Quellbilddaten sets image and
// size, two calls of SetRP fix its corners, BerechnungKachelparameter(-1) derives the calibration
// of the 512-pixel tiles, EintragenKachel writes them to table Karten, and EintragenNachbarschaft
// links them in Nachbarn, with a border correction when its flag is true. The order matters
// because the later steps work on results of the earlier ones. The tests check return values,
// database rows and the message boxes collected in boxen, which is shared within a test and so
// cleared before new ones are counted.
class KartenimportTest : public KomponenteFixture {
protected:
    void SetUp() override
    {
        KomponenteFixture::SetUp();
        ASSERT_TRUE(initConfig(2));
        ki = std::make_unique<clsKartenimport>(*cfg);
        db = Schema(QStringLiteral("karten.mdb"), QStringLiteral("karten"));
        ASSERT_TRUE(db);
    }
    // A chart of w x h pixels at 1:50 000 from two corners around Rendsburg.
    void Karte(qint32 w, qint32 h)
    {
        ki->Quellbilddaten(QStringLiteral("/daten/D123.bmp"), 144, w, h, true);
        ki->setMassstab(50000);
        ki->SetRP(0, 0, 0, 9.5, 54.4);
        // The second point lies at (w, h), the outer edge just past the last pixel, so the two
        // points span the full image. The factors keep the degrees per pixel equal for any size:
        // 1536 pixels give 0.0311808 degrees of longitude, 512 rows 0.0060928 of latitude.
        ki->SetRP(1, w, h, 9.5 + w * 0.0000203, 54.4 - h * 0.0000119);
    }
    std::unique_ptr<clsKartenimport> ki;
    ConnectionPtr db;
};

TEST_F(KartenimportTest, KachelnUndNamen)
{
    ki->Quellbilddaten("C:\\Karten\\D123.bmp", 144, 1300, 700, false);
    // 1300 / 512 is 2.54 and 700 / 512 is 1.37; a started tile counts as a whole one, giving 3 x
    // 2.
    EXPECT_EQ(ki->lngKachelnX(), 3);
    EXPECT_EQ(ki->lngKachelnY(), 2);
    // Tiles are numbered row by row from 0: the last pixel is in column 2 of row 1, so 1 * 3 + 2 =
    // 5.
    EXPECT_EQ(ki->Kachelindex(1299, 699), 5);
    EXPECT_EQ(ki->Kartenname(), "D123") << "the file's base name, not its folder";
    // A dot in the folder must not cut the name, and of two dots in the file name the first one
    // ends it.
    ki->Quellbilddaten("C:\\Kar.ten\\D123.v2.bmp", 144, 10, 10, false);
    EXPECT_EQ(ki->Kartenname(), "D123");
    EXPECT_EQ(ki->Kartensatz(), "UNKNOWN");
    EXPECT_EQ(ki->Massstab(), 0) << "no scale set yet";
    EXPECT_THROW(ki->Kachelstatus(1), std::out_of_range);
    Karte(1300, 700);
    ASSERT_TRUE(ki->BerechnungKachelparameter(-1));
    QStringList namen;
    for (int i = 0; i < 6; ++i)
        namen << ki->Kachelname(i);
    // The name carries row, then column, both from 1 in two digits; index 3 is row 1, column 0 and
    // becomes 0201.
    EXPECT_EQ(namen, QStringList({"D123.0101", "D123.0102", "D123.0103", "D123.0201", "D123.0202", "D123.0203"}));
    EXPECT_EQ(ki->PruefenKacheldaten(), 0);
    EXPECT_FALSE(ki->BerechnungKachelparameter(6));
}

TEST_F(KartenimportTest, Referenzpunkte)
{
    ki->Quellbilddaten("D1.bmp", 144, 1024, 1024, false);
    // 9 is neither a slot nor the "none" value -1, so the checks show that IsRP writes idx even
    // when it returns false: the first free slot, or -1 once both are taken.
    qint16 idx = 9;
    EXPECT_FALSE(ki->IsRP(5, 5, idx));
    EXPECT_EQ(idx, 0);
    ki->SetRP(0, 5, 5, 9.0, 54.0);
    EXPECT_FALSE(ki->IsRP(6, 6, idx));
    EXPECT_EQ(idx, 1);
    ki->SetRP(1, 1000, 1000, 9.1, 53.9);
    EXPECT_TRUE(ki->IsRP(1000, 1000, idx));
    EXPECT_EQ(idx, 1);
    EXPECT_FALSE(ki->IsRP(7, 7, idx));
    EXPECT_EQ(idx, -1);
    EXPECT_TRUE(boxen.empty()) << "the calibration with two good points shows nothing";
    ki->DeleteRP(0);
    EXPECT_EQ(ki->intAnzahlRP(), 1);
    EXPECT_FALSE(ki->Berechnung_Gesamtkartenparameter());
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].text.startsWith(cfg->ResourceString("ChartImport", "clsKartenimport", 1071)));
    EXPECT_THROW(ki->SetRP(2, 0, 0, 0, 0), std::out_of_range);
    // Two points on one pixel row are refused: text 1073, no tile calibrates.
    boxen.clear();
    ki->Quellbilddaten("D2.bmp", 144, 1024, 512, false);
    ki->SetRP(0, 0, 10, 9.0, 54.0);
    ki->SetRP(1, 900, 10, 9.1, 54.0);
    // The box is already there after the second SetRP, so that call itself starts the calibration.
    // Both points share row 10 and latitude 54.0, which leaves no height to derive a north-south
    // scale from.
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].text, cfg->ResourceString("ChartImport", "clsKartenimport", 1073));
    EXPECT_FALSE(ki->BerechnungKachelparameter(-1));
    EXPECT_EQ(ki->PruefenKacheldaten(), 2);
}

TEST_F(KartenimportTest, Ueb250WieDieDemoZeilen)
{
    const demo::ChartSet set = demo::MercatorSet();
    const demo::ChartDef& c = set.charts[0];
    ASSERT_EQ(c.datei, "UEB250");
    const qint32 w = c.cols * 512, h = c.rows * 512;
    ki->Quellbilddaten("/cd/UEB250.bmp", 144, w, h, true);
    ki->setMassstab(c.massstab);
    ki->setKartensatz("NOK");
    ki->SetRP(0, 0, 0, c.olX, c.olY);
    ki->SetRP(1, w, h, c.urX, c.urY);
    ASSERT_TRUE(ki->BerechnungKachelparameter(-1));
    ASSERT_TRUE(ki->EintragenKachel(db, -1));
    ASSERT_TRUE(ki->EintragenNachbarschaft(db, false));
    int geprueft = 0;
    for (const demo::TileDef& t : set.tiles) {
        if (t.chart != 0)
            continue;
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_Recordset(db, rs, "Karten", "*", "KartenName = ?", {}, true, {t.kartenName}));
        EXPECT_NEAR(rs->Value("GeoLaengeOL").toDouble(), t.olX, 1e-7);
        EXPECT_NEAR(rs->Value("GeoBreiteOL").toDouble(), t.olY, 1e-7);
        EXPECT_NEAR(rs->Value("GeoLaengeUR").toDouble(), t.urX, 1e-7);
        EXPECT_NEAR(rs->Value("GeoBreiteUR").toDouble(), t.urY, 1e-7);
        EXPECT_EQ(rs->Value("Maßstab").toInt(), 250000);
        EXPECT_EQ(rs->Value("Aufloesung").toInt(), 250);
        EXPECT_EQ(rs->Value("Laengeneinheit").toString(), "sm");
        EXPECT_EQ(rs->Value("DatumEintrag").toString().size(), 19);  // "YYYY-MM-DD HH:MM:SS"
        ++geprueft;
    }
    // The count guards the loop: without it, a layout with no tiles for chart 0 would pass with
    // nothing compared.
    EXPECT_EQ(geprueft, 42);
    // Row 0 column 1: no neighbours above, D, E, F, G, H with their offsets.
    const QStringList n = Zeilen(db, "SELECT A, B, C, A_ID, ATop, D, DLeft, H, HLeft, E, ETop, ELeft, F, FTop, G, GTop, GLeft "
                                     "FROM Nachbarn WHERE Karte = 'UEB250.0102'");
    EXPECT_EQ(n, QStringList{"<null>|<null>|<null>|-1|0|UEB250.0103|512|UEB250.0101|-512|UEB250.0203|512|512|"
                             "UEB250.0202|512|UEB250.0201|512|-512"});
    // D_ID must be the key of the row in Karten whose name is in D, which is why the tiles are
    // entered before their neighbours.
    const QStringList ids = Zeilen(db, "SELECT n.D_ID = k.ID FROM Nachbarn n JOIN Karten k ON k.KartenName = n.D "
                                       "WHERE n.Karte = 'UEB250.0102'");
    EXPECT_EQ(ids, QStringList{"1"});
    // Entering again updates the rows.
    ASSERT_TRUE(ki->EintragenKachel(db, -1));
    EXPECT_EQ(Zeilen(db, "SELECT COUNT(*) FROM Karten"), QStringList{"42"});
}

TEST_F(KartenimportTest, EintragenOhneMassstabUndRollback)
{
    Karte(1536, 512);
    ASSERT_TRUE(ki->BerechnungKachelparameter(-1));
    ki->setKartensatz("S");
    clsKartenimport ohne(*cfg);
    ohne.Quellbilddaten("X.bmp", 144, 512, 512, false);
    ohne.SetRP(0, 0, 0, 9.5, 54.4);
    ohne.SetRP(1, 512, 512, 9.51, 54.39);
    ASSERT_TRUE(ohne.BerechnungKachelparameter(-1));
    boxen.clear();
    EXPECT_FALSE(ohne.EintragenKachel(db, -1));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].text, cfg->ResourceString("ChartImport", "clsKartenimport", kTextMassstabFehlt));
    // The second of three tiles fails: the first one's row is rolled back.
    ki->setKachelstatus(1, 5);
    Karte(1536, 512);
    ASSERT_TRUE(ki->BerechnungKachelparameter(-1));
    // Tile 0 is inserted before the trigger aborts tile 1, so a count of 1 below would mean that
    // the tiles are not written in one transaction.
    ASSERT_TRUE(Ausfuehren(db, "CREATE TRIGGER nein BEFORE INSERT ON Karten WHEN NEW.KartenName = 'D123.0102' "
                               "BEGIN SELECT RAISE(ABORT, 'nein'); END"));
    EXPECT_FALSE(ki->EintragenKachel(db, -1));
    EXPECT_EQ(Zeilen(db, "SELECT COUNT(*) FROM Karten"), QStringList{"0"});
    // The ID in memory goes back too, otherwise tile 0 would refer to a row that the rollback
    // removed.
    EXPECT_EQ(ki->Kacheln()[0].ID, 0);
}

TEST_F(KartenimportTest, NachbarnEinzelkachelUndAlteZeilen)
{
    Karte(512, 512);
    ASSERT_TRUE(ki->BerechnungKachelparameter(-1));
    ASSERT_TRUE(ki->EintragenKachel(db, -1));
    // A stale row for the same tile: the entry must replace it, so A returns to null and there is
    // still one row.
    ASSERT_TRUE(Ausfuehren(db, "INSERT INTO Nachbarn (Karte, A) VALUES ('D123.0101', 'alt')"));
    EXPECT_TRUE(ki->EintragenNachbarschaft(db, false)) << "a one-tile chart gets its row";
    EXPECT_EQ(Zeilen(db, "SELECT Karte, A, D_ID FROM Nachbarn"), QStringList{"D123.0101|<null>|-1"});
    // A failure keeps the old rows.
    ASSERT_TRUE(Ausfuehren(db, "CREATE TRIGGER nein BEFORE INSERT ON Nachbarn BEGIN SELECT RAISE(ABORT, 'nein'); END"));
    boxen.clear();
    // The old row survives because replacing it is undone as a whole when the insert fails.
    EXPECT_FALSE(ki->EintragenNachbarschaft(db, false));
    EXPECT_EQ(Zeilen(db, "SELECT Karte FROM Nachbarn"), QStringList{"D123.0101"});
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].text.startsWith(cfg->ResourceString("ChartImport", "clsKartenimport", 1074)));
}

TEST_F(KartenimportTest, RandkorrekturAufDieMitte)
{
    Karte(1024, 512);
    ASSERT_TRUE(ki->BerechnungKachelparameter(-1));
    ASSERT_TRUE(ki->EintragenKachel(db, -1));
    // Without a difference nothing is written.
    auto& k = const_cast<std::vector<Kachel>&>(ki->Kacheln());
    k[1].GeoLaengeOL = k[0].GeoLaengeUR;
    const QStringList zuvor = Zeilen(db, "SELECT * FROM Karten");
    EXPECT_TRUE(ki->EintragenNachbarschaft(db, true));
    EXPECT_EQ(ki->LetzteKorrektur(), 0.0);
    EXPECT_EQ(Zeilen(db, "SELECT * FROM Karten"), zuvor);
    // Shared edge at 8.1250 and 8.1260: both become 8.1255.
    k[0].GeoLaengeOL = 8.10;
    k[0].GeoLaengeUR = 8.1250;
    k[1].GeoLaengeOL = 8.1260;
    k[1].GeoLaengeUR = 8.15;
    ASSERT_TRUE(ki->EintragenNachbarschaft(db, true));
    EXPECT_TRUE(boxen.empty()) << "2 % asks nothing";
    // Each side of the shared edge moves half the gap, 0.0005, and the left tile was 8.1250 - 8.10
    // = 0.025 wide, which makes 2 %. Measured against the right tile, 0.024 wide, it would be 2.08
    // %.
    EXPECT_NEAR(ki->LetzteKorrektur(), 0.0005 / 0.025 * 100, 1e-9);
    EXPECT_EQ(Zeilen(db, "SELECT printf('%.4f', GeoLaengeUR) FROM Karten WHERE KartenName = 'D123.0101'"),
              QStringList{"8.1255"});
    EXPECT_EQ(Zeilen(db, "SELECT printf('%.4f', GeoLaengeOL) FROM Karten WHERE KartenName = 'D123.0102'"),
              QStringList{"8.1255"});
    // Pixels 0 and 512 of a corrected tile lie on its corrected edges.
    for (const Kachel& t : ki->Kacheln()) {
        SetKoordParam(t.GeoLaengeOL, t.GeoLaengeUR, t.GeoBreiteUR, t.GeoBreiteOL, t.KonstKO, t.GradproPixelWO);
        KartenParameter p;
        p.GroesseXinPix = p.GroesseYinPix = 512;
        p.GeoLaengeOL = t.GeoLaengeOL;
        p.GradProPixelWO = t.GradproPixelWO;
        p.KonstKO = t.KonstKO;
        // 512 pixels at 144 per inch are 90.3 mm.
        p.GeoBreiteMM = 512 * 25.4 / 144;
        p.SuedrandBreiteInPix = t.SuedrandBreiteinPix;
        qint32 x = 0, y = 0;
        ASSERT_TRUE(GeoInPixel(t.GeoLaengeOL, t.GeoBreiteOL, p, x, y));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        ASSERT_TRUE(GeoInPixel(t.GeoLaengeUR, t.GeoBreiteUR, p, x, y));
        // The lower right corner gives 512, not 511, because that edge is where the next tile
        // starts.
        EXPECT_EQ(x, 512);
        EXPECT_EQ(y, 512);
    }
    // A shift above 5 % asks; No writes nothing and keeps the old neighbour rows.
    k[0].GeoLaengeUR = 8.1200;
    // The middle is 8.1250, a shift of 0.005; the left tile is now 0.020 wide, hence the 25,00 in
    // the box.
    k[1].GeoLaengeOL = 8.1300;
    antworten = {false};
    const QStringList vorher = Zeilen(db, "SELECT * FROM Karten");
    EXPECT_FALSE(ki->EintragenNachbarschaft(db, true));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].titel, "Warning");
    EXPECT_EQ(boxen[0].text, "The maximum correction of the chart-borders is greater then 5%!\n"
                             "Maximum Correction = 25,00\nDo you want to proceed with the correction?");
    EXPECT_EQ(Zeilen(db, "SELECT * FROM Karten"), vorher);
    EXPECT_EQ(Zeilen(db, "SELECT COUNT(*) FROM Nachbarn"), QStringList{"2"});
}

}  // namespace
