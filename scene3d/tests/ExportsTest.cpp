// Results of the exported setters and track functions (no drawing involved).
#include "scene3d/SceneState.h"
#include "scene3d/ZRM3D.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The scene is one static object for the whole process, so what a test stores would outlast it;
// the checks on an empty track list and on tracks[0] need a fresh start.
class Exports : public ::testing::Test {
protected:
    void SetUp() override { scenetest::resetScene(); }
    void TearDown() override { scenetest::resetScene(); }
};

TEST_F(Exports, TrackListResults)
{
    EXPECT_EQ(zrgTrackDelete(5), -1);                     // empty list
    EXPECT_EQ(zrgTrackConfig(5, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0), -1);
    const ZrgTrackPoint pts[] = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(zrgTrackData(5, 2, pts), -1);
    EXPECT_EQ(zrgTrackAdd(6), 6);
    EXPECT_EQ(zrgTrackConfig(6, 1, 7, 1, 2, 4, 1, 2.5, 1, 10, 20), 6);
    EXPECT_EQ(zrgTrackData(6, 2, pts), 2);
    EXPECT_EQ(zrgTrackAdd(6), 6);                         // the second add changes nothing
    EXPECT_EQ(zrgTrackAdd(1), 1);                         // nor does a new track
    // A reference to the live list, not a copy, so the checks below see later calls. New tracks go
    // to the end, which makes tracks[0] id 6 until it is deleted.
    const auto& tracks = zrm3d::scene().tracks;
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].points.size(), 2u);
    EXPECT_EQ(tracks[0].lineWidth, 4);
    EXPECT_TRUE(tracks[0].showLines);                     // any non-zero switch is on
    EXPECT_EQ(tracks[0].link, 1);
    // An unknown id gives -2 while other tracks exist; -1 is kept for an empty list.
    EXPECT_EQ(zrgTrackDelete(5), -2);
    // A null array is accepted with count 0 and clears the points.
    EXPECT_EQ(zrgTrackData(6, 0, nullptr), 0);
    EXPECT_TRUE(tracks[0].points.empty());
    EXPECT_EQ(zrgTrackDelete(6), 6);
    EXPECT_EQ(tracks.size(), 1u);
}

TEST_F(Exports, NegativeCountsAndMissingArraysAreRefusedWithoutChange)
{
    ASSERT_EQ(zrgTrackAdd(3), 3);
    const ZrgTrackPoint pts[] = {{1, 2, 3}};
    ASSERT_EQ(zrgTrackData(3, 1, pts), 1);
    // Both refusals come before the old points are cleared, so the one stored point survives.
    EXPECT_EQ(zrgTrackData(3, -4, pts), -1);
    EXPECT_EQ(zrgTrackData(3, 2, nullptr), -1);
    EXPECT_EQ(zrm3d::scene().tracks[0].points.size(), 1u);

    const double radii[] = {100, 200};
    ASSERT_EQ(zrgAbstandsringe(1, 0, 0, 2, radii, 0, 1), 0);
    EXPECT_EQ(zrgAbstandsringe(1, 0, 0, -1, radii, 0, 1), -1);
    EXPECT_EQ(zrgAbstandsringe(1, 0, 0, 3, nullptr, 0, 1), -1);
    EXPECT_EQ(zrm3d::scene().rings.radii.size(), 2u);
    // Radii are stored times 0.01, so 200 becomes 2.0.
    EXPECT_DOUBLE_EQ(zrm3d::scene().rings.radii[1], 2.0);

    const int32_t a[] = {1}, b[] = {2};
    EXPECT_EQ(MarkierePfad(a, b, -1, 0, 1), -1);
    EXPECT_EQ(MarkierePfad(nullptr, b, 1, 0, 1), -1);
    EXPECT_EQ(MarkierePfad(a, b, 1, 0, 1), 0);
}

TEST_F(Exports, SetterResultsAndStoredValues)
{
    EXPECT_EQ(zrgPeilung(5, 1, 100, 100, 0, 0, 0, 1), 0);    // outside the slots: ignored
    EXPECT_EQ(zrgPeilung(-1, 1, 100, 100, 0, 0, 0, 1), 0);
    // An ignored index also answers 0, so only the records can show that nothing was stored.
    for (const auto& b : zrm3d::scene().bearings)
        EXPECT_FALSE(b.on);
    EXPECT_EQ(SetShipParams(2, 45, 1.5), 2);
    EXPECT_EQ(SetGeoPos(1, 2, 3, 4, 77), 77);
    EXPECT_EQ(zrgInitializeObjects(9), 0);
    zrgSetModel(1, 50, 30, 1000, 2000);
    EXPECT_TRUE(zrm3d::scene().models[1].active);
    EXPECT_DOUBLE_EQ(zrm3d::scene().models[1].scale, 0.5);
    // The index is checked before the active flags are cleared; in the other order model 1 would
    // be switched off here.
    zrgSetModel(7, 50, 30, 0, 0);                              // index 5 or more: nothing
    EXPECT_TRUE(zrm3d::scene().models[1].active);
    zrgSetModel(2, 50, 30, 0, 0);                              // one slot active at a time
    EXPECT_FALSE(zrm3d::scene().models[1].active);
    zrgVorauspeilung(1, 100, 200, 33, 50, 400, 0, 1);
    // Lengths are scaled by 0.01 (400 gives 4.0), while the angle is stored as passed.
    EXPECT_DOUBLE_EQ(zrm3d::scene().advance.length, 4.0);
    EXPECT_DOUBLE_EQ(zrm3d::scene().advance.angle, 33.0);
    EXPECT_EQ(LoadKanalData(0, 0, 0, 0, 0), -200);            // no database: nothing loaded
}

}  // namespace
