// The navigation aids that follow the settings: the distance rings around the ship (spaced by a
// distance, or by minutes of travel at the current speed) with their size on the settings
// button, the look-ahead bearing line, and the redraw after a change of the ship's data.
#pragma once

#include "main/shell/frmMainState.h"

#include <functional>

namespace helmshell {
class MainControls;
}

namespace helmnav {

class frmMainNavView;

class NavAids {
public:
    NavAids(helmshell::frmMainState& state, frmMainNavView& nav) : state_(state), nav_(nav) {}
    void setControls(helmshell::MainControls* controls) { controls_ = controls; }
    std::function<bool()>& standby() { return standby_; }

    // The aids apply: a valid fix from a delivering source while navigating (not picking).
    bool AidsApply() const;

    void objConfig_ChangeDistanz();
    void objConfig_ChangeVPeilung();
    void objConfig_ChangeSchiffsparam();

    // The ring spacing last handed to the chart, nautical miles (in time mode the distance
    // covered in the set minutes; the setting of the distance itself stays untouched).
    double ringRadius() const { return ringRadius_; }

private:
    helmshell::frmMainState& state_;
    frmMainNavView& nav_;
    helmshell::MainControls* controls_ = nullptr;
    std::function<bool()> standby_;
    double ringRadius_ = 0.0;
};

}  // namespace helmnav
