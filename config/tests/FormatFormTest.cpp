// The window formatting over a window with every kind of control and tag letter, in the theme
// of each edition; the formatted windows are also drawn, saved as pictures and checked at known
// pixels.
#include "config/ColourTheme.h"
#include "config/FormatForm.h"
#include "config/clsZRM3Cfg.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/PictureBox.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using helmui::OleColor;
using helmui::RGB;
using helmui::ToQColor;
using ZRM3Cfg::ControlKind;

namespace {

// The designed look has to differ from the theme's values, because the tests tell "left alone"
// from "formatted" by comparing with these three constants. A theme colour equal to this red, or a
// themed size of 9 points, would let a missing change pass unnoticed.
const QColor kDesignedFore(200, 0, 0);
const QColor kDesignedBack(240, 240, 200);
constexpr double kDesignedSize = 9.0;

// A dialog with one control of every kind, each designed in 9-point plain red type.
struct FixtureWindow {
    QDialog window;
    // Plain pointers without ownership: the widgets are children of the window, or of the frame
    // inside it, and are deleted with it. Looking up a misspelt name with [] does not fail but
    // inserts a null pointer, which the next access then dereferences.
    std::map<std::string, QWidget*> c;

    // Positions and sizes count here, since the drawn window is later checked at fixed pixels.
    // Moving or enlarging a control means checking those points again, for instance that (620,
    // 400) still shows bare window.
    FixtureWindow()
    {
        window.resize(640, 420);
        QPalette wp = window.palette();
        wp.setColor(QPalette::Window, kDesignedBack);
        window.setPalette(wp);
        // The frame has to be added before its label, which looks it up in the map as its parent.
        // The capital letters in the last argument hold back one part of the look each: F the fore
        // colour, B the bold type, S the size.
        add("frame", new QGroupBox(QStringLiteral("Rahmen"), &window), {10, 10, 200, 120}, "FB");
        add("frameLabel", new QLabel(QStringLiteral("im Rahmen"), c["frame"]), {10, 30, 150, 24},
            "S");
        // An empty tag holds nothing back. The next label carries the same letters in lower case
        // and is expected to look just like this one afterwards, so the letters are
        // case-sensitive.
        add("label", new QLabel(QStringLiteral("Beschriftung"), &window), {10, 140, 200, 24}, "");
        add("labelSmall", new QLabel(QStringLiteral("klein fsb"), &window), {10, 170, 200, 24},
            "fsb");
        add("option", new QRadioButton(QStringLiteral("Option"), &window), {10, 200, 200, 24}, "");
        add("check", new QCheckBox(QStringLiteral("Prüfen F"), &window), {10, 230, 200, 24}, "F");
        auto* box = new helmui::PictureBox(&window);
        add("picture", box, {10, 260, 200, 60}, "X");
        add("button", new QPushButton(QStringLiteral("Knopf"), &window), {10, 330, 120, 36}, "");
        auto* list = new QListWidget(&window);
        list->addItems({QStringLiteral("Eins B"), QStringLiteral("Zwei")});
        add("list", list, {230, 10, 150, 70}, "B");
        auto* combo = new QComboBox(&window);
        combo->addItem(QStringLiteral("Auswahl"));
        add("combo", combo, {230, 90, 150, 28}, "");
        add("text", new QLineEdit(QStringLiteral("Text"), &window), {230, 125, 150, 28}, "");
        add("number", new QDoubleSpinBox(&window), {230, 160, 150, 28}, "");
        add("date", new QDateTimeEdit(&window), {230, 195, 150, 28}, "");
        add("memo", new QPlainTextEdit(QStringLiteral("Notiz"), &window), {230, 230, 150, 50}, "");
        auto* grid = new QTableWidget(3, 2, &window);
        grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
        grid->verticalHeader()->hide();
        for (int r = 0; r < 3; ++r)
            grid->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Zeile %1").arg(r)));
        add("grid", grid, {400, 10, 220, 150}, "");
        // This button does not go through add(), because its look is set through its own
        // properties. It starts at 200 by 60, 10 points, not bold and black on white, so that a
        // change of size or type shows in the themed editions and its absence in the grey one.
        auto* zrm = new helmui::ucZRMButton(&window);
        zrm->setGeometry(400, 200, 200, 60);
        zrm->SetText(QStringLiteral("&OK"));
        zrm->SetFontSize(10);
        zrm->SetFontBold(false);
        zrm->SetBackcolor(RGB(255, 255, 255));
        zrm->SetForecolor(RGB(0, 0, 0));
        c["zrm"] = zrm;
        // A menu button is not a control kind the formatting knows: it keeps its look.
        auto* menu = new helmui::fpBtn(&window);
        menu->setGeometry(400, 300, 148, 35);
        c["menu"] = menu;
    }

    // Gives a control its designed look and files it under its name. Size and weight are set on
    // the control itself, so the frame's later 12 points do not reach the label inside it by
    // inheritance; that label is expected to stay at 9 points.
    void add(const std::string& name, QWidget* w, QRect geometry, const char* tag)
    {
        w->setGeometry(geometry);
        QFont f = w->font();
        f.setPointSizeF(kDesignedSize);
        f.setBold(false);
        w->setFont(f);
        QPalette pal = w->palette();
        // Controls draw their text from different palette roles, so the red goes into all three.
        // foreOf() later reads one of them, depending on the kind of control.
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(r, kDesignedFore);
        w->setPalette(pal);
        w->setProperty("Tag", QString::fromLatin1(tag));
        c[name] = w;
    }
};

// Reads the fore colour from the role that belongs to the kind of control: Text for edit fields,
// lists and combo boxes, WindowText for the others. It relies on ControlKindOf(), so a wrongly
// recognised kind can also show up as a wrong colour in the edition test.
QColor foreOf(QWidget* w)
{
    const ControlKind k = ZRM3Cfg::ControlKindOf(w);
    const bool textRole = k == ControlKind::TextBox || k == ControlKind::InputField
                          || k == ControlKind::ListBox || k == ControlKind::ComboBox;
    return w->palette().color(textRole ? QPalette::Text : QPalette::WindowText);
}

// What a control looks like after formatting; an empty colour means "as designed".
struct Expect {
    const char* name;
    bool backForm;    // window background
    bool backButton;  // button background (Button role)
    bool foreThemed;  // label fore colour (only where the theme changes it)
    bool sized;       // 12 points
    bool bolded;
    // The Tag property expected after the run. In the themed editions the opt-out letters are used
    // up, while a letter on a picture box stays where it is.
    const char* tagAfter;
};

// Client applications 0 and 2.
const Expect kThemed[] = {
    {"frame", true, false, false, true, false, ""},
    {"frameLabel", true, false, true, false, true, ""},
    {"label", true, false, true, true, true, ""},
    {"labelSmall", true, false, true, true, true, ""},
    {"option", true, false, true, true, true, ""},
    {"check", true, false, false, true, true, ""},
    {"picture", true, false, false, false, false, "X"},
    {"button", false, true, false, false, false, ""},
    {"list", false, false, true, true, false, ""},
    {"combo", false, false, true, true, true, ""},
    {"text", false, false, true, true, true, ""},
    {"number", false, false, true, true, true, ""},
    {"date", false, false, true, true, true, ""},
    {"memo", false, false, true, true, true, ""},
    {"grid", false, false, false, false, false, ""},
};

// Client application 1: backgrounds only.
const Expect kGrey[] = {
    {"frame", true, false, false, false, false, "FB"},
    {"frameLabel", true, false, false, false, false, "S"},
    {"label", true, false, false, false, false, ""},
    {"labelSmall", true, false, false, false, false, "fsb"},
    {"option", true, false, false, false, false, ""},
    {"check", true, false, false, false, false, "F"},
    {"picture", true, false, false, false, false, "X"},
    {"button", false, true, false, false, false, ""},
    {"list", false, false, false, false, false, "B"},
    {"combo", false, false, false, false, false, ""},
    {"text", false, false, false, false, false, ""},
    {"number", false, false, false, false, false, ""},
    {"date", false, false, false, false, false, ""},
    {"memo", false, false, false, false, false, ""},
    {"grid", false, false, false, false, false, ""},
};

// The result is a usable picture in both cases, so the edition test can demand a picture on the
// button whether or not the table has one. The button's expected size does not depend on it: it is
// 120 by 40 even when no face is given.
QPixmap facePicture()
{
    QPixmap face = clsZRM3Cfg::PictureByNumber(ZRM3Cfg::kButtonFacePicture);
    if (face.isNull()) {  // the picture table is not there yet: a stand-in face
        face = QPixmap(120, 40);
        face.fill(QColor(90, 120, 200));
    }
    return face;
}

}  // namespace

TEST(FormatForm, RecognisesEveryControlKindAndOnlyTheWindowsOwnControls)
{
    FixtureWindow f;
    // Number, date and memo fields share one kind, while a plain line edit has its own. The last
    // row matters as well: a widget of an unknown kind has to come out as Other, which is what
    // keeps its look untouched.
    const std::pair<const char*, ControlKind> kinds[] = {
        {"frame", ControlKind::Frame},          {"frameLabel", ControlKind::Label},
        {"label", ControlKind::Label},          {"option", ControlKind::OptionButton},
        {"check", ControlKind::CheckBox},       {"picture", ControlKind::PictureBox},
        {"button", ControlKind::CommandButton}, {"list", ControlKind::ListBox},
        {"combo", ControlKind::ComboBox},       {"text", ControlKind::TextBox},
        {"number", ControlKind::InputField},    {"date", ControlKind::InputField},
        {"memo", ControlKind::InputField},      {"grid", ControlKind::Grid},
        {"zrm", ControlKind::MenuButton},       {"menu", ControlKind::Other}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(ZRM3Cfg::ControlKindOf(f.c[name]), kind) << name;

    // The list reaches down into frames but stops at composite controls. If it contained their
    // inner widgets, those would be formatted a second time as controls in their own right.
    const auto controls = ZRM3Cfg::FormControls(&f.window);
    const auto has = [&](QWidget* w) {
        return std::find(controls.begin(), controls.end(), w) != controls.end();
    };
    EXPECT_TRUE(has(f.c["frameLabel"])) << "controls in a frame belong to the window";
    auto* zrm = static_cast<helmui::ucZRMButton*>(f.c["zrm"]);
    EXPECT_FALSE(has(zrm->fpb())) << "the inner button is part of its control";
    auto* combo = static_cast<QComboBox*>(f.c["combo"]);
    // isAncestorOf() also answers true for the widget itself, so the combo box has to be left out
    // of the comparison before its inner parts are looked for.
    for (QWidget* w : controls)
        EXPECT_FALSE(w != combo && combo->isAncestorOf(w)) << "parts of a combo box";
    // Collection order: the frame before its contents.
    EXPECT_LT(std::find(controls.begin(), controls.end(), f.c["frame"]),
              std::find(controls.begin(), controls.end(), f.c["frameLabel"]));
}

// The parameter is the number of the client application, which selects both the theme and the
// table of expected looks.
class FormatFormEdition : public ::testing::TestWithParam<int> {};

TEST_P(FormatFormEdition, EachControlGetsTheLookOfItsKind)
{
    const int app = GetParam();
    // The expected colours come from the theme itself, so this test checks where they are applied
    // and not which values they have. A wrong value in the theme would pass here.
    const ZRM3Cfg::ColourTheme t = ZRM3Cfg::ColourThemeFor(app);
    FixtureWindow f;
    // Both the face picture and the icon are supplied, so that the steps depending on them run; a
    // later test covers the case without them.
    ZRM3Cfg::FormatInputs in;
    in.clientApp = app;
    in.buttonFace = facePicture();
    QPixmap iconPm(32, 32);
    iconPm.fill(Qt::darkBlue);
    in.icon = QIcon(iconPm);
    ASSERT_TRUE(ZRM3Cfg::FormatFormWith(&f.window, in));

    const QColor formBack = ToQColor(t.FormBackcolor);
    const QColor buttonBack = ToQColor(t.ButtonBackColor);
    const QColor labelFore = ToQColor(t.LabelForeColor);
    // Both tables must keep the same number of rows. The conditional yields an array only while
    // the two types match; with different lengths it would decay to a pointer and the loop would
    // no longer compile.
    for (const Expect& e : (app == 1 ? kGrey : kThemed)) {
        SCOPED_TRACE(e.name);
        QWidget* w = f.c[e.name];
        // The palette colour alone is not enough: a child widget paints its own background only
        // with autoFillBackground set, so both are checked. Controls with neither flag must not
        // end up with the window's colour, although palettes are passed down from parent to child.
        if (e.backForm) {
            EXPECT_EQ(w->palette().color(QPalette::Window), formBack);
            EXPECT_TRUE(w->autoFillBackground());
        } else if (!e.backButton) {
            EXPECT_NE(w->palette().color(QPalette::Window), formBack);
        }
        if (e.backButton) {
            EXPECT_EQ(w->palette().color(QPalette::Button), buttonBack);
        }
        EXPECT_EQ(foreOf(w), e.foreThemed ? labelFore : kDesignedFore);
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), e.sized ? 12.0 : kDesignedSize);
        EXPECT_EQ(w->font().bold(), e.bolded);
        EXPECT_EQ(w->property("Tag").toString(), QString::fromLatin1(e.tagAfter));
    }

    auto* grid = static_cast<QTableWidget*>(f.c["grid"]);
    auto* zrm = static_cast<helmui::ucZRMButton*>(f.c["zrm"]);
    // Colours, bold type and the application number are set on this button in all three editions.
    // Size, type size and picture depend on the edition and follow below.
    EXPECT_EQ(zrm->Backcolor(), t.ButtonBackColor);
    EXPECT_EQ(zrm->Forecolor(), t.ButtonForeColor);
    EXPECT_TRUE(zrm->FontBold());
    EXPECT_EQ(zrm->AppTyp(), app);
    // The tests set the cell index to -1 before they read a picture or back colour from such a
    // button. Keep this line ahead of the reads below.
    zrm->fpb()->SetCellIndex(-1);
    // Grey edition: the button keeps its 10 points, its 200 by 60 pixels and its lack of a
    // picture, even though a face was supplied. The grid's selection colour is still the
    // application's own.
    if (app == 1) {
        EXPECT_EQ(zrm->FontSize(), 10);
        EXPECT_EQ(zrm->size(), QSize(200, 60));
        EXPECT_TRUE(zrm->fpb()->Picture().isNull());
        EXPECT_EQ(grid->palette().color(QPalette::Highlight),
                  QApplication::palette().color(QPalette::Highlight));
    } else {
        // Themed editions: 10 points become 12, 200 by 60 shrinks to 120 by 40, and the supplied
        // face is loaded.
        EXPECT_EQ(zrm->FontSize(), 12);
        EXPECT_TRUE(zrm->IsDefault());
        EXPECT_EQ(zrm->size(), QSize(120, 40));
        EXPECT_FALSE(zrm->fpb()->Picture().isNull());
        EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(grid->palette().color(QPalette::Highlight), ToQColor(t.FlexGridBackColorSel));
    }
    auto* menu = static_cast<helmui::fpBtn*>(f.c["menu"]);
    menu->SetCellIndex(-1);
    EXPECT_EQ(menu->BackColor(), helmui::kSysButtonFace) << "not a control kind of the theme";

    EXPECT_TRUE(f.window.property("KeyPreview").toBool());
    EXPECT_EQ(f.window.palette().color(QPalette::Window), formBack);
    EXPECT_FALSE(f.window.windowIcon().isNull());

    // Drawn: the theme's colours at known pixels.
    f.window.show();
    // Lets the pending show, layout and paint events run before the window is grabbed, so that the
    // positions read below are the final ones.
    QApplication::processEvents();
    const QImage img = f.window.grab().toImage();
    helmtest::saveShot(img, QStringLiteral("formatform-app%1.png").arg(app));
    // The point lies right of and below all the controls: the window is 640 by 420, and the grid,
    // the rightmost control, ends at x = 620 and y = 160. Widget coordinates serve directly as
    // image coordinates here, which holds at a device pixel ratio of 1.
    EXPECT_EQ(img.pixelColor(620, 400), formBack) << "window background";
    EXPECT_EQ(img.pixelColor(f.c["picture"]->geometry().center()), formBack) << "picture box";
    // This cell was given no item, so no text can lie under its centre. visualRect() counts from
    // the viewport, hence the shift by the viewport's position before the point is mapped from the
    // grid to the window.
    const QRect cell =
        grid->visualRect(grid->model()->index(2, 1)).translated(grid->viewport()->pos());
    EXPECT_EQ(img.pixelColor(grid->mapTo(&f.window, cell.center())), QColor(255, 255, 255));
    if (app != 1) {
        // Three pixels below the header's top edge, to stay above the letters of the caption.
        const QPoint header = grid->horizontalHeader()->mapTo(&f.window, QPoint(30, 3));
        EXPECT_EQ(img.pixelColor(header), ToQColor(t.FlexGridBackColorFixed)) << "fixed row";
        // Six pixels above the grid's lower edge, where the three rows no longer reach and the
        // empty area shows.
        const QPoint below = grid->mapTo(&f.window, QPoint(20, grid->height() - 6));
        EXPECT_EQ(img.pixelColor(below), ToQColor(t.FlexGridBackColorBkg)) << "beside the cells";
        // Far enough right of the short caption to meet only the control's background.
        const QPoint option = f.c["option"]->mapTo(&f.window, QPoint(150, 12));
        EXPECT_EQ(img.pixelColor(option), formBack) << "option button background";
        // Close to the button's corner, away from the caption in the middle. The grey branch looks
        // at the same point and expects the plain button colour there, since no picture covers it.
        const QPoint face = zrm->mapTo(&f.window, QPoint(6, 6));
        EXPECT_NE(img.pixelColor(face), formBack) << "the face picture covers the button";
    } else {
        const QPoint face = zrm->mapTo(&f.window, QPoint(6, 6));
        EXPECT_EQ(img.pixelColor(face), buttonBack) << "grey button";
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, FormatFormEdition, ::testing::Values(0, 1, 2));

// Formatting a window twice is not the same as formatting it once. The first run honours F and B
// and empties the tag; the second finds no letters and applies colour and bold after all. Code
// that formats a window again must restore the tags first if the exceptions are to last.
TEST(FormatForm, OptOutLettersCountOnlyTheFirstTime)
{
    FixtureWindow f;
    ZRM3Cfg::FormatInputs in;
    in.clientApp = 0;
    QWidget* frame = f.c["frame"];
    ASSERT_TRUE(ZRM3Cfg::FormatFormWith(&f.window, in));
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), kDesignedFore);
    EXPECT_FALSE(frame->font().bold());
    EXPECT_DOUBLE_EQ(frame->font().pointSizeF(), 12.0);
    EXPECT_TRUE(frame->property("Tag").toString().isEmpty());

    ASSERT_TRUE(ZRM3Cfg::FormatFormWith(&f.window, in));
    // Written out as a literal on purpose of comparison with a fixed value: this is the label
    // colour of edition 0, which the edition test takes from the theme without checking it.
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(0, 13, 132));
    EXPECT_TRUE(frame->font().bold());
}

TEST(FormatForm, WithoutPicturesTheButtonsKeepTheirOwn)
{
    FixtureWindow f;
    auto* zrm = static_cast<helmui::ucZRMButton*>(f.c["zrm"]);
    // The size of 50 by 20 differs from the button's target of 120 by 40, so the two checks at the
    // end cannot be confused: the picture stays as loaded while the button around it is still
    // resized.
    QPixmap own(50, 20);
    own.fill(Qt::green);
    zrm->LoadPicture(own);
    ZRM3Cfg::FormatInputs in;
    in.clientApp = 2;  // no face picture, no icon
    ASSERT_TRUE(ZRM3Cfg::FormatFormWith(&f.window, in));
    zrm->fpb()->SetCellIndex(-1);
    EXPECT_EQ(zrm->fpb()->Picture().size(), QSize(50, 20));
    EXPECT_EQ(zrm->size(), QSize(120, 40));
}

// A child control, a null pointer and an object that is no widget are all refused with false. The
// checks afterwards make sure that refusing also means changing nothing.
TEST(FormatForm, SomethingThatIsNotAWindowIsLeftAlone)
{
    FixtureWindow f;
    QWidget* label = f.c["label"];
    ZRM3Cfg::FormatInputs in;
    EXPECT_FALSE(ZRM3Cfg::FormatFormWith(label, in));
    EXPECT_FALSE(ZRM3Cfg::FormatFormWith(nullptr, in));
    QObject plain;
    EXPECT_FALSE(ZRM3Cfg::FormatFormWith(&plain, in));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), kDesignedFore);
    EXPECT_EQ(label->property("Tag").toString(), QString());
    // An invalid property means it was never set. Testing for false would not tell that apart from
    // a property set to false.
    EXPECT_FALSE(f.window.property("KeyPreview").isValid());

    // This configuration has not been through Init(), and formatting a window with it still has to
    // succeed.
    clsZRM3Cfg cfg;
    EXPECT_FALSE(ZRM3Cfg::FormatForm(cfg, label));
    EXPECT_TRUE(ZRM3Cfg::FormatForm(cfg, &f.window));
}

// A transparent label over a picture keeps showing the picture: it takes the theme's colours
// but does not paint its background; an ordinary label is filled.
TEST(FormatForm, TransparentLabelsStayTransparent)
{
    FixtureWindow f;
    QWidget* label = f.c["label"];
    // This label bypasses add() and differs from the ordinary one by its BackStyle of 0. The
    // ordinary label is checked alongside it, to show that filling does take place in the same
    // run.
    auto* clear = new QLabel(QStringLiteral("Kurs"), &f.window);
    clear->setProperty("BackStyle", 0);
    ZRM3Cfg::FormatInputs in;
    in.clientApp = 2;
    ASSERT_TRUE(ZRM3Cfg::FormatFormWith(&f.window, in));
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_FALSE(clear->autoFillBackground());
}

// The program's own grid takes the theme through its colour properties and draws with them; the
// grey edition leaves it as designed.
TEST(FormatForm, TheProgramsGridTakesTheThemeByItsColourProperties)
{
    // Each pass builds a new window and grid, so the grey pass starts from the designed colours
    // and not from those of the themed pass before it.
    for (const int app : {2, 1}) {
        QDialog window;
        window.resize(300, 200);
        auto* grid = new helmui::FlexGrid(&window);
        grid->setGeometry(10, 10, 280, 180);
        grid->SetCols(2);
        // One fixed row and one fixed column make row 0 and column 0 take the fixed colour, which
        // leaves (2, 1) as an ordinary cell for the pixel checks.
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        for (int r = 0; r < 3; ++r)
            grid->AddItem(QStringLiteral("Name\tWert"));
        // Has to be read before the formatting, as it is the reference for "unchanged" in the grey
        // edition.
        const qlonglong designedFixed = grid->BackColorFixed();
        ZRM3Cfg::FormatInputs in;
        in.clientApp = app;
        ASSERT_TRUE(ZRM3Cfg::FormatFormWith(&window, in));
        const ZRM3Cfg::ColourTheme t = ZRM3Cfg::ColourThemeFor(app);
        if (app == 1) {
            EXPECT_EQ(grid->BackColorFixed(), designedFixed) << "grey edition: as designed";
            continue;
        }
        EXPECT_EQ(grid->BackColorFixed(), t.FlexGridBackColorFixed);
        EXPECT_EQ(grid->BackColorBkg(), t.FlexGridBackColorBkg);
        EXPECT_EQ(grid->BackColorSel(), t.FlexGridBackColorSel);
        EXPECT_EQ(grid->GridColor(), t.FlexGridGridColor);
        EXPECT_EQ(grid->GridColorFixed(), t.FlexGridGridColorFixed);

        window.show();
        QApplication::processEvents();
        const QImage img = grid->viewport()->grab().toImage();
        // Reads a pixel three steps inside the cell's upper left corner, clear of the grid lines
        // and the text. The picture is taken from the viewport, so visualRect() fits without the
        // shift needed when the whole window is grabbed.
        const auto at = [&](int row, int col) {
            return img.pixelColor(grid->visualRect(grid->Model()->index(row, col)).topLeft() + QPoint(3, 3));
        };
        EXPECT_EQ(at(0, 1), ToQColor(t.FlexGridBackColorFixed)) << "fixed row";
        // Row 2 lies below the fixed row, so the colour found here can come only from the fixed
        // column.
        EXPECT_EQ(at(2, 0), ToQColor(t.FlexGridBackColorFixed)) << "fixed column";
        EXPECT_EQ(at(2, 1), QColor(255, 255, 255)) << "cell";
        EXPECT_EQ(img.pixelColor(img.width() - 4, img.height() - 4), ToQColor(t.FlexGridBackColorBkg))
            << "beside the cells";
    }
}
