/*
 * Converts between chart pixels and longitude/latitude through one calibration that is kept for
 * the whole process. PixelToChartData derives that calibration from two reference points,
 * SetKoordParam takes its values directly, and PixelToKoord and KoordToPixel work from whichever
 * was accepted last. Since the state carries over from test to test, the first test must run
 * before anything calibrates, and each later one sets the state it needs itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "chartprep/geopixel/GeoPixel.h"

namespace {

// Runs first in this program (the state is process-wide and never becomes uncalibrated).
TEST(GeoPixel, A_BeforeAnyCalibrationConversionsGiveZero)
{
    // Starting from non-zero values shows that a conversion without calibration also clears its
    // outputs, besides returning 0.
    double lon = 1.0, lat = 1.0;
    EXPECT_EQ(PixelToKoord(10, 10, &lon, &lat), 0);
    EXPECT_EQ(lon, 0.0);
    EXPECT_EQ(lat, 0.0);
    int32_t x = 5, y = 5;
    EXPECT_EQ(KoordToPixel(7.0, 54.0, &x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(PseudoPixelOfSuedrand(), 0.0);
}

struct Calibration {
    int32_t result = 0;
    double abweichung = 0, laengeOL = 0, laengeUR = 0, breiteUR = 0, breiteOL = 0, konstKO = 0,
           gradProPixel = 0;
    int32_t massstab = 0, massstabTausend = 0;
};

// An accepted call also replaces the process-wide calibration, so calling this changes what the
// conversions return afterwards. The pointers go in with breiteUR ahead of breiteOL; both are
// double, so the compiler would not notice an exchange. At the default 254 dpi a pixel is 0.1 mm
// wide.
Calibration calibrate(const Referenzpunkte& p, double w = 1000, double h = 1200, double dpi = 254)
{
    Calibration c;
    c.result = PixelToChartData(&p, w, h, dpi, &c.abweichung, &c.massstab, &c.massstabTausend,
                                &c.laengeOL, &c.laengeUR, &c.breiteUR, &c.breiteOL, &c.konstKO,
                                &c.gradProPixel);
    return c;
}

const Referenzpunkte kExample{100, 200, 7.0, 54.0, 900, 800, 8.0, 53.5};

TEST(GeoPixel, WorkedExample)
{
    const Calibration c = calibrate(kExample);
    ASSERT_EQ(c.result, 1);
    // One degree over 800 columns. The west edge is then 7.0 - 100 * 0.00125 = 6.875 and the east
    // edge 6.875 + 1000 * 0.00125 = 8.125.
    EXPECT_NEAR(c.gradProPixel, 0.00125, 1e-12);
    EXPECT_NEAR(c.konstKO, 2.0859778, 1e-6);
    // Half a degree of latitude is 30 nautical miles, 55560 m, over 600 rows: 92.6 m a pixel,
    // which at 0.1 mm a pixel is 1:926000.
    EXPECT_EQ(c.massstab, 926000);
    EXPECT_EQ(c.massstabTausend, 927);  // (926000 + 500) * 0.001 rounded half up
    EXPECT_NEAR(c.laengeOL, 6.875, 1e-9);
    EXPECT_NEAR(c.laengeUR, 8.125, 1e-9);
    EXPECT_NEAR(c.breiteOL, 54.165346, 1e-6);
    EXPECT_NEAR(c.breiteUR, 53.163354, 1e-6);
    EXPECT_NEAR(c.abweichung, -0.159322, 1e-6);

    double lon = 0, lat = 0;
    EXPECT_EQ(PixelToKoord(100, 200, &lon, &lat), 1);
    EXPECT_NEAR(lon, 7.0, 1e-9);
    EXPECT_NEAR(lat, 54.0, 1e-9);
    int32_t x = 0, y = 0;
    EXPECT_EQ(KoordToPixel(7.0, 54.0, &x, &y), 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(KoordToPixel(8.0, 53.5, &x, &y), 1);
    EXPECT_EQ(x, 900);
    EXPECT_EQ(y, 800);
    // The south edge's meridional parts, not multiplied into pixels.
    const double mp = std::log(std::tan((45.0 + c.breiteUR / 2.0) * M_PI / 180.0)) * 21600.0
        / (2.0 * M_PI);
    EXPECT_NEAR(PseudoPixelOfSuedrand(), mp, 1e-9);
}

TEST(GeoPixel, PointOrderDoesNotMatter)
{
    const Calibration a = calibrate(kExample);
    const Referenzpunkte swapped{900, 800, 8.0, 53.5, 100, 200, 7.0, 54.0};
    const Calibration b = calibrate(swapped);
    ASSERT_EQ(b.result, 1);
    EXPECT_DOUBLE_EQ(a.laengeOL, b.laengeOL);
    EXPECT_DOUBLE_EQ(a.breiteOL, b.breiteOL);
    EXPECT_DOUBLE_EQ(a.breiteUR, b.breiteUR);
    EXPECT_DOUBLE_EQ(a.konstKO, b.konstKO);
    EXPECT_EQ(a.massstab, b.massstab);
}

TEST(GeoPixel, RefusedPairsKeepTheEarlierCalibration)
{
    ASSERT_EQ(calibrate(kExample).result, 1);
    // Each pair breaks a single rule. The last two lie just past 89 degrees north and south, the
    // limits that LatitudeLimitsAreAllowed accepts.
    const Referenzpunkte refused[] = {
        {100, 200, 7.0, 54.0, 100, 800, 8.0, 53.5},   // same column
        {100, 200, 7.0, 54.0, 900, 200, 8.0, 53.5},   // same row
        {100, 200, 7.0, 54.0, 900, 800, 7.0, 53.5},   // same longitude
        {100, 200, 7.0, 54.0, 900, 800, 8.0, 54.0},   // same latitude
        {100, 200, 8.0, 54.0, 900, 800, 7.0, 53.5},   // longitude falls as x grows
        {100, 200, 7.0, 53.5, 900, 800, 8.0, 54.0},   // latitude rises as y grows
        {100, 200, 7.0, 89.0001, 900, 800, 8.0, 53.5},
        {100, 200, 7.0, -60.0, 900, 800, 8.0, -89.0001},
    };
    for (const Referenzpunkte& p : refused) {
        EXPECT_EQ(calibrate(p).result, 0);
        double lon = 0, lat = 0;
        PixelToKoord(100, 200, &lon, &lat);
        EXPECT_NEAR(lon, 7.0, 1e-9);
        EXPECT_NEAR(lat, 54.0, 1e-9);
    }
}

TEST(GeoPixel, LatitudeLimitsAreAllowed)
{
    EXPECT_EQ(calibrate({100, 200, 7.0, 89.0, 900, 800, 8.0, 53.5}).result, 1);
    EXPECT_EQ(calibrate({100, 200, 7.0, -10.0, 900, 800, 8.0, -89.0}).result, 1);
}

TEST(GeoPixel, SetKoordParamCalibratesWithoutChecks)
{
    EXPECT_EQ(SetKoordParam(6.875, 8.125, 53.163354, 54.165346, 2.0859778, 0.00125), 1);
    double lon = 0, lat = 0;
    EXPECT_EQ(PixelToKoord(0, 0, &lon, &lat), 1);
    EXPECT_DOUBLE_EQ(lon, 6.875);
    EXPECT_NEAR(lat, 54.165346, 1e-12);
}

// Values that do not fit a pixel or scale number (a zero step, a scale beyond every 32-bit
// number, a coordinate that is no number) saturate instead of converting out of range; every
// result in range stays as it was.
TEST(GeoPixel, RoundingOutsideTheIntegerRangeSaturates)
{
    struct Case {
        const char* name;
        double gradProPixel;
        double longitude;
        int32_t x;
    };
    // The column is (longitude - 6.875) / step. In range that is 0.125 / 0.00125 = 100; with 1e-12
    // it is 1.25e11, past INT32_MAX. A zero step gives plus or minus infinity, or 0 / 0 on the
    // edge itself, and like any other NaN that becomes 0.
    const Case cases[] = {
        {"step 0, east of the edge", 0.0, 7.0, INT32_MAX},
        {"step 0, west of the edge", 0.0, 6.0, INT32_MIN},
        {"step 0, on the edge", 0.0, 6.875, 0},
        {"far beyond the range", 1e-12, 7.0, INT32_MAX},
        {"longitude no number", 0.00125, std::nan(""), 0},
        {"in range", 0.00125, 7.0, 100},
    };
    for (const Case& c : cases) {
        SetKoordParam(6.875, 8.125, 53.163354, 54.165346, 2.0859778, c.gradProPixel);
        // 12345 is none of the expected columns, so an output left unwritten would fail.
        int32_t x = 12345, y = 0;
        EXPECT_EQ(KoordToPixel(c.longitude, 54.0, &x, &y), 1) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
    }

    // A dots-per-inch figure far too large gives a scale beyond every 32-bit number.
    const Calibration huge = calibrate(kExample, 1000, 1200, 1e300);
    EXPECT_EQ(huge.result, 1);
    EXPECT_EQ(huge.massstab, INT32_MAX);
    // INT32_MAX + 500 does not fit 32 bits, so the sum has to be formed in a wider type.
    EXPECT_EQ(huge.massstabTausend, 2147484);  // (INT32_MAX + 500) / 1000
    EXPECT_EQ(calibrate(kExample).massstab, 926000);
}

}  // namespace
