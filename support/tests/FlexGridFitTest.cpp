// The grid's fit into a narrow view: the shared columns part what the others leave, their texts
// wrap and their rows grow; a text that its cell still cuts shows whole in the cell's tool tip.
#include "support/controls/FlexGrid.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

using helmui::FlexGrid;

namespace {

struct TeilFall {
    const char* name;
    std::vector<int> breiten;
    int raum;
    std::vector<int> teilende;
    std::vector<int> mindest;
    std::vector<int> erwartet;
};

void PrintTo(const TeilFall& f, std::ostream* os) { *os << f.name; }

class FlexGridShareRoomTest : public testing::TestWithParam<TeilFall> {};

}  // namespace

TEST_P(FlexGridShareRoomTest, Widths)
{
    const TeilFall& f = GetParam();
    EXPECT_EQ(FlexGrid::ShareRoom(f.breiten, f.raum, f.teilende, f.mindest), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FlexGridShareRoomTest,
    testing::Values(
        // Room enough: every column keeps its width, the room left over stays empty.
        TeilFall{"RaumGenug", {20, 100, 200, 50}, 500, {1, 2}, {}, {20, 100, 200, 50}},
        // Both shared columns wider than half the rest: they part it evenly, the others stay.
        TeilFall{"GleichGeteilt", {20, 300, 200, 50}, 370, {1, 2}, {}, {20, 150, 150, 50}},
        // A shared column narrower than its share keeps its width; the wide one takes the rest.
        TeilFall{"SchmaleBehaeltIhre", {20, 60, 300, 50}, 300, {1, 2}, {}, {20, 60, 170, 50}},
        // An odd rest: the pixel left over goes to one column, the sum is the room.
        TeilFall{"UngeraderRest", {20, 300, 200, 50}, 371, {1, 2}, {}, {20, 151, 150, 50}},
        // A least width above the even share holds; the other column takes what is left.
        TeilFall{"MindestHaelt", {20, 300, 200, 50}, 370, {1, 2}, {0, 180, 0, 0}, {20, 180, 120, 50}},
        // A least width above the column's own width leaves it at its own.
        TeilFall{"MindestUeberEigener", {20, 90, 400, 50}, 200, {1, 2}, {0, 150, 0, 0}, {20, 90, 40, 50}},
        // Too little room even for the least widths: those, and the room overflows.
        TeilFall{"RaumZuKurz", {20, 300, 200, 50}, 100, {1, 2}, {0, 60, 70, 0}, {20, 60, 70, 50}},
        // A hidden shared column (width 0) stays hidden; unknown columns are ignored.
        TeilFall{"VersteckteBleibt", {20, 0, 300, 50}, 200, {1, 2, 7}, {}, {20, 0, 130, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

const QString kLang = QStringLiteral("Sportbootschleuse Brunsbüttel an der Elbe");

// A grid of a number column, two long name columns and a position column in a narrow view.
struct SchmalesGitter {
    FlexGrid grid;
    SchmalesGitter(int breite)
    {
        grid.resize(breite, 300);
        grid.SetCols(4);
        grid.SetFixedRows(0);
        grid.AddItem(QStringLiteral("Nr.\tGewässer\tAbzweig nach\tBreite"));
        grid.SetFixedRows(1);
        grid.AddItem(QStringLiteral("1\t") + kLang + QStringLiteral("\tObereider\tN 53° 52,2600'"));
        grid.AddItem(QStringLiteral("2\tNord-Ostsee-Kanal\t") + kLang + QStringLiteral("\tN 53° 53,3330'"));
        grid.SetShareCols({1, 2});
        grid.AutoSize(0, 3);
        grid.FitShareCols();
        grid.show();
        QCoreApplication::processEvents();
    }
    int summe() const
    {
        int s = 0;
        for (int c = 0; c < grid.Cols(); ++c)
            s += grid.ColWidth(c);
        return s;
    }
    // The tool tip the grid shows over the middle of a cell, empty when none.
    QString tipp(int r, int c)
    {
        QToolTip::hideText();
        const QRect z = grid.visualRect(grid.Model()->index(r, c));
        QHelpEvent e(QEvent::ToolTip, z.center(), grid.viewport()->mapToGlobal(z.center()));
        QApplication::sendEvent(grid.viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

}  // namespace

TEST(FlexGridFitTest, NarrowViewWrapsTheSharedColumnsAndGrowsTheirRows)
{
    SchmalesGitter breit(1400);
    const int natuerlich = breit.grid.ColWidth(1);
    EXPECT_FALSE(breit.grid.ColWordWrap(1));
    SchmalesGitter s(420);
    // Every column in view: the shared ones gave up their room, the others kept theirs.
    EXPECT_LE(s.summe(), s.grid.viewport()->width());
    EXPECT_EQ(s.grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(s.grid.ColWidth(0), breit.grid.ColWidth(0));
    EXPECT_EQ(s.grid.ColWidth(3), breit.grid.ColWidth(3));
    EXPECT_LT(s.grid.ColWidth(1), natuerlich);
    EXPECT_TRUE(s.grid.ColWordWrap(1));
    EXPECT_TRUE(s.grid.ColWordWrap(2));
    // The rows of the long names grew to several lines; the long names show whole (no tool tip).
    const int zeilen = 2 * s.grid.fontMetrics().lineSpacing();
    EXPECT_GE(s.grid.RowHeight(1), zeilen);
    EXPECT_GE(s.grid.RowHeight(2), zeilen);
    EXPECT_EQ(s.tipp(1, 1), QString());
    EXPECT_EQ(s.tipp(2, 2), QString());
    // Wide again: the columns take their own widths back and no longer wrap.
    s.grid.resize(1400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.grid.ColWidth(1), natuerlich);
    EXPECT_FALSE(s.grid.ColWordWrap(1));
}

TEST(FlexGridFitTest, ACutTextShowsWholeInItsToolTip)
{
    SchmalesGitter s(1400);
    EXPECT_EQ(s.tipp(1, 1), QString()) << "a whole text has no tool tip";
    s.grid.SetShareCols({});
    s.grid.SetColWidth(1, 60);
    EXPECT_EQ(s.tipp(1, 1), kLang);
    // A wrapping text cut at the bottom of its row shows whole as well.
    SchmalesGitter w(420);
    w.grid.SetRowHeight(1, 12);
    EXPECT_EQ(w.tipp(1, 1), kLang);
}
