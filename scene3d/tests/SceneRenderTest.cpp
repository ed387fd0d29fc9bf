// Frames of the scene read back from the chart window's frame buffer (needs a display: the
// test run starts one Xvfb for all of them).
#include "scene3d/ModelFile.h"
#include "scene3d/SceneState.h"
#include "scene3d/ZRM3D.h"

#include "support/IniFile.h"
#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileSettings.h"

#include "SceneTestSupport.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;

namespace {

constexpr int kW = 400, kH = 300;
const QColor kRed(220, 30, 30), kBlue(30, 60, 220), kGreen(30, 200, 60), kGrey(110, 110, 110);

class SceneRender : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs a display (run under the test run's Xvfb)");
        resetScene();
        zrm3d::SetProgramDataFolder(path());   // no model file unless a test writes one
    }
    void TearDown() override { resetScene(); }

    QString tile(const QString& name, QColor c, const char* kind = "BM")
    {
        const QString p = path(name);
        EXPECT_TRUE(writeSolidTile(p, c, kind)) << name.toStdString();
        return p;
    }

    // Loads the field: every cell grey, with the given cells in their own colours.
    void loadField(const std::map<int, std::pair<QColor, const char*>>& special = {})
    {
        std::string names;
        for (int i = 0; i < 25; ++i) {
            auto it = special.find(i);
            const QString p = it == special.end()
                                  ? tile(QStringLiteral("grau%1.bmp").arg(i), kGrey)
                                  : tile(QStringLiteral("zelle%1.q").arg(i), it->second.first,
                                         it->second.second);
            names += p.toStdString() + "#";
        }
        const auto c = codes(-2);
        ASSERT_EQ(zrgSetMapTiles(c.data(), names.c_str()), 0);
    }

    static QPoint px(double sx, double sy, double z, double tx, double ty, double d, int w = kW,
                     int h = kH)
    {
        return topDownPixel(sx, sy, z, tx, ty, d, w, h).toPoint();
    }
};

#define EXPECT_PIXEL(img, pt, colour)                                                      \
    EXPECT_TRUE(near((img).pixel(pt), colour))                                             \
        << "at " << (pt).x() << "," << (pt).y() << ": " << describe((img).pixel(pt))

TEST_F(SceneRender, FieldCentreAtWindowCentreWithNorthUp)
{
    ChartWindow win(kW, kH);
    // Centre cell red, its northern neighbour blue (a "Q3" tile), its eastern one green ("Q4").
    loadField({{12, {kRed, "BM"}}, {7, {kBlue, "Q3"}}, {13, {kGreen, "Q4"}}});
    const QImage img = win.render(1280, 1280, 90, 90, 1000);
    ASSERT_EQ(img.width(), kW);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), kRed);
    EXPECT_PIXEL(img, px(0, 4.0, 0, 0, 0, 10), kBlue);    // north is up
    EXPECT_PIXEL(img, px(4.0, 0, 0, 0, 0, 10), kGreen);   // east is right
    EXPECT_PIXEL(img, px(-4.0, 0, 0, 0, 0, 10), kGrey);
    // The cell edge lies where the pinhole formula puts it (2.56 scene units east).
    EXPECT_PIXEL(img, px(2.45, 0, 0, 0, 0, 10), kRed);
    EXPECT_PIXEL(img, px(2.67, 0, 0, 0, 0, 10), kGreen);
}

TEST_F(SceneRender, TiltedViewPutsTheHorizonSideFarther)
{
    ChartWindow win(kW, kH);
    loadField({{12, {kRed, "BM"}}, {7, {kBlue, "BM"}}, {17, {kGreen, "BM"}}});
    const QImage img = win.render(1280, 1280, 90, 20, 1500);
    // Looking north: the southern cell (nearer) is below the centre and larger than the
    // northern one above it.
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), kRed);
    int blueRows = 0, greenRows = 0;
    for (int y = 0; y < kH; ++y) {
        blueRows += near(img.pixel(kW / 2, y), kBlue) ? 1 : 0;
        greenRows += near(img.pixel(kW / 2, y), kGreen) ? 1 : 0;
    }
    EXPECT_GT(greenRows, blueRows);
    EXPECT_GT(blueRows, 0);
    EXPECT_TRUE(near(img.pixel(kW / 2, kH - 5), kGreen) || near(img.pixel(kW / 2, kH - 5), kGrey));
}

TEST_F(SceneRender, BearingLineAndRingAtTheirComputedPixels)
{
    ChartWindow win(kW, kH);
    loadField();
    const double radius[] = {250.0};
    zrgAbstandsringe(1, 1280, 1280, 1, radius, rgb(30, 60, 220), 3);
    zrgPeilung(0, 1, 1280, 1280, 30.0, rgb(0, 0, 0), rgb(220, 30, 30), 3);
    const QImage img = win.render(1280, 1280, 90, 90, 1000);
    const double a = 30.0 * M_PI / 180.0;
    for (double r : {1.0, 3.0, 5.0})
        EXPECT_PIXEL(img, px(r * std::cos(a), r * std::sin(a), 0.03, 0, 0, 10), kRed);
    // The ring passes through its vertices at 0, 90, 180, 270 degrees.
    EXPECT_PIXEL(img, px(0, 2.5, 0.03, 0, 0, 10), kBlue);
    EXPECT_PIXEL(img, px(-2.5, 0, 0.03, 0, 0, 10), kBlue);
    EXPECT_PIXEL(img, px(0, 1.5, 0.03, 0, 0, 10), kGrey);
    EXPECT_PIXEL(img, px(0, 3.5, 0.03, 0, 0, 10), kGrey);
}

TEST_F(SceneRender, CrosshairSizeIsClamped)
{
    struct Case {
        double size;
        double distance;   // field pixels
        double probe;      // scene units east of the target
        bool crossThere;
    };
    const Case cases[] = {
        {1.0, 100, 0.15, true},       // arm from 0.075 to 0.225
        {0.0, 100, 0.15, false},      // 0.0001: a dot
        {-5.0, 100, 0.15, false},
        {100.0, 4000, 12.0, true},    // arm from 7.5 to 22.5
        {1000.0, 4000, 12.0, true},   // clamped to 100 (unclamped its arm would start at 75)
        {1.0, 4000, 12.0, false},
    };
    ChartWindow win(kW, kH);
    loadField();
    for (const Case& c : cases) {
        zrgFadenkreuz(1, rgb(30, 200, 60), c.size);
        const QImage img = win.render(1280, 1280, 90, 90, c.distance);
        const QPoint p = px(c.probe, 0, 0.015, 0, 0, c.distance * 0.01);
        EXPECT_EQ(near(img.pixel(p), kGreen), c.crossThere)
            << "size " << c.size << " at " << p.x() << "," << p.y() << ": " << describe(img.pixel(p));
    }
}

TEST_F(SceneRender, TheActiveSegmentOfATrackIsWider)
{
    ChartWindow win(kW, kH);
    loadField();
    ASSERT_EQ(zrgTrackAdd(2), 2);
    const ZrgTrackPoint pts[] = {{1000, 1200, 1}, {1280, 1200, 2}, {1560, 1200, 3}};
    ASSERT_EQ(zrgTrackData(2, 3, pts), 3);
    ASSERT_EQ(zrgTrackConfig(2, 0, 1, 0, rgb(220, 30, 30), 1, 1, 0.0, 0, 0, 0), 2);
    const QImage img = win.render(1280, 1280, 90, 90, 1000);
    const auto thickness = [&](double sceneX) {
        const int x = px(sceneX, -0.8, 0.03, 0, 0, 10).x();
        int n = 0;
        for (int y = 0; y < kH; ++y)
            n += near(img.pixel(x, y), kRed) ? 1 : 0;
        return n;
    };
    const int active = thickness(-1.4), other = thickness(1.4);
    EXPECT_GE(other, 1);
    EXPECT_GE(active, other + 2) << "active " << active << ", other " << other;
}

// The advance bearing's T, the ship symbol's outline and keel, the link of a track's first
// point and a marker's foot circle, each probed on its own top-down frame.
TEST_F(SceneRender, AdvanceBearingShipSymbolTrackLinkAndMarkerAtTheirPixels)
{
    struct Probe {
        double x, y;   // scene units from the field centre
        QColor colour;
    };
    struct Case {
        const char* name;
        void (*set)();
        std::vector<Probe> probes;
    };
    const QColor kBlack(0, 0, 0);
    const Case cases[] = {
        {"advance bearing east, 3 ahead, cross bar 1 each side",
         [] { zrgVorauspeilung(1, 1280, 1280, 0, 100, 300, rgb(220, 30, 30), 3); },
         {{2.0, 0, kRed}, {2.9, 0, kRed}, {0, 0.7, kRed}, {0, -0.7, kRed}, {-1.0, 0, kGrey},
          {1.0, 0.7, kGrey}, {0, 1.3, kGrey}}},
        {"ship type 1 heading north, scale 5",
         [] { SetShipParams(1, 90, 5); },
         // bow (0, 2.45), beam (-1.05, 0) to (1.05, 0), stern (0, -1.75)
         {{0, 1.5, kBlack}, {0, -1.2, kBlack}, {0.7, 0, kBlack}, {-0.525, 1.225, kBlack},
          {0.6, 1.6, kGrey}, {0, 2.9, kGrey}}},
        {"track linked from (-1, 0) to its points (1, 0) and (1, 1)",
         [] {
             zrgTrackAdd(3);
             const ZrgTrackPoint pts[] = {{1380, 1280, 1}, {1380, 1380, 2}};
             zrgTrackData(3, 2, pts);
             zrgTrackConfig(3, 0, 1, 0, rgb(220, 30, 30), 3, -1, 0.0, 1, 1180, 1280);
         },
         {{0, 0, kRed}, {-0.6, 0, kRed}, {1.0, 0.5, kRed}, {-1.4, 0, kGrey}, {0, 0.5, kGrey}}},
        {"the same track without the link",
         [] {
             zrgTrackAdd(3);
             const ZrgTrackPoint pts[] = {{1380, 1280, 1}, {1380, 1380, 2}};
             zrgTrackData(3, 2, pts);
             zrgTrackConfig(3, 0, 1, 0, rgb(220, 30, 30), 3, -1, 0.0, 0, 1180, 1280);
         },
         {{1.0, 0.5, kRed}, {0, 0, kGrey}, {-0.6, 0, kGrey}}},
        {"marker foot circle of radius 0.1 around (1, 0)",
         [] {
             zrgTrackAdd(3);
             const ZrgTrackPoint pts[] = {{1380, 1280, 1}};
             zrgTrackData(3, 1, pts);
             zrgTrackConfig(3, 1, 0, rgb(30, 60, 220), 0, 3, -1, 0.0, 0, 0, 0);
         },
         {{1.0, 0.1, kBlue}, {1.0, -0.1, kBlue}, {1.0, 0.4, kGrey}}},
    };
    for (const Case& c : cases) {
        resetScene();   // each case on a scene of its own
        ChartWindow frame(kW, kH);
        loadField();
        c.set();
        const QImage img = frame.render(1280, 1280, 90, 90, 1000);
        for (const Probe& p : c.probes) {
            // A line shows in the probe's pixel or next to it (a line one pixel wide on a pixel
            // edge falls on either side); the field's grey has to be in the pixel itself.
            const QPoint pt = px(p.x, p.y, 0.03, 0, 0, 10);
            bool found = near(img.pixel(pt), p.colour);
            for (int dx = -1; dx <= 1 && p.colour != kGrey; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    found = found || near(img.pixel(pt + QPoint(dx, dy)), p.colour);
            EXPECT_TRUE(found)
                << c.name << ": at scene " << p.x << "," << p.y << " (pixel " << pt.x() << ","
                << pt.y() << "): " << describe(img.pixel(pt));
        }
    }
}

TEST_F(SceneRender, MissingTileIsLoggedAndDrawnWhiteWhereATileWasShown)
{
    const qint64 logBefore = QFileInfo(zrm3d::tileErrorFilePath()).size();   // 0 when missing
    ChartWindow win(kW, kH);
    loadField({{12, {kRed, "BM"}}});
    // Cell 12 (shown) and cell 11 (emptied first, so not shown) get a file that is not there.
    auto c = codes(-1);
    c[11] = -3;
    ASSERT_EQ(zrgSetMapTiles(c.data(), "x#"), 0);
    c = codes(-1);
    c[12] = -2;
    c[11] = -2;
    std::string names;
    const std::string missing = path("fehlt.bmp").toStdString();
    for (int i = 0; i < 25; ++i)
        names += (i == 11 || i == 12 ? missing : std::string("egal")) + "#";
    ASSERT_EQ(zrgSetMapTiles(c.data(), names.c_str()), 0);
    const QImage img = win.render(1280, 1280, 90, 90, 1000);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), QColor(255, 255, 255));
    EXPECT_PIXEL(img, px(-4.0, 0, 0, 0, 0, 10), QColor(204, 204, 204));   // clear colour
    QFile log(zrm3d::tileErrorFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    ASSERT_TRUE(log.seek(logBefore));
    const QByteArray text = log.readAll();   // what this test appended
    const QByteArray line = "Datei " + QByteArray::fromStdString(missing) + " konnte nicht geladen werden\r\n";
    EXPECT_EQ(text, line + line);
}

// An invalid key setting leaves the scene without a key, as the picture loader: enciphered
// tiles fail (and are logged), the missing key is noted once, plain bitmaps still load.
TEST_F(SceneRender, WithoutAValidKeyEncipheredTilesFailAndTheKeyIsLoggedOnce)
{
    const QString ini = path(QStringLiteral("Helm.ini"));
    ASSERT_TRUE(IniFile::writeValue(ini, QStringLiteral("QGF"), QStringLiteral("Schluessel"),
                                    QStringLiteral("kein Schluessel")));
    tiles::SetSceneTileKey(tiles::readTileKeySetting(ini));
    const qint64 logBefore = QFileInfo(zrm3d::tileErrorFilePath()).size();   // 0 when missing
    ChartWindow win(kW, kH);
    loadField({{12, {kRed, "Q3"}}, {11, {kBlue, "Q4"}}});
    QImage img = win.render(1280, 1280, 90, 90, 1000);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), QColor(204, 204, 204));   // clear colour
    EXPECT_PIXEL(img, px(-4.0, 0, 0, 0, 0, 10), QColor(204, 204, 204));
    EXPECT_PIXEL(img, px(4.0, 0, 0, 0, 0, 10), kGrey);                   // a plain bitmap
    // A later enciphered tile is logged by its name only.
    auto c = codes(-1);
    c[13] = -2;
    std::string names;
    for (int i = 0; i < 25; ++i)
        names += (i == 13 ? path(QStringLiteral("zelle12.q")).toStdString() : std::string("egal")) + "#";
    ASSERT_EQ(zrgSetMapTiles(c.data(), names.c_str()), 0);

    QFile log(zrm3d::tileErrorFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    ASSERT_TRUE(log.seek(logBefore));
    const QByteArray text = log.readAll();   // what this test appended
    auto failed = [this](const char* name) {
        return "Datei " + path(QString::fromLatin1(name)).toUtf8() + " konnte nicht geladen werden\r\n";
    };
    const QByteArray keyLine = QStringLiteral(
        "Der Schlüssel für die Kachel-Dateien (Einstellung \"Schluessel\" im Abschnitt \"QGF\") "
        "ist ungültig: verschlüsselte Kacheln werden nicht geladen\r\n").toUtf8();
    EXPECT_EQ(text, keyLine + failed("zelle11.q") + failed("zelle12.q") + failed("zelle12.q"));

    // With the key the same tiles load.
    tiles::SetSceneTileKey(tiles::defaultTileKey());
    loadField({{12, {kRed, "Q3"}}, {11, {kBlue, "Q4"}}});
    img = win.render(1280, 1280, 90, 90, 1000);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), kRed);
    EXPECT_PIXEL(img, px(-4.0, 0, 0, 0, 0, 10), kBlue);
}

TEST_F(SceneRender, RenderBeforeInitialisationDrawsNothingAndSettersCarryOver)
{
    EXPECT_EQ(zrgRender(1280, 1280, 0, 0, 90, 90, 1000), 0);
    zrgPeilung(0, 1, 1280, 1280, 0.0, 0, rgb(220, 30, 30), 3);
    ChartWindow win(kW, kH);
    const QImage img = win.render(1280, 1280, 90, 90, 1000);
    EXPECT_PIXEL(img, px(2.0, 0, 0.03, 0, 0, 10), kRed);
    EXPECT_PIXEL(img, px(0, 2.0, 0, 0, 0, 10), QColor(204, 204, 204));
    zrgRelease();
    EXPECT_EQ(zrgRender(1280, 1280, 0, 0, 90, 90, 1000), 0);
}

TEST_F(SceneRender, FollowsResizesOfTheWindow)
{
    ChartWindow win(kW, kH);
    loadField({{12, {kRed, "BM"}}, {13, {kGreen, "BM"}}});
    win.render(1280, 1280, 90, 90, 1000);
    win.widget()->resize(300, 360);
    QTest::qWait(50);
    QApplication::processEvents();
    // The last frame is drawn again at the new size without a call of zrgRender.
    const QImage img = win.grab();
    ASSERT_EQ(img.width(), 300);
    EXPECT_PIXEL(img, QPoint(150, 180), kRed);
    EXPECT_PIXEL(img, px(2.9, 0, 0, 0, 0, 10, 300, 360), kGreen);
    EXPECT_PIXEL(img, px(2.3, 0, 0, 0, 0, 10, 300, 360), kRed);
}

TEST_F(SceneRender, ModelFromTheProgramDataFolderInItsMaterialColours)
{
    // One big triangle with a material red of 200 (drawn as 200, not black).
    ASSERT_TRUE(helmtest::writeTextFile(
        path("Object1.asc"),
        "Ambient light color: Red=0.1 Green=0.1 Blue=0.1\n\nNamed object: Boot\n"
        "Tri-mesh, Vertices: 3     Faces: 1\nVertex list:\n"
        "Vertex 0:  X:-200     Y:-150     Z:0\nVertex 1:  X:200     Y:-150     Z:0\n"
        "Vertex 2:  X:0     Y:250     Z:0\nFace list:\n"
        "Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1\nMaterial:\"r200g0b150a0\"\nSmoothing:  1\n"));
    ChartWindow win(kW, kH);
    zrgSetModel(1, 1.0, 0.0, 1280, 1280);
    QImage img = win.render(1280, 1280, 90, 90, 1000);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), QColor(200, 0, 150));
    zrgSetModel(0, 1.0, 0.0, 1280, 1280);   // slot 0 has no mesh: no model
    img = win.render(1280, 1280, 90, 90, 1000);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), QColor(204, 204, 204));
}

TEST_F(SceneRender, InlandLinesAndMarkedSegmentsOverAFixtureWaterway)
{
    const QString db = path("Kanal.mdb");
    ASSERT_TRUE(makeInlandDatabase(db, {{5, QStringLiteral("Testkanal")}},
                                   {{1, 5, 1, "9.0", "53.0"}, {2, 5, 2, "9.28", "53.0"},
                                    {3, 5, 3, "9.56", "53.0"}}));
    SetGlobalParams(8.0, 54.0, 0.001, 1.0);
    zrgShowKanalData(1, rgb(30, 60, 220));
    // The waterway runs east along 53 N, 100.9 field pixels below the field's north edge.
    const double fy = 2560 - (zrm3d::meridionalPart(54.0) - zrm3d::meridionalPart(53.0));
    for (int round = 0; round < 2; ++round) {   // again after a release and a new initialisation
        ChartWindow win(kW, kH, db.toUtf8().constData());
        loadField();
        QImage img = win.render(1280, fy, 90, 90, 1000);
        EXPECT_PIXEL(img, QPoint(kW / 2 - 60, kH / 2), kBlue) << "round " << round;
        EXPECT_PIXEL(img, QPoint(kW / 2 + 60, kH / 2), kBlue) << "round " << round;
        EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2 + 20), kGrey) << "round " << round;

        const int32_t from[] = {3}, to[] = {3};
        ASSERT_EQ(MarkierePfad(from, to, 1, rgb(30, 200, 60), 6.0), 0);
        zrgShowKanalData(0, rgb(30, 60, 220));   // marked segments show without the lines
        img = win.render(1280, fy, 90, 90, 1000);
        EXPECT_PIXEL(img, QPoint(kW / 2 + 60, kH / 2), kGreen) << "round " << round;
        EXPECT_PIXEL(img, QPoint(kW / 2 + 60, kH / 2 + 2), kGreen) << "round " << round;
        EXPECT_PIXEL(img, QPoint(kW / 2 - 60, kH / 2), kGrey) << "round " << round;
        zrgShowKanalData(1, rgb(30, 60, 220));
    }
}

// Pictures of a demo field with overlays, top-down and tilted, for looking at.
TEST_F(SceneRender, DemoScreenshots)
{
    std::string names;
    for (int i = 0; i < 25; ++i) {
        const QString p = path(QStringLiteral("demo%1.bmp").arg(i));
        ASSERT_TRUE(writeTile(p, demoTilePicture(i), i % 2 == 0 ? "Q4" : "BM"));
        names += p.toStdString() + "#";
    }
    const QString db = path("Kanal.mdb");
    std::vector<FixturePoint> pts;
    for (int k = 0; k <= 40; ++k) {
        const double t = k / 40.0;
        pts.push_back({k + 1, 1, k + 1, QString::number(8.3 + 2.0 * t, 'f', 5),
                       QString::number(53.2 - 0.8 * t + 0.25 * std::sin(6 * t), 'f', 5)});
    }
    ASSERT_TRUE(makeInlandDatabase(db, {{1, QStringLiteral("Demokanal")}}, pts));
    ChartWindow win(800, 600, db.toUtf8().constData());
    const auto c = codes(-2);
    ASSERT_EQ(zrgSetMapTiles(c.data(), names.c_str()), 0);
    SetGlobalParams(8.0, 54.0, 0.001, 10.0);
    zrgShowKanalData(1, rgb(255, 0, 0));
    const int32_t from[] = {20}, to[] = {28};
    MarkierePfad(from, to, 1, rgb(0, 255, 0), 6.0);
    zrgRaster(1);
    const double radii[] = {150, 300, 450};
    zrgAbstandsringe(1, 1280, 1280, 3, radii, rgb(200, 0, 200), 2);
    zrgPeilung(0, 1, 1280, 1280, 60, rgb(0, 0, 0), rgb(0, 0, 255), 2);
    zrgVorauspeilung(1, 1280, 1280, 15, 80, 500, rgb(255, 128, 0), 2);
    zrgWendewinkel(1, 1280, 1280, 90, 45, 300, rgb(0, 128, 128), 1);
    zrgTrackAdd(1);
    const ZrgTrackPoint route[] = {{700, 900, 1}, {1000, 1100, 2}, {1280, 1280, 3}, {1600, 1500, 4},
                                   {1900, 1550, 5}};
    zrgTrackData(1, 5, route);
    zrgTrackConfig(1, 1, 1, rgb(0, 0, 255), rgb(200, 0, 0), 2, 3, 0, 0, 0, 0);
    SetShipParams(1, 60, 3);
    zrgFadenkreuz(1, rgb(0, 160, 0), 1.0);
    QImage top = win.render(1280, 1280, 90, 90, 2200);
    QImage tilt = win.render(1280, 1280, 90, 35, 1400);
    EXPECT_TRUE(helmtest::saveShot(top, "scene-topdown.png"));
    EXPECT_TRUE(helmtest::saveShot(tilt, "scene-tilted.png"));
    // Close to a route point: its flag with the number "04".
    SetShipParams(0, 0, 1);
    zrgFadenkreuz(0, 0, 1);
    zrgRender(1610, 1500, 0.4, 0, 90, 5, 60);
    EXPECT_TRUE(helmtest::saveShot(win.grab(), "scene-flag.png"));
    EXPECT_FALSE(near(top.pixel(5, 5), QColor(204, 204, 204), 2));   // the field fills the view
}

}  // namespace

namespace {

// The main window sets the scene up before it is shown: tiles handed over before the window
// has its context are read with the first frame.
TEST_F(SceneRender, TilesHandedOverBeforeTheWindowIsShownAppearInTheFirstFrame)
{
    QOpenGLWidget w;
    w.resize(kW, kH);
    zrgInitialize(&w, "", "");
    zrgFadenkreuz(0, 0, 1);
    std::string names;
    for (int i = 0; i < 25; ++i)
        names += tile(QStringLiteral("v%1.bmp").arg(i), i == 12 ? kRed : kGrey).toStdString() + "#";
    const auto c = codes(-2);
    ASSERT_EQ(zrgSetMapTiles(c.data(), names.c_str()), 0);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    zrgRender(1280, 1280, 0, 0, 90, 90, 1000);
    const QImage img = w.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), kRed);
    EXPECT_PIXEL(img, px(-4.0, 0, 0, 0, 0, 10), kGrey);
    zrgRelease();
}

}  // namespace

namespace {

TEST_F(SceneRender, LayerTileIsTransparentWhereItHasTheColourKey)
{
    ChartWindow win(kW, kH);
    loadField({{12, {kRed, "BM"}}});
    // Layer over cell 12: white with a blue square in its north-east quarter.
    QImage layer(512, 512, QImage::Format_RGB32);
    layer.fill(Qt::white);
    for (int y = 0; y < 256; ++y)
        for (int x = 256; x < 512; ++x)
            layer.setPixel(x, y, kBlue.rgb());
    ASSERT_TRUE(writeTile(path("layer.bmp"), layer, "BM"));
    auto c = codes(-3);
    c[12] = -2;
    std::string names;
    for (int i = 0; i < 25; ++i)
        names += (i == 12 ? path("layer.bmp").toStdString() : std::string("NOTILE")) + "#";
    ASSERT_EQ(zrgSetLayerTiles(c.data(), names.c_str(), rgb(255, 255, 255)), 0);
    const QImage img = win.render(1280, 1280, 90, 90, 1000);
    EXPECT_PIXEL(img, px(-1.2, -1.2, 0, 0, 0, 10), kRed);   // white key: the chart shows through
    EXPECT_PIXEL(img, px(1.2, 1.2, 0, 0, 0, 10), kBlue);    // north-east quarter of the layer
}

TEST_F(SceneRender, TackingLinesAtTheFourAnglesAroundTheCourse)
{
    ChartWindow win(kW, kH);
    loadField();
    zrgWendewinkel(1, 1280, 1280, 90.0, 45.0, 300, rgb(220, 30, 30), 3);
    const QImage img = win.render(1280, 1280, 90, 90, 1000);
    struct Probe {
        double angle;
        bool line;
    } probes[] = {{45, true}, {0, true}, {135, true}, {180, true}, {90, false}, {270, false},
                  {225, false}};
    for (const Probe& p : probes) {
        const double a = p.angle * M_PI / 180.0;
        const QPoint pt = px(2.0 * std::cos(a), 2.0 * std::sin(a), 0.03, 0, 0, 10);
        EXPECT_EQ(near(img.pixel(pt), kRed), p.line) << p.angle << " degrees: " << describe(img.pixel(pt));
    }
}

}  // namespace

namespace {

TEST_F(SceneRender, APlainChartWindowGetsASurfaceThatFillsItAndPassesClicksOn)
{
    QWidget chart;
    chart.resize(kW, kH);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    zrgInitialize(&chart, "", "");
    zrgFadenkreuz(0, 0, 1);
    auto* surface = chart.findChild<QOpenGLWidget*>();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->testAttribute(Qt::WA_TransparentForMouseEvents));
    loadField({{12, {kRed, "BM"}}});
    chart.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(surface->size(), QSize(300, 200));
    zrgRender(1280, 1280, 0, 0, 90, 90, 1000);
    const QImage img = surface->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_PIXEL(img, QPoint(150, 100), kRed);
    EXPECT_PIXEL(img, px(-4.0, 0, 0, 0, 0, 10, 300, 200), kGrey);
    zrgRelease();
    EXPECT_EQ(chart.findChild<QOpenGLWidget*>(), nullptr);
}

}  // namespace

namespace {

// Until the first frame the scene's own surface shows the chart window's background colour, not
// the black of a new frame buffer.
TEST_F(SceneRender, APlainChartWindowKeepsItsColourUntilTheFirstFrame)
{
    const QColor sand(250, 235, 180);
    QWidget chart;
    QPalette pal = chart.palette();
    pal.setColor(QPalette::Window, sand);
    chart.setPalette(pal);
    chart.setAutoFillBackground(true);
    chart.resize(kW, kH);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    zrgInitialize(&chart, "", "");
    auto* surface = chart.findChild<QOpenGLWidget*>();
    ASSERT_NE(surface, nullptr);
    QApplication::processEvents();
    QImage img = surface->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    for (const QPoint& pt : {QPoint(kW / 2, kH / 2), QPoint(1, 1), QPoint(kW - 2, kH - 2)})
        EXPECT_PIXEL(img, pt, sand);
    // The first frame replaces it, and stays.
    loadField({{12, {kRed, "BM"}}});
    zrgRender(1280, 1280, 0, 0, 90, 90, 1000);
    img = surface->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_PIXEL(img, QPoint(kW / 2, kH / 2), kRed);
    zrgRelease();
}

// The scene's own surface is made at the bottom of the chart window's children: a box that
// was placed on the chart window before stays above it, also on the screen.
TEST_F(SceneRender, BoxesOnAPlainChartWindowStayAboveTheScenesSurface)
{
    QWidget chart;
    chart.resize(kW, kH);
    QLabel box(QStringLiteral("GPS-Empfang gestört"), &chart);
    box.setGeometry(20, 20, 160, 40);
    QPalette pal = box.palette();
    pal.setColor(QPalette::Window, kBlue);
    pal.setColor(QPalette::WindowText, Qt::white);
    box.setPalette(pal);
    box.setAutoFillBackground(true);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    zrgInitialize(&chart, "", "");
    auto* surface = chart.findChild<QOpenGLWidget*>();
    ASSERT_NE(surface, nullptr);
    const QObjectList order = chart.children();   // bottom to top
    EXPECT_LT(order.indexOf(surface), order.indexOf(&box));
    EXPECT_TRUE(box.isVisible());

    loadField({{12, {kRed, "BM"}}});
    zrgRender(1280, 1280, 0, 0, 90, 90, 1000);
    // The chart window as it is composed, its children in their stacking order (other test
    // windows on the same display could cover a grab of the screen).
    const QImage shot = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(kW, kH) * chart.devicePixelRatio());
    EXPECT_TRUE(helmtest::saveShot(shot, "scene-box-above-surface.png"));
    EXPECT_PIXEL(shot, QPoint(24, 24), kBlue);           // the box
    EXPECT_PIXEL(shot, QPoint(kW / 2, kH / 2), kRed);    // the scene around it
    zrgRelease();
}

}  // namespace
