// Shared helpers of the scene tests: tile fixtures, an inland database fixture, and a shown
// chart window with the scene initialised on it, whose frames are read back as pictures.
#pragma once

#include "scene3d/ZRM3D.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QOpenGLWidget;

namespace scenetest {

// Colour values as the scene takes them.
constexpr int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Writes a 512 x 512 tile file of the picture ("BM", "Q3" or "Q4"); true on success.
bool writeTile(const QString& path, const QImage& picture, const char* kind = "BM");
// A tile of one colour.
bool writeSolidTile(const QString& path, QColor colour, const char* kind = "BM");
// A chart-like demo tile (sea, land, depth lines, the cell number).
QImage demoTilePicture(int cell);

// Slot codes for all 25 cells.
std::array<int16_t, 25> codes(int16_t all);

struct FixturePoint {
    int32_t id;
    int32_t kanalId;
    int32_t nummer;
    QString lon;   // text as stored (a number, or a text with a decimal comma)
    QString lat;
};
// Creates an inland database from the schema with the waterways and points.
bool makeInlandDatabase(const QString& path, const std::vector<std::pair<int32_t, QString>>& ways,
                        const std::vector<FixturePoint>& points);

// Turns every overlay off and empties tracks and tiles, so each test starts alike.
void resetScene();

// A shown chart window of the given size with the scene initialised on it.
class ChartWindow {
public:
    ChartWindow(int width = 400, int height = 300, const char* inlandDb = "");
    ~ChartWindow();
    QOpenGLWidget* widget() const { return w_; }
    // Draws a frame and reads it back.
    QImage render(double x, double y, double azimuth, double elevation, double distance);
    QImage grab();

private:
    QOpenGLWidget* w_;
};

// Window pixel of a scene point for a straight-down view (azimuth 90, elevation 90) of a target
// at scene (tx, ty), eye height d scene units above it, point height z (independent of the
// scene's own code: the pinhole formula of a 45-degree vertical field of view).
QPointF topDownPixel(double sceneX, double sceneY, double z, double tx, double ty, double d,
                     int width, int height);

bool near(QRgb pixel, QColor want, int tolerance = 40);
std::string describe(QRgb pixel);

}  // namespace scenetest
