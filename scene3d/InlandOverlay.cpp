/*
 * Waterway points are read from an SQLite file, turned into scene positions and drawn as line
 * strips, with marked ranges in their own colour and width. The order is open, then load, then
 * draw; the field frame may be set before or after loading, because both steps project the points
 * held at that time. Drawing uses the stored scene positions alone and touches neither the
 * database nor the geographic values. Closing drops the points, the ranges and the connection, but
 * keeps the frame and the display settings.
 */
#include "scene3d/InlandOverlay.h"

#include "support/Database.h"

#include <GL/gl.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>

namespace zrm3d {

namespace {

constexpr double kSceneLimit = 15.4;   // a quarter field beyond each edge
constexpr double kLineHeight = 0.01;
// Points with a higher PrioAufloesung than this are not loaded.
constexpr int32_t kMaxPriority = 100;

// Red sits in the lowest byte, then green, then blue: 255 is pure red and 0xFF00 pure green.
void glColour(uint32_t c)
{
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
               static_cast<GLubyte>((c >> 16) & 0xFF));
}

// A line strip of the waterway points inside the limit. It is begun only when its second point
// comes, so no strip goes to GL empty or with one point: those draw nothing anyway, and on Mesa's
// llvmpipe an empty strip right after a short one made the strips of every later waterway vanish
// (a waterway running out of the field at both ends, then one wholly outside).
class LineStrip {
public:
    // The first point is only remembered. The second opens the strip and sends both, and each
    // later one sends itself.
    void add(float x, float y)
    {
        if (count_ == 0) {
            firstX_ = x;
            firstY_ = y;
        } else {
            if (count_ == 1) {
                glBegin(GL_LINE_STRIP);
                glVertex3d(firstX_, firstY_, kLineHeight);
            }
            glVertex3d(x, y, kLineHeight);
        }
        ++count_;
    }
    // Closes only what add() has opened, so it may be called on an empty or one-point strip.
    // Resetting the count makes the object usable for the next strip.
    void end()
    {
        if (count_ >= 2)
            glEnd();
        count_ = 0;
    }

private:
    int count_ = 0;
    float firstX_ = 0;
    float firstY_ = 0;
};

// Statements must be finalized before their connection is closed: sqlite3_close refuses to close
// while one is alive.
struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

Stmt prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return Stmt();
    }
    return Stmt(s);
}

// Numbers are taken as they are and texts go through parseCoordinate, so "7,5" is read as 7.5.
// NULL and blobs give false. The type is asked first because reading a column may convert it.
bool columnCoordinate(sqlite3_stmt* s, int column, double& value)
{
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        value = sqlite3_column_double(s, column);
        return std::isfinite(value);
    case SQLITE_TEXT:
        return parseCoordinate(QString::fromUtf8(
                                   reinterpret_cast<const char*>(sqlite3_column_text(s, column))),
                               value);
    default:
        return false;
    }
}

}  // namespace

// The Mercator formula: the equator gives 0, 45 degrees about 3029.9, southern latitudes negative
// values. It grows without bound towards the poles, which is why load() leaves out points from 89
// degrees on.
double meridionalPart(double latitudeDegrees)
{
    return 3437.7467708284835
           * std::log(std::tan((45.0 + latitudeDegrees / 2.0) * 0.017453292519943295));
}

void kanalGeoToScene(const FieldFrame& frame, double lon, double lat, float& sceneX, float& sceneY)
{
    // A default frame has 0 here, so points loaded before the first setFrame() end up at 1e9,
    // outside the limit that draw() tests.
    if (frame.degreesPerPixel == 0 || !std::isfinite(frame.degreesPerPixel)) {
        sceneX = sceneY = 1e9f;
        return;
    }
    const double x = (lon - frame.leftLongitude) / frame.degreesPerPixel;
    const double y = (meridionalPart(frame.topLatitude) - meridionalPart(lat)) * frame.pixelsPerMinute;
    const double sx = x * 0.01 - 12.8;
    const double sy = 12.8 - y * 0.01;
    sceneX = std::isfinite(sx) ? static_cast<float>(sx) : 1e9f;
    sceneY = std::isfinite(sy) ? static_cast<float>(sy) : 1e9f;
}

// " 53,5 " gives 53.5, while "1.234,5" becomes "1.234.5" and is refused. Use the value only when
// the result is true: a failed conversion may have overwritten it.
bool parseCoordinate(const QString& text, double& value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return false;
    bool ok = false;
    value = t.toDouble(&ok);   // QString::toDouble always reads the C format
    return ok && std::isfinite(value);
}

bool InlandOverlay::open(const QString& path)
{
    // The old database goes first, so a failed open leaves the overlay closed and empty and not on
    // the previous file.
    close();
    if (path.isEmpty() || path == QLatin1String(" "))
        return false;
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be released as
        // well.
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, modHVX::kCommandTimeoutMs);
    // An open on a file that is no database succeeds; the first read tells.
    Stmt probe = prepare(db, "SELECT count(*) FROM sqlite_master");
    if (!probe || sqlite3_step(probe.get()) != SQLITE_ROW) {
        // The statement has to go before the connection it belongs to.
        probe.reset();
        sqlite3_close(db);
        return false;
    }
    // Members are set only after the probe has succeeded. Clearing readDone_ lets the next load()
    // read this file.
    db_ = db;
    path_ = path;
    loaded_ = true;
    readDone_ = false;
    return true;
}

void InlandOverlay::close()
{
    loaded_ = false;
    readDone_ = false;
    waterways_.clear();
    for (double& v : windowValues_)
        v = 0;
    windowInt_ = 0;
    marked_.from.clear();
    marked_.to.clear();
    if (db_ != nullptr) {
        sqlite3_close(static_cast<sqlite3*>(db_));
        db_ = nullptr;
    }
}

// The flag is set before reading, so a failed read is not repeated: the first call returns -200,
// later ones 0 with an empty list, until open() clears the flag.
int32_t InlandOverlay::load()
{
    if (readDone_)
        return 0;
    readDone_ = true;
    waterways_.clear();
    for (double& v : windowValues_)
        v = 0;
    auto* db = static_cast<sqlite3*>(db_);
    if (db == nullptr)
        return -200;
    Stmt ways = prepare(db, "SELECT Kanal.KanalID AS KanalID, Kanal.Bezeichnung FROM Kanal");
    Stmt points = prepare(db,
                          "SELECT * FROM Punkte WHERE Punkte.KanalID = ? "
                          "AND Punkte.PrioAufloesung <= ? ORDER BY Punkte.Nummer");
    if (!ways || !points)
        return -200;
    std::vector<WaterwayRecord> result;
    while (sqlite3_step(ways.get()) == SQLITE_ROW) {
        WaterwayRecord w;
        w.kanalId = sqlite3_column_int(ways.get(), 0);
        if (const unsigned char* name = sqlite3_column_text(ways.get(), 1))
            w.name = QString::fromUtf8(reinterpret_cast<const char*>(name)).left(255).toStdString();
        // A statement that has been stepped must be reset before new values can be bound. This
        // lets one prepared query serve all waterways.
        sqlite3_reset(points.get());
        sqlite3_bind_int(points.get(), 1, w.kanalId);
        sqlite3_bind_int(points.get(), 2, kMaxPriority);
        // Coordinates are read from the fourth and fifth column. With a narrower table the
        // waterways are kept, but without points.
        const bool enoughColumns = sqlite3_column_count(points.get()) >= 5;
        while (enoughColumns && sqlite3_step(points.get()) == SQLITE_ROW) {
            WaterwayPoint p;
            // A point without a usable position is left out rather than drawn at 0/0.
            if (!columnCoordinate(points.get(), 3, p.longitude)
                || !columnCoordinate(points.get(), 4, p.latitude)
                || std::fabs(p.longitude) > 180.0 || std::fabs(p.latitude) >= 89.0) {
                continue;
            }
            p.number = sqlite3_column_int(points.get(), 0);
            w.points.push_back(p);
        }
        // A waterway is kept even if none of its points was usable, so -200 for an empty result
        // depends on the waterway table alone.
        result.push_back(std::move(w));
    }
    if (result.empty())
        return -200;
    waterways_ = std::move(result);
    project();
    return 0;
}

void InlandOverlay::setFrame(const FieldFrame& frame)
{
    frame_ = frame;
    project();
}

void InlandOverlay::project()
{
    for (auto& w : waterways_) {
        for (auto& p : w.points)
            kanalGeoToScene(frame_, p.longitude, p.latitude, p.sceneX, p.sceneY);
    }
}

bool InlandOverlay::setMarkedPath(const int32_t* from, const int32_t* to, int32_t count,
                                  uint32_t colour, double width)
{
    // Checked before the pointers, so clearing works with null arrays.
    if (count == 0) {
        marked_.from.clear();
        marked_.to.clear();
        marked_.width = 0.0;
        return true;
    }
    // A refused call leaves the earlier ranges in force.
    if (count < 0 || from == nullptr || to == nullptr || count > 10'000'000)
        return false;
    marked_.from.assign(from, from + count);
    marked_.to.assign(to, to + count);
    marked_.colour = colour;
    marked_.width = width;
    return true;
}

// A range may run either way and includes both ends: 20 to 12 marks 15 just as 12 to 20 does. The
// two vectors have equal length because setMarkedPath() fills them together.
bool InlandOverlay::isMarked(int32_t number) const
{
    for (size_t r = 0; r < marked_.from.size(); ++r) {
        const int32_t a = marked_.from[r];
        const int32_t b = marked_.to[r];
        if ((a <= number && number <= b) || (b <= number && number <= a))
            return true;
    }
    return false;
}

void InlandOverlay::setWindowValues(const double v[4], int32_t i)
{
    for (int k = 0; k < 4; ++k)
        windowValues_[k] = v[k];
    windowInt_ = i;
}

void InlandOverlay::setWaterways(std::vector<WaterwayRecord> waterways, bool loaded)
{
    waterways_ = std::move(waterways);
    loaded_ = loaded;
    // Counts as read, so a later load() does not replace the given waterways.
    readDone_ = true;
    project();
}

void InlandOverlay::draw() const
{
    if (!loaded_)
        return;
    // Without the depth test the lines cover what was drawn before them, whatever its height.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    const bool anyMarked = !marked_.from.empty();
    const auto inside = [](const WaterwayPoint& p) {
        return p.sceneX >= -kSceneLimit && p.sceneX <= kSceneLimit && p.sceneY >= -kSceneLimit
               && p.sceneY <= kSceneLimit;
    };
    for (const auto& w : waterways_) {
        glLineWidth(static_cast<GLfloat>(width_));
        glColour(colour_);
        LineStrip strip;
        for (size_t k = 0; k < w.points.size(); ++k) {
            const WaterwayPoint& p = w.points[k];
            // A segment is named by its end point, so the first point, which has no predecessor,
            // cannot mark one.
            if (anyMarked && k > 0 && isMarked(p.number)) {
                const WaterwayPoint& q = w.points[k - 1];
                // The open strip has to end first: GL allows neither a line width change nor a
                // second glBegin inside one. The strip then restarts at p, so the marked segment
                // replaces the normal line there and does not lie over it.
                strip.end();
                glLineWidth(static_cast<GLfloat>(marked_.width));
                glColour(marked_.colour);
                glBegin(GL_LINES);
                glVertex3d(q.sceneX, q.sceneY, kLineHeight);
                glVertex3d(p.sceneX, p.sceneY, kLineHeight);
                glEnd();
                glLineWidth(static_cast<GLfloat>(width_));
                glColour(colour_);
            }
            // Switching the display off hides only the normal lines; marked segments are drawn
            // regardless.
            if (on_ && inside(p))
                strip.add(p.sceneX, p.sceneY);
        }
        strip.end();
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace zrm3d
