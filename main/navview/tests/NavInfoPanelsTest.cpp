// The course pilot's inland box (when it searches, what it blanks, the speed limit) and the
// route-edit panel for route, waypoint and neither.
#include "main/navview/NavInfoPanels.h"
#include "main/navview/tests/NavToolsFixture.h"
#include "main/routes/interfaces/testing/FakeWegpunkt.h"

namespace {

using namespace navtest;

// The box reports through callbacks that write into the members below, and the tests read from
// there what was shown or blanked. SetUp puts in place what a search needs: waterway object,
// database flag, fix and known position. The refresh test later withdraws the last three.
class KanalInfoTest : public NavToolsTest {
protected:
    void SetUp() override
    {
        NavToolsTest::SetUp();
        state.objKan = &kanal;
        state.objConfig->blnKanalMDB = true;
        state.blnGPSFix = true;
        state.blnPositionBekannt = true;
        helmnav::KanalInfoBox& box = panels.kanalInfoBox();
        box.shown = [this] { return pilotShown; };
        box.setValid = [this](bool on) { valid = on; };
        box.show = [this](const QString& name, double, double, bool within, double) {
            shownName = name;
            withinLimit = within;
        };
    }
    ScriptedKanal kanal{rec};
    helmnav::NavInfoPanels panels{state, tools};
    bool pilotShown = true;
    // Empty means the callback has not run, which a plain bool could not tell apart from a blanked
    // box.
    std::optional<bool> valid;
    QString shownName;
    std::optional<bool> withinLimit;
};

// The steps run in order on one panel, so the position and flags of each carry over to the next
// and the search count is cumulative. A search that finds nothing does not settle its position: at
// 9.6, 54.1 the next call searches again.
TEST_F(KanalInfoTest, RefreshesOnlyAfterAMoveAndBlanksWhatItCannotShow)
{
    struct Step {
        const char* label;
        std::function<void()> before;
        double lg, bg;
        int searches;                 // searches so far
        std::optional<bool> valid;    // the box's state afterwards (nullopt: untouched)
    };
    const std::vector<Step> steps = {
        {"first call searches", {}, 9.5, 54.0, 1, true},
        {"0.00005 in longitude alone: no refresh", {}, 9.50005, 54.0, 1, std::nullopt},
        {"0.00002 in latitude alone: refresh", {}, 9.5, 54.00002, 2, true},
        {"course pilot hidden: nothing, position reset",
         [this] { pilotShown = false; }, 9.5, 54.00002, 2, std::nullopt},
        {"shown again: refreshed at the same position",
         [this] { pilotShown = true; }, 9.5, 54.00002, 3, true},
        {"no waterway point: blanked", [this] { kanal.naechsterFound = false; },
         9.6, 54.1, 4, false},
        {"and searched again at the same place", {}, 9.6, 54.1, 5, false},
        {"found again", [this] { kanal.naechsterFound = true; }, 9.6, 54.1, 6, true},
        {"navigation without a fix: blanked, reset",
         [this] { state.blnGPSFix = false; }, 9.6, 54.1, 6, false},
        {"planning without a fix works",
         [this] { state.intBetriebsart = 1; }, 9.6, 54.1, 7, true},
        {"chart without a position: blanked",
         [this] { state.blnPositionBekannt = false; }, 9.7, 54.1, 7, false},
        {"no inland database: blanked, no search",
         [this] {
             // Restores the known position, so that the missing database is the sole reason for
             // blanking.
             state.blnPositionBekannt = true;
             state.objConfig->blnKanalMDB = false;
         },
         9.8, 54.1, 7, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        if (s.before)
            s.before();
        // Clears the last step's result; otherwise an old value would look like a fresh write in a
        // step where the box must stay untouched.
        valid.reset();
        panels.UpdateKanalInfo(s.lg, s.bg);
        EXPECT_EQ(kanal.naechsterCalls, s.searches);
        EXPECT_EQ(valid, s.valid);
    }
    EXPECT_EQ(recorded("NaechsterPunkt").value(0), "NaechsterPunkt(9.5,54,0.2)");
}

TEST_F(KanalInfoTest, SpeedLimitExceededOnlyWhenKnownAndBelowTheSpeed)
{
    struct Case {
        const char* label;
        double vMax, speed;
        bool within;
    };
    // A limit of 0 counts as unknown and is not exceeded even at 12 km/h. In the equal case the
    // excess of 0.0000000001 is lost in single precision, where neighbouring values near 10 lie
    // about 0.000001 apart.
    const Case cases[] = {
        {"10 km/h limit at 12 km/h", 10, 12, false},
        {"10 km/h limit at 8 km/h", 10, 8, true},
        {"equal after single precision", 10.0, 10.0000000001, true},
        {"unknown limit, moving boat", 0, 12, true},
        {"unknown limit, boat at rest", 0, 0, true},
        {"unlimited", 1000, 30, true},
    };
    automat.faktor = 0.5399568034557236;   // km/h
    double lg = 9.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        kanal.vMax = c.vMax;
        // Stores the speed in knots while the limit stays in km/h: 12 km/h becomes about 6.48.
        // Compared without conversion, that would wrongly pass as within a limit of 10.
        state.udtNavDaten.dblVueg = c.speed * automat.faktor;
        // Each case needs a new position, since an unmoved boat triggers no refresh and show would
        // not run.
        lg += 0.01;
        withinLimit.reset();
        panels.UpdateKanalInfo(lg, 54.0);
        ASSERT_TRUE(withinLimit.has_value());
        EXPECT_EQ(*withinLimit, c.within);
        EXPECT_EQ(shownName, "Nord-Ostsee-Kanal");
    }
}

class RouteInfoTest : public NavToolsTest {
protected:
    void SetUp() override
    {
        NavToolsTest::SetUp();
        // The state owns the route and the waypoint; the raw pointers only borrow them and stay
        // valid as long as the state keeps these objects.
        state.oRouteSee = std::make_unique<PixelRoute>(rec, automat);
        route = static_cast<PixelRoute*>(state.oRouteSee.get());
        state.oWegpunkt = std::make_unique<testfakes::FakeWegpunkt>(rec);
        wp = static_cast<testfakes::FakeWegpunkt*>(state.oWegpunkt.get());
    }
    PixelRoute* route = nullptr;
    testfakes::FakeWegpunkt* wp = nullptr;
    helmnav::NavInfoPanels panels{state, tools};
};

TEST_F(RouteInfoTest, PanelForRouteWaypointAndNeither)
{
    route->punkte = {{9.5, 54.0, {}}, {9.6, 54.0, {}}, {9.7, 54.0, {}}};
    // The index counts from zero and the panel from one, so 1 is displayed as "2". An index equal
    // to the number of points, 3 here, leaves no next point to display.
    route->next = 1;
    wp->SetPoint(9.0, 54.0, "WP");
    panels.UpdateRouteInfo(true);
    helmnav::RouteInfoView v = panels.routeInfo();
    EXPECT_TRUE(tools.blnRouteEdit);
    EXPECT_TRUE(v.panelVisible);
    EXPECT_EQ(v.caption, "Nord-Ostsee-Kanal");
    EXPECT_TRUE(v.buttonVisible);
    EXPECT_FALSE(v.chkAutoPilotVisible);   // never in the inland edition
    EXPECT_EQ(v.cells[0], text(414));
    EXPECT_EQ(v.cells[1], "2");
    EXPECT_EQ(v.cells[2], text(415));
    EXPECT_TRUE(v.cellPicture[0]);
    EXPECT_EQ(v.height, 80);

    route->next = 3;   // finished
    panels.UpdateRouteInfo(true);
    EXPECT_EQ(panels.routeInfo().cells[1], "---");

    route->punkte.clear();   // only the waypoint
    panels.UpdateRouteInfo(true);
    // The view was copied, so it has to be fetched again after an update.
    v = panels.routeInfo();
    EXPECT_FALSE(v.buttonVisible);
    EXPECT_EQ(v.cells[0], QString());
    EXPECT_FALSE(v.cellPicture[0]);
    EXPECT_EQ(v.height, 80);

    wp->Reset();   // neither
    panels.UpdateRouteInfo(true);
    EXPECT_EQ(panels.routeInfo().height, 35);
    EXPECT_FALSE(panels.routeInfo().buttonVisible);

    // Planning hides the panel even with the button pressed.
    state.intBetriebsart = 1;
    // Only the mode has changed since the call before; the edit flag that the first call set has
    // to be false afterwards as well.
    panels.UpdateRouteInfo(true);
    EXPECT_FALSE(tools.blnRouteEdit);
    EXPECT_FALSE(panels.routeInfo().panelVisible);
}

}  // namespace
