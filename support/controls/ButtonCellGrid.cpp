/*
 * Computes a grid from the button's size in pixels and writes it cell by cell through the button's
 * current selection. Setters act on the selected cell, so each block selects first and then sets.
 */
#include "support/controls/ButtonCellGrid.h"

#include "support/controls/PictureBox.h"

#include <QGroupBox>

#include <cmath>

namespace modZRMConst {

using helmui::fpBtn;

int CellUnitForContainer(const QWidget* container)
{
    if (qobject_cast<const QGroupBox*>(container))
        return fpBtn::UnitTwips;
    if (const auto* box = qobject_cast<const helmui::PictureBox*>(container)) {
        if (box->ScaleMode() == helmui::PictureBox::ScaleTwips)
            return fpBtn::UnitTwips;
    }
    return fpBtn::UnitPixels;
}

bool SetupButtonCellGrid(fpBtn& btn, int columns, int rows, int clientApp)
{
    // Widened before multiplying, so huge counts cannot overflow int and slip past the limit.
    if (columns < 1 || rows < 1 || static_cast<long long>(columns) * rows > fpBtn::kMaxCells)
        return false;
    const int unit = CellUnitForContainer(btn.parentWidget());
    const int scale = unit == fpBtn::UnitTwips ? fpBtn::kTwipsPerPixel : 1;
    const int width = btn.width() * scale;
    const int height = btn.height() * scale;
    const int cellW = width / columns;
    const int cellH = height / rows;
    const int count = columns * rows;

    // Index -1 addresses the whole button; the settings up to the loop are meant for it.
    btn.SetCellIndex(-1);
    if (clientApp != 1)
        btn.SetBackColor(helmui::RGB(124, 144, 195));
    btn.SetText(QString());
    btn.SetBorderWidth(0);
    btn.SetCellCount(count);
    btn.SetCellUnit(unit);
    btn.SetDrawStyle(0);
    btn.SetThreeDAppearance(1);
    btn.SetThreeDWidth(-1);
    btn.SetToolbarMode(0);

    for (int i = 0; i < count; ++i) {
        btn.SetCellIndex(i);
        btn.SetCellWidth(cellW);
        btn.SetCellHeight(cellH);
        btn.SetDrawStyle(clientApp == 1 ? 2 : 0);
        // With 3 columns, cell 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
        btn.SetCellLeft(cellW * (i % columns));
        btn.SetCellTop(cellH * (i / columns));
    }
    return true;
}

bool SetButtonCellState(fpBtn& btn, int cellIndex, bool enabled)
{
    // Stops here on a bad index, otherwise the flag would hit the cell selected before.
    if (!btn.SetCellIndex(cellIndex))
        return false;
    btn.SetEnabled(enabled);
    return true;
}

}  // namespace modZRMConst
