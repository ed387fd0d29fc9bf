// The grid's merging of equal neighbouring cells under each merge mode, and its cell formats.
#include "support/controls/FlexGrid.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using helmui::FlexGrid;

namespace {

// Checks which equal neighbouring cells the grid joins, how joined cells affect column widths, and
// how cell formats are stored and painted. The table cases fill a grid, set the mode and the
// flags, compare the computed areas, and then apply them and read the spans back from the table
// view. The later tests use small grids of their own and compare measured text widths and grabbed
// pixels.
struct MergeFall {
    const char* name;
    int mode;
    std::vector<const char*> zeilen;  // tab-separated rows
    std::vector<int> mergeCols;
    std::vector<int> mergeRows;
    std::vector<QRect> erwartet;      // QRect(left col, top row, width, height)
};
using helmtest::PrintTo;   // the cases print as their names

class FlexGridMergeTest : public ::testing::TestWithParam<MergeFall> {};

TEST_P(FlexGridMergeTest, MergedAreas)
{
    const MergeFall& f = GetParam();
    FlexGrid grid;
    grid.SetCols(3);
    for (const char* z : f.zeilen)
        grid.AddItem(QString::fromUtf8(z));
    // Mode and flags work together: under MergeFree a column of equal texts still stays unmerged
    // until its own flag is set.
    grid.SetMergeCells(f.mode);
    for (int c : f.mergeCols)
        grid.SetMergeCol(c, true);
    for (int r : f.mergeRows)
        grid.SetMergeRow(r, true);
    // The vectors are compared in order, so expected areas must be listed by top row, then by left
    // column.
    EXPECT_EQ(grid.MergedAreas(), f.erwartet) << f.name;
    grid.ApplyMerges();
    for (const QRect& a : f.erwartet) {
        EXPECT_EQ(grid.rowSpan(a.top(), a.left()), a.height()) << f.name;
        EXPECT_EQ(grid.columnSpan(a.top(), a.left()), a.width()) << f.name;
        // Asking from the last cell shows that a covered cell leads to its whole area. QRect's
        // bottom is top + height - 1, so QRect(0, 1, 1, 2) is asked at row 2, column 0.
        EXPECT_EQ(grid.MergedRange(a.bottom(), a.right()), a) << f.name;
    }
}

// In "free columns" column 0 reads 1, 2, 2 and merges rows 1 and 2, while column 1 reads a, a, b
// and merges rows 0 and 1 across that change. Under MergeRestrictAll the four equal 06:00 cells
// split at row 2, where the left column changes. The names hold blanks and colons, which test
// names may not, so the index names the test; a case put in between renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Modes, FlexGridMergeTest,
    ::testing::Values(
        MergeFall{"never", FlexGrid::MergeNever, {"1\ta\tx", "1\ta\tx"}, {0, 1, 2}, {}, {}},
        MergeFall{"free columns", FlexGrid::MergeFree, {"1\ta\tx", "2\ta\tx", "2\tb\tx"}, {0, 1, 2}, {},
                  {QRect(1, 0, 1, 2), QRect(2, 0, 1, 3), QRect(0, 1, 1, 2)}},
        MergeFall{"only flagged columns", FlexGrid::MergeFree, {"1\ta\tx", "1\ta\tx"}, {1}, {},
                  {QRect(1, 0, 1, 2)}},
        MergeFall{"empty and blank cells never merge", FlexGrid::MergeFree, {"1\t \tx", "1\t \ty"}, {1}, {}, {}},
        MergeFall{"restrict all: not across the left column's runs", FlexGrid::MergeRestrictAll,
                  {"1\tMo\t06:00", "1\tMo\t06:00", "2\tDi\t06:00", "2\tDi\t06:00"}, {0, 1, 2}, {},
                  {QRect(0, 0, 1, 2), QRect(1, 0, 1, 2), QRect(2, 0, 1, 2), QRect(0, 2, 1, 2),
                   QRect(1, 2, 1, 2), QRect(2, 2, 1, 2)}},
        MergeFall{"restrict rows: columns merge freely", FlexGrid::MergeRestrictRows,
                  {"Neujahr\t10:00\tx", "Ostern\t10:00\ty"}, {0, 1, 2}, {}, {QRect(1, 0, 1, 2)}},
        MergeFall{"merge row across columns", FlexGrid::MergeFree, {"a\tb\tb"}, {}, {0}, {QRect(1, 0, 2, 1)}},
        MergeFall{"restrict rows stops a row merge below unmerged cells", FlexGrid::MergeRestrictRows,
                  {"a\tb\tc", "a\tb\tb"}, {}, {1}, {}}),
    [](const auto& info) { return "Fall" + std::to_string(info.index); });

// A text merged across columns needs their room together: it widens none of them on its own,
// and the last of them only when all together fall short.
TEST(FlexGridAutoSizeTest, TextMergedAcrossColumnsSharesTheirRoom)
{
    const QString lang = QStringLiteral("S: 1    B: 0 und noch viel mehr Text");
    FlexGrid grid;
    grid.SetCols(3);
    grid.AddItem(QStringLiteral("1\t2\t3"));
    grid.AddItem(QStringLiteral("12\tS: 1  B: 0\tS: 1  B: 0"));
    grid.AddItem(QStringLiteral("9\t") + lang + QLatin1Char('\t') + lang);
    grid.SetMergeCells(FlexGrid::MergeFree);
    grid.SetMergeRow(1, true);
    grid.AutoSize(0, 2);
    const int schmal = grid.ColWidth(0);
    // Row 2 is not a merge row: its long texts size both columns.
    EXPECT_GE(grid.ColWidth(1), grid.fontMetrics().horizontalAdvance(lang));
    // The second AutoSize must also shrink the columns that the first one widened, so it has to
    // measure afresh and not just grow them.
    grid.SetMergeRow(2, true);
    grid.AutoSize(0, 2);
    const int zusammen = grid.ColWidth(1) + grid.ColWidth(2);
    // With a text 200 pixels wide, column 1 must stay below 120 while both columns together reach
    // at least 200.
    EXPECT_LT(grid.ColWidth(1), grid.fontMetrics().horizontalAdvance(lang) / 2 + 20) << "the merged text widened a column";
    EXPECT_GE(zusammen, grid.fontMetrics().horizontalAdvance(lang)) << "the merged text does not fit its columns";
    EXPECT_EQ(grid.ColWidth(0), schmal);
}

TEST(FlexGridFormatTest, BoldItalicAndFloodAreKeptAndDrawn)
{
    FlexGrid grid;
    grid.resize(200, 60);
    grid.SetCols(2);
    grid.AddItem(QStringLiteral("a\tb"));
    grid.SetCellFontBold(0, 0, true);
    grid.SetCellFontItalic(0, 1, true);
    grid.SetCellFlood(0, 1, helmui::RGB(255, 255, 0), -30);
    EXPECT_TRUE(grid.CellFontBold(0, 0));
    EXPECT_FALSE(grid.CellFontItalic(0, 0));
    EXPECT_TRUE(grid.CellFontItalic(0, 1));
    // Red sits in the lowest byte: 255 + 255 * 256 = 65535 is yellow.
    EXPECT_EQ(grid.CellFloodColor(0, 1), 65535);
    EXPECT_EQ(grid.CellFloodPercent(0, 1), -30);
    EXPECT_EQ(grid.CellFloodColor(0, 0), FlexGrid::kNoFlood);
    // The flood fills the right 30 % of the cell.
    grid.SetColWidth(1, 100);
    grid.show();
    const QImage bild = grid.grab().toImage();
    // visualRect counts from the viewport but the grab includes the frame, hence the frameWidth
    // added to both points below. In the 100 pixel column the flood covers about x 70 to 100, so
    // the probe at 95 lies inside it and the one at 5 outside.
    const QRect zelle = grid.visualRect(grid.Model()->index(0, 1));
    const QPoint rechts = zelle.topLeft() + QPoint(zelle.width() - 5, zelle.height() / 2);
    const QPoint links = zelle.topLeft() + QPoint(5, zelle.height() / 2);
    EXPECT_EQ(bild.pixelColor(rechts + QPoint(grid.frameWidth(), grid.frameWidth())), QColor(255, 255, 0));
    EXPECT_NE(bild.pixelColor(links + QPoint(grid.frameWidth(), grid.frameWidth())), QColor(255, 255, 0));
    // Row insertion keeps the formats with their cells.
    grid.AddItem(QStringLiteral("neu"), 0);
    EXPECT_TRUE(grid.CellFontBold(1, 0));
    EXPECT_FALSE(grid.CellFontBold(0, 0));
}

}  // namespace
