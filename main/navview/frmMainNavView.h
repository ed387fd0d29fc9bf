// The navigation view's side of the main window: the pending chart-load request that commands
// and position events post, and the 100 ms refresh tick that carries it out through the chart
// automat, sets the chart view around the loaded field (scale button, chart-datum warning,
// rotation, overlays, ship symbol), keeps the chart drawn and runs the navigation update.
#pragma once

#include "main/shell/frmMainState.h"

#include <QString>

#include <functional>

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

// What the window around the chart view provides; every entry may stay empty.
struct ChartViewHooks {
    std::function<void()> updateNavigation;
    // Inland information at the loaded position, the plan fields, the dropping of the clicked
    // chart point (filled by their own parts of the window).
    std::function<void(double lg, double bg)> updateKanalInfo;
    std::function<void(bool)> updatePlanFields;
    std::function<void()> dropChartPoint;
};

class frmMainNavView {
public:
    explicit frmMainNavView(helmshell::frmMainState& state) : state_(state) {}

    // The menu column's controls (the scale button gets the scales of each load).
    void setControls(helmshell::MainControls* controls) { controls_ = controls; }
    ChartViewHooks& hooks() { return hooks_; }

    // Records a pending chart load due lngDelay ms after nowTick; a later request replaces the
    // due time of a pending one. The mode is kept only when it is "KATA", "MOPT" or "GMNK".
    void RequestChartLoad(qint32 nowTick, qint32 lngDelay, const QString& strMode,
                          qint32 lngMassstab, bool blnSetPos, double dblLg, double dblBg);
    const ChartLoadRequest& pendingLoad() const { return load_; }
    const ChartFieldResult& lastField() const { return field_; }
    // Sets what the last load left (a test's chart, a view taken over).
    void setLastField(const ChartFieldResult& field) { field_ = field; }

    // One pass of the refresh loop at the tick count `nowTick`: does nothing in standby;
    // performs a due chart load, else redraws an invalidated chart (the chart automat draws at
    // most every 500 ms) and runs the navigation update on every 7th tick. Ticks nested more
    // than 100 deep (through dialogs and waits) do nothing.
    void oEventTimerRefresh_Timer(qint32 nowTick);
    // The chart window was painted over or resized: redraw it on the next tick.
    void InvalidateChart() { blnKarteUngueltig_ = true; }
    bool chartInvalid() const { return blnKarteUngueltig_; }
    int loadsDone() const { return loads_; }
    qint32 tickCounter() const { return lngTickZaehler_; }
    void setTickCounter(qint32 n) { lngTickZaehler_ = n; }

    // Course up (the button's value) or north up; the next load turns the chart.
    void cmdDrehen_Click(qint32 nowTick, bool blnValue);
    bool blnKursOben() const { return blnKursOben_; }
    void cmdCloseKartenwarnung_Click();

private:
    void LoadChartField();
    void EnableChartControls(bool positionKnown);
    void DatumWarning();
    void ChartOverlays();
    void WriteScaleButton();

    helmshell::frmMainState& state_;
    helmshell::MainControls* controls_ = nullptr;
    ChartViewHooks hooks_;
    bool blnKursOben_ = false;
    ChartLoadRequest load_;
    ChartFieldResult field_;
    bool blnKarteUngueltig_ = false;
    qint32 lngTickTiefe_ = 0;
    qint32 lngTickZaehler_ = 0;
    int loads_ = 0;
};

}  // namespace helmnav
