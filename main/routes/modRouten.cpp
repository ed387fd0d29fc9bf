/*
 * Turns the points of a route into table cells and puts them into a grid. SetupRouteGrid has to
 * run first, since it gives the grid its six columns and the fixed heading row that FillRouteGrid
 * keeps when it replaces the rest. Each row comes from RouteCells, which needs no grid and so can
 * serve other outputs. The row data is the link back from a grid row to the point's index in the
 * route.
 */
#include "main/routes/modRouten.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "support/FormatWithDot.h"
#include "support/controls/FlexGrid.h"
#include "support/modZRMConst.h"

#include <QLocale>

namespace routes {

// The formatter writes a dot, which is then swapped for the locale's sign: 7.5 becomes "7,5" under
// a German locale.
QString Zahl1(double value)
{
    return modZRMConst::FormatWithDot(value, QStringLiteral("0.0"))
        .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

bool RouteCells(helmshell::IRoute& route, helmshell::IKartenautomat* ka, int i,
                std::array<QString, 6>& cells)
{
    double lg = 0, bg = 0, rwk = 0, dist = 0;
    qint32 nr = 0;
    QString name;
    if (!route.GetPointData(i, lg, bg, nr, name, rwk, dist))
        return false;
    QString einheit = modZRMConst::UnitName(modZRMConst::EinheitSm);
    double laenge = dist;
    // The conversion also replaces the unit text, so number and unit in the cell belong together.
    if (ka)
        laenge = ka->SmInLaengenwert(dist, &einheit);
    cells = {QString::number(nr), Zahl1(rwk), Zahl1(laenge) + QLatin1Char(' ') + einheit,
             modZRMConst::LatToDegMin(bg), modZRMConst::LonToDegMin(lg), name};
    return true;
}

void SetupRouteGrid(helmui::FlexGrid& grid, const QStringList& texts, int first)
{
    grid.SetRows(0);
    grid.SetCols(6);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRows(1);
    // The look every grid of the program gets: whole rows marked, the last column filling the
    // width, no scrolling by half rows.
    grid.SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    grid.SetExtendLastCol(true);
    grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid.setAlternatingRowColors(false);
    grid.setCornerButtonEnabled(false);
    // value() gives an empty text past the end of the list, so a short list leaves headings blank
    // instead of reading out of range.
    for (int i = 0; i < 6; ++i)
        grid.SetTextMatrix(0, i, texts.value(first + i));
    grid.SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid.SetColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    grid.SetColAlignment(3, Qt::AlignCenter);
    grid.SetColAlignment(4, Qt::AlignCenter);
    grid.SetColAlignment(5, Qt::AlignLeft | Qt::AlignVCenter);
}

void FillRouteGrid(helmui::FlexGrid& grid, helmshell::IRoute& route, helmshell::IKartenautomat* ka)
{
    grid.SetRedraw(false);
    grid.SetRows(grid.FixedRows());
    const int n = route.NoPoint();
    for (int i = 0; i < n; ++i) {
        std::array<QString, 6> cells;
        // A skipped point shifts the rows after it: if index 1 is refused, index 2 stands in grid
        // row 2 instead of 3. The index must therefore be read from the row data, not worked out
        // from the row.
        if (!RouteCells(route, ka, i, cells))
            continue;
        const int row = grid.AddItem(QString());
        for (int c = 0; c < 6; ++c)
            grid.SetTextMatrix(row, c, cells[static_cast<size_t>(c)]);
        grid.SetRowData(row, i);
    }
    grid.AutoSize(0, 5);
    grid.SetRedraw(true);
}

}  // namespace routes
