// The navigation view's side of the main window: the pending chart-load request that commands
// and position events post, and the 100 ms refresh tick that carries it out through the chart
// automat and keeps the chart drawn.
#pragma once

#include "main/shell/frmMainState.h"

#include <QString>

namespace helmshell {
class MainControls;
}

namespace helmnav {

struct ChartLoadRequest {
    bool pending = false;
    qint32 dueTick = 0;                     // millisecond tick count when it is due
    QString mode = QStringLiteral("KFB");   // "KFB", "KATA", "MOPT" or "GMNK"
    qint32 massstab = 0;                    // wanted scale number (0: keep the current)
    bool setPos = false;
    double lg = 0.0;                        // the position the chart is loaded at
    double bg = 0.0;
};

// What the last load returned besides the loaded scale (kept for the scale commands).
struct ChartFieldResult {
    qint32 result = -1;
    qint32 xPix = 0;
    qint32 yPix = 0;
    qint32 anzahlKartenM = 0;
    qint32 massstabVor = -1;
    qint32 massstabNach = -1;
    qint32 aufloesung = 0;
    qint32 aufloesungVor = -1;
    qint32 aufloesungNach = -1;
    qint16 laengeneinheit = 0;
};

class frmMainNavView {
public:
    explicit frmMainNavView(helmshell::frmMainState& state) : state_(state) {}

    // The menu column's controls (the scale button gets the scales of each load).
    void setControls(helmshell::MainControls* controls) { controls_ = controls; }

    // Records a pending chart load due lngDelay ms after nowTick; a later request replaces the
    // due time of a pending one. The mode is kept only when it is "KATA", "MOPT" or "GMNK".
    void RequestChartLoad(qint32 nowTick, qint32 lngDelay, const QString& strMode,
                          qint32 lngMassstab, bool blnSetPos, double dblLg, double dblBg);
    const ChartLoadRequest& pendingLoad() const { return load_; }
    const ChartFieldResult& lastField() const { return field_; }
    // Sets what the last load left (a test's chart, a view taken over).
    void setLastField(const ChartFieldResult& field) { field_ = field; }

    // One pass of the refresh loop at the tick count `nowTick`: does nothing in standby;
    // performs a due chart load, else redraws an invalidated chart (at most every 500 ms).
    void oEventTimerRefresh_Timer(qint32 nowTick);
    // The chart window was painted over or resized: redraw it on the next tick.
    void InvalidateChart() { blnKarteUngueltig_ = true; }
    int loadsDone() const { return loads_; }

private:
    void LoadChartField();
    void WriteScaleButton();

    helmshell::frmMainState& state_;
    helmshell::MainControls* controls_ = nullptr;
    ChartLoadRequest load_;
    ChartFieldResult field_;
    bool blnKarteUngueltig_ = false;
    qint32 lngTickTiefe_ = 0;
    qint32 lngTickZaehler_ = 0;
    qint32 letzteZeichnung_ = 0;
    bool gezeichnet_ = false;
    int loads_ = 0;
};

}  // namespace helmnav
