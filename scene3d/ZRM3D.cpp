// The exported functions of the scene and the binding to the chart window.
#include "scene3d/ZRM3D.h"

#include "scene3d/SceneState.h"

#include <QDir>
#include <QEvent>
#include <QObject>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace zrm3d {

SceneState& scene()
{
    static SceneState state;
    return state;
}

namespace {

// Follows the chart window: a resize redraws the last frame at the new size (the widget's
// frame buffer is made anew then), the end of its context forgets the textures that went with
// it, and the end of the window ends drawing.
class WindowWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        SceneState& st = scene();
        if (event->type() == QEvent::Resize && st.ownSurface && watched == st.host.data()
            && !st.window.isNull()) {
            st.window->setGeometry(st.host->rect());
        }
        if (event->type() == QEvent::Resize && watched == scene().window.data()
            && scene().framePending) {
            QTimer::singleShot(0, this, [] {
                SceneState& s = scene();
                if (s.drawing && s.framePending) {
                    const Camera& c = s.lastCamera;
                    zrgRender(c.x, c.y, c.z, 0, c.azimuth, c.elevation, c.distance);
                }
            });
        }
        return false;
    }
};

WindowWatch* watch()
{
    static WindowWatch* w = new WindowWatch;
    return w;
}

QMetaObject::Connection g_windowGone;

// The surface the scene makes for a plain chart window. Until the first frame is drawn it
// shows the chart window's own background colour (a new frame buffer would show black); the
// frames of zrgRender stay in its buffer.
class SceneSurface final : public QOpenGLWidget {
public:
    explicit SceneSurface(QWidget* chartWindow) : QOpenGLWidget(chartWindow) {}

protected:
    void paintGL() override
    {
        if (scene().framePending || parentWidget() == nullptr)
            return;
        const QColor c = parentWidget()->palette().color(parentWidget()->backgroundRole());
        glClearColor(static_cast<GLclampf>(c.redF()), static_cast<GLclampf>(c.greenF()),
                     static_cast<GLclampf>(c.blueF()), 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

// Every texture name becomes invalid with the context (the names are forgotten, the cells stay
// as they are and draw white until they are loaded again).
void forgetTextures()
{
    SceneState& s = scene();
    for (auto* cells : {&s.mapSlots, &s.layerSlots}) {
        for (auto& slot : *cells)
            slot.texture = 0;
    }
    for (auto& t : s.tracks) {
        for (auto& p : t.points)
            p.numberTexture = 0;
    }
}

QOpenGLContext* g_context = nullptr;   // the context the texture names belong to

// Makes the window's context current; false when there is none.
bool makeCurrent()
{
    SceneState& s = scene();
    if (s.window.isNull() || s.window->context() == nullptr)
        return false;
    s.window->makeCurrent();
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (ctx == nullptr)
        return false;
    if (ctx != g_context) {
        // A new context (the window was moved to another top-level window, for example): the
        // names of the old one mean nothing here; the shown cells are read again.
        if (g_context != nullptr)
            forgetTextures();
        g_context = ctx;
        QObject::connect(ctx, &QOpenGLContext::aboutToBeDestroyed, [ctx] {
            if (g_context == ctx) {
                forgetTextures();
                g_context = nullptr;
            }
        });
    }
    return true;
}

void doneCurrent()
{
    SceneState& s = scene();
    if (!s.window.isNull())
        s.window->doneCurrent();
}

void deleteTrackTextures(TrackRecord& t)
{
    for (auto& p : t.points) {
        deleteTexture(p.numberTexture);
        p.numberTexture = 0;
    }
}

// Texture store for the time without a context (the window not shown yet, or its context
// gone): the cells are marked shown with their names and no texture, and the first frame that
// has a context reads them (loadPendingTiles).
class PendingTextureStore final : public TextureStore {
public:
    uint32_t create() override { return 0; }
    bool load(uint32_t, const std::string&) override { return true; }
    void destroy(uint32_t) override {}
};

void loadPendingTiles(SceneState& s)
{
    for (int layer = 0; layer < 2; ++layer) {
        TileSlots& cells = layer ? s.layerSlots : s.mapSlots;
        for (int i = 0; i < kCellCount; ++i) {
            TileSlot& slot = cells[static_cast<size_t>(i)];
            if (!slot.shown || slot.texture != 0 || slot.fileName.empty())
                continue;
            GlTextureStore store(layer != 0, s.layerKeys[static_cast<size_t>(i)]);
            slot.texture = store.create();
            if (!store.load(slot.texture, slot.fileName))
                logTileFailure(slot.fileName);
        }
    }
}

int32_t setTiles(TileSlots& cells, const int16_t* codes, const char* names, bool layer,
                 uint32_t key)
{
    SceneState& s = scene();
    const bool gl = s.drawing && makeCurrent();
    GlTextureStore glStore(layer, key);
    PendingTextureStore pending;
    TextureStore& store = gl ? static_cast<TextureStore&>(glStore) : pending;
    const bool ok = updateSlots(cells, codes, names, store, &logTileFailure);
    if (ok && layer && codes != nullptr) {
        const auto oldKeys = s.layerKeys;
        for (int i = 0; i < kCellCount; ++i) {
            if (codes[i] == kCodeLoad)
                s.layerKeys[static_cast<size_t>(i)] = key;
            else if (codes[i] >= 0 && codes[i] < kCellCount)
                s.layerKeys[static_cast<size_t>(i)] = oldKeys[static_cast<size_t>(codes[i])];
        }
    }
    if (gl)
        doneCurrent();
    return ok ? 0 : -1;
}

TrackRecord* findTrack(int32_t id)
{
    auto& tracks = scene().tracks;
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](const TrackRecord& t) { return t.id == id; });
    return it == tracks.end() ? nullptr : &*it;
}

}  // namespace

}  // namespace zrm3d

using namespace zrm3d;

extern "C" {

int32_t zrgInitialize(QWidget* chartWindow, const char* inlandDatabasePath,
                      const char* extraConnectionText)
{
    (void)extraConnectionText;   // login texts have no meaning for the inland database file
    SceneState& s = scene();
    if (s.drawing)
        zrgRelease();
    QOpenGLWidget* window = qobject_cast<QOpenGLWidget*>(chartWindow);
    s.ownSurface = false;
    s.host = nullptr;
    if (window == nullptr && chartWindow != nullptr) {
        // A plain chart window: the scene draws on a surface of its own that covers it; clicks
        // and wheel turns still reach the chart window. The surface goes to the bottom of the
        // chart window's children, so that the boxes already placed on it stay visible.
        window = new SceneSurface(chartWindow);
        window->setAttribute(Qt::WA_TransparentForMouseEvents);
        window->setGeometry(chartWindow->rect());
        window->show();
        window->lower();
        s.ownSurface = true;
        s.host = chartWindow;
        chartWindow->installEventFilter(watch());
    }
    s.window = window;
    if (window != nullptr) {
        if (window->context() == nullptr) {
            QSurfaceFormat format = window->format();
            format.setRenderableType(QSurfaceFormat::OpenGL);
            format.setProfile(QSurfaceFormat::CompatibilityProfile);
            format.setDepthBufferSize(std::max(format.depthBufferSize(), 16));
            window->setFormat(format);
        }
        // The frame drawn by zrgRender stays in the widget's buffer until the next one.
        window->setUpdateBehavior(QOpenGLWidget::PartialUpdate);
        window->installEventFilter(watch());
        g_windowGone = QObject::connect(window, &QObject::destroyed, [] {
            SceneState& st = scene();
            st.drawing = false;
            st.framePending = false;
            forgetTextures();
        });
    }
    for (auto* cells : {&s.mapSlots, &s.layerSlots}) {
        for (auto& slot : *cells) {
            slot.shown = false;
            slot.texture = 0;
        }
    }
    s.crosshair.size = 1.0;
    s.keyFailureLogged = false;
    s.framePending = false;   // no frame on this window yet
    s.drawing = window != nullptr;
    s.rings.radii.clear();
    s.crosshair.on = true;
    s.crosshair.colour = 65280;
    // Number textures of another context are of no use here; they are made again when drawn.
    for (auto& t : s.tracks) {
        for (auto& p : t.points)
            p.numberTexture = 0;
    }

    s.mesh.reset();
    for (auto& m : s.models)
        m.mesh = nullptr;
    if (auto mesh = readModelFile(QDir(ProgramDataFolder()).filePath(QLatin1String(kModelFileName)))) {
        s.mesh = std::make_unique<ModelMesh>(std::move(*mesh));
        s.models[1].mesh = s.mesh.get();
    }

    const QString path = inlandDatabasePath != nullptr ? QString::fromUtf8(inlandDatabasePath)
                                                       : QString();
    if (s.inland.open(path))
        LoadKanalData(0, 0, 0, 0, 100);
    return 0;
}

int32_t zrgRelease()
{
    SceneState& s = scene();
    const bool gl = makeCurrent();
    if (gl) {
        for (auto* cells : {&s.mapSlots, &s.layerSlots}) {
            for (uint32_t t : heldTextures(*cells))
                deleteTexture(t);
        }
        for (auto& t : s.tracks)
            deleteTrackTextures(t);
        doneCurrent();
    } else {
        forgetTextures();
    }
    for (auto* cells : {&s.mapSlots, &s.layerSlots}) {
        for (auto& slot : *cells) {
            slot.shown = false;
            slot.texture = 0;
        }
    }
    s.drawing = false;
    s.framePending = false;
    if (!s.window.isNull())
        s.window->removeEventFilter(watch());
    QObject::disconnect(g_windowGone);
    if (s.ownSurface) {
        if (!s.host.isNull())
            s.host->removeEventFilter(watch());
        delete s.window.data();
        s.ownSurface = false;
        s.host = nullptr;
    }
    s.window = nullptr;
    s.rings.radii.clear();
    for (auto& m : s.models)
        m.mesh = nullptr;
    s.mesh.reset();
    s.inland.close();
    return 0;
}

int32_t zrgRender(double x, double y, double z, double reserved, double azimuth,
                  double elevation, double distance)
{
    (void)reserved;
    SceneState& s = scene();
    if (!s.drawing)
        return 0;
    Camera cam{x, y, z, azimuth, elevation, distance};
    s.lastCamera = cam;
    if (!makeCurrent())
        return 0;
    loadPendingTiles(s);
    const qreal dpr = s.window->devicePixelRatio();
    drawFrame(s, cam, static_cast<int>(std::lround(s.window->width() * dpr)),
              static_cast<int>(std::lround(s.window->height() * dpr)));
    doneCurrent();
    s.framePending = true;
    s.window->update();   // shows the frame: the place of the buffer swap
    return 0;
}

int32_t zrgInitializeObjects(int32_t) { return 0; }

int32_t zrgSetMapTiles(const int16_t* codes, const char* names)
{
    return setTiles(scene().mapSlots, codes, names, false, 0);
}

int32_t zrgSetLayerTiles(const int16_t* codes, const char* names, int32_t colourKey)
{
    SceneState& s = scene();
    const int32_t r = setTiles(s.layerSlots, codes, names, true, static_cast<uint32_t>(colourKey));
    return r;
}

int32_t zrgTrackAdd(int32_t id)
{
    if (findTrack(id) == nullptr) {
        TrackRecord t;
        t.id = id;
        scene().tracks.push_back(std::move(t));
    }
    return id;
}

int32_t zrgTrackDelete(int32_t id)
{
    auto& tracks = scene().tracks;
    if (tracks.empty())
        return -1;
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](const TrackRecord& t) { return t.id == id; });
    if (it == tracks.end())
        return -2;
    if (makeCurrent()) {
        deleteTrackTextures(*it);
        doneCurrent();
    }
    tracks.erase(it);
    return id;
}

int32_t zrgTrackData(int32_t id, int32_t count, const ZrgTrackPoint* points)
{
    TrackRecord* t = findTrack(id);
    if (t == nullptr)
        return -1;
    if (count < 0 || (count > 0 && points == nullptr))
        return -1;
    if (makeCurrent()) {
        deleteTrackTextures(*t);
        doneCurrent();
    }
    t->points.clear();
    t->points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        t->points.push_back(TrackPoint{points[i].x, points[i].y, points[i].number, 0});
    t->lineVerticesValid = false;
    return count;
}

int32_t zrgTrackConfig(int32_t id, int16_t showMarkers, int16_t showLines, int32_t markerColour,
                       int32_t lineColour, int32_t lineWidth, int32_t activePoint, double height,
                       int32_t link, double linkX, double linkY)
{
    TrackRecord* t = findTrack(id);
    if (t == nullptr)
        return -1;
    t->showMarkers = showMarkers != 0;
    t->showLines = showLines != 0;
    t->markerColour = static_cast<uint32_t>(markerColour);
    t->lineColour = static_cast<uint32_t>(lineColour);
    t->lineWidth = lineWidth;
    t->activePoint = activePoint;
    t->height = height;
    t->link = link;
    t->linkX = linkX;
    t->linkY = linkY;
    t->lineVerticesValid = false;
    return id;
}

int32_t zrgPeilung(int32_t index, int16_t on, double x, double y, double angle,
                   int32_t circleColour, int32_t lineColour, int32_t width)
{
    if (index < 0 || index > 4)
        return 0;
    BearingRecord& b = scene().bearings[static_cast<size_t>(index)];
    b.on = on != 0;
    b.x = x * 0.01;
    b.y = y * 0.01;
    b.angle = angle;
    b.circleColour = static_cast<uint32_t>(circleColour);
    b.lineColour = static_cast<uint32_t>(lineColour);
    b.width = width;
    return 0;
}

int32_t zrgVorauspeilung(int16_t on, double x, double y, double angle, double crossLength,
                         double length, int32_t colour, int32_t width)
{
    AdvanceBearing& v = scene().advance;
    v.on = on != 0;
    v.x = x * 0.01;
    v.y = y * 0.01;
    v.angle = angle;
    v.crossLength = crossLength * 0.01;
    v.length = length * 0.01;
    v.colour = static_cast<uint32_t>(colour);
    v.width = width;
    return 0;
}

int32_t zrgWendewinkel(int16_t on, double x, double y, double angle, double halfAngle,
                       double length, int32_t colour, int32_t width)
{
    TackingLines& t = scene().tacking;
    t.on = on != 0;
    t.x = x * 0.01;
    t.y = y * 0.01;
    t.angle = angle;
    t.halfAngle = halfAngle;
    t.length = length * 0.01;
    t.colour = static_cast<uint32_t>(colour);
    t.width = width;
    return 0;
}

int32_t zrgAbstandsringe(int32_t on, double x, double y, int32_t count, const double* radii,
                         int32_t colour, int32_t width)
{
    if (count < 0 || (count > 0 && radii == nullptr) || count > 100'000)
        return -1;
    DistanceRings& r = scene().rings;
    r.on = on != 0;
    r.x = x * 0.01;
    r.y = y * 0.01;
    r.radii.clear();
    for (int32_t i = 0; i < count; ++i)
        r.radii.push_back(radii[i] * 0.01);
    r.colour = static_cast<uint32_t>(colour);
    r.width = width;
    return 0;
}

int32_t zrgFadenkreuz(int16_t on, int32_t colour, double size)
{
    Crosshair& c = scene().crosshair;
    c.on = on != 0;
    c.colour = static_cast<uint32_t>(colour);
    if (!(size >= 0.0001))   // also a size that is no number
        size = 0.0001;
    c.size = size > 100 ? 100 : size;
    return 0;
}

int32_t zrgRaster(int32_t on)
{
    scene().grid = on;
    return 0;
}

int32_t zrgSetModel(int32_t index, double scale, double angle, int32_t x, int32_t y)
{
    if (index < 0 || index >= 5)
        return 0;
    auto& models = scene().models;
    for (auto& m : models)
        m.active = false;
    ModelSlot& m = models[static_cast<size_t>(index)];
    m.active = true;
    m.angle = angle;
    m.scale = scale * 0.01;
    m.x = x * 0.01;
    m.y = y * 0.01;
    return 0;
}

int32_t SetShipParams(int32_t type, double heading, double scale)
{
    ShipSymbol& s = scene().ship;
    s.type = type;
    s.heading = heading;
    s.scale = scale;
    return type;
}

int32_t zrgShowKanalData(int32_t on, int32_t colour)
{
    scene().inland.setDisplay(on != 0, static_cast<uint32_t>(colour));
    return 0;
}

int32_t SetGlobalParams(double leftLongitude, double topLatitude, double degreesPerPixel,
                        double pixelsPerMinute)
{
    FieldFrame f;
    f.leftLongitude = leftLongitude;
    f.topLatitude = topLatitude;
    f.degreesPerPixel = degreesPerPixel;
    f.pixelsPerMinute = pixelsPerMinute;
    scene().inland.setFrame(f);
    return 0;
}

int32_t SetGeoPos(double a, double b, double c, double d, int32_t value)
{
    const double v[4] = {a, b, c, d};
    scene().inland.setWindowValues(v, value);
    return value;
}

int32_t MarkierePfad(const int32_t* from, const int32_t* to, int32_t count, int32_t colour,
                     double width)
{
    return scene().inland.setMarkedPath(from, to, count, static_cast<uint32_t>(colour), width) ? 0 : -1;
}

int32_t LoadKanalData(double, double, double, double, int32_t)
{
    return scene().inland.load();
}

}  // extern "C"
