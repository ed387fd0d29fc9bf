/*
 * Tests the conversion between WGS 84 longitude and latitude and a target system, chosen by a pair
 * of numbers for system and datum. An object needs Init() and takes its target from Zielsystem();
 * the conversions then return 1, or 0 with the outputs untouched. Known points go to the target
 * and back, and further tests cover the zone limits, the copy for equal systems, the error
 * messages and the reuse of PROJ operations. The fixture catches the messages through a static
 * hook, which all objects of the class share.
 */
#include "support/clsGeoTransform.h"

#include "TestSupport.h"

#include <cmath>

namespace {

// Counts the messages of the class instead of showing them.
class GeoTransformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = clsGeoTransform::SetMessageHook([this](const QString& t) { messages << t; });
    }
    // The hook's lambda holds this fixture's address, so the former hook must return before the
    // fixture is destroyed.
    void TearDown() override { clsGeoTransform::SetMessageHook(old_); }

    QStringList messages;
    clsGeoTransform::MessageHook old_;
};

// Expected values from PROJ's own cs2cs, for example for Gauss-Krüger zone 4 on DHDN:
//   echo "12.1 54.09" | cs2cs -f "%.4f" +proj=longlat +datum=WGS84 +to +proj=tmerc +lat_0=0
//     +lon_0=12 +k=1 +x_0=4500000 +y_0=0 +ellps=bessel
//     +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7 +units=m
// UTM on WGS 84 agrees with cs2cs EPSG:4326 EPSG:32632/32633 (plus the zone in front of the
// easting), RD/NAP with cs2cs EPSG:4326 EPSG:28992.
struct RoundTrip {
    const char* name;
    short system;
    short datum;
    double lon, lat;
    // Easting and northing in metres, with the zone in front of the easting where there is one:
    // 32558568.8374 is zone 32 and 558568.8374 m. For system 6 they are longitude and latitude in
    // degrees.
    double x, y;
};

// With datum 7 both system 2 and system 3 lead to the Dutch grid, so the two RD rows use one of
// them each.
const RoundTrip kRoundTrips[] = {
    {"GK3_Zone3_DHDN", 2, 1, 8.6821, 50.1109, 3477334.8112, 5552790.7531},
    {"GK3_Zone4_DHDN", 2, 1, 12.1, 54.09, 4506645.4546, 5995496.5198},
    {"GK3_Zone5_DHDN", 2, 1, 14.2, 54.0, 5447673.4380, 5985766.9401},
    {"GK6_Zone3_DHDN", 4, 1, 12.1, 54.09, 3310399.5310, 5999377.4270},
    {"UTM32_WGS84", 3, 10, 9.9, 54.3, 32558568.8374, 6017274.2138},
    {"UTM33_WGS84", 3, 10, 13.4, 54.5, 33396385.9266, 6040332.1566},
    {"UTM32_ED50", 3, 2, 7.9, 54.2, 32428325.7275, 6006537.3518},
    {"UTM33_ED50", 3, 2, 14.0, 54.6, 33435469.5768, 6050938.9670},
    {"RD_Amsterdam", 2, 7, 4.9, 52.37, 121819.3652, 487013.7615},
    {"RD_IJsselmeer", 3, 7, 5.3, 52.7, 149105.1570, 523624.5285},
    {"Geo_DHDN", 6, 1, 10.0, 54.0, 10.0012375273, 54.0016010197},
    {"Geo_WGS72", 6, 11, 10.0, 54.0, 9.9998461111, 53.9999745174},
    {"Geo_Amersfoort", 6, 7, 4.9, 52.37, 4.9003625539, 52.3710126154},
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// Combines the fixture with WithParamInterface, because TestWithParam would bring in
// ::testing::Test a second time.
class GeoRoundTripTest : public GeoTransformTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(GeoRoundTripTest, MatchesCs2csAndComesBack)
{
    const RoundTrip& c = GetParam();
    clsGeoTransform geo;
    ASSERT_TRUE(geo.Init());
    EXPECT_EQ(geo.Zielsystem(c.system, c.datum), 1);
    double x = 0, y = 0;
    ASSERT_EQ(geo.WGS2Zielsystem(c.lon, c.lat, x, y), 1) << geo.fehler().toStdString();
    // System 6 gives degrees, where 1e-9 is about a tenth of a millimetre on the ground; the
    // others give metres and are held to one millimetre.
    const double tol = c.system == 6 ? 1e-9 : 0.001;
    EXPECT_NEAR(x, c.x, tol);
    EXPECT_NEAR(y, c.y, tol);
    double lon = 0, lat = 0;
    // Starts from the computed x and y, not from the table, so the rounding of the table values
    // does not enter the way back.
    ASSERT_EQ(geo.Zielsystem2WGS(x, y, lon, lat), 1) << geo.fehler().toStdString();
    EXPECT_NEAR(lon, c.lon, 1e-9);
    EXPECT_NEAR(lat, c.lat, 1e-9);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cs2cs, GeoRoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             // The name becomes part of the test's name, so the table may use just
                             // letters, digits and underscores there, and no name twice.
                             return std::string(info.param.name);
                         });

TEST(GeoTransformZones, ZoneFromLongitude)
{
    struct Case {
        short system, datum;
        double lon;
        int zone;
    };
    // System 2 has zones 3° wide around multiples of 3°, so 10.49 / 3 rounds to 3 and 10.51 / 3 to
    // 4; a limit such as 4.5 belongs to the eastern zone. System 4 counts 6° steps from Greenwich:
    // 5.99 is zone 1, 6.0 zone 2. UTM counts them from -180°, and 180° itself stays in zone 60. -1
    // means no zone.
    const Case cases[] = {
        {2, 1, 8.6, 3}, {2, 1, 10.49, 3}, {2, 1, 10.51, 4}, {2, 1, 4.5, 2}, {2, 1, 13.4, 4},
        {2, 1, -1.6, -1},                                    // no Gauss-Krüger zones west of -1.5°
        {4, 1, 12.1, 3}, {4, 1, 6.0, 2}, {4, 1, 5.99, 1}, {4, 1, -0.1, -1},
        {3, 10, 9.9, 32}, {3, 10, 12.0, 33}, {3, 2, -3.0, 30}, {3, 10, 180.0, 60}, {3, 10, -180.0, 1},
        {6, 10, 9.9, -1},                                    // geographic: no zone
        {2, 7, 4.9, -1},                                     // RD New has no zones
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsGeoTransform::ZoneForLongitude(c.system, c.datum, c.lon), c.zone)
            << c.system << "/" << c.datum << " at " << c.lon;
}

TEST_F(GeoTransformTest, NotReadyGivesZeroAndLeavesOutputs)
{
    clsGeoTransform geo;
    double x = 7, y = 8;
    EXPECT_EQ(geo.WGS2Zielsystem(10, 54, x, y), 0);
    EXPECT_EQ(geo.Zielsystem2WGS(10, 54, x, y), 0);
    // Choosing a target does not replace Init(): the conversion still returns 0, and quietly,
    // without a message.
    geo.Zielsystem(2, 1);
    EXPECT_EQ(geo.WGS2Zielsystem(10, 54, x, y), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GeoTransformTest, SamePairCopiesOtherDatumConverts)
{
    clsGeoTransform geo;
    ASSERT_TRUE(geo.Init());
    double x = 0, y = 0;
    // A fresh object has (6, 10) as its target, the same pair as the source. The impossible
    // latitude -95.25 passing through shows that no transformation runs, and so none is cached
    // either.
    EXPECT_EQ(geo.WGS2Zielsystem(200.5, -95.25, x, y), 1);   // (6, 10) to (6, 10): a copy, unchecked
    EXPECT_EQ(x, 200.5);
    EXPECT_EQ(y, -95.25);
    EXPECT_EQ(geo.Zielsystem2WGS(3.25, 4.5, x, y), 1);
    EXPECT_EQ(x, 3.25);
    EXPECT_EQ(y, 4.5);
    EXPECT_EQ(geo.CachedOperations(), 0);

    geo.Zielsystem(6, 1);
    EXPECT_EQ(geo.WGS2Zielsystem(10.0, 54.0, x, y), 1);
    // The shift to this datum is about 0.0012° in longitude here, so a mere copy would fail this
    // bound.
    EXPECT_GT(std::fabs(x - 10.0), 1e-4);
}

TEST_F(GeoTransformTest, FailureShowsTheMessageWithMethodName)
{
    clsGeoTransform geo;
    ASSERT_TRUE(geo.Init());
    struct Case {
        short system, datum;
        bool toWgs;
        double x, y;
        const char* method;
    };
    const Case cases[] = {
        {2, 1, false, -20.0, 54.0, "WGS2Zielsystem"},      // west of every Gauss-Krüger zone
        {3, 10, false, 9.0, 95.0, "WGS2Zielsystem"},       // latitude beyond the pole
        {3, 10, true, 500000.0, 6000000.0, "Zielsystem2WGS"},   // easting without zone number
        {5, 10, false, 9.0, 54.0, "WGS2Zielsystem"},       // unknown coordinate system
        {2, 3, true, 3500000.0, 6000000.0, "Zielsystem2WGS"},   // unknown datum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Cleared for each case, since exactly one message per failed call is expected.
        messages.clear();
        geo.Zielsystem(c.system, c.datum);
        // Recognisable start values: a failed call has to leave them as they are.
        double x = 1, y = 2;
        const short r = c.toWgs ? geo.Zielsystem2WGS(c.x, c.y, x, y) : geo.WGS2Zielsystem(c.x, c.y, x, y);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_FALSE(geo.fehler().isEmpty());
        // The message names the method that was called and carries the same text that fehler()
        // returns.
        EXPECT_EQ(messages[0], QStringLiteral("Fehler bei Koordinatentransformation!\r\nModul: clsGeoTransform.")
                                   + QLatin1String(c.method) + QStringLiteral("\r\n\r\n") + geo.fehler()
                                   + QStringLiteral("\r\n"));
    }
}

TEST_F(GeoTransformTest, OneOperationPerZoneForBothDirections)
{
    clsGeoTransform geo;
    ASSERT_TRUE(geo.Init());
    geo.Zielsystem(2, 1);
    for (int i = 0; i < 200; ++i) {
        double x = 0, y = 0, lon = 0, lat = 0;
        const double lonIn = 10.6 + i * 0.01;   // 10.6° .. 12.59°: zone 4 throughout
        ASSERT_EQ(geo.WGS2Zielsystem(lonIn, 54.0, x, y), 1);
        ASSERT_EQ(geo.Zielsystem2WGS(x, y, lon, lat), 1);
        EXPECT_NEAR(lon, lonIn, 1e-9);
    }
    // 400 calls in both directions share one operation, so the cache goes by zone and not by
    // direction or point.
    EXPECT_EQ(geo.CachedOperations(), 1);
    double x = 0, y = 0;
    ASSERT_EQ(geo.WGS2Zielsystem(9.0, 54.0, x, y), 1);   // zone 3
    // The millions of the easting are the zone: 9° is the central meridian of zone 3, so x lies
    // near 3500000.
    EXPECT_EQ(std::floor(x / 1e6), 3);
    EXPECT_EQ(geo.CachedOperations(), 2);
}

TEST_F(GeoTransformTest, GridToGridGoesThroughTheLongitude)
{
    clsGeoTransform geo;
    ASSERT_TRUE(geo.Init());
    double x = 0, y = 0;
    // Gauss-Krüger zone 4 on DHDN at 12.1° E, 54.09° N into UTM on WGS 84: zone 33 there.
    ASSERT_TRUE(geo.transform(4506645.4546, 5995496.5198, 2, 1, x, y, 3, 10)) << geo.fehler().toStdString();
    EXPECT_NEAR(x, 33310341.8279, 0.001);
    EXPECT_NEAR(y, 5997424.0777, 0.001);
}

}  // namespace
