/*
 * Each run starts in UpdateNavigation, which feeds time, position and course from the last fix to
 * the course pilot and then hands over to FeedCoursePilot. That method clears the results of the
 * previous run, picks one target and lets the matching mode method work out the figures. The mode
 * methods share steer and leave their results in fig_, from which the cross-track display is
 * filled afterwards. Passing a target sets blnWPPassiert_, which stays set until the next run and
 * drives the beep. The methods work on the shared window state and write back to it, for example
 * when the route advances.
 */
#include "main/navview/NavGuidance.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "main/navview/NavGeometry.h"
#include "main/navview/ucKurspilot.h"
#include "main/shell/MainControls.h"
#include "support/controls/fpBtn.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"

#include <cmath>
#include <limits>

namespace helmnav {

namespace {
constexpr double kSmPerMetre = 0.0005399568034557236;
constexpr double kMetresPerSm = 1852.0;
constexpr double kPi = 3.14159265359;
const QString kNoTime = QStringLiteral("--:--");
}  // namespace

// Times are computed in whole minutes from the ground speed: 10 nm at 6 kn are 100 minutes, so
// "01:40", and a fix at 12:00 arrives at "13:40".
TravelTimes TimesFor(const QDateTime& fixTime, double distanceSm, double speedKn)
{
    TravelTimes t;
    // Written as a negation so that a speed that is not a number also ends here with the dashes.
    if (!(speedKn > 0.0) || !std::isfinite(distanceSm))
        return t;
    const double minutes = modHVX::RoundHalfUp(distanceSm / speedKn * 60.0);
    // The upper bound keeps the conversion to an integer and the seconds handed to addSecs in
    // range for a very slow boat or a far target.
    if (!std::isfinite(minutes) || minutes < 0.0 || minutes > 1.0e9)
        return t;
    const qint64 m = static_cast<qint64>(minutes);
    t.remaining = QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    t.arrival = fixTime.addSecs(m * 60).toString(QStringLiteral("HH:mm"));
    return t;
}

// The exponent is the whole part of the decimal logarithm plus one: 0.05 nm are 92.6 m, logarithm
// 1.97, exponent 2, half range 100. An error of 5000 m would give 10000 and is held at 1000. The
// sign does not matter.
float BarHalfRange(double xteSm)
{
    const double m = xteSm * kMetresPerSm;
    float e = 0.0f;
    if (xteSm == 0.0)
        e = 1.0f;
    else if (std::abs(m) < 1.0)
        e = 0.0f;
    else
        e = static_cast<float>(std::trunc(std::log(std::abs(m)) / std::log(10.0)) + 1.0);
    const float s = std::pow(10.0f, e);
    return s > 1000.0f ? 1000.0f : s;
}

bool NavGuidance::FixExists() const
{
    // Until a first valid fix has come the record holds 0°/0°, which is no position.
    return (state_.blnGPSFix || state_.blnKoppelFix || state_.blnFilmFix) && state_.blnLetztePosGueltig;
}

QString NavGuidance::text(qint32 id) const
{
    if (state_.objConfig)
        return state_.objConfig->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmMain"), id,
                                                QStringLiteral("x?x"));
    return QStringLiteral("?? ID=%1 ??").arg(id);
}

double NavGuidance::length(double sm) const
{
    return state_.objKartenautomat ? state_.objKartenautomat->SmInLaengenwert(sm) : sm;
}

QString NavGuidance::lengthUnit() const
{
    // The length 0 is converted just to have the chart automat name its unit; the preset name
    // serves when there is no chart automat.
    QString unit = modZRMConst::UnitName(0);
    if (state_.objKartenautomat)
        state_.objKartenautomat->SmInLaengenwert(0.0, &unit);
    return unit;
}

double NavGuidance::speed(double kn, QString* unit) const
{
    // Preset first, because without a chart automat the speed goes back in knots and nothing else
    // would fill the unit.
    if (unit)
        *unit = QStringLiteral("Kn.");
    return state_.objKartenautomat ? state_.objKartenautomat->KnInGeschwindigkeitswert(kn, unit) : kn;
}

void NavGuidance::distanceBearing(double lg1, double bg1, double lg2, double bg2, double& d,
                                  double& b) const
{
    // The outputs can stay untouched, which is why the callers start them at 0.
    DistanceBearing(state_.objKartenautomat, lg1, bg1, lg2, bg2, d, b);
}

// Feeds the sections in order: time and validity, position, course, guidance, then the route-edit
// panel. A failing step leaves the later ones of this run undone.
void NavGuidance::UpdateNavigation()
{
    if (!pilot_)
        return;
    ucKurspilot& p = *pilot_;
    const helmshell::NavDaten& d = state_.udtNavDaten;
    const bool fix = FixExists();
    try {
        p.setFeldanzeige(0, true);
        p.setFeldanzeige(1, true);
        if (fix) {
            p.setZeit(d.datDatumZeit);
            p.setValidGPS(d.strStatus == QLatin1String("A"));
            // The raw position is the preset, used as it stands when no conversion hook is set.
            double x = d.dblLaenge;
            double y = d.dblBreite;
            const bool converted = !hooks_.toChartSystem || hooks_.toChartSystem(d.dblLaenge, d.dblBreite, x, y);
            if (converted) {
                // A success ends the spell, so the next failure is written to the log again.
                positionFailing_ = false;
                p.setValidPosition(true);
                p.Position(x, y, state_.intKoordinatensystem);
            } else {
                // Shown as not valid; written to the log once per spell of failures.
                if (!positionFailing_)
                    modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("UpdateNavigation"), 0,
                                              QStringLiteral("Die Position (Länge %1, Breite %2) ließ sich nicht "
                                                             "in das Koordinatensystem der Karte umrechnen.")
                                                  .arg(d.dblLaenge, 0, 'f', 6)
                                                  .arg(d.dblBreite, 0, 'f', 6));
                positionFailing_ = true;
                p.setValidPosition(false);
            }
            p.setFeldanzeige(2, true);
            p.setValidKurs(true);
            QString unit;
            const double v = speed(d.dblVueg, &unit);
            p.Kurs(d.dblKueg, v, unit);
        } else {
            p.setValidZeit(false);
            p.setValidGPS(false);
            p.setFeldanzeige(2, false);
            p.setValidPosition(false);
            p.setValidKurs(false);
        }

        // Guidance runs in intBetriebsart 0 unless intNavStatus is 5; other states hide sections 3
        // to 6 and show the inland information instead.
        const bool guiding = state_.intBetriebsart == 0 && state_.intNavStatus != 5;
        if (guiding && fix) {
            FeedCoursePilot(true);
        } else if (guiding) {
            for (int i = 3; i <= 6; ++i)
                p.setFeldanzeige(i, false);
            // Called without a fix as well: it clears the pass signal and the figures of the last
            // run and brings back the inland information.
            FeedCoursePilot(false);
        } else {
            // No guidance run clears the pass signal here: it must not keep the beep going.
            blnWPPassiert_ = false;
            for (int i = 3; i <= 6; ++i)
                p.setFeldanzeige(i, false);
            if (!p.VisibleKanalInfo()) {
                // The inland information is filled just when it turns visible; while it stays
                // visible this branch does not ask for it again.
                p.setVisibleKanalInfo(true);
                if (hooks_.updateKanalInfo)
                    hooks_.updateKanalInfo(state_.dblPlanortLg, state_.dblPlanortBg);
            }
        }

        if (controls_) {
            if (QWidget* panel = controls_->widget(QStringLiteral("pbRouteEdit")))
                panel->setVisible(state_.blnRoutenInfo);
        }
        if (state_.blnRoutenInfo && hooks_.updateRouteInfo)
            hooks_.updateRouteInfo();
        // Comes after the guidance, which may have advanced the route in this run, so the button
        // shows the new number at once.
        routeEditNumber();
    } catch (...) {
        // The run ends at the failing step; the next one starts afresh.
    }
}

// The middle cell of the route-edit button follows the automatic advance of the route.
void NavGuidance::routeEditNumber()
{
    helmui::fpBtn* b = controls_ ? controls_->button(QStringLiteral("cmdRouteEdit")) : nullptr;
    if (!b)
        return;
    // Text and SetText below act on the selected cell, so the middle one is selected first.
    b->SetCellIndex(1);
    QWidget* panel = controls_->widget(QStringLiteral("pbRouteEdit"));
    helmshell::IRoute* route = state_.oRouteSee.get();
    if (!FixExists() || !panel || panel->isHidden() || !route)
        return;
    bool numeric = false;
    const int shown = b->Text().trimmed().toInt(&numeric);
    // PointNext counts from 0 and the button from 1: a PointNext of 2 is shown as "3". An empty or
    // non-numeric cell, "---" included, is left alone, and an equal number is not written again.
    if (b->Text().isEmpty() || !numeric || shown == route->PointNext() + 1)
        return;
    b->SetText(route->PointNext() == route->NoPoint() ? QStringLiteral("---")
                                                      : QString::number(route->PointNext() + 1));
}

void NavGuidance::untickAutoPilot()
{
    if (!controls_)
        return;
    // Set through the property name, so the control's class need not be known here; a missing
    // control is skipped.
    if (auto* chk = controls_->widget(QStringLiteral("chkAutoPilot")))
        chk->setProperty("checked", false);
}

void NavGuidance::passRemark(const QString& name)
{
    // A target without a name leaves no logbook entry.
    if (name.isEmpty())
        return;
    if (helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get())
        log->Fahrt_EreignisSpeichern(text(1616).replace(QStringLiteral("%1"), name));
}

// One guidance run. Pass signal and figures are cleared before anything can return, so a run
// without pilot, fix or target leaves no old values behind. The mode is chosen before any value is
// computed.
void NavGuidance::FeedCoursePilot(bool blnAnzeige)
{
    blnWPPassiert_ = false;
    fig_ = GuidanceFigures{};
    if (!pilot_)
        return;
    ucKurspilot& p = *pilot_;
    const helmshell::NavDaten& d = state_.udtNavDaten;
    const bool fix = FixExists();
    helmshell::IRoute* route = state_.oRouteSee.get();
    helmshell::IWegpunkt* wp = state_.oWegpunkt.get();
    const bool routeActive = route && route->Active();
    const bool wpActive = wp && wp->Active();
    try {
        if (fix && routeActive) {
            // With a fix and an active route the inland information gives way to the guidance
            // sections.
            p.setVisibleKanalInfo(false);
        } else if (!p.VisibleKanalInfo()) {
            p.setVisibleKanalInfo(true);
            if (hooks_.updateKanalInfo)
                hooks_.updateKanalInfo(state_.dblPlanortLg, state_.dblPlanortBg);
        }
        if (!fix || !(wpActive || routeActive || state_.peilungslinie.active)) {
            for (int i = 3; i <= 6; ++i)
                p.setFeldanzeige(i, false);
            return;
        }
        const double lg = d.dblLaenge;
        const double bg = d.dblBreite;
        // A waypoint that reports IsMOB wins over an active route; an ordinary waypoint guides
        // only when no route is active.
        if (wpActive && (wp->IsMOB() || !routeActive)) {
            fig_.mode = GuidanceFigures::Waypoint;
            // Must come before waypointMode, which reads GetInitPos to get the desired track; the
            // route branch keeps the same order for its first leg.
            wp->SetInitPos(lg, bg);
        } else if (routeActive) {
            fig_.mode = GuidanceFigures::Route;
            route->SetInitPos(lg, bg);
        } else {
            fig_.mode = GuidanceFigures::BearingLine;
        }
        p.setFeldanzeige(3, blnAnzeige);

        if (fig_.mode == GuidanceFigures::Waypoint)
            waypointMode(blnAnzeige, lg, bg);
        else if (fig_.mode == GuidanceFigures::Route)
            routeMode(blnAnzeige, lg, bg);
        else
            bearingLineMode(lg, bg);

        // Set by steer alone. A route already at its end computes no error, and section 4 is
        // hidden instead of showing 0.
        if (fig_.xteComputed) {
            p.setScaleVal(BarHalfRange(fig_.xte));
            p.setAblage(fig_.xte * kMetresPerSm);
            p.setFeldanzeige(4, blnAnzeige);
        } else {
            p.setFeldanzeige(4, false);
        }
    } catch (...) {
        // The run ends at the failing step.
    }
    // Outside the try block, so a pass signalled before a later step failed is still heard. The
    // first beep thus comes at once, without waiting for the timer.
    if (blnWPPassiert_)
        oEventTimerSendGPS_Timer();
}

// Velocity made good, the section 3 values, the course to steer and the cross-track error
// towards a target at `distance` and `brg` on the desired track `dtk`.
void NavGuidance::steer(double dtk, double brg, double distance)
{
    // Shared by the three modes. It needs pilot_ set, which FeedCoursePilot has checked.
    const helmshell::NavDaten& d = state_.udtNavDaten;
    ucKurspilot& p = *pilot_;
    fig_.dtk = dtk;
    fig_.brg = brg;
    fig_.distance = distance;
    // The part of the ground speed that points at the target: 6 kn on 030 with the target at 090
    // gives 3 kn. It turns negative when the boat moves away, which the modes use to suppress
    // times and pass signals.
    fig_.vmg = std::cos(modZRMConst::DegToRad(brg - d.dblKueg)) * d.dblVueg;
    QString unit;
    const double vmg = speed(fig_.vmg, &unit);
    p.Soll(vmg, dtk, brg, unit);
    // Adds the turn onto the bearing and the bearing's offset from the desired track, so the boat
    // is led back to the line: track 090, course 095, bearing 100 gives 200 - 185 = 15. The pilot
    // gets the amount, and the text tells the side.
    fig_.skk = TurnAngle(dtk, d.dblKueg, brg);
    p.setValidSKK(true);
    p.SKK(std::abs(fig_.skk), text(fig_.skk > 0.0 ? 550 : 549));
    // With a desired track of 090, a bearing of 080 and 2 nm to go this is sin 10° x 2, about
    // +0.35 nm: the boat is to starboard.
    fig_.xte = std::sin((dtk - brg) * kPi / 180.0) * distance;
    fig_.xteComputed = true;
}

// Steers to the next route point, then tests whether that point is passed. After an advance the
// steering values of this run still belong to the old point, while the waypoint and route sections
// already show the new one.
void NavGuidance::routeMode(bool blnAnzeige, double lg, double bg)
{
    ucKurspilot& p = *pilot_;
    helmshell::IRoute& route = *state_.oRouteSee;
    const helmshell::NavDaten& d = state_.udtNavDaten;
    const qint32 pn = route.PointNext();
    const qint32 n = route.NoPoint();
    // PointNext equal to NoPoint means the last point is passed; nothing is steered then and only
    // the autopilot tick is removed.
    if (pn < n && pn >= 0) {
        double tlg = 0, tbg = 0, rwk = 0, len = 0;
        qint32 nr = 0;
        QString name;
        route.GetPointData(pn, tlg, tbg, nr, name, rwk, len);
        double distance = 0, brg = 0;
        distanceBearing(lg, bg, tlg, tbg, distance, brg);
        double dtk = 0;
        if (pn > 0) {
            double plg = 0, pbg = 0;
            // The course of a leg is stored with the point it starts from, so the desired track
            // comes from the point before. The call also overwrites name with that point's, which
            // is why the remark below asks for PointName(pn).
            route.GetPointData(pn - 1, plg, pbg, nr, name, dtk, len);
        } else {
            double ilg = 0, ibg = 0, initDistance = 0;
            route.GetInitPos(ilg, ibg);
            // The first point has no leg before it; the track runs from the route's initial
            // position to it.
            distanceBearing(ilg, ibg, tlg, tbg, initDistance, dtk);
        }
        steer(dtk, brg, distance);
        p.setValidWegpunkt(true);
        p.setValidRoute(true);

        if (!route.Ende()) {
            bool init = false;
            if (route.CheckPoint(lg, bg, init)) {
                blnWPPassiert_ = true;
                passRemark(route.PointName(pn));
                // The remark is written before the advance, while pn is still the point just
                // passed.
                route.SetPointNext(pn + 1, lg, bg);
            }
        }
        const QString unit = lengthUnit();
        // Asked again, because the advance above may have used up the last point; GetPointData
        // then has no next point to read.
        if (!route.Ende()) {
            const qint32 p2 = route.PointNext();
            double alg = 0, abg = 0;
            route.GetPointData(p2, alg, abg, nr, name, rwk, len);
            double d2 = 0, b2 = 0;
            distanceBearing(lg, bg, alg, abg, d2, b2);
            helmshell::IZRM3Gps* gps = state_.komponenten.objGPS.get();
            // A negative lngWPNummerImmerSenden turns the sending off. Noting p2 afterwards gives
            // one send per change of the next point instead of one per run. SendWPL takes bg
            // before lg.
            if (state_.lngWPNummerImmerSenden >= 0 && state_.lngWPNummerZuletztGesendet != p2) {
                if (gps)
                    gps->SendWPL(abg, alg, state_.lngWPNummerImmerSenden);
                state_.lngWPNummerZuletztGesendet = p2;
            }
            // Times need the boat to move and to gain on the target; otherwise both sections show
            // dashes. The times themselves use the ground speed, not the velocity made good.
            const bool moving = d.dblVueg > 0.0 && fig_.vmg > 0.0;
            fig_.wp = moving ? TimesFor(d.datDatumZeit, d2, d.dblVueg) : TravelTimes{};
            p.Wegpunkt(route.PointName(p2), QString::number(p2 + 1), length(d2), fig_.wp.remaining,
                       fig_.wp.arrival, unit);
            double rest = 0;
            qint32 count = 0;
            route.Distance(rest, count, p2);
            // Distance gives the route's length from p2 onwards, so the boat's own way to p2 is
            // added: 1.5 nm to the point and 4 nm beyond make 5.5 nm.
            fig_.routeTotal = rest + d2;
            fig_.route = moving ? TimesFor(d.datDatumZeit, fig_.routeTotal, d.dblVueg) : TravelTimes{};
            p.Route(route.RoutenName(), QString::number(count), length(fig_.routeTotal), fig_.route.remaining,
                    fig_.route.arrival, unit);
        } else {
            untickAutoPilot();
            p.Wegpunkt(QString(), QString(), 0.0, kNoTime, kNoTime, unit);
            p.Route(QString(), QString(), 0.0, kNoTime, kNoTime, unit);
        }
    } else {
        untickAutoPilot();
    }
    p.setFeldanzeige(5, blnAnzeige);
    p.setFeldanzeige(6, blnAnzeige);
}

// Guides to a single point along the line from its initial position. WPChanged marks a pass still
// to be signalled.
void NavGuidance::waypointMode(bool blnAnzeige, double lg, double bg)
{
    ucKurspilot& p = *pilot_;
    helmshell::IWegpunkt& wp = *state_.oWegpunkt;
    const helmshell::NavDaten& d = state_.udtNavDaten;
    double tlg = 0, tbg = 0, rwk = 0, len = 0;
    qint32 nr = 0;
    QString name;
    wp.GetPointData(0, tlg, tbg, nr, name, rwk, len);
    double distance = 0, brg = 0;
    distanceBearing(lg, bg, tlg, tbg, distance, brg);
    double ilg = 0, ibg = 0, initDistance = 0, dtk = 0;
    wp.GetInitPos(ilg, ibg);
    distanceBearing(ilg, ibg, tlg, tbg, initDistance, dtk);
    steer(dtk, brg, distance);
    p.setValidWegpunkt(true);
    p.setValidRoute(false);
    // Once the pass has been signalled, the following runs keep the autopilot unticked.
    if (!wp.WPChanged())
        untickAutoPilot();
    if (d.dblVueg > 0.0) {
        helmshell::IZRM3Gps* gps = state_.komponenten.objGPS.get();
        const double alarm = gps ? gps->DistWPAlarm() : 185.0;
        // The alarm distance is in metres: 0.09 nm are about 167 m and lie within the 185 used
        // without a GPS component. The boat must also be closing in.
        if (distance / kSmPerMetre <= alarm && fig_.vmg > 0.0 && wp.WPChanged()) {
            blnWPPassiert_ = true;
            // Clearing the mark makes the pass sound and enter the logbook once, although the boat
            // may stay inside the alarm distance for many runs.
            wp.setWPChanged(false);
            passRemark(name);
        }
        // A velocity made good of exactly 0 still gives times here, unlike in routeMode. A
        // standing boat skips this and keeps the dashes.
        fig_.wp = fig_.vmg >= 0.0 ? TimesFor(d.datDatumZeit, distance, d.dblVueg) : TravelTimes{};
    }
    p.Wegpunkt(name, QString(), length(distance), fig_.wp.remaining, fig_.wp.arrival, lengthUnit());
    p.setFeldanzeige(5, blnAnzeige);
    p.setFeldanzeige(6, false);
}

void NavGuidance::bearingLineMode(double lg, double bg)
{
    const auto& line = state_.peilungslinie;
    double distance = 0, toPoint = 0;
    distanceBearing(lg, bg, line.lg, line.bg, distance, toPoint);
    // Bearing equal to track makes the course to steer the plain turn onto the line and the
    // velocity made good the speed along it. The distance 0 gives a cross-track error of 0,
    // replaced below.
    steer(line.rwK, line.rwK, 0.0);
    // The cross-track error is measured from the line through its point.
    fig_.distance = distance;
    // At the point itself the distance is 0, so the error is 0 whatever bearing is reported.
    fig_.xte = std::sin((line.rwK - toPoint) * kPi / 180.0) * distance;
    untickAutoPilot();
}

void NavGuidance::oEventTimerSendGPS_Timer()
{
    // Standby silences the beep but leaves the signal set; only a guidance run or a change of
    // state clears it.
    if (hooks_.standby && hooks_.standby())
        return;
    if (blnWPPassiert_ && hooks_.beep)
        hooks_.beep();
}

}  // namespace helmnav
