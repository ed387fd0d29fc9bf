// The inland waterway lines: the waterways of the inland database with their points, placed in
// the tile field by the field frame, and the marked ranges of an optimised route.
//
// The database is an SQLite file opened read-only by the scene itself. Points are read by field
// position (first field the point id, fourth the longitude, fifth the latitude). Their scene
// positions are worked out when the points load and whenever the field frame changes, not on
// every frame; the vertex arrays of the lines and the marked segments are built from them on
// the first frame after a change of the points, the frame, the display or the marked ranges.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace zrm3d {

struct WaterwayPoint {
    double longitude = 0;
    double latitude = 0;
    int32_t number = 0;
    // Scene position for the current field frame.
    float sceneX = 0;
    float sceneY = 0;
};

struct WaterwayRecord {
    std::string name;
    int32_t kanalId = 0;
    std::vector<WaterwayPoint> points;
};

struct FieldFrame {
    double leftLongitude = 0;
    double degreesPerPixel = 0;
    double topLatitude = 0;
    double pixelsPerMinute = 0;
};

// Meridional part in minutes of arc.
double meridionalPart(double latitudeDegrees);
// Scene position of a geographic point in the field frame. Without a usable frame (degrees per
// pixel 0) the point lies far outside every field.
void kanalGeoToScene(const FieldFrame& frame, double lon, double lat, float& sceneX, float& sceneY);

// A coordinate as the database holds it: a number, or a text with a decimal point or comma.
// False for an empty or unreadable value.
bool parseCoordinate(const QString& text, double& value);

struct MarkedPath {
    std::vector<int32_t> from;
    std::vector<int32_t> to;
    uint32_t colour = 0;
    double width = 0;
};

// The overlay state of the scene.
class InlandOverlay {
public:
    InlandOverlay() = default;
    ~InlandOverlay() { close(); }   // the database goes with the overlay
    InlandOverlay(const InlandOverlay&) = delete;
    InlandOverlay& operator=(const InlandOverlay&) = delete;

    // Opens the database read-only (an empty path or one blank: no database). True when open.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return loaded_; }

    // Reads every waterway with its points: 0, or -200 when the waterway table is empty or
    // cannot be read. Only the first call after open() reads; later calls answer 0.
    int32_t load();

    void setFrame(const FieldFrame& frame);
    const FieldFrame& frame() const { return frame_; }

    void setDisplay(bool on, uint32_t colour);
    bool displayOn() const { return on_; }
    uint32_t colour() const { return colour_; }
    double width() const { return width_; }

    // Count 0 clears the ranges (and the width); otherwise they are copied.
    bool setMarkedPath(const int32_t* from, const int32_t* to, int32_t count, uint32_t colour,
                       double width);
    const MarkedPath& markedPath() const { return marked_; }
    // Whether the segment ending in this point number is marked.
    bool isMarked(int32_t number) const;

    void setWindowValues(const double v[4], int32_t i);

    const std::vector<WaterwayRecord>& waterways() const { return waterways_; }
    // For tests and the benchmark: waterways given directly (they are projected at once).
    void setWaterways(std::vector<WaterwayRecord> waterways, bool loaded = true);

    // Draws the lines and the marked segments (frame step 8); needs a current GL context with
    // the vertex array switched on, and leaves texturing off.
    void draw();

private:
    void project();
    void buildArrays();

    // One draw of the arrays: a line strip of a waterway's shown points, or a run of marked
    // segments (pairs of points) that follow each other in the drawing order.
    struct Run {
        bool marked;
        int32_t first;
        int32_t count;
    };

    std::vector<WaterwayRecord> waterways_;
    FieldFrame frame_;
    bool loaded_ = false;
    bool readDone_ = false;
    QString path_;
    void* db_ = nullptr;   // sqlite3*
    bool on_ = false;
    uint32_t colour_ = 255;
    double width_ = 2.5;
    MarkedPath marked_;
    double windowValues_[4] = {0, 0, 0, 0};
    int32_t windowInt_ = 0;
    std::vector<float> vertices_;   // x, y, z of every drawn point, in drawing order
    std::vector<Run> runs_;
    bool arraysBuilt_ = false;
};

}  // namespace zrm3d
