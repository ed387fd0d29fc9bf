// Reading the inland database and placing its points in the field.
#include "scene3d/InlandOverlay.h"

#include "SceneTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <clocale>
#include <cmath>

using namespace zrm3d;
using scenetest::FixturePoint;

namespace {

class InlandData : public helmtest::TempDirTest {
protected:
    QString db() const { return path(QStringLiteral("Kanal.mdb")); }
};

TEST_F(InlandData, ReadsWaterwaysWithTheirPointsInNumberOrder)
{
    ASSERT_TRUE(scenetest::makeInlandDatabase(
        db(), {{7, QStringLiteral("Mittellandkanal")}, {9, QStringLiteral("Elbe")}},
        {{101, 7, 2, "9.5", "52.3"},
         {100, 7, 1, "9.4", "52.2"},
         {102, 7, 3, "7,123", "52,5"},        // decimal comma in a text
         {103, 7, 4, "", "52.6"},             // no position: left out
         {200, 9, 1, "35.25", "1.5"},         // outside the old fixed bounds: still read
         {201, 9, 2, "-4.0", "62.0"}}));
    InlandOverlay o;
    ASSERT_TRUE(o.open(db()));
    ASSERT_EQ(o.load(), 0);
    ASSERT_EQ(o.waterways().size(), 2u);
    // The waterway table is read without an order; find them by id.
    const bool firstIs7 = o.waterways()[0].kanalId == 7;
    const auto& w = o.waterways()[firstIs7 ? 0 : 1];
    const auto& elbe = o.waterways()[firstIs7 ? 1 : 0];
    EXPECT_EQ(w.kanalId, 7);
    EXPECT_EQ(w.name, "Mittellandkanal");
    ASSERT_EQ(w.points.size(), 3u);
    EXPECT_EQ(w.points[0].number, 100);
    EXPECT_DOUBLE_EQ(w.points[0].longitude, 9.4);
    EXPECT_DOUBLE_EQ(w.points[2].longitude, 7.123);
    EXPECT_DOUBLE_EQ(w.points[2].latitude, 52.5);
    EXPECT_EQ(elbe.kanalId, 9);
    EXPECT_EQ(elbe.points.size(), 2u);
    // Only the first load after opening reads.
    EXPECT_EQ(o.load(), 0);
    EXPECT_EQ(o.waterways().size(), 2u);
}

TEST_F(InlandData, ReadsTheSameUnderAGermanLocale)
{
    ASSERT_TRUE(scenetest::makeInlandDatabase(db(), {{1, "A"}}, {{1, 1, 1, "8.25", "50,75"}}));
    const std::string old = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    InlandOverlay o;
    ASSERT_TRUE(o.open(db()));
    ASSERT_EQ(o.load(), 0);
    std::setlocale(LC_ALL, old.c_str());
    ASSERT_EQ(o.waterways().at(0).points.size(), 1u);
    EXPECT_DOUBLE_EQ(o.waterways()[0].points[0].longitude, 8.25);
    EXPECT_DOUBLE_EQ(o.waterways()[0].points[0].latitude, 50.75);
    if (!german)
        GTEST_LOG_(INFO) << "no German locale installed; read with the C locale only";
}

TEST_F(InlandData, EmptyWaterwayTableAnswersMinus200)
{
    ASSERT_TRUE(scenetest::makeInlandDatabase(db(), {}, {}));
    InlandOverlay o;
    ASSERT_TRUE(o.open(db()));
    EXPECT_EQ(o.load(), -200);
    EXPECT_TRUE(o.waterways().empty());
}

TEST_F(InlandData, NoDatabaseForEmptyBlankMissingOrForeignFiles)
{
    ASSERT_TRUE(helmtest::writeTextFile(path("kaputt.mdb"), "Standard Jet DB, kein SQLite"));
    InlandOverlay o;
    for (const QString& p : {QString(), QStringLiteral(" "), path("fehlt.mdb"), path("kaputt.mdb")})
        EXPECT_FALSE(o.open(p)) << p.toStdString();
    EXPECT_FALSE(o.isOpen());
}

TEST_F(InlandData, TablesWithoutThePointColumnsGiveNoPoints)
{
    // A database whose point table lacks the position columns: no crash, nothing loaded.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("fremd.mdb").toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw,
                 "CREATE TABLE Kanal (KanalID INTEGER, Bezeichnung TEXT);"
                 "INSERT INTO Kanal VALUES (1, 'A');"
                 "CREATE TABLE Punkte (PunkteID INTEGER, KanalID INTEGER);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    InlandOverlay o;
    ASSERT_TRUE(o.open(path("fremd.mdb")));
    EXPECT_EQ(o.load(), -200);
    EXPECT_TRUE(o.waterways().empty());
}

TEST(InlandGeometry, PointsFollowTheFieldFrameAndItsChanges)
{
    InlandOverlay o;
    WaterwayRecord w;
    // Mercator: 54 N lies 3437.747 * ln(tan(72 deg)) = 3864.6 minutes of meridional part
    // north of the equator, 53 N 3763.8; at one pixel per minute and
    // 0.001 degrees per pixel a point at 9.28 E, 53 N lies 1280 pixels east and 100.9 pixels
    // south of the field's north-west corner.
    FieldFrame f{8.0, 0.001, 54.0, 1.0};
    EXPECT_NEAR(meridionalPart(54.0), 3864.6, 0.1);
    w.points.push_back(WaterwayPoint{9.28, 53.0, 1});
    o.setWaterways({w});
    o.setFrame(f);
    EXPECT_NEAR(o.waterways()[0].points[0].sceneX, 0.0, 1e-4);
    EXPECT_NEAR(o.waterways()[0].points[0].sceneY,
                12.8 - (meridionalPart(54.0) - meridionalPart(53.0)) * 0.01, 1e-4);
    EXPECT_NEAR(o.waterways()[0].points[0].sceneY, 12.8 - 1.009, 0.002);
    // A new frame one field further east moves the point by a whole field.
    o.setFrame(FieldFrame{8.0 - 2.56, 0.001, 54.0, 1.0});
    EXPECT_NEAR(o.waterways()[0].points[0].sceneX, 25.6, 1e-3);
    // Without a frame the point lies outside every field.
    o.setFrame(FieldFrame{});
    EXPECT_GT(std::fabs(o.waterways()[0].points[0].sceneX), 100.0f);
}

TEST(InlandGeometry, RangesMarkInEitherDirection)
{
    InlandOverlay o;
    const int32_t from[] = {10, 40};
    const int32_t to[] = {20, 30};
    ASSERT_TRUE(o.setMarkedPath(from, to, 2, 0xFF00, 6.0));
    struct Case {
        int32_t number;
        bool marked;
    } cases[] = {{9, false}, {10, true}, {15, true}, {20, true}, {21, false}, {30, true}, {35, true},
                 {41, false}};
    for (const auto& c : cases)
        EXPECT_EQ(o.isMarked(c.number), c.marked) << c.number;
    EXPECT_FALSE(o.setMarkedPath(from, to, -1, 0, 1));   // refused, the ranges stay
    EXPECT_TRUE(o.isMarked(15));
    ASSERT_TRUE(o.setMarkedPath(nullptr, nullptr, 0, 0, 0));
    EXPECT_FALSE(o.isMarked(15));
    EXPECT_EQ(o.markedPath().width, 0.0);
    EXPECT_EQ(o.markedPath().colour, 0xFF00u);
}

TEST(InlandGeometry, CoordinateTexts)
{
    double v = 0;
    EXPECT_TRUE(parseCoordinate(QStringLiteral("7,123"), v));
    EXPECT_DOUBLE_EQ(v, 7.123);
    EXPECT_TRUE(parseCoordinate(QStringLiteral(" 52.5 "), v));
    EXPECT_DOUBLE_EQ(v, 52.5);
    EXPECT_FALSE(parseCoordinate(QString(), v));
    EXPECT_FALSE(parseCoordinate(QStringLiteral("abc"), v));
    EXPECT_FALSE(parseCoordinate(QStringLiteral("nan"), v));
}

}  // namespace
