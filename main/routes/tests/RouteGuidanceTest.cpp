// Route guidance of clsRoute: the passing test CheckPoint and the active point, driven as the
// navigation update drives them (CheckPoint while not finished; on a pass the next point).
#include "main/routes/clsRoute.h"
#include "main/routes/tests/RouteTestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using routetest::GeoKartenautomat;

// A position in decimal degrees, longitude first, in the order AddPoint and CheckPoint take it.
struct Pos {
    double lg, bg;
};

// Drives one route through simulated ship positions without a database. check() only asks whether
// the active point is passed, while step() also moves on to the next one, so a test picks the
// first to probe a line and the second to sail a route.
class RouteGuidanceTest : public ::testing::Test {
protected:
    void SetUp() override { route.Create(0, QStringLiteral("SEE"), false); }
    void points(const std::vector<Pos>& ps)
    {
        for (const Pos& p : ps)
            route.AddPoint(p.lg, p.bg, -1, QString());
    }
    bool check(Pos ship)
    {
        // The flag starts as false on each call and is dropped afterwards; only the return value
        // counts here.
        bool init = false;
        return route.CheckPoint(ship.lg, ship.bg, init);
    }
    // One cycle of the navigation update; the index of the point passed, -1 for none.
    int step(Pos ship)
    {
        // A finished route is not tested again, so step() can go on being called after the last
        // point and keeps returning -1.
        if (route.Ende())
            return -1;
        if (!check(ship))
            return -1;
        // The index must be read before SetPointNext raises it. The ship's position goes along
        // because the side on which the ship stands at activation decides which crossing counts as
        // a pass.
        const int passed = route.PointNext();
        route.SetPointNext(route.PointNext() + 1, ship.lg, ship.bg);
        return passed;
    }

    // ka must stay ahead of route: the initializer of route uses it, and members are built in
    // order of declaration.
    GeoKartenautomat ka;
    clsRoute route{routetest::GeoEnv(ka)};
};

// A position d sea miles from p on the true course c.
Pos Toward(Pos p, double c, double d)
{
    // The course runs clockwise from north, so the sine gives the east part and the cosine the
    // north part. A sea mile is 1/60 degree of latitude; the east part is stretched by the cosine
    // of the latitude. From 0/54, 5 miles on course 10 lead to about 0.0246/54.0821.
    const double r = c * M_PI / 180.0;
    return {p.lg + d * std::sin(r) / 60.0 / std::cos(p.bg * M_PI / 180.0), p.bg + d * std::cos(r) / 60.0};
}

// One row of the passing table: the route, the active index, where the ship was when that point
// became active, and the positions to test in turn.
struct PassCase {
    const char* name;
    std::vector<Pos> route;
    int active;
    Pos activatedAt;
    std::vector<std::pair<Pos, bool>> ship;   // position, expected CheckPoint
};

// The middle point of the second case. Its legs run in on 350 and out on 10, so the line stands
// across their mean, 0. Measured across the 350 leg alone, the ship 0.05 degrees to the east would
// still be about 0.28 miles short of the line at 54.0005.
const Pos kMitte{0.0, 54.0};

const std::vector<PassCase> kPassCases = {
    {"north leg: passes once north of the first point", {{0, 54}, {0, 55}}, 0, {0, 53.9},
     {{{0, 53.95}, false}, {{0.02, 53.9999}, false}, {{-0.02, 54.0001}, true}, {{0, 54.2}, true}}},
    {"middle point of 350 / 10: the line runs east-west",
     {Toward(kMitte, 170, 5), kMitte, Toward(kMitte, 10, 5)}, 1, Toward(kMitte, 170, 2),
     {{{0.05, 53.9995}, false}, {{-0.05, 53.9995}, false}, {{0.05, 54.0005}, true}, {{-0.05, 54.0005}, true}}},
    {"leg due west: crossing the north-south line through the point", {{1, 54}, {0, 54}}, 0, {1.01, 54},
     {{{1.0001, 54.1}, false}, {{0.9999, 54.1}, true}, {{0.9999, 53.9}, true}}},
    {"a ship beyond the line at activation passes by coming back", {{0, 54}, {0, 55}}, 0, {0, 54.1},
     {{{0, 54.2}, false}, {{0, 53.99}, true}}},
    {"last point: the course of the leg into it", {{0, 54}, {0, 55}}, 1, {0, 54.5},
     {{{0, 54.99}, false}, {{0, 55.01}, true}}},
};

TEST_F(RouteGuidanceTest, PassingTable)
{
    for (const PassCase& c : kPassCases) {
        SCOPED_TRACE(c.name);
        route.Reset();
        points(c.route);
        // Sets the active point and the starting side directly. The positions that follow do not
        // advance the route, which is why one case can expect a pass twice in a row.
        route.SetPointNext(c.active, c.activatedAt.lg, c.activatedAt.bg);
        ASSERT_EQ(route.PointNext(), c.active);
        for (const auto& [ship, expected] : c.ship)
            EXPECT_EQ(check(ship), expected) << ship.lg << " " << ship.bg;
    }
    EXPECT_GT(ka.vecDeltaCalls, 0);   // the offsets come from the chart automat
}

TEST_F(RouteGuidanceTest, ZigZagRouteRunByABoatPassesEveryPointOnceInOrder)
{
    const std::vector<Pos> pts = {{9.0, 54.0}, {9.1, 54.05}, {9.0, 54.1}, {9.1, 54.15}, {9.0, 54.2}};
    points(pts);
    // The track begins south-west of the first point and runs on beyond the last one, so both end
    // points are really crossed.
    std::vector<Pos> track = {{8.95, 53.97}};
    for (const Pos& p : pts)
        track.push_back(p);
    track.push_back({8.9, 54.25});
    std::vector<int> passed;
    for (size_t leg = 0; leg + 1 < track.size(); ++leg) {
        for (int i = 0; i < 100; ++i) {
            // The offset of 0.37 keeps the samples off the route points themselves: they lie at
            // 0.0037 to 0.9937 of a leg, so no result hangs on a position exactly on a line.
            const double f = (i + 0.37) / 100.0;
            const Pos ship{track[leg].lg + f * (track[leg + 1].lg - track[leg].lg),
                           track[leg].bg + f * (track[leg + 1].bg - track[leg].bg)};
            const int p = step(ship);
            if (p >= 0)
                passed.push_back(p);
        }
    }
    EXPECT_EQ(passed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(route.Ende());
    // After the last pass the active index equals the number of points, and that is the finished
    // state.
    EXPECT_EQ(route.PointNext(), 5);
}

// With a single point there is no leg to take a course from. The line stands across the course
// from the ship to the point at activation; coming from the east, for instance, it runs
// north-south through longitude 0.
TEST_F(RouteGuidanceTest, SinglePointIsPassedAtRightAnglesToTheCourseFromTheStart)
{
    const struct {
        const char* name;
        Pos start, before, after;
    } cases[] = {
        {"from the south", {0, 53.9}, {0.01, 53.999}, {-0.01, 54.001}},
        {"from the east", {0.2, 54.0}, {0.001, 54.01}, {-0.001, 53.99}},
        {"from the south-west", {-0.1, 53.9}, {-0.0005, 53.9995}, {0.0005, 54.0005}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        route.Reset();
        points({{0, 54}});
        EXPECT_EQ(step(c.start), -1);   // activates the point there
        EXPECT_EQ(route.PointNext(), 0);
        EXPECT_EQ(step(c.before), -1);
        EXPECT_EQ(step(c.after), 0);
        EXPECT_TRUE(route.Ende());
    }
}

// A negative index while no point is active activates point 0 with the side of the ship: a ship
// already beyond the first line does not pass at once.
TEST_F(RouteGuidanceTest, ActivationWithoutActivePointKeepsTheSideItTook)
{
    points({{0, 54}, {0, 55}});
    route.SetPointNext(-1, 0.0, 54.5);
    EXPECT_EQ(route.PointNext(), 0);
    // Point 0 lies at 54 with the leg going north. The ship took the north side at 54.5, so 54.5
    // and 54.6 do not pass and only 53.9 on the other side does.
    EXPECT_FALSE(check({0.0, 54.5}));
    EXPECT_FALSE(check({0.0, 54.6}));
    EXPECT_TRUE(check({0.0, 53.9}));
}

TEST_F(RouteGuidanceTest, NewRouteAfterAFinishedOneIsGuidedFromPointZero)
{
    points({{0, 54}, {0, 55}});
    // Index 2 on a route of two points lies one past the last, which marks it as finished.
    route.SetPointNext(2, 0, 55.1);
    ASSERT_TRUE(route.Ende());
    route.Reset();
    EXPECT_FALSE(route.Ende());
    points({{1, 54}, {1, 55}});
    EXPECT_FALSE(route.Ende());
    // The first step only activates point 0 and notes the side of the ship, so it cannot report a
    // pass.
    EXPECT_EQ(step({1, 53.5}), -1);
    EXPECT_EQ(route.PointNext(), 0);
    EXPECT_EQ(step({1, 54.01}), 0);
    EXPECT_EQ(route.PointNext(), 1);
}

TEST_F(RouteGuidanceTest, StatesAndEdges)
{
    EXPECT_EQ(route.PointNext(), 0);   // none active reads as 0
    // Empty route: finished, False.
    EXPECT_FALSE(check({0, 54}));
    EXPECT_TRUE(route.Ende());
    route.Reset();
    points({{0, 54}, {0, 55}, {0, 56}});
    double lg = 0, bg = 0;
    EXPECT_TRUE(route.SetInitPos(0.5, 53.0));
    EXPECT_TRUE(route.GetInitPos(lg, bg));
    EXPECT_EQ(lg, 0.5);
    route.SetPointNext(1, 0, 54.5);
    // The initial position can be set only while no point is active; with point 1 active the call
    // is refused.
    EXPECT_FALSE(route.SetInitPos(1, 1));
    // Deleting the active point and all after it: the next test makes the route finished.
    route.DelPoint(2);
    // Deleted from the end, so that index 1 still means the same point. One point is left and the
    // active index 1 now equals the count, which the next check takes as finished.
    route.DelPoint(1);
    EXPECT_FALSE(check({0, 54.5}));
    EXPECT_TRUE(route.Ende());
    EXPECT_EQ(route.PointNext(), 1);
    // The index is taken as given, even far beyond the last point, and reads back unchanged.
    route.SetPointNext(7, 0, 0);
    EXPECT_EQ(route.PointNext(), 7);
}

TEST_F(RouteGuidanceTest, EditingRaisesDataChangedAndRenumbers)
{
    QSignalSpy spy(&route, &clsRoute::DataChanged);
    points({{0, 54}, {0, 55}});
    // Index 0 inserts behind point 0, where -1 appends. The old second point moves to index 2 and
    // its number, always the index plus one, becomes 3.
    route.AddPoint(1, 54.5, 0, QStringLiteral("neu"));
    EXPECT_EQ(route.PointName(1), QStringLiteral("neu"));
    double lg = 0, bg = 0, rwk = -1, dist = -1;
    qint32 nr = 0;
    QString name;
    ASSERT_TRUE(route.GetPointData(1, lg, bg, nr, name, rwk, dist));
    EXPECT_EQ(nr, 2);
    ASSERT_TRUE(route.GetPointData(2, lg, bg, nr, name, rwk, dist));
    EXPECT_EQ(nr, 3);
    // The last point has no leg after it, so both values are set to 0.
    EXPECT_EQ(rwk, 0.0);
    EXPECT_EQ(dist, 0.0);
    // Two points and one insertion make three signals; reading with GetPointData raises none.
    EXPECT_EQ(spy.count(), 3);
    EXPECT_FALSE(route.DelPoint(-1));   // refused, still raised
    EXPECT_EQ(spy.count(), 4);
    route.setPointName(9, QStringLiteral("x"));   // no such point: nothing
    EXPECT_EQ(spy.count(), 4);
    double d = -1;
    qint32 n = -1;
    route.Distance(d, n, 2);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(n, 3);
}

}  // namespace
