// The navigation tools' test fixture: a chart automat fake with a plane chart (map pixels a
// fixed number per degree from an origin, the display pixel the map pixel with y turned over),
// a route fake that finds points and legs by those pixels, an inland component fake with
// scripted answers, and the window state with the tools' hooks recorded.
#pragma once

#include "chartautomat/KaGeometry.h"
#include "config/testing/CfgTestFixture.h"
#include "testing/TestSupport.h"
#include "main/navview/NavTools.h"
#include "main/navview/frmMainNavView.h"
#include "main/routes/interfaces/testing/FakeRoute.h"
#include "main/shell/tests/ShellFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace navtest {

using namespace shelltest;

// Map pixels: x = (lg - lg0) * kx (the longitude difference the short way round),
// y = (bg - bg0) * ky. Display pixel (X, Y) = (x, H - y).
class PlaneKartenautomat : public FakeKartenautomat {
public:
    // The recorder goes to the base and into rec_ alike, so what the base records and what the
    // overrides here record end up in one list, in the order of the calls.
    PlaneKartenautomat(Recorder& rec, Behaviour& beh) : FakeKartenautomat(rec, beh), rec_(rec) {}

    // Map pixel (0, 0) is this position. A test may move the origin, for example close to the
    // 180th meridian, before it uses the chart.
    double lg0 = 10.0, bg0 = 54.0;
    // One pixel is 0.0001 degrees, so the 2560 pixels of the chart cover 0.256 degrees. Both axes
    // have the same scale by default, with no narrowing of the longitude by latitude.
    double kx = 10000.0, ky = 10000.0;   // map pixels per degree
    // The height serves to turn y over and is separate from mapHeight. With both at 2560, display
    // row 100 is map row 2460, and display row 0 is map row 2560, just outside the map.
    int displayHeight = 2560;
    int mapWidth = 2560, mapHeight = 2560;
    int einheit = 0;                     // 0 nm, 1 km, 2 m
    double faktor = 1.0;                 // knots per display speed unit

    // A chart over the 180th meridian gives its longitudes within -180..180. The turn round
    // the meridian is written out here: the routines under test (the longitude difference the
    // short way round) must not make the chart they are tested on.
    static double Umlauf(double lg)
    {
        // One turn is enough for values within -540..540, which covers the difference of two
        // longitudes in -180..180. 180.1 becomes -179.9, while exactly 180 and -180 stay as they
        // are.
        if (lg > 180.0)
            lg -= 360.0;
        else if (lg < -180.0)
            lg += 360.0;
        return lg;
    }
    // Every pixel has a position here, even one off the chart; it is the opposite direction that
    // reports whether the chart contains the point.
    bool MapPixelInGeo(int32_t x, int32_t y, double& lg, double& bg) override
    {
        lg = Umlauf(lg0 + x / kx);
        bg = bg0 + y / ky;
        return true;
    }
    bool GeoInMapPixel(double lg, double bg, int32_t& x, int32_t& y) override
    {
        // Rounding keeps the way there and back exact: a difference that comes out as 122.9999
        // pixels would be cut to 122 by a plain cast. With lg0 at 179.9, longitude -179.9 differs
        // by -359.8, is turned to 0.2 and lies at pixel 2000.
        x = int32_t(std::lround(Umlauf(lg - lg0) * kx));
        y = int32_t(std::lround((bg - bg0) * ky));
        // The pixel is written even when the result is false, and PixelRoute relies on that for
        // points outside the chart.
        return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight;
    }
    bool DisplayPixelInMapPixel(int32_t X, int32_t Y, int32_t& x, int32_t& y, bool& inMap) override
    {
        x = X;
        y = displayHeight - Y;
        inMap = x >= 0 && y >= 0 && x < mapWidth && y < mapHeight;
        // The return value is true for each pixel; whether it lies on the map is told by inMap
        // alone.
        return true;
    }
    int16_t VecDeltaSM(double lg1, double bg1, double lg2, double bg2, double& dx,
                       double& dy) override
    {
        // Distances come from the chart component's own geometry and not from the pixels, so they
        // do not follow the scale of the plane chart.
        ka::VektorDifferenzSM(lg1, bg1, lg2, bg2, dx, dy);
        return 0;
    }
    double SmInLaengenwert(double sm, QString* unit = nullptr) override
    {
        static const char* names[] = {"sm", "km", "m"};
        // einheit is used as an index here, so it has to stay within 0..2. The unit pointer may be
        // null.
        if (unit)
            *unit = QString::fromLatin1(names[einheit]);
        if (einheit == 0)
            return sm;
        // The divisor is nautical miles per metre, so 1 sm gives 1852 m, or 1.852 with km.
        const double m = sm / 0.0005399568034557236;
        return einheit == 1 ? m / 1000.0 : m;
    }
    double KnInGeschwindigkeitswert(double kn, QString* unit = nullptr) override
    {
        // Any factor other than exactly 1.0 is named km/h, so a test that sets another unit's
        // factor would still read "km/h".
        if (unit)
            *unit = faktor == 1.0 ? QStringLiteral("Kn.") : QStringLiteral("km/h");
        return kn / faktor;
    }
    double FaktorGeschwindigkeit() override { return faktor; }
    void Peilungslinie(int16_t n, bool aktiv, bool visible, double rwk, double lg, double bg,
                       int32_t farbe) override
    {
        // Bearing and position are written with fixed decimals, one and five, so the entries can
        // be compared as text without rounding noise.
        rec_.add(QStringLiteral("Peilungslinie(%1,%2,%3,%4,%5,%6,%7)")
                     .arg(n)
                     .arg(b(aktiv), b(visible))
                     .arg(rwk, 0, 'f', 1)
                     .arg(lg, 0, 'f', 5)
                     .arg(bg, 0, 'f', 5)
                     .arg(farbe));
    }
    bool KarteAnzeigen(int32_t& m) override
    {
        // The entry is made before onAnzeigen runs, so whatever the callback sets off is recorded
        // after the chart that caused it.
        rec_.add(QStringLiteral("KarteAnzeigen(%1)").arg(m));
        if (onAnzeigen)
            onAnzeigen();
        return true;
    }
    void HistorieReset() override { rec_.add(QStringLiteral("HistorieReset")); }
    QString Katalogname() override { return katalogname; }
    QString katalogname = QStringLiteral("Nord-Ostsee-Kanal");
    std::function<void()> onAnzeigen;

private:
    Recorder& rec_;
};

// A route whose points are found by their map pixels on the plane chart (5 pixels each way).
class PixelRoute : public testfakes::FakeRoute {
public:
    PixelRoute(Recorder& rec, PlaneKartenautomat& ka) : FakeRoute(rec), ka_(ka) {}
    qint32 SearchPoint(double x, double y) override
    {
        for (size_t i = 0; i < punkte.size(); ++i) {
            int32_t px = 0, py = 0;
            ka_.GeoInMapPixel(punkte[i].lg, punkte[i].bg, px, py);
            // The catch area is a square and its edge does not count: 4 pixels off is a hit, 5 is
            // not. Where points lie close together, the lowest index wins.
            if (std::fabs(px - x) < 5 && std::fabs(py - y) < 5)
                return qint32(i);
        }
        return -1;
    }
    bool PointOnRoute(double x, double y, qint32& before) override
    {
        before = -1;
        for (size_t i = 0; i + 1 < punkte.size(); ++i) {
            int32_t ax = 0, ay = 0, bx = 0, by = 0;
            ka_.GeoInMapPixel(punkte[i].lg, punkte[i].bg, ax, ay);
            ka_.GeoInMapPixel(punkte[i + 1].lg, punkte[i + 1].bg, bx, by);
            const double dx = bx - ax, dy = by - ay;
            const double len2 = dx * dx + dy * dy;
            // t is the share of the leg at which the foot of the perpendicular lies. On a leg from
            // (0, 0) to (100, 0) the point (40, 3) gives t = 0.4 and a distance of 3, a hit. A leg
            // of no length gets t = 0 and is treated as a single point.
            const double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0;
            // A point beyond an end is passed over and not measured to that end: (103, 0) gives t
            // = 1.03 and is no hit, though it is only 3 pixels away.
            if (t < 0 || t > 1)
                continue;
            const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
            if (d < 5) {
                before = qint32(i);
                return true;
            }
        }
        return false;
    }
    void Distance(double& dist, qint32& n, qint32 start) override
    {
        dist = 0;
        // n returns the number of points of the whole route, not of the part measured. A negative
        // start counts from the first point, and a start at the last point or after it gives a
        // distance of 0.
        n = NoPoint();
        for (qint32 i = std::max(start, 0); i + 1 < n; ++i) {
            double dx = 0, dy = 0;
            ka_.VecDeltaSM(punkte[size_t(i)].lg, punkte[size_t(i)].bg, punkte[size_t(i + 1)].lg,
                           punkte[size_t(i + 1)].bg, dx, dy);
            dist += std::hypot(dx, dy);
        }
    }
    // -1 means that the test has set no next point; PointNext then answers 0.
    qint32 next = -1;
    bool finished = false;
    qint32 PointNext() override { return next < 0 ? 0 : next; }

private:
    PlaneKartenautomat& ka_;
};

// The inland component with scripted answers; calls go into the recorder.
class ScriptedKanal : public testfakes::FakeZRM3Kanal {
public:
    explicit ScriptedKanal(Recorder& rec) : FakeZRM3Kanal(rec), rec_(rec) {}

    // Waterway points by position (rounded to 1e-4 degrees): the id, the snapped position.
    struct Punkt {
        qint32 id;
        double lg, bg;
    };
    // Left empty, no point is found anywhere; otherwise the test's function decides and fills in
    // the id and the snapped position.
    std::function<bool(double lg, double bg, Punkt&)> findPoint;
    // NaechsterPunkt's answer.
    bool naechsterFound = true;
    QString kanalName = QStringLiteral("Nord-Ostsee-Kanal");
    double amtlKm = 0.0, vMax = 0.0, tiefe = 0.0;
    int naechsterCalls = 0;
    bool setRouteOptimiertResult = true;
    // The callbacks get the component's events, so a test can send events while the window is
    // still waiting for the call to return.
    std::function<void(helmshell::KanalEvents&)> onSetRouteOptimiert;
    std::function<void(helmshell::KanalEvents&)> onDeleteRouteOptimiert;
    bool throwInSetRouteOptimiert = false;

    bool NaechsterPunkt(double lg, double bg, double fang, qint32& kid, QString& name, qint32& pid,
                        double& plg, double& pbg, double& dist, double* km, double* vmax,
                        double* tiefeOut) override
    {
        // Counted before the answer is chosen, so calls that find nothing are included.
        ++naechsterCalls;
        rec_.add(QStringLiteral("NaechsterPunkt(%1,%2,%3)").arg(lg).arg(bg).arg(fang));
        if (!naechsterFound)
            return false;
        kid = 1;
        name = kanalName;
        pid = 7;
        // The answer is the asked position itself at distance 0 with fixed ids, so nothing is
        // snapped here. When nothing is found, all outputs keep the caller's values.
        plg = lg;
        pbg = bg;
        dist = 0;
        if (km)
            *km = amtlKm;
        if (vmax)
            *vmax = vMax;
        if (tiefeOut)
            *tiefeOut = tiefe;
        return true;
    }
    bool PositionNaechsterPunkt(double lg, double bg, double fang, double& plg, double& pbg,
                                qint32* id) override
    {
        rec_.add(QStringLiteral("PositionNaechsterPunkt(%1,%2,%3)").arg(lg).arg(bg).arg(fang));
        Punkt p{};
        if (!findPoint || !findPoint(lg, bg, p))
            return false;
        plg = p.lg;
        pbg = p.bg;
        if (id)
            *id = p.id;
        return true;
    }
    bool SetPktNeuRouteGeplant(qint32 id) override
    {
        rec_.add(QStringLiteral("SetPktNeuRouteGeplant(%1)").arg(id));
        return true;
    }
    bool RoutenPlanung(double& lg, double& bg, bool& valid, bool*, bool*) override
    {
        rec_.add(QStringLiteral("RoutenPlanung(%1,%2,%3)").arg(lg).arg(bg).arg(b(valid)));
        return true;
    }
    bool RoutenPlanungAus() override
    {
        rec_.add(QStringLiteral("RoutenPlanungAus"));
        return true;
    }
    bool Kanalinfo(bool& pos, double& lg, double& bg, bool refBack, bool withRoute) override
    {
        rec_.add(QStringLiteral("Kanalinfo(%1,%2,%3,%4,%5)")
                     .arg(b(pos))
                     .arg(lg)
                     .arg(bg)
                     .arg(b(refBack), b(withRoute)));
        // The move comes after the record, so the entry shows the position handed in, while the
        // caller gets one shifted by 0.5 and 0.25 degrees and a test can tell which of the two is
        // used.
        if (kanalinfoMoves) {
            lg += 0.5;
            bg += 0.25;
        }
        return true;
    }
    bool kanalinfoMoves = false;
    bool SetRouteOptimiert(const std::vector<qint32>& von, const std::vector<qint32>& nach,
                           const QDateTime&) override
    {
        rec_.add(QStringLiteral("SetRouteOptimiert(%1,%2)").arg(von.size()).arg(nach.size()));
        // The events are sent first, then comes the exception or the result, so a test can let a
        // calculation fail after it has already reported progress.
        if (onSetRouteOptimiert)
            onSetRouteOptimiert(events);
        if (throwInSetRouteOptimiert)
            throw std::runtime_error("Verbindung zur Datenbank verloren");
        return setRouteOptimiertResult;
    }
    bool DeleteRouteOptimiert() override
    {
        rec_.add(QStringLiteral("DeleteRouteOptimiert"));
        if (onDeleteRouteOptimiert)
            onDeleteRouteOptimiert(events);
        return true;
    }
    void ShowStatus(bool show, const QString& text, qint32 v, qint32 max, qint32, qint32,
                    const QString&) override
    {
        // Only the first four arguments are recorded; a test cannot see the remaining three here.
        rec_.add(QStringLiteral("ShowStatus(%1,%2,%3,%4)").arg(b(show), text).arg(v).arg(max));
    }

private:
    Recorder& rec_;
};

// The common ground of the tool tests: a loaded configuration, the fakes and a state that points
// to them. Component calls are kept in rec.calls and hook calls in calls, so their order relative
// to each other is not recorded.
class NavToolsTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        state.objConfig = cfg.get();
        state.objKartenautomat = &automat;
        state.intKoordinatensystem = 6;
        // The hooks read the fixture's members at the time of the call, so a test may change
        // standby or kursOben at any point and needs no new hook.
        hooks.standby = [this] { return standby; };
        // The clock stands still, so the time between two calls is 0 unless a test puts in a hook
        // of its own.
        hooks.tickCount = [] { return 1000; };
        hooks.updateNavigation = [this] { calls << "UpdateNavigation"; };
        hooks.updateMenuState = [this] { calls << "UpdateMenuState"; };
        hooks.kursOben = [this] { return kursOben; };
        hooks.setWindowEnabled = [this](bool on) {
            calls << (on ? "Fenster an" : "Fenster aus");
            windowEnabled = on;
        };
        hooks.message = [this](helmshell::MsgIcon, const QString&, const QString& text) {
            messages << text;
        };
        hooks.log = [this](const QString& t) { logged << t; };
        hooks.planortPixel = [this](qint32& x, qint32& y) {
            x = planortPixel.first;
            y = planortPixel.second;
        };
    }
    // The position drawn at map pixel (x, y) of the plane chart.
    std::pair<double, double> geoAt(int x, int y) const
    {
        // The inverse of GeoInMapPixel: pixel (1280, 1280) gives 10.128, 54.128. The longitude is
        // not turned round the meridian here, so with lg0 at 179.9 pixel 2000 gives 180.1.
        return {automat.lg0 + x / automat.kx, automat.bg0 + y / automat.ky};
    }
    QStringList recorded(const char* prefix) const
    {
        QStringList out;
        for (const QString& c : rec.calls)
            if (c.startsWith(QLatin1String(prefix)))
                out << c;
        return out;
    }
    QString text(int n) const { return helmnav::FrmMainText(state, n); }

    // The order of declaration matters: recorder and behaviour come before the automat that refers
    // to them, and the state before the view built on it.
    Recorder rec;
    Behaviour beh;
    PlaneKartenautomat automat{rec, beh};
    helmshell::frmMainState state;
    helmnav::frmMainNavView nav{state};
    helmnav::NavToolsState tools;
    helmnav::NavToolHooks hooks;
    bool standby = false;
    bool kursOben = false;
    bool windowEnabled = true;
    std::pair<qint32, qint32> planortPixel{1280, 1280};
    QStringList calls;
    QStringList messages;
    QStringList logged;
};

}  // namespace navtest
