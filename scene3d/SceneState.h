// The state of the one scene of the process: everything the setters store and the frame draws.
#pragma once

#include "scene3d/InlandOverlay.h"
#include "scene3d/ModelFile.h"
#include "scene3d/TileSlots.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QOpenGLWidget;
class QWidget;

namespace zrm3d {

struct BearingRecord {
    bool on = false;
    double x = 0, y = 0;   // scene units
    double angle = 0;
    uint32_t circleColour = 0, lineColour = 0;
    int32_t width = 0;
};

struct AdvanceBearing {
    bool on = false;
    double x = 0, y = 0, angle = 0, crossLength = 0, length = 0;
    uint32_t colour = 0;
    int32_t width = 0;
};

struct TackingLines {
    bool on = false;
    double x = 0, y = 0, angle = 0, halfAngle = 0, length = 0;
    uint32_t colour = 0;
    int32_t width = 0;
};

struct DistanceRings {
    bool on = false;
    double x = 0, y = 0;
    std::vector<double> radii;   // scene units
    uint32_t colour = 0;
    int32_t width = 0;
    // The rings' vertices around their centre (37 a ring), made by the frame for these radii.
    std::vector<float> vertices;
    std::vector<double> verticesRadii;
};

struct Crosshair {
    bool on = true;
    uint32_t colour = 65280;
    double size = 1.0;
};

struct ModelSlot {
    bool active = false;
    double angle = 0, scale = 0, x = 0, y = 0;
    const ModelMesh* mesh = nullptr;
};

struct ShipSymbol {
    int32_t type = 0;
    double heading = 0.0;
    double scale = 1.0;
};

struct TrackPoint {
    double x = 0, y = 0;   // field pixels
    int32_t number = 0;
    uint32_t numberTexture = 0;   // made on first use while a context is current
};

struct TrackRecord {
    int32_t id = 0;
    std::vector<TrackPoint> points;
    bool showMarkers = false;
    bool showLines = false;
    uint32_t markerColour = 0;
    uint32_t lineColour = 0;
    int32_t lineWidth = 0;
    int32_t activePoint = 0;
    double height = 0.0;
    int32_t link = 0;
    double linkX = 0, linkY = 0;
    // The lines between the points as pairs of vertices, one pair a point that has a previous
    // point; made by the frame after the points or the settings changed.
    std::vector<float> lineVertices;
    bool lineVerticesValid = false;
};

struct Camera {
    double x = 1280, y = 1280, z = 0, azimuth = 90, elevation = 90, distance = 1000;
};

struct SceneState {
    QPointer<QOpenGLWidget> window;     // where the scene draws
    QPointer<QWidget> host;             // the chart window, when the scene made its own surface
    bool ownSurface = false;
    bool drawing = false;
    TileSlots mapSlots;
    TileSlots layerSlots;
    std::array<uint32_t, kCellCount> layerKeys{};
    std::array<BearingRecord, 5> bearings;
    Crosshair crosshair;
    AdvanceBearing advance;
    TackingLines tacking;
    DistanceRings rings;
    int32_t grid = 0;
    std::array<ModelSlot, 5> models;
    std::unique_ptr<ModelMesh> mesh;
    ShipSymbol ship;
    std::vector<TrackRecord> tracks;
    InlandOverlay inland;
    Camera lastCamera;
    bool framePending = false;   // a frame was drawn and should be redrawn after a resize
    bool keyFailureLogged = false;   // the missing tile key is in the error file (once a run)
};

SceneState& scene();

// Draws one frame into the current context (viewport width x height pixels).
void drawFrame(SceneState& s, const Camera& cam, int width, int height);

// The texture side of the slots: OpenGL textures from tile files. A layer store makes the
// pixels of the colour key transparent.
class GlTextureStore final : public TextureStore {
public:
    explicit GlTextureStore(bool layer = false, uint32_t colourKey = 0)
        : layer_(layer), key_(colourKey) {}
    uint32_t create() override;
    bool load(uint32_t texture, const std::string& fileName) override;
    void destroy(uint32_t texture) override;

private:
    bool layer_;
    uint32_t key_;
};

// The number flag texture of a track point ("%02i", white on black, 32 x 32).
uint32_t makeNumberTexture(int32_t number);
void deleteTexture(uint32_t texture);

// Appends the failure line of a tile to "Fehlerprotokoll.txt" in the user's log folder. When
// the tile failed because no valid key is set, the first such failure after zrgInitialize
// writes a line about the key before it.
void logTileFailure(const std::string& fileName);
QString tileErrorFilePath();

}  // namespace zrm3d
