// The navigation update and the route guidance of the main window: the course pilot's time,
// position and course from the last fix; bearing, distance, desired track, velocity made good,
// course to steer, cross-track error, remaining time and arrival for the man-over-board point,
// else the active route point, else the waypoint, else the manual bearing line; the advance of
// the route with its logbook remark and its automatic sending; the one-second pass beep.
#pragma once

#include "main/shell/frmMainState.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace helmshell {
class MainControls;
}

namespace helmnav {

class ucKurspilot;

// Texts of the remaining time and the arrival for a distance at a speed from the fix time:
// "--:--" unless the speed is above 0. The arrival is the clock time of the fix time plus the
// travel time rounded to whole minutes; the remaining time keeps the hours past a day ("25:00").
struct TravelTimes {
    QString remaining = QStringLiteral("--:--");
    QString arrival = QStringLiteral("--:--");
};
TravelTimes TimesFor(const QDateTime& fixTime, double distanceSm, double speedKn);

// Half range of the cross-track bar for a cross-track error in nautical miles: 10 at exactly
// 0, 1 below 1 m, then the next power of ten above the metres, at most 1000.
float BarHalfRange(double xteSm);

// What the last guidance run computed (for the window and its tests).
struct GuidanceFigures {
    enum Mode { None, Route, Waypoint, BearingLine } mode = None;
    double distance = 0.0;   // to the target, nautical miles
    double brg = 0.0;
    double dtk = 0.0;
    double vmg = 0.0;
    double skk = 0.0;
    bool xteComputed = false;
    double xte = 0.0;        // nautical miles, positive to starboard of the leg
    TravelTimes wp;
    TravelTimes route;
    double routeTotal = 0.0;
};

// What the window around the guidance provides; every entry may stay empty.
struct GuidanceHooks {
    std::function<bool()> standby;
    std::function<void()> beep;   // the system beep
    // WGS 84 longitude and latitude into the chart set's system; false when it fails.
    std::function<bool(double lg, double bg, double& x, double& y)> toChartSystem;
    // Inland information at a position and the route-edit panel (filled by their own part).
    std::function<void(double lg, double bg)> updateKanalInfo;
    std::function<void()> updateRouteInfo;
};

class NavGuidance {
public:
    NavGuidance(helmshell::frmMainState& state) : state_(state) {}
    void setCoursePilot(ucKurspilot* pilot) { pilot_ = pilot; }
    void setControls(helmshell::MainControls* controls) { controls_ = controls; }
    GuidanceHooks& hooks() { return hooks_; }

    // A fix exists: a source delivers and a first valid fix has come.
    bool FixExists() const;

    void UpdateNavigation();
    void FeedCoursePilot(bool blnAnzeige);
    // Handler of the one-second timer: one beep while a pass has just been signalled.
    void oEventTimerSendGPS_Timer();

    bool blnWPPassiert() const { return blnWPPassiert_; }
    const GuidanceFigures& figures() const { return fig_; }
    // The conversion into the chart system failed since the last success (logged once).
    bool positionFailing() const { return positionFailing_; }

private:
    void routeMode(bool blnAnzeige, double lg, double bg);
    void waypointMode(bool blnAnzeige, double lg, double bg);
    void bearingLineMode(double lg, double bg);
    void steer(double dtk, double brg, double distance);
    void passRemark(const QString& name);
    void untickAutoPilot();
    void routeEditNumber();
    QString text(qint32 id) const;
    QString lengthUnit() const;
    double length(double sm) const;
    double speed(double kn, QString* unit) const;
    void distanceBearing(double lg1, double bg1, double lg2, double bg2, double& d, double& b) const;

    helmshell::frmMainState& state_;
    ucKurspilot* pilot_ = nullptr;
    helmshell::MainControls* controls_ = nullptr;
    GuidanceHooks hooks_;
    bool blnWPPassiert_ = false;
    bool positionFailing_ = false;
    GuidanceFigures fig_;
};

}  // namespace helmnav
