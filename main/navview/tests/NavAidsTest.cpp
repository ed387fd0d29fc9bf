// The navigation aids from the settings: the ring cells of the settings button, the rings handed
// to the chart in distance and time mode (the user's ring distance stays untouched), when the
// aids apply, the look-ahead bearing and standby.
#include "config/testing/CfgTestFixture.h"
#include "main/navview/NavAids.h"
#include "main/navview/frmMainNavView.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "main/shell/tests/ShellFakes.h"
#include "support/controls/fpBtn.h"

#include <gtest/gtest.h>

namespace {

using namespace shelltest;

// Stands in for the chart and keeps only the latest ring call and the latest look-ahead call, each
// as one comma-joined string. A test therefore compares a single text and must trigger the call it
// wants to see last. The two trailing ring arguments are dropped.
class RingAutomat : public FakeKartenautomat {
public:
    using FakeKartenautomat::FakeKartenautomat;
    QString last, vorausLast;
    int32_t AbstandsRinge(int32_t on, int32_t n, double r, int32_t, int32_t) override
    {
        // A bool or whole number prints plainly and 2.0 prints as 2, with no locale decimal sign,
        // so the expected strings hold under any system locale.
        last = QStringLiteral("%1,%2,%3").arg(on).arg(n).arg(r);
        return 0;
    }
    void Vorauspeilung(bool on, double rwk, double v, double bezug) override
    {
        vorausLast = QStringLiteral("%1,%2,%3,%4").arg(on).arg(rwk).arg(v).arg(bezug);
    }
};

// The member order matters: the automat needs the recorder, and the aids are built from the state
// and nav declared before them.
class NavAidsTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        // A fatal assertion, because the lines below dereference cfg.
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        win.build(QSize(1024, 768), *cfg);
        state.objConfig = cfg.get();
        state.objKartenautomat = &automat;
        aids.setControls(&win.controls);
        // The lambda reads the flag at each call, so a test can switch standby on midway.
        aids.standby() = [this] { return standby; };
        cfg->blnDistanzring = true;
        cfg->blnDistanzArt = true;
        cfg->dblDistanzgroesse = 2.0;
        cfg->intDistanzZeit = 10;
        cfg->setSystemEinheit(0);
        state.udtNavDaten.strStatus = QStringLiteral("A");
        state.udtNavDaten.dblVueg = 6.0;
        state.udtNavDaten.dblKueg = 45.0;
        state.blnGPSFix = true;
    }
    // Selecting a cell changes the button itself, and the index stays where the last call put it.
    QString cell(int i)
    {
        helmui::fpBtn* b = win.controls.button(QStringLiteral("cmdEinstell"));
        b->SetCellIndex(i);
        return b->Text();
    }

    Recorder rec;
    RingAutomat automat{rec};
    helmshell::frmMainState state;
    helmnav::frmMainNavView nav{state};
    helmnav::NavAids aids{state, nav};
    TestMainWindow win;
    bool standby = false;
};

TEST_F(NavAidsTest, RingsByDistanceAndByTime)
{
    // The cell texts are expected with the locale's decimal sign, unlike the strings recorded by
    // the automat.
    const QString dp = QLocale().decimalPoint();
    aids.objConfig_ChangeDistanz();
    EXPECT_EQ(cell(1), QStringLiteral("2") + dp + QStringLiteral("0sm +"));
    EXPECT_EQ(cell(3), QStringLiteral("2") + dp + QStringLiteral("0sm -"));
    EXPECT_EQ(automat.last, QStringLiteral("1,5,2"));
    EXPECT_TRUE(nav.chartInvalid());

    // Time mode: 10 minutes at 6 knots is 1 sm; the user's distance setting is kept.
    cfg->blnDistanzArt = false;
    aids.objConfig_ChangeDistanz();
    EXPECT_EQ(cell(1), QStringLiteral("10") + dp + QStringLiteral("0min +"));
    EXPECT_EQ(automat.last, QStringLiteral("1,5,1"));
    EXPECT_DOUBLE_EQ(aids.ringRadius(), 1.0);
    EXPECT_DOUBLE_EQ(cfg->dblDistanzgroesse, 2.0);
    // At zero speed the rings stay switched on with radius 0; they are not turned off.
    state.udtNavDaten.dblVueg = 0.0;
    aids.objConfig_ChangeDistanz();
    EXPECT_EQ(automat.last, QStringLiteral("1,5,0"));
}

TEST_F(NavAidsTest, AidsOffWithoutAValidFixInNavigation)
{
    // Each row but the last breaks one condition: setting, status, mode, navigation status, fix.
    // The off call then carries count 1 and the configured distance 2. The cell texts follow the
    // ring setting alone, so they remain in rows two to five.
    const struct {
        bool ring;
        const char* status;
        qint16 betriebsart, navStatus;
        bool fix;
        const char* rings;
        bool cells;
    } cases[] = {{false, "A", 0, 0, true, "0,1,2", false}, {true, "V", 0, 0, true, "0,1,2", true},
                 {true, "A", 1, 0, true, "0,1,2", true},   {true, "A", 0, 5, true, "0,1,2", true},
                 {true, "A", 0, 1, false, "0,1,2", true},  {true, "A", 0, 1, true, "1,5,2", true}};
    for (const auto& c : cases) {
        cfg->blnDistanzring = c.ring;
        state.udtNavDaten.strStatus = QString::fromLatin1(c.status);
        state.intBetriebsart = c.betriebsart;
        state.intNavStatus = c.navStatus;
        state.blnGPSFix = c.fix;
        aids.objConfig_ChangeDistanz();
        EXPECT_EQ(automat.last, QString::fromLatin1(c.rings)) << c.status << c.betriebsart << c.navStatus;
        EXPECT_EQ(!cell(1).isEmpty(), c.cells);
        aids.objConfig_ChangeVPeilung();
    }
}

TEST_F(NavAidsTest, LookAheadAndStandby)
{
    cfg->blnVorausPeilung = true;
    cfg->intBezug = 8;
    aids.objConfig_ChangeVPeilung();
    // Course 45 and speed 6 come from the navigation data, 8 from the configured reference.
    EXPECT_EQ(automat.vorausLast, QStringLiteral("1,45,6,8"));
    state.blnNavHilfen = false;
    aids.objConfig_ChangeVPeilung();
    // Switching off zeroes course and speed but still passes the reference.
    EXPECT_EQ(automat.vorausLast, QStringLiteral("0,0,0,8"));

    // In standby the rings stay; the look-ahead still follows.
    automat.last.clear();
    standby = true;
    aids.objConfig_ChangeDistanz();
    // Empty means the chart got no ring call at all, not even one switching the rings off.
    EXPECT_TRUE(automat.last.isEmpty());
    // Turning the aids back on changes the expected string, so a stale result from before standby
    // cannot pass.
    state.blnNavHilfen = true;
    aids.objConfig_ChangeVPeilung();
    EXPECT_EQ(automat.vorausLast, QStringLiteral("1,45,6,8"));
}

}  // namespace
