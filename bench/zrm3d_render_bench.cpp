// Frame time of the 3D chart scene: 100 frames at 1280 x 1024 with a full field of 25 tiles, a
// 500-point route with markers and lines, and a 100,000-point inland waterway overlay with a
// marked route. Prints the median and the spread of the frame times (drawing until the GPU,
// or Mesa's software renderer, has finished the frame), and the same with the window's
// composition of each frame included.
//
// Then the chart display's overlays: the same field without them and with three bearing lines,
// the advance bearing and tacking lines, three distance rings, the ship symbol, a 50-point
// position history and a marked inland route, beside a bare QOpenGLWidget that draws the same
// textured tiles and overlay vertices from vertex arrays. Prints both ratios: what the overlays
// add, and the scene's whole frame (with the window's composition) against the bare widget's.
// Run it with a display (Xvfb will do).
#include "scene3d/ZRM3D.h"

#include "support/DbSchema.h"
#include "bench/BenchTiles.h"
#include "support/tiles/Bmp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLWidget>
#include <QTemporaryDir>

#include <GL/gl.h>
#include <GL/glu.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 50 waterways of 2000 points each, all inside the field of the frame used below.
bool writeInlandDb(const QString& path)
{
    if (!modHVX::CreateDatabaseFromSchema(path, QStringLiteral("kanal")))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* k = nullptr;
    sqlite3_stmt* p = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Kanal (KanalID, Bezeichnung) VALUES (?, ?)", -1, &k, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, PrioAufloesung)"
                       " VALUES (?, ?, ?, ?, ?, 0)", -1, &p, nullptr);
    int id = 1;
    for (int w = 1; w <= 50; ++w) {
        sqlite3_bind_int(k, 1, w);
        const std::string name = "Kanal " + std::to_string(w);
        sqlite3_bind_text(k, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(k);
        sqlite3_reset(k);
        for (int i = 0; i < 2000; ++i) {
            const double t = i / 1999.0;
            sqlite3_bind_int(p, 1, id++);
            sqlite3_bind_int(p, 2, w);
            sqlite3_bind_int(p, 3, i);
            sqlite3_bind_double(p, 4, 8.05 + 2.45 * t);
            sqlite3_bind_double(p, 5, 53.95 - 0.02 * w - 0.05 * std::sin(t * 20 + w));
            sqlite3_step(p);
            sqlite3_reset(p);
        }
    }
    sqlite3_finalize(k);
    sqlite3_finalize(p);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}


struct Times {
    double draw = 0, withComposition = 0;
};

// Median frame times of n frames drawn by draw() into the widget, with the camera moving as in
// the first part; the composition is the window showing the frame.
template <typename Draw>
Times measure(QApplication& app, QOpenGLWidget& w, int n, Draw draw)
{
    std::vector<double> a, b;
    for (int f = 0; f < n; ++f) {
        QElapsedTimer t;
        t.start();
        draw(f);
        w.makeCurrent();
        glFinish();
        w.doneCurrent();
        a.push_back(t.nsecsElapsed() / 1e6);
        w.update();
        app.processEvents();
        b.push_back(t.nsecsElapsed() / 1e6);
    }
    return {median(a), median(b)};
}

// A window that only shows what was drawn into its frame buffer.
class BareWidget : public QOpenGLWidget {
protected:
    void paintGL() override {}
};

// The bare floor: the same 25 textured tiles and the overlays' vertices from vertex arrays, with
// the scene's camera and projection.
struct BareScene {
    GLuint textures[25] = {};
    std::vector<GLfloat> lines;       // pairs of points (x, y, z), one colour per overlay
    std::vector<GLfloat> history;     // line strip
    std::vector<std::vector<GLfloat>> rings, marked;

    void init(const std::vector<std::vector<uint8_t>>& pixels)
    {
        glGenTextures(25, textures);
        for (int i = 0; i < 25; ++i) {
            std::vector<uint8_t> rgb(pixels[size_t(i)].size());
            for (size_t k = 0; k + 2 < rgb.size(); k += 3) {
                rgb[k] = pixels[size_t(i)][k + 2];
                rgb[k + 1] = pixels[size_t(i)][k + 1];
                rgb[k + 2] = pixels[size_t(i)][k];
            }
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, 512, 512, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        }
    }
    void draw(double cx, double cy, double azimuth, double elevation, double distance, int w, int h)
    {
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, double(w) / double(h), 0.1, 800.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.8f, 0.8f, 0.8f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const double tx = cx * 0.01 - 12.8, ty = cy * 0.01 - 12.8, d = distance * 0.01;
        const double e = elevation * M_PI / 180, a = (azimuth + 180.0) * M_PI / 180;
        gluLookAt(tx + d * std::cos(e) * std::cos(a), ty + d * std::cos(e) * std::sin(a),
                  d * std::sin(e), tx, ty, 0, 0, 0, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        // Overlays under the tiles' depth as the scene draws them, then the tiles.
        glDisable(GL_TEXTURE_2D);
        glColor3d(0, 0, 0);
        glVertexPointer(3, GL_FLOAT, 0, lines.data());
        glDrawArrays(GL_LINES, 0, GLsizei(lines.size() / 3));
        glLineWidth(2);   // rings and ship symbol are two pixels wide in the scene
        for (const auto& r : rings) {
            glVertexPointer(3, GL_FLOAT, 0, r.data());
            glDrawArrays(GL_LINE_LOOP, 0, GLsizei(r.size() / 3));
        }
        glLineWidth(1);
        glEnable(GL_TEXTURE_2D);
        glColor3d(1, 1, 1);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        static const GLfloat uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        glTexCoordPointer(2, GL_FLOAT, 0, uv);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                const GLfloat x0 = -12.8f + 5.12f * c, y0 = 12.8f - 5.12f * (r + 1);
                const GLfloat q[12] = {x0, y0, 0, x0 + 5.12f, y0, 0, x0 + 5.12f, y0 + 5.12f, 0,
                                       x0, y0 + 5.12f, 0};
                glBindTexture(GL_TEXTURE_2D, textures[r * 5 + c]);
                glVertexPointer(3, GL_FLOAT, 0, q);
                glDrawArrays(GL_QUADS, 0, 4);
            }
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glColor3d(0, 0, 1);
        glLineWidth(2);
        glVertexPointer(3, GL_FLOAT, 0, history.data());
        glDrawArrays(GL_LINE_STRIP, 0, GLsizei(history.size() / 3));
        glColor3d(0, 1, 0);
        glLineWidth(6);
        for (const auto& m : marked) {
            glVertexPointer(3, GL_FLOAT, 0, m.data());
            glDrawArrays(GL_LINE_STRIP, 0, GLsizei(m.size() / 3));
        }
        glLineWidth(1);
        glDisableClientState(GL_VERTEX_ARRAY);
        glFlush();
    }
};

void addLine(std::vector<GLfloat>& v, double x0, double y0, double x1, double y1)
{
    for (double c : {x0 * 0.01 - 12.8, y0 * 0.01 - 12.8, 0.03, x1 * 0.01 - 12.8, y1 * 0.01 - 12.8, 0.03})
        v.push_back(GLfloat(c));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string names = benchtiles::writeTileField(dir);
    if (names.empty()) {
        std::fprintf(stderr, "tile not written\n");
        return 1;
    }
    const QString db = dir.filePath(QStringLiteral("Kanal.mdb"));
    if (!writeInlandDb(db)) {
        std::fprintf(stderr, "inland database not written\n");
        return 1;
    }

    QOpenGLWidget window;
    window.resize(1280, 1024);
    window.show();
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    QElapsedTimer setup;
    setup.start();
    zrgInitialize(&window, db.toUtf8().constData(), "");
    const double initMs = setup.nsecsElapsed() / 1e6;
    setup.restart();
    std::vector<int16_t> codes(25, -2);
    zrgSetMapTiles(codes.data(), names.c_str());
    const double tilesMs = setup.nsecsElapsed() / 1e6;
    SetGlobalParams(8.0, 54.0, 0.001, 2.0);
    zrgShowKanalData(1, 255);
    const int32_t from[] = {200, 1200}, to[] = {600, 1500};
    MarkierePfad(from, to, 2, 65280, 6.0);

    std::vector<ZrgTrackPoint> route;
    for (int i = 0; i < 500; ++i)
        route.push_back({200 + i * 4.3, 1280 + 600 * std::sin(i / 40.0), i + 1});
    zrgTrackAdd(2);
    zrgTrackData(2, 500, route.data());
    zrgTrackConfig(2, 1, 1, 16711680, 255, 2, 250, 0, 0, 0, 0);
    const double radii[] = {100, 200, 300};
    zrgAbstandsringe(1, 1280, 1280, 3, radii, 16711935, 2);
    zrgPeilung(0, 1, 1280, 1280, 45, 0, 255, 2);
    zrgRaster(1);
    SetShipParams(1, 30, 2);

    // The first frame makes the 500 number textures.
    setup.restart();
    zrgRender(1280, 1280, 0, 0, 90, 90, 2600);
    window.makeCurrent();
    glFinish();
    window.doneCurrent();
    const double firstMs = setup.nsecsElapsed() / 1e6;

    std::vector<double> draw, withComposition;
    for (int f = 0; f < 100; ++f) {
        const double elevation = f % 2 ? 90 : 40;   // top-down and tilted frames alternate
        QElapsedTimer t;
        t.start();
        zrgRender(1280 + f, 1280, 0, 0, 90 + f * 0.5, elevation, 2600);
        window.makeCurrent();
        glFinish();
        window.doneCurrent();
        draw.push_back(t.nsecsElapsed() / 1e6);
        app.processEvents();
        withComposition.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("renderer: %s\n", [&] {
        window.makeCurrent();
        const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        static std::string s = r ? r : "?";
        window.doneCurrent();
        return s.c_str();
    }());
    std::printf("initialise with 100000 waterway points: %.1f ms\n", initMs);
    std::printf("load 25 tiles with mipmaps: %.1f ms\n", tilesMs);
    std::printf("first frame (500 number textures): %.1f ms\n", firstMs);
    std::printf("frame 1280x1024, 25 tiles, 500-point route, 100000-point overlay: median %.2f ms, "
                "min %.2f, max %.2f\n",
                median(draw), *std::min_element(draw.begin(), draw.end()),
                *std::max_element(draw.begin(), draw.end()));
    std::printf("with the window's composition: median %.2f ms\n", median(withComposition));

    // ---- the chart display's overlays ---------------------------------------------------------
    zrgRaster(0);
    zrgShowKanalData(0, 255);
    zrgTrackDelete(2);
    MarkierePfad(nullptr, nullptr, 0, 0, 0);
    zrgAbstandsringe(0, 1280, 1280, 0, nullptr, 0, 1);
    for (int i = 0; i < 5; ++i)
        zrgPeilung(i, 0, 1280, 1280, 0, 0, 0, 1);
    SetShipParams(0, 0, 1);
    zrgFadenkreuz(0, 255, 1.0);
    auto sceneFrame = [&](int f) {
        zrgRender(1280 + f, 1280, 0, 0, 90 + f * 0.5, f % 2 ? 90 : 40, 2600);
    };
    std::vector<ZrgTrackPoint> hist;
    for (int i = 0; i < 50; ++i)
        hist.push_back({1280 - 8.0 * (50 - i), 1280 - 5.0 * (50 - i), i + 1});
    zrgTrackAdd(6);
    zrgTrackData(6, 50, hist.data());
    const double ringRadii[] = {170, 340, 510};
    const int32_t markFrom[] = {200}, markTo[] = {260};
    // The overlays on or off, as the chart automat passes them on every draw.
    auto overlays = [&](bool on, bool marked) {
        const int16_t o = on ? 1 : 0;
        zrgPeilung(0, o, 1100, 1200, 45, 0, 0, 1);
        zrgPeilung(1, o, 1400, 1150, 150, 16711680, 16711680, 1);
        zrgPeilung(2, o, 1300, 1450, 260, 255, 255, 1);
        zrgVorauspeilung(o, 1280, 1280, 30, 1024.0 / 3, 614.4, 0, 1);
        zrgWendewinkel(o, 1280, 1280, 30, 45, 409.6, 0, 2);
        zrgAbstandsringe(on ? 1 : 0, 1280, 1280, on ? 3 : 0, ringRadii, 33023, 2);
        SetShipParams(on ? 1 : 0, 30, 1);
        if (on) {
            zrgTrackConfig(6, 0, 1, 0, 16711680, 2, -1, -1, 0, 0, 0);
            zrgTrackData(6, 50, hist.data());
        } else {
            zrgTrackData(6, 0, nullptr);
        }
        if (on && marked)
            MarkierePfad(markFrom, markTo, 1, 65280, 6.0);
        else
            MarkierePfad(nullptr, nullptr, 0, 0, 0);
    };

    // The bare widget, with the same tiles and vertices.
    BareWidget bare;
    bare.resize(1280, 1024);
    bare.show();
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    BareScene floor;
    bare.makeCurrent();
    std::vector<std::vector<uint8_t>> pixels;
    for (int i = 0; i < 25; ++i)
        pixels.push_back(benchtiles::tilePixels(i));
    floor.init(pixels);
    bare.doneCurrent();
    const double bearings[3][3] = {{1100, 1200, 45}, {1400, 1150, 150}, {1300, 1450, 260}};
    for (const auto& b : bearings) {
        addLine(floor.lines, b[0], b[1], b[0] + 5000 * std::cos(b[2] * M_PI / 180),
                b[1] + 5000 * std::sin(b[2] * M_PI / 180));
        std::vector<GLfloat> circle;
        for (int a = 0; a <= 360; a += 10)
            for (double c : {(b[0] + 20 * std::cos(a * M_PI / 180)) * 0.01 - 12.8,
                             (b[1] + 20 * std::sin(a * M_PI / 180)) * 0.01 - 12.8, 0.03})
                circle.push_back(GLfloat(c));
        floor.rings.push_back(circle);
    }
    addLine(floor.lines, 1280, 1280, 1280 + 614.4 * std::cos(M_PI / 6), 1280 + 614.4 * std::sin(M_PI / 6));
    addLine(floor.lines, 1100, 1400, 1460, 1160);
    addLine(floor.lines, 1200, 1500, 1560, 1260);
    addLine(floor.lines, 1280, 1280, 1280 + 409.6 * std::cos(75 * M_PI / 180), 1280 + 409.6 * std::sin(75 * M_PI / 180));
    addLine(floor.lines, 1280, 1280, 1280 + 409.6 * std::cos(-15 * M_PI / 180), 1280 + 409.6 * std::sin(-15 * M_PI / 180));
    for (double r : ringRadii) {
        std::vector<GLfloat> ring;
        for (int a = 0; a <= 360; a += 10)
            for (double c : {(1280 + r * std::cos(a * M_PI / 180)) * 0.01 - 12.8,
                             (1280 + r * std::sin(a * M_PI / 180)) * 0.01 - 12.8, 0.03})
                ring.push_back(GLfloat(c));
        floor.rings.push_back(ring);
    }
    // Ship symbol: a closed outline of seven points.
    {
        std::vector<GLfloat> ship;
        const double sx[7] = {0, 30, 30, 15, -15, -30, -30}, sy[7] = {60, 20, -40, -50, -50, -40, 20};
        for (int i = 0; i < 7; ++i)
            for (double c : {(1280 + sx[i]) * 0.01 - 12.8, (1280 + sy[i]) * 0.01 - 12.8, 0.05})
                ship.push_back(GLfloat(c));
        floor.rings.push_back(ship);
    }
    for (const ZrgTrackPoint& p : hist)
        for (double c : {p.x * 0.01 - 12.8, p.y * 0.01 - 12.8, 0.0})
            floor.history.push_back(GLfloat(c));
    // The marked route: the points numbered 200 to 260 (point numbers count on over all
    // waterways, so these are all in the first one).
    for (int w = 1; w <= 1; ++w) {
        std::vector<GLfloat> m;
        for (int i = 200; i <= 260; ++i) {
            const double t = i / 1999.0;
            const double lon = 8.05 + 2.45 * t, lat = 53.95 - 0.02 * w - 0.05 * std::sin(t * 20 + w);
            for (double c : {(lon - 8.0) / 0.001 * 0.01 - 12.8, 25.6 - (54.0 - lat) * 60 * 2 * 0.01 - 12.8, 0.0})
                m.push_back(GLfloat(c));
        }
        floor.marked.push_back(m);
    }
    // The four kinds of frame (bare widget, scene without overlays, with them, with them but no
    // marked route) take turns in short blocks, in a rotating order, so that all of them see
    // the same load of a shared machine; the figures are medians of all blocks, and the same
    // for each quarter of the run shows how steady they are. The chart automat passes the overlays on every draw
    // but sets the marked route only when it changes: the first frame of a block follows such
    // a change (the scene builds the route's vertices then); it is timed on its own and left
    // out of the medians.
    constexpr int kRounds = 48, kBlock = 3, kQuarter = kRounds / 4;
    std::vector<double> offDraw, offComp, onDraw, onComp, unmarkedDraw, bareDraw, bareComp,
        changeDraw;
    std::vector<double> quarter[4][4][2];   // per quarter, per kind: draw, with composition
    overlays(true, true);
    zrgRender(1280, 1280, 0, 0, 90, 90, 2600);
    for (int round = 0; round < kRounds; ++round) {
        for (int turn = 0; turn < 4; ++turn) {
            const int kind = (turn + round) % 4;   // 0 bare, 1 off, 2 on, 3 on without marked route
            std::vector<double> d, c;
            for (int f = -1; f < kBlock; ++f) {
                const int cam = f < 0 ? 0 : f + kBlock * round;
                Times t;
                if (kind == 0) {
                    t = measure(app, bare, 1, [&](int) {
                        bare.makeCurrent();
                        floor.draw(1280 + cam % 60, 1280, 90 + (cam % 60) * 0.5, cam % 2 ? 90 : 40,
                                   2600, 1280, 1024);
                        bare.doneCurrent();
                    });
                } else {
                    overlays(kind != 1, kind == 2);
                    t = measure(app, window, 1, [&](int) { sceneFrame(cam % 60); });
                }
                if (f < 0) {
                    if (kind == 2)
                        changeDraw.push_back(t.draw);
                    continue;
                }
                d.push_back(t.draw);
                c.push_back(t.withComposition);
            }
            auto& q = quarter[round / kQuarter][kind];
            q[0].insert(q[0].end(), d.begin(), d.end());
            q[1].insert(q[1].end(), c.begin(), c.end());
            auto& draws = kind == 0 ? bareDraw : kind == 1 ? offDraw : kind == 2 ? onDraw : unmarkedDraw;
            draws.insert(draws.end(), d.begin(), d.end());
            if (kind == 0)
                bareComp.insert(bareComp.end(), c.begin(), c.end());
            if (kind == 1)
                offComp.insert(offComp.end(), c.begin(), c.end());
            if (kind == 2)
                onComp.insert(onComp.end(), c.begin(), c.end());
        }
    }
    double quarterAdded[4], quarterRatio[4];
    for (int k = 0; k < 4; ++k) {
        quarterAdded[k] = median(quarter[k][2][0]) / median(quarter[k][1][0]) - 1.0;
        quarterRatio[k] = median(quarter[k][2][1]) / median(quarter[k][0][1]);
    }
    const Times bareTiles{median(offDraw), median(offComp)};
    const Times withOverlays{median(onDraw), median(onComp)};
    const Times unmarked{median(unmarkedDraw), 0};
    const Times bareFloor{median(bareDraw), median(bareComp)};

    const double added = withOverlays.draw / bareTiles.draw - 1.0;
    const double ratio = withOverlays.withComposition / bareFloor.withComposition;
    std::printf("display overlays at 1280x1024 (3 bearings, advance and tacking lines, 3 rings, "
                "ship symbol, 50-point history, marked inland route):\n");
    std::printf("  scene, tiles only:            median %.2f ms, with composition %.2f ms\n",
                bareTiles.draw, bareTiles.withComposition);
    std::printf("  scene, with the overlays:     median %.2f ms, with composition %.2f ms\n",
                withOverlays.draw, withOverlays.withComposition);
    std::printf("  scene, overlays but no marked route: median %.2f ms\n", unmarked.draw);
    std::printf("  bare widget, vertex arrays:   median %.2f ms, with composition %.2f ms\n",
                bareFloor.draw, bareFloor.withComposition);
    std::printf("  first frame after the marked route changed: median %.2f ms\n", median(changeDraw));
    std::printf("  the overlays add %.1f %% (target at most 10 %%; quarters of the run %.1f, %.1f, "
                "%.1f, %.1f %%)\n",
                added * 100, quarterAdded[0] * 100, quarterAdded[1] * 100, quarterAdded[2] * 100,
                quarterAdded[3] * 100);
    std::printf("  scene / bare widget with composition: %.2f (target at most 1.3; quarters %.2f, "
                "%.2f, %.2f, %.2f)\n",
                ratio, quarterRatio[0], quarterRatio[1], quarterRatio[2], quarterRatio[3]);
    zrgRelease();
    return median(withComposition) < 100.0 && added <= 0.10 && ratio <= 1.3 ? 0 : 2;
}
