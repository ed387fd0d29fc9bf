// The refresh tick's chart load: when it runs, which scale code each mode hands to the chart
// automat with its second attempt, what it leaves in the window's fields, and the scale
// button's captions.
#include "config/testing/CfgTestFixture.h"
#include "main/navview/frmMainNavView.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "main/shell/tests/ShellFakes.h"
#include "support/controls/fpBtn.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace shelltest;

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
    FakeKartenautomat automat{rec, beh};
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

}  // namespace
