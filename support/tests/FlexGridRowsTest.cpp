// The grid's per-cell colours, hidden columns and row moves.
#include "support/controls/FlexGrid.h"

#include <QColor>
#include <gtest/gtest.h>

using helmui::FlexGrid;

namespace {

// Starts at FixedRows(), so a heading does not show up in the texts that the tests compare.
QStringList texte(const FlexGrid& g, int col)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

// Both numbers are grid rows and count the fixed row as 0, so before the move row 1 holds "1" in
// column 0.
struct MoveFall {
    int from, to;
    const char* erwartet;  // column 0 afterwards, joined by ","
};

void PrintTo(const MoveFall& c, std::ostream* os) { *os << c.from << " -> " << c.to; }

class FlexGridMoveTest : public ::testing::TestWithParam<MoveFall> {};

TEST_P(FlexGridMoveTest, RowTakesItsTextsDataAndFormatsAlong)
{
    const MoveFall& f = GetParam();
    FlexGrid g;
    g.SetCols(2);
    g.SetFixedRows(1);
    g.AddItem(QStringLiteral("Nr\tName"));
    for (int i = 1; i <= 4; ++i) {
        // The heading took row 0, so item i lands in row i with row data i * 10 and cell data i *
        // 100; row 4 carries 40 and 400.
        const int r = g.AddItem(QStringLiteral("%1\tP%1").arg(i));
        g.SetRowData(r, i * 10);
        g.SetCellData(r, 1, i * 100);
    }
    g.SetCellFontBold(f.from, 1, true);
    g.SetCellForeColor(f.from, 1, QColor(255, 0, 0));
    g.SetCursor(f.from, 1);
    // The target is the row's place after the move: 1 to 4 gives "2,3,4,1", with the moved row at
    // 4 and the rows between shifted up by one.
    g.MoveRow(f.from, f.to);
    EXPECT_EQ(texte(g, 0).join(QLatin1Char(',')), QString::fromLatin1(f.erwartet));
    const int moved = f.to;
    EXPECT_EQ(g.RowData(moved).toInt(), f.from * 10);
    EXPECT_EQ(g.CellData(moved, 1).toInt(), f.from * 100);
    EXPECT_TRUE(g.CellFontBold(moved, 1));
    EXPECT_EQ(g.Model()->data(g.Model()->index(moved, 1), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(g.Row(), moved);
}

INSTANTIATE_TEST_SUITE_P(Faelle, FlexGridMoveTest,
                         ::testing::Values(MoveFall{2, 1, "2,1,3,4"}, MoveFall{1, 2, "2,1,3,4"},
                                           MoveFall{4, 3, "1,2,4,3"}, MoveFall{1, 4, "2,3,4,1"}));

TEST(FlexGridRowsTest, MovesOutsideTheRowsChangeNothing)
{
    FlexGrid g;
    g.SetCols(1);
    g.AddItem(QStringLiteral("a"));
    g.AddItem(QStringLiteral("b"));
    // With two rows the last valid target is 1, so 2 is the first one past the end.
    g.MoveRow(0, 2);
    g.MoveRow(-1, 0);
    g.MoveRow(1, 1);
    EXPECT_EQ(texte(g, 0), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(FlexGridRowsTest, CellColoursAndHiddenColumns)
{
    FlexGrid g;
    g.SetCols(3);
    const int r = g.AddItem(QStringLiteral("a\tb\tc"));
    g.SetCellBackColor(r, 2, QColor(255, 255, 0));
    const auto back = [&](int c) { return g.Model()->data(g.Model()->index(r, c), Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(back(2), QColor(255, 255, 0));
    EXPECT_NE(back(1), QColor(255, 255, 0));
    // An invalid QColor takes the cell's own colour back.
    g.SetCellBackColor(r, 2, QColor());
    EXPECT_NE(back(2), QColor(255, 255, 0));
    g.SetColHidden(1, true);
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_FALSE(g.ColHidden(2));
}

}  // namespace
