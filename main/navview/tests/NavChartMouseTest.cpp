// The chart mouse on the plane chart: route editing by click and drag, the bearing line by
// click, the waypoint click, the inland point pick, the cross-bearing point, the waterway points
// of the inland route, and the 3D pad's repeat period.
#include "main/navview/NavChartMouse.h"
#include "main/navview/tests/NavToolsFixture.h"
#include "main/routes/interfaces/testing/FakeWegpunkt.h"
#include "support/controls/PressButton.h"

#include <cmath>

namespace {

using namespace navtest;

class ChartMouseTest : public NavToolsTest {
protected:
    void SetUp() override
    {
        NavToolsTest::SetUp();
        state.oRouteSee = std::make_unique<PixelRoute>(rec, automat);
        route = static_cast<PixelRoute*>(state.oRouteSee.get());
        state.oRouteKanal = std::make_unique<PixelRoute>(rec, automat);
        kanalRoute = static_cast<PixelRoute*>(state.oRouteKanal.get());
        state.oWegpunkt = std::make_unique<testfakes::FakeWegpunkt>(rec);
        state.objKan = &kanal;
        state.intBetriebsart = 1;
        helmnav::ChartMouseHooks& m = mouse.mouseHooks();
        m.updatePlanFields = [this](bool klick) { calls << QStringLiteral("UpdatePlanFields(%1)").arg(b(klick)); };
        m.setMeasuringPoint = [this](bool on, qint32 x, qint32 y) {
            calls << QStringLiteral("SetMeasuringPoint(%1,%2,%3)").arg(b(on)).arg(x).arg(y);
        };
        m.updateCrossBearing = [this] { calls << "UpdateCrossBearing"; };
    }
    // A left click at the display pixel where map pixel (x, y) is drawn.
    void leftClickAtMap(int x, int y)
    {
        mouse.pbKarte_MouseDown(Qt::LeftButton, x, automat.displayHeight - y);
        mouse.pbKarte_MouseUp(Qt::LeftButton);
    }
    void routeOf(std::initializer_list<std::pair<int, int>> pixels)
    {
        route->punkte.clear();
        for (auto [x, y] : pixels) {
            const auto [lg, bg] = geoAt(x, y);
            route->punkte.push_back({lg, bg, {}});
        }
    }
    std::vector<std::pair<int, int>> routePixels()
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& p : route->punkte) {
            int32_t x = 0, y = 0;
            automat.GeoInMapPixel(p.lg, p.bg, x, y);
            out.emplace_back(x, y);
        }
        return out;
    }

    PixelRoute* route = nullptr;
    PixelRoute* kanalRoute = nullptr;
    ScriptedKanal kanal{rec};
    helmnav::NavChartMouse mouse{state, nav, tools, hooks};
};

TEST_F(ChartMouseTest, RouteEditingByClickAndDrag)
{
    using P = std::vector<std::pair<int, int>>;
    struct Case {
        const char* label;
        qint16 aktion;
        std::pair<int, int> click;
        P after;
    };
    const Case cases[] = {
        {"append", 2, {700, 100}, {{100, 100}, {400, 100}, {400, 400}, {700, 100}}},
        {"insert on the first leg", 4, {250, 102}, {{100, 100}, {250, 102}, {400, 100}, {400, 400}}},
        {"insert beside every leg", 4, {250, 130}, {{100, 100}, {400, 100}, {400, 400}}},
        {"delete within 5 pixels", 3, {403, 397}, {{100, 100}, {400, 100}}},
        {"delete more than 5 pixels away", 3, {406, 400}, {{100, 100}, {400, 100}, {400, 400}}},
    };
    state.intPlanModus = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        routeOf({{100, 100}, {400, 100}, {400, 400}});
        state.intRoutenAktion = c.aktion;
        leftClickAtMap(c.click.first, c.click.second);
        EXPECT_EQ(routePixels(), c.after);
    }

    // Move: the point found becomes the dragged one; the drag keeps its name.
    routeOf({{100, 100}, {400, 100}});
    route->punkte[1].name = "Schleuse";
    state.intRoutenAktion = 1;
    mouse.pbKarte_MouseDown(Qt::LeftButton, 402, automat.displayHeight - 99);
    EXPECT_EQ(route->SelectedPoint(), 1);
    mouse.pbKarte_MouseMove(Qt::LeftButton, 500, automat.displayHeight - 300);
    mouse.pbKarte_MouseUp(Qt::LeftButton);
    EXPECT_EQ(routePixels(), (P{{100, 100}, {500, 300}}));
    EXPECT_EQ(route->punkte[1].name, "Schleuse");
    // A click beside every point selects none, and a drag moves nothing.
    mouse.pbKarte_MouseDown(Qt::LeftButton, 800, automat.displayHeight - 800);
    EXPECT_EQ(route->SelectedPoint(), -1);
    mouse.pbKarte_MouseMove(Qt::LeftButton, 900, automat.displayHeight - 900);
    EXPECT_EQ(routePixels(), (P{{100, 100}, {500, 300}}));
    EXPECT_EQ(calls.filter("UpdatePlanFields(true)").size(), 7);
    EXPECT_EQ(calls.filter("UpdatePlanFields(false)").size(), 6);
}

TEST_F(ChartMouseTest, BearingLineByClickFromThePlanLocationAndTheShip)
{
    state.intPlanModus = 1;
    state.intPeilungAktion = 1;
    const auto [plg, pbg] = geoAt(1280, 1280);
    state.dblPlanortLg = plg;
    state.dblPlanortBg = pbg;
    struct Case {
        const char* label;
        int x, y;
        double bearing;
    };
    for (const Case& c : {Case{"north", 1280, 1500, 0}, Case{"east", 1500, 1280, 90},
                          Case{"south", 1280, 1000, 180}, Case{"west", 1000, 1280, 270},
                          Case{"a hair west of north", 1279, 2500, 359.95304}}) {
        SCOPED_TRACE(c.label);
        leftClickAtMap(c.x, c.y);
        EXPECT_TRUE(state.peilungslinie.active);
        EXPECT_NEAR(state.peilungslinie.rwK, c.bearing, 1e-4);
        EXPECT_GE(state.peilungslinie.rwK, 0.0);
        EXPECT_LT(state.peilungslinie.rwK, 360.0);
        EXPECT_DOUBLE_EQ(state.peilungslinie.lg, plg);
    }
    EXPECT_EQ(recorded("Peilungslinie(0,true,true,90.0").size(), 1);
    EXPECT_EQ(recorded("KarteAnzeigen(-1)").size(), 5);
    EXPECT_EQ(state.intPeilungAktion, 1);   // a click does not reset it

    // From the ship; a fix the chart cannot place gives no line.
    state.blnReferenzSchiff = true;
    std::tie(state.udtNavDaten.dblLaenge, state.udtNavDaten.dblBreite) = geoAt(200, 200);
    leftClickAtMap(200, 300);
    EXPECT_NEAR(state.peilungslinie.rwK, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(state.peilungslinie.bg, state.udtNavDaten.dblBreite);
    state.udtNavDaten.dblLaenge = 0.0;   // off the chart
    rec.calls.clear();
    leftClickAtMap(500, 300);
    EXPECT_TRUE(recorded("Peilungslinie").isEmpty());
    EXPECT_NEAR(state.peilungslinie.rwK, 0.0, 1e-9);
}

TEST_F(ChartMouseTest, RightButtonAndClicksOutsideTheMap)
{
    // Navigation without a valid fix: neither measuring point nor re-centring.
    state.intBetriebsart = 0;
    state.intNavStatus = 0;
    state.udtNavDaten.strStatus = "V";
    mouse.pbKarte_MouseDown(Qt::RightButton, 300, 400);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(nav.pendingLoad().pending);
    // With a fix: the measuring point at that display pixel.
    state.udtNavDaten.strStatus = "A";
    state.blnGPSFix = true;
    mouse.pbKarte_MouseDown(Qt::RightButton, 300.4, 400.6);
    EXPECT_EQ(calls, QStringList{"SetMeasuringPoint(true,300,401)"});
    EXPECT_FALSE(nav.pendingLoad().pending);
    // Planning: the chart re-centres at once at the clicked position; outside the map nothing.
    calls.clear();
    state.intBetriebsart = 1;
    mouse.pbKarte_MouseDown(Qt::RightButton, 300, 5000);
    EXPECT_FALSE(nav.pendingLoad().pending);
    mouse.pbKarte_MouseDown(Qt::RightButton, 300, automat.displayHeight - 400);
    ASSERT_TRUE(nav.pendingLoad().pending);
    EXPECT_EQ(nav.pendingLoad().dueTick, 1000);
    EXPECT_TRUE(nav.pendingLoad().setPos);
    EXPECT_DOUBLE_EQ(nav.pendingLoad().lg, geoAt(300, 400).first);
    EXPECT_TRUE(calls.isEmpty());   // no plan-field refresh after a right click

    // A left click outside the map only clears the clicked point.
    tools.udtKartenpunkt.blnGesetzt = true;
    mouse.pbKarte_MouseDown(Qt::LeftButton, 300, 5000);
    EXPECT_FALSE(tools.udtKartenpunkt.blnGesetzt);
    EXPECT_EQ(calls, QStringList{"UpdatePlanFields(true)"});
}

TEST_F(ChartMouseTest, WaypointCrossBearingPointAndDoubleClick)
{
    state.intPlanModus = 2;
    state.intWegpunktAktion = 1;
    leftClickAtMap(600, 700);
    auto* wp = static_cast<testfakes::FakeWegpunkt*>(state.oWegpunkt.get());
    ASSERT_TRUE(wp->Active());
    EXPECT_EQ(recorded("Wegpunkt.SetPoint").size(), 1);

    // The open cross bearing takes the click in navigation too, into the selected line.
    state.intBetriebsart = 0;
    state.blnKreuzpeilung = true;
    tools.optPeilPkt = 1;
    calls.clear();
    leftClickAtMap(800, 900);
    EXPECT_TRUE(state.kreuzpeilung.genommen[1]);
    EXPECT_FALSE(state.kreuzpeilung.genommen[0]);
    EXPECT_EQ(tools.udtPeilpunkt2.lngXPix, 800);
    EXPECT_EQ(tools.udtPeilpunkt2.lngYPix, 900);
    EXPECT_EQ(calls, (QStringList{"UpdateCrossBearing", "UpdatePlanFields(true)", "UpdatePlanFields(false)"}));

    mouse.pbKarte_DblClick();
    EXPECT_TRUE(recorded("EditParameter").isEmpty());
    state.objConfig->blnDebugModus = true;
    mouse.pbKarte_DblClick();
    EXPECT_EQ(recorded("EditParameter").size(), 1);
}

TEST_F(ChartMouseTest, InlandPointPickAndWaterwayPoints)
{
    // Waterway points lie on whole hundredths of a degree; the capture range reaches 0.004.
    kanal.findPoint = [](double lg, double bg, ScriptedKanal::Punkt& p) {
        const double slg = std::round(lg * 100) / 100, sbg = std::round(bg * 100) / 100;
        if (std::fabs(slg - lg) > 0.004 || std::fabs(sbg - bg) > 0.004)
            return false;
        p = {qint32(std::lround(slg * 1000 + sbg)), slg, sbg};
        return true;
    };
    state.intPlanModus = 4;
    leftClickAtMap(300, 500);   // 10.03 / 54.05 exactly: a waterway point
    EXPECT_EQ(state.intPlanModus, 0);
    EXPECT_EQ(calls.mid(0, 2), (QStringList{"Fenster aus", "UpdateMenuState"}));
    EXPECT_TRUE(calls.contains("Fenster an"));
    EXPECT_TRUE(windowEnabled);
    EXPECT_EQ(recorded("SetPktNeuRouteGeplant").size(), 1);
    EXPECT_EQ(recorded("RoutenPlanung").size(), 1);
    // Beside every waterway point: nothing, but the window is enabled.
    state.intPlanModus = 4;
    calls.clear();
    leftClickAtMap(345, 500);
    EXPECT_EQ(state.intPlanModus, 4);
    EXPECT_EQ(calls.filter("Fenster"), QStringList{"Fenster an"});

    // The displayed inland route: its third point has no waterway point.
    std::vector<qint32> ids;
    EXPECT_FALSE(mouse.SnapRouteToWaterway(ids));
    EXPECT_EQ(ids, std::vector<qint32>{0});
    kanalRoute->punkte = {{10.01, 54.02, {}}, {10.02, 54.03, {}}, {10.0, 54.0, {}}};
    EXPECT_TRUE(mouse.SnapRouteToWaterway(ids));
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], qint32(std::lround(10.01 * 1000 + 54.02)));
    kanalRoute->punkte[2] = {10.015, 54.035, {}};
    EXPECT_FALSE(mouse.SnapRouteToWaterway(ids));
    EXPECT_EQ(messages, QStringList{"Ungültiger Wegpunkt 3!"});
}

TEST_F(ChartMouseTest, PadSlowsItsRepeatOnSlowRedrawsAndTurnsOnlyWhereAllowed)
{
    helmui::PressButton pad;
    double now = 0;   // seconds of the injected counter
    mouse.mouseHooks().perfCounterStart = [&now] { return qint64(std::llround(now * 1e6)); };
    mouse.mouseHooks().perfSecondsSince = [&now](qint64 start) { return now - start / 1e6; };
    double redraw = 0.016;
    automat.onAnzeigen = [&] { now += redraw; };
    state.objConfig->intScroll = 0;
    state.blnPositionBekannt = true;
    mouse.pb3d_ProcessStart(pad, 1);
    EXPECT_DOUBLE_EQ(pad.TimerInterval(), 10.0);
    bool cancel = true;
    mouse.pb3d_Proceed(pad, 1, 1.0, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_NEAR(pad.TimerInterval(), 11.0, 1e-9);
    redraw = 0.014;   // within 1.5 periods: unchanged
    mouse.pb3d_Proceed(pad, 4, 3.0, cancel);
    EXPECT_NEAR(pad.TimerInterval(), 11.0, 1e-9);
    EXPECT_EQ(recorded("ChangeL"), (QStringList{"ChangeL(-1)", "ChangeL(3)"}));
    EXPECT_EQ(calls.filter("UpdateNavigation").size(), 2);
    // The next press starts again from the setting.
    state.objConfig->intScroll = 40;
    mouse.pb3d_ProcessStart(pad, 0);
    EXPECT_DOUBLE_EQ(pad.TimerInterval(), 30.0);

    // Course-up navigation: the rotation cells do nothing; north-up they turn.
    state.intBetriebsart = 0;
    state.intNavStatus = 0;
    kursOben = true;
    rec.calls.clear();
    mouse.pb3d_Proceed(pad, 2, 1.0, cancel);
    mouse.pb3d_Proceed(pad, 5, 1.0, cancel);
    EXPECT_TRUE(recorded("ChangeAlpha").isEmpty());
    kursOben = false;
    mouse.pb3d_Proceed(pad, 5, 2.0, cancel);
    EXPECT_EQ(recorded("ChangeAlpha"), QStringList{"ChangeAlpha(2)"});
    // Without a known position nothing moves and the step is cancelled.
    state.blnPositionBekannt = false;
    rec.calls.clear();
    mouse.pb3d_Proceed(pad, 0, 1.0, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(rec.calls.isEmpty());
}

}  // namespace
