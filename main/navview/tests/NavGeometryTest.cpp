// Distance, bearing and angle folding of the guidance: the folding table, and the chart's
// plane distances and bearings held against GeographicLib's rhumb lines (the great-circle
// difference printed beside them for orientation).
#include "main/navview/NavGeometry.h"
#include "main/shell/tests/ShellFakes.h"

#ifdef HELM_HAVE_ZRM3DLL_KA
#include "chartautomat/KaGeometry.h"
#endif
#ifdef HELM_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace shelltest;

// The expected values follow from the raw sum 2c - a - b, folded by whole turns into -180 to 180.
// Both ends occur: (0, 0, 270) gives 540 and folds to 180, while (90, 90, 0) gives -180 and stays
// there.
TEST(TurnAngleTest, FoldsIntoHalfCircle)
{
    struct Case {
        double a, b, c, expected;
    };
    // (10, 0, 185.3) gives 360.6, which rounds to 361 and folds to 1. The halves 360.5 and 361.5
    // go to 360 and 362 and fold to 0 and 2. 179.9 gives 359.8, still within a turn, so its
    // fraction survives as -0.2.
    const Case cases[] = {
        {0, 0, 270, 180},     {90, 90, 0, -180},   {0, 0, 200, 40},    {10, 0, 185.3, 1},
        {0, 0, 90, 180},      {0, 0, -90, -180},   {0, 0, 45, 90},     {350, 10, 0, 0},
        // Beyond a full turn the raw sum is rounded, halves to the even neighbour.
        {0, 0, 180.25, 0},    {0, 0, 180.75, 2},   {0, 0, -180.75, -2}, {0, 0, 450, 180},
        {0, 0, 179.9, 359.8 - 360.0}, {0, 0, -179.9, 360.0 - 359.8},   // within a turn: exact
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(helmnav::TurnAngle(c.a, c.b, c.c), c.expected)
            << c.a << " " << c.b << " " << c.c;
    // A NaN angle has to come out as plain zero; a NaN result would fail here, as it equals
    // nothing.
    EXPECT_EQ(helmnav::TurnAngle(std::nan(""), 0, 0), 0.0);
}

// A chart automat whose vectors are those of the real chart geometry.
class PlaneAutomat : public FakeKartenautomat {
public:
    using FakeKartenautomat::FakeKartenautomat;
#ifdef HELM_HAVE_ZRM3DLL_KA
    int16_t VecDeltaSM(double lg1, double bg1, double lg2, double bg2, double& dx,
                       double& dy) override
    {
        ka::VektorDifferenzSM(lg1, bg1, lg2, bg2, dx, dy);
        return 0;
    }
#endif
};

TEST(DistanceBearingTest, EqualPositionsAndNoAutomat)
{
    Recorder rec;
    PlaneAutomat ka{rec};
    // Non-zero start values make a write visible: equal positions overwrite both, whereas without
    // an automat both keep what the caller put in.
    double d = 5, b = 5;
    helmnav::DistanceBearing(&ka, 9.5, 54.0, 9.5, 54.0, d, b);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(b, 90.0);
    d = 5;
    b = 7;
    helmnav::DistanceBearing(nullptr, 9.5, 54.0, 9.6, 54.0, d, b);
    EXPECT_EQ(d, 5.0);
    EXPECT_EQ(b, 7.0);
}

#if defined(HELM_HAVE_ZRM3DLL_KA) && defined(HELM_HAVE_GEOGRAPHICLIB)
TEST(DistanceBearingTest, FollowsTheRhumbLine)
{
    using GeographicLib::Geodesic;
    using GeographicLib::Rhumb;
    const Rhumb& rhumb = Rhumb::WGS84();
    const Geodesic& geod = Geodesic::WGS84();
    Recorder rec;
    PlaneAutomat ka{rec};
    const double lats[] = {0.0, 30.0, 54.0, 60.0};
    const double legs[] = {0.05, 1.0, 70.0, 300.0};
    const double azis[] = {0, 45, 90, 135, 180, 225, 270, 315};
    for (double lat : lats) {
        for (double leg : legs) {
            for (double azi : azis) {
                const double lg1 = 7.0;
                double bg2 = 0, lg2 = 0;
                rhumb.Direct(lat, lg1, azi, leg * 1852.0, bg2, lg2);
                double s = 0, az = 0;
                // The reference distance and course are recomputed from the end points, so both
                // sides measure between the same coordinates. GeographicLib takes latitude first,
                // DistanceBearing longitude first.
                rhumb.Inverse(lat, lg1, bg2, lg2, s, az);
                double d = 0, b = 0;
                helmnav::DistanceBearing(&ka, lg1, lat, lg2, bg2, d, b);
                const double dm = d * 1852.0;
                // Allows 0.6 % plus one metre: about 1.6 m on the 0.05 mile leg (92.6 m), where
                // the constant dominates, and about 3.3 km on 300 miles.
                EXPECT_LE(std::abs(dm - s), 0.006 * s + 1.0)
                    << "lat " << lat << " leg " << leg << " azi " << azi;
                // Takes the difference on the circle, so that 359.9 against 0.1 counts as -0.2 and
                // not as 359.8 on the northward legs.
                double diff = std::remainder(b - az, 360.0);
                EXPECT_LE(std::abs(diff), 0.25) << "lat " << lat << " leg " << leg << " azi " << azi;
                // Two courses are enough for the printout; the great circle is not held to a
                // tolerance.
                if (azi == 90 || azi == 45) {
                    double s12 = 0, azi1 = 0, azi2 = 0;
                    geod.Inverse(lat, lg1, bg2, lg2, s12, azi1, azi2);
                    std::printf("lat %4.0f leg %6.2f nm azi %3.0f: distance %+8.3f %%, bearing "
                                "%+6.3f deg (rhumb), great circle %+6.3f deg\n",
                                lat, leg, azi, (dm - s) / s * 100.0, diff,
                                std::remainder(b - azi1, 360.0));
                }
            }
        }
    }
}
#endif

}  // namespace
