// The navigation tools as the main window holds them: the chart mouse, the cross bearing and plan
// fields, the inland and route-edit displays, the dead-reckoning and replay panels, the event
// relay of the inland component and the optimiser, and the wind instrument. It connects them to
// the window's controls and the components' events and writes their views into the panels.
#pragma once

#include "main/navview/NavChartMouse.h"
#include "main/navview/NavEventRelay.h"
#include "main/navview/NavInfoPanels.h"
#include "main/navview/NavPlanFields.h"
#include "main/navview/NavReplayPanels.h"
#include "main/navview/NavTools.h"
#include "main/navview/ucWind.h"

#include <QObject>

#include <vector>

class clsGeoTransform;

namespace helmshell {
class IPosEntry;
class MainControls;
}  // namespace helmshell

namespace helmnav {

class NavPositionEvents;

class NavToolsWindow : public QObject {
public:
    NavToolsWindow(helmshell::frmMainState& state, frmMainNavView& nav, NavPositionEvents& events,
                   helmshell::MainControls& controls, QWidget* window, QWidget* chart);
    ~NavToolsWindow() override;

    // At the window's set-up, once the components and the route objects exist: the wind
    // instrument from the settings, the components' and the sea route's events. The window
    // sets hooks.geo and the replay's posEntry.
    void start();

    NavToolsState tools;
    NavToolHooks hooks;
    NavPlanFields fields;
    NavChartMouse mouse;
    NavInfoPanels info;
    NavReplayPanels replay;
    NavEventRelay relay;
    WindDrag windDrag;
    ucWind* windlupe() const { return wind_; }

    // What the window's commands call.
    void UpdatePlanFields(bool blnNachKlick);
    void UpdateCrossBearing();
    void UpdateInstrumentVisibility();
    void SetMeasuringPoint(bool visible, qint32 x, qint32 y);
    void UpdateKanalInfo(double lg, double bg) { info.UpdateKanalInfo(lg, bg); }
    void UpdateRouteInfo();
    void RefreshKoppelPad() { replay.prbKoppelnav_Proceed(-1); }
    void KoppelNavEnde() { replay.cmdKoppelNav_Ende_Click(); }
    bool SnapRouteToWaterway(std::vector<qint32>& ids) { return mouse.SnapRouteToWaterway(ids); }
    // The wind instrument shows a fix.
    void WindRefresh(const helmshell::NavDaten& d);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void connectLogbook();
    void applyReplay();

    helmshell::frmMainState& state_;
    frmMainNavView& nav_;
    NavPositionEvents& events_;
    helmshell::MainControls& controls_;
    QWidget* window_;
    QWidget* chart_;
    ucWind* wind_ = nullptr;
    std::vector<QMetaObject::Connection> logConnections_;
};

}  // namespace helmnav
