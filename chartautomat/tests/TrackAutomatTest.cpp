// A track on the chart automat's own conversion: the points land on the field pixels of the
// loaded tile field, and the hit tests work there.
#include <gtest/gtest.h>

#include "KaTestSupport.h"
#include "chartautomat/TrackAnbindung.h"
#include "chartautomat/clsTrack.h"

namespace {

TEST_F(AutomatTest, TrackPointsLandOnTheFieldPixelsOfTheLoadedField)
{
    Starte(demo::MercatorSet());
    const double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;
    const Ladung l = Lade(lg, bg, 50000);
    ASSERT_GT(l.ergebnis, 0);

    ka::TrackAnbindung a;
    a.scene = scene_;
    a.geoInMapPixel = [this](double x, double y, int32_t& px, int32_t& py) {
        return automat_->GeoInMapPixel(x, y, px, py);
    };
    clsTrack t(&a);
    t.Init(2, true);
    double lgOst = 0, bgOst = 0;
    ASSERT_EQ(automat_->PositionVerschieben(lg, bg, 0.5, 0, lgOst, bgOst), 1);
    t.TrackDataAddPoint(lg, bg, -1, QStringLiteral("Rendsburg"));
    t.TrackDataAddPoint(lgOst, bgOst, -1);
    t.TrackDataShow3D(255, 2, -1);

    const auto& pts = scene_->tracks[2].points;
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, l.x);
    EXPECT_EQ(pts[0].y, l.y);
    EXPECT_GT(pts[1].x, pts[0].x);           // half a mile east: further right
    EXPECT_NEAR(pts[1].y, pts[0].y, 1.0);    // on the same row
    EXPECT_EQ(t.SearchPoint(l.x + 2, l.y - 2), 0);
    int32_t vorher = -5;
    EXPECT_TRUE(t.PointOnRoute((pts[0].x + pts[1].x) / 2, pts[0].y + 3, vorher));
    EXPECT_EQ(vorher, 0);

    double rwk = 0, distanz = 0, x = 0, y = 0;
    int32_t nr = 0;
    ASSERT_TRUE(t.TrackDataPosPoint(0, x, y, nr, nullptr, &rwk, &distanz));
    EXPECT_NEAR(rwk, 90.0, 0.01);
    EXPECT_NEAR(distanz, 0.5, 0.001);
}

}  // namespace
