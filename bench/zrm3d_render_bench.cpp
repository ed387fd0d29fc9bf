// Frame time of the 3D chart scene: 100 frames at 1280 x 1024 with a full field of 25 tiles, a
// 500-point route with markers and lines, and a 100,000-point inland waterway overlay with a
// marked route. Prints the median and the spread of the frame times (drawing until the GPU,
// or Mesa's software renderer, has finished the frame), and the same with the window's
// composition of each frame included. Run it with a display (Xvfb will do).
#include "scene3d/ZRM3D.h"

#include "support/DbSchema.h"
#include "support/tiles/Bmp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLWidget>
#include <QTemporaryDir>

#include <GL/gl.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool writeTile(const QString& path, int cell)
{
    const int w = 512, h = 512, rowBytes = w * 3;
    std::vector<uint8_t> px(static_cast<size_t>(rowBytes) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px.data() + static_cast<size_t>(y) * rowBytes + x * 3;
            const bool land = (x + y + cell * 97) % 700 < 260;
            p[0] = land ? 150 : 223;
            p[1] = land ? 220 : 211;
            p[2] = land ? 245 : 170;
            if ((x % 64) == 0 || (y % 64) == 0)
                p[0] = p[1] = p[2] = 120;
        }
    }
    tiles::BmpInfoHeader info;
    info.width = w;
    info.height = h;
    info.bitCount = 24;
    info.imageSize = static_cast<uint32_t>(px.size());
    const auto bytes = tiles::buildBmpFile(info, {}, px);
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
           && f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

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

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::string names;
    for (int i = 0; i < 25; ++i) {
        const QString p = dir.filePath(QStringLiteral("t%1.bmp").arg(i));
        if (!writeTile(p, i)) {
            std::fprintf(stderr, "tile not written\n");
            return 1;
        }
        names += p.toStdString() + "#";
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
    zrgRelease();
    return median(withComposition) < 100.0 ? 0 : 2;
}
