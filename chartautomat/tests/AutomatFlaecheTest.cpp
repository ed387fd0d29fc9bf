// The covered-area marking through the automat on the demo chart sets: the automat hands it its
// tile folder, chart database, tile geometry and the ellipsoid of a set in degrees, and reloads
// a tile that was painted. The areas are square metres on either set, checked against
// GeographicLib's areas of the same pieces of the ellipsoid.
#include <gtest/gtest.h>

#include <QDir>

#include "KaTestSupport.h"
#include "chartautomat/KaGeometry.h"
#include "support/clsGeoTransform.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/TileWriter.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>

namespace {

constexpr int kSeite = 512;

// Start value of a tile pixel: not covered, but for a block covered four times.
constexpr int kBlockX0 = 100, kBlockX1 = 140, kBlockY0 = 200, kBlockY1 = 230;
uint8_t Anfang(int x, int y)
{
    return (x >= kBlockX0 && x < kBlockX1 && y >= kBlockY0 && y < kBlockY1) ? 203 : 17;
}

// The area in square metres of the piece of the WGS 84 ellipsoid between two meridians and two
// parallels: a polygon of rhumb lines, which run along meridians and parallels.
double RhumbRechteck(double lg0, double lg1, double bg0, double bg1)
{
    GeographicLib::PolygonAreaRhumb p(GeographicLib::Rhumb::WGS84());
    p.AddPoint(bg0, lg0);
    p.AddPoint(bg0, lg1);
    p.AddPoint(bg1, lg1);
    p.AddPoint(bg1, lg0);
    double umfang = 0, flaeche = 0;
    p.Compute(false, true, umfang, flaeche);
    return std::fabs(flaeche);
}

struct Satz {
    const char* name;
    demo::ChartSet (*satz)();
    const char* kachel;
    int32_t massstab;
};

void PrintTo(const Satz& s, std::ostream* os) { *os << s.name; }

class AutomatFlaecheTest : public AutomatTest, public ::testing::WithParamInterface<Satz> {
protected:
    void SetUp() override
    {
        AutomatTest::SetUp();
        const Satz satz = ::testing::WithParamInterface<Satz>::GetParam();
        kachel_ = QString::fromLatin1(satz.kachel);
        Starte(satz.satz());
        // Only one tile of the most detailed scale is installed.
        modHVX::Connection con;
        ASSERT_TRUE(con.Open(dbPfad_, modHVX::OpenMode::ReadWrite));
        ASSERT_TRUE(con.Execute(QStringLiteral("UPDATE Karten SET KarteAktiv = 0 "
                                               "WHERE \"Maßstab\" = ? AND KartenName <> ?"),
                                {satz.massstab, kachel_}));
        con.Close();
        QDir(path()).mkdir(QStringLiteral("kacheln"));
        automat_->setKartenpfad(path(QStringLiteral("kacheln")) + QLatin1Char('/'));

        ASSERT_TRUE(SchreibeBmKachel(Datei(), kSeite, Anfang));

        for (const demo::TileDef& t : set_.tiles) {
            if (t.kartenName == kachel_) {
                tile_ = t;
                chart_ = set_.charts[size_t(t.chart)];
            }
        }
        ASSERT_FALSE(tile_.kartenName.isEmpty());
    }
    QString Datei() { return path(QStringLiteral("kacheln/") + kachel_); }
    bool geographisch() const { return set_.systemCode == clsGeoTransform::kGeographic; }

    // The chart-system position of a pixel corner of the tile, as the tile places its pixels.
    void Ecke(int x, int y, double& cx, double& cy) const
    {
        cx = tile_.olX + x * chart_.gradProPixelWO;
        if (chart_.linear) {
            cy = tile_.olY - y * chart_.konstKO;
        } else {
            const double m0 = ka::MeridionalParts(tile_.olY), m1 = ka::MeridionalParts(tile_.urY);
            cy = ka::BreiteAusMeridionalParts(m0 + (m1 - m0) * y / kSeite);
        }
    }
    // GeographicLib's area of the pixels x0..x1, y0..y1 of the tile (corners included at the
    // start, excluded at the end): a rhumb rectangle on a set in degrees; on a grid set the
    // geodesic polygon of the rectangle's corners in WGS 84.
    double Flaeche(int x0, int x1, int y0, int y1) const
    {
        double ax = 0, ay = 0, bx = 0, by = 0;
        Ecke(x0, y0, ax, ay);
        Ecke(x1, y1, bx, by);
        if (geographisch())
            return RhumbRechteck(ax, bx, ay, by);
        clsGeoTransform geo;
        EXPECT_TRUE(geo.Init());
        GeographicLib::PolygonArea p(GeographicLib::Geodesic::WGS84());
        for (const auto& [x, y] : {std::pair{ax, ay}, {bx, ay}, {bx, by}, {ax, by}}) {
            double lg = 0, bg = 0;
            EXPECT_TRUE(geo.transform(x, y, set_.systemCode, set_.datumCode, lg, bg,
                                      clsGeoTransform::kGeographic, clsGeoTransform::kWGS84));
            p.AddPoint(bg, lg);
        }
        double umfang = 0, flaeche = 0;
        p.Compute(false, true, umfang, flaeche);
        return std::fabs(flaeche);
    }
    // The relative tolerance: a rhumb rectangle is exactly the piece the tile rows cover; a
    // grid square differs from the ellipsoid's by the projection's scale (some 10^-5 here).
    double Toleranz(double soll) const { return soll * (geographisch() ? 1e-9 : 1e-4); }

    // How many pixels of the tile file hold each value, per row from the top.
    std::vector<std::array<int, 256>> Werte()
    {
        std::vector<std::array<int, 256>> n(kSeite);
        const QByteArray b = helmtest::readFileBytes(Datei());
        tiles::BmpFile bmp;
        EXPECT_TRUE(tiles::parseBmpFile({reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())}, bmp));
        EXPECT_EQ(bmp.pixels.size(), size_t(kSeite) * kSeite);
        for (size_t i = 0; i < bmp.pixels.size() && i < size_t(kSeite) * kSeite; ++i)
            ++n[size_t(kSeite - 1) - i / kSeite][bmp.pixels[i]];
        return n;
    }

    QString kachel_;
    demo::TileDef tile_;
    demo::ChartDef chart_;
};

TEST_P(AutomatFlaecheTest, QuadratmeterWieGeographicLib)
{
    helmshell::IKartenautomat& ka = *automat_;
    std::vector<double> flaeche;
    double scan = -1;
    ASSERT_TRUE(ka.FlaecheCalc(flaeche, scan));
    ASSERT_EQ(flaeche.size(), 9u);
    const double kachel = Flaeche(0, kSeite, 0, kSeite);
    // A demo tile covers some square kilometres.
    EXPECT_GT(kachel, 1e6);
    EXPECT_LT(kachel, 1e9);
    EXPECT_NEAR(scan, kachel, Toleranz(kachel));
    const double block = Flaeche(kBlockX0, kBlockX1, kBlockY0, kBlockY1);
    EXPECT_NEAR(flaeche[3], block, Toleranz(block));
    EXPECT_EQ(flaeche[0], 0.0);
    EXPECT_EQ(flaeche[8], 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Kartensaetze, AutomatFlaecheTest,
    ::testing::Values(Satz{"Grad_WGS84_Mercator", demo::MercatorSet, "KMI050.0202", 50000},
                      Satz{"GaussKrueger_DHDN", demo::GaussKruegerSet, "RDG025.0202", 25000}),
    [](const ::testing::TestParamInfo<Satz>& i) { return std::string(i.param.name); });

class AutomatMarkierungTest : public AutomatFlaecheTest {};

TEST_P(AutomatMarkierungTest, FlaecheUndMarkierungUeberDenAutomaten)
{
    helmshell::IKartenautomat& ka = *automat_;
    const QString kKachel = kachel_;
    std::vector<double> flaeche;
    double scan = -1;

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
    const std::vector<std::array<int, 256>> proZeile = Werte();
    int bemalt = 0, block = 0;
    double sollBemalt = 0;
    for (int y = 0; y < kSeite; ++y) {
        bemalt += proZeile[size_t(y)][200];
        block += proZeile[size_t(y)][203];
        sollBemalt += proZeile[size_t(y)][200] * Flaeche(0, 1, y, y + 1);
    }
    // About 205 pixels long, 9 east-west steps wide (more rows than that on a Mercator tile).
    EXPECT_GT(bemalt, 150 * 7);
    EXPECT_LT(bemalt, 260 * 20);
    EXPECT_EQ(block, 40 * 30) << "the leg passes south of the block";

    ASSERT_GT(Lade(lg0, bg0, -1).ergebnis, 0);
    const std::vector<SceneAufruf> kacheln = KachelAufrufe();
    ASSERT_EQ(kacheln.size(), 1u) << "the painted tile is handed to the scene again";
    EXPECT_EQ(kacheln[0].codes[12], -2);

    ASSERT_TRUE(ka.FlaecheCalc(flaeche, scan));
    EXPECT_NEAR(flaeche[0], sollBemalt, Toleranz(sollBemalt));
    const double sollBlock = Flaeche(kBlockX0, kBlockX1, kBlockY0, kBlockY1);
    EXPECT_NEAR(flaeche[3], sollBlock, Toleranz(sollBlock));
}

INSTANTIATE_TEST_SUITE_P(
    Kartensaetze, AutomatMarkierungTest,
    ::testing::Values(Satz{"Grad_WGS84_Mercator", demo::MercatorSet, "KMI050.0202", 50000}),
    [](const ::testing::TestParamInfo<Satz>& i) { return std::string(i.param.name); });

}  // namespace
