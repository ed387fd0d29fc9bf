// Drawing one frame of the scene with legacy OpenGL, and the textures of tiles and track
// point numbers.
#include "scene3d/SceneState.h"

#include "support/AppTitle.h"
#include "support/tiles/SceneTileReader.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

namespace zrm3d {

namespace {

// The value lies slightly below pi/180, by about 4e-14, which matters at the camera's default
// elevation of 90: cos(e) in drawFrame comes out near 4e-12, so the view line is not quite
// parallel to the up vector (0, 0, 1). With the two parallel, gluLookAt has no sideways axis to
// derive.
constexpr double kDegToRad = 0.0174532925199;
// Height of the flat overlays above the tile quads, which lie at z = 0. Rings, bearings and
// tacking lines are drawn before the tiles, so seen from above they stay visible only because the
// depth test rejects the lower tile pixels.
constexpr double kOverlayHeight = 0.03;

// Red sits in the lowest byte, then green, then blue: 65280 (0x00FF00), the crosshair's default,
// gives (0, 255, 0), pure green.
void glColour(uint32_t c)
{
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
               static_cast<GLubyte>((c >> 16) & 0xFF));
}

void lineWidth(double w)
{
    // A width of 0 or below is no valid OpenGL width; such lines are drawn 1 pixel wide.
    glLineWidth(w > 0 ? static_cast<GLfloat>(w) : 1.0f);
}

// Clamped to the edge texels: plain clamping would blend the border colour (black) into the
// outermost row and column and draw a dark seam between neighbouring tiles.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// Acts on the texture bound at the moment, so the caller binds first. The minifying filter reads
// mipmaps; a texture without a full set of levels would count as incomplete and not be applied,
// which is why both callers upload through gluBuild2DMipmaps.
void setTextureParameters()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

// Directions of the circles of rings and track markers: a = 0, 10, ..., 360 degrees.
struct CircleSteps {
    // Both ends are stored, 0 and 360 degrees, so a line strip through all 37 entries closes
    // without a special case.
    double cosine[37], sine[37];
    CircleSteps()
    {
        for (int i = 0; i <= 36; ++i) {
            cosine[i] = std::cos(i * 10 * kDegToRad);
            sine[i] = std::sin(i * 10 * kDegToRad);
        }
    }
};

// The table is built on the first call and then shared by the rings and the marker's foot circle.
const CircleSteps& circleSteps()
{
    static const CircleSteps steps;
    return steps;
}

// Needs GL_VERTEX_ARRAY switched on, which drawFrame does for the whole frame. The count is in
// vertices, not floats. glDrawArrays reads the client memory before it returns, so callers may
// pass arrays from their own stack.
void drawVertices(GLenum mode, const GLfloat* xyz, GLsizei count)
{
    glVertexPointer(3, GL_FLOAT, 0, xyz);
    glDrawArrays(mode, 0, count);
}

// The vertices are cached around the origin and put in place by a translation, so moving,
// recolouring or widening the rings costs no rebuild; only other radii do. Two radii give 2 * 222
// = 444 floats, or 148 vertices.
void drawRings(DistanceRings& r)
{
    if (!r.on)
        return;
    // Each ring is a closed line through 37 points: its 36 segments and the one that closes
    // it, as pairs of vertices, so that all rings are one draw.
    constexpr size_t kRingFloats = 37 * 2 * 3;
    if (r.verticesRadii != r.radii || r.vertices.size() != r.radii.size() * kRingFloats) {
        const CircleSteps& c = circleSteps();
        r.vertices.clear();
        r.vertices.reserve(r.radii.size() * kRingFloats);
        for (double radius : r.radii) {
            for (int i = 0; i <= 36; ++i) {
                // Point 36 is joined back to point 0, which makes the closing segment of the ring.
                for (int k : {i, i == 36 ? 0 : i + 1}) {
                    r.vertices.push_back(static_cast<GLfloat>(radius * c.cosine[k]));
                    r.vertices.push_back(static_cast<GLfloat>(radius * c.sine[k]));
                    r.vertices.push_back(0.0f);
                }
            }
        }
        r.verticesRadii = r.radii;
    }
    glColour(r.colour);
    lineWidth(r.width);
    glPushMatrix();
    // Scene units run from 0 to 25.6 across the field of five cells of 5.12; taking off 12.8 puts
    // the middle of the field at the origin.
    glTranslated(r.x - 12.8, r.y - 12.8, kOverlayHeight);
    drawVertices(GL_LINES, r.vertices.data(), static_cast<GLsizei>(r.vertices.size() / 3));
    glPopMatrix();
    glColor3d(0.8, 0.8, 0.8);
    const GLfloat cx = static_cast<GLfloat>(r.x - 12.8), cy = static_cast<GLfloat>(r.y - 12.8);
    // A short upright line marks the centre. It is drawn after the matrix was popped, so its
    // coordinates carry the 12.8 shift themselves.
    const GLfloat tick[6] = {cx, cy, 0.06f, cx, cy, 0.0f};
    drawVertices(GL_LINES, tick, 2);
}

// Colours come from an array because line and square differ within one draw. The array is enabled
// only once a bearing is found to be on, and it must be off again before the next overlay, which
// would otherwise read its colours from the local array of this function.
void drawBearings(const std::array<BearingRecord, 5>& bearings)
{
    // The line along the angle and the four sides of the small square on its corner, before
    // the turn; line and square in their own colours, in one draw.
    static const GLfloat kBearing[30] = {0, 0, 0, 100, 0, 0,
                                         0.1f, 0, 0, 0, 0.1f, 0, 0, 0.1f, 0, -0.1f, 0, 0,
                                         -0.1f, 0, 0, 0, -0.1f, 0, 0, -0.1f, 0, 0.1f, 0, 0};
    bool any = false;
    for (const auto& b : bearings) {
        if (!b.on)
            continue;
        if (!any) {
            any = true;
            // Set once for all bearings: the loop changes only the colour pointer, the width and
            // the matrix, never the vertices.
            glVertexPointer(3, GL_FLOAT, 0, kBearing);
            glEnableClientState(GL_COLOR_ARRAY);
        }
        GLubyte colours[30];
        for (int i = 0; i < 10; ++i) {
            // Vertices 0 and 1 are the line, the other eight the four sides of the square.
            const uint32_t c = i < 2 ? b.lineColour : b.circleColour;
            colours[i * 3] = static_cast<GLubyte>(c & 0xFF);
            colours[i * 3 + 1] = static_cast<GLubyte>((c >> 8) & 0xFF);
            colours[i * 3 + 2] = static_cast<GLubyte>((c >> 16) & 0xFF);
        }
        glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours);
        lineWidth(b.width);
        glPushMatrix();
        glTranslated(b.x - 12.8, b.y - 12.8, kOverlayHeight);
        // Angles count anticlockwise from the positive x axis, because the untransformed line runs
        // along x.
        glRotated(b.angle, 0, 0, 1);
        glDrawArrays(GL_LINES, 0, 10);
        glPopMatrix();
    }
    if (any)
        glDisableClientState(GL_COLOR_ARRAY);
}

// Draws one arm of the given length along the angle and two arms of crossLength at right angles to
// it, so the cross line is twice crossLength long in total.
void drawAdvance(const AdvanceBearing& v)
{
    if (!v.on)
        return;
    glColour(v.colour);
    lineWidth(v.width);
    glPushMatrix();
    glTranslated(v.x - 12.8, v.y - 12.8, kOverlayHeight);
    glRotated(v.angle, 0, 0, 1);
    const GLfloat length = static_cast<GLfloat>(v.length), cross = static_cast<GLfloat>(v.crossLength);
    const GLfloat lines[18] = {0, 0, 0, length, 0, 0, 0, 0, 0, 0, cross, 0, 0, 0, 0, 0, -cross, 0};
    drawVertices(GL_LINES, lines, 6);
    glPopMatrix();
}

// Four rays leave one point, at one and two half angles to either side of the middle: angle 90
// with half angle 45 gives 45, 0, 135 and 180 degrees. The end points are worked out here in field
// coordinates, so no matrix is pushed.
void drawTacking(const TackingLines& t)
{
    if (!t.on)
        return;
    glColour(t.colour);
    lineWidth(t.width);
    const double cx = t.x - 12.8, cy = t.y - 12.8;
    GLfloat lines[24];
    GLfloat* v = lines;
    for (double a : {t.angle - t.halfAngle, t.angle - 2 * t.halfAngle, t.angle + t.halfAngle,
                     t.angle + 2 * t.halfAngle}) {
        for (double c : {cx, cy, kOverlayHeight, cx + t.length * std::cos(a * kDegToRad),
                         cy + t.length * std::sin(a * kDegToRad), kOverlayHeight})
            *v++ = static_cast<GLfloat>(c);
    }
    drawVertices(GL_LINES, lines, 8);
}

// Cells are numbered row by row from the top left. Cell 7 is row 1, column 2, and covers x from
// -2.56 to 2.56 and y from 2.56 to 7.68. Texture coordinate t = 0 is at the lower edge, so the
// first row of uploaded pixels appears at the bottom.
void cellSquare(int cell, double z)
{
    const int row = cell / 5, col = cell % 5;
    const double x0 = col * 5.12 - 12.8, x1 = x0 + 5.12;
    const double y1 = 12.8 - row * 5.12, y0 = y1 - 5.12;
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex3d(x0, y0, z);
    glTexCoord2d(1, 0);
    glVertex3d(x1, y0, z);
    glTexCoord2d(1, 1);
    glVertex3d(x1, y1, z);
    glTexCoord2d(0, 1);
    glVertex3d(x0, y1, z);
    glEnd();
}

// Expects texturing on and the colour white, since the texture environment multiplies texels by
// the current colour. Map and layer quads share z = 0; the layer passes the depth test only
// because drawFrame selects GL_LEQUAL.
void drawField(const SceneState& s)
{
    glColor3d(1, 1, 1);
    for (int i = 0; i < kCellCount; ++i) {
        const TileSlot& map = s.mapSlots[static_cast<size_t>(i)];
        const TileSlot& layer = s.layerSlots[static_cast<size_t>(i)];
        if (map.shown) {
            glBindTexture(GL_TEXTURE_2D, map.texture);
            cellSquare(i, 0);
        }
        if (layer.shown) {
            // Blending lets the map tile show through where the layer's alpha is 0. It is switched
            // off again so that the next cell's map tile is drawn opaque.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glBindTexture(GL_TEXTURE_2D, layer.texture);
            cellSquare(i, 0);
            glDisable(GL_BLEND);
        }
        if (s.grid != 0) {
            glColor3d(0, 1, 0);
            glDisable(GL_TEXTURE_2D);
            // The cell is reused as an outline: line mode draws its edges, and texturing is off so
            // that they come out plain green. Fill mode, texturing and white must return before
            // the next cell, or its tile would be an outline or tinted green.
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            cellSquare(i, 0);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glEnable(GL_TEXTURE_2D);
            glColor3d(1, 1, 1);
        }
    }
}

// The vertex pairs of a track's lines: the pair of point j (from its previous point to it) is
// pair j - 1, or pair j when the first point is linked.
void buildTrackLines(TrackRecord& t)
{
    // Three points without a link give two pairs (12 floats), with a link three pairs (18 floats),
    // which is the most that is reserved.
    t.lineVertices.clear();
    t.lineVertices.reserve(t.points.size() * 6);
    const auto add = [&](double x, double y) {
        // Field pixels are hundredths of a scene unit: pixel 1280 becomes 12.8 - 12.8 = 0, the
        // middle of the field.
        for (double c : {x * 0.01 - 12.8, y * 0.01 - 12.8, kOverlayHeight})
            t.lineVertices.push_back(static_cast<GLfloat>(c));
    };
    for (size_t j = 0; j < t.points.size(); ++j) {
        if (j > 0)
            add(t.points[j - 1].x, t.points[j - 1].y);
        else if (t.link != 0)
            add(t.linkX, t.linkY);
        else
            continue;
        add(t.points[j].x, t.points[j].y);
    }
    // Set even when no pair was made, so a track with a single unlinked point is not rebuilt each
    // frame. Code that changes the points or the link has to clear it.
    t.lineVerticesValid = true;
}

// The pieces of a point marker around the point, before the turn towards the camera: the pole,
// the flag with its texture coordinates and the foot circle.
struct MarkerShape {
    GLfloat pole[6] = {0, 0, 0, 0, 0, 0.5f};
    // A triangle hanging on the upper part of the pole, from 0.5 down to 0.3, with its tip 0.2 to
    // the side.
    GLfloat flag[9] = {0, 0, 0.5f, 0.2f, 0, 0.4f, 0, 0, 0.3f};
    // The v coordinate is 0 at the top, matching makeNumberTexture, whose first row is the top of
    // the picture. At the tip u goes beyond 1 and is held at the edge texels by the clamping.
    GLfloat flagUv[6] = {0.1f, 0, 1.3f, 0.5f, 0.1f, 1};
    GLfloat circle[37 * 3];
    MarkerShape()
    {
        const CircleSteps& c = circleSteps();
        for (int i = 0; i <= 36; ++i) {
            circle[i * 3] = static_cast<GLfloat>(0.1 * c.cosine[i]);
            circle[i * 3 + 1] = static_cast<GLfloat>(0.1 * c.sine[i]);
            circle[i * 3 + 2] = 0;
        }
    }
};

// Expects texturing off and leaves it off. It also moves the vertex pointer, so a caller drawing
// lines between markers has to set its own pointer again.
void drawMarker(TrackRecord& t, TrackPoint& pt, bool active, double azimuth)
{
    static const MarkerShape shape;
    glPushMatrix();
    glTranslated(pt.x * 0.01 - 12.8, pt.y * 0.01 - 12.8, 0);
    // The camera looks along the azimuth, so azimuth - 90 is the direction to its right. Turning
    // the local x axis there keeps the flag facing the viewer.
    glRotated(azimuth - 90, 0, 0, 1);
    glColor3d(0, 0, 0);
    lineWidth(t.lineWidth);
    drawVertices(GL_LINES, shape.pole, 2);
    // Made on the first draw, when a context is sure to be current, and kept in the point for
    // later frames. The binding below has to follow it, because makeNumberTexture leaves no
    // texture bound.
    if (pt.numberTexture == 0)
        pt.numberTexture = makeNumberTexture(pt.number);
    // White leaves the texture's own colours unchanged when the two are multiplied.
    glColor3d(1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, pt.numberTexture);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, shape.flagUv);
    drawVertices(GL_TRIANGLES, shape.flag, 3);
    // Left enabled, the array would be read for all 37 vertices of the foot circle, though it
    // holds coordinates for three.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    if (active) {
        lineWidth(t.lineWidth + 1);
        glColor3d(1, 0, 0);
    } else {
        lineWidth(t.lineWidth);
        glColour(t.markerColour);
    }
    drawVertices(GL_LINE_STRIP, shape.circle, 37);
    glPopMatrix();
}

void drawTracks(SceneState& s, double azimuth)
{
    for (auto& t : s.tracks) {
        if (!t.lineVerticesValid)
            buildTrackLines(t);
        // Also the offset between a point's index and its pair in lineVertices. An unlinked track
        // has no line to point 0, so the pair of point j is j - 1.
        const size_t firstSegment = t.link != 0 ? 0 : 1;   // the first point with a line to it
        // The active point is matched by its index in the list, not by its number; a negative
        // value matches no point.
        const auto activeAt = [&](size_t j) { return static_cast<int32_t>(j) == t.activePoint; };
        if (!t.showMarkers) {
            // Lines only: the segments in point order, each run of one width in one draw.
            if (!t.showLines || t.lineVertices.empty())
                continue;
            glColour(t.lineColour);
            glVertexPointer(3, GL_FLOAT, 0, t.lineVertices.data());
            size_t j = firstSegment;
            while (j < t.points.size()) {
                const bool active = activeAt(j);
                // Line width cannot change within a draw, so neighbours of equal width are
                // gathered. With five unlinked points and point 2 active, the draws start at
                // vertex 0 (2 vertices), 2 (2 vertices, wider) and 4 (4 vertices).
                size_t end = j + 1;
                while (end < t.points.size() && activeAt(end) == active)
                    ++end;
                lineWidth(active ? t.lineWidth + 2 : t.lineWidth);
                glDrawArrays(GL_LINES, static_cast<GLint>((j - firstSegment) * 2),
                             static_cast<GLsizei>((end - j) * 2));
                j = end;
            }
            continue;
        }
        // With markers shown, each point's line is drawn just before its marker, so the lines
        // cannot be gathered into runs here.
        for (size_t j = 0; j < t.points.size(); ++j) {
            const bool active = activeAt(j);
            if (t.showLines && j >= firstSegment) {
                glColour(t.lineColour);
                lineWidth(active ? t.lineWidth + 2 : t.lineWidth);
                // Set anew for each point, as drawMarker has pointed it at the marker's shapes.
                glVertexPointer(3, GL_FLOAT, 0, t.lineVertices.data());
                glDrawArrays(GL_LINES, static_cast<GLint>((j - firstSegment) * 2), 2);
            }
            drawMarker(t, t.points[j], active, azimuth);
        }
    }
}

// Draws slots 1 to 4; slot 0 is passed over. A slot holds a plain pointer to its mesh and does not
// own it, so the mesh must live as long as a slot refers to it.
void drawModels(const SceneState& s)
{
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    for (int i = 1; i < 5; ++i) {
        const ModelSlot& m = s.models[static_cast<size_t>(i)];
        if (!m.active || m.mesh == nullptr)
            continue;
        glPushMatrix();
        glTranslated(m.x - 12.8, m.y - 12.8, 0);
        glRotated(m.angle, 0, 0, 1);
        glScaled(m.scale, m.scale, m.scale);
        glBegin(GL_TRIANGLES);
        const auto& v = m.mesh->vertices;
        for (const auto& f : m.mesh->faces) {
            // Channels are limited before the cast, which would wrap instead: 300 becomes 255
            // rather than 44, and -5 becomes 0.
            const auto channel = [](int32_t c) {
                return static_cast<GLubyte>(c < 0 ? 0 : (c > 255 ? 255 : c));
            };
            glColor3ub(channel(f.red), channel(f.green), channel(f.blue));
            for (int32_t k : {f.a, f.b, f.c}) {
                // The index is not checked here; this relies on parseModelText giving no mesh
                // whose faces name a missing vertex.
                const ModelVertex& p = v[static_cast<size_t>(k)];
                glVertex3f(p.x, p.y, p.z);
            }
        }
        glEnd();
        glPopMatrix();
    }
    glColor3d(1, 1, 1);
    glPopMatrix();
}

// The symbol has no position of its own: it stands at the point the camera looks at. Type 0 means
// no ship.
void drawShip(const ShipSymbol& ship, const Camera& cam)
{
    if (ship.type == 0)
        return;
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslated(cam.x * 0.01 - 12.8, cam.y * 0.01 - 12.8, kOverlayHeight);
    // The bow points along +y, so a heading of 90 needs no turn and a heading of 0 points along
    // +x, the same convention as the camera's azimuth.
    glRotated(ship.heading - 90, 0, 0, 1);
    // At scale 1 a bow coordinate of 7 becomes 0.49 scene units. Height is not scaled.
    glScaled(ship.scale * 0.07, ship.scale * 0.07, 1);
    glLineWidth(2);
    glColor3d(0, 0, 0);
    // The ship is drawn over whatever is already there, models included, whatever its depth. The
    // test is switched on again below, as the crosshair drawn next depends on it.
    glDisable(GL_DEPTH_TEST);
    // Type 1 has a longer bow (7 instead of 5) and a slightly shorter quarter; every other type
    // but 0 shares the second shape.
    const GLfloat b = ship.type == 1 ? 7 : 5;
    const GLfloat c = ship.type == 1 ? -4 : -5;
    const GLfloat hull[21] = {0, b, 0, -3, 0, 0, -2, c, 0, 0, -5, 0, 2, c, 0, 3, 0, 0, 0, b, 0};
    drawVertices(GL_LINE_STRIP, hull, 7);
    glLineWidth(1);
    const GLfloat keel[12] = {0, b, 0, 0, -5, 0, -3, 0, 0, 3, 0, 0};
    drawVertices(GL_LINES, keel, 4);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void drawCrosshair(const Crosshair& c, const Camera& cam)
{
    if (!c.on)
        return;
    // Four arms around an open centre.
    static const GLfloat kCross[48] = {
        0.15f, -0.075f, 0, 0.45f, -0.075f, 0, 0.45f, 0.075f, 0, 0.15f, 0.075f, 0,
        -0.45f, -0.075f, 0, -0.15f, -0.075f, 0, -0.15f, 0.075f, 0, -0.45f, 0.075f, 0,
        -0.075f, 0.15f, 0, 0.075f, 0.15f, 0, 0.075f, 0.45f, 0, -0.075f, 0.45f, 0,
        -0.075f, -0.45f, 0, 0.075f, -0.45f, 0, 0.075f, -0.15f, 0, -0.075f, -0.15f, 0};
    glColour(c.colour);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    // At 0.015 the crosshair lies above the tiles but below the other overlays at 0.03, so seen
    // from above it does not cover them.
    glTranslated(cam.x * 0.01 - 12.8, cam.y * 0.01 - 12.8, 0.015);
    // Turning with the azimuth keeps the arms upright and level on the screen.
    glRotated(cam.azimuth - 90, 0, 0, 1);
    // At size 1 the arms reach from 0.075 to 0.225 scene units from the centre.
    glScaled(c.size * 0.5, c.size * 0.5, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    drawVertices(GL_QUADS, kCross, 16);
    glColor3d(1, 1, 1);
    glPopMatrix();
}

}  // namespace

// Needs a current context and sets the states it depends on each time, rather than relying on what
// an earlier frame or other drawing left. It takes the state by non-const reference because rings,
// track lines and number textures are made and cached while drawing.
void drawFrame(SceneState& s, const Camera& cam, int width, int height)
{
    // Set-up of every frame: the viewport and the projection follow the window's size.
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, height > 0 ? double(width) / double(height) : 1.0, 0.1f, 800.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    // Opaque: the window's own picture (QWidget::grab) composes the frame over the chart
    // window's background, and shows the frame as the screen does only where it is opaque.
    glClearColor(0.8f, 0.8f, 0.8f, 1.0f);
    glClearDepth(1.0);
    // With the default GL_LESS, a layer quad at the same depth as its map tile would be rejected.
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The overlays are drawn from vertex arrays; tiles and models still pass their vertices
    // one by one.
    glEnableClientState(GL_VERTEX_ARRAY);

    // 1. Clear, camera.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const double tx = cam.x * 0.01 - 12.8, ty = cam.y * 0.01 - 12.8, tz = cam.z;
    const double d = cam.distance * 0.01;
    const double e = cam.elevation * kDegToRad;
    // The eye stands opposite the viewing direction, hence the 180 degrees. The default camera
    // looks at (0, 0) from 10 units straight above; at that elevation the azimuth of 90 still
    // decides that +y points up the screen.
    const double a = (cam.azimuth + 180.0) * kDegToRad;
    gluLookAt(tx + d * std::cos(e) * std::cos(a), ty + d * std::cos(e) * std::sin(a),
              tz + d * std::sin(e), tx, ty, tz, 0, 0, 1);
    // Texturing is on for the tile quads and the number flags only. The lines under the tiles
    // (steps 2 to 5) and everything over them (steps 8 to 12) are drawn without it; it is
    // switched once for each group rather than back on after every step, and the lines under
    // the tiles leave the line width at 1 for the grid outlines.
    glDisable(GL_TEXTURE_2D);
    drawRings(s.rings);              // 2
    drawBearings(s.bearings);        // 3
    drawAdvance(s.advance);          // 4
    drawTacking(s.tacking);          // 5
    glLineWidth(1);
    glEnable(GL_TEXTURE_2D);
    glColor3d(1, 1, 1);              // 6
    drawField(s);                    // 7
    glDisable(GL_TEXTURE_2D);
    s.inland.draw();                 // 8
    drawTracks(s, cam.azimuth);      // 9
    drawModels(s);                   // 10
    drawShip(s.ship, cam);           // 11
    drawCrosshair(s.crosshair, cam); // 12
    glEnable(GL_TEXTURE_2D);
    // The vertex pointer may still name a local array of a function that has returned; with the
    // array off, later drawing does not read from it.
    glDisableClientState(GL_VERTEX_ARRAY);
    glFlush();
}

// Only reserves a name; the texture has no picture until load uploads one.
uint32_t GlTextureStore::create()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

// Fills a texture from a tile file and leaves no texture bound on any path. On failure the name
// stays allocated and still belongs to the caller.
bool GlTextureStore::load(uint32_t texture, const std::string& fileName)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    tiles::BmpInfoHeader info;
    std::vector<uint8_t> rgb = tiles::TileToRgb(fileName, &info);
    if (rgb.empty() || info.width <= 0 || info.height <= 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return false;
    }
    setTextureParameters();
    // A BMP header gives a negative height for rows stored from the top, so only the magnitude
    // counts as size.
    const int w = info.width, h = std::abs(info.height);
    // Rows are padded to a multiple of 4 bytes: a width of 250 takes 750 bytes of pixels and 752
    // with padding. The unpack alignment of 4 below tells OpenGL the same.
    const size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
    // The upload reads h padded rows without knowing the buffer's size, so a shorter buffer is
    // turned away first.
    if (rgb.size() < rowBytes * static_cast<size_t>(h)) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return false;
    }
    if (!layer_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    } else {
        // The key has the same byte order as glColour: 255 makes pure red transparent.
        const uint8_t kr = key_ & 0xFF, kg = (key_ >> 8) & 0xFF, kb = (key_ >> 16) & 0xFF;
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = rgb.data() + rowBytes * static_cast<size_t>(y);
            uint8_t* dst = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
            for (int x = 0; x < w; ++x, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                // Only an exact match of all three channels becomes transparent; a colour one step
                // off stays opaque.
                dst[3] = (src[0] == kr && src[1] == kg && src[2] == kb) ? 0 : 255;
            }
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void GlTextureStore::destroy(uint32_t texture) { deleteTexture(texture); }

void deleteTexture(uint32_t texture)
{
    if (texture == 0)
        return;
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

// The caller owns the returned texture and frees it with deleteTexture. A context must be current.
uint32_t makeNumberTexture(int32_t number)
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read back.
        QPainter p(&img);
        p.setPen(Qt::white);
        p.setFont(QFont());
        char text[16];
        // At least two digits: 7 becomes "07" and 123 stays "123". The longest value, -2147483648,
        // needs 12 bytes with its terminator.
        std::snprintf(text, sizeof text, "%02i", static_cast<int>(number));
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromLatin1(text));
    }
    // Rows from the top, red, green, blue, alpha.
    std::vector<uint8_t> rgba(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb c = img.pixel(x, y);
            uint8_t* d = rgba.data() + (y * 32 + x) * 4;
            d[0] = static_cast<uint8_t>(qRed(c));
            d[1] = static_cast<uint8_t>(qGreen(c));
            d[2] = static_cast<uint8_t>(qBlue(c));
            d[3] = 0;
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The internal format 3 stores red, green and blue only, so the zero alpha above has no effect
    // and the flag is opaque.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

QString tileErrorFilePath()
{
    return QDir(modHVX::LogFolder()).filePath(QStringLiteral("Fehlerprotokoll.txt"));
}

void logTileFailure(const std::string& fileName)
{
    // The reader's code of the failed tile is still this thread's last-error value.
    const bool noKey = tiles::ZRM3DLastError() == -110 && !tiles::SceneTileKey();
    // The error code is taken before this point because opening a file may replace the last-error
    // value.
    QFile f(tileErrorFilePath());
    // When the log cannot be opened nothing is marked as logged, so the line about the key is
    // still written at the next failure that can be.
    if (!f.open(QIODevice::Append | QIODevice::WriteOnly))
        return;
    SceneState& s = scene();
    if (noKey && !s.keyFailureLogged) {
        s.keyFailureLogged = true;
        f.write(QStringLiteral("Der Schlüssel für die Kachel-Dateien (Einstellung \"Schluessel\" "
                               "im Abschnitt \"QGF\") ist ungültig: verschlüsselte Kacheln "
                               "werden nicht geladen\r\n")
                    .toUtf8());
    }
    f.write("Datei ");
    // The name goes out as its raw bytes, without conversion.
    f.write(fileName.data(), static_cast<qint64>(fileName.size()));
    f.write(" konnte nicht geladen werden\r\n");
}

}  // namespace zrm3d
