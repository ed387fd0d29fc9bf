// The menu column's press handlers: every (button, cell) and its command, the send/stay/release
// rules of the cells with the click actions they clear, the settings button's ring steps in
// every length unit, the route-point stepper, the plan-location pad and the busy marks.
#include "main/shell/MenuCommands.h"
#include "main/shell/RingSteps.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "main/routes/interfaces/testing/FakeRoute.h"
#include "support/controls/fpBtn.h"

#include <QSignalSpy>
#include <QTest>

#include "support/controls/PressButton.h"

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

TEST(MenuCommandTable, EveryButtonCellSendsItsCommand)
{
    // Cell -1 stands for a button that is looked up without a cell. A null command means that the
    // cell has an entry in the table but sends nothing.
    struct Row {
        const char* button;
        int cell;
        const char* command;
    };
    // A command may belong to several cells: PlanungReferenzWechsel is sent by cmdPlanfkt,
    // cmdWegpunkte and cmdPeilung, and Kanalinfo by cmdMob and cmdInfoFrms(0). The command alone
    // therefore does not tell which button was pressed.
    const Row rows[] = {
        {"cmdMob", -1, "Kanalinfo"}, {"cmdLogbuch", -1, "Logbuch"}, {"cmdPlanung", -1, "Planungsbetrieb"},
        {"cmdKurspilot", -1, "Kurspilot"}, {"cmdKreuzpeilung", -1, "Kreuzpeilung"},
        {"cmdGPS", -1, "Koppelnavigation"}, {"cmdSchatztruhe", -1, "Schatztruhe"},
        {"cmdStandby", -1, "Standby"}, {"cmdEnde", -1, "Ende"},
        {"cmdPlanfkt", 0, "KanalRoutenplanung"}, {"cmdPlanfkt", 1, "Routenplanung"},
        {"cmdPlanfkt", 2, "Positionseingabe"}, {"cmdPlanfkt", 3, "PlanungReferenzWechsel"},
        {"cmdMassstab", 0, "Massstab-"}, {"cmdMassstab", 1, "Massstab0"}, {"cmdMassstab", 2, "Massstab+"},
        {"cmdKatalog", 0, "Katalog-Karte"}, {"cmdKatalog", 1, "Katalog-Auswahl"}, {"cmdKatalog", 2, "Massstab_Min"},
        {"cmdRouten", 0, "Routen_WPVerschieben"}, {"cmdRouten", 1, "Routen_WPAnhaengen"},
        {"cmdRouten", 2, "Routen_WPLoeschen"}, {"cmdRouten", 3, "Routen_WPEinfuegen"},
        {"cmdRouten", 4, "Routen_WPPositionseingabe"}, {"cmdRouten", 5, "Routen_Abschalten"},
        {"cmdRouten", 6, "Routen_Speichern"}, {"cmdRouten", 7, "Routen_Laden"},
        {"cmdRouten", 8, "Routen_WPLaden"}, {"cmdRouten", 9, "Routen_Anzeigen"},
        {"cmdWegpunkte", 0, nullptr}, {"cmdWegpunkte", 1, "Wegpunkte_Setzen"}, {"cmdWegpunkte", 2, nullptr},
        {"cmdWegpunkte", 3, "Wegpunkte_Abschalten"}, {"cmdWegpunkte", 4, "Wegpunkte_Positionseingabe"},
        {"cmdWegpunkte", 5, "PlanungReferenzWechsel"}, {"cmdWegpunkte", 6, "Wegpunkte_Laden"},
        {"cmdWegpunkte", 7, "Wegpunkte_Speichern"},
        {"cmdPeilung", 0, "Peilung_Setzen"}, {"cmdPeilung", 1, "Peilung_Winkeleingabe"}, {"cmdPeilung", 2, nullptr},
        {"cmdPeilung", 3, "Peilung_Abschalten"}, {"cmdPeilung", 4, "Peilung_Positionseingabe"},
        {"cmdPeilung", 5, "PlanungReferenzWechsel"},
        {"cmdInfoFrms(0)", 0, "Detailplan"}, {"cmdInfoFrms(0)", 1, "Kanalinfo"},
        {"cmdInfoFrms(1)", 0, "KanalVektordaten"}, {"cmdInfoFrms(2)", 0, "KanalMDB"},
        {"cmdSchatztruheFkt(0)", 0, "Schatztruhe_Trennungsgebiete"}, {"cmdSchatztruheFkt(0)", 1, "Schatztruhe_Warngebiete"},
        {"cmdSchatztruheFkt(0)", 2, "Schatztruhe_Fischerei"}, {"cmdSchatztruheFkt(0)", 3, "Schatztruhe_Sender"},
        {"cmdSchatztruheFkt(0)", 4, "Schatztruhe_Wetterkarte"}, {"cmdSchatztruheFkt(0)", 5, "Schatztruhe_Windstaerken"},
        {"cmdSchatztruheFkt(0)", 6, "Schatztruhe_Seegang"}, {"cmdSchatztruheFkt(0)", 7, "Schatztruhe_Flaggen"},
        {"cmdSchatztruheFkt(0)", 8, "Schatztruhe_MenuPictogramme"}, {"cmdSchatztruheFkt(0)", 9, "Schatztruhe_Skipperinfo"},
        {"cmdSchatztruheFkt(0)", 10, "Schatztruhe_About"}, {"cmdSchatztruheFkt(0)", 11, "Schatztruhe_Yachtdaten"},
        {"cmdSchatztruheFkt(0)", 12, "Schatztruhe_Segelparameter"},
        {"cmdSchatztruheFkt(0)", 13, "Schatztruhe_DatenImportExport"},
        {"cmdSchatztruheFkt(1)", 0, "Schatztruhe_KartenImport"}, {"cmdSchatztruheFkt(1)", 1, "Schatztruhe_KanaldatenImport"},
        {"cmdSchatztruheFkt(1)", 2, "Schatztruhe_GPSEinstellungen"},
        {"cmdPlanort", 0, "Planort_OL"}, {"cmdPlanort", 1, "Planort_OM"}, {"cmdPlanort", 2, "Planort_OR"},
        {"cmdPlanort", 3, "Planort_ML"}, {"cmdPlanort", 4, "Planort_MM"}, {"cmdPlanort", 5, "Planort_MR"},
        {"cmdPlanort", 6, "Planort_UL"}, {"cmdPlanort", 7, "Planort_UM"}, {"cmdPlanort", 8, "Planort_UR"},
    };
    // The silent cells count too. An entry added to the command table without a row here fails at
    // this point, which keeps the two lists in step.
    ASSERT_EQ(MenuCommandTable().size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.button << " " << r.cell);
        const std::optional<QString> c = CommandOfCell(QString::fromLatin1(r.button), r.cell);
        if (r.command) {
            // Stops before the optional is dereferenced when the cell has no command.
            ASSERT_TRUE(c);
            EXPECT_EQ(*c, QString::fromLatin1(r.command));
        } else {
            EXPECT_FALSE(c);
        }
    }
    // Cells beyond the table send nothing.
    EXPECT_FALSE(CommandOfCell(QStringLiteral("cmdPlanfkt"), 4));
    EXPECT_FALSE(CommandOfCell(QStringLiteral("cmdMassstab"), 3));
    EXPECT_FALSE(CommandOfCell(QStringLiteral("cmdEinstell"), 0));   // acts itself
}

// Checks what a press leads to before any window is involved: the command to send, whether the
// cell is released before or after it, and which click action ends with it.
TEST(MenuCommandTable, PressOutcomesOfTheCellRules)
{
    struct Case {
        const char* button;
        int cell;
        // The cell's value after the control has toggled: true when the press pushed it in, false
        // when it came out again. Cells that do not stay in, such as Massstab+, send with false as
        // well.
        bool pressed;
        const char* command;
        // Whether the cell is released ahead of the command or after it. In this table the early
        // release occurs only for cmdInfoFrms(0).
        bool before, after;
        // The click action that the press ends. Cell 0 of cmdRouten keeps its action when pushed
        // in and ends it when pushed again; cell 6 sends its command and ends it in the same
        // press.
        CellAction clears;
    };
    using A = CellAction;
    // The cells of one button do not all clear alike: cmdPeilung ends the bearing action when cell
    // 0 comes out, yet cells 1 and 2 are released with nothing to clear.
    const Case cases[] = {
        {"cmdMassstab", 2, false, "Massstab+", false, false, A::None},
        {"cmdRouten", 0, true, "Routen_WPVerschieben", false, false, A::None},   // stays pressed
        {"cmdRouten", 0, false, nullptr, false, true, A::Route},                 // pressed again: released
        {"cmdRouten", 4, true, "Routen_WPPositionseingabe", false, true, A::Route},
        {"cmdRouten", 6, false, nullptr, false, true, A::Route},
        {"cmdWegpunkte", 1, true, "Wegpunkte_Setzen", false, false, A::None},
        {"cmdWegpunkte", 1, false, nullptr, false, true, A::Waypoint},
        {"cmdWegpunkte", 0, true, nullptr, false, true, A::Waypoint},
        {"cmdWegpunkte", 7, true, "Wegpunkte_Speichern", false, true, A::Waypoint},
        {"cmdPeilung", 0, true, "Peilung_Setzen", false, false, A::None},
        {"cmdPeilung", 0, false, nullptr, false, true, A::Bearing},
        {"cmdPeilung", 2, true, nullptr, false, true, A::None},
        {"cmdPeilung", 1, true, "Peilung_Winkeleingabe", false, true, A::None},
        {"cmdInfoFrms(0)", 1, true, "Kanalinfo", true, false, A::None},
        {"cmdInfoFrms(0)", 1, false, nullptr, false, false, A::None},
        {"cmdInfoFrms(1)", 0, false, "KanalVektordaten", false, false, A::None},   // every press
        {"cmdSchatztruheFkt(0)", 4, true, "Schatztruhe_Wetterkarte", false, true, A::None},
        {"cmdSchatztruheFkt(0)", 14, true, nullptr, false, true, A::None},   // no command, released
        {"cmdEnde", -1, false, "Ende", false, false, A::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.cell << " " << c.pressed);
        const PressOutcome o = OnButtonPress(QString::fromLatin1(c.button), c.cell, c.pressed);
        // A missing command is compared as an empty string, so rows with and without a command
        // share one check.
        EXPECT_EQ(o.command.value_or(QString()), c.command ? QString::fromLatin1(c.command) : QString());
        EXPECT_EQ(o.releaseBefore, c.before);
        EXPECT_EQ(o.releaseAfter, c.after);
        EXPECT_EQ(o.clears, c.clears);
    }
}

// Rings move in tenths below 1 and in whole units above it, between 0.1 and 10. Time rings move by
// one between 1 and 100. At a limit the value stays where it is.
TEST(RingSteps, DistanceAndTimeStepsInEveryUnit)
{
    struct Case {
        const char* unit;
        double d;
        bool larger;
        double expected;
    };
    // Values off the grid come back onto it: 1.5 goes down to 1 and 0.15 to 0.1. In metres, 1852
    // counts as 1.852 and goes up to 3, so 3000; 1000 going down crosses into the tenths and gives
    // 900.
    const Case cases[] = {
        {"sm", 0.15, false, 0.1}, {"sm", 1.5, false, 1}, {"sm", 2.5, false, 2}, {"sm", 0.1, false, 0.1},
        {"sm", 0.95, true, 1}, {"sm", 9.5, true, 10}, {"sm", 10, true, 10}, {"sm", 0.3, true, 0.4},
        {"km", 0.5, true, 0.6}, {"km", 3, false, 2},
        // Metres: the same steps scaled to the kilometre, so rings neither vanish nor stick.
        {"m", 1852, true, 3000}, {"m", 1000, false, 900}, {"m", 100, false, 100},
        {"m", 9500, true, 10000}, {"m", 10000, true, 10000}, {"m", 150, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.d << " " << c.larger);
        // The tenths have no exact double value and the metres are scaled as well, so the
        // comparison allows a tiny difference.
        EXPECT_NEAR(RingDistanceStep(c.d, c.larger, RingUnitScale(QString::fromLatin1(c.unit))), c.expected, 1e-9);
    }
    // Ten steps up from the smallest ring and ten down again come back to it without drift.
    double d = 0.1;
    // Nine steps of 0.1 lead from 0.1 to 1.0, which is where the step size changes.
    for (int i = 0; i < 9; ++i)
        d = RingDistanceStep(d, true);
    EXPECT_DOUBLE_EQ(d, 1.0);
    // The first step down from 1.0 has to be a tenth, to 0.9; a whole unit would run straight into
    // the lower limit.
    for (int i = 0; i < 9; ++i)
        d = RingDistanceStep(d, false);
    EXPECT_DOUBLE_EQ(d, 0.1);

    // The four checks sit at the limits and one step beside them: 99 goes up to 100 and stays
    // there, 2 goes down to 1 and stays there.
    EXPECT_EQ(RingTimeStep(99, true), 100);
    EXPECT_EQ(RingTimeStep(100, true), 100);
    EXPECT_EQ(RingTimeStep(2, false), 1);
    EXPECT_EQ(RingTimeStep(1, false), 1);
}

// Runs the handlers on a started main window and collects the commands it emits, so a test can
// compare what was sent, in order, with the state left behind.
class MenuButtonsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A fatal assertion in the base class leaves only that function, so the failure has to be
        // asked for here; going on would use a window that may not exist.
        if (HasFatalFailure())
            return;
        start();
        if (HasFatalFailure())
            return;
        win->objGPS_GPSDatenStatus(true, 1);
        // Connected last, after the start and the GPS status, so a test begins with an empty list
        // whatever the window sent while starting.
        QObject::connect(win.get(), &frmMain::kommandoGesendet, win.get(),
                         [this](const QString& c) { sent << c; });
    }
    helmui::fpBtn* button(const char* name) { return win->controls.button(QString::fromLatin1(name)); }
    // A press on a cell: the two-state cells toggle as the control does, then the handler runs.
    void press(const char* name, int cell)
    {
        helmui::fpBtn* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        // SetValue, Value, Text and SetText act on the selected cell, so the cell has to be chosen
        // first.
        b->SetCellIndex(cell);
        // The value has to change before the handler runs, because the handler judges the press by
        // the value the cell has then: in means send, out means released.
        if (b->TwoState())
            b->SetValue(!b->Value());
        win->MenuButtonPress(QString::fromLatin1(name), cell);
    }
    // Leaves the asked cell selected on the button; code that follows has to select its own cell
    // again.
    bool cellPressed(const char* name, int cell)
    {
        helmui::fpBtn* b = button(name);
        b->SetCellIndex(cell);
        return b->Value();
    }
    // The commands in the order they were emitted. Tests clear it between steps where they need a
    // fresh list.
    QStringList sent;
};

TEST_F(MenuButtonsTest, StayCellsKeepTheirClickActionUntilPressedAgain)
{
    helmui::fpBtn* b = button("cmdRouten");
    ASSERT_NE(b, nullptr);
    // Set here so that press() toggles the cell; without it the second press would not count as a
    // release.
    b->SetTwoState(true);
    press("cmdRouten", 1);
    EXPECT_EQ(sent, QStringList{"Routen_WPAnhaengen"});
    // Cell 1 starts action 2; the value 0 further down means that no click action is running.
    EXPECT_EQ(win->state.intRoutenAktion, 2);
    EXPECT_TRUE(cellPressed("cmdRouten", 1));
    press("cmdRouten", 1);   // released: the action ends, nothing is sent
    EXPECT_EQ(sent, QStringList{"Routen_WPAnhaengen"});
    // The release goes through the same handler as the first press; it ends the action without a
    // command, so the list still holds one entry.
    EXPECT_EQ(win->state.intRoutenAktion, 0);
    EXPECT_FALSE(cellPressed("cmdRouten", 1));
    press("cmdRouten", 5);   // sends and is released at once
    EXPECT_EQ(sent.last(), QStringLiteral("Routen_Abschalten"));
    EXPECT_FALSE(cellPressed("cmdRouten", 5));
}

TEST_F(MenuButtonsTest, PlanLocationPadCapsTheStepAndSkipsWhileBusyOrUnusable)
{
    std::vector<std::pair<QString, double>> steps;
    // Written by the handler: true tells the pad to stop repeating.
    bool cancel = false;
    win->state.blnPlanortGueltig = true;
    // The factor grows while the pad is held. Each value sends the same command, since the command
    // names only the direction; the size of the step is checked through PlanortStep below.
    for (double factor : {1.0, 12.5, 30.0, 55.0}) {
        win->cmdPlanort_Proceed(1, factor, cancel);
        EXPECT_FALSE(cancel);
    }
    EXPECT_EQ(sent, QStringList({"Planort_OM", "Planort_OM", "Planort_OM", "Planort_OM"}));
    sent.clear();
    // A step that comes in while the last one is still being worked on is dropped and stops the
    // repeat, so steps do not pile up.
    win->state.intPlanortBusy = 1;
    win->cmdPlanort_Proceed(1, 2.0, cancel);
    EXPECT_TRUE(cancel);
    win->state.intPlanortBusy = 0;
    // Without a valid plan location there is nothing to move, so this ends like the busy case,
    // with a cancel and no command.
    win->state.blnPlanortGueltig = false;
    win->cmdPlanort_Proceed(4, 2.0, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(sent.isEmpty());
    // The step is capped at 30, so 55 becomes 30, while 12.5 lies below the cap and passes
    // unchanged.
    EXPECT_EQ(PlanortStep(55), 30);
    EXPECT_EQ(PlanortStep(12.5), 12.5);
}

// The dropped press also resets the busy mark. That is why the second press gets through, and it
// leaves the mark at 0 again.
TEST_F(MenuButtonsTest, CrossBearingPressWhileBusyIsDropped)
{
    win->state.intKreuzpeilungBusy = 1;
    win->cmdKreuzpeilung_Click();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(win->state.intKreuzpeilungBusy, 0);
    win->cmdKreuzpeilung_Click();
    EXPECT_EQ(sent, QStringList{"Kreuzpeilung"});
    EXPECT_EQ(win->state.intKreuzpeilungBusy, 0);
}

TEST_F(MenuButtonsTest, SettingsButtonStepsTheRingsAndSwitchesTheAids)
{
    // A reference to the window's own configuration, so values set here are the ones the handler
    // reads.
    clsZRM3Cfg& cfg = *win->state.objConfig;
    // Attached before the first click, so the counts below include every change notice from here
    // on.
    QSignalSpy distanz(&cfg, &clsZRM3Cfg::ChangeDistanz);
    QSignalSpy vpeilung(&cfg, &clsZRM3Cfg::ChangeVPeilung);
    // Chooses which ring value the step cells change: true the distance, false the time. Cell 3
    // steps down, cell 1 steps up and cell 2 switches the aids.
    cfg.blnDistanzArt = true;
    cfg.dblDistanzgroesse = 1.5;
    win->cmdEinstell_Click(3);
    EXPECT_DOUBLE_EQ(cfg.dblDistanzgroesse, 1.0);
    cfg.blnDistanzArt = false;
    cfg.intDistanzZeit = 100;
    win->cmdEinstell_Click(1);
    EXPECT_EQ(cfg.intDistanzZeit, 100);
    EXPECT_EQ(distanz.count(), 2);   // also at the limit
    win->cmdEinstell_Click(2);
    EXPECT_FALSE(win->state.blnNavHilfen);
    EXPECT_EQ(vpeilung.count(), 1);
    // The notice is raised with the aids switched off as well, so the count goes on to 3.
    win->cmdEinstell_Click(1);       // aids off: the rings stay
    EXPECT_EQ(distanz.count(), 3);
    win->cmdEinstell_Click(2);
    EXPECT_TRUE(win->state.blnNavHilfen);
}

TEST_F(MenuButtonsTest, AnEmptyPartsEntryLogsAndAFilledOneIsCalledOnce)
{
    int konfig = 0;
    // Entries of parts() can be replaced after the start; the handler looks them up at the click,
    // so the new function takes effect at once.
    win->parts().showKonfig = [&](clsZRM3Cfg&, IKartenautomat*, QWidget*) { ++konfig; };
    win->cmdEinstell_Click(0);
    EXPECT_EQ(konfig, 1);
    // An empty entry has to be skipped, because calling an empty std::function throws. The counter
    // stays at 1.
    win->parts().showKonfig = nullptr;
    win->cmdEinstell_Click(0);
    EXPECT_EQ(konfig, 1);

    int bearing = 0;
    // Returns no value, as a dialog left without an answer would; the command has to cope with
    // that and must not ask a second time.
    win->parts().dialogs.askBearing = [&]() -> std::optional<double> {
        ++bearing;
        return std::nullopt;
    };
    // Sent straight to the command handler, without a button press and its release rules.
    win->ExecuteCommand(QStringLiteral("Peilung_Winkeleingabe"));
    EXPECT_EQ(bearing, 1);
}

TEST_F(MenuButtonsTest, RoutePointStepperWritesTheActivePointIntoTheMiddleCell)
{
    // A route of three points whose stepper calls are recorded.
    auto route = std::make_unique<testfakes::FakeRoute>(rec);
    // Three points have the indexes 0 to 2, while the middle cell shows them as 1 to 3.
    route->punkte.resize(3);
    // Taken before the move: the window's state owns the route afterwards, and this pointer is
    // only for looking at it.
    testfakes::FakeRoute* r = route.get();
    win->state.oRouteSee = std::move(route);
    // This position has to turn up in the recorded SetPointNext call.
    win->state.udtNavDaten.dblLaenge = 9.5;
    win->state.udtNavDaten.dblBreite = 54.5;
    helmui::fpBtn* b = button("cmdRouteEdit");
    ASSERT_NE(b, nullptr);
    // Reading the text selects cell 1 as a side effect, so the check of cell 0 below selects its
    // cell again.
    auto middle = [&] {
        b->SetCellIndex(1);
        return b->Text();
    };
    b->SetCellIndex(1);
    b->SetText(QStringLiteral("1"));
    // Drops the calls made while setting up, so the list holds those of the click alone.
    rec.calls.clear();
    // Cell 0 on the first point passes -1 and writes into cell 1, not into the clicked cell.
    b->SetCellIndex(0);
    b->SetText(QStringLiteral("<= WP"));
    win->cmdRouteEdit_Click(0);
    // The route is drawn with its active point at once and the chart is redrawn by the tick.
    EXPECT_EQ(rec.calls, (QStringList{"Route.SetPointNext(-1,9.5,54.5)", "Route.UpdatePixelPos3D"}));
    // The click only marks the chart as out of date and leaves the drawing to the tick.
    EXPECT_TRUE(win->navView.chartInvalid());
    EXPECT_EQ(middle(), QStringLiteral("1"));
    b->SetCellIndex(0);
    EXPECT_EQ(b->Text(), QStringLiteral("<= WP"));
    rec.calls.clear();
    win->cmdRouteEdit_Click(2);
    EXPECT_EQ(middle(), QStringLiteral("2"));
    // One step redraws the route once, not once per point.
    EXPECT_EQ(rec.calls.filter(QStringLiteral("UpdatePixelPos3D")).size(), 1);
    win->cmdRouteEdit_Click(2);
    EXPECT_EQ(middle(), QStringLiteral("3"));
    win->cmdRouteEdit_Click(2);   // the last point: nothing
    // Index 2 is the last of the three points, so the press changed nothing; the step back then
    // shows 2.
    EXPECT_EQ(r->PointNext(), 2);
    win->cmdRouteEdit_Click(0);
    EXPECT_EQ(middle(), QStringLiteral("2"));
}

}  // namespace

namespace {

// Tearing the window down while a pad is held raises no handler of the pad any more.
TEST(MainWindowTearDown, ThePadsAreSilentOnceTheWindowIsTornDown)
{
    // Built without the fixture, because the test has to destroy the window itself at a chosen
    // moment.
    auto win = std::make_unique<frmMain>(MainWindowParts{});
    helmui::PressButton* pad = win->controls.pad(QStringLiteral("cmdPlanort"));
    ASSERT_NE(pad, nullptr);
    int after = 0;
    bool tornDown = false;
    // Covers every pad in the window, not just the one that gets the focus.
    for (helmui::PressButton* p : win->findChildren<helmui::PressButton*>()) {
        // Adds 0 before the teardown and 1 after it has begun, so signals raised while showing and
        // focusing do not count.
        QObject::connect(p, &helmui::PressButton::ProcessStopp, [&](int) { after += tornDown; });
        QObject::connect(p, &helmui::PressButton::Proceed, [&](int, double, bool&) { after += tornDown; });
    }
    win->show();
    pad->show();
    // A widget reports the focus only in the active window, so this has to come before setFocus
    // takes effect.
    QApplication::setActiveWindow(win.get());
    helmui::fpBtn* inner = pad->findChild<helmui::fpBtn*>();
    ASSERT_NE(inner, nullptr);
    inner->setFocus();
    QApplication::processEvents();
    // Without the focus inside the pad, destroying the window would not take it away there, and
    // the test would prove nothing.
    ASSERT_TRUE(inner->hasFocus());
    // Set right before the window goes, so signals sent from within its destructor are counted.
    tornDown = true;
    win.reset();
    // Delivers events that were posted during the teardown and are still waiting.
    QApplication::processEvents();
    EXPECT_EQ(after, 0);
}

}  // namespace
