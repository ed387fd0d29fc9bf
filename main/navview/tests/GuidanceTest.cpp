// The navigation update and the route guidance over the real route and waypoint objects on the
// chart's plane geometry: cross-track error against GeographicLib's rhumb lines, the bar's half
// range and place, remaining and arrival times, route totals, the choice of the target, passes
// with their logbook remark, beep and sending, the waypoint's arrival, and the display without
// a fix.
#include "config/testing/CfgTestFixture.h"
#include "gps/interfaces/testing/FakeZRM3Gps.h"
#include "logbook/interfaces/testing/FakeZRM3Logbuch.h"
#include "main/navview/NavGuidance.h"
#include "main/navview/ucKurspilot.h"
#include "main/routes/clsRoute.h"
#include "main/routes/clsWegpunkt.h"
#include "main/routes/tests/RouteTestSupport.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "support/controls/fpBtn.h"

#ifdef HELM_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Rhumb.hpp>
#endif

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using testfakes::Recorder;

class GuidanceTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        state.objConfig = cfg.get();
        state.objKartenautomat = &ka;
        auto logbook = std::make_unique<testfakes::FakeZRM3Logbuch>(rec);
        auto receiver = std::make_unique<testfakes::FakeZRM3Gps>(rec);
        gps = receiver.get();
        state.komponenten.objLog = std::move(logbook);
        state.komponenten.objGPS = std::move(receiver);
        routes::RouteObjectEnv env = routetest::GeoEnv(ka);
        env.cfg = cfg.get();
        auto route = std::make_unique<clsRoute>(env);
        route->Create(0, QStringLiteral("SEE"), false);
        route->Reset();
        auto wp = std::make_unique<clsWegpunkt>(env);
        wp->Create(false);
        state.oRouteSee = std::move(route);
        state.oWegpunkt = std::move(wp);
        pilot.setConfig(cfg.get());
        g.setCoursePilot(&pilot);
        g.hooks().beep = [this] { ++beeps; };
    }
    void TearDown() override
    {
        state.oRouteSee.reset();
        state.oWegpunkt.reset();
    }
    void fix(double lg, double bg, double kueg, double vueg)
    {
        helmshell::NavDaten& d = state.udtNavDaten;
        d.dblLaenge = lg;
        d.dblBreite = bg;
        d.dblKueg = kueg;
        d.dblVueg = vueg;
        d.strStatus = QStringLiteral("A");
        d.datDatumZeit = QDateTime(QDate(2026, 6, 1), QTime(10, 0));
        state.blnGPSFix = true;
        state.blnLetztePosGueltig = true;
    }
    clsRoute& route() { return static_cast<clsRoute&>(*state.oRouteSee); }
    clsWegpunkt& wp() { return static_cast<clsWegpunkt&>(*state.oWegpunkt); }
    QString text(const char* name) const { return pilot.label(QString::fromLatin1(name))->text(); }
    bool shown(const char* box) const { return !pilot.box(QString::fromLatin1(box))->isHidden(); }
    QStringList calls(const QString& prefix) const { return rec.calls.filter(prefix); }

    Recorder rec;
    routetest::GeoKartenautomat ka;
    testfakes::FakeZRM3Gps* gps = nullptr;
    helmshell::frmMainState state;
    helmnav::ucKurspilot pilot;
    helmnav::NavGuidance g{state};
    int beeps = 0;
};

#ifdef HELM_HAVE_GEOGRAPHICLIB
// Boats set off at right angles from the middle of legs in eight directions: the cross-track
// error is positive to starboard and right within 1 % + 1 m, with the bar's half range and place.
TEST_F(GuidanceTest, CrossTrackErrorAgainstRhumbLines)
{
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    struct Off {
        double metres;
        float halfRange;
        double barX;   // < 0: the bar is hidden
    };
    const Off offsets[] = {{5, 10, 102.25},   {-5, 10, 34.75},   {50, 100, 102.25},
                           {-50, 100, 34.75}, {500, 1000, 102.25}, {-500, 1000, 34.75},
                           {3000, 1000, -1},  {-3000, 1000, -1}};
    for (double lat : {0.0, 30.0, 54.0, 60.0}) {
        for (double azi = 0; azi < 360; azi += 45) {
            for (const Off& o : offsets) {
                SCOPED_TRACE(testing::Message() << "lat " << lat << " azi " << azi << " off " << o.metres);
                double bgA = lat, lgA = 9.0, bgB = 0, lgB = 0, bgM = 0, lgM = 0, bg = 0, lg = 0;
                rhumb.Direct(bgA, lgA, azi, 10 * 1852.0, bgB, lgB);
                rhumb.Direct(bgA, lgA, azi, 5 * 1852.0, bgM, lgM);
                rhumb.Direct(bgM, lgM, azi + 90.0, o.metres, bg, lg);
                state.oRouteSee->Reset();
                route().AddPoint(lgA, bgA, -1, QStringLiteral("A"));
                route().AddPoint(lgB, bgB, -1, QStringLiteral("B"));
                route().SetPointNext(1, lg, bg);
                fix(lg, bg, azi, 5.0);
                g.UpdateNavigation();
                const helmnav::GuidanceFigures& f = g.figures();
                ASSERT_EQ(f.mode, helmnav::GuidanceFigures::Route);
                ASSERT_TRUE(f.xteComputed);
                EXPECT_NEAR(f.xte * 1852.0, o.metres, 0.01 * std::abs(o.metres) + 1.0);
                EXPECT_EQ(pilot.ScaleVal(), o.halfRange);
                if (o.barX < 0) {
                    EXPECT_EQ(text("lblValue"), QStringLiteral("------"));
                } else {
                    EXPECT_NEAR(pilot.barX(), o.barX, 135.0 / (2 * o.halfRange) * (0.01 * std::abs(o.metres) + 1.0));
                }
                EXPECT_TRUE(shown("pbSKK"));
            }
        }
    }
}

// Legs of 6 sm across the 180th meridian and just beside it, the boat off the middle of the leg
// on either side and heading for its end: leg course and length, distance and bearing to the
// end, cross-track error with its sign, and the remaining time against GeographicLib's rhumb
// lines (the longitude difference is taken the short way round).
TEST_F(GuidanceTest, LegsAcrossTheMeridianAgainstRhumbLines)
{
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    const struct Leg {
        double lat, lg, azi;
        const char* what;
    } legs[] = {
        {0.0, 179.95, 90.0, "east across at the equator"},
        {0.0, -179.95, 270.0, "west across at the equator"},
        {54.0, 179.9, 60.0, "north-east across at 54 N"},
        {-40.0, -179.93, 300.0, "north-west across at 40 S"},
        {65.0, 179.85, 135.0, "south-east across at 65 N"},
        {30.0, 180.0, 225.0, "from the meridian itself"},
        {10.0, 179.7, 90.0, "east, ending just before the meridian"},
        {10.0, -179.7, 270.0, "west, ending just before the meridian"},
        {54.0, 9.0, 45.0, "far from it"},
    };
    for (const Leg& leg : legs) {
        for (double off : {0.0, 300.0, -300.0}) {
            SCOPED_TRACE(testing::Message() << leg.what << ", off " << off);
            double bgB = 0, lgB = 0, bgM = 0, lgM = 0, bg = 0, lg = 0;
            rhumb.Direct(leg.lat, leg.lg, leg.azi, 6 * 1852.0, bgB, lgB);
            rhumb.Direct(leg.lat, leg.lg, leg.azi, 3 * 1852.0, bgM, lgM);
            rhumb.Direct(bgM, lgM, leg.azi + 90.0, off, bg, lg);
            state.oRouteSee->Reset();
            route().AddPoint(leg.lg, leg.lat, -1, QStringLiteral("A"));
            route().AddPoint(lgB, bgB, -1, QStringLiteral("B"));
            double x = 0, y = 0, rwk = 0, len = 0;
            qint32 nr = 0;
            QString name;
            ASSERT_TRUE(route().GetPointData(0, x, y, nr, name, rwk, len));
            EXPECT_NEAR(len, 6.0, 0.06) << "leg length";
            EXPECT_NEAR(std::remainder(rwk - leg.azi, 360.0), 0.0, 0.5) << "leg course " << rwk;

            route().SetPointNext(1, lg, bg);
            fix(lg, bg, leg.azi, 6.0);
            g.UpdateNavigation();
            const helmnav::GuidanceFigures& f = g.figures();
            ASSERT_EQ(f.mode, helmnav::GuidanceFigures::Route);
            double s12 = 0, azi12 = 0;
            rhumb.Inverse(bg, lg, bgB, lgB, s12, azi12);
            EXPECT_NEAR(f.distance * 1852.0, s12, 0.01 * s12 + 1.0) << "distance";
            EXPECT_NEAR(std::remainder(f.brg - azi12, 360.0), 0.0, 0.5) << "bearing " << f.brg;
            EXPECT_GE(f.brg, 0.0);
            EXPECT_LT(f.brg, 360.0);
            EXPECT_NEAR(std::remainder(f.dtk - leg.azi, 360.0), 0.0, 0.5) << "desired track " << f.dtk;
            ASSERT_TRUE(f.xteComputed);
            EXPECT_NEAR(f.xte * 1852.0, off, 0.01 * std::abs(off) + 1.0) << "cross-track error";
            EXPECT_GT(f.vmg, 0.0);
            const auto minutes = [](const QString& hhmm) {
                return hhmm.section(QLatin1Char(':'), 0, 0).toInt() * 60 + hhmm.section(QLatin1Char(':'), 1, 1).toInt();
            };
            ASSERT_NE(f.wp.remaining, QStringLiteral("--:--"));
            EXPECT_NEAR(minutes(f.wp.remaining), s12 / 1852.0 / 6.0 * 60.0, 1.0) << "remaining " << f.wp.remaining.toStdString();
        }
    }
}
#endif

TEST(BarHalfRangeTest, PowersOfTenUpTo1000)
{
    const struct {
        double metres;
        float half;
    } cases[] = {{0, 10}, {0.5, 1}, {-0.5, 1}, {1, 10}, {5, 10}, {9.99, 10}, {10, 100},
                 {50, 100}, {-50, 100}, {100, 1000}, {500, 1000}, {5000, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(helmnav::BarHalfRange(c.metres / 1852.0), c.half) << c.metres;
}

TEST(TimesForTest, MinutesRoundedHoursPastADayKept)
{
    const QDateTime t(QDate(2026, 6, 1), QTime(10, 0));
    const struct {
        double sm, kn;
        const char* remaining;
        const char* arrival;
    } cases[] = {
        {1.0, 6.0, "00:10", "10:10"},   {1.0, 8.0, "00:08", "10:08"},    // 7.5 min goes up
        {0.99, 8.0, "00:07", "10:07"},  {0.0, 6.0, "00:00", "10:00"},
        {2.5, 0.1, "25:00", "11:00"},   {1.0, 0.0, "--:--", "--:--"},
        {1.0, -2.0, "--:--", "--:--"},  {300.0, 0.1, "3000:00", "10:00"},
        {14.0, 6.0, "02:20", "12:20"},  {0.0041, 6.0, "00:00", "10:00"}, // 0.41 min goes down
    };
    for (const auto& c : cases) {
        const helmnav::TravelTimes r = helmnav::TimesFor(t, c.sm, c.kn);
        EXPECT_EQ(r.remaining, QString::fromLatin1(c.remaining)) << c.sm << " " << c.kn;
        EXPECT_EQ(r.arrival, QString::fromLatin1(c.arrival)) << c.sm << " " << c.kn;
    }
}

// The waypoint straight north at 6 sm: the times follow the speed and the sign of the velocity
// made good; the desired track is the bearing, so there is no cross-track error. Due north is
// bearing 0, so a course just past south turns to starboard and one just before it to port.
TEST_F(GuidanceTest, WaypointTimesAndBar)
{
    wp().SetPoint(9.0, 54.1, QStringLiteral("Ziel"));
    const struct {
        double kueg, vueg;
        const char* remaining;
        const char* side;
    } cases[] = {{0, 6, "01:00", "BB"},  {0, 8, "00:45", "BB"}, {0, 0.1, "60:00", "BB"},
                 {0, 0, "--:--", "BB"},  {181, 6, "--:--", "SB"}, {179, 6, "--:--", "BB"}, {90, 6, "--:--", "BB"},
                 {270, 6, "--:--", "SB"}, {45, 6, "01:00", "BB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kueg << " " << c.vueg);
        fix(9.0, 54.0, c.kueg, c.vueg);
        g.UpdateNavigation();
        EXPECT_EQ(g.figures().mode, helmnav::GuidanceFigures::Waypoint);
        EXPECT_EQ(g.figures().xte, 0.0);
        EXPECT_EQ(pilot.ScaleVal(), 10.0f);
        EXPECT_EQ(text("lblValue"), QStringLiteral("0.00 m"));
        EXPECT_DOUBLE_EQ(g.figures().dtk, g.figures().brg);
        // 90 and 270 degrees off the bearing give a VMG just off 0 either way: only its sign
        // decides, so the remaining time is checked only where the VMG is clearly positive.
        if (c.kueg != 90 && c.kueg != 270) {
            EXPECT_EQ(text("lblWPZeit"), QString::fromLatin1(c.remaining));
        }
        EXPECT_TRUE(text("lblSKK").startsWith(QString::fromLatin1(c.side))) << text("lblSKK").toStdString();
        EXPECT_TRUE(shown("pbWP"));
        EXPECT_FALSE(shown("pbRoute"));
    }
}

TEST_F(GuidanceTest, WaypointReachedOncePerSettingAndNotStandingStill)
{
    wp().SetPoint(9.0, 54.0 + 150.0 / 1852.0 / 60.0, QStringLiteral("Boje 3"));
    fix(9.0, 54.0, 0, 0);
    g.UpdateNavigation();
    EXPECT_FALSE(g.blnWPPassiert());   // standing still inside the alarm distance
    fix(9.0, 54.0, 0, 4);
    g.UpdateNavigation();
    EXPECT_TRUE(g.blnWPPassiert());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(calls(QStringLiteral("Fahrt_EreignisSpeichern")),
              QStringList{QStringLiteral("Fahrt_EreignisSpeichern(Wegpunkt Boje 3 passiert.)")});
    g.UpdateNavigation();
    EXPECT_FALSE(g.blnWPPassiert());
    EXPECT_EQ(calls(QStringLiteral("Fahrt_EreignisSpeichern")).size(), 1);
    EXPECT_EQ(text("lblWPName(0)"), QStringLiteral("Boje 3"));   // still guided to it

    // Exactly at the alarm distance counts as reached; a metre beyond it does not.
    for (const auto& [metres, reached] : {std::pair{185.0, true}, std::pair{186.0, false}}) {
        gps->wpAlarm = 185;
        wp().SetPoint(9.0, 54.0 + metres / 1852.0 / 60.0 * (1 - 1e-9), QStringLiteral("X"));
        g.UpdateNavigation();
        EXPECT_EQ(g.blnWPPassiert(), reached) << metres;
    }
}

TEST_F(GuidanceTest, TargetChoice)
{
    route().AddPoint(9.0, 54.2, -1, QStringLiteral("R1"));
    route().AddPoint(9.0, 54.3, -1, QStringLiteral("R2"));
    wp().SetPoint(9.1, 54.0, QStringLiteral("Tonne"));
    fix(9.0, 54.0, 0, 5);
    g.UpdateNavigation();
    EXPECT_EQ(g.figures().mode, helmnav::GuidanceFigures::Route);   // a route beats a waypoint
    EXPECT_TRUE(shown("pbRoute"));
    EXPECT_EQ(text("lblWPName(0)"), QStringLiteral("R1"));

    wp().SetPoint(9.1, 54.0, QStringLiteral("Anker / MOB"));
    g.UpdateNavigation();
    EXPECT_EQ(g.figures().mode, helmnav::GuidanceFigures::Waypoint);   // the MOB point wins
    EXPECT_FALSE(shown("pbRoute"));
    EXPECT_TRUE(pilot.label(QStringLiteral("lblRoute"))->isHidden());

    // Neither: the bearing line, which leaves sections 5 and 6 as they were.
    state.oRouteSee->Reset();
    wp().Reset();
    state.SetBearingLineParams(true, 90.0, 9.0, 54.0 + 100.0 / 1852.0 / 60.0);
    g.UpdateNavigation();
    EXPECT_EQ(g.figures().mode, helmnav::GuidanceFigures::BearingLine);
    EXPECT_NEAR(g.figures().xte * 1852.0, 100.0, 1.0);   // the line lies north: boat to starboard
    EXPECT_TRUE(shown("pbWP"));
    EXPECT_DOUBLE_EQ(g.figures().skk, 90.0);

    state.SetBearingLineParams(false, 0, 0, 0);
    g.UpdateNavigation();
    for (const char* b : {"pbSoll", "pbSKK", "pbWP", "pbRoute"})
        EXPECT_FALSE(shown(b)) << b;
}

TEST_F(GuidanceTest, NoFixHidesGuidance)
{
    wp().SetPoint(9.1, 54.0, QStringLiteral("Tonne"));
    // The record holds 0°/0° until a first valid fix: no position, no guidance.
    state.blnGPSFix = true;
    state.blnLetztePosGueltig = false;
    g.UpdateNavigation();
    EXPECT_EQ(text("lblBreite"), QStringLiteral("- ").repeated(10));
    for (const char* b : {"pbPosition", "pbSoll", "pbSKK", "pbWP", "pbRoute"})
        EXPECT_FALSE(shown(b)) << b;
    EXPECT_TRUE(shown("pbGPS"));
    EXPECT_TRUE(shown("pbZeit"));
    EXPECT_EQ(g.figures().mode, helmnav::GuidanceFigures::None);

    fix(9.0, 54.0, 0, 5);
    g.UpdateNavigation();
    EXPECT_TRUE(shown("pbPosition"));
    EXPECT_EQ(text("lblBreiteTitel"), QStringLiteral("N"));
    // A position the chart system cannot take shows as not valid (logged once per spell).
    g.hooks().toChartSystem = [](double, double, double&, double&) { return false; };
    g.UpdateNavigation();
    EXPECT_TRUE(g.positionFailing());
    EXPECT_EQ(text("lblBreite"), QStringLiteral("- ").repeated(10));
    g.hooks().toChartSystem = {};
    g.UpdateNavigation();
    EXPECT_FALSE(g.positionFailing());

    // Planning: no guidance, the inland box at the plan location.
    QStringList kanal;
    g.hooks().updateKanalInfo = [&](double lg, double bg) { kanal << QStringLiteral("%1,%2").arg(lg).arg(bg); };
    pilot.setVisibleKanalInfo(false);
    state.intBetriebsart = 1;
    state.dblPlanortLg = 8.5;
    state.dblPlanortBg = 53.5;
    g.UpdateNavigation();
    EXPECT_EQ(kanal, QStringList{QStringLiteral("8.5,53.5")});
    EXPECT_TRUE(pilot.VisibleKanalInfo());
    EXPECT_FALSE(shown("pbWP"));
}

// A route north through four points (the third without a name), the boat stepping north: each
// point passed once in order, a remark per named point, one beep at once and at most one more,
// one sending per newly active point, and the finished route's empty sections.
TEST_F(GuidanceTest, RoutePassesRemarkBeepAndSend)
{
    const char* names[] = {"Nord 1", "Nord 2", "", "Nord 4"};
    for (int i = 0; i < 4; ++i)
        route().AddPoint(9.0, 54.0 + 0.01 * (i + 1), -1, QString::fromLatin1(names[i]));
    route().setRoutenName(QStringLiteral("Probe"));
    state.lngWPNummerImmerSenden = 7;
    state.lngWPNummerZuletztGesendet = -1;

    // Simulated clock in 100 ms steps: the guidance on every 7th step, the beep timer every 10th.
    int passes = 0;
    std::vector<int> beepsPerPass;
    int beepsBefore = 0;
    for (int step = 0; step < 700; ++step) {
        const double bg = 54.0 + step * 0.0001;
        fix(9.0, bg, 0, 6);
        if (step % 7 == 0) {
            g.UpdateNavigation();
            if (g.blnWPPassiert()) {
                if (passes > 0)
                    beepsPerPass.push_back(beeps - beepsBefore);
                beepsBefore = beeps;
                ++passes;
            }
        }
        if (step % 10 == 0)
            g.oEventTimerSendGPS_Timer();
    }
    beepsPerPass.push_back(beeps - beepsBefore);
    EXPECT_EQ(passes, 4);
    for (int b : beepsPerPass) {
        EXPECT_GE(b, 1);
        EXPECT_LE(b, 2);
    }
    EXPECT_EQ(calls(QStringLiteral("Fahrt_EreignisSpeichern")),
              QStringList({QStringLiteral("Fahrt_EreignisSpeichern(Wegpunkt Nord 1 passiert.)"),
                           QStringLiteral("Fahrt_EreignisSpeichern(Wegpunkt Nord 2 passiert.)"),
                           QStringLiteral("Fahrt_EreignisSpeichern(Wegpunkt Nord 4 passiert.)")}));
    const QStringList sent = calls(QStringLiteral("SendWPL("));
    ASSERT_EQ(sent.size(), 4);   // point 0 when it became active, then each next one
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(sent[i].endsWith(QStringLiteral(",7)"))) << sent[i].toStdString();
    EXPECT_TRUE(route().Ende());
    EXPECT_EQ(text("lblWPName(0)"), QString());
    EXPECT_EQ(text("lblWPZeit"), QStringLiteral("--:--"));
    EXPECT_EQ(text("lblRETA"), QStringLiteral("--:--"));
    EXPECT_EQ(text("lblWPDist"), QStringLiteral("0.00 sm"));
}

TEST_F(GuidanceTest, RouteTotalsAndTimes)
{
    for (int i = 0; i < 3; ++i)
        route().AddPoint(9.0, 54.1 + 0.1 * i, -1, QStringLiteral("P%1").arg(i + 1));
    route().setRoutenName(QStringLiteral("Kanal"));
    fix(9.0, 54.0, 0, 6);
    g.UpdateNavigation();
    // 6 sm to the first point and 12 sm of legs: 18 sm, 3 h at 6 kn.
    EXPECT_NEAR(g.figures().routeTotal, 18.0, 1e-6);
    EXPECT_EQ(text("lblRName(0)"), QStringLiteral("Kanal"));
    EXPECT_EQ(text("lblRName(1)"), QStringLiteral("3"));
    EXPECT_EQ(text("lblWPName(1)"), QStringLiteral("1"));
    EXPECT_EQ(text("lblWPZeit"), QStringLiteral("01:00"));
    EXPECT_EQ(text("lblRZeit"), QStringLiteral("03:00"));
    EXPECT_EQ(text("lblRETA"), QStringLiteral("13:00"));
    // Heading away: the route's times need a positive VMG.
    fix(9.0, 54.0, 180, 6);
    g.UpdateNavigation();
    EXPECT_EQ(text("lblRZeit"), QStringLiteral("--:--"));
    EXPECT_EQ(text("lblWPETA"), QStringLiteral("--:--"));
}

TEST_F(GuidanceTest, BeepOnlyOutsideStandby)
{
    wp().SetPoint(9.0, 54.0005, QStringLiteral("W"));
    bool standby = false;
    g.hooks().standby = [&] { return standby; };
    fix(9.0, 54.0, 0, 3);
    g.UpdateNavigation();
    EXPECT_EQ(beeps, 1);
    standby = true;
    g.oEventTimerSendGPS_Timer();
    EXPECT_EQ(beeps, 1);
    standby = false;
    g.oEventTimerSendGPS_Timer();
    EXPECT_EQ(beeps, 2);
    g.UpdateNavigation();   // the next run clears the signal
    g.oEventTimerSendGPS_Timer();
    EXPECT_EQ(beeps, 2);

    // A pass just before planning starts: planning runs no guidance, and the beep stops all
    // the same.
    wp().SetPoint(9.0, 54.0005, QStringLiteral("W2"));
    g.UpdateNavigation();
    EXPECT_EQ(beeps, 3);
    state.intBetriebsart = 1;
    g.UpdateNavigation();
    for (int i = 0; i < 5; ++i)
        g.oEventTimerSendGPS_Timer();
    EXPECT_EQ(beeps, 3);
}

// The route-edit panel follows the wish for it; its middle cell follows the automatic advance
// and shows "---" once the route is finished; the autopilot box is unticked then.
TEST_F(GuidanceTest, RouteEditPanelFollowsTheAdvance)
{
    shelltest::TestMainWindow win;
    win.build(QSize(1024, 768), *cfg);
    g.setControls(&win.controls);
    QWidget* panel = win.controls.widget(QStringLiteral("pbRouteEdit"));
    helmui::fpBtn* b = win.controls.button(QStringLiteral("cmdRouteEdit"));
    auto* chk = qobject_cast<QAbstractButton*>(win.controls.widget(QStringLiteral("chkAutoPilot")));
    ASSERT_TRUE(panel && b && chk);
    int infos = 0;
    g.hooks().updateRouteInfo = [&] { ++infos; };
    route().AddPoint(9.0, 54.01, -1, QStringLiteral("A"));
    route().AddPoint(9.0, 54.02, -1, QStringLiteral("B"));
    fix(9.0, 54.0, 0, 6);
    state.blnRoutenInfo = false;
    g.UpdateNavigation();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(infos, 0);

    state.blnRoutenInfo = true;
    b->SetCellIndex(1);
    b->SetText(QStringLiteral("1"));
    chk->setChecked(true);
    for (double bg = 54.0; bg < 54.03; bg += 0.001) {
        fix(9.0, bg, 0, 6);
        g.UpdateNavigation();
        if (route().PointNext() == 1 && !route().Ende()) {
            EXPECT_EQ(b->Text(), QStringLiteral("2"));
        }
    }
    EXPECT_FALSE(panel->isHidden());
    EXPECT_GT(infos, 0);
    EXPECT_TRUE(route().Ende());
    EXPECT_EQ(b->Text(), QStringLiteral("---"));
    EXPECT_FALSE(chk->isChecked());
}

}  // namespace
