// The grid's fixed rows and columns stay in view whatever the scroll position, TopRow and
// SetTopRow count the scrollable rows, and a click on a fixed cell reaches the grid as the
// user makes it (on what is shown there).
#include "support/controls/FlexGrid.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using helmui::FlexGrid;

namespace {

const QColor kFixed(200, 40, 40);
const QColor kCell(255, 255, 255);
const QColor kMarkHead(0, 160, 0);   // the heading of column 4
const QColor kMarkRow(0, 0, 200);    // the fixed cell of row 30

// 60 rows under a fixed heading row of 40 pixels, 12 columns beside one fixed name column, in a
// window that shows only a part of them.
class FlexGridFixedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(260, 200);
        grid.SetCols(12);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetBackColorFixed(helmui::RGB(kFixed.red(), kFixed.green(), kFixed.blue()));
        grid.AddItem(QStringLiteral("\tA\tB\tC\tD\tE\tF\tG\tH\tI\tJ\tK"));
        for (int r = 1; r <= 60; ++r) {
            QString zeile = QStringLiteral("Z%1").arg(r);
            for (int c = 1; c < 12; ++c)
                zeile += QStringLiteral("\t%1.%2").arg(r).arg(c);
            grid.AddItem(zeile);
            grid.SetRowData(r, r);
        }
        grid.SetRowHeight(0, 40);
        for (int c = 0; c < 12; ++c)
            grid.SetColWidth(c, 60);
        grid.SetCellBackColor(0, 4, kMarkHead);
        grid.SetCellBackColor(30, 0, kMarkRow);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        QApplication::processEvents();
    }
    // The grid as the user sees it: cells, panes and all.
    QImage shot()
    {
        QApplication::processEvents();
        return grid.grab().toImage();
    }
    // A point of the viewport in the grid's own coordinates.
    QPoint inGrid(const QPoint& vp) const { return grid.viewport()->mapTo(&grid, vp); }
    // A real mouse action at a point of the viewport: it goes to the widget shown there.
    void mouse(bool doppelt, const QPoint& vp)
    {
        const QPoint g = inGrid(vp);
        QWidget* w = grid.childAt(g);
        ASSERT_NE(w, nullptr);
        const QPoint p = w->mapFrom(&grid, g);
        if (doppelt)
            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, p);
    }
    static bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
    }
    FlexGrid grid;
};

}  // namespace

TEST_F(FlexGridFixedTest, FixedRowAndColumnStayInViewAtEveryScrollPosition)
{
    QScrollBar* v = grid.verticalScrollBar();
    QScrollBar* h = grid.horizontalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    ASSERT_GT(h->maximum(), 0);
    EXPECT_EQ(grid.FixedRowsHeight(), 40);
    EXPECT_EQ(grid.FixedColsWidth(), 60);
    for (int hv : {0, h->maximum() / 2, h->maximum()}) {
        for (int vv = 0; vv <= v->maximum(); vv += std::max(1, v->maximum() / 9)) {
            h->setValue(hv);
            v->setValue(vv);
            const QImage img = shot();
            const QString wo = QStringLiteral("scrolled to %1, %2").arg(hv).arg(vv);
            // The heading row at the top, the name column at the left, whatever is scrolled
            // (points inside the cells, beside their short texts).
            const int r = grid.rowAt(120), c = grid.columnAt(150);
            ASSERT_GE(r, 1);
            ASSERT_GE(c, 1);
            const int yr = grid.rowViewportPosition(r) + 3, xc = grid.columnViewportPosition(c) + 55;
            EXPECT_TRUE(near(img.pixelColor(inGrid(QPoint(55, 3))), kFixed)) << wo.toStdString();
            EXPECT_TRUE(near(img.pixelColor(inGrid(QPoint(55, yr))), kFixed)
                        || near(img.pixelColor(inGrid(QPoint(55, yr))), kMarkRow)) << wo.toStdString();
            EXPECT_TRUE(near(img.pixelColor(inGrid(QPoint(xc, 3))), kFixed)
                        || near(img.pixelColor(inGrid(QPoint(xc, 3))), kMarkHead)) << wo.toStdString();
            // The cells beside and below them.
            if (xc < grid.viewport()->width() && yr > 45)
                EXPECT_TRUE(near(img.pixelColor(inGrid(QPoint(xc, yr))), kCell)) << wo.toStdString();
            // The heading of column 4 stands over column 4 of the cells.
            const int x4 = grid.columnViewportPosition(4) + 55;
            if (x4 > 65 && x4 < grid.viewport()->width() - 5)
                EXPECT_TRUE(near(img.pixelColor(inGrid(QPoint(x4, 3))), kMarkHead)) << wo.toStdString();
            // The fixed cell of row 30 stands beside row 30.
            const int y30 = grid.rowViewportPosition(30) + 3;
            if (y30 > 45 && y30 < grid.viewport()->height() - 5)
                EXPECT_TRUE(near(img.pixelColor(inGrid(QPoint(55, y30))), kMarkRow)) << wo.toStdString();
        }
    }
}

TEST_F(FlexGridFixedTest, TopRowCountsTheScrollableRows)
{
    EXPECT_EQ(grid.TopRow(), 1) << "the first row below the heading";
    struct Fall {
        int gesetzt, erwartet;
    };
    for (const Fall f : {Fall{10, 10}, Fall{25, 25}, Fall{1, 1}, Fall{0, 1}, Fall{37, 37}}) {
        grid.SetTopRow(f.gesetzt);
        QApplication::processEvents();
        EXPECT_EQ(grid.TopRow(), f.erwartet) << f.gesetzt;
        EXPECT_EQ(grid.rowViewportPosition(f.erwartet), grid.FixedRowsHeight()) << "right below the heading, not beneath it";
    }
    // Near the end the grid scrolls no further than its last row allows.
    grid.SetTopRow(60);
    QApplication::processEvents();
    EXPECT_GT(grid.TopRow(), 37);
    EXPECT_LE(grid.rowViewportPosition(60) + grid.RowHeight(60), grid.viewport()->height());
    // Hidden rows are passed over.
    grid.SetTopRow(10);
    grid.SetRowHidden(10, true);
    QApplication::processEvents();
    EXPECT_EQ(grid.TopRow(), 11);
}

TEST_F(FlexGridFixedTest, CursorComesOutFromUnderTheFixedCells)
{
    grid.SetTopRow(20);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.SetCursor(20, 2);   // row 20 at the top, column 2 scrolled away beneath the names
    QApplication::processEvents();
    const QRect r = grid.visualRect(grid.Model()->index(20, 2));
    EXPECT_GE(r.top(), grid.FixedRowsHeight());
    EXPECT_GE(r.left(), grid.FixedColsWidth());
    grid.SetCursor(19, 2);
    QApplication::processEvents();
    EXPECT_EQ(grid.visualRect(grid.Model()->index(19, 2)).top(), grid.FixedRowsHeight());
    EXPECT_EQ(grid.TopRow(), 19);
}

TEST_F(FlexGridFixedTest, ClickOnAFixedCellReachesTheCellShownThere)
{
    grid.SetTopRow(30);
    grid.SetCursor(31, 3);
    QApplication::processEvents();
    QSignalSpy activated(&grid, &FlexGrid::RowActivated);
    QSignalSpy moved(&grid, &FlexGrid::RowColChange);

    // The heading row: no cursor, no activation; the row under the pointer is the heading.
    mouse(false, QPoint(150, 20));
    EXPECT_EQ(grid.MouseRow(), 0);
    EXPECT_EQ(grid.Row(), 31);
    EXPECT_EQ(moved.count(), 0);
    mouse(true, QPoint(150, 20));
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(grid.TopRow(), 30) << "a click on the heading scrolls nothing";

    // The name of a row: the row itself (row 30 is at the top below the heading).
    const int y = grid.rowViewportPosition(32) + 5;
    mouse(false, QPoint(30, y));
    EXPECT_EQ(grid.MouseRow(), 32);
    EXPECT_EQ(grid.Row(), 32);
    EXPECT_EQ(grid.Col(), 3) << "the cursor keeps its column";
    mouse(true, QPoint(30, y));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 32);

    // A cell: the grid's own click, as before.
    mouse(false, QPoint(150, grid.rowViewportPosition(33) + 5));
    EXPECT_EQ(grid.Row(), 33);
}

TEST_F(FlexGridFixedTest, MergedNamesShowInTheirPane)
{
    grid.SetTextMatrix(5, 0, QStringLiteral("gleich"));
    grid.SetTextMatrix(6, 0, QStringLiteral("gleich"));
    grid.SetMergeCells(FlexGrid::MergeFree);
    grid.SetMergeCol(0, true);
    grid.ApplyMerges();
    EXPECT_EQ(grid.MergedRange(6, 0), QRect(0, 5, 1, 2));
    // The pane over the name column shows the merged cell as one.
    QWidget* pane = grid.childAt(inGrid(QPoint(30, grid.rowViewportPosition(5) + 5)))->parentWidget();
    auto* view = qobject_cast<QTableView*>(pane);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view, &grid);
    EXPECT_EQ(view->rowSpan(5, 0), 2);
}
