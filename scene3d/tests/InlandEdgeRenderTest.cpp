// Waterway lines at the edges of the field, drawn through the whole scene and read back from
// the frame buffer: a waterway that leaves the field or starts outside it must not take other
// waterways with it, and its own part inside must still show.
#include "scene3d/InlandOverlay.h"
#include "scene3d/ModelFile.h"
#include "scene3d/ZRM3D.h"

#include "SceneTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;

namespace {

const QColor kLine(30, 60, 220);

class InlandEdgeRender : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs a display (run under the test run's Xvfb)");
        resetScene();
        zrm3d::SetProgramDataFolder(path());
    }
    void TearDown() override { resetScene(); }
};

// Frame of a 1:50 000 field west of Rendsburg, as the chart automat sets it.
constexpr double kLeft = 9.469460935, kTop = 54.420803964, kDegPerPixel = 0.000135682724,
                 kPixPerMinute = 122.835584588;

QPointF windowPixel(double lon, double lat, double camX, double camY, double distance, int w,
                    int h)
{
    zrm3d::FieldFrame f{kLeft, kDegPerPixel, kTop, kPixPerMinute};
    float sx = 0, sy = 0;
    zrm3d::kanalGeoToScene(f, lon, lat, sx, sy);
    return topDownPixel(sx, sy, 0.01, camX * 0.01 - 12.8, camY * 0.01 - 12.8, distance * 0.01, w,
                        h);
}

TEST_F(InlandEdgeRender, WaterwayCutByTheFieldLimitLeavesTheOthersDrawn)
{
    const QString db = path("Kanal.mdb");
    // A side canal that starts outside the field's surroundings and leaves them again, a
    // waterway wholly outside, and a short river wholly inside.
    std::vector<FixturePoint> pts = {
        {1, 6, 1, "9.46812", "54.17945"},    {2, 6, 2, "9.4644073", "54.1833869"},
        {3, 6, 3, "9.4606685", "54.1873149"}, {4, 6, 4, "9.4566383", "54.1911436"},
        {5, 6, 5, "9.452608", "54.1949724"},  {6, 6, 6, "9.4504213", "54.1969735"},
        {7, 6, 7, "9.448313", "54.1986985"},  {8, 6, 8, "9.4438422", "54.2023564"},
        {9, 6, 9, "9.4392962", "54.2059799"}, {10, 6, 10, "9.4342903", "54.2093929"},
        {11, 6, 11, "9.4292845", "54.212806"}, {12, 6, 12, "9.429", "54.213"},
        {15, 5, 1, "10.14", "54.33"},        {16, 5, 2, "10.16", "54.36"},
        {21, 8, 1, "9.69733", "54.29916"},    {22, 8, 2, "9.6915959", "54.302164"},
        {23, 8, 3, "9.6850538", "54.3044839"}, {24, 8, 4, "9.6779834", "54.3061008"},
        {25, 8, 5, "9.676", "54.3062"},       {26, 8, 6, "9.6703046", "54.3064848"},
        {27, 8, 7, "9.6658752", "54.3057266"}, {28, 8, 8, "9.6629539", "54.3051788"},
        {29, 8, 9, "9.662", "54.305"},
    };
    // The scene reads the waterways in name order: the cut canal, the empty one, the river.
    ASSERT_TRUE(makeInlandDatabase(db,
                                   {{6, QStringLiteral("Gieselaukanal")},
                                    {5, QStringLiteral("Kieler Förde")},
                                    {8, QStringLiteral("Obereider")}},
                                   pts));
    const int w = 1280, h = 1024;
    ChartWindow win(w, h, db.toUtf8().constData());
    std::string names;
    for (int i = 0; i < 25; ++i) {
        const QString t = path(QStringLiteral("grau%1.bmp").arg(i));
        ASSERT_TRUE(writeSolidTile(t, QColor(110, 110, 110)));
        names += t.toStdString() + "#";
    }
    const auto c = codes(-2);
    ASSERT_EQ(zrgSetMapTiles(c.data(), names.c_str()), 0);
    SetGlobalParams(kLeft, kTop, kDegPerPixel, kPixPerMinute);
    zrgShowKanalData(1, rgb(30, 60, 220));
    // Each frame: the camera's field pixel, and a segment between two points inside the limit
    // that must show (its midpoint in the window).
    struct Case {
        const char* what;
        double camX, camY;
        double lonA, latA, lonB, latB;
    };
    const Case cases[] = {
        {"the river after the cut canal and the empty waterway", 1478, 1031, 9.6779834, 54.3061008,
         9.676, 54.3062},
        {"the cut canal's own part inside", -100, -130, 9.448313, 54.1986985, 9.4438422, 54.2023564},
    };
    const double d = 3200;
    for (const Case& c : cases) {
        const QImage img = win.render(c.camX, c.camY, 90, 90, d);
        const QPointF a = windowPixel(c.lonA, c.latA, c.camX, c.camY, d, w, h);
        const QPointF b = windowPixel(c.lonB, c.latB, c.camX, c.camY, d, w, h);
        const QPoint mid = ((a + b) / 2).toPoint();
        ASSERT_TRUE(img.rect().contains(mid)) << c.what;
        EXPECT_TRUE(near(img.pixel(mid), kLine))
            << c.what << ": at " << mid.x() << "," << mid.y() << ": " << describe(img.pixel(mid));
    }
}

}  // namespace
