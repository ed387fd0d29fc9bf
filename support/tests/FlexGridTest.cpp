// The grid of the program: shape and contents, the cursor, activated rows, the search by data
// value, edits that a handler may refuse, suspended painting and the colours of the formatting.
#include "support/controls/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using helmui::FlexGrid;

namespace {

// A grid with a fixed heading row and a fixed name column over three value rows.
class FlexGridTest : public ::testing::Test {
protected:
    // The heading becomes row 0 and the values rows 1 to 3, with row data 10, 20 and 30; row 0
    // gets no row data. Of the three columns, "Fahrt" fills two and "Kurs" brings four texts,
    // which covers rows that are too short and too long.
    void SetUp() override
    {
        grid.resize(300, 200);
        grid.SetCols(3);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.AddItem(QStringLiteral("\tWert\tEinheit"));
        grid.AddItem(QStringLiteral("Tiefe\t4,5\tm"));
        grid.AddItem(QStringLiteral("Fahrt\t6,1"));
        grid.AddItem(QStringLiteral("Kurs\t270\t°\tzu viel"));
        for (int r = 1; r < grid.Rows(); ++r)
            grid.SetRowData(r, r * 10);
    }
    // The point is in viewport coordinates, so mouse events made from it must go to
    // grid.viewport() and not to the grid itself.
    QPoint cellCentre(int row, int col)
    {
        return grid.visualRect(grid.Model()->index(row, col)).center();
    }
    FlexGrid grid;
};

}  // namespace

TEST_F(FlexGridTest, RowsKeepTheirTextsAndDataValues)
{
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("m"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QString()) << "a short row leaves the rest empty";
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("°")) << "texts beyond the columns are dropped";
    EXPECT_EQ(grid.TextMatrix(9, 0), QString()) << "outside the grid";

    grid.SetCellData(2, 1, 6.1);
    EXPECT_EQ(grid.CellData(2, 1).toDouble(), 6.1);
    // A cell whose data was not set gives an invalid QVariant, even though its neighbour in the
    // row has a value.
    EXPECT_FALSE(grid.CellData(2, 2).isValid());
    EXPECT_EQ(grid.RowData(3).toInt(), 30);

    // Inserting before a row moves the later rows with their data.
    EXPECT_EQ(grid.AddItem(QStringLiteral("Wind\t12"), 2), 2);
    // "Fahrt" was row 2 with data 20; the insertion at 2 pushes it to row 3, and its data has to
    // follow. RemoveItem(2) then brings it back.
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("Fahrt"));
    EXPECT_EQ(grid.RowData(3).toInt(), 20);
    grid.RemoveItem(2);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Fahrt"));

    // Column and cell alignment: the cell's own wins.
    grid.SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid.SetCellAlignment(2, 1, Qt::AlignCenter);
    EXPECT_EQ(grid.CellAlignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid.CellAlignment(2, 1), Qt::AlignCenter);
    // The model has to report the same alignment as the accessor, since the view asks the model
    // when it draws.
    EXPECT_EQ(grid.Model()->data(grid.Model()->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    // Dropping all rows takes the fixed row as well, and the cursor falls back to -1, its value
    // for "no row".
    grid.SetRows(0);
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Row(), -1);
}

TEST_F(FlexGridTest, SearchByDataValue)
{
    // The start row is itself searched (20 from row 2 gives 2) and the search does not wrap (20
    // from row 3 gives -1). A negative start begins at the top. An invalid QVariant finds row 0,
    // because SetUp gives the heading no row data.
    const struct { QVariant value; int start; int row; } cases[] = {
        {20, 0, 2}, {20, 2, 2}, {20, 3, -1}, {99, 0, -1}, {10, -5, 1}, {QVariant(), 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.FindRow(c.value, c.start), c.row) << c.value.toString().toStdString();
}

TEST_F(FlexGridTest, CursorStaysOffFixedCellsAndListSelectsWholeRows)
{
    EXPECT_EQ(grid.Row(), -1) << "nothing taken yet";
    EXPECT_FALSE(grid.SetCursor(0, 1)) << "fixed row";
    EXPECT_FALSE(grid.SetCursor(1, 0)) << "fixed column";
    EXPECT_FALSE(grid.SetCursor(4, 1)) << "beyond the rows";
    // The spy is created after the refused calls, so its count covers SetRow(2) alone: one signal,
    // though row and column both change.
    QSignalSpy moved(&grid, &FlexGrid::RowColChange);
    EXPECT_TRUE(grid.SetRow(2));
    EXPECT_EQ(grid.Row(), 2);
    // SetRow names no column; coming from "no cursor" it lands in column 1, the first one that is
    // not fixed.
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(moved.count(), 1);

    grid.SetAuswahl(FlexGrid::Auswahl::Zeile);
    grid.SetRow(3);
    // The cursor is in column 1, so a selected cell in column 2 shows that the whole row is taken,
    // and row 2 must have let go of its selection.
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.Model()->index(3, 2)));
    EXPECT_FALSE(grid.selectionModel()->isSelected(grid.Model()->index(2, 1)));
    // Fixed cells carry no selectable flag, which keeps the name column out of a selected row.
    EXPECT_FALSE(grid.Model()->flags(grid.Model()->index(3, 0)) & Qt::ItemIsSelectable);
}

TEST_F(FlexGridTest, DoubleClickAndReturnActivateRowsButNotFixedOnes)
{
    grid.show();
    // The clicks below are aimed by visualRect, so the window must be up and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy activated(&grid, &FlexGrid::RowActivated);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    EXPECT_EQ(activated.count(), 1) << "the heading row";

    // Return works on the cursor's row, not on the one last clicked, hence the move to row 3
    // before the key.
    grid.SetRow(3);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated[1][0].toInt(), 3);
}

TEST_F(FlexGridTest, CheckCellsToggleByClickSpaceAndReturnOnlyWhenAsked)
{
    using helmui::ZellenCheck;
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.SetCellCheck(1, 1, ZellenCheck::Ja);
    grid.SetCellCheck(2, 1, ZellenCheck::Nein);
    grid.SetCellCheck(0, 1, ZellenCheck::Nein);  // fixed: shown, never toggled
    EXPECT_EQ(grid.Model()->data(grid.Model()->index(1, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    // An unset check state must come back invalid rather than as Unchecked; with Unchecked the
    // view would draw an empty box in the cell.
    EXPECT_FALSE(grid.Model()->data(grid.Model()->index(3, 1), Qt::CheckStateRole).isValid());
    QSignalSpy toggled(&grid, &FlexGrid::CheckToggled);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    EXPECT_EQ(grid.CellCheck(1, 1), ZellenCheck::Ja) << "toggling is off";

    grid.SetCheckToggle(true);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    EXPECT_EQ(grid.CellCheck(1, 1), ZellenCheck::Nein);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    EXPECT_EQ(grid.CellCheck(1, 1), ZellenCheck::Ja);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    EXPECT_EQ(grid.CellCheck(0, 1), ZellenCheck::Nein);
    // Cell (2,1) starts as Nein, so Space has to give Ja and Return has to give Nein again.
    grid.SetCursor(2, 1);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(grid.CellCheck(2, 1), ZellenCheck::Ja);
    QSignalSpy activated(&grid, &FlexGrid::RowActivated);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.CellCheck(2, 1), ZellenCheck::Nein);
    EXPECT_EQ(activated.count(), 0) << "Return on a check cell toggles instead";
    grid.SetCursor(2, 2);  // a cell without a check box
    QTest::keyClick(&grid, Qt::Key_Space);
    QTest::keyClick(&grid, Qt::Key_Return);
    // Space does nothing here and Return falls through to activating the row, so the count rises
    // by one.
    EXPECT_EQ(activated.count(), 1);
    // Two clicks on (1,1), then Space and Return on (2,1), make four; the click while toggling was
    // off and the click on the fixed cell send nothing.
    EXPECT_EQ(toggled.count(), 4);
}

TEST_F(FlexGridTest, EditsStartOnlyWhereAllowed)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_FALSE(grid.EditCell(1, 1)) << "not editable";
    grid.SetEditable(true);
    EXPECT_FALSE(grid.EditCell(1, 0)) << "fixed cell";

    int asked = 0;
    // The handler is connected after the first two refusals, so these do not enter the count.
    // Setting cancel for column 2 alone leaves column 1 editable.
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [&](int, int col, bool& cancel) {
        ++asked;
        cancel = col == 2;
    });
    EXPECT_FALSE(grid.EditCell(1, 2)) << "refused by the handler";
    EXPECT_FALSE(grid.Editing());

    // Typing over an allowed cell changes its text.
    grid.SetCursor(2, 1);
    // The key goes to the grid, not to an editor: typing on the cursor's cell must open the editor
    // and pass the 7 on to it.
    QTest::keyClick(&grid, Qt::Key_7);
    EXPECT_TRUE(grid.Editing());
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The 7 is already in the editor, so these keys complete it to "7,5"; had the old text "6,1"
    // stayed, the result would differ.
    QTest::keyClicks(editor, QStringLiteral(",5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view takes the text on its next round
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("7,5"));
    // One question came from EditCell(1, 2) and one from typing the 7; the keys typed into the
    // open editor ask nothing more.
    EXPECT_EQ(asked, 2);

    // A refused cell ignores typing.
    grid.SetCursor(1, 2);
    QTest::keyClicks(&grid, QStringLiteral("km"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("m"));
}

TEST_F(FlexGridTest, ColumnsFitTheirTexts)
{
    grid.SetTextMatrix(1, 1, QStringLiteral("ein sehr langer Wert in der Spalte"));
    grid.SetColWidth(1, 20);
    EXPECT_EQ(grid.ColWidth(1), 20);
    // The arguments are the first and the last column, both included, as the checks of columns 0
    // and 1 show.
    grid.AutoSize(0, 1);
    // Strictly greater, because the column needs some room around the text as well.
    EXPECT_GT(grid.ColWidth(1), grid.fontMetrics().horizontalAdvance(grid.TextMatrix(1, 1)));
    EXPECT_LT(grid.ColWidth(0), grid.ColWidth(1));
}

TEST_F(FlexGridTest, SuspendedPaintingAndTheColoursOfTheFormatting)
{
    grid.SetRedraw(false);
    EXPECT_FALSE(grid.updatesEnabled());
    grid.SetRedraw(true);
    EXPECT_TRUE(grid.updatesEnabled());

    // The formatting sets the colours by property name.
    grid.setProperty("BackColorFixed", QVariant::fromValue<qlonglong>(helmui::RGB(0, 0, 128)));
    grid.setProperty("BackColorBkg", QVariant::fromValue<qlonglong>(helmui::RGB(200, 210, 220)));
    grid.setProperty("BackColorSel", QVariant::fromValue<qlonglong>(helmui::RGB(0, 128, 0)));
    grid.setProperty("GridColorFixed", QVariant::fromValue<qlonglong>(helmui::RGB(255, 0, 0)));
    EXPECT_EQ(grid.BackColorFixed(), helmui::RGB(0, 0, 128));
    grid.SetAuswahl(FlexGrid::Auswahl::Zeile);
    // Puts the cursor in row 2, so that rows 1 and 3 keep the plain cell colour to compare with.
    grid.SetRow(2);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Grabs the viewport rather than the grid, so that the coordinates from visualRect fit the
    // image without an offset for the frame.
    const QImage img = grid.viewport()->grab().toImage();
    QDir().mkpath(QStringLiteral(HELM_BINARY_DIR "/screens"));
    img.save(QStringLiteral(HELM_BINARY_DIR "/screens/FlexGrid.png"));
    // Samples three pixels in from the cell's top left corner, clear of the grid lines at its
    // edges.
    const auto at = [&](int row, int col, int dx = 0) {
        return img.pixelColor(grid.visualRect(grid.Model()->index(row, col)).topLeft() + QPoint(3 + dx, 3));
    };
    EXPECT_EQ(at(0, 1), QColor(0, 0, 128)) << "fixed row";
    EXPECT_EQ(at(1, 0), QColor(0, 0, 128)) << "fixed column";
    EXPECT_EQ(at(1, 1), QColor(255, 255, 255)) << "cell";
    const QColor sel = at(2, 1);
    // The selected row may differ by up to 4 in each channel from (0, 128, 0); the other colours
    // are compared exactly.
    EXPECT_TRUE(std::abs(sel.red()) <= 4 && std::abs(sel.green() - 128) <= 4 && std::abs(sel.blue()) <= 4)
        << "selected row " << sel.name().toStdString();
    const QRect fixed = grid.visualRect(grid.Model()->index(1, 0));
    // QRect::right() is the last pixel column inside the cell, and that is where the line between
    // fixed cells is expected.
    EXPECT_EQ(img.pixelColor(fixed.right(), fixed.center().y()), QColor(255, 0, 0)) << "fixed line";
    // Three columns and four rows do not fill the 300 by 200 grid, so its bottom right corner
    // shows the background.
    EXPECT_EQ(img.pixelColor(img.width() - 3, img.height() - 3), QColor(200, 210, 220))
        << "beside the cells";
}

// ---- lists: outline nodes, hidden rows, looks and searches -----------------------------------

namespace {

// A header row over two nodes with two and one rows beneath, and a row after them:
// 0 header, 1 node A, 2 a1, 3 a2, 4 node B, 5 b1.
class FlexGridListTest : public ::testing::Test {
protected:
    // The texts start with a tab, so column 0 stays empty for the node boxes and the names are in
    // column 1. Row data equals the starting row number, which lets a test tell after a sort where
    // a row came from.
    void SetUp() override
    {
        grid.resize(300, 300);
        grid.SetCols(3);
        grid.SetFixedRows(1);
        grid.AddItem(QStringLiteral("\tName\tkm"));
        for (const char* t : {"\tA\t3", "\ta1\t10", "\ta2\t2", "\tB\t7", "\tb1\t1"})
            grid.AddItem(QString::fromLatin1(t));
        grid.SetRowOutlineLevel(1, 1);
        grid.SetRowOutlineLevel(4, 1);
        for (int r = 1; r < grid.Rows(); ++r)
            grid.SetRowData(r, r);
    }
    // Joins the names of the visible rows, heading included, so that one comparison shows which
    // rows are hidden and in what order the rest stand.
    QString shown() const
    {
        QStringList s;
        for (int r = 0; r < grid.Rows(); ++r)
            if (grid.RowVisible(r))
                s << grid.TextMatrix(r, 1);
        return s.join(' ');
    }
    FlexGrid grid;
};

}  // namespace

TEST_F(FlexGridListTest, CollapsingHidesTheRowsUpToTheNextNodeAndAsksFirst)
{
    QList<std::pair<int, bool>> asked;
    bool refuse = false;
    QObject::connect(&grid, &FlexGrid::BeforeCollapse, [&](int row, bool collapse, bool& cancel) {
        asked << std::pair{row, collapse};
        cancel = refuse;
    });
    // The end is the last row beneath the node, not the next node: node A in row 1 covers rows 2
    // and 3, and row 4 is node B.
    EXPECT_EQ(grid.OutlineEnd(1), 3);
    EXPECT_TRUE(grid.SetIsCollapsed(1, true));
    EXPECT_EQ(shown(), "Name A B b1");
    EXPECT_FALSE(grid.SetIsCollapsed(1, true)) << "no change";
    EXPECT_FALSE(grid.SetIsCollapsed(2, true)) << "no node";
    // With the handler refusing, the call returns false and the node stays collapsed, although the
    // change itself would be valid.
    refuse = true;
    EXPECT_FALSE(grid.SetIsCollapsed(1, false));
    EXPECT_EQ(shown(), "Name A B b1");
    refuse = false;
    // A row hidden by the program stays hidden when its node opens.
    grid.SetRowHidden(3, true);
    // a1 comes back and a2 does not: the program's hidden flag and the node's covering are kept
    // apart, and a row shows when neither applies.
    EXPECT_TRUE(grid.SetIsCollapsed(1, false));
    EXPECT_EQ(shown(), "Name A a1 B b1");
    // Collapsing, the refused opening and the accepted one make three questions; the calls that
    // change nothing or name no node must not reach the handler.
    EXPECT_EQ(asked, (QList<std::pair<int, bool>>{{1, true}, {1, false}, {1, false}}));
    // A row inserted under a collapsed node is covered too.
    grid.SetIsCollapsed(4, true);
    // The new row goes to the end, beneath the collapsed B, and must not show; a2 is still missing
    // because of its own flag.
    grid.AddItem(QStringLiteral("\tb2\t5"));
    EXPECT_EQ(shown(), "Name A a1 B");
}

TEST_F(FlexGridListTest, TheBoxInColumnZeroTogglesTheNode)
{
    // Gives column 0 the width for the box, since its cells have no text of their own.
    grid.SetColWidth(0, 20);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // A row that is not a node has a null rectangle, so there is nothing to click.
    EXPECT_TRUE(grid.OutlineBoxRect(2).isNull());
    const QRect box = grid.OutlineBoxRect(4);
    ASSERT_FALSE(box.isNull());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(grid.IsCollapsed(4));
    // MouseRow() has to hold the row of the click, also when the click went to a box and not to a
    // cell's text.
    EXPECT_EQ(grid.MouseRow(), 4);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.OutlineBoxRect(4).center());
    EXPECT_FALSE(grid.IsCollapsed(4));
    // A node with nothing below it up to the next node, or at the end, has no box.
    grid.SetRowOutlineLevel(5, 1);
    grid.AddItem(QStringLiteral("	C	4"), 4);
    grid.SetRowOutlineLevel(4, 1);
    EXPECT_TRUE(grid.OutlineBoxRect(4).isNull()) << "followed by the next node";
    EXPECT_TRUE(grid.OutlineBoxRect(6).isNull()) << "the last row";
    EXPECT_FALSE(grid.OutlineBoxRect(1).isNull());
    QApplication::processEvents();
    const QImage img = grid.viewport()->grab().toImage();
    // Counts the dark pixels (lightness below 80) in the left 12 columns of a cell. Column 0 has
    // no text, so dark pixels there come from a box.
    const auto dunkel = [&](const QRect& zelle) {
        int n = 0;
        for (int y = zelle.top(); y <= zelle.bottom(); ++y)
            for (int x = zelle.left(); x < zelle.left() + 12; ++x)
                n += img.pixelColor(x, y).lightness() < 80;
        return n;
    };
    EXPECT_GT(dunkel(grid.visualRect(grid.Model()->index(1, 0))), 10) << "the box of a node with rows";
    EXPECT_EQ(dunkel(grid.visualRect(grid.Model()->index(4, 0))), 0) << "no box";
}

TEST_F(FlexGridListTest, HiddenFlagsHeightsAndLooksMoveWithTheirRowsWhenSorted)
{
    // A and B lose the level 1 from SetUp, so the sort works on five rows of the same kind.
    grid.SetRowOutlineLevel(1, -1);
    grid.SetRowOutlineLevel(4, -1);
    grid.SetRowHidden(2, true);            // a1, km 10
    grid.SetRowHeight(3, 33);              // a2, km 2
    grid.SetCellFontBold(5, 1, true);      // b1, km 1
    grid.SetCellFontItalic(5, 1, true);
    grid.SetCellFontSize(5, 1, 11);
    // The last two arguments are the end row and column of a range: here row 4, columns 0 to 2.
    // The check after the sort looks at column 2, its far end.
    grid.SetCellBackColor(4, 0, QColor(255, 255, 0), 4, 2);
    grid.SetRow(3);
    // By number the km values run 10, 7, 3, 2, 1, which gives a1 B A a2 b1. Compared as text, 10
    // would fall behind 2 and a1 would end up fourth.
    grid.Sort(2, true, true);
    QStringList order;
    for (int r = 0; r < grid.Rows(); ++r)
        order << grid.TextMatrix(r, 1);
    EXPECT_EQ(order.join(' '), "Name a1 B A a2 b1") << "numbers descending, the header stays";
    // a1 went from row 2 to row 1, a2 from 3 to 4 and B from 4 to 2, while b1 stayed in 5. The
    // checks below look for the flag, height, looks and data at these new places.
    EXPECT_TRUE(grid.RowHidden(1));
    EXPECT_FALSE(grid.RowVisible(1));
    EXPECT_EQ(grid.RowHeight(4), 33);
    EXPECT_TRUE(grid.CellFontBold(5, 1));
    EXPECT_TRUE(grid.CellFontItalic(5, 1));
    EXPECT_EQ(grid.CellFontSize(5, 1), 11);
    EXPECT_EQ(grid.CellBackColor(2, 2), QColor(255, 255, 0));
    EXPECT_EQ(grid.RowData(4).toInt(), 3);
    EXPECT_EQ(grid.Row(), 4) << "the cursor stays on its row";
    // An insertion before a hidden row moves its flag along.
    grid.AddItem(QStringLiteral("\tneu"), 1);
    EXPECT_TRUE(grid.RowHidden(2));
    EXPECT_FALSE(grid.RowHidden(1));
}

TEST_F(FlexGridListTest, RowSearchByText)
{
    // cs asks for matching case and whole for the full cell text; row is the expected hit or -1.
    struct Fall {
        const char* text;
        int start;
        bool cs, whole;
        int row;
    };
    // The search runs in column 1, from start on. "a" finds "A" in row 1 when case is ignored, but
    // a2 when started at row 3. "b" as a whole text fits "B" in row 4 without regard to case; with
    // it, neither "B" nor "b1" matches.
    for (const Fall& f : std::initializer_list<Fall>{{"a", 1, false, false, 1},
                                                     {"A1", 1, false, false, 2},
                                                     {"A1", 1, true, false, -1},
                                                     {"a", 3, false, false, 3},
                                                     {"b", 1, false, true, 4},
                                                     {"b", 1, true, true, -1},
                                                     {"x", 1, false, false, -1}})
        EXPECT_EQ(grid.FindRowText(QString::fromLatin1(f.text), f.start, 1, f.cs, f.whole), f.row) << f.text;
}

TEST_F(FlexGridListTest, TopRowAndClear)
{
    // The 40 extra rows make 46, far more than 300 pixels can show, so row 20 can really scroll to
    // the top.
    for (int i = 0; i < 40; ++i)
        grid.AddItem(QStringLiteral("\tz%1").arg(i));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.TopRow(), 1) << "the first row below the fixed one";
    grid.SetTopRow(20);
    EXPECT_EQ(grid.TopRow(), 20);
    // Clear() has to forget the hidden flag along with the columns; if it stayed, column 2 would
    // be hidden again as soon as SetCols(3) creates it anew.
    grid.SetColHidden(2, true);
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 0);
    grid.SetCols(3);
    EXPECT_FALSE(grid.ColHidden(2));
}

TEST_F(FlexGridListTest, AutoSizeFitsTheWidestTextNotTheLongest)
{
    // Many narrow letters against few wide ones, in a bold cell too; hidden rows do not count.
    grid.SetTextMatrix(2, 1, QStringLiteral("iiiiiiiiiiii"));
    grid.SetTextMatrix(3, 1, QStringLiteral("WWWWWWWW"));
    grid.SetTextMatrix(5, 1, QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMM"));
    // Hides the row with the widest text; if it were measured, the upper bound below would fail.
    grid.SetRowHidden(5, true);
    grid.SetCellFontBold(4, 1, true);
    grid.SetTextMatrix(4, 1, QStringLiteral("WWWWWWWW"));
    grid.AutoSize(0, 2);
    const QFontMetrics fm(grid.font());
    EXPECT_GT(grid.ColWidth(1), fm.horizontalAdvance(QStringLiteral("WWWWWWWW")));
    EXPECT_LT(grid.ColWidth(1), fm.horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMM")));
    // Row 4 holds the same eight letters in bold, so the width must also satisfy the metrics of
    // the bold font, not just those of the grid's own.
    QFont fett = grid.font();
    fett.setBold(true);
    EXPECT_GE(grid.ColWidth(1), QFontMetrics(fett).horizontalAdvance(QStringLiteral("WWWWWWWW")));
    EXPECT_GE(grid.ColWidth(0), 12) << "room for the +/- box of the nodes";
}

// The edit events of the dialogs: an edit moved to another column with a first text of its own,
// a typed text changed or refused on its way into the cell, and the end of the edit reported once
// the editor is gone (so that its handler may fill the grid anew).
TEST_F(FlexGridTest, EditsMoveValidateAndReportTheirEnd)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.SetEditable(true);
    QStringList events;
    // Column and text come by reference, so the handler can redirect the edit before the editor
    // opens. The event is noted before the change and therefore names the column that was asked
    // for.
    QObject::connect(&grid, &FlexGrid::StartEdit, [&](int row, int& col, QString& text) {
        events << QStringLiteral("start %1,%2 '%3'").arg(row).arg(col).arg(text);
        // Redirects column 1 alone; edits started in column 2 keep their cell and first text.
        if (col == 1) {
            col = 2;
            text = QStringLiteral("Einheit von ") + grid.TextMatrix(row, 0);
        }
    });
    // The text is noted before it is trimmed, so the log holds what was typed, such as "  cm ",
    // while the cell gets "cm".
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int row, int col, QString& text, bool& cancel) {
        events << QStringLiteral("validate %1,%2 '%3'").arg(row).arg(col).arg(text);
        cancel = text.contains(QLatin1Char('!'));
        text = text.trimmed();
    });
    // The log includes Editing(), and the expected "editing 0" shows that the editor is already
    // closed when the handler runs.
    QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int row, int col) {
        events << QStringLiteral("after %1,%2 editing %3").arg(row).arg(col).arg(grid.Editing());
        // The handler may rebuild the rows.
        grid.SetTextMatrix(row, 0, grid.TextMatrix(row, 0).toUpper());
    });

    // Types into the editor of the current cell and ends with Return; the events are processed
    // because the end of the edit arrives on a later round. An ASSERT in here leaves just the
    // lambda, so the loop checks the editor itself too.
    const auto commit = [&](const QString& typed) {
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };

    // The cases build on each other: the third finds "cm" in cell (1,2) because the first put it
    // there, so their order matters.
    struct Case {
        int row, col;
        QString firstText;   // what the editor starts with
        QString typed;
        int cellCol;         // where the edit ran
        QString cell;        // that cell's text afterwards
    } cases[] = {
        // Moved from the value column to the unit column, with a first text of the handler's.
        {1, 1, QStringLiteral("Einheit von Tiefe"), QStringLiteral("  cm "), 2, QStringLiteral("cm")},
        // Started in the unit column itself: the cell's text comes first.
        {2, 2, QString(), QStringLiteral("kn"), 2, QStringLiteral("kn")},
        // Refused on its way in: the old text stays, the end is reported all the same.
        {1, 2, QStringLiteral("cm"), QStringLiteral("m!"), 2, QStringLiteral("cm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        events.clear();
        ASSERT_TRUE(grid.EditCell(c.row, c.col));
        // The cursor has to follow the redirected edit; otherwise indexWidget(currentIndex())
        // below would look for the editor in the wrong cell.
        EXPECT_EQ(grid.Col(), c.cellCol);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.firstText);
        commit(c.typed);
        EXPECT_FALSE(grid.Editing());
        EXPECT_EQ(grid.TextMatrix(c.row, c.cellCol), c.cell);
        // Exactly start, validate and after, in this order, and also when the validation refuses
        // the text.
        ASSERT_EQ(events.size(), 3) << events.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(events[1], QStringLiteral("validate %1,%2 '%3'").arg(c.row).arg(c.cellCol).arg(c.typed));
        EXPECT_EQ(events[2], QStringLiteral("after %1,%2 editing 0").arg(c.row).arg(c.cellCol));
    }
    // Upper case was written by the AfterEdit handler, which shows that a change it makes to the
    // grid lasts.
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("TIEFE"));

    // An edit left with Esc takes nothing and reports no end.
    events.clear();
    ASSERT_TRUE(grid.EditCell(2, 2));
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("weg"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("kn"));
    // The one event is the start: Esc skips the validation as well as the report of the end.
    EXPECT_EQ(events.size(), 1);
}
