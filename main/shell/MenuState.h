// The menu column by mode: from the main window's mode fields to which buttons show, the face
// of the quit button, the logbook button's picture, the info label over the top button, the
// info box on the chart, the plan-data panel and the reference picture of the planning
// functions. ComputeMenuState is a pure function of the inputs; ApplyMenuState writes its
// result into the window's controls. Every call recomputes the whole state.
//
// Where two controls share a place and would show together, the press-and-hold plan-location
// pad wins over the settings button: the settings button stays hidden while the pad shows
// (in planning and while the dead-reckoning start is picked on the chart). The info label over
// the top button is drawn above it.
#pragma once

#include "main/shell/MainControls.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class clsZRM3Cfg;

namespace helmshell {

struct MenuStateInputs {
    int intBetriebsart = 0;        // 0 navigation, 1 planning
    int intNavStatus = 0;          // 0 GPS, 1 dead reckoning, 3 replay, 4 no signal, 5 picking
    int intPlanModus = 0;          // 0 menu, 1 bearing, 2 waypoint, 3 route, 4 inland point pick
    bool blnSchatztruheMenue = false;
    bool blnReferenzSchiff = false;
    bool fixValid = false;         // the status of the last navigation record is "A"
    bool blnGPSFix = false;
    bool blnKoppelFix = false;
    int logbuchStatus = 0;         // the logbook's recording state (2 GPS, 3 other data)
    bool logbuchGestoert = false;  // the recording's points cannot be stored at present
    bool routeWPEditPressed = false;  // pressed state of cmdRouteWPEdit
};

struct MenuState {
    // Every control of the menu column with its visibility, in the column's order.
    std::vector<std::pair<QString, bool>> visible;

    bool hideMeasuringPoint = false;  // hide the floating measuring-point field
    int logbookPicture = 567;         // own picture table
    int topInfoText = 0;              // text number of lblTopinfo ("#" made line breaks); 0: ""
    int menuInfoText = 0;             // text number of lblMenueinfo; 0: not written
    bool menuInfoVisible = false;     // pbMenueInfo
    bool planDataVisible = false;     // pbPlandaten
    int quitPicture = 540;            // own picture table
    int quitCaption = 0;              // text number; 0: empty caption
    int quitTip = 42;                 // text number
    int planfktReferencePicture = 0;  // cmdPlanfkt cell 3 through ResourcePic; 0: not written
    bool clearReferenceCells = false; // cmdPeilung cell 5 and cmdWegpunkte cell 5 lose their picture
    bool blnRoutenInfo = false;       // the route-edit panel is wanted

    bool isVisible(const QString& name) const;
};

MenuState ComputeMenuState(const MenuStateInputs& in);

// The text of a numbered menu text with every "#" made a line break ("\r\n").
QString MenuInfoText(const clsZRM3Cfg& cfg, int number);

// Writes the state into the controls: hides every control of the menu column, then shows the
// visible ones, sets the pictures and texts, the info box and the plan-data panel, and redraws
// the column once. `hideMeasuringPoint` is called when the state asks to hide the measuring-
// point field (the navigation view's SetMeasuringPoint with visible false). It never enables or
// disables a cell and never releases a pressed cell.
void ApplyMenuState(const MenuState& state, MainControls& controls, const clsZRM3Cfg& cfg,
                    const std::function<void()>& hideMeasuringPoint = {});

}  // namespace helmshell
