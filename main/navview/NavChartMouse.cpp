/*
 * Translates mouse input on the chart window into changes of the plan, the route or the view. A
 * press is converted from display pixel to map pixel to geographic position and stored in the
 * shared chart point; ChartClickAction then reads that point and branches on the planning
 * sub-mode. Dragging relies on the selection an earlier click made in the sea route. The 3D pad is
 * separate: it sets its repeat interval at the start of a press and stretches it while redraws are
 * slow.
 */
#include "main/navview/NavChartMouse.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "inland/interfaces/IZRM3KanalShell.h"
#include "main/navview/frmMainNavView.h"
#include "support/AppTitle.h"
#include "support/controls/PressButton.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"

#include <cmath>
#include <exception>

namespace helmnav {

// The display pixel is rounded to the nearest whole pixel before the automat converts it. The
// outputs are meaningful only when the result is true; the callers preset them to 0.
bool NavChartMouse::mapPixel(double X, double Y, qint32& mx, qint32& my) const
{
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (!ka)
        return false;
    bool inMap = false;
    // A pixel the automat cannot place counts as outside the map.
    if (!ka->DisplayPixelInMapPixel(qint32(std::nearbyint(X)), qint32(std::nearbyint(Y)), mx, my, inMap))
        return false;
    return inMap;
}

void NavChartMouse::pbKarte_MouseDown(Qt::MouseButton button, double X, double Y)
{
    if (hooks_.standby && hooks_.standby())
        return;
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    qint32 mx = 0, my = 0;
    const bool inMap = mapPixel(X, Y, mx, my);
    const bool navigation = state_.intBetriebsart == 0;
    if (button == Qt::RightButton) {
        // This test and the next one exclude each other: the measuring point needs navigation with
        // status 0 or 1, the centred chart load needs planning or status 5.
        if (navigation && (state_.intNavStatus == 0 || state_.intNavStatus == 1)
            && state_.udtNavDaten.strStatus == QLatin1String("A")
            && (state_.blnGPSFix || state_.blnKoppelFix) && mh_.setMeasuringPoint)
            mh_.setMeasuringPoint(true, qint32(std::nearbyint(X)), qint32(std::nearbyint(Y)));
        if (inMap && ka && (state_.intBetriebsart == 1 || (navigation && state_.intNavStatus == 5))) {
            double lg = 0, bg = 0;
            if (ka->MapPixelInGeo(mx, my, lg, bg))
                nav_.RequestChartLoad(hooks_.tickCount ? hooks_.tickCount() : 0, 0,
                                      QStringLiteral("KFB"), state_.lngMassstab, true, lg, bg);
        }
        return;
    }
    if (button != Qt::LeftButton)
        return;
    Kartenpunkt& kp = tools_.udtKartenpunkt;
    double lg = 0, bg = 0;
    if (inMap && ka && ka->MapPixelInGeo(mx, my, lg, bg)) {
        // The point must be complete before the click action runs, because the action takes its
        // position and pixels from this shared field and not from arguments.
        kp = {lg, bg, mx, my, true};
        ChartClickAction();
        if (state_.blnKreuzpeilung) {
            // Stored after the click action, so a position which the action moved onto a waterway
            // point is the one the bearing gets. Selection 0 fills the first point, any other
            // value the second.
            const int k = tools_.optPeilPkt == 0 ? 0 : 1;
            (k == 0 ? tools_.udtPeilpunkt1 : tools_.udtPeilpunkt2) = kp;
            state_.kreuzpeilung.genommen[k] = kp.blnGesetzt;
            if (mh_.updateCrossBearing)
                mh_.updateCrossBearing();
        }
    } else {
        // Only the flag is cleared; the coordinates of the last valid click remain, so readers
        // have to check the flag first.
        kp.blnGesetzt = false;
    }
    if (mh_.updatePlanFields)
        mh_.updatePlanFields(true);
}

void NavChartMouse::pbKarte_MouseMove(Qt::MouseButtons buttons, double X, double Y)
{
    if (buttons & Qt::LeftButton)
        ChartDragRoutePoint(X, Y);
}

// Counterpart of the left press: the plan fields are updated with true on the press and with false
// on the release.
void NavChartMouse::pbKarte_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && mh_.updatePlanFields)
        mh_.updatePlanFields(false);
}

void NavChartMouse::pbKarte_DblClick()
{
    if (state_.objConfig && state_.objConfig->blnDebugModus && state_.objKartenautomat)
        state_.objKartenautomat->EditParameter();
}

// Acts only in planning and only on a set point. An exception ends the action here, so the press
// handler still goes on to the cross bearing and the plan fields.
void NavChartMouse::ChartClickAction()
{
    const Kartenpunkt& kp = tools_.udtKartenpunkt;
    if (state_.intBetriebsart != 1 || !kp.blnGesetzt)
        return;
    try {
        helmshell::IRoute* route = state_.oRouteSee.get();
        switch (state_.intPlanModus) {
        case 3:
            if (!route)
                return;
            if (state_.intRoutenAktion == 1) {
                // The search result is passed on unchecked, so a click beside the route hands over
                // a negative index; the drag ignores a negative selection.
                route->setSelectedPoint(route->SearchPoint(kp.lngXPix, kp.lngYPix));
            } else if (state_.intRoutenAktion == 2) {
                // Index -1 appends the point at the end, whereas action 4 passes the index that
                // PointOnRoute found for the clicked leg.
                route->AddPoint(kp.dblLg, kp.dblBg, -1, QString());
            } else if (state_.intRoutenAktion == 3) {
                const qint32 i = route->SearchPoint(kp.lngXPix, kp.lngYPix);
                if (i >= 0)
                    route->DelPoint(i);
            } else if (state_.intRoutenAktion == 4) {
                qint32 before = -1;
                if (route->PointOnRoute(kp.lngXPix, kp.lngYPix, before))
                    route->AddPoint(kp.dblLg, kp.dblBg, before, QString());
            }
            break;
        case 2:
            if (state_.intWegpunktAktion == 1 && state_.oWegpunkt)
                state_.oWegpunkt->SetPoint(kp.dblLg, kp.dblBg, QString());
            break;
        case 1:
            if (state_.intPeilungAktion == 1)
                bearingLineByClick();
            break;
        case 4:
            inlandPointByClick();
            break;
        default:
            break;
        }
    } catch (...) {
        // The click action ends silently.
    }
}

// The line starts at the ship or at the planning position, depending on the reference setting. Its
// direction comes from the difference of map pixels, so origin and click must both be in map
// pixels.
void NavChartMouse::bearingLineByClick()
{
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (!ka)
        return;
    const Kartenpunkt& kp = tools_.udtKartenpunkt;
    double lg = 0, bg = 0;
    qint32 ox = 0, oy = 0;
    if (state_.blnReferenzSchiff) {
        lg = state_.udtNavDaten.dblLaenge;
        bg = state_.udtNavDaten.dblBreite;
        if (!ka->GeoInMapPixel(lg, bg, ox, oy))
            return;
    } else {
        lg = state_.dblPlanortLg;
        bg = state_.dblPlanortBg;
        if (hooks_.planortPixel) {
            hooks_.planortPixel(ox, oy);
        } else {
            ox = nav_.lastField().xPix;
            oy = nav_.lastField().yPix;
        }
    }
    // With the origin at (400, 320) and a click at (450, 300), dx is 50 and dy is -20. The cast
    // makes the subtraction run in double, which rules out integer overflow.
    const double dx = double(kp.lngXPix) - ox;
    const double dy = double(kp.lngYPix) - oy;
    // Compass bearing, 0 <= b < 360 (due north is 0).
    const double bearing = modZRMConst::BearingFromDxDy(dx, dy);
    const qint32 colour = state_.objConfig ? state_.objConfig->lngKursColor : 0;
    ka->Peilungslinie(0, true, true, bearing, lg, bg, colour);
    // The parameters are also kept in the window state, so that the line is known there beyond
    // this one drawing.
    state_.SetBearingLineParams(true, bearing, lg, bg);
    qint32 m = -1;
    ka->KarteAnzeigen(m);
}

void NavChartMouse::inlandPointByClick()
{
    helmshell::IZRM3Kanal* kan = state_.objKan;
    if (!kan)
        return;
    Kartenpunkt& kp = tools_.udtKartenpunkt;
    double plg = 0, pbg = 0;
    qint32 id = 0;
    // Without a waterway point nearby the sub-mode stays at 4, so the next click tries again.
    if (!kan->PositionNaechsterPunkt(kp.dblLg, kp.dblBg, 0.5, plg, pbg, &id)) {
        if (hooks_.setWindowEnabled)
            hooks_.setWindowEnabled(true);
        return;
    }
    // The shared chart point is moved onto the waterway point found; its pixel values stay those
    // of the click.
    kp.dblLg = plg;
    kp.dblBg = pbg;
    // The planning window opens from here; the main window takes no clicks meanwhile and is
    // enabled again on every way out.
    WindowDisabled disabled(hooks_);
    // The pick ends before the planning window opens, so the sub-mode is already 0 when that
    // window raises events. The picked point has to be set before RoutenPlanung is called.
    state_.intPlanModus = 0;
    if (hooks_.updateMenuState)
        hooks_.updateMenuState();
    kan->SetPktNeuRouteGeplant(id);
    bool neuZeichnen = true;
    bool nurDruck = false;
    kan->RoutenPlanung(state_.dblPlanortLg, state_.dblPlanortBg, state_.blnPositionBekannt,
                       &neuZeichnen, &nurDruck);
}

// Runs for each mouse move with the left button held. Outside the map the move is dropped, so the
// route point stays at its last valid place.
void NavChartMouse::ChartDragRoutePoint(double X, double Y)
{
    if (hooks_.standby && hooks_.standby())
        return;
    helmshell::IRoute* route = state_.oRouteSee.get();
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (state_.intBetriebsart != 1 || state_.intPlanModus != 3 || state_.intRoutenAktion != 1 || !route
        || !ka)
        return;
    try {
        const qint32 sel = route->SelectedPoint();
        if (sel < 0)
            return;
        qint32 mx = 0, my = 0;
        if (!mapPixel(X, Y, mx, my))
            return;
        double lg = 0, bg = 0;
        if (ka->MapPixelInGeo(mx, my, lg, bg))
            route->EditPointPosition(sel, lg, bg);
    } catch (...) {
        // The drag ends silently.
    }
}

bool NavChartMouse::SnapRouteToWaterway(std::vector<qint32>& alngPunkteID)
{
    helmshell::IRoute* route = state_.oRouteKanal.get();
    const qint32 n = route ? route->NoPoint() : 0;
    if (n <= 0) {
        // An empty or absent route gives a list with the single entry 0, not an empty list.
        alngPunkteID.assign(1, 0);
        return false;
    }
    try {
        // Entries are filled in route order and the rest stay 0. If the second of three points
        // fails, the list holds the first id and two zeros, and the message names waypoint 2.
        alngPunkteID.assign(size_t(n), 0);
        helmshell::IZRM3Kanal* kan = state_.objKan;
        for (qint32 i = 0; i < n; ++i) {
            double lg = 0, bg = 0, rwk = 0, dist = 0;
            qint32 nr = 0;
            QString name;
            route->GetPointData(i, lg, bg, nr, name, rwk, dist);
            double plg = 0, pbg = 0;
            qint32 id = 0;
            if (!kan || !kan->PositionNaechsterPunkt(lg, bg, 0.5, plg, pbg, &id)) {
                if (hooks_.message)
                    hooks_.message(helmshell::MsgIcon::Information, modHVX::ApplTitle(),
                                   QStringLiteral("Ungültiger Wegpunkt ") + QString::number(i + 1)
                                       + QLatin1Char('!'));
                return false;
            }
            alngPunkteID[size_t(i)] = id;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Sets the starting interval anew for each press: a scroll setting of 100 gives 60, and 10 is used
// without a configuration.
void NavChartMouse::pb3d_ProcessStart(helmui::PressButton& pad, int)
{
    const double scroll = state_.objConfig ? state_.objConfig->intScroll : 0;
    pad.SetTimerInterval(scroll / 2.0 + 10.0);
}

void NavChartMouse::pb3d_Proceed(helmui::PressButton& pad, int cell, double step, bool& blnCancel)
{
    // Preset to cancel, so an early return or an exception from the redraw ends the repeat; only a
    // completed step clears it.
    blnCancel = true;
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (!state_.blnPositionBekannt || !ka)
        return;
    const qint64 start = mh_.perfCounterStart ? mh_.perfCounterStart() : modHVX::PerfCounterStart();
    // The rotation follows the course in course-up navigation.
    const bool drehen = state_.intBetriebsart == 1 || state_.intNavStatus == 5
        || !(hooks_.kursOben && hooks_.kursOben());
    // Cells 0 to 2 step backwards and cells 3 to 5 step the same three quantities forwards.
    switch (cell) {
    case 0: ka->ChangePhi(-step); break;
    case 1: ka->ChangeL(-step); break;
    case 2:
        if (drehen)
            ka->ChangeAlpha(-step);
        break;
    case 3: ka->ChangePhi(step); break;
    case 4: ka->ChangeL(step); break;
    case 5:
        if (drehen)
            ka->ChangeAlpha(step);
        break;
    default: break;
    }
    qint32 m = -1;
    ka->KarteAnzeigen(m);
    const double elapsed = (mh_.perfSecondsSince ? mh_.perfSecondsSince(start)
                                                 : modHVX::PerfSecondsSince(start))
        * 1000.0;
    // Both sides are milliseconds. At an interval of 60 a redraw of 100 ms exceeds 90, so it grows
    // to 66, then to 72.6 as 99 is still too short, and then holds since 108.9 is enough. It never
    // shrinks during a press.
    if (1.5 * pad.TimerInterval() < elapsed)
        pad.SetTimerInterval(pad.TimerInterval() * 1.1);
    if (hooks_.updateNavigation)
        hooks_.updateNavigation();
    blnCancel = false;
}

}  // namespace helmnav
