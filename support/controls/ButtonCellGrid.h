// Menu-cell helpers: lay a multi-cell button out as a grid of menu cells, and switch single cells
// (or the whole button) on and off.
#pragma once

#include "support/controls/fpBtn.h"

namespace modZRMConst {

// The cell unit for a button placed in `container`: twips in a frame (group box) or in a picture
// box measuring in twips, pixels everywhere else.
int CellUnitForContainer(const QWidget* container);

// Divides the button into `columns` x `rows` equal cells numbered row by row from 0 at the top
// left, touching each other without gaps; each cell measures the button's size divided by the
// columns (rows), cut to a whole number. Edition 1 (client application 1) keeps the button's back
// colour and draws its cells raised and neutral; the others get the menu colour RGB(124, 144, 195)
// and flat cells. The last cell stays selected. False (nothing changed) for fewer than one
// column or row or more cells than a button holds.
bool SetupButtonCellGrid(helmui::fpBtn& btn, int columns, int rows, int clientApp);

// Selects the cell and sets its enabled flag; index -1 switches the whole button. The cell stays
// selected. False for an index the button does not have (nothing changed).
bool SetButtonCellState(helmui::fpBtn& btn, int cellIndex, bool enabled);

}  // namespace modZRMConst
