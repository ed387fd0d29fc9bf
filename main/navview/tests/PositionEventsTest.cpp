// The position events: which fixes each navigation state follows, what a fix stores and asks
// of the chart and the logbook, and how the two status events move the state and the
// no-signal display.
#include "config/testing/CfgTestFixture.h"
#include "main/navview/NavPositionEvents.h"
#include "main/navview/frmMainNavView.h"
#include "main/shell/tests/ShellFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace shelltest;

// Fixture that runs the position events against a real config and fakes for the chart and the
// logbook. Each hook that would touch the window is replaced by a lambda that writes to a member,
// so a test can compare which hooks ran, in which order and with what values. The chart fake and
// the logbook fake share one recorder.
class PositionEventsTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        state.objConfig = cfg.get();
        state.objKartenautomat = &automat;
        // The raw pointer is taken before ownership moves into the state. It lets the tests read
        // and preset the fake's fields for as long as the state keeps the logbook.
        auto log = std::make_unique<testfakes::FakeZRM3Logbuch>(rec);
        log->recordFixes = true;
        logbuch = log.get();
        state.komponenten.objLog = std::move(log);
        helmnav::NavEventHooks& h = events.hooks();
        h.standby = [this] { return standby; };
        // The clock stands still at 1000, so due times can be compared exactly: a follow-up load
        // is expected at 1300.
        h.tickCount = [] { return 1000; };
        h.enableMenu = [this] { hooks << "Menue frei"; };
        h.updateNavigation = [this] { hooks << "UpdateNavigation"; };
        h.updateInstrumentVisibility = [this] { hooks << "UpdateInstrumentVisibility"; };
        h.changeDistanz = [this] { hooks << "ChangeDistanz"; };
        // The depth goes into the recorded text, so a test can tell whether the instrument was
        // given a fix's own depth or a kept one.
        h.windRefresh = [this](const helmshell::NavDaten& d) {
            hooks << QStringLiteral("Wind(%1)").arg(d.dblTiefe);
        };
        h.coursePilotStatus = [this](const QString& t) { pilot = t; };
        h.gpsInfoLabel = [this](const QString& t, const QColor& c) {
            label = t;
            labelColour = c;
        };
        h.showGpsInfo = [this](bool on) { gpsInfoShown = on; };
    }
    // Builds a fix at 10:00 UTC with depth 4.5. The fixed time makes a time zone shift visible,
    // and the default course 90 and speed 5 let a test vary just what it is about.
    static helmshell::NavDaten fix(const char* status, double lg, double bg, double kueg = 90,
                                   double vueg = 5)
    {
        helmshell::NavDaten d;
        d.datDatumZeit = QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);
        d.strStatus = QString::fromLatin1(status);
        d.dblLaenge = lg;
        d.dblBreite = bg;
        d.dblKueg = kueg;
        d.dblVueg = vueg;
        d.dblTiefe = 4.5;
        return d;
    }
    // Picks the stored fixes out of the shared recorder, which also holds the other calls of the
    // fakes, and keeps their order.
    QStringList fixesLogged() const
    {
        QStringList out;
        for (const QString& c : rec.calls)
            if (c.startsWith(QLatin1String("NavData_Setzen")))
                out << c;
        return out;
    }

    // The declaration order matters: the chart fake is built from the recorder and the behaviour,
    // and the view and the events are built from the state, so these must exist first.
    Recorder rec;
    Behaviour beh;
    FakeKartenautomat automat{rec, beh};
    testfakes::FakeZRM3Logbuch* logbuch = nullptr;
    helmshell::frmMainState state;
    helmnav::frmMainNavView nav{state};
    helmnav::NavPositionEvents events{state, nav};
    bool standby = false;
    QStringList hooks;
    QString pilot;
    QString label;
    QColor labelColour;
    // Empty until the hook runs. A comparison with false therefore also proves that the hook was
    // called, because an empty optional equals neither true nor false.
    std::optional<bool> gpsInfoShown;
};

// State 0 follows the receiver only, states 1 and 3 follow the other source only, and states 4 and
// 5 follow neither.
TEST_F(PositionEventsTest, EachStateFollowsItsSourcesOnly)
{
    struct Case {
        qint16 navStatus;
        bool gps;   // fix comes from the receiver, else from dead reckoning or replay
        bool processed;
    };
    const Case cases[] = {
        {0, true, true},   {0, false, false}, {1, true, false}, {1, false, true},
        {3, true, false},  {3, false, true},  {4, true, false}, {4, false, false},
        {5, true, false},  {5, false, false},
    };
    for (const Case& c : cases) {
        // Back to defaults for each row, so a longitude of 9.5 afterwards can only come from this
        // row's fix.
        state.udtNavDaten = {};
        state.intNavStatus = c.navStatus;
        const helmshell::NavDaten f = fix("A", 9.5, 54.25);
        if (c.gps)
            events.objGPS_GPSDaten(f);
        else
            events.objGPS_KNDaten(f);
        EXPECT_EQ(state.udtNavDaten.dblLaenge == 9.5, c.processed)
            << c.navStatus << " gps " << c.gps;
        EXPECT_EQ(state.intNavStatus, c.navStatus);
    }
    // A fix in standby is lost.
    state.udtNavDaten = {};
    // State 0 with a receiver fix is a pair that the table expects to be processed, so standby
    // alone explains why this fix is dropped.
    state.intNavStatus = 0;
    standby = true;
    events.objGPS_GPSDaten(fix("A", 9.5, 54.25));
    EXPECT_EQ(state.udtNavDaten.dblLaenge, 0.0);
}

TEST_F(PositionEventsTest, ValidFixStoresFollowsAndFeedsTheLogbook)
{
    cfg->setZeitzone(2);
    events.objGPS_GPSDaten(fix("A", 9.5, 54.25));
    EXPECT_EQ(state.udtNavDaten.datDatumZeit.time(), QTime(12, 0));   // receiver time + 2 h
    EXPECT_TRUE(state.blnLetztePosGueltig);
    EXPECT_EQ(state.dblLetzteLg, 9.5);
    EXPECT_EQ(state.dblLetzteBg, 54.25);
    EXPECT_TRUE(state.blnPositionBekannt);
    ASSERT_TRUE(state.letzterGpsFix);
    EXPECT_EQ(state.letzterGpsFix->first, 9.5);
    EXPECT_EQ(automat.historie, (std::vector<std::pair<double, double>>{{9.5, 54.25}}));
    EXPECT_TRUE(nav.pendingLoad().pending);
    // The fixed clock's 1000 plus a delay of 300.
    EXPECT_EQ(nav.pendingLoad().dueTick, 1300);
    EXPECT_EQ(nav.pendingLoad().lg, 9.5);
    EXPECT_EQ(nav.pendingLoad().bg, 54.25);
    // The logged text starts with the type, 1 for the receiver, then the shifted time, and has
    // latitude before longitude, the reverse of the order in the helper that builds fixes.
    EXPECT_EQ(fixesLogged(), QStringList({"NavData_Setzen(1,12:00,54.25,9.5,A,90,5)"}));
    EXPECT_EQ(hooks, QStringList({"Wind(4.5)", "ChangeDistanz"}));

    // Dead reckoning: the time stays as it came, the logbook is told it is type 2.
    state.intNavStatus = 1;
    // The longitude differs from the receiver's 9.5, so the checks below can show that the two
    // last positions are stored apart and that this event leaves the receiver's alone.
    events.objGPS_KNDaten(fix("A", 9.6, 54.25));
    EXPECT_EQ(state.udtNavDaten.datDatumZeit.time(), QTime(10, 0));
    EXPECT_EQ(fixesLogged().last(), QStringLiteral("NavData_Setzen(2,10:00,54.25,9.6,A,90,5)"));
    ASSERT_TRUE(state.letzteKoppelPosition);
    EXPECT_EQ(state.letzteKoppelPosition->first, 9.6);
    EXPECT_EQ(state.letzterGpsFix->first, 9.5);
}

TEST_F(PositionEventsTest, InvalidFixKeepsTheLastValidPosition)
{
    events.objGPS_GPSDaten(fix("A", 9.5, 54.25));
    // Tick 1300 is the due time of the load that the first fix asked for. Without this step the
    // later check for a pending load would pass on the old request.
    nav.oEventTimerRefresh_Timer(1300);   // the follow-up load is done
    ASSERT_FALSE(nav.pendingLoad().pending);
    hooks.clear();

    // Position, course, speed and depth all differ from the valid fix, so any value wrongly taken
    // over would show. The depth of 99 is checked through the wind hook, which must still report
    // 4.5.
    helmshell::NavDaten v = fix("V", 10.0, 55.0, 180, 7);
    v.dblTiefe = 99;
    events.objGPS_GPSDaten(v);
    EXPECT_EQ(state.udtNavDaten.strStatus, QStringLiteral("V"));
    EXPECT_EQ(state.udtNavDaten.dblLaenge, 9.5);
    EXPECT_EQ(state.udtNavDaten.dblKueg, 90);
    EXPECT_EQ(state.udtNavDaten.dblVueg, 5);
    EXPECT_EQ(state.dblLetzteLg, 9.5);
    EXPECT_EQ(automat.historie.size(), 1u);   // no history point for it
    // The position differed, so the chart is asked to follow: to the unchanged valid position.
    EXPECT_TRUE(nav.pendingLoad().pending);
    EXPECT_EQ(nav.pendingLoad().lg, 9.5);
    EXPECT_EQ(nav.pendingLoad().bg, 54.25);
    EXPECT_EQ(hooks, QStringList({"Wind(4.5)"}));   // no speed change for an invalid fix
}

TEST_F(PositionEventsTest, NewSpeedAloneRecomputesRingsWithoutLoad)
{
    events.objGPS_GPSDaten(fix("A", 9.5, 54.25, 90, 5));
    nav.oEventTimerRefresh_Timer(1300);
    hooks.clear();
    // Only the speed changes, from 5 to 6. An unchanged position asks for no load and adds no
    // second history point.
    events.objGPS_GPSDaten(fix("A", 9.5, 54.25, 90, 6));
    EXPECT_FALSE(nav.pendingLoad().pending);
    EXPECT_EQ(hooks, QStringList({"Wind(4.5)", "ChangeDistanz"}));
    EXPECT_EQ(automat.historie.size(), 1u);
}

// With intBetriebsart at 1 a fix runs UpdateNavigation, ahead of the wind and distance hooks, and
// requests no load. The history point is stored all the same.
TEST_F(PositionEventsTest, InPlanningTheChartStaysAndGuidanceRuns)
{
    state.intBetriebsart = 1;
    events.objGPS_GPSDaten(fix("A", 9.5, 54.25));
    EXPECT_FALSE(nav.pendingLoad().pending);
    EXPECT_EQ(hooks, QStringList({"UpdateNavigation", "Wind(4.5)", "ChangeDistanz"}));
    EXPECT_EQ(automat.historie.size(), 1u);
}

TEST_F(PositionEventsTest, SignalTypesNameTheSignal)
{
    struct Case {
        qint16 signal;
        const char* pilot;
        bool dgps;
        bool panel;
    };
    // The signal flag is true in every row, so only the type decides. Signal 0 is the one row that
    // opens the panel and sets the label.
    const Case cases[] = {
        {1, "GPS-Signal", false, false},     {2, "DGPS-Signal", true, false},
        {-1, "GPS_Fehler", false, false},    {3, "Status 3", false, false},
        {7, "Status 7", false, false},       {0, "GPS ungültig", false, true},
    };
    for (const Case& c : cases) {
        // Cleared so that an expected empty label cannot be confused with text left by an earlier
        // row.
        label.clear();
        events.objGPS_GPSDatenStatus(true, c.signal);
        EXPECT_EQ(pilot, QString::fromUtf8(c.pilot)) << c.signal;
        EXPECT_EQ(state.blnDGPS, c.dgps) << c.signal;
        EXPECT_EQ(gpsInfoShown, c.panel) << c.signal;
        EXPECT_EQ(label, c.signal == 0 ? QStringLiteral("GPS-Signal ungültig") : QString());
        EXPECT_TRUE(state.blnGPSFix);
        EXPECT_EQ(state.intNavStatus, 0);
    }
    // Signal 0 is the last row, so the colour still held here belongs to its label.
    EXPECT_EQ(labelColour, QColor(Qt::yellow));
}

TEST_F(PositionEventsTest, LossAndReturnOfTheSignal)
{
    // The first status frees the menu column, even in standby; nothing else happens then.
    standby = true;
    // In standby the loss is not taken over: blnGPSFix stays true, so the same status after
    // standby still counts as a change.
    events.objGPS_GPSDatenStatus(false, 0);
    EXPECT_EQ(hooks, QStringList({"Menue frei"}));
    EXPECT_FALSE(state.blnMenueGesperrt);
    EXPECT_TRUE(state.blnGPSFix);
    standby = false;
    hooks.clear();

    events.objGPS_GPSDaten(fix("A", 9.5, 54.25));
    // Completes the load of the fix, so a pending load further down can only come from the loss of
    // the signal.
    nav.oEventTimerRefresh_Timer(1300);
    hooks.clear();
    // Preset to 1 so that the reset to 0 by the status event is visible.
    logbuch->navDatenTyp = 1;
    events.objGPS_GPSDatenStatus(false, 0);
    EXPECT_EQ(state.intNavStatus, 4);
    EXPECT_FALSE(state.blnGPSFix);
    EXPECT_EQ(pilot, QStringLiteral("kein GPS-Signal"));
    EXPECT_EQ(label, QStringLiteral("kein GPS-Signal"));
    EXPECT_EQ(labelColour, QColor(Qt::red));
    EXPECT_EQ(logbuch->navDatenTyp, 0);
    EXPECT_EQ(automat.keinGps, std::vector<bool>({true}));
    EXPECT_EQ(gpsInfoShown, true);
    // The chart load goes without a position of its own (the load falls back to the last one).
    EXPECT_TRUE(nav.pendingLoad().pending);
    EXPECT_EQ(hooks, QStringList({"UpdateNavigation", "UpdateInstrumentVisibility"}));

    // A fix while the signal is lost is ignored entirely.
    events.objGPS_GPSDaten(fix("A", 9.7, 54.25));
    EXPECT_EQ(state.udtNavDaten.dblLaenge, 9.5);

    hooks.clear();
    events.objGPS_GPSDatenStatus(true, 1);
    EXPECT_EQ(state.intNavStatus, 0);
    EXPECT_EQ(automat.keinGps, std::vector<bool>({true, false}));
    // The update runs once for the flag's change and once for the state's.
    EXPECT_EQ(hooks, QStringList({"UpdateNavigation", "UpdateNavigation",
                                  "UpdateInstrumentVisibility"}));
    EXPECT_EQ(gpsInfoShown, false);
    events.objGPS_GPSDaten(fix("A", 9.7, 54.25));
    EXPECT_EQ(state.udtNavDaten.dblLaenge, 9.7);
}

// In planning a loss reports nothing to the chart and leaves the state at 0. The same event
// repeated with intBetriebsart at 0 does move it to 4.
TEST_F(PositionEventsTest, LossInPlanningKeepsTheState)
{
    state.intBetriebsart = 1;
    events.objGPS_GPSDatenStatus(false, 0);
    EXPECT_EQ(state.intNavStatus, 0);
    EXPECT_TRUE(automat.keinGps.empty());
    EXPECT_EQ(gpsInfoShown, false);
    state.intBetriebsart = 0;
    events.objGPS_GPSDatenStatus(false, 0);
    EXPECT_EQ(state.intNavStatus, 4);
}

// When dead reckoning ends, blnGPSFix picks the next state: 0 if the receiver has a fix, otherwise
// 4, and only then is the chart told that there is no GPS.
TEST_F(PositionEventsTest, DeadReckoningStatus)
{
    struct Case {
        bool gps;
        qint16 to;
    };
    for (const Case c : {Case{true, 0}, Case{false, 4}}) {
        state.intNavStatus = 1;
        // Each pass starts from the same flags and empty records, as both passes share one
        // fixture.
        state.blnKoppelFix = false;
        state.blnGPSFix = c.gps;
        automat.keinGps.clear();
        hooks.clear();
        events.objGPS_KNDatenStatus(true);
        events.objGPS_KNDatenStatus(true);   // only the first one counts
        EXPECT_TRUE(state.blnKoppelFix);
        EXPECT_EQ(state.intNavStatus, 1);
        logbuch->navDatenTyp = 2;
        events.objGPS_KNDatenStatus(false);
        EXPECT_FALSE(state.blnKoppelFix);
        EXPECT_EQ(state.intNavStatus, c.to);
        EXPECT_EQ(logbuch->navDatenTyp, 0);
        EXPECT_EQ(automat.keinGps, c.gps ? std::vector<bool>{} : std::vector<bool>{true});
        // Two updates for the whole run of two starts and one end, so the repeated start added
        // none.
        EXPECT_EQ(hooks.count(QStringLiteral("UpdateNavigation")), 2);
        // A second end changes nothing more.
        hooks.clear();
        events.objGPS_KNDatenStatus(false);
        EXPECT_TRUE(hooks.isEmpty());
    }
}

}  // namespace
