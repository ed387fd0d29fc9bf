// Recolouring of a catalogue overview tile after the active charts that cover it.
#include "ChartImportFixture.h"

#include "chartimport/engine/Katalogkarten.h"
#include "chartprep/rasterkit/RasterKit4.h"
#include "pictures/clsZRM3QGF.h"
#include "support/tiles/Bmp.h"

#include <QImage>

#include <cmath>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Checks how Katalogkarten recolours an overview tile by the charts that cover it.
// KatalogMaskeErstellen reads the active charts from the database and gives the tile's pixels 0, 1
// or 2 by the best scale found there; KatalogkarteUmfaerben then lowers the colour indexes of the
// base copy "_ori" by that mask and writes the tile, so the mask has to be built first.
// KatalogkartenUpdate does both for the catalogue. SetUp lays known charts over a 64 x 64 pixel
// tile, so mask and colours can be worked out by hand.
constexpr int kN = 64;
constexpr double kWest = 9.0, kGrad = 0.01, kNord = 54.3, kSued = 54.0;

double Mer(double bg)
{
    return std::log(std::tan((bg / 2 + 45) * 3.14159265359 / 180)) * 3437.74677078;
}

// An 8-bit (or 4-bit) bitmap of kN x kN pixels, every pixel 255 except the listed ones.
QByteArray Bitmap(int bits, const std::map<std::pair<int, int>, quint8>& pixel = {})
{
    tiles::BmpInfoHeader info;
    info.width = kN;
    info.height = kN;
    info.bitCount = uint16_t(bits);
    const int farben = bits == 8 ? 256 : 16;
    info.clrUsed = uint32_t(farben);
    std::vector<uint8_t> tabelle(size_t(farben) * 4);
    for (int i = 0; i < farben; ++i)
        tabelle[size_t(i) * 4] = tabelle[size_t(i) * 4 + 1] = tabelle[size_t(i) * 4 + 2] = uint8_t(i);
    const int zeile = ((kN * bits / 8) + 3) / 4 * 4;
    std::vector<uint8_t> daten(size_t(zeile) * kN, bits == 8 ? 255 : 0xff);
    // The key is (row, column) counted from the top, while a BMP stores the bottom row first: row
    // 5 lands in stored row 58. One byte per pixel holds for 8 bits, and the 4-bit call lists no
    // pixels.
    for (const auto& [pos, wert] : pixel)
        daten[size_t(kN - 1 - pos.first) * zeile + pos.second] = wert;
    info.imageSize = uint32_t(daten.size());
    const std::vector<uint8_t> f = tiles::buildBmpFile(info, tabelle, daten);
    return QByteArray(reinterpret_cast<const char*>(f.data()), qsizetype(f.size()));
}

int BmpToRleDatei(const QString& von, const QString& nach)
{
    return BmpToRle(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData());
}

class KatalogkartenTest : public InstallFixture {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        ASSERT_TRUE(initConfig(2));
        QFile::remove(cfg->strDBKarten);
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(cfg->strDBKarten, "karten"));
        kp = cfg->Kartenpfad();
        QDir().mkpath(kp);
        db = Oeffnen(cfg->strDBKarten);
        ASSERT_TRUE(db);
        // The overview tile, its catalogue, and the active charts over it.
        ASSERT_TRUE(Karte("UEB.0101", "UEB", 1500000, kWest, kNord, kWest + kN * kGrad, kSued, true, kN));
        ASSERT_TRUE(Ausfuehren(db, "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogRef) VALUES (1, 'K', 'UEB.0101')"));
        ASSERT_TRUE(Karte("GROSS", "GROSS", 1500000, 8, 55, 10, 53));        // too small a scale
        ASSERT_TRUE(Karte("LINKS", "LINKS", 100000, 9.0, 54.3, 9.32, 54.0)); // left half: 1
        ASSERT_TRUE(Karte("OBEN", "OBEN", 50000, 9.0, 54.3, 9.16, 54.2));    // top left: 2
        // OBEN2 has the scale that gives 1 and is entered after OBEN; a mask value may rise but
        // not fall.
        ASSERT_TRUE(Karte("OBEN2", "OBEN2", 100000, 9.0, 54.3, 9.16, 54.2)); // stays 2
        ASSERT_TRUE(Karte("RAND", "RAND", 50000, 8.8, 54.3, 9.0, 54.0));     // touches the west edge
        ASSERT_TRUE(Karte("FLACH", "FLACH", 50000, 9.4, 54.1, 9.5, 54.1));   // zero height
        ASSERT_TRUE(Karte("AUS", "AUS", 50000, 9.4, 54.3, 9.6, 54.0, false)); // not active
        ASSERT_TRUE(qgf.Init(cfg->strIniDatei, kp, cfg->Programm_Pfad()));
    }
    bool Karte(const QString& name, const QString& gesamt, int massstab, double lol, double bol,
               double lur, double bur, bool aktiv = true, int n = 512)
    {
        // KonstKO is the reciprocal of the Mercator height and s the value at the south edge, so a
        // latitude's share of the tile height is (Mer(bg) - s) * KonstKO: 0 in the south, 1 in the
        // north. With bol equal to bur, as for FLACH, the divisor is 0.
        const double s = Mer(bur);
        return Ausfuehren(db, "INSERT INTO Karten (KartenName, GesamtkartenName, \"Maßstab\", KarteAktiv, GeoLaengeOL, "
                              "GeoBreiteOL, GeoLaengeUR, GeoBreiteUR, GradproPixelWO, KonstKO, GroesseXinPix, GroesseYinPix, "
                              "GeoBreiteMM, SuedrandBreiteInPix) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                          {name, gesamt, massstab, aktiv ? 1 : 0, lol, bol, lur, bur, (lur - lol) / n,
                           1.0 / (Mer(bol) - s), n, n, s});
    }
    QImage Ergebnis() { return QImage(kp + "UEB.0101"); }

    QString kp;
    ConnectionPtr db;
    clsZRM3QGF qgf;
};

TEST_F(KatalogkartenTest, FaerbtNachDerMaske)
{
    // 32 and 31 straddle the limit: where the mask is 0, index 32 is lowered to 0, but 31 stays as
    // it is because 31 - 32 would drop below 0.
    ASSERT_TRUE(DateiSchreiben(kp + "UEB.0101_ori",
                               Bitmap(8, {{{5, 1}, 32}, {{60, 1}, 32}, {{40, 50}, 32}, {{40, 51}, 31}, {{5, 3}, 31}})));
    ASSERT_TRUE(DateiSchreiben(kp + "UEB.0101", "alt"));
    Katalogkarten k(*cfg, qgf);
    ASSERT_TRUE(k.KatalogMaskeErstellen(db, "UEB.0101"));
    EXPECT_EQ(k.Maske(5, 5), 2);
    // Maske takes row, then column: column 25 lies past the 16 columns of OBEN but within the 32
    // of LINKS.
    EXPECT_EQ(k.Maske(5, 25), 1);
    EXPECT_EQ(k.Maske(60, 10), 1);
    EXPECT_EQ(k.Maske(40, 50), 0);
    EXPECT_EQ(k.Maske(40, 0), 2) << "the edge-touching chart marks the edge column";
    EXPECT_EQ(k.Maske(40, 1), 1);
    EXPECT_EQ(k.Maske(40, 63), 0);
    db->Close();
    ASSERT_TRUE(k.KatalogkartenUpdate());
    const QImage bild = Ergebnis();
    ASSERT_FALSE(bild.isNull());
    ASSERT_EQ(bild.format(), QImage::Format_Indexed8);
    EXPECT_EQ(bild.pixelIndex(5, 5), 255);    // 2 stays
    // pixelIndex takes x before y, the reverse of Maske, so (25, 5) here is Maske(5, 25) above.
    EXPECT_EQ(bild.pixelIndex(25, 5), 239);   // 1: 16 down
    EXPECT_EQ(bild.pixelIndex(50, 10), 223);  // 0: 32 down
    EXPECT_EQ(bild.pixelIndex(1, 5), 32);
    EXPECT_EQ(bild.pixelIndex(1, 60), 16);
    EXPECT_EQ(bild.pixelIndex(50, 40), 0);
    EXPECT_EQ(bild.pixelIndex(51, 40), 31);
    EXPECT_EQ(bild.pixelIndex(3, 5), 31);
    EXPECT_EQ(bild.pixelIndex(0, 40), 255);
    EXPECT_EQ(bild.pixelIndex(63, 40), 223);
    QFile f(kp + "UEB.0101");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte 30 of a BMP starts the compression field, where 1 means RLE8. QImage decodes either
    // form to the same indexes, so the checks above cannot tell them apart.
    EXPECT_EQ(f.read(32).mid(30, 1).at(0), 1) << "run-length coded";
}

TEST_F(KatalogkartenTest, DerLaufLaengenkodierteSockelWirdEinmalGewandelt)
{
    // A coded base copy: its decoded file is coded too and is converted once.
    ASSERT_TRUE(DateiSchreiben(tempPath("roh.bmp"), Bitmap(8)));
    ASSERT_EQ(BmpToRleDatei(tempPath("roh.bmp"), kp + "UEB.0101_ori"), 0);
    Katalogkarten k(*cfg, qgf);
    ASSERT_TRUE(k.KatalogMaskeErstellen(db, "UEB.0101"));
    EXPECT_TRUE(k.KatalogkarteUmfaerben(kp + "UEB.0101_ori", kp + "UEB.0101"));
    EXPECT_EQ(Ergebnis().pixelIndex(50, 10), 223);
}

TEST_F(KatalogkartenTest, LaesstDieKachelWieSieWar)
{
    ASSERT_TRUE(DateiSchreiben(kp + "UEB.0101", "alt"));
    Katalogkarten k(*cfg, qgf);
    ASSERT_TRUE(k.KatalogMaskeErstellen(db, "UEB.0101"));
    // A 4-bit base copy.
    ASSERT_TRUE(DateiSchreiben(kp + "UEB.0101_ori", Bitmap(4)));
    EXPECT_FALSE(k.KatalogkarteUmfaerben(kp + "UEB.0101_ori", kp + "UEB.0101"));
    EXPECT_EQ(DateiLesen(kp + "UEB.0101"), "alt");
    // No base copy.
    EXPECT_FALSE(k.KatalogkarteUmfaerben(kp + "fehlt_ori", kp + "UEB.0101"));
    // A result that cannot be replaced (here a folder in its place).
    ASSERT_TRUE(DateiSchreiben(kp + "UEB.0101_ori", Bitmap(8)));
    // A folder with a file in it cannot be overwritten by a file, so the last step, putting the
    // result in place, fails.
    ASSERT_TRUE(DateiSchreiben(kp + "Ordner/inhalt", "x"));
    EXPECT_FALSE(k.KatalogkarteUmfaerben(kp + "UEB.0101_ori", kp + "Ordner"));
    EXPECT_EQ(DateiLesen(kp + "Ordner/inhalt"), "x");
    EXPECT_EQ(DateiLesen(kp + "UEB.0101"), "alt");
    // A tile folder without write access (not for root, who may write anyway).
    if (::getuid() != 0) {
        QFile::setPermissions(kp, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(k.KatalogkarteUmfaerben(kp + "UEB.0101_ori", kp + "UEB.0101"));
        // Write access has to come back here; otherwise the size check further down would be
        // refused for the missing permission and prove nothing.
        QFile::setPermissions(kp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(DateiLesen(kp + "UEB.0101"), "alt");
    }
    // A bitmap larger than the mask.
    Katalogkarten klein(*cfg, qgf);
    // This mask is 16 x 16 and the base copy 64 x 64, so its row 16 would already lie outside. The
    // mask belongs to the object, hence a second one.
    ASSERT_TRUE(Karte("KLEIN", "KLEIN", 1500000, kWest, kNord, kWest + 0.1, kSued, true, 16));
    ASSERT_TRUE(klein.KatalogMaskeErstellen(db, "KLEIN"));
    EXPECT_FALSE(klein.KatalogkarteUmfaerben(kp + "UEB.0101_ori", kp + "UEB.0101"));
    EXPECT_EQ(DateiLesen(kp + "UEB.0101"), "alt");
}

TEST_F(KatalogkartenTest, OhneKatalogOeffnetUndSchliesst)
{
    ASSERT_TRUE(Ausfuehren(db, "DELETE FROM Katalog"));
    db->Close();
    Katalogkarten k(*cfg, qgf);
    EXPECT_TRUE(k.KatalogkartenUpdate());
    // The tile was not written in this test; an empty catalogue counts as success and creates no
    // file.
    EXPECT_FALSE(QFileInfo::exists(kp + "UEB.0101"));
}

}  // namespace
