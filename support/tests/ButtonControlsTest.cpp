// The multi-cell button, the menu-cell helpers, the balloon tool tip, the dialog button and the
// press-and-hold button, driven through their events.
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/PictureBox.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"

#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

using helmui::fpBtn;
using helmui::OleColor;

namespace {

// Delivers the event directly, so all handlers have run when the call returns and the checks can
// follow at once. `buttons` is the state after the event, which is why a release passes
// Qt::NoButton.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, QPoint pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Goes straight to the widget, so it needs no keyboard focus. Only the space key carries a text;
// the handlers see the other keys by code and modifiers alone.
void sendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent e(type, key, mods, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(w, &e);
}

QRect cellRect(fpBtn& b, int i) { return b.CellRect(i); }

}  // namespace

// ------------------------------------------------------------------ cell grid

struct GridCase {
    const char* name;
    int container;  // 0 plain widget, 1 frame, 2 picture box in twips, 3 picture box in pixels
    // Passed on to the grid setup. With 1 the test expects draw style 2 and an untouched back
    // colour, with 0 and 2 draw style 0 and a new back colour.
    int clientApp;
    // The unit the setup is expected to choose from the container; it is not an input.
    int unit;
    // Cell units per pixel: 1 for pixels, 15 for twips. It has to match `unit`, because the
    // expected sizes are computed with it.
    int scale;
};
using helmtest::PrintTo;   // the cases print as their names

class CellGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(CellGridTest, TwoByThreeGridNumbersCellsRowByRow)
{
    const GridCase c = GetParam();
    // Owns the container and, through the parent relation, the button made below, which is
    // therefore not deleted separately.
    std::unique_ptr<QWidget> host;
    if (c.container == 1) {
        host = std::make_unique<QGroupBox>();
    } else if (c.container >= 2) {
        auto box = std::make_unique<helmui::PictureBox>();
        box->SetScaleMode(c.container == 2 ? helmui::PictureBox::ScaleTwips
                                           : helmui::PictureBox::ScalePixels);
        host = std::move(box);
    } else {
        host = std::make_unique<QWidget>();
    }
    auto* btn = new fpBtn(host.get());
    btn->resize(201, 152);  // not divisible: cells are cut to whole numbers
    btn->SetCellIndex(-1);
    // A colour that the setup would not choose itself, so that the last checks can tell whether it
    // was kept or replaced.
    btn->SetBackColor(helmui::RGB(1, 2, 3));

    ASSERT_TRUE(modZRMConst::SetupButtonCellGrid(*btn, 2, 3, c.clientApp));
    EXPECT_EQ(btn->CellCount(), 6);
    EXPECT_EQ(btn->CellUnit(), c.unit);
    EXPECT_EQ(btn->CellIndex(), 5) << "the last cell stays selected";

    // Scaled first and divided afterwards, both in whole numbers: in pixels 201 / 2 = 100 and 152
    // / 3 = 50, in twips 3015 / 2 = 1507 and 2280 / 3 = 760. Dividing first would give 1500 twips
    // for the width.
    const int cw = 201 * c.scale / 2, ch = 152 * c.scale / 3;
    const struct { int cell, left, top; } expected[] = {
        {0, 0, 0}, {1, cw, 0}, {2, 0, ch}, {3, cw, ch}, {4, 0, 2 * ch}, {5, cw, 2 * ch}};
    for (const auto& e : expected) {
        // The getters below answer for the selected cell, so each cell has to be selected before
        // it is read.
        btn->SetCellIndex(e.cell);
        EXPECT_EQ(btn->CellLeft(), e.left) << "cell " << e.cell;
        EXPECT_EQ(btn->CellTop(), e.top) << "cell " << e.cell;
        EXPECT_EQ(btn->CellWidth(), cw);
        EXPECT_EQ(btn->CellHeight(), ch);
        EXPECT_EQ(btn->DrawStyle(), c.clientApp == 1 ? 2 : 0);
        EXPECT_TRUE(btn->Text().isEmpty());
    }
    // Cells touch without gaps: the pixel rectangles tile the grid.
    EXPECT_EQ(cellRect(*btn, 0).right() + 1, cellRect(*btn, 1).left());
    // In twips a cell is 1507 / 15 = 100.47 pixels wide, so the edges must be rounded in a way
    // that neighbours still meet.
    EXPECT_EQ(cellRect(*btn, 0).bottom() + 1, cellRect(*btn, 2).top());
    // Hit testing takes widget pixels even when the cells are laid out in twips.
    EXPECT_EQ(btn->CellAt(cellRect(*btn, 4).center()), 4);
    EXPECT_EQ(btn->CellAt(cellRect(*btn, 5).center()), 5);

    btn->SetCellIndex(-1);
    // Read with -1 selected, that is for the button as a whole and not for a cell.
    EXPECT_EQ(btn->BackColor(), c.clientApp == 1 ? helmui::RGB(1, 2, 3) : helmui::RGB(124, 144, 195));
    EXPECT_EQ(btn->BorderWidth(), 0);
}

// Unit and scale go together in each row: twips with 15, pixels with 1. The lambda makes the row's
// name part of the test name, so names have to be unique and without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Containers, CellGridTest,
    ::testing::Values(GridCase{"PixelsInPlainWindow", 0, 2, fpBtn::UnitPixels, 1},
                      GridCase{"TwipsInFrame", 1, 2, fpBtn::UnitTwips, 15},
                      GridCase{"TwipsInTwipsPictureBox", 2, 0, fpBtn::UnitTwips, 15},
                      GridCase{"PixelsInPixelPictureBox", 3, 2, fpBtn::UnitPixels, 1},
                      GridCase{"Edition1KeepsColourAndDrawsRaised", 0, 1, fpBtn::UnitPixels, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellGrid, RefusesEmptyOrOversizedGridsAndLeavesTheButtonAlone)
{
    fpBtn btn;
    btn.resize(100, 100);
    // A valid grid comes first, so that the refused calls have something they could damage: its
    // three cells must still be there at the end.
    ASSERT_TRUE(modZRMConst::SetupButtonCellGrid(btn, 3, 1, 2));
    EXPECT_FALSE(modZRMConst::SetupButtonCellGrid(btn, 0, 3, 2));
    EXPECT_FALSE(modZRMConst::SetupButtonCellGrid(btn, 3, -1, 2));
    // Both sides are positive here; it is the product of 10000 cells that is refused.
    EXPECT_FALSE(modZRMConst::SetupButtonCellGrid(btn, 100, 100, 2));
    EXPECT_EQ(btn.CellCount(), 3);
}

TEST(CellState, SwitchesOneCellOrTheWholeButtonAndKeepsTheSelection)
{
    fpBtn btn;
    btn.resize(90, 30);
    modZRMConst::SetupButtonCellGrid(btn, 3, 1, 2);

    // The helper leaves the cell it changed selected, so Enabled() answers for cell 1 right
    // afterwards.
    EXPECT_TRUE(modZRMConst::SetButtonCellState(btn, 1, false));
    EXPECT_EQ(btn.CellIndex(), 1);
    EXPECT_FALSE(btn.Enabled());
    btn.SetCellIndex(0);
    EXPECT_TRUE(btn.Enabled());
    // Switching off one cell must not reach the button itself, or its other cells would go dead
    // with it.
    EXPECT_TRUE(btn.ButtonEnabled());

    EXPECT_TRUE(modZRMConst::SetButtonCellState(btn, -1, false));
    EXPECT_EQ(btn.CellIndex(), -1);
    EXPECT_FALSE(btn.ButtonEnabled());
    // With -1 the Qt widget itself is switched off too, not only the button's own flag.
    EXPECT_FALSE(btn.isEnabled());
    EXPECT_TRUE(modZRMConst::SetButtonCellState(btn, -1, true));
    EXPECT_TRUE(btn.isEnabled());

    // The grid has cells 0 to 2. A refused index changes nothing, so the selection stays at the -1
    // of the call before.
    EXPECT_FALSE(modZRMConst::SetButtonCellState(btn, 3, false)) << "no cell 3";
    EXPECT_EQ(btn.CellIndex(), -1);
}

// ------------------------------------------------------------------ per-cell properties

TEST(MultiCellButton, CellPropertiesBelongToTheSelectedCell)
{
    fpBtn btn;
    btn.resize(300, 40);
    modZRMConst::SetupButtonCellGrid(btn, 3, 1, 2);
    // Values set with -1 belong to the whole button; a cell without a value of its own falls back
    // on them, as cell 0 shows below.
    btn.SetCellIndex(-1);
    btn.SetForeColor(helmui::RGB(0, 13, 132));
    btn.SetFontSize(12.0f);

    QPixmap pic(20, 20);
    pic.fill(Qt::red);
    // Cell 1 gets a value of its own for each property checked, so a value leaking into its
    // neighbour would show in cell 0.
    btn.SetCellIndex(1);
    btn.SetText(QStringLiteral("Ende"));
    btn.SetCellTag(QStringLiteral("Programm beenden"));
    btn.SetPicture(pic);
    btn.SetBackColor(helmui::RGB(10, 20, 30));
    btn.SetFontBold(true);
    btn.SetFontSize(9.5f);
    btn.SetTwoState(true);

    // The untouched neighbour is read before cell 1. Text, tag and picture are empty there, while
    // colours and font size come from the whole button.
    btn.SetCellIndex(0);
    EXPECT_TRUE(btn.Text().isEmpty());
    EXPECT_TRUE(btn.CellTag().isEmpty());
    EXPECT_TRUE(btn.Picture().isNull());
    EXPECT_EQ(btn.BackColor(), helmui::RGB(124, 144, 195)) << "inherited from the whole button";
    EXPECT_EQ(btn.ForeColor(), helmui::RGB(0, 13, 132));
    EXPECT_FLOAT_EQ(btn.FontSize(), 12.0f);
    EXPECT_FALSE(btn.TwoState());

    btn.SetCellIndex(1);
    EXPECT_EQ(btn.Text(), QStringLiteral("Ende"));
    EXPECT_EQ(btn.CellTag(), QStringLiteral("Programm beenden"));
    EXPECT_EQ(btn.Picture().size(), QSize(20, 20));
    EXPECT_EQ(btn.BackColor(), helmui::RGB(10, 20, 30));
    EXPECT_TRUE(btn.FontBold());
    EXPECT_FLOAT_EQ(btn.FontSize(), 9.5f);
    EXPECT_TRUE(btn.TwoState());
    // Looks the tag up by a pixel position, the way a tool tip does, rather than by the selected
    // cell.
    EXPECT_EQ(btn.TagAt(cellRect(btn, 1).center()), QStringLiteral("Programm beenden"));

    // One past the last cell and one below the -1 of the whole button: the nearest indexes outside
    // the permitted range.
    EXPECT_FALSE(btn.SetCellIndex(3));
    EXPECT_FALSE(btn.SetCellIndex(-2));
    EXPECT_EQ(btn.CellIndex(), 1) << "a refused index keeps the selection";
    btn.SetFontSize(-3.0f);
    EXPECT_FLOAT_EQ(btn.FontSize(), 9.5f) << "a size that cannot be is ignored";
}

TEST(MultiCellButton, WithoutCellsCellZeroIsTheWholeButton)
{
    fpBtn btn;
    btn.resize(120, 40);
    // No grid was set up, yet index 0 is accepted. It shares its values with -1: the text set
    // under 0 is read back under -1.
    EXPECT_TRUE(btn.SetCellIndex(0));
    btn.SetText(QStringLiteral("OK"));
    btn.SetCellIndex(-1);
    EXPECT_EQ(btn.Text(), QStringLiteral("OK"));
    EXPECT_EQ(btn.CellAt(QPoint(5, 5)), 0);
    // x = 500 lies outside the 120 pixels of the button, which is the only way to miss when the
    // whole button is one cell.
    EXPECT_EQ(btn.CellAt(QPoint(500, 5)), -1);
    int clicks = 0;
    QObject::connect(&btn, &fpBtn::Click, [&] { ++clicks; });
    click(&btn, QPoint(60, 20));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(btn.CellClicked(), 0);
}

// ------------------------------------------------------------------ presses

class PressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        btn.resize(300, 80);
        // Three columns and two rows: cells of 100 by 40 pixels, with 0 to 2 in the upper row and
        // 3 to 5 in the lower one.
        modZRMConst::SetupButtonCellGrid(btn, 3, 2, 2);
        // CellClicked is read while the signal is being raised, so the list keeps the cell and the
        // order of every click.
        QObject::connect(&btn, &fpBtn::Click, [this] { clicks.push_back(btn.CellClicked()); });
    }
    QPoint centre(int cell) { return btn.CellRect(cell).center(); }
    fpBtn btn;
    std::vector<int> clicks;
};

TEST_F(PressTest, PressAndReleaseOnOneCellClicksIt)
{
    click(&btn, centre(4));
    click(&btn, centre(2));
    EXPECT_EQ(clicks, (std::vector<int>{4, 2}));
    EXPECT_EQ(btn.CellClicked(), 2);
    // Cell 5 is still selected from the grid setup. A handler that wants to change the clicked
    // cell therefore has to select CellClicked() first.
    EXPECT_EQ(btn.CellIndex(), 5) << "a press does not change the selected cell";
}

TEST_F(PressTest, NoClickForReleaseElsewhereDisabledCellsOrOtherButtons)
{
    // Three presses that must not click: released on another cell, on a disabled cell, and with
    // the right button. The left click at the end shows that none of them left a half-finished
    // press behind.
    sendMouse(&btn, QEvent::MouseButtonPress, centre(0));
    sendMouse(&btn, QEvent::MouseButtonRelease, centre(1), Qt::LeftButton, Qt::NoButton);
    modZRMConst::SetButtonCellState(btn, 3, false);
    click(&btn, centre(3));
    sendMouse(&btn, QEvent::MouseButtonPress, centre(1), Qt::RightButton, Qt::RightButton);
    sendMouse(&btn, QEvent::MouseButtonRelease, centre(1), Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(clicks.empty());
    click(&btn, centre(1));
    EXPECT_EQ(clicks, (std::vector<int>{1}));
}

TEST_F(PressTest, TwoStateCellsToggleAndPushCellsDoNot)
{
    btn.SetCellIndex(1);
    btn.SetTwoState(true);
    // The first click presses the cell in and the second lets it out again; both raise Click, as
    // the list at the end shows.
    click(&btn, centre(1));
    btn.SetCellIndex(1);
    EXPECT_TRUE(btn.Value());
    click(&btn, centre(1));
    EXPECT_FALSE(btn.Value());
    click(&btn, centre(0));
    btn.SetCellIndex(0);
    // A push cell raises its click but keeps no pressed state.
    EXPECT_FALSE(btn.Value());
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0}));
}

TEST_F(PressTest, ChangingThePressedStateByCodeClicksOnceWithoutLooping)
{
    // A handler that releases the cell it was called for, as the menu handlers do.
    QObject::connect(&btn, &fpBtn::Click, [this] {
        // Runs inside the SetValue call below and changes the value again from there. If that
        // nested change raised Click as well, the two would call each other without end.
        btn.SetCellIndex(btn.CellClicked());
        btn.SetValue(!btn.Value());
    });
    btn.SetCellIndex(2);
    // The cell was not made two-state: code can set the pressed state of a plain cell too, and
    // that change clicks.
    btn.SetValue(true);
    EXPECT_EQ(clicks, (std::vector<int>{2})) << "the handler's own change raises nothing";
    btn.SetCellIndex(2);
    // The handler's change was silent but did take effect: true was set by the test, and the
    // handler turned it back to false.
    EXPECT_FALSE(btn.Value());
    btn.SetValue(false);
    EXPECT_EQ(clicks.size(), 1u) << "setting the same state is no change";
}

TEST(MultiCellButton, ButtonOfOneCellKeepsOnePressedState)
{
    fpBtn btn;
    btn.resize(148, 35);
    modZRMConst::SetupButtonCellGrid(btn, 1, 1, 2);
    btn.SetCellIndex(-1);
    // Set with -1 and read with 0: when there is just one cell, it and the whole button must not
    // hold different pressed states.
    btn.SetValue(true);
    btn.SetCellIndex(0);
    EXPECT_TRUE(btn.Value());
}

TEST(MultiCellButton, KeysAreReportedAndReachTheWindow)
{
    QWidget window;
    auto* btn = new fpBtn(&window);
    // Pairs of key code and shift state as the KeyUp signal delivers them.
    std::vector<std::pair<int, int>> ups;
    int clicks = 0;
    QObject::connect(btn, &fpBtn::KeyUp, [&](int k, int s) { ups.emplace_back(k, s); });
    QObject::connect(btn, &fpBtn::Click, [&] { ++clicks; });
    sendKey(btn, QEvent::KeyRelease, Qt::Key_Space);
    sendKey(btn, QEvent::KeyRelease, Qt::Key_M, Qt::ShiftModifier);
    // Space is code 32 without a modifier, M is code 77 with shift reported as 1.
    EXPECT_EQ(ups, (std::vector<std::pair<int, int>>{{32, 0}, {77, 1}}));
    EXPECT_EQ(clicks, 0) << "keys do not click the plain button";
}

// ------------------------------------------------------------------ balloon tool tips

class BalloonTest : public ::testing::Test {
protected:
    // The button sits in a panel and the label directly on the window, which is the difference the
    // descendant scan depends on. With two cells on 200 pixels, x = 20 falls in cell 0 and x = 150
    // in cell 1.
    void SetUp() override
    {
        window.resize(400, 200);
        panel = new helmui::PictureBox(&window);
        panel->setGeometry(0, 0, 400, 100);
        btn = new fpBtn(panel);
        btn->setGeometry(0, 0, 200, 50);
        modZRMConst::SetupButtonCellGrid(*btn, 2, 1, 2);
        btn->SetCellIndex(0);
        // Only cell 0 gets a tag, so hovering over cell 1 shows what happens without one.
        btn->SetCellTag(QStringLiteral("Kurspilot ein/aus"));
        label = new QLabel(QStringLiteral("Koppelpos"), &window);
        label->setGeometry(0, 120, 100, 20);
        // An ordinary widget has no cell tag; the balloon takes its text from this dynamic
        // property.
        label->setProperty("Tag", QStringLiteral("Position der Koppelnavigation"));
        balloon = new helmui::fpBln(&window);
        window.show();
    }
    // Sends the tool-tip event itself instead of waiting for the hover delay. The balloon is
    // hidden first, so a text left from an earlier hover cannot pass for the result; an empty
    // result means that nothing was shown.
    QString hover(QWidget* w, QPoint pos)
    {
        balloon->HideBalloon();
        QHelpEvent e(QEvent::ToolTip, pos, w->mapToGlobal(pos));
        QApplication::sendEvent(w, &e);
        return balloon->ShownText();
    }
    // Owns the panel, button, label and balloon through the parent relation; the pointers below
    // only refer to them.
    QWidget window;
    helmui::PictureBox* panel = nullptr;
    fpBtn* btn = nullptr;
    QLabel* label = nullptr;
    helmui::fpBln* balloon = nullptr;
};

TEST_F(BalloonTest, ShowsTheHoveredCellsTagOnlyWhileToolTipsAreOn)
{
    balloon->ApplyToolTipSetting(true);
    EXPECT_EQ(hover(btn, QPoint(20, 20)), QStringLiteral("Kurspilot ein/aus"));
    EXPECT_TRUE(balloon->IsShowing());
    EXPECT_EQ(balloon->Popup()->palette().color(QPalette::Window).isValid(), true);
    EXPECT_EQ(hover(btn, QPoint(150, 20)), QString()) << "cell 1 has no tag";
    EXPECT_EQ(hover(label, QPoint(5, 5)), QStringLiteral("Position der Koppelnavigation"));

    // Switching off silences cell tags and ordinary widgets alike, and TipTextFor gives nothing
    // either.
    balloon->ApplyToolTipSetting(false);
    EXPECT_EQ(hover(btn, QPoint(20, 20)), QString());
    EXPECT_EQ(hover(label, QPoint(5, 5)), QString());
    EXPECT_TRUE(balloon->TipTextFor(btn, QPoint(20, 20)).isEmpty());

    // The tags survive the time while tips are off: switching on again brings back the same text
    // without setting it anew.
    balloon->ApplyToolTipSetting(true);
    EXPECT_EQ(balloon->TipTextFor(btn, QPoint(20, 20)), QStringLiteral("Kurspilot ein/aus"));
}

TEST_F(BalloonTest, MovingToAnotherCellOrPressingHidesTheBalloon)
{
    balloon->ApplyToolTipSetting(true);
    // Makes sure a balloon is up before the moves; without it, the later check that it is hidden
    // would prove nothing.
    ASSERT_FALSE(hover(btn, QPoint(20, 20)).isEmpty());
    sendMouse(btn, QEvent::MouseMove, QPoint(25, 22), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(balloon->IsShowing()) << "still the same cell";
    sendMouse(btn, QEvent::MouseMove, QPoint(150, 20), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(balloon->IsShowing());
    ASSERT_FALSE(hover(btn, QPoint(20, 20)).isEmpty());
    // The press lands on the hovered cell itself, so only the press, not a change of cell, can
    // hide the balloon.
    sendMouse(btn, QEvent::MouseButtonPress, QPoint(20, 20));
    EXPECT_FALSE(balloon->IsShowing());
}

TEST_F(BalloonTest, WithoutDescendantScanOnlyControlsOnTheWindowShowTags)
{
    balloon->SetAutoScan(1);
    // Limits the search to direct children of the window: the label still qualifies, the button
    // inside the panel does not.
    balloon->SetScanAllDescendants(false);
    EXPECT_TRUE(balloon->TipTextFor(btn, QPoint(20, 20)).isEmpty()) << "inside a panel";
    EXPECT_FALSE(balloon->TipTextFor(label, QPoint(5, 5)).isEmpty());
    // The foreign button has a tag and is a direct child of its own window, so the only reason for
    // an empty text is that the window is not the balloon's.
    QWidget other;
    auto* foreign = new fpBtn(&other);
    foreign->SetCellTag(QStringLiteral("x"));
    EXPECT_TRUE(balloon->TipTextFor(foreign, QPoint(1, 1)).isEmpty()) << "another window";
}

// ------------------------------------------------------------------ dialog button

TEST(ZRMButton, NewControlShowsTheDefaults)
{
    // The values that ReadProperties and ChangedKeys are measured against elsewhere: a new control
    // must report no changed key.
    helmui::ucZRMButton b;
    EXPECT_EQ(b.Text(), QStringLiteral("?-?-?-?"));
    EXPECT_TRUE(b.FontBold());
    EXPECT_EQ(b.FontSize(), 12);
    EXPECT_EQ(b.Forecolor(), 0u);
    EXPECT_EQ(b.Backcolor(), helmui::kSysWindow);
    EXPECT_TRUE(b.Enabled());
    EXPECT_FALSE(b.TwoState());
    EXPECT_FALSE(b.IsDefault());
    EXPECT_EQ(b.TypeIdent(), QStringLiteral("ZRMBUTTON"));
    b.SetAppTyp(1);
    EXPECT_EQ(b.TypeIdent(), QStringLiteral("ZRMBUTTON"));
    // Also shows that building the control marks nothing as changed, although it sets up its inner
    // button on the way.
    EXPECT_TRUE(b.ChangedKeys().empty()) << "AppTyp is not a stored property";
}

TEST(ZRMButton, DefaultSizeHoldsAgainstEveryResize)
{
    helmui::ucZRMButton b;
    b.resize(300, 90);
    // Takes effect at once: the 300 by 90 set just before becomes 120 by 40 without another
    // resize.
    b.SetIsDefault(true);
    EXPECT_EQ(b.size(), QSize(120, 40));
    // Later sizes from outside are taken back while the default size is on, smaller ones as well
    // as larger ones.
    b.resize(10, 10);
    EXPECT_EQ(b.size(), QSize(120, 40));
    EXPECT_EQ(b.fpb()->geometry(), QRect(0, 0, 120, 40)) << "the inner button fills the control";
}

TEST(ZRMButton, FormatButtonSizesEndTheDefaultSize)
{
    const QPixmap none;
    helmui::ucZRMButton b;
    b.SetIsDefault(true);
    // The order is width, height, picture flag with picture, text flag with text. A size of -1
    // keeps the present one, so the default size stays on here.
    b.Format_Button(-1, -1, false, none, true, QStringLiteral("&OK"));
    EXPECT_TRUE(b.IsDefault());
    EXPECT_EQ(b.size(), QSize(120, 40));
    EXPECT_EQ(b.Text(), QStringLiteral("&OK"));

    // One explicit measure is enough to end the default size; the height not given keeps the 40
    // pixels it had.
    b.Format_Button(148, -1, false, none, false, QString());
    EXPECT_FALSE(b.IsDefault());
    EXPECT_EQ(b.size(), QSize(148, 40));

    QPixmap face(120, 40);
    face.fill(Qt::blue);
    // The width stays at the 148 of the call before, since only the height is given this time.
    b.Format_Button(-1, 35, true, face, false, QString());
    EXPECT_EQ(b.size(), QSize(148, 35));
    // The picture belongs to the whole inner button, so -1 has to be selected before reading it.
    // It keeps its own 120 by 40 although the control is now 148 by 35.
    b.fpb()->SetCellIndex(-1);
    EXPECT_EQ(b.fpb()->Picture().size(), QSize(120, 40));
}

TEST(ZRMButton, ValueOnlyInTwoStateModeAndSpaceClicks)
{
    helmui::ucZRMButton b;
    int clicks = 0;
    QObject::connect(&b, &helmui::ucZRMButton::Click, [&] { ++clicks; });
    // Ignored while the control is a push button, unlike the inner button, whose cells accept a
    // pressed state from code.
    b.SetValue(true);
    EXPECT_FALSE(b.Value()) << "a push button has no pressed state to set";
    b.SetTwoState(true);
    b.SetValue(true);
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(clicks, 1) << "a change of the pressed state clicks";

    clicks = 0;
    // The space key clicks on its release, and only without modifiers; Return is not taken as a
    // click here.
    sendKey(b.fpb(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    sendKey(b.fpb(), QEvent::KeyRelease, Qt::Key_Space, Qt::ShiftModifier);
    sendKey(b.fpb(), QEvent::KeyRelease, Qt::Key_Space, Qt::ControlModifier);
    sendKey(b.fpb(), QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    // Gives the control a known size, so that the point (60, 20) is the middle of the inner
    // button.
    b.resize(120, 40);
    click(b.fpb(), QPoint(60, 20));
    EXPECT_EQ(clicks, 2);
    // The state was true from SetValue and the mouse click turned it to false, so the space key in
    // between clicked without toggling.
    EXPECT_FALSE(b.Value()) << "the click toggled it back";
}

TEST(ZRMButton, StoredPropertiesRoundTripAndSizesRoundToEven)
{
    helmui::ucZRMButton a;
    // Each of the eight values set here differs from the default of a new control; that is why
    // ChangedKeys holds eight entries below.
    a.SetText(QStringLiteral("Speichern"));
    a.SetBackcolor(helmui::RGB(136, 161, 212));
    a.SetForecolor(helmui::RGB(0, 13, 132));
    a.SetEnabled(false);
    a.SetFontBold(false);
    a.SetFontSize(14);
    a.SetTwoState(true);
    a.SetIsDefault(true);
    const QVariantMap bag = a.WriteProperties();
    // The written set holds as many keys as the list of stored properties, whether or not a value
    // was changed.
    EXPECT_EQ(QStringList(bag.keys()).size(), helmui::ucZRMButton::PropertyKeys().size());
    EXPECT_EQ(a.ChangedKeys().size(), 8u);

    helmui::ucZRMButton b;
    b.ReadProperties(bag);
    EXPECT_EQ(b.Text(), QStringLiteral("Speichern"));
    EXPECT_EQ(b.Backcolor(), helmui::RGB(136, 161, 212));
    EXPECT_EQ(b.Forecolor(), helmui::RGB(0, 13, 132));
    EXPECT_FALSE(b.Enabled());
    EXPECT_FALSE(b.FontBold());
    EXPECT_EQ(b.FontSize(), 14);
    EXPECT_TRUE(b.TwoState());
    EXPECT_TRUE(b.IsDefault());
    // The size is not stored itself; reading IsDefault brings the control to 120 by 40.
    EXPECT_EQ(b.size(), QSize(120, 40));

    // Stored sizes may have decimals but are shown whole. A half goes to the even neighbour, so
    // 12.5 falls to 12 while 13.5 rises to 14.
    const struct { double stored; int shown; } sizes[] = {{12.5, 12}, {13.5, 14}, {11.4, 11}};
    for (const auto& s : sizes) {
        b.ReadProperties({{QStringLiteral("FontSize"), s.stored}});
        EXPECT_EQ(b.FontSize(), s.shown) << s.stored;
    }
}

// ------------------------------------------------------------------ press-and-hold button

class HoldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto c = std::make_unique<helmui::ManualPulseClock>();
        // The control takes over the clock in the constructor below; this pointer is kept to drive
        // the time by hand and is valid only as long as the control lives.
        clock = c.get();
        window.resize(400, 300);
        pb = new helmui::PressButton(&window, std::move(c));
        pb->setGeometry(10, 10, 150, 100);
        // Three columns and two rows on 150 by 100 pixels give cells of 50 by 50, numbered 0 to 5.
        pb->CellConfig(3, 2);
        // Replaces the real mouse position by the fixture's own variable, in global coordinates,
        // so that a test can move the pointer without any mouse event.
        pb->SetPointerSource([this] { return pointer; });
        window.show();
        QObject::connect(pb, &helmui::PressButton::Proceed,
                         [this](int cell, double factor, bool& cancel) {
                             // Recorded before anything else, so a step counts even when `onStep`
                             // then ends the press or deletes the control.
                             steps.push_back({cell, factor});
                             if (cancelAlways)
                                 cancel = true;
                             if (onStep)
                                 onStep();
                         });
        QObject::connect(pb, &helmui::PressButton::ProcessStart,
                         [this](int cell) { log.push_back("start " + std::to_string(cell)); });
        QObject::connect(pb, &helmui::PressButton::ProcessStopp,
                         [this](int cell) { log.push_back("stop " + std::to_string(cell)); });
    }
    QPoint cellCentre(int cell) const { return pb->cmd()->CellRect(cell).center(); }
    // The pointer has to be on the button before the first tick, because a tick that finds it
    // elsewhere ends the press.
    void pressCell(int cell)
    {
        pointer = pb->cmd()->mapToGlobal(cellCentre(cell));
        sendMouse(pb->cmd(), QEvent::MouseButtonPress, cellCentre(cell));
    }
    // Only sends the event; `pointer` stays where the press put it.
    void release(int cell)
    {
        sendMouse(pb->cmd(), QEvent::MouseButtonRelease, cellCentre(cell), Qt::LeftButton,
                  Qt::NoButton);
    }
    struct Step { int cell; double factor; };

    QWidget window;
    helmui::ManualPulseClock* clock = nullptr;
    helmui::PressButton* pb = nullptr;
    QPoint pointer;
    std::vector<Step> steps;
    std::vector<std::string> log;
    // Makes each Proceed call answer with cancel set.
    bool cancelAlways = false;
    // Extra work done inside a step; left empty, a step is only recorded.
    std::function<void()> onStep;
};

TEST_F(HoldTest, ShortClickBracketsThePressWithoutAStep)
{
    // The clock is not advanced between press and release, so no tick comes and therefore no step;
    // start and stop are still reported as a pair.
    pressCell(4);
    release(4);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"start 4", "stop 4"}));
    EXPECT_FALSE(pb->IsRunning());
    EXPECT_EQ(clock->Interval(), 10);
}

TEST_F(HoldTest, HoldOfSixtyMillisecondsGivesTwoSteps)
{
    pressCell(1);
    // Six ticks of 10 ms, counted 0 to 5. The first step comes with tick 0, and the control's
    // initial interval leaves room for just one more.
    clock->Advance(60);
    release(1);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].cell, 1);
    EXPECT_DOUBLE_EQ(steps[0].factor, 1.0);
    EXPECT_DOUBLE_EQ(steps[1].factor, 3.0);
    EXPECT_EQ(log.back(), "stop 1");
}

TEST_F(HoldTest, StepFactorGrowsInItsFourStages)
{
    // One tick per step, so 103 ticks give exactly 103 steps and the index in `steps` is the step
    // number less one.
    pb->SetTimerInterval(10);
    pressCell(0);
    clock->Advance(10 * 103);
    ASSERT_EQ(steps.size(), 103u);
    // The factor grows by 2 up to step 4 (7), by 1 up to step 51 (7 + 47 = 54), by 2 up to step
    // 101 (54 + 100 = 154), and by 4 from there on.
    const struct { size_t step; double factor; } expected[] = {
        {1, 1}, {2, 3}, {3, 5}, {4, 7}, {5, 8}, {6, 9}, {51, 54}, {52, 56}, {53, 58},
        {101, 154}, {102, 158}, {103, 162}};
    for (const auto& e : expected)
        EXPECT_DOUBLE_EQ(steps[e.step - 1].factor, e.factor) << "step " << e.step;
}

TEST_F(HoldTest, TicksPerStepFollowTheInterval)
{
    // The interval divided by the 10 ms of a tick, with halves going to the even number: 2.5 gives
    // 2 and 3.5 gives 4. Zero and negative intervals still give one tick, so a step always has a
    // length.
    const struct { double interval; int ticks; } cases[] = {
        {5, 1}, {14, 1}, {15, 2}, {25, 2}, {35, 4}, {50, 5}, {0, 1}, {-20, 1}};
    for (const auto& c : cases) {
        pb->SetTimerInterval(c.interval);
        EXPECT_EQ(pb->TicksPerStep(), c.ticks) << c.interval;
    }
    // During a press, a new interval counts at once.
    pb->SetTimerInterval(50);
    pressCell(2);
    clock->Advance(10);  // step at tick 0
    pb->SetTimerInterval(20);
    clock->Advance(30);  // ticks 1, 2 (step), 3
    // With the interval of 50 the second step would have waited until tick 5; the change to 20
    // brings it forward to tick 2 of the same press.
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(HoldTest, CancelKeepsTheFactorAtOne)
{
    cancelAlways = true;
    pb->SetTimerInterval(10);
    pressCell(3);
    // Twenty ticks at one tick per step. Cancelling holds the factor back but does not end the
    // press, so all twenty steps arrive.
    clock->Advance(200);
    ASSERT_EQ(steps.size(), 20u);
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(s.factor, 1.0);
}

TEST_F(HoldTest, TicksArrivingInsideAStepAreDroppedAndNotCounted)
{
    pb->SetTimerInterval(20);  // a step every second tick
    // Counts the calls, so that only the first step sends ticks from inside.
    int nested = 0;
    onStep = [&] {
        // The handler pumps messages: three further ticks arrive inside the step.
        if (nested++ == 0) {
            clock->Tick();
            clock->Tick();
            clock->Tick();
        }
    };
    pressCell(0);
    clock->Tick();  // tick 0: step 1 (with three dropped ticks inside)
    // Only the outer tick counts. Had the three inner ones been counted too, this would be 4 and
    // the next step would come too early.
    EXPECT_EQ(pb->TickCount(), 1);
    EXPECT_EQ(steps.size(), 1u);
    clock->Tick();  // tick 1
    clock->Tick();  // tick 2: step 2
    // At two ticks per step the second step is due on tick 2, exactly as if nothing had arrived
    // inside the first one.
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(pb->TickCount(), 3);
}

TEST_F(HoldTest, LeavingTheCellEndsThePress)
{
    pressCell(0);
    // A single tick gives the one step that is still the only one at the end of this part.
    clock->Advance(10);
    // The left button is still held during the move, so it is the change of cell and not a release
    // that ends the press.
    sendMouse(pb->cmd(), QEvent::MouseMove, cellCentre(1), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(pb->IsRunning()) << "moving to the neighbour ends the press, no switch";
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "stop 0"}));
    clock->Advance(100);
    EXPECT_EQ(steps.size(), 1u);

    // The pointer leaving the button is noticed by the next tick.
    log.clear();
    pressCell(5);
    // No mouse event is sent: the position five pixels left of the button is seen only when the
    // tick asks the pointer source.
    pointer = pb->cmd()->mapToGlobal(QPoint(-5, 10));
    clock->Advance(10);
    EXPECT_FALSE(pb->IsRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"start 5", "stop 5"}));

    // The edge of the button still belongs to it.
    pressCell(5);
    // Width and height name the point just past the last pixel. It still counts as on the button,
    // so the press goes on.
    pointer = pb->cmd()->mapToGlobal(QPoint(pb->cmd()->width(), pb->cmd()->height()));
    clock->Advance(10);
    EXPECT_TRUE(pb->IsRunning());
}

TEST_F(HoldTest, StopRequestsWhileIdleReportCellMinusOne)
{
    // Losing the focus and Process_Deactivate are both requests to stop. Each one raises
    // ProcessStopp even without a press, so a handler has to be ready for cell -1.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(pb->cmd(), &out);
    pb->Process_Deactivate();
    EXPECT_EQ(log, (std::vector<std::string>{"stop -1", "stop -1"}));
}

TEST_F(HoldTest, CodeStartsAndDisablingEndsAPress)
{
    pb->Process_Activate(2);
    EXPECT_TRUE(pb->IsRunning());
    // Starting on another cell ends the running press first, so the handlers see "stop 2" before
    // "start 4" and never two starts in a row.
    pb->Process_Activate(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start 2", "stop 2", "start 4"}));
    // A press started by code does not put the pointer on the button; without this the next tick
    // would find it outside and stop.
    pointer = pb->cmd()->mapToGlobal(cellCentre(4));
    clock->Advance(10);
    EXPECT_EQ(steps.back().cell, 4);
    // Disabling ends the running press with its normal stop event, so no handler is left waiting
    // for it.
    pb->SetEnabled(false);
    EXPECT_FALSE(pb->IsRunning());
    EXPECT_EQ(log.back(), "stop 4");
    pressCell(1);
    EXPECT_FALSE(pb->IsRunning()) << "a disabled button takes no press";
}

TEST_F(HoldTest, ColourAndBoldGoToEveryCellAndLeaveTheLastSelected)
{
    pb->SetBackcolor(helmui::RGB(136, 161, 212));
    // The setter walks through the cells and ends on the last one, 5. A caller that had another
    // cell selected has to select it again.
    EXPECT_EQ(pb->CellIndex(), 5);
    // The colour also went to the whole button, not just to its six cells.
    pb->SetCellIndex(-1);
    EXPECT_EQ(pb->cmd()->BackColor(), helmui::RGB(136, 161, 212));
    pb->SetFontBold(true);
    EXPECT_EQ(pb->CellIndex(), 5);
    for (int i = 0; i < 6; ++i) {
        pb->SetCellIndex(i);
        EXPECT_TRUE(pb->cmd()->FontBold());
        EXPECT_EQ(pb->cmd()->BackColor(), helmui::RGB(136, 161, 212));
    }
}

TEST_F(HoldTest, CellConfigLaysOutInTwipsAndStoresText)
{
    // Cell 4 is the middle one of the lower row, 50 pixels from the left and from the top, or 750
    // twips each.
    pb->SetCellIndex(4);
    EXPECT_EQ(pb->cmd()->CellUnit(), fpBtn::UnitTwips);
    EXPECT_EQ(pb->cmd()->CellLeft(), 50 * 15);
    EXPECT_EQ(pb->cmd()->CellTop(), 50 * 15);
    EXPECT_EQ(pb->cmd()->CellRect(4), QRect(50, 50, 50, 50));
    pb->SetCellIndex(-1);
    // The whole button has no cell measures of its own and answers 0.
    EXPECT_EQ(pb->cmd()->CellWidth(), 0);

    std::vector<QString> changed;
    QObject::connect(pb, &helmui::PressButton::PropertyChanged,
                     [&](const QString& k) { changed.push_back(k); });
    pb->SetCellIndex(2);
    pb->SetText(QStringLiteral(">"));
    EXPECT_TRUE(changed.empty()) << "a cell's text is not stored";
    // An empty set of values restores the defaults, which is where the text "PushBut" comes from;
    // the ">" of cell 2 does not show up in it.
    pb->ReadProperties({});
    EXPECT_EQ(pb->WriteProperties().value(QStringLiteral("Text")).toString(),
              QStringLiteral("PushBut"));
    // A picture file that cannot be found leaves an empty picture and needs no handling by the
    // caller.
    pb->LoadButtonPicture(QStringLiteral("/no/such/picture.bmp"));
    EXPECT_TRUE(pb->Picture().isNull());
}

// Handlers of the press events may themselves start or end a press (a limit reached, a press
// handed on to another cell). The press that results must be a clean one: its clock runs exactly
// while it is running, and a new press starts with the factor 1.0 on its own first tick.
TEST_F(HoldTest, HandlersThatEndOrRestartThePressLeaveACleanState)
{
    struct Case {
        const char* name;
        int signal;  // 0 ProcessStart, 1 Proceed, 2 ProcessStopp
        int action;  // -1 Process_Deactivate, else Process_Activate on that cell
        bool running;
        int cell;
    };
    // The cases cover each of the three signals; a stop handler that only stops again is not among
    // them. The expected cell is -1 whenever no press is left running.
    const Case cases[] = {
        {"start handler ends the press", 0, -1, false, -1},
        {"start handler hands the press on", 0, 3, true, 3},
        {"step handler ends the press", 1, -1, false, -1},
        {"step handler hands the press on", 1, 4, true, 4},
        {"stop handler starts a new press", 2, 5, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends whatever the case before left running. Even when idle this reports a stop, so the
        // log is cleared after it and not before.
        pb->Process_Deactivate();
        steps.clear();
        log.clear();
        // Lets the action run once per case. Process_Activate raises ProcessStart itself, so
        // without this the handler would keep calling itself.
        bool fired = false;
        const auto act = [&, c] {
            if (fired)
                return;
            fired = true;
            if (c.action < 0)
                pb->Process_Deactivate();
            else
                pb->Process_Activate(c.action);
        };
        // Stays empty for the step cases, which go through `onStep` instead of a connection of
        // their own.
        QMetaObject::Connection conn;
        if (c.signal == 0)
            conn = QObject::connect(pb, &helmui::PressButton::ProcessStart, [&](int) { act(); });
        else if (c.signal == 1)
            onStep = act;
        else
            conn = QObject::connect(pb, &helmui::PressButton::ProcessStopp, [&](int) { act(); });

        pressCell(0);
        clock->Advance(10);  // the first tick of the press (a step unless it already ended)
        // Only the release raises the stop event whose handler starts the next press.
        if (c.signal == 2)
            release(0);
        // The handler refers to variables of this loop pass, so it has to be gone before the next
        // pass begins; `onStep` is emptied for the same reason.
        QObject::disconnect(conn);
        onStep = nullptr;

        EXPECT_EQ(pb->IsRunning(), c.running);
        EXPECT_EQ(clock->IsRunning(), c.running) << "the clock runs exactly while pressed";
        // The new cell if the press was handed on, otherwise -1: an ended press must not leave its
        // old cell behind.
        EXPECT_EQ(pb->CurrentCell(), c.cell);
        // Every press is bracketed: starts and stops take turns.
        for (size_t i = 0; i < log.size(); ++i)
            EXPECT_EQ(log[i].rfind(i % 2 == 0 ? "start" : "stop", 0), 0u) << log[i];
        if (!c.running)
            continue;
        // The press now running is a fresh one: its first step comes with its first tick and
        // carries the factor 1.0 (a press handed on at its start had that tick above).
        if (c.signal != 0) {
            // Drops the steps of the earlier press, so that the single step expected below can
            // only come from the new one.
            steps.clear();
            clock->Advance(10);
        }
        EXPECT_EQ(steps.size(), 1u);
        if (!steps.empty()) {
            EXPECT_EQ(steps[0].cell, c.cell);
            EXPECT_DOUBLE_EQ(steps[0].factor, 1.0);
        }
        pb->Process_Deactivate();
        EXPECT_FALSE(clock->IsRunning());
    }
}

TEST_F(HoldTest, HandlerThatRemovesTheControlEndsCleanly)
{
    // A handler that closes the window part holding the button (the control goes away inside
    // its event): nothing of the control may be touched afterwards.
    const auto remove = [this] {
        // Clearing the pointer lets the checks below see that the handler really ran.
        delete pb;
        pb = nullptr;
    };
    onStep = remove;
    pressCell(0);
    clock->Tick();  // the clock belongs to the control: no further ticks after this one
    EXPECT_EQ(pb, nullptr);
    // The step was recorded before the control went away; the list belongs to the fixture and
    // outlives it.
    EXPECT_EQ(steps.size(), 1u);

    // Built without a clock argument, because the hand-driven clock went away with the first
    // control; `clock` must not be used from here on.
    pb = new helmui::PressButton(&window);
    pb->setGeometry(10, 10, 150, 100);
    pb->CellConfig(3, 2);
    QObject::connect(pb, &helmui::PressButton::ProcessStart, [&](int) { remove(); });
    // ProcessStart is raised inside this call, so the control is already deleted when
    // Process_Activate comes back to its own code.
    pb->Process_Activate(1);
    EXPECT_EQ(pb, nullptr);
}

TEST(MultiCellButton, CellsPlacedFarOutsideTheButtonAreHarmless)
{
    // Positions come from the calling windows; a cell placed at the far end of the number
    // range is simply not on the button.
    const struct { int unit, left, top, width, height; } cases[] = {
        {fpBtn::UnitPixels, INT_MAX, 0, 100, 20},
        {fpBtn::UnitPixels, 0, INT_MAX - 5, 100, INT_MAX},
        {fpBtn::UnitTwips, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {fpBtn::UnitPixels, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {fpBtn::UnitTwips, INT_MIN, 0, 10, 10},
    };
    for (const auto& c : cases) {
        fpBtn btn;
        btn.resize(100, 40);
        // The cells are placed one by one here, since the grid helper would only produce positions
        // on the button.
        btn.SetCellCount(2);
        btn.SetCellUnit(c.unit);
        // Cell 0 gets an ordinary place, the left 50 of the 100 pixels, to show that the far cell
        // does not disturb it.
        btn.SetCellIndex(0);
        btn.SetCellWidth(c.unit == fpBtn::UnitTwips ? 50 * 15 : 50);
        btn.SetCellHeight(c.unit == fpBtn::UnitTwips ? 40 * 15 : 40);
        btn.SetCellIndex(1);
        btn.SetCellLeft(c.left);
        btn.SetCellTop(c.top);
        btn.SetCellWidth(c.width);
        btn.SetCellHeight(c.height);
        btn.SetCellTag(QStringLiteral("fern"));
        EXPECT_EQ(btn.CellAt(QPoint(10, 10)), 0);
        // x = 75 is on the button but right of cell 0; a hit would mean that the far cell had
        // wrapped round into view.
        EXPECT_EQ(btn.CellAt(QPoint(75, 10)), -1);
        const QRect r = btn.CellRect(1);
        // A left edge at INT_MAX plus a width does not fit in an int. At the other end INT_MIN +
        // INT_MAX is -1, so even the widest cell stops short of the button.
        EXPECT_FALSE(r.intersects(btn.rect())) << r.x() << "," << r.y();
        // Draws the whole button once, so painting has to cope with the extreme rectangles as
        // well.
        EXPECT_FALSE(btn.grab().isNull());
    }
}

TEST(MultiCellButton, ClickHandlerThatRemovesTheButtonAfterAChangeByCode)
{
    // The click raised by a change of the pressed state may close what holds the button.
    auto* host = new QWidget;
    // The host lives on the heap because the click handler deletes it, and the button goes with it
    // as its child.
    auto* btn = new fpBtn(host);
    btn->SetCellIndex(-1);
    btn->SetTwoState(true);
    int clicks = 0;
    QObject::connect(btn, &fpBtn::Click, [&] {
        ++clicks;
        delete host;
    });
    // Click is raised inside this call, so neither `btn` nor `host` may be used after it; only the
    // local counter is checked.
    btn->SetValue(true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HoldTest, RemovingTheControlWhileItsButtonHasTheFocusRaisesNothing)
{
    // The control goes away on its own (its window stays): its inner button loses the focus
    // while the control is being torn down, and no event may come from the half-removed control.
    // The first case removes it idle, the second in the middle of a press.
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "idle");
        // The first pass deleted the control, so the second builds a new one with its own clock,
        // set up like the fixture's but without its recording handlers.
        if (!pb) {
            auto c = std::make_unique<helmui::ManualPulseClock>();
            clock = c.get();
            pb = new helmui::PressButton(&window, std::move(c));
            pb->setGeometry(10, 10, 150, 100);
            pb->CellConfig(3, 2);
            pb->SetPointerSource([this] { return pointer; });
            // A child added to a window that is already visible stays hidden until it is shown,
            // and a hidden widget cannot take the focus.
            pb->show();
        }
        // A widget reports the focus only inside the active window, so the window has to be
        // activated first.
        QApplication::setActiveWindow(&window);
        pb->cmd()->setFocus();
        // Without the focus there is none to lose during the removal, and the test would pass
        // without having checked anything.
        if (!pb->cmd()->hasFocus())
            GTEST_SKIP() << "the platform gives no keyboard focus";
        if (pressed)
            pressCell(2);
        int events = 0;
        // Connected after the press, so that the counter sees only what the removal itself raises.
        QObject::connect(pb, &helmui::PressButton::ProcessStopp, [&](int) { ++events; });
        QObject::connect(pb, &helmui::PressButton::Proceed, [&](int, double, bool&) { ++events; });
        // Deletes the control alone while the window lives on, so Qt takes the focus away from the
        // inner button during the teardown.
        delete pb;
        pb = nullptr;
        EXPECT_EQ(events, 0);
    }
}
