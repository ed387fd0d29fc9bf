// The track polyline: numbering and edits, leg course and distance, hit tests in field pixels,
// and what reaches the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "KaTestSupport.h"
#include "chartautomat/TrackAnbindung.h"
#include "chartautomat/clsTrack.h"
#include "chartautomat/interfaces/testing/FakeTrack.h"

namespace {

// A track bound to a recording scene; points convert to field pixels through a table the test
// fills (unknown positions give (0, 0), as a failed conversion of the automat does).
class TrackTest : public ::testing::Test {
protected:
    // The callbacks capture this and the tracks keep a pointer to anbindung_, so the fixture has
    // to outlive them. It does, because the tests create their tracks as local variables.
    TrackTest() : scene_(std::make_shared<std::vector<SceneAufruf>>())
    {
        anbindung_.scene = &scene_;
        anbindung_.geoInMapPixel = [this](double lg, double bg, int32_t& x, int32_t& y) {
            // The lookup compares doubles exactly, so Pixel() and TrackDataAddPoint must be given
            // the same literals. On a miss x and y are left as the caller set them.
            auto it = pixel_.find({lg, bg});
            if (it == pixel_.end())
                return false;
            x = it->second.first;
            y = it->second.second;
            return true;
        };
        // Counts the requests to redraw the chart, which are separate from what the track hands to
        // the scene.
        anbindung_.karteAnzeigen = [this] { ++gezeichnet_; };
    }

    void Pixel(double lg, double bg, int32_t x, int32_t y) { pixel_[{lg, bg}] = {x, y}; }

    struct Punkt {
        double lg, bg;
        int32_t nr;
        QString name;
    };
    // Reads a point by its index from 0, whereas the nr it returns counts from 1. The start values
    // differ from all points used here, so an output that was not written stands out.
    Punkt Lies(clsTrack& t, int32_t i)
    {
        Punkt p{-1, -1, -1, QStringLiteral("unberührt")};
        EXPECT_TRUE(t.TrackDataPosPoint(i, p.lg, p.bg, p.nr, &p.name)) << i;
        return p;
    }

    RecordingScene scene_;
    ka::TrackAnbindung anbindung_;
    std::map<std::pair<double, double>, std::pair<int32_t, int32_t>> pixel_;
    int gezeichnet_ = 0;
};

TEST_F(TrackTest, AppendOnEmptyTrackGivesNumberOne)
{
    clsTrack t(&anbindung_);
    // The third argument is the index of the point to insert after; -1 appends.
    EXPECT_TRUE(t.TrackDataAddPoint(10.0, 54.0, -1));
    ASSERT_EQ(t.NoPoint(), 1);
    const Punkt p = Lies(t, 0);
    EXPECT_EQ(p.nr, 1);
    EXPECT_DOUBLE_EQ(p.lg, 10.0);
    EXPECT_DOUBLE_EQ(p.bg, 54.0);
    EXPECT_TRUE(p.name.isEmpty());
}

TEST_F(TrackTest, InsertAfterFirstPointRenumbersTheRest)
{
    clsTrack t(&anbindung_);
    t.TrackDataAddPoint(1, 50, -1, QStringLiteral("A"));
    t.TrackDataAddPoint(2, 50, -1, QStringLiteral("B"));
    t.TrackDataAddPoint(3, 50, 7, QStringLiteral("C"));   // beyond the end: appended
    // Inserting after index 0 turns A, B, C into A, N, B, C. B and C move up by one, and their
    // numbers go from 2 and 3 to 3 and 4.
    t.TrackDataAddPoint(1.5, 50, 0, QStringLiteral("N"));
    ASSERT_EQ(t.NoPoint(), 4);
    const char* namen[] = {"A", "N", "B", "C"};
    const double lgs[] = {1, 1.5, 2, 3};
    for (int i = 0; i < 4; ++i) {
        const Punkt p = Lies(t, i);
        EXPECT_EQ(p.nr, i + 1) << i;
        EXPECT_EQ(p.name, QString::fromLatin1(namen[i])) << i;
        EXPECT_DOUBLE_EQ(p.lg, lgs[i]) << i;
    }
}

// A point given without a name has none: neither the name of the point it was inserted after
// nor that of a point removed before.
TEST_F(TrackTest, PointWithoutNameInheritsNoName)
{
    clsTrack t(&anbindung_);
    t.TrackDataAddPoint(1, 50, -1, QStringLiteral("Start"));
    t.TrackDataAddPoint(2, 50, -1, QStringLiteral("Ziel"));
    t.TrackDataAddPoint(1.5, 50, 0);
    EXPECT_TRUE(Lies(t, 1).name.isEmpty());
    EXPECT_EQ(Lies(t, 2).name, QStringLiteral("Ziel"));

    clsTrack u(&anbindung_);
    u.TrackDataAddPoint(1, 50, -1, QStringLiteral("Alt"));
    // Leaves an empty track whose storage has already held a named point, the state in which an
    // old name could turn up again.
    ASSERT_TRUE(u.TrackDataDelPoint(0));
    u.TrackDataAddPoint(2, 51, -1);
    EXPECT_TRUE(Lies(u, 0).name.isEmpty());
    EXPECT_EQ(Lies(u, 0).nr, 1);
}

TEST_F(TrackTest, DeleteRenumbersAndRefusesBadIndices)
{
    clsTrack t(&anbindung_);
    for (int i = 0; i < 4; ++i)
        t.TrackDataAddPoint(i, 50, -1, QString::number(i));
    EXPECT_FALSE(t.TrackDataDelPoint(-1));
    // With four points the last index is 3, so 4 is the first one past the end. A refused call
    // must leave the count as it was.
    EXPECT_FALSE(t.TrackDataDelPoint(4));
    EXPECT_EQ(t.NoPoint(), 4);
    // The names stay with their points while the numbers close up: the point named "2" now has
    // number 2 instead of 3.
    ASSERT_TRUE(t.TrackDataDelPoint(1));
    ASSERT_EQ(t.NoPoint(), 3);
    const char* namen[] = {"0", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Lies(t, i).nr, i + 1);
        EXPECT_EQ(Lies(t, i).name, QString::fromLatin1(namen[i]));
    }
}

TEST_F(TrackTest, EditMovesAndRenamesUnlessNameIsKeepMark)
{
    clsTrack t(&anbindung_);
    t.TrackDataAddPoint(1, 50, -1, QStringLiteral("Boje"));
    t.TrackDataAddPoint(2, 50, -1, QStringLiteral("Tonne"));
    // The name "#x" tells the edit to keep the present name. The position is still moved.
    ASSERT_TRUE(t.TrackDataEditPoint(1.25, 50.5, 0, QStringLiteral("#x")));
    Punkt p = Lies(t, 0);
    EXPECT_DOUBLE_EQ(p.lg, 1.25);
    EXPECT_DOUBLE_EQ(p.bg, 50.5);
    EXPECT_EQ(p.name, QStringLiteral("Boje"));
    EXPECT_EQ(p.nr, 1);
    ASSERT_TRUE(t.TrackDataEditPoint(2.5, 50, 1, QStringLiteral("Hafen")));
    EXPECT_EQ(Lies(t, 1).name, QStringLiteral("Hafen"));
    // Leaving the name out is not the same as the keep mark: it clears the name.
    ASSERT_TRUE(t.TrackDataEditPoint(2.5, 50, 1));
    EXPECT_TRUE(Lies(t, 1).name.isEmpty());
    EXPECT_FALSE(t.TrackDataEditPoint(0, 0, 2, QStringLiteral("X")));
    EXPECT_FALSE(t.TrackDataEditPoint(0, 0, -1));
}

TEST_F(TrackTest, SetReplacesAllPointsAndCutsToTheArrays)
{
    clsTrack t(&anbindung_);
    t.TrackDataAddPoint(9, 9, -1, QStringLiteral("weg"));
    // Five points are announced but the arrays hold three, so three are taken. The earlier point
    // and its name are gone.
    t.TrackDataSet(5, {1, 2, 3}, {50, 51, 52});
    ASSERT_EQ(t.NoPoint(), 3);
    EXPECT_EQ(Lies(t, 2).nr, 3);
    EXPECT_DOUBLE_EQ(Lies(t, 2).bg, 52);
    EXPECT_TRUE(Lies(t, 0).name.isEmpty());
    // A negative count is treated as zero and empties the track, although the arrays do hold a
    // point.
    t.TrackDataSet(-2, {1}, {2});
    EXPECT_EQ(t.NoPoint(), 0);
}

// Course and length of the leg to the next point, in sea miles: 1 minute of latitude is one
// sea mile; a minute of longitude at latitude b is cos(b) sea miles.
struct LegFall {
    const char* name;
    double lg1, bg1, lg2, bg2;
    double kurs, distanz;
};
using helmtest::PrintTo;   // the cases print as their names

class TrackLegTest : public TrackTest, public ::testing::WithParamInterface<LegFall> {};

TEST_P(TrackLegTest, CourseAndDistanceOfTheLeg)
{
    const LegFall& f = GetParam();
    clsTrack t(&anbindung_);
    t.TrackDataAddPoint(f.lg1, f.bg1, -1);
    t.TrackDataAddPoint(f.lg2, f.bg2, -1);
    double lg = 0, bg = 0, kurs = -1, dist = -1;
    int32_t nr = 0;
    // The course and distance are worked out on reading, from point 0 to point 1. Both start at -1
    // so that the zeros expected for the last point further down must really have been written.
    ASSERT_TRUE(t.TrackDataPosPoint(0, lg, bg, nr, nullptr, &kurs, &dist));
    EXPECT_NEAR(kurs, f.kurs, 1e-6);
    EXPECT_NEAR(dist, f.distanz, 1e-9);
    // The last point has no leg.
    ASSERT_TRUE(t.TrackDataPosPoint(1, lg, bg, nr, nullptr, &kurs, &dist));
    EXPECT_EQ(kurs, 0.0);
    EXPECT_EQ(dist, 0.0);
}

const double kCos54 = std::cos(54.0 * ka::kGradInRad);
// Just west of north: the course stays just below 360.
const double kFastNordDx = -0.01 * 60.0 * std::cos(54.125 * ka::kGradInRad);
const double kFastNordKurs = 360.0 + std::atan2(kFastNordDx, 15.0) * 180.0 / M_PI;
// Half a degree of longitude is 30 minutes, at latitude 54 about 30 * 0.588 = 17.6 sea miles. Two
// equal points have no direction; the course is then 90 with length 0.
INSTANTIATE_TEST_SUITE_P(
    Legs, TrackLegTest,
    ::testing::Values(LegFall{"Ost", 10.0, 54.0, 10.5, 54.0, 90.0, 30.0 * kCos54},
                      LegFall{"Nord", 10.0, 54.0, 10.0, 54.25, 0.0, 15.0},
                      LegFall{"West", 10.5, 54.0, 10.0, 54.0, 270.0, 30.0 * kCos54},
                      LegFall{"Sued", 10.0, 54.25, 10.0, 54.0, 180.0, 15.0},
                      LegFall{"Gleich", 10.0, 54.0, 10.0, 54.0, 90.0, 0.0},
                      LegFall{"FastNord", 10.0, 54.0, 9.99, 54.25, kFastNordKurs,
                              std::hypot(kFastNordDx, 15.0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackTest, PosPointWithBadIndexLeavesOutsAlone)
{
    clsTrack t(&anbindung_);
    t.TrackDataAddPoint(1, 2, -1);
    double lg = 7, bg = 8, kurs = 9, dist = 10;
    int32_t nr = 11;
    QString name = QStringLiteral("bleibt");
    // The two indices just outside a track of one point. All outputs must keep their values, the
    // optional ones included.
    for (int32_t i : {-1, 1}) {
        EXPECT_FALSE(t.TrackDataPosPoint(i, lg, bg, nr, &name, &kurs, &dist));
        EXPECT_EQ(lg, 7);
        EXPECT_EQ(bg, 8);
        EXPECT_EQ(nr, 11);
        EXPECT_EQ(name, QStringLiteral("bleibt"));
        EXPECT_EQ(kurs, 9);
        EXPECT_EQ(dist, 10);
    }
}

TEST_F(TrackTest, DistanceAlongThePolylineFromTheStartPoint)
{
    clsTrack t(&anbindung_);
    double d = -1;
    int32_t n = -1;
    // Unlike a refused TrackDataPosPoint, a failed measurement does write its outputs: the
    // distance becomes 0 and n the number of points.
    EXPECT_FALSE(t.Distance(d, n));
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(n, 0);

    t.TrackDataAddPoint(10.0, 54.0, -1);
    t.TrackDataAddPoint(10.0, 54.25, -1);   // 15 sm north
    t.TrackDataAddPoint(10.0, 54.5, -1);    // 15 sm north
    t.TrackDataAddPoint(10.0, 54.0, -1);    // 30 sm back south
    // The legs are added up as 15 + 15 + 30, even though the track ends where it began.
    ASSERT_TRUE(t.Distance(d, n));
    EXPECT_NEAR(d, 60.0, 1e-9);
    EXPECT_EQ(n, 4);
    // Starting at index 2 leaves just the last leg of 30 sea miles. The count still covers the
    // whole track, not the points from the start on.
    ASSERT_TRUE(t.Distance(d, n, 2));
    EXPECT_NEAR(d, 30.0, 1e-9);
    // No leg after the start point, or a start before the first point: nothing measured.
    for (int32_t start : {3, 4, 100, -1}) {
        // Set anew before each call, because the call before has already left a 0 there.
        d = -1;
        EXPECT_FALSE(t.Distance(d, n, start)) << start;
        EXPECT_EQ(d, 0.0) << start;
        EXPECT_EQ(n, 4) << start;
    }
}

// SearchPoint: a box of 10 x 10 pixels around the point, its border excluded.
struct SuchFall {
    // Offsets from the pixel of the first point, not positions on the field.
    double dx, dy;
    int32_t erwartet;
};

// These cases carry no name, so the offsets are printed instead. The test library finds the
// function through the namespace of SuchFall, so it has to stay beside the type.
void PrintTo(const SuchFall& c, std::ostream* os) { *os << "dx " << c.dx << ", dy " << c.dy; }

class TrackSearchTest : public TrackTest, public ::testing::WithParamInterface<SuchFall> {};

TEST_P(TrackSearchTest, PointBoxExcludesItsBorder)
{
    clsTrack t(&anbindung_);
    t.Init(2, true);
    t.TrackDataAddPoint(10.0, 54.0, -1);
    t.TrackDataAddPoint(10.1, 54.0, -1);
    Pixel(10.0, 54.0, 1000, 1200);
    Pixel(10.1, 54.0, 1003, 1200);   // overlapping boxes: the first point wins
    t.TrackDataShow3D(255, 2, -1);
    const SuchFall& f = GetParam();
    EXPECT_EQ(t.SearchPoint(1000 + f.dx, 1200 + f.dy), f.erwartet) << f.dx << "," << f.dy;
}

// The first box reaches from 995 to 1005 and the second from 998 to 1008. Offset 4.9 lies in both
// and gives point 0, 5 is on the border of the first and inside the second, and 8 is on the border
// of the second and gives -1.
INSTANTIATE_TEST_SUITE_P(Borders, TrackSearchTest,
                         ::testing::Values(SuchFall{0, 0, 0}, SuchFall{4.9, 0, 0},
                                           SuchFall{-4.9, 4.9, 0}, SuchFall{-5, 0, -1},
                                           SuchFall{0, 5, -1}, SuchFall{0, -5, -1},
                                           SuchFall{5, 0, 1}, SuchFall{7.9, 0, 1},
                                           SuchFall{8, 0, -1}));

// PointOnRoute: within 5 pixels vertically of a leg (horizontally for a vertical leg), the
// borders included, between the leg's ends.
struct LegTreffer {
    const char* name;
    double x, y;
    bool getroffen;
    // Index of the point the leg starts from, or -1 when nothing is hit.
    int32_t vorher;
};

class TrackOnRouteTest : public TrackTest, public ::testing::WithParamInterface<LegTreffer> {};

TEST_P(TrackOnRouteTest, LegHitBorders)
{
    // Leg 0: (100, 100) to (100, 200), vertical. Leg 1: (100, 200) to (300, 300), m = 0.5.
    clsTrack t(&anbindung_);
    // Init empties the track, so it has to come before the points are added.
    t.Init(2, true);
    t.TrackDataAddPoint(1, 1, -1);
    t.TrackDataAddPoint(2, 2, -1);
    t.TrackDataAddPoint(3, 3, -1);
    Pixel(1, 1, 100, 100);
    Pixel(2, 2, 100, 200);
    Pixel(3, 3, 300, 300);
    t.TrackDataShow3D(0, 1, -1);
    const LegTreffer& f = GetParam();
    // Neither an index nor the -1 of a miss, so the comparison proves that vorher is written in
    // both outcomes.
    int32_t vorher = 99;
    EXPECT_EQ(t.PointOnRoute(f.x, f.y, vorher), f.getroffen);
    EXPECT_EQ(vorher, f.vorher);
}

// At x = 200 the slanted leg is at y = 200 + 0.5 * 100 = 250, so 245 and 255 still hit and 256
// misses. The point (100, 200) ends leg 0 and starts leg 1; the earlier leg is reported.
INSTANTIATE_TEST_SUITE_P(
    Borders, TrackOnRouteTest,
    ::testing::Values(LegTreffer{"VertikalMitte", 100, 150, true, 0},
                      LegTreffer{"VertikalRechts5", 105, 150, true, 0},
                      LegTreffer{"VertikalLinks5", 95, 150, true, 0},
                      LegTreffer{"VertikalRechts51", 105.1, 150, false, -1},
                      LegTreffer{"VertikalUnterhalb", 100, 99, false, -1},
                      LegTreffer{"VertikalEnde", 100, 200, true, 0},
                      LegTreffer{"SchraegAufLinie", 200, 250, true, 1},
                      LegTreffer{"SchraegOben5", 200, 255, true, 1},
                      LegTreffer{"SchraegUnten5", 200, 245, true, 1},
                      LegTreffer{"SchraegOben6", 200, 256, false, -1},
                      LegTreffer{"SchraegHinterEnde", 300.5, 300, false, -1},
                      LegTreffer{"Weit", 1000, 1000, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackTest, OnePointTrackIsNeverOnRoute)
{
    clsTrack t(&anbindung_);
    t.Init(2, true);
    t.TrackDataAddPoint(1, 1, -1);
    Pixel(1, 1, 100, 100);
    t.TrackDataShow3D(0, 1, -1);
    int32_t vorher = 5;
    // The position is exactly on the single point, but without a second one there is no leg to be
    // on.
    EXPECT_FALSE(t.PointOnRoute(100, 100, vorher));
    EXPECT_EQ(vorher, -1);
}

// Hit tests use the pixels of the last drawing: a point added since is not found until the
// next TrackDataShow3D.
TEST_F(TrackTest, HitTestsUseThePixelsOfTheLastDrawing)
{
    clsTrack t(&anbindung_);
    t.Init(2, true);
    t.TrackDataAddPoint(1, 1, -1);
    Pixel(1, 1, 100, 100);
    Pixel(2, 2, 500, 500);
    t.TrackDataShow3D(0, 1, -1);
    t.TrackDataAddPoint(2, 2, -1);
    EXPECT_EQ(t.SearchPoint(500, 500), -1);
    t.TrackDataShow3D(0, 1, -1);
    EXPECT_EQ(t.SearchPoint(500, 500), 1);
}

TEST_F(TrackTest, InitBindsASceneTrackAndAnswersFalse)
{
    clsTrack t(&anbindung_);
    t.TrackDataAddPoint(1, 1, -1);
    // False is the normal answer and no sign of failure: the checks below show that the track was
    // bound. The point added before is dropped.
    EXPECT_FALSE(t.Init(3, true));
    EXPECT_EQ(t.NoPoint(), 0);
    EXPECT_EQ(t.TrackID(), 3);
    EXPECT_EQ(scene_.trackCalls, QStringList{QStringLiteral("add(3)")});
    EXPECT_EQ(scene_.tracks.count(3), 1u);
}

TEST_F(TrackTest, TrackNotShownNeverTouchesTheScene)
{
    {
        // The inner block ends the track's life before the check, so its destructor is covered as
        // well as Delete().
        clsTrack t(&anbindung_);
        EXPECT_FALSE(t.Init(4, false));
        t.TrackDataAddPoint(1, 1, -1);
        Pixel(1, 1, 100, 100);
        // The last argument asks for the chart to be redrawn. A track that is not shown ignores
        // that too, so gezeichnet_ stays 0.
        EXPECT_FALSE(t.TrackDataShow3D(255, 2, 0, true));
        EXPECT_EQ(t.SearchPoint(100, 100), -1);   // pixels never computed
        t.Delete();
    }
    EXPECT_TRUE(scene_.trackCalls.isEmpty());
    EXPECT_EQ(gezeichnet_, 0);
}

TEST_F(TrackTest, Show3DHandsSettingsAndPixelsToTheScene)
{
    clsTrack t(&anbindung_);
    t.Init(2, true);
    t.setLngFarbePunkte(65280);
    t.TrackLayout(1, 0);
    t.setDblZPos(0.5);
    t.TrackDataAddPoint(1, 1, -1);
    t.TrackDataAddPoint(2, 2, -1);
    // The initial point is stored as a position and converted when the track is drawn, which is
    // why its pixel may be filled in afterwards.
    t.TrackDataInitialPoint(true, 3, 3);
    Pixel(1, 1, 100, 110);
    Pixel(2, 2, 200, 220);
    Pixel(3, 3, 50, 60);
    scene_.trackCalls.clear();
    EXPECT_FALSE(t.TrackDataShow3D(255, 3, 1));
    // Traced from the calls above: track 2, the two layout values in reverse order (0, 1), point
    // colour 65280, then 255, 3 and 1 from TrackDataShow3D, height 0.5, and the initial point
    // switched on at pixel (50, 60). The settings reach the scene before the points do.
    EXPECT_EQ(scene_.trackCalls,
              (QStringList{QStringLiteral("config(2,0,1,65280,255,3,1,0.5,1,50,60)"),
                           QStringLiteral("data(2,2)")}));
    const auto& pts = scene_.tracks[2].points;
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, 100);
    EXPECT_EQ(pts[0].y, 110);
    EXPECT_EQ(pts[0].number, 1);
    EXPECT_EQ(pts[1].x, 200);
    EXPECT_EQ(pts[1].number, 2);
    EXPECT_EQ(gezeichnet_, 0);

    // Without a valid initial point the link is off and its pixel (0, 0).
    t.TrackDataInitialPoint(false, 3, 3);
    scene_.trackCalls.clear();
    t.TrackDataShow3D(255, 3, -1, true);
    EXPECT_EQ(scene_.trackCalls.value(0), QStringLiteral("config(2,0,1,65280,255,3,-1,0.5,0,0,0)"));
    EXPECT_EQ(gezeichnet_, 1);
}

TEST_F(TrackTest, HidingEmptiesTheSceneTrackButKeepsThePoints)
{
    clsTrack t(&anbindung_);
    t.Init(6, true);
    t.TrackDataAddPoint(1, 1, -1);
    t.TrackDataAddPoint(2, 2, -1);
    t.TrackDataInitialPoint(true, 1, 1);
    t.TrackDataShow3D(16711680, 2, -1);
    // No pixels were filled in, so both conversions fail. The points are handed over all the same
    // and keep their places.
    ASSERT_EQ(scene_.tracks[6].points.size(), 2u);
    scene_.trackCalls.clear();
    // The last argument hides the track. The initial point is still valid, yet it is sent as
    // switched off so that no link remains on the chart.
    t.TrackDataShow3D(16711680, 2, -1, false, true);
    EXPECT_EQ(scene_.trackCalls,
              (QStringList{QStringLiteral("config(6,1,1,0,16711680,2,-1,-1,0,0,0)"),
                           QStringLiteral("data(6,0)")}));
    EXPECT_TRUE(scene_.tracks[6].points.empty());
    EXPECT_EQ(t.NoPoint(), 2);
    t.TrackDataShow3D(16711680, 2, -1);
    EXPECT_EQ(scene_.tracks[6].points.size(), 2u);
}

// A drawing of the chart started by the track may draw the same track again: the second call
// does nothing.
TEST_F(TrackTest, Show3DIsNotReentered)
{
    clsTrack t(&anbindung_);
    t.Init(2, true);
    t.TrackDataAddPoint(1, 1, -1);
    int innen = 0;
    // Replacing the callback after the track was created works because the track looks it up in
    // the binding at the time of use.
    anbindung_.karteAnzeigen = [&] {
        ++innen;
        scene_.trackCalls.clear();
        // This inner call asks for a redraw again. Without the guard it would come back to this
        // callback over and over until the stack ran out.
        t.TrackDataShow3D(0, 1, -1, true);
        EXPECT_TRUE(scene_.trackCalls.isEmpty());
    };
    t.TrackDataShow3D(0, 1, -1, true);
    EXPECT_EQ(innen, 1);
    // Afterwards the track draws again.
    scene_.trackCalls.clear();
    // Shows that the guard is released after the outer call; a guard left set would silence the
    // track for good.
    t.TrackDataShow3D(0, 1, -1);
    EXPECT_EQ(scene_.trackCalls.size(), 2);
}

TEST_F(TrackTest, DeleteAndEndOfObjectRemoveTheSceneTrack)
{
    {
        clsTrack t(&anbindung_);
        t.Init(2, true);
        t.TrackDataAddPoint(1, 1, -1);
        EXPECT_FALSE(t.Delete());
        EXPECT_EQ(t.NoPoint(), 0);
        // With the number back at -1 the destructor has nothing left to remove, so the list below
        // holds a single delete(2). The track u is removed by its destructor alone.
        EXPECT_EQ(t.TrackID(), -1);
        EXPECT_EQ(scene_.tracks.count(2), 0u);
        clsTrack u(&anbindung_);
        u.Init(3, true);
    }
    EXPECT_EQ(scene_.trackCalls, (QStringList{QStringLiteral("add(2)"), QStringLiteral("delete(2)"),
                                              QStringLiteral("add(3)"), QStringLiteral("delete(3)")}));
}

// Tracks of the main program reach whichever automat is published when they are used.
TEST_F(TrackTest, TrackWithoutBindingUsesThePublishedOne)
{
    clsTrack t;
    t.Init(1, true);   // no automat yet: nothing to bind
    EXPECT_TRUE(scene_.trackCalls.isEmpty());
    // Publishing does not bind tracks that already exist. The second Init is what adds this one to
    // the scene, as the first found no binding.
    ka::TrackAnbindungVeroeffentlichen(&anbindung_);
    t.Init(1, true);
    t.TrackDataAddPoint(1, 1, -1);
    Pixel(1, 1, 42, 43);
    t.TrackDataShow3D(0, 1, -1);
    EXPECT_EQ(scene_.trackCalls, (QStringList{QStringLiteral("add(1)"),
                                              QStringLiteral("config(1,1,1,0,0,1,-1,-1,0,0,0)"),
                                              QStringLiteral("data(1,1)")}));
    EXPECT_EQ(t.SearchPoint(42, 43), 0);
    ka::TrackAnbindung andere;
    // Taking back names the binding meant, so an automat that goes away cannot withdraw one that
    // another has published since.
    ka::TrackAnbindungZuruecknehmen(&andere);   // not the published one: stays
    EXPECT_EQ(ka::VeroeffentlichteTrackAnbindung(), &anbindung_);
    // The published pointer is shared by the whole program and points into this fixture. It has to
    // be taken back before the test ends, or later tests would find a pointer to a destroyed
    // object.
    ka::TrackAnbindungZuruecknehmen(&anbindung_);
    EXPECT_EQ(ka::VeroeffentlichteTrackAnbindung(), nullptr);
    t.Delete();   // automat gone: the points go, the scene is not reached
    // Still the add, config and data calls from above, with no delete among them.
    EXPECT_EQ(scene_.trackCalls.size(), 3);
}

TEST_F(TrackTest, DefaultsOfTheDisplaySettings)
{
    clsTrack t(&anbindung_);
    EXPECT_EQ(t.intZeichnenPunkte(), 1);
    EXPECT_EQ(t.intZeichnenLinien(), 1);
    EXPECT_EQ(t.lngFarbePunkte(), 0);
    EXPECT_EQ(t.lngAktiverPunkt(), -1);
    EXPECT_EQ(t.dblZPos(), -1.0);
    EXPECT_EQ(t.TrackID(), -1);
    // Here too false is the plain answer, even for a valid initial point.
    EXPECT_FALSE(t.TrackDataInitialPoint(true, 1, 2));
}

// The fake keeps the points it was given, so that callers' tests can read them back.
TEST(FakeTrackTest, RecordsCallsAndKeepsPoints)
{
    // Declared before the fake that writes to it, so it is destroyed after the fake.
    testfakes::Recorder rec;
    testfakes::FakeTrack t(rec);
    // The calls go through the interface, as they do in the callers under test. Default arguments
    // are therefore those declared in ITrack.
    ITrack& it = t;
    it.Init(2, true);
    it.TrackDataAddPoint(1, 2, -1, QStringLiteral("A"));
    // The fake follows the keep mark of the real track, so callers' tests see the position change
    // while the name stays.
    it.TrackDataEditPoint(3, 4, 0, QStringLiteral("#x"));
    double lg = 0, bg = 0;
    int32_t nr = 0;
    QString name;
    ASSERT_TRUE(it.TrackDataPosPoint(0, lg, bg, nr, &name));
    EXPECT_EQ(lg, 3);
    EXPECT_EQ(name, QStringLiteral("A"));
    EXPECT_EQ(rec.calls.value(0), QStringLiteral("Track.Init(2,true)"));
    EXPECT_EQ(rec.count(QStringLiteral("Track.TrackDataAddPoint(1,2,-1,A)")), 1);
}

}  // namespace
