// Loading a stored route of 255 points into the sea route, drawn in the real 3D scene, with the
// listeners the program wires to the sea route (the route window, shown, and the plan fields of
// route editing), against the floor: the same points handed to one track in one call
// (TrackDataSet, then TrackDataShow3D with the chart drawn). Both end with one drawing of the
// chart. Prints the median of each over 30 runs, the load without listeners for comparison, and
// the ratio of the load with listeners to the floor. Run it with a display (Xvfb will do).
#include "chartautomat/ISceneApi.h"
#include "chartautomat/TrackAnbindung.h"
#include "chartautomat/clsTrack.h"
#include "main/navview/NavPlanFields.h"
#include "main/navview/frmMainNavView.h"
#include "main/routes/clsRoute.h"
#include "main/routes/frmRouteEdit.h"
#include "main/shell/MainControls.h"
#include "main/shell/frmMainState.h"
#include "support/controls/FlexGrid.h"
#include "scene3d/ZRM3D.h"
#include "support/Database.h"
#include "support/DbSchema.h"
#include "bench/BenchTiles.h"
#include "support/tiles/Bmp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLWidget>
#include <QTemporaryDir>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

    QOpenGLWidget window;
    window.resize(1280, 1024);
    window.show();
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    zrgInitialize(&window, "", "");
    std::vector<int16_t> codes(25, -2);
    zrgSetMapTiles(codes.data(), names.c_str());
    SetGlobalParams(8.0, 54.0, 0.001, 2.0);

    // The binding a chart automat publishes: its scene, a field-pixel conversion and a drawing.
    std::unique_ptr<ka::ISceneApi> scene = ka::MakeSceneApiZRM3D();
    ka::TrackAnbindung anbindung;
    anbindung.scene = scene.get();
    anbindung.geoInMapPixel = [](double lg, double bg, int32_t& x, int32_t& y) {
        x = int32_t((lg - 9.0) * 2000.0) + 1280;
        y = int32_t((bg - 54.0) * 2000.0) + 1280;
        return true;
    };
    anbindung.karteAnzeigen = [&window] {
        zrgRender(1280, 1280, 0, 0, 90, 90, 2600);
        window.makeCurrent();
        glFinish();
    };
    ka::TrackAnbindungVeroeffentlichen(&anbindung);

    // A stored route of 255 points.
    const QString dbPath = dir.filePath(QStringLiteral("WPundRouten.mdb"));
    modHVX::ConnectionPtr con;
    if (!modHVX::CreateDatabaseFromSchema(dbPath, QStringLiteral("wpundrouten"))
        || !modHVX::AdoOpenConnection(dbPath, con, QString(), QString(), QString(), false)) {
        std::fprintf(stderr, "database not made\n");
        return 1;
    }
    std::vector<double> lg, bg;
    for (int i = 0; i < 255; ++i) {
        lg.push_back(9.0 + 0.002 * i);
        bg.push_back(54.0 + 0.001 * (i % 40));
    }
    qint32 id = -1;
    {
        routes::RouteObjectEnv env;
        env.makeTrack = [] { return std::make_unique<clsTrack>(nullptr); };
        clsRoute quelle(env);
        quelle.setConDB(con);
        quelle.Create(3, QStringLiteral("TEMP"), false);
        for (int i = 0; i < 255; ++i)
            quelle.AddPoint(lg[size_t(i)], bg[size_t(i)], -1, QStringLiteral("P%1").arg(i + 1));
        if (!quelle.SaveDB(QStringLiteral("Bank"), id)) {
            std::fprintf(stderr, "route not stored\n");
            return 1;
        }
    }

    // The sea route of the main window with its two listeners: the route window (shown) and
    // the plan fields while the route is edited on the chart, the plan data panel shown.
    helmshell::frmMainState state;
    state.intBetriebsart = 1;
    state.intPlanModus = 3;
    routes::RouteObjectEnv env;   // the track on the published binding, as in the program
    state.oRouteSee = std::make_unique<clsRoute>(env);
    auto& route = static_cast<clsRoute&>(*state.oRouteSee);
    route.setConDB(con);
    route.Create(0, QStringLiteral("SEE"), true);
    routes::RouteDialogEnv dialogEnv;
    dialogEnv.objects = env;
    dialogEnv.con = con;
    routes::frmRouteEdit routeWindow(dialogEnv);
    routeWindow.setRoute(&route);
    routeWindow.show();
    helmnav::frmMainNavView nav(state);
    helmnav::NavToolsState tools;
    helmnav::NavToolHooks hooks;
    helmnav::NavPlanFields fields(state, nav, tools, hooks);
    helmshell::MainControls controls;
    QObject::connect(&route, &clsRoute::DataChanged, [&] {
        fields.oRouteSee_DataChanged(true);
        helmnav::ApplyPlanFields(fields.planFields(), controls);
    });
    for (int i = 0; i < 20; ++i)
        app.processEvents();

    // The same load on a route nobody listens to.
    routes::RouteObjectEnv stillEnv;
    clsRoute still(stillEnv);
    still.setConDB(con);
    still.Create(2, QStringLiteral("SEE"), true);

    clsTrack track;
    track.Init(9, true);

    const int runs = 30;
    std::vector<double> loadMs, stillMs, setMs;
    int changes = 0;
    QObject::connect(&route, &clsRoute::DataChanged, [&] { ++changes; });
    for (int r = 0; r < runs + 2; ++r) {
        QElapsedTimer t;
        changes = 0;
        t.start();
        if (!route.LoadDB(id, false) || route.NoPoint() != 255 || changes != 1
            || routeWindow.grid->Rows() != 256) {
            std::fprintf(stderr, "route not loaded as one change\n");
            return 1;
        }
        const double a = t.nsecsElapsed() / 1e6;
        t.restart();
        if (!still.LoadDB(id, false))
            return 1;
        const double c = t.nsecsElapsed() / 1e6;
        t.restart();
        track.TrackDataSet(255, lg, bg);
        track.TrackDataShow3D(255, 2, -1, true, false);
        const double b = t.nsecsElapsed() / 1e6;
        if (r >= 2) {   // the first runs warm the caches
            loadMs.push_back(a);
            stillMs.push_back(c);
            setMs.push_back(b);
        }
    }
    const double a = median(loadMs), c = median(stillMs), b = median(setMs);
    std::printf("LoadDB, 255 points, the program's listeners: %8.3f ms (median of %d)\n", a, runs);
    std::printf("LoadDB, 255 points, no listener:             %8.3f ms (median of %d)\n", c, runs);
    std::printf("floor, TrackDataSet + TrackDataShow3D:       %8.3f ms (median of %d)\n", b, runs);
    std::printf("ratio LoadDB with listeners / floor:         %8.2f (target <= 1.2)\n", a / b);

    track.Delete();
    still.Delete();
    route.Delete();
    ka::TrackAnbindungZuruecknehmen(&anbindung);
    zrgRelease();
    return 0;
}
