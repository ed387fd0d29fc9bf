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
    EXPECT_FALSE(grid.CellData(2, 2).isValid());
    EXPECT_EQ(grid.RowData(3).toInt(), 30);

    // Inserting before a row moves the later rows with their data.
    EXPECT_EQ(grid.AddItem(QStringLiteral("Wind\t12"), 2), 2);
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("Fahrt"));
    EXPECT_EQ(grid.RowData(3).toInt(), 20);
    grid.RemoveItem(2);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Fahrt"));

    // Column and cell alignment: the cell's own wins.
    grid.SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid.SetCellAlignment(2, 1, Qt::AlignCenter);
    EXPECT_EQ(grid.CellAlignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid.CellAlignment(2, 1), Qt::AlignCenter);
    EXPECT_EQ(grid.Model()->data(grid.Model()->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    grid.SetRows(0);
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Row(), -1);
}

TEST_F(FlexGridTest, SearchByDataValue)
{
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
    QSignalSpy moved(&grid, &FlexGrid::RowColChange);
    EXPECT_TRUE(grid.SetRow(2));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(moved.count(), 1);

    grid.SetAuswahl(FlexGrid::Auswahl::Zeile);
    grid.SetRow(3);
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.Model()->index(3, 2)));
    EXPECT_FALSE(grid.selectionModel()->isSelected(grid.Model()->index(2, 1)));
    EXPECT_FALSE(grid.Model()->flags(grid.Model()->index(3, 0)) & Qt::ItemIsSelectable);
}

TEST_F(FlexGridTest, DoubleClickAndReturnActivateRowsButNotFixedOnes)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy activated(&grid, &FlexGrid::RowActivated);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    EXPECT_EQ(activated.count(), 1) << "the heading row";

    grid.SetRow(3);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated[1][0].toInt(), 3);
}

TEST_F(FlexGridTest, EditsStartOnlyWhereAllowed)
{
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_FALSE(grid.EditCell(1, 1)) << "not editable";
    grid.SetEditable(true);
    EXPECT_FALSE(grid.EditCell(1, 0)) << "fixed cell";

    int asked = 0;
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [&](int, int col, bool& cancel) {
        ++asked;
        cancel = col == 2;
    });
    EXPECT_FALSE(grid.EditCell(1, 2)) << "refused by the handler";
    EXPECT_FALSE(grid.Editing());

    // Typing over an allowed cell changes its text.
    grid.SetCursor(2, 1);
    QTest::keyClick(&grid, Qt::Key_7);
    EXPECT_TRUE(grid.Editing());
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral(",5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view takes the text on its next round
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("7,5"));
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
    grid.AutoSize(0, 1);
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
    grid.SetRow(2);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QImage img = grid.viewport()->grab().toImage();
    QDir().mkpath(QStringLiteral(HELM_BINARY_DIR "/screens"));
    img.save(QStringLiteral(HELM_BINARY_DIR "/screens/FlexGrid.png"));
    const auto at = [&](int row, int col, int dx = 0) {
        return img.pixelColor(grid.visualRect(grid.Model()->index(row, col)).topLeft() + QPoint(3 + dx, 3));
    };
    EXPECT_EQ(at(0, 1), QColor(0, 0, 128)) << "fixed row";
    EXPECT_EQ(at(1, 0), QColor(0, 0, 128)) << "fixed column";
    EXPECT_EQ(at(1, 1), QColor(255, 255, 255)) << "cell";
    const QColor sel = at(2, 1);
    EXPECT_TRUE(std::abs(sel.red()) <= 4 && std::abs(sel.green() - 128) <= 4 && std::abs(sel.blue()) <= 4)
        << "selected row " << sel.name().toStdString();
    const QRect fixed = grid.visualRect(grid.Model()->index(1, 0));
    EXPECT_EQ(img.pixelColor(fixed.right(), fixed.center().y()), QColor(255, 0, 0)) << "fixed line";
    EXPECT_EQ(img.pixelColor(img.width() - 3, img.height() - 3), QColor(200, 210, 220))
        << "beside the cells";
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
    QObject::connect(&grid, &FlexGrid::StartEdit, [&](int row, int& col, QString& text) {
        events << QStringLiteral("start %1,%2 '%3'").arg(row).arg(col).arg(text);
        if (col == 1) {
            col = 2;
            text = QStringLiteral("Einheit von ") + grid.TextMatrix(row, 0);
        }
    });
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int row, int col, QString& text, bool& cancel) {
        events << QStringLiteral("validate %1,%2 '%3'").arg(row).arg(col).arg(text);
        cancel = text.contains(QLatin1Char('!'));
        text = text.trimmed();
    });
    QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int row, int col) {
        events << QStringLiteral("after %1,%2 editing %3").arg(row).arg(col).arg(grid.Editing());
        // The handler may rebuild the rows.
        grid.SetTextMatrix(row, 0, grid.TextMatrix(row, 0).toUpper());
    });

    const auto commit = [&](const QString& typed) {
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };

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
        EXPECT_EQ(grid.Col(), c.cellCol);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.firstText);
        commit(c.typed);
        EXPECT_FALSE(grid.Editing());
        EXPECT_EQ(grid.TextMatrix(c.row, c.cellCol), c.cell);
        ASSERT_EQ(events.size(), 3) << events.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(events[1], QStringLiteral("validate %1,%2 '%3'").arg(c.row).arg(c.cellCol).arg(c.typed));
        EXPECT_EQ(events[2], QStringLiteral("after %1,%2 editing 0").arg(c.row).arg(c.cellCol));
    }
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
    EXPECT_EQ(events.size(), 1);
}
