// What the navigation view's small tools share: the points on the chart (the last click, the
// two bearing points and the cross-bearing fix), the fields they keep between calls, and the
// hooks to the rest of the window (its refreshes, messages and enabled state). Every hook may
// stay empty; the tools then skip that step.
#pragma once

#include "main/shell/StartupHost.h"
#include "main/shell/frmMainState.h"

#include <QString>

#include <functional>

class clsGeoTransform;

namespace helmnav {

// A point on the chart: WGS84 position and map pixel of the loaded field (y towards north).
struct Kartenpunkt {
    double dblLg = 0.0;
    double dblBg = 0.0;
    qint32 lngXPix = 0;
    qint32 lngYPix = 0;
    bool blnGesetzt = false;
};

struct NavToolsState {
    Kartenpunkt udtKartenpunkt;   // the last left click on the chart
    // The charted objects of bearing lines 1 and 2 and the fix. Whether they are set, the bar
    // values and the fix's position are the window's (frmMainState::kreuzpeilung), which the
    // cross-bearing command resets.
    Kartenpunkt udtPeilpunkt1;
    Kartenpunkt udtPeilpunkt2;
    Kartenpunkt udtPeilFix;
    int optPeilPkt = 0;           // the selected bearing option (0 or 1)
    bool blnRouteEdit = false;    // the route-edit panel is wanted
    double dblKanalInfoLg = 0.0;  // where the inland box was last filled
    double dblKanalInfoBg = 0.0;
    qint32 lngWindGriffX = 0;     // grab point inside the wind instrument (pixels)
    qint32 lngWindGriffY = 0;
    bool blnWindlupeFehlerGezeigt = false;
};

struct NavToolHooks {
    std::function<bool()> standby;
    std::function<qint32()> tickCount;
    std::function<void()> updateNavigation;
    std::function<void()> updateMenuState;
    // Course-up navigation: the chart turns with the course.
    std::function<bool()> kursOben;
    // The main window's enabled state (disabled around calls that open a window).
    std::function<void(bool)> setWindowEnabled;
    std::function<void(helmshell::MsgIcon, const QString& title, const QString& text)> message;
    std::function<void(const QString&)> log;
    // The plan location's map pixel of the last chart load.
    std::function<void(qint32& x, qint32& y)> planortPixel;
    // The geodetic wrapper of the window (chart set's coordinate system).
    std::function<clsGeoTransform*()> geo;
};

// Re-enables the main window on every way out of a scope that disabled it.
class WindowDisabled {
public:
    explicit WindowDisabled(const NavToolHooks& hooks) : hooks_(hooks)
    {
        if (hooks_.setWindowEnabled)
            hooks_.setWindowEnabled(false);
    }
    ~WindowDisabled()
    {
        if (hooks_.setWindowEnabled)
            hooks_.setWindowEnabled(true);
    }
    WindowDisabled(const WindowDisabled&) = delete;
    WindowDisabled& operator=(const WindowDisabled&) = delete;

private:
    const NavToolHooks& hooks_;
};

// A number with at least `minDecimals` and at most `maxDecimals` decimals ("0.0#" is 1, 2),
// rounded half away from zero, with the locale's decimal mark.
QString FormatDecimals(double value, int minDecimals, int maxDecimals);

// A numbered text of the main window.
QString FrmMainText(const helmshell::frmMainState& state, int number);

}  // namespace helmnav
