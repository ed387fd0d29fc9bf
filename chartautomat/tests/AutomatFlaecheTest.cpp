// The covered-area marking through the automat on the demo chart set: the automat hands it its
// tile folder, chart database and tile geometry, and reloads a tile that was painted.
#include <gtest/gtest.h>

#include <QDir>

#include "KaTestSupport.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/TileWriter.h"

namespace {

constexpr int kSeite = 512;
const QString kKachel = QStringLiteral("KMI050.0202");

// Start value of a tile pixel: not covered, but for a block covered four times.
uint8_t Anfang(int x, int y)
{
    return (x >= 100 && x < 140 && y >= 200 && y < 230) ? 203 : 17;
}

class AutomatFlaecheTest : public AutomatTest {
protected:
    void SetUp() override
    {
        AutomatTest::SetUp();
        Starte(demo::MercatorSet());
        // Only one tile of the most detailed scale is installed.
        modHVX::Connection con;
        ASSERT_TRUE(con.Open(dbPfad_, modHVX::OpenMode::ReadWrite));
        ASSERT_TRUE(con.Execute(QStringLiteral("UPDATE Karten SET KarteAktiv = 0 "
                                               "WHERE \"Maßstab\" = 50000 AND KartenName <> ?"),
                                {kKachel}));
        con.Close();
        QDir(path()).mkdir(QStringLiteral("kacheln"));
        automat_->setKartenpfad(path(QStringLiteral("kacheln")) + QLatin1Char('/'));

        ASSERT_TRUE(SchreibeBmKachel(Datei(), kSeite, Anfang));

        for (const demo::TileDef& t : set_.tiles) {
            if (t.kartenName == kKachel) {
                // Area of one pixel: east-west step times the tile's height over its rows.
                pixelFlaeche_ = set_.charts[size_t(t.chart)].gradProPixelWO * (t.olY - t.urY) / kSeite;
            }
        }
        ASSERT_GT(pixelFlaeche_, 0.0);
    }
    QString Datei() { return path(QStringLiteral("kacheln/") + kKachel); }
    // How many pixels of the tile file hold each value.
    std::array<int, 256> Werte()
    {
        std::array<int, 256> n{};
        const QByteArray b = helmtest::readFileBytes(Datei());
        tiles::BmpFile bmp;
        EXPECT_TRUE(tiles::parseBmpFile({reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())}, bmp));
        for (uint8_t v : bmp.pixels)
            ++n[v];
        return n;
    }
    double pixelFlaeche_ = 0;
};

TEST_F(AutomatFlaecheTest, FlaecheUndMarkierungUeberDenAutomaten)
{
    helmshell::IKartenautomat& ka = *automat_;
    std::vector<double> flaeche;
    double scan = -1;
    ASSERT_TRUE(ka.FlaecheCalc(flaeche, scan));
    ASSERT_EQ(flaeche.size(), 9u);
    EXPECT_NEAR(scan, double(kSeite) * kSeite * pixelFlaeche_, 1e-12);
    EXPECT_NEAR(flaeche[3], 40.0 * 30 * pixelFlaeche_, 1e-12);
    EXPECT_EQ(flaeche[0], 0.0);

    // The field on the tile, then a leg across it: the tile is painted and loaded again with
    // the next field.
    double lg0 = 0, bg0 = 0, lg1 = 0, bg1 = 0;
    TileMitte(kKachel, lg0, bg0, 0.3, 0.8);
    TileMitte(kKachel, lg1, bg1, 0.7, 0.8);
    ASSERT_GT(Lade(lg0, bg0, 50000).ergebnis, 0);
    ASSERT_EQ(automat_->Referenzkachel(), kKachel);
    KachelAufrufe();

    const double schritt = (lg1 - lg0) / (0.4 * kSeite);
    automat_->InitBitmapEdit(9 * schritt, 0, 0, 0);
    EXPECT_DOUBLE_EQ(automat_->Flaechenmarkierung().Streifen().breite, 9 * schritt);
    const std::vector<QVariantList> zeilen = {{41, 0.0, 0.0, 10.0, lg0, bg0, lg1, bg1}};
    modHVX::Recordset jobs;
    jobs.Fill({QStringLiteral("ID"), QStringLiteral("v0"), QStringLiteral("v1"),
               QStringLiteral("deltaT"), QStringLiteral("XPos0"), QStringLiteral("YPos0"),
               QStringLiteral("XPos1"), QStringLiteral("YPos1")},
              zeilen, false);
    std::vector<int32_t> ids;
    ASSERT_EQ(automat_->BitmapEdit(jobs, ids), 1);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids[0], 41);
    automat_->Flaechenmarkierung().Beenden();   // saves the tile
    const std::array<int, 256> werte = Werte();
    // About 205 pixels long, 9 east-west steps wide (more rows than that on a Mercator tile).
    EXPECT_GT(werte[200], 150 * 7);
    EXPECT_LT(werte[200], 260 * 20);
    EXPECT_EQ(werte[203], 40 * 30) << "the leg passes south of the block";

    ASSERT_GT(Lade(lg0, bg0, -1).ergebnis, 0);
    const std::vector<SceneAufruf> kacheln = KachelAufrufe();
    ASSERT_EQ(kacheln.size(), 1u) << "the painted tile is handed to the scene again";
    EXPECT_EQ(kacheln[0].codes[12], -2);

    ASSERT_TRUE(ka.FlaecheCalc(flaeche, scan));
    EXPECT_NEAR(flaeche[0], werte[200] * pixelFlaeche_, 1e-12);
    EXPECT_NEAR(flaeche[3], 40.0 * 30 * pixelFlaeche_, 1e-12);
}

}  // namespace
