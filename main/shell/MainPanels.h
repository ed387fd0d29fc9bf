// The seven floating panels over the chart window of the main window: cross bearing, route
// edit, chart-datum warning, replay, plan data with its three fields, dead reckoning and the
// floating measuring-point field. Each is a picture box with its own controls; the navigation
// view fills, shows and hides them. Here: what each panel is (a table) and the step that
// creates the panels with their contents in their design state.
#pragma once

#include "main/shell/MainControls.h"

#include <QSize>
#include <QString>

#include <vector>

namespace helmshell {

struct PanelInfo {
    const char* name;
    QSize designSize;       // outer size in pixels before the layout
    bool twipScale;         // the panel measures its contents in twips (cross bearing)
    bool placedByLayout;    // false: the navigation view places it (measuring-point field)
    bool broughtToFront;    // the layout raises it over the chart window
    bool visibleAtStart;    // visible once the window is initialised (navigation, no fix)
    const char* role;
};

// The panels in the order in which the layout places them (cross bearing first, the
// measuring-point field last, since the layout leaves it alone).
const std::vector<PanelInfo>& MainPanelTable();

// Creates every panel as a hidden child of `window` with its controls in their design places
// and design captions, and registers panels and controls by name. Buttons get their cell
// grids from ApplyMainLayout; texts and pictures come from SetControlTexts.
void CreateMainPanels(QWidget* window, MainControls& controls);

// Applies the start visibility of the table to the registered panels.
void ApplyPanelStartVisibility(MainControls& controls);

}  // namespace helmshell
