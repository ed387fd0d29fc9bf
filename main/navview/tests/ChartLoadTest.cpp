// The refresh tick's chart load: when it runs, which scale code each mode hands to the chart
// automat with its second attempt, what it leaves in the window's fields, and the scale
// button's captions.
#include "config/testing/CfgTestFixture.h"
#include "logbook/interfaces/testing/FakeZRM3Logbuch.h"
#include "main/navview/frmMainNavView.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "main/shell/tests/ShellFakes.h"
#include "support/controls/fpBtn.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <deque>
#include <limits>

namespace {

using namespace shelltest;

// The chart automat with a field description and a recorded rotation.
class InfoAutomat : public FakeKartenautomat {
public:
    using FakeKartenautomat::FakeKartenautomat;
    QString name = QStringLiteral("K1"), projektion = QStringLiteral("MERCATOR"), datum = QStringLiteral("WGS_84");
    double alpha = 90.0;
    bool KachelfeldInfo(bool& valid, QString& n, QString& p, QString& d) override
    {
        valid = true;
        n = name;
        p = projektion;
        d = datum;
        return false;
    }
    void setAlpha(double a) override { alpha = a; }
    QString overlays;   // ship symbol, ship model and look-ahead bearing of the last load
    void Schiffssymbol(int32_t model, double) override { overlays += QStringLiteral(" S%1").arg(model); }
    bool SetSchiffsparam(int32_t& model, double&, double& scale) override
    {
        overlays += QStringLiteral(" M%1x%2").arg(model).arg(scale);
        return false;
    }
    void Vorauspeilung(bool on, double, double, double) override { overlays += on ? QStringLiteral(" V") : QString(); }
};

class ChartLoadTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        win.build(QSize(1024, 768), *cfg);
        state.objConfig = cfg.get();
        // Loads answer from a script: each call takes the next result (default 3 tiles).
        automat.ladungStandard = 3;
        automat.anzeigenErgebnis = true;
        state.objKartenautomat = &automat;
        nav.setControls(&win.controls);
    }
    QStringList loads() const
    {
        QStringList out;
        for (const QString& c : rec.calls)
            if (c.startsWith(QLatin1String("Kachelfeld")) || c.startsWith(QLatin1String("KarteAnzeigen")))
                out << c;
        return out;
    }

    Recorder rec;
    Behaviour beh;
    InfoAutomat automat{rec, beh};
    helmshell::frmMainState state;
    helmnav::frmMainNavView nav{state};
    TestMainWindow win;
};

TEST_F(ChartLoadTest, RunsOnceWhenDueAndNotInStandby)
{
    nav.RequestChartLoad(1000, 300, QStringLiteral("MOPT"), 50000, true, 9.5, 54.0);
    nav.oEventTimerRefresh_Timer(1200);
    EXPECT_TRUE(loads().isEmpty());
    state.blnStandbyAktiv = true;
    nav.oEventTimerRefresh_Timer(1300);
    EXPECT_TRUE(loads().isEmpty());
    state.blnStandbyAktiv = false;
    nav.oEventTimerRefresh_Timer(1300);
    nav.oEventTimerRefresh_Timer(1400);
    EXPECT_EQ(loads(), QStringList({"KachelfeldLaden(9.5,54,50000)", "KarteAnzeigen(250000)"}));
    EXPECT_FALSE(nav.pendingLoad().pending);
    // The field's centre is the plan location; the wanted scale is the loaded one.
    EXPECT_DOUBLE_EQ(state.dblPlanortLg, 9.5);
    EXPECT_DOUBLE_EQ(state.dblPlanortBg, 54.0);
    EXPECT_EQ(state.lngMassstab, 250000);
    EXPECT_EQ(state.lngSollMassstab, 250000);
    EXPECT_EQ(nav.pendingLoad().mode, QStringLiteral("KFB"));

    helmui::fpBtn* b = win.controls.button(QStringLiteral("cmdMassstab"));
    ASSERT_NE(b, nullptr);
    const char* captions[3] = {"M 50000", "M 250000", ""};
    for (int i = 0; i < 3; ++i) {
        b->SetCellIndex(i);
        EXPECT_EQ(b->Text(), QString::fromLatin1(captions[i])) << i;
    }
    b->SetCellIndex(1);
    EXPECT_EQ(b->ForeColor(), helmui::RGB(255, 255, 0));   // two charts of this scale here
}

TEST_F(ChartLoadTest, EachModeHandsItsScaleCode)
{
    const struct {
        const char* mode;
        qint32 firstResult;
        QStringList expected;
    } cases[] = {
        {"KFB", 3, {"KachelfeldLaden(8,53,-1)", "KarteAnzeigen(-1)"}},
        {"KFB", 0, {"KachelfeldLaden(8,53,-1)", "KachelfeldLaden(8,53,1000000)", "KarteAnzeigen(250000)"}},
        {"KATA", -1, {"KachelfeldLaden(8,53,-2)", "KachelfeldLaden(8,53,1000000)", "KarteAnzeigen(250000)"}},
        {"GMNK", 0, {"KachelfeldLaden(8,53,-3)", "KarteAnzeigen(1000000)"}},
        {"MOPT", 0, {"KachelfeldLaden(8,53,1000000)", "KarteAnzeigen(1000000)"}},
    };
    qint32 now = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        rec.calls.clear();
        state.lngMassstab = 1000000;
        state.lngSollMassstab = 1000000;
        automat.ladungen = {c.firstResult};
        nav.RequestChartLoad(now, 0, QString::fromLatin1(c.mode), 1000000, true, 8, 53);
        nav.oEventTimerRefresh_Timer(now);
        EXPECT_EQ(loads(), c.expected);
        now += 1000;
    }
}

TEST_F(ChartLoadTest, NoPositionAtAllLeavesTheChartEmpty)
{
    state.blnGPSFix = false;
    nav.RequestChartLoad(0, 0, QStringLiteral("KFB"), 0, false, 0, 0);
    nav.oEventTimerRefresh_Timer(0);
    EXPECT_TRUE(loads().isEmpty());
    helmui::fpBtn* b = win.controls.button(QStringLiteral("cmdMassstab"));
    EXPECT_FALSE(b->ButtonEnabled());

    // With a fix received earlier the chart is loaded there.
    state.letzterGpsFix = std::make_pair(9.0, 54.0);
    nav.RequestChartLoad(100, 0, QStringLiteral("KFB"), 0, false, 0, 0);
    nav.oEventTimerRefresh_Timer(100);
    EXPECT_EQ(loads().value(0), QStringLiteral("KachelfeldLaden(9,54,-1)"));

    // A later valid fix of dead reckoning or replay is the newer position.
    state.blnLetztePosGueltig = true;
    state.dblLetzteLg = 9.25;
    state.dblLetzteBg = 54.5;
    nav.RequestChartLoad(200, 0, QStringLiteral("KFB"), 0, false, 0, 0);
    nav.oEventTimerRefresh_Timer(200);
    EXPECT_EQ(loads().filter(QStringLiteral("Kachelfeld")).last(),
              QStringLiteral("KachelfeldLaden(9.25,54.5,-1)"));
}

// Due times near the sign change of the tick count and across its wrap: a request is carried
// out once it is due, never dropped and never held back for a turn of the count.
TEST_F(ChartLoadTest, DueTimesAcrossTheWraps)
{
    const qint32 maxTick = std::numeric_limits<qint32>::max();
    const struct {
        qint32 request;
        qint32 delay;
    } cases[] = {{maxTick - 200, 300}, {maxTick - 299, 300}, {maxTick, 300}, {-1, 300},
                 {-150, 300},           {1000, 300},          {maxTick - 200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request << " + " << c.delay);
        const int before = nav.loadsDone();
        nav.RequestChartLoad(c.request, c.delay, QStringLiteral("KFB"), 0, true, 9, 54);
        const auto at = [&](qint64 offset) {
            return static_cast<qint32>(static_cast<quint32>(c.request) + static_cast<quint32>(offset));
        };
        if (c.delay > 0) {
            nav.oEventTimerRefresh_Timer(at(c.delay - 100));
            EXPECT_EQ(nav.loadsDone(), before);
        }
        nav.oEventTimerRefresh_Timer(at(c.delay + 50));
        EXPECT_EQ(nav.loadsDone(), before + 1);
        EXPECT_FALSE(nav.pendingLoad().pending);
    }
}

TEST_F(ChartLoadTest, BurstCollapsesIntoOneLoadAtTheLastPosition)
{
    nav.RequestChartLoad(0, 300, QStringLiteral("KFB"), 0, true, 9.0, 54.0);
    nav.oEventTimerRefresh_Timer(100);
    nav.RequestChartLoad(100, 300, QStringLiteral("KFB"), 0, true, 9.1, 54.1);
    for (qint32 t = 200; t <= 300; t += 100)
        nav.oEventTimerRefresh_Timer(t);
    EXPECT_EQ(nav.loadsDone(), 0);
    nav.oEventTimerRefresh_Timer(400);
    EXPECT_EQ(loads().filter(QStringLiteral("Kachelfeld")), QStringList{QStringLiteral("KachelfeldLaden(9.1,54.1,-1)")});
    // A catalogue request followed by a following request keeps the catalogue mode.
    rec.calls.clear();
    nav.RequestChartLoad(500, 300, QStringLiteral("KATA"), 0, false, 0, 0);
    nav.RequestChartLoad(600, 300, QStringLiteral("KFB"), 0, true, 8.0, 53.0);
    nav.oEventTimerRefresh_Timer(900);
    EXPECT_EQ(loads().value(0), QStringLiteral("KachelfeldLaden(8,53,-2)"));
}

// The navigation update runs on ticks 0, 7, 14, ... while no load waits, and after every load;
// a load that is not yet due holds both the redraw and the update back.
TEST_F(ChartLoadTest, NavigationUpdateEverySeventhTick)
{
    std::vector<qint32> updates;
    qint32 tick = 0;
    nav.hooks().updateNavigation = [&] { updates.push_back(nav.tickCounter()); };
    for (tick = 0; tick < 15; ++tick)
        nav.oEventTimerRefresh_Timer(tick * 100);
    EXPECT_EQ(updates, (std::vector<qint32>{0, 7, 14}));
    updates.clear();
    nav.setTickCounter(21);
    nav.InvalidateChart();
    nav.RequestChartLoad(tick * 100, 300, QStringLiteral("KFB"), 0, true, 9, 54);
    nav.oEventTimerRefresh_Timer(tick * 100);   // counter 21, load not due: nothing
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(rec.calls.filter(QStringLiteral("KarteRefresh")).isEmpty());
    nav.oEventTimerRefresh_Timer(tick * 100 + 300);   // the load, with its own update
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(rec.calls.filter(QStringLiteral("KarteRefresh")).size(), 1);
    // The counter wraps from 999999999 to 0.
    nav.setTickCounter(999999999);
    nav.oEventTimerRefresh_Timer(tick * 100 + 400);
    EXPECT_EQ(nav.tickCounter(), 0);
}

// Ticks nested through dialogs run until 100 deep; deeper ones do nothing.
TEST_F(ChartLoadTest, NestedTicksStopAtDepth100)
{
    int depth = 0, maxDepth = 0;
    nav.hooks().updateNavigation = [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        nav.setTickCounter(0);
        nav.oEventTimerRefresh_Timer(0);   // a tick from inside a dialog
        --depth;
    };
    nav.oEventTimerRefresh_Timer(0);
    EXPECT_EQ(maxDepth, 100);
    // The depth counter is back: the next tick works again.
    maxDepth = 0;
    nav.setTickCounter(0);
    nav.oEventTimerRefresh_Timer(0);
    EXPECT_EQ(maxDepth, 100);
}

TEST_F(ChartLoadTest, DatumWarningOncePerField)
{
    QWidget* panel = win.controls.widget(QStringLiteral("pbKartenwarnung"));
    ASSERT_NE(panel, nullptr);
    panel->hide();
    const struct {
        const char *name, *proj, *datum;
        qint16 betriebsart, navStatus;
        bool blocked, closeBefore, visible;
    } steps[] = {
        {"K1", "MERCATOR", "WGS_84", 0, 0, false, false, false},
        {"GK1", "GAUSS_KRUEGER", "DHDN", 0, 0, false, false, true},
        {"GK1", "GAUSS_KRUEGER", "DHDN", 0, 0, false, true, false},   // closed: not again
        {"GK2", " GAUSS_KRUEGER ", "DHDN", 0, 1, false, false, true},
        {"GK3", "GAUSS_KRUEGER", "DHDN", 0, 0, true, true, false},     // the setting blocks it
        {"GK4", "GAUSS_KRUEGER", "DHDN", 1, 0, false, false, false},   // planning hides it
        {"GK4", "GAUSS_KRUEGER", "DHDN", 0, 3, false, false, false},   // replay hides it
        {"GK4", "GAUSS_KRUEGER", "DHDN", 0, 0, false, false, true},
        {"K1", " MERCATOR ", "WGS_84 ", 0, 0, false, false, false},
    };
    qint32 t = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        automat.name = QString::fromLatin1(s.name);
        automat.projektion = QString::fromLatin1(s.proj);
        automat.datum = QString::fromLatin1(s.datum);
        state.intBetriebsart = s.betriebsart;
        state.intNavStatus = s.navStatus;
        cfg->blnKartendatumWechsel = s.blocked;
        if (s.closeBefore)
            nav.cmdCloseKartenwarnung_Click();
        nav.RequestChartLoad(t, 0, QStringLiteral("MOPT"), 0, true, 9, 54);
        nav.oEventTimerRefresh_Timer(t);
        t += 1000;
        EXPECT_EQ(!panel->isHidden(), s.visible);
        if (s.visible) {
            EXPECT_EQ(win.controls.label(QStringLiteral("lblWarnungKartendatum"))->text(), QString::fromLatin1(s.datum));
        }
    }
}

TEST_F(ChartLoadTest, CourseUpTurnsTheChartInNavigationOnly)
{
    state.udtNavDaten.dblKueg = 30.0;
    nav.cmdDrehen_Click(0, true);
    EXPECT_TRUE(nav.pendingLoad().pending);
    EXPECT_EQ(nav.pendingLoad().mode, QStringLiteral("KFB"));
    nav.oEventTimerRefresh_Timer(300);
    EXPECT_DOUBLE_EQ(automat.alpha, 60.0);
    state.intBetriebsart = 1;
    state.udtNavDaten.dblKueg = 100.0;
    nav.RequestChartLoad(400, 0, QStringLiteral("KFB"), 0, false, 0, 0);
    nav.oEventTimerRefresh_Timer(400);
    EXPECT_DOUBLE_EQ(automat.alpha, 60.0);   // planning leaves the rotation
    state.intBetriebsart = 0;
    nav.cmdDrehen_Click(500, false);
    nav.oEventTimerRefresh_Timer(800);
    EXPECT_DOUBLE_EQ(automat.alpha, 90.0);
    // Without a position to follow the toggle asks for the wanted scale.
    state.blnPositionBekannt = false;
    nav.cmdDrehen_Click(900, true);
    EXPECT_EQ(nav.pendingLoad().mode, QStringLiteral("MOPT"));
}

// The ship symbol, the ship model (under engine: 2) and the look-ahead bearing by state.
TEST_F(ChartLoadTest, ShipAndLookAheadFollowTheState)
{
    testfakes::FakeZRM3Logbuch* log = nullptr;
    {
        auto l = std::make_unique<testfakes::FakeZRM3Logbuch>(rec);
        log = l.get();
        state.komponenten.objLog = std::move(l);
    }
    cfg->blnVorausPeilung = true;
    cfg->intSchiffScale = 150;
    const struct {
        const char* status;
        bool fix, motor;
        qint16 betriebsart, navStatus;
        const char* expected;
    } cases[] = {{"A", true, false, 0, 0, " V S1 M1x1.5"}, {"A", true, true, 0, 3, " V S1 M2x1.5"},
                 {"V", true, false, 0, 0, " S0 M1x1.5"},   {"A", false, false, 0, 0, " S0 M0x1"},
                 {"A", true, false, 1, 0, " S0 M0x1"},     {"A", true, false, 0, 5, " S0 M0x1"},
                 {"A", true, false, 0, 4, " V S1 M0x1"}};
    qint32 t = 0;
    for (const auto& c : cases) {
        state.udtNavDaten.strStatus = QString::fromLatin1(c.status);
        state.blnGPSFix = c.fix;
        state.blnLetztePosGueltig = true;
        log->motor = c.motor;
        state.intBetriebsart = c.betriebsart;
        state.intNavStatus = c.navStatus;
        automat.overlays.clear();
        nav.RequestChartLoad(t, 0, QStringLiteral("MOPT"), 0, true, 9, 54);
        nav.oEventTimerRefresh_Timer(t);
        t += 1000;
        EXPECT_EQ(automat.overlays, QString::fromLatin1(c.expected)) << c.status << c.fix << c.navStatus;
    }
}

// A request with the scale loaded now keeps an earlier wanted scale; one cell colour per count.
TEST_F(ChartLoadTest, WantedScaleAndMiddleCell)
{
    state.lngMassstab = 250000;
    nav.RequestChartLoad(0, 300, QStringLiteral("MOPT"), 50000, false, 0, 0);
    nav.RequestChartLoad(100, 300, QStringLiteral("MOPT"), 250000, false, 0, 0);
    EXPECT_EQ(nav.pendingLoad().massstab, 50000);
    nav.oEventTimerRefresh_Timer(400);
    EXPECT_EQ(loads().value(0), QStringLiteral("KachelfeldLaden(0,0,50000)"));
}

}  // namespace
