// Texts, tool tips and pictures of the main window: the table is walked against the controls it
// was written into, every number of the tables is in the text and picture tables, nothing shows
// "?? ID=", and the German wording of the cells is checked where it is known.
#include "main/shell/MainTexts.h"

#include "config/testing/CfgTestFixture.h"
#include "main/shell/MenuState.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "main/shell/tests/WindowTexts.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBtn.h"
#include "testing/TestSupport.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>

#include <set>

namespace {

using helmshell::ControlText;
using helmshell::PicRef;
using helmshell::TextRef;

// Assembles a main window and compares what its controls show with the tables that fill them. The
// checks complement each other: controls against the table, the table's numbers against the known
// text and picture numbers, and chosen cells against fixed German strings. Button checks first
// select a cell with SetCellIndex and then read its tag, caption, picture or colour, so the
// selection has to come before the read. The fixture builds its window anew for each of its tests.
// samePicture compares pixels, because two pixmaps made separately from the same source are
// different objects.
bool samePicture(const QPixmap& a, const QPixmap& b)
{
    // Two null pictures count as equal, a null and a real one do not. Without this, null pixmaps
    // would be turned into images below.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Both sides are brought to one format first, because QImage compares contents, and the same
    // picture may be held in different formats.
    return a.toImage().convertToFormat(QImage::Format_ARGB32)
           == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

class MainTextsTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        // A failed set-up ends here with the collected messages, before build() uses cfg.
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        // Set before build(), which reads this switch when it applies the tool tip setting.
        cfg->blnToolTip = true;
        win.build(QSize(1280, 1024), *cfg);
    }

    // Finds the button that carries the cells, whether the name belongs to a pad with a button
    // inside or to a plain button. The pad is asked first and hands out its inner button, so the
    // tests can treat both kinds alike.
    helmui::fpBtn* buttonOf(const QString& name)
    {
        if (helmui::PressButton* pad = win.controls.pad(name))
            return pad->cmd();
        return win.controls.button(name);
    }

    shelltest::TestMainWindow win;
};

// Walks the table and asks the control of each row for what the row describes. A field marked as
// not written is checked too where the default is known: tag and caption have to be empty and the
// picture null, so a text that slips into a neighbouring cell is noticed.
TEST_F(MainTextsTest, EveryTableLineIsWhatItsControlShows)
{
    EXPECT_TRUE(win.texts.missingControls.empty())
        << win.texts.missingControls.front().toStdString();
    EXPECT_TRUE(win.texts.missingOwnPictures.empty()) << win.texts.missingOwnPictures.front();

    for (const ControlText& row : helmshell::MainTextTable()) {
        const QString name = QString::fromLatin1(row.control);
        SCOPED_TRACE(QStringLiteral("%1 cell %2").arg(name).arg(row.cell).toStdString());
        // Looked up as a plain widget first, so a row whose control does not exist fails here for
        // buttons and labels alike.
        QWidget* w = win.controls.widget(name);
        ASSERT_NE(w, nullptr);
        if (helmui::fpBtn* b = buttonOf(name)) {
            // The cell has to exist before it is selected; a row with a cell beyond the button's
            // grid ends the test.
            ASSERT_LT(row.cell, b->CellCount());
            // The reads below all refer to the selected cell, so this comes before them.
            b->SetCellIndex(row.cell);
            if (row.tip.kind != TextRef::NotWritten) {
                EXPECT_EQ(b->CellTag(), helmshell::ResolveText(*cfg, row.tip));
            } else {
                EXPECT_EQ(b->CellTag(), QString()) << "a tag the table does not write";
            }
            if (row.caption.kind != TextRef::NotWritten) {
                EXPECT_EQ(b->Text(), helmshell::ResolveText(*cfg, row.caption));
            } else {
                EXPECT_EQ(b->Text(), QString()) << "a caption the table does not write";
            }
            if (row.picture.route == PicRef::NotWritten || row.picture.route == PicRef::NoPicture) {
                EXPECT_TRUE(b->Picture().isNull());
            } else {
                EXPECT_FALSE(b->Picture().isNull());
                // The expected picture goes through the same fitting to the cell size as the shown
                // one. A comparison with the unfitted picture would fail for faces that are
                // narrower than their cell.
                EXPECT_TRUE(samePicture(
                    b->Picture(), helmshell::FitFaceToCell(helmshell::ResolvePicture(*cfg, row.picture),
                                                           b->CellRect(row.cell).size())));
            }
            // A second picture is compared just where the row names one; other cells are not
            // checked for it.
            if (row.secondPicture.route != PicRef::NotWritten) {
                EXPECT_TRUE(samePicture(
                    b->PictureDown(),
                    helmshell::FitFaceToCell(helmshell::ResolvePicture(*cfg, row.secondPicture),
                                             b->CellRect(row.cell).size())));
            }
            // Any state other than Disable has to leave the cell enabled.
            if (row.state == ControlText::Disable) {
                EXPECT_FALSE(b->Enabled());
            } else {
                EXPECT_TRUE(b->Enabled());
            }
            // Bold, font size and text colour are optional: a row without them makes no demand,
            // and for the font size 0 means not given.
            if (row.bold) {
                EXPECT_EQ(b->FontBold(), *row.bold);
            }
            if (row.fontSize > 0) {
                EXPECT_FLOAT_EQ(b->FontSize(), row.fontSize);
            }
            if (row.foreColor) {
                EXPECT_EQ(b->ForeColor(), *row.foreColor);
            }
        } else {
            // Controls without cells keep their tool tip in the widget's "Tag" property.
            if (row.tip.kind != TextRef::NotWritten) {
                EXPECT_EQ(w->property("Tag").toString(), helmshell::ResolveText(*cfg, row.tip));
            }
            if (row.caption.kind != TextRef::NotWritten) {
                const QString expected = helmshell::ResolveText(*cfg, row.caption);
                // Labels and ordinary buttons have no common text() in QWidget, so the real type
                // decides which one is asked.
                if (auto* l = qobject_cast<QLabel*>(w)) {
                    EXPECT_EQ(l->text(), expected);
                } else if (auto* a = qobject_cast<QAbstractButton*>(w)) {
                    EXPECT_EQ(a->text(), expected);
                }
            }
            if (row.hide) {
                EXPECT_TRUE(w->isHidden());
            }
        }
    }
}

// Every number the window's tables use is in the text and picture tables: the lines of the
// text table of the window and the texts and pictures of the menu state in every mode. (A
// look-up of a missing number gives "?? ID=n ??", which a comparison with the same look-up
// would not notice.)
TEST_F(MainTextsTest, EveryNumberOfTheTablesIsInTheTextAndPictureTables)
{
    const auto texts = clsZRM3Cfg::TextNumbers();
    const auto pics = clsZRM3Cfg::PictureNumbers();
    // Sets, because each number of the tables and of the many menu states below is looked up in
    // them.
    const std::set<qint32> textSet(texts.begin(), texts.end()), picSet(pics.begin(), pics.end());
    QStringList missing;
    // 0 means that no number is given and is passed over. Missing numbers are collected with the
    // place that uses them, so one run lists them all instead of stopping at the first.
    const auto text = [&](int n, const QString& where) {
        if (n != 0 && !textSet.count(n))
            missing << QStringLiteral("text %1 (%2)").arg(n).arg(where);
    };
    const auto picture = [&](int n, const QString& where) {
        if (n != 0 && !picSet.count(n))
            missing << QStringLiteral("picture %1 (%2)").arg(n).arg(where);
    };
    for (const ControlText& row : helmshell::MainTextTable()) {
        const QString where = QStringLiteral("%1 cell %2").arg(QString::fromLatin1(row.control)).arg(row.cell);
        // A text reference can also be of a kind that carries no number, so the kind is asked
        // before the number is used.
        for (const TextRef& t : {row.tip, row.caption})
            if (t.kind == TextRef::Number)
                text(t.number, where);
        // These three routes look the picture up by number; the other rows have no number to
        // check.
        for (const PicRef& p : {row.picture, row.secondPicture})
            if (p.route == PicRef::Cfg || p.route == PicRef::Own || p.route == PicRef::Pad)
                picture(p.number, where);
    }
    int modes = 0;
    // Goes through 2 * 5 * 6 * 2 * 2 * 3 = 720 combinations. That is cheap, because the menu state
    // is computed from its inputs alone and no control is touched.
    for (int betriebsart : {0, 1})
        for (int navStatus : {0, 1, 3, 4, 5})
            for (int planModus = 0; planModus <= 5; ++planModus)
                for (bool chest : {false, true})
                    for (bool reference : {false, true})
                        for (int logbook : {0, 2, 3}) {
                            helmshell::MenuStateInputs in;
                            in.intBetriebsart = betriebsart;
                            in.intNavStatus = navStatus;
                            in.intPlanModus = planModus;
                            in.blnSchatztruheMenue = chest;
                            in.blnReferenzSchiff = reference;
                            in.logbuchStatus = logbook;
                            const helmshell::MenuState st = helmshell::ComputeMenuState(in);
                            // Names three of the six inputs, so up to 12 combinations share one
                            // label and can report the same number again.
                            const QString where = QStringLiteral("menu state %1/%2/%3").arg(betriebsart).arg(navStatus).arg(planModus);
                            text(st.topInfoText, where);
                            text(st.menuInfoText, where);
                            text(st.quitCaption, where);
                            text(st.quitTip, where);
                            picture(st.logbookPicture, where);
                            picture(st.quitPicture, where);
                            picture(st.planfktReferencePicture, where);
                            ++modes;
                        }
    // Shows that the loops ran at all; with an empty list of inputs the check below would pass
    // without testing anything.
    EXPECT_GT(modes, 0);
    // Leaves one line for each number and place, since the chest, reference and logbook inputs are
    // not part of the label.
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// Nothing the window shows reads "?? ID=", in any mode of the menu column.
TEST_F(MainTextsTest, NoControlShowsAMissingText)
{
    EXPECT_EQ(shelltest::MissingTexts(win.window.get()), QString());
    for (int navStatus : {0, 5})
        for (int betriebsart : {0, 1})
            for (int planModus : {0, 3, 4}) {
                helmshell::MenuStateInputs in;
                in.intBetriebsart = betriebsart;
                in.intNavStatus = navStatus;
                in.intPlanModus = planModus;
                // The 12 states are applied one after another to the same window, so texts left
                // over from the mode before are examined as well.
                helmshell::ApplyMenuState(helmshell::ComputeMenuState(in), win.controls, *cfg);
                EXPECT_EQ(shelltest::MissingTexts(win.window.get()), QString())
                    << betriebsart << "/" << navStatus << "/" << planModus;
            }
    // The check itself sees a missing number.
    win.controls.label(QStringLiteral("lblMenueinfo"))->setText(helmshell::MainText(*cfg, 99999));
    // Proves that an empty result above means something: a number known to be absent has to be
    // found and reported with the name of its control.
    EXPECT_TRUE(shelltest::MissingTexts(win.window.get()).contains(QStringLiteral("lblMenueinfo: ?? ID=99999 ??")))
        << shelltest::MissingTexts(win.window.get()).toStdString();
}

// Goes the opposite way to the table walk: it starts from the layout and asks whether each cell
// has a row. A cell that nobody listed would not be noticed by a walk over the table.
TEST_F(MainTextsTest, EveryCellOfEveryButtonHasItsLine)
{
    // Cells that other steps fill: the active route point of the route stepper.
    const std::set<std::pair<std::string, int>> filledElsewhere = {{"cmdRouteEdit", 1}};
    std::set<std::pair<std::string, int>> inTable;
    for (const ControlText& row : helmshell::MainTextTable())
        inTable.insert({row.control, row.cell});
    // The places come from the computed layout, so a button added there is covered without a
    // change here.
    for (const helmshell::LayoutPlace& p : win.layout.places) {
        // Places without a grid, such as labels and panels, have no cells to look for.
        if (p.columns < 1)
            continue;
        const std::string name = p.name.toStdString();
        // Cells count from 0 to columns * rows - 1, so a grid of 2 x 5 needs rows for the cells 0
        // to 9.
        for (int c = 0; c < p.columns * p.rows; ++c) {
            if (filledElsewhere.count({name, c}))
                continue;
            // Buttons the menu state fills (quit, logbook) are listed too.
            EXPECT_TRUE(inTable.count({name, c})) << name << " cell " << c;
        }
    }
}

// One cell with its expected wording. An empty string is a demand of its own, that the cell shows
// nothing, and differs from nullptr, which skips the check.
struct Wording {
    const char* control;
    int cell;
    const char* tip;      // nullptr: not checked
    const char* caption;  // nullptr: not checked
};

// Compares with fixed strings, because the table walk resolves both sides with the same look-up
// and would accept a row that points to the wrong text number.
TEST_F(MainTextsTest, CellsCarryTheGermanWording)
{
    const Wording cases[] = {
        {"cmdKurspilot", 0, "Kurspilot ein/aus", nullptr},
        {"cmdKreuzpeilung", 0, "Kreuzpeilung", nullptr},
        {"cmdPlanung", 0, "Hier wechseln Sie in den Planungsbetrieb.", nullptr},
        {"cmdLogbuch", 0, "", nullptr},
        {"cmdPlanfkt", 0, "Kanal-Routen-Planung", nullptr},
        {"cmdPlanfkt", 3, "Referenzposition umschalten", nullptr},
        {"cmdRouten", 6, "Route laden", nullptr},
        {"cmdRouten", 7, "Route speichern", nullptr},
        {"cmdRouten", 9, "WP / Route", nullptr},
        {"cmdPeilung", 0, "----", nullptr},
        {"cmdPeilung", 5, "----", nullptr},
        {"cmdPlanort", 0, "Karte bewegen", nullptr},
        {"cmdPlanort", 4, "Karte \"North-Up\" und nicht geneigt", nullptr},
        {"pb3d", 1, "grösser zoomen", nullptr},
        {"pb3d", 4, "kleiner zoomen", nullptr},
        {"cmdEinstell", 1, "Größe des Distanzrings ändern", "+"},
        {"cmdEinstell", 3, "Größe des Distanzrings ändern", "-"},
        {"cmdMassstab", 1, "aktueller Maßstab", ""},
        {"cmdStandby", 0, "Programm deaktivieren", "Standby"},
        {"cmdKatalog", 1, "Katalog auswählen", nullptr},
        {"cmdEnde", 0, "Programm beenden", nullptr},
        {"cmdInfoFrms(1)", 0, "Wasserstraßennetz ein-/ausblenden", nullptr},
        {"cmdInfoFrms(2)", 0, "Kanal Info System - Katalog auswählen", ""},
        {"cmdSchatztruheFkt(0)", 0, "Tonnen und Feuer", nullptr},
        {"cmdSchatztruheFkt(0)", 10, "über das Programm...", nullptr},
        {"cmdSchatztruheFkt(1)", 0, "Verdant Haske Kartensatz installieren", "Karten-Import"},
        {"cmdSchatztruheFkt(1)", 1, nullptr, "K I S Daten-Import"},
        {"cmdSchatztruheFkt(1)", 2, "Systemeinstellungen", nullptr},
        {"cmdRouteEdit", 0, nullptr, "<= WP"},
        {"cmdRouteEdit", 2, nullptr, "WP =>"},
        {"prbKoppelnav", 0, "Geschwindigkeit senken", "-"},
        {"prbKoppelnav", 5, "10° nach Steuerbord", ">>"},
        {"cmdKoppelNav_Pos", 0, "Positionseingabe", "Position"},
        {"cmdKoppelNav_Ende", 0, "Koppelnavigation beenden", "Ende"},
        {"cmdFilm", 0, "Stopp", "Stopp"},
        {"cmdFilm", 1, "Start", "Start"},
        {"cmdCloseKartenwarnung", 0, nullptr, "&Schließen"},
    };
    for (const Wording& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " cell " + std::to_string(c.cell));
        helmui::fpBtn* b = buttonOf(QString::fromLatin1(c.control));
        ASSERT_NE(b, nullptr);
        b->SetCellIndex(c.cell);
        if (c.tip) {
            // The literals contain umlauts and are read as UTF-8; fromLatin1, which is enough for
            // the control names, would break them.
            EXPECT_EQ(b->CellTag(), QString::fromUtf8(c.tip));
        }
        if (c.caption) {
            EXPECT_EQ(b->Text(), QString::fromUtf8(c.caption));
        }
    }
    EXPECT_EQ(win.controls.label(QStringLiteral("lblMesspunkt"))->text(), QStringLiteral("Meßpunkt:"));
    EXPECT_EQ(win.controls.label(QStringLiteral("lblPeilung"))->text(), QStringLiteral("Kreuzpeilung"));
    EXPECT_EQ(win.controls.widget(QStringLiteral("lblKoppelNav_Vueg"))->property("Tag").toString(),
              QStringLiteral("aktuelle Geschwindigkeit"));
    // The repeat interval is a property of the pad itself, so it is asked from the pad and not
    // from the button inside.
    EXPECT_EQ(win.controls.pad(QStringLiteral("prbKoppelnav"))->TimerInterval(), 150.0);
}

// The replay button's captions read on their face: the red "Stopp" and the green "Start" each
// stand out from the face beside them by a contrast ratio of at least 3 (relative luminance).
TEST_F(MainTextsTest, ReplayCaptionsReadOnTheirFace)
{
    // Relative luminance from 0 for black to 1 for white, with green weighing most. The three
    // weights add up to 1.
    const auto luminanz = [](const QColor& c) {
        // Turns a stored colour component from 0 to 1 into linear light, since the weights apply
        // to light and not to stored values.
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    helmui::fpBtn* film = win.controls.button(QStringLiteral("cmdFilm"));
    // Sets the size before the grab, so that cell rectangles and picture belong to the same 145 x
    // 33 face.
    film->resize(145, 33);
    // Grabbed once for both cells: selecting a cell in the loop changes which colour is read, not
    // the picture already taken.
    const QImage bild = film->grab().toImage();
    for (int zelle : {0, 1}) {
        SCOPED_TRACE(zelle == 0 ? "Stopp" : "Start");
        film->SetCellIndex(zelle);
        const QColor text = helmui::ToQColor(film->ForeColor());
        const QRect r = film->CellRect(zelle);
        // The face beside the caption: left of the text, halfway down.
        const QColor flaeche = bild.pixelColor(r.left() + 6, r.center().y());
        // The added 0.05 keeps the ratio finite on black: white on black gives 1.05 / 0.05 = 21,
        // equal colours give 1.
        const double a = luminanz(text) + 0.05, b = luminanz(flaeche) + 0.05;
        // The larger value goes on top, so light text on a dark face and dark text on a light face
        // are judged alike.
        EXPECT_GE(std::max(a, b) / std::min(a, b), 3.0)
            << "caption " << text.name().toStdString() << " on face " << flaeche.name().toStdString();
    }
}

TEST_F(MainTextsTest, ColoursAndCellStatesOfTheTable)
{
    helmui::fpBtn* film = win.controls.button(QStringLiteral("cmdFilm"));
    // The text colour belongs to the cell and not to the button, so red and green are read from
    // one button after selecting each cell.
    film->SetCellIndex(0);
    EXPECT_EQ(film->ForeColor(), helmui::RGB(255, 0, 0));
    film->SetCellIndex(1);
    EXPECT_EQ(film->ForeColor(), helmui::RGB(0, 255, 0));
    helmui::fpBtn* chest1 = win.controls.button(QStringLiteral("cmdSchatztruheFkt(1)"));
    chest1->SetCellIndex(0);
    // Expected from the theme function and not as a number, so the check holds for whichever theme
    // cfg has set.
    EXPECT_EQ(chest1->ForeColor(), ZRM3Cfg::LabelForeColor(*cfg));
    helmui::fpBtn* standby = win.controls.button(QStringLiteral("cmdStandby"));
    standby->SetCellIndex(0);
    EXPECT_EQ(standby->ForeColor(), helmui::RGB(255, 255, 0));
    // The menu colour of the grid set-up is replaced by the theme's button colour.
    helmui::fpBtn* mob = win.controls.button(QStringLiteral("cmdMob"));
    mob->SetCellIndex(0);
    EXPECT_EQ(mob->BackColor(), ZRM3Cfg::ButtonBackColor(*cfg));
    // The job-status control's own button keeps its grey face.
    helmui::fpBtn* job = win.controls.jobStatus()->cmdJob();
    job->SetCellIndex(0);
    EXPECT_EQ(job->BackColor(), helmui::OleColor(11842740));
}

TEST_F(MainTextsTest, BalloonShowsTheCellTagOnlyWhileToolTipsAreOn)
{
    helmui::fpBtn* pilot = win.controls.button(QStringLiteral("cmdKurspilot"));
    // Given in the button's own coordinates, as the balloon uses the point to find the cell below
    // it.
    const QPoint inside = pilot->CellRect(0).center();
    helmshell::ApplyToolTipSetting(win.controls, win.balloon, true);
    EXPECT_EQ(win.balloon->TipTextFor(pilot, inside), QStringLiteral("Kurspilot ein/aus"));
    EXPECT_EQ(win.balloon->BackColor(), helmui::RGB(255, 255, 0));
    helmshell::ApplyToolTipSetting(win.controls, win.balloon, false);
    // The tag is still in the cell; switching tool tips off silences the balloon without clearing
    // the texts, so they can be switched on again.
    EXPECT_EQ(win.balloon->TipTextFor(pilot, inside), QString());
    // The logbook button shows no tool tip in any mode.
    helmshell::ApplyToolTipSetting(win.controls, win.balloon, true);
    helmui::fpBtn* log = win.controls.button(QStringLiteral("cmdLogbuch"));
    // The tool tips are on again at this point, so the empty result comes from the cell, whose tag
    // is an empty string.
    EXPECT_EQ(win.balloon->TipTextFor(log, log->CellRect(0).center()), QString());
}

// Covers the rule that a face as high as its cell but narrower is widened to it, while other
// pictures are returned untouched.
TEST(FitFaceToCell, WidensNarrowFacesAndLeavesTheRest)
{
    const QPixmap small = clsZRM3Cfg::PictureByNumber(541);  // 48 x 35
    ASSERT_EQ(small.size(), QSize(48, 35));
    const QPixmap wide = helmshell::FitFaceToCell(small, QSize(72, 35));
    EXPECT_EQ(wide.size(), QSize(72, 35));
    // The middle of the face is the original's middle, not stretched.
    const QImage a = small.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage b = wide.toImage().convertToFormat(QImage::Format_ARGB32);
    // Going from 48 to 72 pixels adds 12 on each side, so column 36 of the wide face is column 36
    // - 12 = 24 of the small one. A stretched picture would not keep this for the other columns.
    EXPECT_EQ(b.pixel(36, 17), a.pixel(24, 17));
    // A face of the cell's size, a small symbol and a null picture stay as they are.
    const QPixmap full = clsZRM3Cfg::PictureByNumber(540);
    // An equal cacheKey means that the same pixmap comes back, not a redrawn copy that merely
    // looks the same.
    EXPECT_EQ(helmshell::FitFaceToCell(full, QSize(144, 35)).cacheKey(), full.cacheKey());
    // The same 48 x 35 picture is left alone here, because it is lower than the 105 pixels of the
    // cell and so counts as a symbol.
    EXPECT_EQ(helmshell::FitFaceToCell(small, QSize(144, 105)).cacheKey(), small.cacheKey());
    EXPECT_TRUE(helmshell::FitFaceToCell(QPixmap(), QSize(72, 35)).isNull());
}

// Writes the table into a set with a single control. The rows without a control have to be
// reported and passed over, and the one control present still has to get its text.
TEST_F(MainTextsTest, MissingControlsAreReportedNotFatal)
{
    helmshell::MainControls few;
    // Given the fixture's window as parent, which deletes it together with its other children.
    auto* only = new helmui::fpBtn(win.window.get());
    only->resize(144, 35);
    few.add(QStringLiteral("cmdMob"), only);
    // The grid has to exist before the texts are written, since they go into its cells.
    modZRMConst::SetupButtonCellGrid(*only, 1, 1, 2);
    // A null balloon is allowed: the texts are written without one.
    const helmshell::ControlTextsResult r = helmshell::SetControlTexts(few, *cfg, nullptr);
    EXPECT_FALSE(r.missingControls.empty());
    only->SetCellIndex(0);
    EXPECT_TRUE(only->CellTag().startsWith(QStringLiteral("Kanal Info System")));
}

}  // namespace

namespace {

// At 120 x 60 the window is narrower than the 148 pixels of the menu column, so many places lie
// partly or wholly outside it. Building, writing the texts and drawing still have to run to the
// end.
TEST_F(MainTextsTest, ATinyScreenStillBuildsTheWholeWindow)
{
    // A second window beside the one of the fixture; both use the same configuration object.
    shelltest::TestMainWindow tiny;
    tiny.build(QSize(120, 60), *cfg);
    EXPECT_TRUE(tiny.texts.missingControls.empty());
    tiny.window->show();
    // Grabbing makes the window and its children paint, which exercises the drawing code at these
    // sizes.
    EXPECT_FALSE(tiny.window->grab().isNull());
}

}  // namespace
