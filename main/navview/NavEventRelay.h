// The main window between the inland component and the route optimiser: it passes the start
// and the cancel of an optimisation on to the optimiser, shows its progress and errors in the
// inland component's status window, hands the result back to the inland component, draws the
// planned and the optimised inland route on the chart and switches the point-pick sub-mode.
//
// Everything runs inside the components' event calls: the whole search runs within StartKWS,
// and the detailed route is built within SetRouteOptimiert, both raising events as they go.
#pragma once

#include "main/navview/NavTools.h"

#include <QDateTime>
#include <QMetaObject>
#include <QVector>

#include <vector>

namespace helmnav {

class frmMainNavView;

class NavEventRelay {
public:
    NavEventRelay(helmshell::frmMainState& state, frmMainNavView& nav, NavToolHooks& hooks)
        : state_(state), nav_(nav), hooks_(hooks)
    {
    }
    ~NavEventRelay();

    // Connects to the events of the window's inland component and optimiser (again after they
    // changed).
    void connectComponents();

    // Inland component.
    void objKan_StartOptimierer(const QVector<qint32>& alngPunkteID, const QDateTime& datStartZeit);
    void objKan_BreakOptimierer();
    void objKan_RouteOptimiertAn(const QVector<qint32>& alngVon, const QVector<qint32>& alngNach);
    void objKan_RouteOptimiertAus();
    void objKan_RouteChange(const QVector<double>& adblLg, const QVector<double>& adblBg);
    void objKan_RoutenPktKarte();
    void objKan_RoutenPlanungClose();
    void objKan_Schiffsparameter();
    // Optimiser.
    void objKWS_Optimiere(qint32 lngNr, qint32 lngVon);
    void objKWS_KWSOptimizerFinished(qint16 intReturnValue, const QString& strReturnMessage);
    void objKWS_KWSRuntimeError(qint32 ErrCode, const QString& ErrDescription);

    // The optimised route's colour and line width on the chart.
    static constexpr qint32 kGruen = 0x00FF00;
    static constexpr double kLinienstaerke = 6.0;

private:
    // The optimised route in green; the straight lines of the planned route give way to it.
    void drawOptimised(std::vector<qint32> von, std::vector<qint32> nach);
    // The displayed inland route from the planned points (those without a waterway point left
    // out), as one change; the number of points drawn.
    qint32 showPlanned();
    void hideStatus();

    helmshell::frmMainState& state_;
    frmMainNavView& nav_;
    NavToolHooks& hooks_;
    std::vector<QMetaObject::Connection> connections_;
    // The planned route as last reported, and whether its lines are hidden behind the green
    // optimised route (they come back when the optimised route goes).
    QVector<double> plannedLg_, plannedBg_;
    bool plannedHidden_ = false;
};

}  // namespace helmnav
