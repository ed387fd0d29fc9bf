/*
 * Makes the fixtures the scene tests need and reads rendered frames back as pictures. Pictures
 * become tile files through writeTile, and waterways and points become rows of a new SQLite file.
 * ChartWindow brackets the life of the scene between zrgInitialize and zrgRelease, and resetScene
 * puts the settings back between tests, since the scene functions take no handle that would keep
 * them apart. topDownPixel works out where a scene point should appear, and near then judges the
 * colour found there.
 */
#include "SceneTestSupport.h"

#include "support/DbSchema.h"
#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileWriter.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QOpenGLWidget>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTest>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>

namespace scenetest {

// The tile gets the size of the picture, which is not checked here. Any kind but "BM" goes through
// the header cipher, and there any kind but "Q3" is written as Q4.
bool writeTile(const QString& path, const QImage& picture, const char* kind)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    // BMP rows are padded to a multiple of four bytes: width 512 gives 1536 without padding, width
    // 5 gives 15 rounded up to 16. The zero fill of the buffer supplies the padding.
    const int rowBytes = (w * 3 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        // A positive BMP height means the bottom row is stored first, so picture row 0 goes into
        // the last buffer row. Written top down, the tile would appear upside down.
        uint8_t* row = pixels.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(rowBytes);
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            // 24-bit BMP pixels are stored blue, green, red.
            row[x * 3] = static_cast<uint8_t>(qBlue(c));
            row[x * 3 + 1] = static_cast<uint8_t>(qGreen(c));
            row[x * 3 + 2] = static_cast<uint8_t>(qRed(c));
        }
    }
    tiles::BmpInfoHeader info;
    info.width = w;
    info.height = h;
    info.bitCount = 24;
    info.compression = tiles::kCompressionNone;
    info.imageSize = static_cast<uint32_t>(pixels.size());
    std::vector<uint8_t> bytes;
    const std::string k = kind;
    if (k == "BM") {
        bytes = tiles::buildBmpFile(info, {}, pixels);
    } else {
        const tiles::TileHeaderCipher cipher(tiles::defaultTileKey());
        bytes = tiles::encodeBitmapKind(k == "Q3" ? tiles::TileKind::Q3 : tiles::TileKind::Q4,
                                        info, {}, pixels, cipher);
    }
    QFile f(path);
    // The empty check comes first so that a failed encoding neither creates the file nor truncates
    // an existing one.
    if (bytes.empty() || !f.open(QIODevice::WriteOnly))
        return false;
    return f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
           == static_cast<qint64>(bytes.size());
}

bool writeSolidTile(const QString& path, QColor colour, const char* kind)
{
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(colour);
    return writeTile(path, img, kind);
}

// Cells count row by row from the north-west, five to a row. Shapes are laid out in field pixels
// (5 x 512 = 2560 each way) and shifted by the cell's offset, so they meet at tile edges: cell 7
// is row 1, column 2, with ox 1024 and oy 512.
QImage demoTilePicture(int cell)
{
    const int row = cell / 5, col = cell % 5;
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(QColor(170, 211, 223));   // sea
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A coast running diagonally over the whole field: land in the north-west.
    const double ox = col * 512.0, oy = row * 512.0;   // field pixels from the north-west corner
    QPolygonF land;
    land << QPointF(-ox, -oy) << QPointF(2560 - ox, -oy) << QPointF(2560 - ox, 300 - oy);
    // Runs from east to west because the outline has just come down the east edge; the other
    // direction would make the polygon cross itself. The coast goes from field y of about 349 in
    // the east to 2000 in the west.
    for (int k = 10; k >= 0; --k) {
        const double t = k / 10.0;
        land << QPointF(2560 * t - ox, 300 + 1700 * (1 - t) + 120 * std::sin(t * 9) - oy);
    }
    land << QPointF(-ox, 2560 - oy);
    p.setPen(QPen(QColor(90, 80, 40), 3));
    p.setBrush(QColor(245, 230, 170));
    p.drawPolygon(land);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 140, 200), 2, Qt::DashLine));
    // Each depth line is the coast curve moved 150 pixels east and south per step, so the third
    // lies 450 pixels off both ways.
    for (int depth = 1; depth <= 3; ++depth) {
        QPolygonF line;
        for (int k = 0; k <= 10; ++k) {
            const double t = k / 10.0;
            line << QPointF(2560 * t - ox + depth * 150,
                            300 + 1700 * (1 - t) + 120 * std::sin(t * 9) - oy + depth * 150);
        }
        p.drawPolyline(line);
    }
    p.setPen(QColor(60, 60, 60));
    QFont f;
    f.setPixelSize(40);
    p.setFont(f);
    p.drawText(QRect(0, 0, 512, 512), Qt::AlignCenter, QStringLiteral("Kachel %1").arg(cell));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(0, 0, 511, 511);
    return img;
}

std::array<int16_t, 25> codes(int16_t all)
{
    std::array<int16_t, 25> c{};
    c.fill(all);
    return c;
}

// All rows go into one transaction, and ok holds on to the first failure: later steps are skipped
// and COMMIT is not run. Closing the connection then rolls back, so a failed call leaves none of
// the fixture rows behind.
bool makeInlandDatabase(const QString& path, const std::vector<std::pair<int32_t, QString>>& ways,
                        const std::vector<FixturePoint>& points)
{
    // Rows of an earlier run must not mix with the new ones.
    QFile::remove(path);
    if (!modHVX::CreateDatabaseFromSchema(path, QStringLiteral("kanal")))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Kanal (KanalID, Bezeichnung) VALUES (?, ?)", -1, &s, nullptr);
    for (const auto& [id, name] : ways) {
        sqlite3_bind_int(s, 1, id);
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(s, 2, n.constData(), -1, SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, PrioAufloesung)"
                       " VALUES (?, ?, ?, ?, ?, 0)",
                       -1, &s, nullptr);
    for (const auto& p : points) {
        sqlite3_bind_int(s, 1, p.id);
        sqlite3_bind_int(s, 2, p.kanalId);
        sqlite3_bind_int(s, 3, p.nummer);
        // Parameters 4 and 5 are LGDez and BGDez, so k = 0 must be the longitude.
        for (int k = 0; k < 2; ++k) {
            const QString& t = k == 0 ? p.lon : p.lat;
            bool isNumber = false;
            const double v = t.toDouble(&isNumber);
            if (t.isEmpty())
                sqlite3_bind_null(s, 4 + k);
            else if (isNumber)
                sqlite3_bind_double(s, 4 + k, v);
            else
                sqlite3_bind_text(s, 4 + k, t.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        ok = ok && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

void resetScene()
{
    zrgRelease();
    // writeTile encodes with this same key, so Q3 and Q4 fixtures match the scene again after a
    // test that set another one.
    tiles::SetSceneTileKey(tiles::defaultTileKey());
    for (int i = 0; i < 5; ++i)
        zrgPeilung(i, 0, 0, 0, 0, 0, 0, 1);
    zrgVorauspeilung(0, 0, 0, 0, 0, 0, 0, 1);
    zrgWendewinkel(0, 0, 0, 0, 0, 0, 0, 1);
    zrgAbstandsringe(0, 0, 0, 0, nullptr, 0, 1);
    zrgFadenkreuz(0, 65280, 1.0);
    zrgRaster(0);
    zrgSetModel(0, 1, 0, 0, 0);
    SetShipParams(0, 0, 1);
    zrgShowKanalData(0, 255);
    MarkierePfad(nullptr, nullptr, 0, 0, 0);
    SetGlobalParams(0, 0, 0, 0);
    // Only ids 0 to 19 are covered; a test using higher track ids must delete them itself.
    for (int id = 0; id < 20; ++id)
        zrgTrackDelete(id);
}

// Needs a running QApplication. A QOpenGLWidget has no GL context until it is shown, so showing,
// waiting and event processing come before zrgInitialize.
ChartWindow::ChartWindow(int width, int height, const char* inlandDb)
{
    w_ = new QOpenGLWidget;
    w_->setAttribute(Qt::WA_DontShowOnScreen, false);
    w_->resize(width, height);
    w_->show();
    (void)QTest::qWaitForWindowExposed(w_);
    QApplication::processEvents();
    zrgInitialize(w_, inlandDb, "");
    zrgFadenkreuz(0, 65280, 1.0);   // the initialisation switches it on; tests that want it say so
}

ChartWindow::~ChartWindow()
{
    // The scene was given the widget, so it is released while the widget and its context still
    // exist.
    zrgRelease();
    delete w_;
}

QImage ChartWindow::render(double x, double y, double azimuth, double elevation, double distance)
{
    zrgRender(x, y, 0, 0, azimuth, elevation, distance);
    return grab();
}

// The conversion gives every frame the same pixel format without alpha, whatever the framebuffer
// delivers.
QImage ChartWindow::grab() { return w_->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

// z must stay below d, or the depth is zero or negative. With height 300, f is 150 / tan 22.5° =
// 362.1; in a window 400 wide, a point 10 units east of the target at z 0 and d 100 lands at x =
// 200 + 36.2. The y term is subtracted because window rows count downwards.
QPointF topDownPixel(double sceneX, double sceneY, double z, double tx, double ty, double d,
                     int width, int height)
{
    const double f = (height / 2.0) / std::tan(22.5 * M_PI / 180.0);
    const double depth = d - z;
    return QPointF(width / 2.0 + (sceneX - tx) * f / depth, height / 2.0 - (sceneY - ty) * f / depth);
}

// Each channel is compared by itself and the limit is inclusive: with tolerance 40, a wanted 100
// accepts 60 to 140. Alpha is ignored.
bool near(QRgb pixel, QColor want, int tolerance)
{
    return std::abs(qRed(pixel) - want.red()) <= tolerance
           && std::abs(qGreen(pixel) - want.green()) <= tolerance
           && std::abs(qBlue(pixel) - want.blue()) <= tolerance;
}

std::string describe(QRgb pixel)
{
    char text[40];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", qRed(pixel), qGreen(pixel), qBlue(pixel));
    return text;
}

}  // namespace scenetest
