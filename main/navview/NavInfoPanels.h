// Two small displays beside the guidance: the inland box of the course pilot (the waterway at a
// position, its kilometre, speed limit and depth, refreshed only when the position moved) and
// the route-edit panel (shown, its caption and the three cells of its button).
#pragma once

#include "main/navview/NavTools.h"

#include <QString>

#include <functional>

namespace helmshell {
class MainControls;
}

namespace helmnav {

// The course pilot's inland box as the routine needs it.
struct KanalInfoBox {
    // The course pilot is shown and its inland box switched on.
    std::function<bool()> shown;
    std::function<void(bool)> setValid;
    std::function<void(const QString& name, double amtlKm, double vMax, bool withinLimit,
                       double tiefe)>
        show;
};

struct RouteInfoView {
    bool panelVisible = false;
    QString caption;
    bool chkAutoPilotVisible = false;
    bool buttonVisible = false;
    QString cells[3];
    bool cellPicture[3] = {false, false, false};
    int height = 35;
};

class NavInfoPanels {
public:
    NavInfoPanels(helmshell::frmMainState& state, NavToolsState& tools)
        : state_(state), tools_(tools)
    {
    }
    KanalInfoBox& kanalInfoBox() { return box_; }

    void UpdateKanalInfo(double lg, double bg);
    // `wpEditPressed`: the two-state menu button cmdRouteWPEdit is pressed.
    void UpdateRouteInfo(bool wpEditPressed);
    const RouteInfoView& routeInfo() const { return route_; }

private:
    void setValid(bool on)
    {
        if (box_.setValid)
            box_.setValid(on);
    }
    void reset()
    {
        tools_.dblKanalInfoLg = -1;
        tools_.dblKanalInfoBg = -1;
    }

    helmshell::frmMainState& state_;
    NavToolsState& tools_;
    KanalInfoBox box_;
    RouteInfoView route_;
};

// Writes the route-edit panel into the window's controls (picture 541 on cells 0 and 2).
void ApplyRouteInfo(const RouteInfoView& v, helmshell::MainControls& c, const QPixmap& picture);

}  // namespace helmnav
