// The relay between the inland component and the optimiser, run through their fakes: the whole
// optimisation nested inside the inland component's start event, the result codes, the planned
// route on the chart, errors, and the window enabled again on every way out.
#include "main/navview/NavEventRelay.h"
#include "main/navview/tests/NavToolsFixture.h"

namespace {

using namespace navtest;

class NavEventRelayTest : public NavToolsTest {
protected:
    void SetUp() override
    {
        NavToolsTest::SetUp();
        hooks.setWindowEnabled = [this](bool on) { rec.add(on ? "Fenster an" : "Fenster aus"); };
        auto kws = std::make_unique<testfakes::FakeZRM3KWS>(rec);
        optimiser = kws.get();
        state.komponenten.objKWS = std::move(kws);
        state.objKan = &kanal;
        state.oRouteKanal = std::make_unique<PixelRoute>(rec, automat);
        state.dblPlanortLg = 9.5;
        state.dblPlanortBg = 54.2;
        state.lngMassstab = 50000;
        kanal.onDeleteRouteOptimiert = [](helmshell::KanalEvents& e) { emit e.RouteOptimiertAus(); };
        relay.connectComponents();
        rec.calls.clear();
    }
    // The optimiser's search: two progress steps, then the result code.
    void searchEndsWith(qint16 code)
    {
        optimiser->onStartKWS = [code](helmshell::KWSEvents& e, std::vector<qint32>&, QDateTime&) {
            emit e.Optimiere(1, 3);
            emit e.Optimiere(2, 3);
            emit e.KWSOptimizerFinished(code, QStringLiteral("egal"));
        };
        optimiser->resultOk = true;
        optimiser->resultVon = {11, 12, 13};
        optimiser->resultNach = {12, 13, 14};
        optimiser->resultStart = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
    }
    void startFromThePlanningWindow()
    {
        emit kanal.events.StartOptimierer({11, 14}, QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
    }

    ScriptedKanal kanal{rec};
    testfakes::FakeZRM3KWS* optimiser = nullptr;
    helmnav::NavEventRelay relay{state, nav, hooks};
};

TEST_F(NavEventRelayTest, FoundRouteRunsTheWholeNestedChain)
{
    searchEndsWith(1);
    // The detailed route grows leg by leg inside SetRouteOptimiert.
    kanal.onSetRouteOptimiert = [](helmshell::KanalEvents& e) {
        emit e.RouteOptimiertAn({11}, {12});
        emit e.RouteOptimiertAn({11, 12}, {12, 13});
    };
    kanal.kanalinfoMoves = true;
    startFromThePlanningWindow();
    const QString status = QStringLiteral("ShowStatus(true,%1,%2,3)").arg(text(907));
    const QStringList expected = {
        "StartKWS(11,14)",
        status.arg(1),
        status.arg(2),
        "DeleteRouteOptimiert",
        "RouteOptimiertAus",
        "RoutenPlanungAus",
        "Fenster aus",
        "SetRouteOptimiert(3,3)",
        "RouteOptimiertAn(1)",
        "RouteOptimiertAn(2)",
        "Kanalinfo(true,9.5,54.2,false,true)",
        "Fenster an",
        "RouteOptimiertAn(3)",
    };
    EXPECT_EQ(rec.calls, expected);
    // The chart follows the position the information window left.
    const helmnav::ChartLoadRequest& load = nav.pendingLoad();
    EXPECT_TRUE(load.pending);
    EXPECT_EQ(load.mode, "KFB");
    EXPECT_EQ(load.dueTick, 1300);
    EXPECT_TRUE(load.setPos);
    EXPECT_DOUBLE_EQ(load.lg, 10.0);
    EXPECT_DOUBLE_EQ(load.bg, 54.45);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(NavEventRelayTest, CancelledAndFailedSearches)
{
    // -5: the earlier green route goes, nothing is shown.
    searchEndsWith(-5);
    startFromThePlanningWindow();
    EXPECT_EQ(rec.calls.mid(3), (QStringList{"DeleteRouteOptimiert", "RouteOptimiertAus"}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(nav.pendingLoad().pending);

    // Any other code: the status window is hidden and the user told.
    rec.calls.clear();
    searchEndsWith(3);
    startFromThePlanningWindow();
    EXPECT_EQ(rec.calls.mid(3), (QStringList{"DeleteRouteOptimiert", "RouteOptimiertAus",
                                             "ShowStatus(false,,0,0)"}));
    EXPECT_EQ(messages, QStringList{text(849)});

    // The cancel button of the status window reaches the running search.
    rec.calls.clear();
    emit kanal.events.BreakOptimierer();
    EXPECT_EQ(rec.calls, QStringList{"BreakOptimierer(1)"});
}

TEST_F(NavEventRelayTest, CancelledOrFailingDetailedRouteStillDrawsAndEnablesTheWindow)
{
    searchEndsWith(1);
    kanal.setRouteOptimiertResult = false;
    startFromThePlanningWindow();
    EXPECT_EQ(rec.calls.mid(rec.calls.indexOf("SetRouteOptimiert(3,3)")),
              (QStringList{"SetRouteOptimiert(3,3)", "ShowStatus(false,,0,0)", "Fenster an",
                           "RouteOptimiertAn(3)"}));

    rec.calls.clear();
    kanal.throwInSetRouteOptimiert = true;
    startFromThePlanningWindow();
    EXPECT_EQ(rec.calls.mid(rec.calls.indexOf("SetRouteOptimiert(3,3)")),
              (QStringList{"SetRouteOptimiert(3,3)", "ShowStatus(false,,0,0)", "Fenster an",
                           "RouteOptimiertAn(3)"}));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("Verbindung zur Datenbank verloren"));
}

TEST_F(NavEventRelayTest, LegsRuntimeErrorAndPointPick)
{
    emit kanal.events.RouteOptimiertAn({1, 2, 3}, {2, 3, 4});
    EXPECT_EQ(rec.calls, QStringList{"RouteOptimiertAn(3)"});

    rec.calls.clear();
    emit optimiser->events.KWSRuntimeError(13, QStringLiteral("Typen unverträglich"));
    EXPECT_EQ(rec.calls, QStringList{"ShowStatus(false,,0,0)"});
    EXPECT_EQ(messages, QStringList{"Laufzeitfehler in KWS-Modul!\r\n13 Typen unverträglich"});

    // Missing ship dimensions open the logbook's boat data.
    struct BootLog : testfakes::FakeZRM3Logbuch {
        using FakeZRM3Logbuch::FakeZRM3Logbuch;
        int shown = 0;
        bool ShowBootdaten() override { return ++shown > 0; }
    };
    auto log = std::make_unique<BootLog>(rec);
    BootLog* boot = log.get();
    state.komponenten.objLog = std::move(log);
    emit kanal.events.Schiffsparameter();
    EXPECT_EQ(boot->shown, 1);

    emit kanal.events.RoutenPktKarte();
    EXPECT_EQ(state.intPlanModus, 4);
    emit kanal.events.RoutenPlanungClose();
    EXPECT_EQ(state.intPlanModus, 0);
    EXPECT_EQ(calls, (QStringList{"UpdateMenuState", "UpdateMenuState"}));
}

TEST_F(NavEventRelayTest, RouteChangeRebuildsTheDisplayedInlandRoute)
{
    auto* route = static_cast<PixelRoute*>(state.oRouteKanal.get());
    struct Case {
        const char* label;
        QVector<double> lg, bg;
        int points;
        double firstLg;
    };
    // Each point without a waterway point (longitude 0) is left out alone, the first as well.
    const Case cases[] = {
        {"first longitude 0", {0.0, 7.1}, {0.0, 54.0}, 1, 7.1},
        {"empty", {}, {}, 0, 0.0},
        {"only points without a waterway point", {0.0, 0.0}, {0.0, 0.0}, 0, 0.0},
        {"two points", {9.5, 9.6}, {54.1, 54.2}, 2, 9.5},
        {"a point without a waterway point in between", {9.5, 0.0, 9.7}, {54.1, 0.0, 54.3}, 2, 9.5},
        {"first and last without a waterway point", {0.0, 9.5, 9.6, 0.0}, {0.0, 54.1, 54.2, 0.0}, 2, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        nav.RequestChartLoad(0, 0, "KFB", 0, false, 0, 0);
        nav.oEventTimerRefresh_Timer(100000);   // no pending load left
        ASSERT_FALSE(nav.pendingLoad().pending);
        emit kanal.events.RouteChange(c.lg, c.bg);
        ASSERT_EQ(route->NoPoint(), c.points);
        for (const auto& p : route->punkte)
            EXPECT_NE(p.lg, 0.0);
        EXPECT_EQ(nav.pendingLoad().pending, c.points > 0);
        if (c.points > 0) {
            EXPECT_EQ(nav.pendingLoad().dueTick, 1300);
            EXPECT_FALSE(nav.pendingLoad().setPos);
            EXPECT_DOUBLE_EQ(route->punkte[0].lg, c.firstLg);
        }
    }
}

// The planned route's straight lines stand on the chart only while no optimised route does:
// the green route along the waterways takes their place and gives it back when it goes.
TEST_F(NavEventRelayTest, ThePlannedLinesGiveWayToTheGreenRoute)
{
    auto* route = static_cast<PixelRoute*>(state.oRouteKanal.get());
    const auto lagen = [route] {
        QStringList l;
        for (const auto& p : route->punkte)
            l << QStringLiteral("%1/%2").arg(p.lg).arg(p.bg);
        return l;
    };
    const QStringList geplant = {"9.1/53.9", "9.7/54.3"};
    emit kanal.events.RouteChange({9.1, 9.7}, {53.9, 54.3});
    ASSERT_EQ(lagen(), geplant);

    // OPTIMIEREN: the detailed route grows leg by leg; from the first green leg on the two
    // points are off the chart, also after the information window.
    searchEndsWith(1);
    QStringList waehrendDesAufbaus;
    kanal.onSetRouteOptimiert = [&](helmshell::KanalEvents& e) {
        emit e.RouteOptimiertAn({11}, {12});
        waehrendDesAufbaus = lagen();
        emit e.RouteOptimiertAn({11, 12}, {12, 13});
    };
    startFromThePlanningWindow();
    EXPECT_EQ(waehrendDesAufbaus, QStringList());
    EXPECT_EQ(lagen(), QStringList()) << "no straight line beside the green route";
    EXPECT_EQ(rec.calls.last(), "RouteOptimiertAn(3)");

    // The optimised route goes (a changed plan, ALLES LÖSCHEN, a new search): the plan shows
    // again, with its points in their order.
    emit kanal.events.RouteOptimiertAus();
    EXPECT_EQ(lagen(), geplant);
    emit kanal.events.RouteOptimiertAus();
    EXPECT_EQ(lagen(), geplant) << "a second removal changes nothing";

    // A cancelled detailed route still draws the optimiser's legs: the plan gives way again.
    kanal.onSetRouteOptimiert = nullptr;
    kanal.setRouteOptimiertResult = false;
    startFromThePlanningWindow();
    EXPECT_EQ(lagen(), QStringList());

    // No route found: the green route is removed and the plan stays on the chart.
    emit kanal.events.RouteOptimiertAus();
    searchEndsWith(3);
    startFromThePlanningWindow();
    EXPECT_EQ(lagen(), geplant);

    // A plan changed while the green route stands replaces the hidden one.
    kanal.setRouteOptimiertResult = true;
    searchEndsWith(1);
    startFromThePlanningWindow();
    ASSERT_EQ(lagen(), QStringList());
    emit kanal.events.RouteOptimiertAus();
    emit kanal.events.RouteChange({9.2, 9.4, 9.7}, {53.95, 54.1, 54.3});
    EXPECT_EQ(lagen(), (QStringList{"9.2/53.95", "9.4/54.1", "9.7/54.3"}));
}

}  // namespace
