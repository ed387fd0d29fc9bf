// The chart window's mouse: the right button sets the measuring point in navigation and
// re-centres the chart in planning; the left button records the clicked chart point and does the
// click action of the planning sub-mode (route points moved, appended, deleted or inserted, the
// waypoint set, the bearing line set by click, an inland route point picked) and feeds the open
// cross bearing; dragging moves the selected route point. Also: the waterway points of the
// displayed inland route, and the 3D view pad with its repeat rate adapted to slow redraws.
#pragma once

#include "main/navview/NavTools.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace helmui {
class PressButton;
}

namespace helmnav {

class frmMainNavView;

struct ChartMouseHooks {
    std::function<void(bool blnNachKlick)> updatePlanFields;
    std::function<void(bool visible, qint32 x, qint32 y)> setMeasuringPoint;
    std::function<void()> updateCrossBearing;
    // High-resolution time measurement (tests hand in their own clock).
    std::function<qint64()> perfCounterStart;
    std::function<double(qint64)> perfSecondsSince;
};

class NavChartMouse {
public:
    NavChartMouse(helmshell::frmMainState& state, frmMainNavView& nav, NavToolsState& tools,
                  NavToolHooks& hooks)
        : state_(state), nav_(nav), tools_(tools), hooks_(hooks)
    {
    }
    ChartMouseHooks& mouseHooks() { return mh_; }

    // Buttons as Qt gives them; X and Y are display pixels of the chart window.
    void pbKarte_MouseDown(Qt::MouseButton button, double X, double Y);
    void pbKarte_MouseMove(Qt::MouseButtons buttons, double X, double Y);
    void pbKarte_MouseUp(Qt::MouseButton button);
    void pbKarte_DblClick();

    // The waterway points of the displayed inland route; false for an empty route or a point
    // without a waterway point (after the message).
    bool SnapRouteToWaterway(std::vector<qint32>& alngPunkteID);

    // The 3D view pad.
    void pb3d_ProcessStart(helmui::PressButton& pad, int cell);
    void pb3d_Proceed(helmui::PressButton& pad, int cell, double step, bool& blnCancel);

private:
    void ChartClickAction();
    void ChartDragRoutePoint(double X, double Y);
    void bearingLineByClick();
    void inlandPointByClick();
    bool mapPixel(double X, double Y, qint32& mx, qint32& my) const;

    helmshell::frmMainState& state_;
    frmMainNavView& nav_;
    NavToolsState& tools_;
    NavToolHooks& hooks_;
    ChartMouseHooks mh_;
};

}  // namespace helmnav
