// The small position tools of the main window: the cross bearing (two charted objects, the
// true bearing of each from the boat, the fix where the lines meet), the plan data panel, the
// measuring field on the chart, the wind instrument's visibility and the handlers of the sea
// route's and the waypoint's change events.
//
// A bearing is taken from the boat to the object, so the boat lies behind the object: each line
// is the ray from its object in the opposite direction of the bearing, and the fix counts only
// where both rays meet ahead of their objects.
//
// The routines compute what the panels show into plain views; the window writes them into its
// controls (ApplyTo...).
#pragma once

#include "main/navview/NavTools.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <functional>

namespace helmshell {
class MainControls;
}

namespace helmnav {

class frmMainNavView;

struct CrossBearingView {
    bool scrollEnabled = false;
    bool opt2Enabled = false;    // option 2 is enabled (left as it is otherwise)
    int barValue = 180;          // the selected line's bar value
    QString peil[2];
    bool peilVisible[2] = {false, false};
    bool fixShown = false;       // chkPos and lblPeilPos
    QString peilPos;
    bool meldungVisible = true;
    QString meldung;
    int labelHeight = 59;
    int panelHeight = 115;
};

struct PlanFieldsView {
    QString planort;             // caption "Planort:" or "Schiffsort:"
    QString planortBg, planortLg;
    bool messVisible = false;
    QString messfeld, messValue;
    bool punktVisible = false;
    QString punktBg, punktLg;
};

struct MeasuringFieldView {
    bool visible = false;
    QString feld, value;
    int left = 0;
    int top = 0;
};

// The chart window's size and the screen's twips per pixel for the measuring field's place.
struct ChartWindowGeometry {
    int width = 0;
    int height = 0;
    int fieldWidth = 161;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
};

class NavPlanFields {
public:
    NavPlanFields(helmshell::frmMainState& state, frmMainNavView& nav, NavToolsState& tools,
                  NavToolHooks& hooks)
        : state_(state), nav_(nav), tools_(tools), hooks_(hooks)
    {
    }

    // Cross bearing.
    void UpdateCrossBearing();
    void hscPeilWinkel_Change(int value);
    // Returns the bar's new value (the selected line's).
    int optPeilPkt_Click(int index);
    const CrossBearingView& crossBearing() const { return cross_; }
    // Option text colours after a click (RGB), index 0 and 1: each option in its line's colour
    // (dark blue, red); the clicked one stands on a white ground (optMarked), which reads where
    // white letters on the panel's light blue would not.
    quint32 optColour(int index) const { return kOptColour[index & 1]; }
    bool optMarked(int index) const { return (index & 1) == tools_.optPeilPkt; }
    static constexpr quint32 kOptColour[2] = {0x000D84, 0xFF0000};   // dark blue (0, 13, 132), red

    // Plan data panel; `visible` says whether the panel is shown (nothing happens otherwise).
    void UpdatePlanFields(bool blnNachKlick, bool visible = true);
    const PlanFieldsView& planFields() const { return plan_; }

    // Measuring field on the chart.
    void SetMeasuringPoint(bool blnVisible, qint32 lngX, qint32 lngY);
    const MeasuringFieldView& measuringField() const { return mess_; }
    void setChartGeometry(const ChartWindowGeometry& g) { geometry_ = g; }

    // Wind instrument visibility (refresh with empty values first, when asked).
    struct WindVisibility {
        bool changed = false;
        bool visible = false;
        bool emptied = false;
    };
    WindVisibility UpdateInstrumentVisibility();

    // Handlers of the route's and the waypoint's change events.
    void oRouteSee_DataChanged(bool planFieldsVisible);
    void oWegpunkt_DataChanged();

private:
    bool toZiel(double lg, double bg, double& x, double& y) const;
    QString unitName() const;

    helmshell::frmMainState& state_;
    frmMainNavView& nav_;
    NavToolsState& tools_;
    NavToolHooks& hooks_;
    CrossBearingView cross_;
    PlanFieldsView plan_;
    MeasuringFieldView mess_;
    ChartWindowGeometry geometry_;
};

// The message line of the cross-bearing panel: its place beside the title (a line of 403
// pixels), or, for a message longer than that, below the bearing boxes (which begin at 46 and
// are `labelHeight` high) across the panel, as high as its wrapped lines.
inline constexpr QRect kCrossBearingMessageLine{128, 0, 403, 19};
inline constexpr int kCrossBearingBoxesTop = 46;
QRect CrossBearingMessagePlace(int panelInnerWidth, int labelHeight, const QString& message, const QFontMetrics& fm);

// Writes the views into the window's controls.
void ApplyCrossBearing(const CrossBearingView& v, helmshell::MainControls& c);
void ApplyPlanFields(const PlanFieldsView& v, helmshell::MainControls& c);
void ApplyMeasuringField(const MeasuringFieldView& v, helmshell::MainControls& c);

}  // namespace helmnav
