// The menu column by mode: the visibility table and the quit-button table over every
// combination of the mode fields, and the state written into the window's controls.
#include "main/shell/MenuState.h"

#include "main/shell/MainPanels.h"
#include "main/shell/MainTexts.h"

#include "config/testing/CfgTestFixture.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "support/controls/fpBtn.h"
#include "testing/TestSupport.h"

#include <QLabel>

#include <functional>
#include <vector>

namespace {

using helmshell::ComputeMenuState;
using helmshell::MenuState;
using helmshell::MenuStateInputs;

// One combination of the fields that decide the menu column: B, S, M and C stand for
// intBetriebsart, intNavStatus, intPlanModus and blnSchatztruheMenue.
struct Mode {
    int B, S, M;
    bool C;
};

// Names the mode in a failure message, for example "B1 S0 M4 -", where C at the end would mean
// that the flag is set.
std::string describe(const Mode& m)
{
    return "B" + std::to_string(m.B) + " S" + std::to_string(m.S) + " M" + std::to_string(m.M)
           + (m.C ? " C" : " -");
}

// Gives 2 x 5 x 5 x 2 = 100 modes, including pairs such as B 0 with M 3, where the plan mode must
// have no effect. S 2 is not among them.
std::vector<Mode> allModes()
{
    std::vector<Mode> modes;
    for (int B : {0, 1})
        for (int S : {0, 1, 3, 4, 5})
            for (int M : {0, 1, 2, 3, 4})
                for (bool C : {false, true})
                    modes.push_back({B, S, M, C});
    return modes;
}

// Fields outside the mode keep their defaults, so a test can add a single one of them to a mode.
MenuStateInputs inputsOf(const Mode& m)
{
    MenuStateInputs in;
    in.intBetriebsart = m.B;
    in.intNavStatus = m.S;
    in.intPlanModus = m.M;
    in.blnSchatztruheMenue = m.C;
    return in;
}

// The visibility of the menu column by mode; every control not listed as visible is hidden.
// The settings button gives way to the plan-location pad that shares its place.
struct VisibilityRow {
    // Controls that share one rule. A name may stand in one row only, because the test compares
    // the number of names with the size of the state.
    std::vector<const char*> controls;
    // Restates the rule independently of ComputeMenuState, so a changed rule has to be changed in
    // both places.
    std::function<bool(const Mode&)> visibleWhen;
};

const std::vector<VisibilityRow>& visibilityTable()
{
    // Built once on the first call; the returned reference stays valid for the whole run. With B 0
    // and S 5 cmdPlanort is visible and cmdEinstell is hidden. With B 0, S 0 and C set both are
    // hidden, so one is not simply the opposite of the other.
    static const std::vector<VisibilityRow> rows = {
        {{"cmdMob"}, [](const Mode& m) { return !m.C; }},
        {{"lblTopinfo"}, [](const Mode& m) { return m.B == 0 && m.S == 5; }},
        {{"cmdLogbuch", "cmdPlanung", "cmdKurspilot", "cmdKreuzpeilung", "cmdGPS",
          "cmdSchatztruhe"},
         [](const Mode& m) { return m.B == 0 && !m.C; }},
        {{"cmdStandby"}, [](const Mode& m) { return m.B == 0; }},
        {{"cmdSchatztruheFkt(0)", "cmdSchatztruheFkt(1)"},
         [](const Mode& m) { return m.B == 0 && m.C; }},
        {{"cmdDrehen", "cmdRouteWPEdit"},
         [](const Mode& m) { return m.B == 0 && m.S != 5 && !m.C; }},
        {{"cmdPlanort"}, [](const Mode& m) { return m.B == 1 || (m.B == 0 && m.S == 5); }},
        {{"cmdPlanfkt"}, [](const Mode& m) { return m.B == 1 && (m.M == 0 || m.M == 4); }},
        {{"cmdPeilung"}, [](const Mode& m) { return m.B == 1 && m.M == 1; }},
        {{"cmdWegpunkte"}, [](const Mode& m) { return m.B == 1 && m.M == 2; }},
        {{"cmdRouten"}, [](const Mode& m) { return m.B == 1 && m.M == 3; }},
        {{"cmdKatalog"}, [](const Mode& m) { return m.B == 1; }},
        {{"pb3d", "cmdMassstab"}, [](const Mode& m) { return !m.C; }},
        {{"cmdEinstell"},
         [](const Mode& m) { return !m.C && !(m.B == 1 || (m.B == 0 && m.S == 5)); }},
        {{"cmdInfoFrms(1)"}, [](const Mode& m) { return !m.C; }},
        {{"cmdInfoFrms(2)"}, [](const Mode& m) { return m.C; }},
        {{"cmdEnde"}, [](const Mode&) { return true; }},
        {{"cmdInfoFrms(0)", "ucJobStatus"}, [](const Mode&) { return false; }},
    };
    return rows;
}

TEST(MenuStateTable, VisibilityOfEveryControlInEveryMode)
{
    for (const Mode& m : allModes()) {
        SCOPED_TRACE(describe(m));
        const MenuState st = ComputeMenuState(inputsOf(m));
        // Counts the names looked at, to find controls that the state knows but the table does
        // not.
        int checked = 0;
        for (const VisibilityRow& row : visibilityTable()) {
            for (const char* name : row.controls) {
                EXPECT_EQ(st.isVisible(QString::fromLatin1(name)), row.visibleWhen(m)) << name;
                ++checked;
            }
        }
        // The table covers the whole column.
        EXPECT_EQ(static_cast<size_t>(checked), st.visible.size());
    }
}

// Checks the texts and panels beside the column. They depend on two picks from the chart, one in
// navigation and one in planning.
TEST(MenuStateTable, OutsideTheMenuColumn)
{
    for (const Mode& m : allModes()) {
        SCOPED_TRACE(describe(m));
        const MenuState st = ComputeMenuState(inputsOf(m));
        // The two picks exclude each other, since one needs B 0 and the other B 1.
        const bool picking = m.B == 0 && m.S == 5;
        const bool inlandPick = m.B == 1 && m.M == 4;
        EXPECT_EQ(st.menuInfoVisible, picking || inlandPick);
        // The values are text numbers, and 0 means no text. With B 1 and M 4 the result is 109,
        // with B 0 and S 5 it is 108.
        EXPECT_EQ(st.menuInfoText, picking ? 108 : inlandPick ? 109 : 0);
        EXPECT_EQ(st.planDataVisible, m.B == 1 || picking);
        EXPECT_EQ(st.topInfoText, picking ? 131 : 0);
    }
}

// Picture, caption and tip are numbers that the apply step turns into a face and texts.
struct QuitCase {
    const char* mode;
    Mode m;
    int picture;
    int caption;  // 0: empty
    int tip;
};

TEST(MenuStateTable, QuitButtonByMode)
{
    // The button ends the program only with B 0, S other than 5 and C false; the other modes use
    // tip 46 and no caption. In planning, M 1 to 3 show picture 608, while M 0 and 4 show 609. The
    // last row has S 4 to show that the status does not matter there.
    const QuitCase cases[] = {
        {"navigation, S not 5, C false", {0, 0, 0, false}, 540, 79, 42},
        {"navigation, dead reckoning", {0, 1, 0, false}, 540, 79, 42},
        {"navigation, no signal", {0, 4, 0, false}, 540, 79, 42},
        {"navigation, replay", {0, 3, 0, false}, 540, 79, 42},
        {"navigation, S not 5, C true", {0, 0, 0, true}, 609, 0, 46},
        {"navigation, S 5", {0, 5, 0, false}, 609, 0, 46},
        {"navigation, S 5, C true", {0, 5, 0, true}, 609, 0, 46},
        {"planning, M 0", {1, 0, 0, false}, 609, 0, 46},
        {"planning, M 4", {1, 0, 4, false}, 609, 0, 46},
        {"planning, M 1", {1, 0, 1, false}, 608, 0, 46},
        {"planning, M 2", {1, 0, 2, false}, 608, 0, 46},
        {"planning, M 3", {1, 4, 3, false}, 608, 0, 46},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const MenuState st = ComputeMenuState(inputsOf(c.m));
        EXPECT_EQ(st.quitPicture, c.picture);
        EXPECT_EQ(st.quitCaption, c.caption);
        EXPECT_EQ(st.quitTip, c.tip);
    }
}

TEST(MenuStateTable, LogbookReferenceRouteInfoAndMeasuringPoint)
{
    // The recording picture only while the recording stores its points.
    const struct {
        int status;
        bool gestoert;
        int bild;
    } faelle[] = {{0, false, 567}, {1, false, 567}, {2, false, 676}, {3, false, 676}, {4, false, 567},
                  {0, true, 567},  {2, true, 567},  {3, true, 567}};
    // Picture 676 needs status 2 or 3 and no disturbance: status 2 gives 676, but with gestoert
    // set it gives 567.
    for (const auto& f : faelle) {
        MenuStateInputs in;
        in.logbuchStatus = f.status;
        in.logbuchGestoert = f.gestoert;
        EXPECT_EQ(ComputeMenuState(in).logbookPicture, f.bild) << f.status << " " << f.gestoert;
    }

    MenuStateInputs plan;
    plan.intBetriebsart = 1;
    plan.blnReferenzSchiff = true;
    EXPECT_EQ(ComputeMenuState(plan).planfktReferencePicture, 558);
    plan.blnReferenzSchiff = false;
    EXPECT_EQ(ComputeMenuState(plan).planfktReferencePicture, 611);
    // With the ship not as reference, the state also asks for the reference cells to be cleared.
    EXPECT_TRUE(ComputeMenuState(plan).clearReferenceCells);
    // The default inputs give 0 in place of a picture number.
    EXPECT_EQ(ComputeMenuState(MenuStateInputs{}).planfktReferencePicture, 0);

    // The route-information panel follows the switch only in navigation outside the pick.
    for (const Mode& m : allModes()) {
        MenuStateInputs in = inputsOf(m);
        in.routeWPEditPressed = true;
        // The switch alone is not enough: pressed with B 0 and S 3 it gives true, with S 5 or in
        // planning it gives false.
        EXPECT_EQ(ComputeMenuState(in).blnRoutenInfo, m.B == 0 && m.S != 5) << describe(m);
        in.routeWPEditPressed = false;
        EXPECT_FALSE(ComputeMenuState(in).blnRoutenInfo) << describe(m);
    }

    // The point stays only with B 0 and a valid fix whose kind fits the status: gps for S 0, dr
    // for S 1. With S 4 it goes even when both kinds are there.
    struct Fix { int B, S; bool valid, gps, dr; bool keep; };
    const Fix fixes[] = {
        {0, 0, true, true, false, true},   {0, 1, true, false, true, true},
        {0, 0, false, true, false, false}, {0, 0, true, false, false, false},
        {0, 3, true, true, false, false},  {0, 4, true, true, true, false},
        {0, 5, true, true, false, false},  {1, 0, true, true, false, false},
    };
    for (const Fix& f : fixes) {
        MenuStateInputs in;
        in.intBetriebsart = f.B;
        in.intNavStatus = f.S;
        in.fixValid = f.valid;
        in.blnGPSFix = f.gps;
        in.blnKoppelFix = f.dr;
        // The state says when to hide and the table when to keep, hence the negation.
        EXPECT_EQ(ComputeMenuState(in).hideMeasuringPoint, !f.keep)
            << f.B << " " << f.S << " " << f.valid << f.gps << f.dr;
    }
}

// Applies computed states to the controls of a built test window, to check that they arrive there
// unchanged.
class MenuStateApply : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        // The window is built from the configuration, so a failed load has to stop here; the
        // message log then tells why.
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        // The pixel rectangles checked in the last test hold for a window built at this size.
        win.build(QSize(1024, 768), *cfg);
    }

    void apply(const MenuStateInputs& in)
    {
        // The callback only counts, so a test can see that hiding was asked for without having a
        // measuring point.
        helmshell::ApplyMenuState(ComputeMenuState(in), win.controls, *cfg,
                                  [this] { ++measuringPointHidden; });
    }

    helmui::fpBtn* btn(const char* name) { return win.controls.button(QString::fromLatin1(name)); }

    shelltest::TestMainWindow win;
    int measuringPointHidden = 0;
};

TEST_F(MenuStateApply, WritesVisibilityAndTheQuitButtonIntoTheControls)
{
    // The same window goes through all modes, so each state has to overwrite what the one before
    // left behind.
    for (const Mode& m : allModes()) {
        SCOPED_TRACE(describe(m));
        const MenuStateInputs in = inputsOf(m);
        apply(in);
        const MenuState st = ComputeMenuState(in);
        for (const auto& [name, visible] : st.visible)
            EXPECT_EQ(!win.controls.widget(name)->isHidden(), visible) << name.toStdString();
        EXPECT_EQ(!win.controls.widget(QStringLiteral("pbMenueInfo"))->isHidden(),
                  st.menuInfoVisible);
        EXPECT_EQ(!win.controls.widget(QStringLiteral("pbPlandaten"))->isHidden(),
                  st.planDataVisible);
        helmui::fpBtn* ende = btn("cmdEnde");
        // Text and CellTag belong to the selected cell.
        ende->SetCellIndex(0);
        // A caption number of 0 has to empty the text, or "Ende" would stay from an earlier mode.
        EXPECT_EQ(ende->Text(), st.quitCaption ? QStringLiteral("Ende") : QString());
        EXPECT_EQ(ende->CellTag(), st.quitTip == 42 ? QStringLiteral("Programm beenden")
                                                    : QStringLiteral("Zurück"));
    }
}

TEST_F(MenuStateApply, InfoTextsBreakIntoLines)
{
    MenuStateInputs pick;
    // Turns the default inputs into the pick in navigation, which fills both labels.
    pick.intNavStatus = 5;
    apply(pick);
    EXPECT_EQ(win.controls.label(QStringLiteral("lblTopinfo"))->text(),
              QStringLiteral("Koppelnav.\nPosition wählen"));
    EXPECT_TRUE(win.controls.label(QStringLiteral("lblMenueinfo"))
                    ->text()
                    .startsWith(QStringLiteral("Koppelnavigation:\nPosition aus Karte holen\n")));

    MenuStateInputs inland;
    inland.intBetriebsart = 1;
    inland.intPlanModus = 4;
    apply(inland);
    EXPECT_EQ(win.controls.label(QStringLiteral("lblMenueinfo"))->text(),
              QStringLiteral("Kanalroute planen:\nPosition aus Karte holen\n"
                             "Mit linker Maustaste auf Position klicken!"));
    // The planning pick has no top text, so the one written by the first apply has to be gone.
    EXPECT_EQ(win.controls.label(QStringLiteral("lblTopinfo"))->text(), QString());
    // The text itself comes with \r\n, while the labels above hold a plain \n, so the line ends
    // are converted on the way into a label.
    EXPECT_EQ(helmshell::MenuInfoText(*cfg, 131), QStringLiteral("Koppelnav.\r\nPosition wählen"));
}

TEST_F(MenuStateApply, NeverTouchesEnabledOrPressedCells)
{
    helmui::fpBtn* routen = btn("cmdRouten");
    // Cell 1 is pushed in by hand, and for cell 8 the enabled state is noted; both have to survive
    // a pass through all modes.
    routen->SetCellIndex(1);
    routen->SetValue(true);
    routen->SetCellIndex(8);
    const bool cell8Enabled = routen->Enabled();
    for (const Mode& m : allModes())
        apply(inputsOf(m));
    // Selected again before reading, since applying a state may have moved the selection to
    // another cell.
    routen->SetCellIndex(1);
    EXPECT_TRUE(routen->Value());
    routen->SetCellIndex(8);
    EXPECT_EQ(routen->Enabled(), cell8Enabled);
}

TEST_F(MenuStateApply, PicturesOfLogbookAndReferenceCell)
{
    MenuStateInputs rec;
    rec.logbuchStatus = 2;
    apply(rec);
    helmui::fpBtn* log = btn("cmdLogbuch");
    log->SetCellIndex(0);
    // Compared as images, because QPixmap offers no comparison of its contents. The expected
    // picture goes through the same fitting to the cell, otherwise the sizes would differ.
    EXPECT_EQ(log->Picture().toImage(),
              helmshell::FitFaceToCell(clsZRM3Cfg::PictureByNumber(676), log->CellRect(0).size()).toImage());
    // Back to status 0 on the same button, so the recording picture has to be replaced and must
    // not stay.
    rec.logbuchStatus = 0;
    apply(rec);
    log->SetCellIndex(0);
    EXPECT_EQ(log->Picture().toImage(),
              helmshell::FitFaceToCell(clsZRM3Cfg::PictureByNumber(567), log->CellRect(0).size()).toImage());

    MenuStateInputs plan;
    plan.intBetriebsart = 1;
    plan.blnReferenzSchiff = false;
    apply(plan);
    helmui::fpBtn* fkt = btn("cmdPlanfkt");
    // Cell 3 is the one whose face shows the reference; 611 is its picture when the ship is not
    // the reference.
    fkt->SetCellIndex(3);
    EXPECT_EQ(fkt->Picture().toImage(),
              helmshell::FitFaceToCell(cfg->ResourcePic(611), fkt->CellRect(3).size()).toImage());
    // Planning hides the measuring point whatever the fix, so the last apply must have used the
    // callback.
    EXPECT_GT(measuringPointHidden, 0);
}

}  // namespace

namespace {

using PanelsAfterStart = MenuStateApply;

// Applies no menu state, so it sees the controls as building the window left them.
TEST_F(PanelsAfterStart, PanelsAreHiddenAndPlacedControlsFollowTheLayout)
{
    for (const helmshell::PanelInfo& info : helmshell::MainPanelTable()) {
        QWidget* w = win.controls.widget(QString::fromLatin1(info.name));
        ASSERT_NE(w, nullptr) << info.name;
        EXPECT_EQ(!w->isHidden(), info.visibleAtStart) << info.name;
        // A panel placed by the layout has to match its rectangle there; the others are checked
        // for their design size only, not for their position.
        if (info.placedByLayout) {
            EXPECT_EQ(w->geometry(), win.layout.rect(QString::fromLatin1(info.name))) << info.name;
        } else {
            EXPECT_EQ(w->size(), info.designSize) << info.name;
        }
    }
    EXPECT_TRUE(win.controls.widget(QStringLiteral("chkPos"))->isHidden());
    EXPECT_TRUE(win.controls.jobStatus()->isHidden());
    // Every placed control sits where the layout says, and the buttons got their grids.
    for (const helmshell::LayoutPlace& p : win.layout.places) {
        QWidget* w = win.controls.widget(p.name);
        // The layout may name places without a control in this window. ucJobStatus is left out
        // here and compared with a fixed rectangle at the end.
        if (!w || p.name == QLatin1String("ucJobStatus"))
            continue;
        EXPECT_EQ(w->geometry(), p.rect) << p.name.toStdString();
    }
    helmui::fpBtn* routen = btn("cmdRouten");
    ASSERT_EQ(routen->CellCount(), 10);
    // The last of ten cells in two columns of five rows, each 72 x 35: one column across gives x
    // 72, four rows down give y 140.
    EXPECT_EQ(routen->CellRect(9), QRect(72, 140, 72, 35));
    helmui::fpBtn* edit = btn("cmdRouteEdit");
    ASSERT_EQ(edit->CellCount(), 4);
    EXPECT_EQ(win.controls.jobStatus()->geometry(), QRect(0, 220, 144, 89));
}

}  // namespace
