/*
 * Turns incoming fixes and status reports into the window's navigation state and passes accepted
 * fixes on to the logbook, the chart and the wind display. The handlers share intNavStatus: it
 * decides whether a receiver fix or a dead-reckoning or replay fix gets through, and the status
 * handlers move it between 0 and 4 as signals come and go. An accepted fix runs through storeFix
 * and from there through OnNewPosition. A receiver fix that arrives in state 4 is dropped until
 * objGPS_GPSDatenStatus has set the state back to 0.
 */
#include "main/navview/NavPositionEvents.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "main/navview/frmMainNavView.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"

namespace helmnav {

namespace {
const QString kA = QStringLiteral("A");
}

qint32 NavPositionEvents::tick() const
{
    return hooks_.tickCount ? hooks_.tickCount() : modHVX::TickCount();
}

void NavPositionEvents::objGPS_GPSDaten(const helmshell::NavDaten& fix)
{
    if ((hooks_.standby && hooks_.standby()) || state_.intNavStatus != 0)
        return;
    try {
        // Without a configuration the offset is 0 and the time goes through the same call.
        const int zone = state_.objConfig ? state_.objConfig->Zeitzone() : 0;
        storeFix(fix, modZRMConst::ApplyTimeZone(fix.datDatumZeit, zone), 1);
    } catch (...) {
        // A failing fix is dropped; what was stored stays.
    }
}

void NavPositionEvents::objGPS_KNDaten(const helmshell::NavDaten& fix)
{
    if ((hooks_.standby && hooks_.standby())
        || (state_.intNavStatus != 1 && state_.intNavStatus != 3))
        return;
    try {
        storeFix(fix, fix.datDatumZeit, 2);
    } catch (...) {
    }
}

// Takes over the whole record only for status A. With another status the position, course and
// speed of the last A fix stay in the record while time and status are replaced, so the logbook
// then receives the old position marked with the new status.
void NavPositionEvents::storeFix(const helmshell::NavDaten& fix, const QDateTime& zeit,
                                 qint16 navDatenTyp)
{
    // d refers to the stored record itself, so the comparisons have to run before d = fix; after
    // it they would find no difference.
    helmshell::NavDaten& d = state_.udtNavDaten;
    // Compared with what was stored before, whatever the new fix's status.
    const bool changed = fix.dblLaenge != d.dblLaenge || fix.dblBreite != d.dblBreite
                         || fix.dblKueg != d.dblKueg;
    bool speedChanged = false;
    if (fix.strStatus == kA) {
        speedChanged = fix.dblVueg != d.dblVueg;
        d = fix;
        state_.dblLetzteLg = fix.dblLaenge;
        state_.dblLetzteBg = fix.dblBreite;
        state_.blnLetztePosGueltig = true;
        // The last known position of its source (the man-over-board point goes there).
        if (navDatenTyp == 1) {
            state_.letzterGpsFix = std::make_pair(fix.dblLaenge, fix.dblBreite);
            state_.blnFixEmpfangen = true;
        } else {
            state_.letzteKoppelPosition = std::make_pair(fix.dblLaenge, fix.dblBreite);
        }
    }
    // Set after d = fix, which has just copied the unshifted time of a receiver fix.
    d.datDatumZeit = zeit;
    d.strStatus = fix.strStatus;
    state_.blnPositionBekannt = true;

    if (helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get()) {
        // Names the source of the values: 1 for the receiver, 2 for dead reckoning or replay. The
        // status handlers reset it to 0 only when it shows their own source.
        log->setNavDatenTyp(navDatenTyp);
        log->NavData_Setzen(d.datDatumZeit, d.dblBreite, d.dblLaenge, d.strStatus, d.dblKueg,
                            d.dblVueg, d.dblMagnVar, d.dblHDOP, d.dblHoehe, d.dblWindv,
                            d.dblWindDir, d.dblTiefe);
    }
    OnNewPosition(changed, speedChanged);
}

void NavPositionEvents::OnNewPosition(bool blnChanged, bool blnSpeedChanged)
{
    const helmshell::NavDaten& d = state_.udtNavDaten;
    if (blnChanged) {
        // A fix without status A can also count as changed, so the status is tested again before
        // the track gets a point. The chart request below still goes out then, with the position
        // kept from the last A fix.
        if (d.strStatus == kA && state_.objKartenautomat)
            state_.objKartenautomat->HistoriePositionseintrag(d.dblLaenge, d.dblBreite);
        if (state_.intBetriebsart == 0)
            requestFollow(true);
        else
            call(hooks_.updateNavigation);   // in planning the chart stays at the plan location
    }
    if (hooks_.windRefresh)
        hooks_.windRefresh(d);
    if (blnSpeedChanged)
        call(hooks_.changeDistanz);   // rings in minutes of travel follow the speed
}

void NavPositionEvents::requestFollow(bool withPosition)
{
    nav_.RequestChartLoad(tick(), 300, QStringLiteral("KFB"), state_.lngMassstab, withPosition,
                          state_.udtNavDaten.dblLaenge, state_.udtNavDaten.dblBreite);
}

// Frees the menu before it looks at standby, so the first status report unlocks the menu even
// while the window rests. Returns true when the caller has to stop.
bool NavPositionEvents::menuAndStandby()
{
    if (state_.blnMenueGesperrt) {
        state_.blnMenueGesperrt = false;
        call(hooks_.enableMenu);
    }
    return hooks_.standby && hooks_.standby();
}

void NavPositionEvents::objGPS_GPSDatenStatus(bool blnNeuerStatus, qint16 intSignal)
{
    if (menuAndStandby())
        return;
    const auto label = [this](const QString& text, const QColor& colour) {
        if (hooks_.gpsInfoLabel)
            hooks_.gpsInfoLabel(text, colour);
    };
    const auto pilot = [this](const QString& text) {
        if (hooks_.coursePilotStatus)
            hooks_.coursePilotStatus(text);
    };
    try {
        if (blnNeuerStatus) {
            // Cleared on each good report and set again only for signal 2, so a change from 2 to 1
            // takes the DGPS mark away.
            state_.blnDGPS = false;
            if (!state_.blnGPSFix)
                call(hooks_.updateNavigation);
            state_.blnGPSFix = true;
            if (intSignal == 1) {
                pilot(QStringLiteral("GPS-Signal"));
            } else if (intSignal == 2) {
                pilot(QStringLiteral("DGPS-Signal"));
                state_.blnDGPS = true;
            } else if (intSignal < 0) {
                pilot(QStringLiteral("GPS_Fehler"));
            } else if (intSignal >= 3) {
                pilot(QStringLiteral("Status ") + QString::number(intSignal));
            } else {
                pilot(QStringLiteral("GPS ungültig"));
                label(QStringLiteral("GPS-Signal ungültig"), QColor(Qt::yellow));
            }
            // Only the no-signal state 4 goes back to 0. A dead reckoning in state 1 or a replay
            // in state 3 carries on when the receiver returns.
            if (state_.intBetriebsart == 0 && state_.intNavStatus == 4) {
                state_.intNavStatus = 0;
                if (state_.objKartenautomat)
                    state_.objKartenautomat->KeinGPSAnzeigen(false, hooks_.chartWindow);
                call(hooks_.updateNavigation);
                call(hooks_.updateInstrumentVisibility);
            }
        } else {
            pilot(QStringLiteral("kein GPS-Signal"));
            label(QStringLiteral("kein GPS-Signal"), QColor(Qt::red));
            state_.blnGPSFix = false;
            state_.blnDGPS = false;
            helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get();
            // Type 2 is left alone, because dead reckoning or a replay may be feeding the logbook
            // while the receiver is silent.
            if (log && log->NavDatenTyp() == 1)
                log->setNavDatenTyp(0);
            if (state_.intBetriebsart == 0 && state_.intNavStatus == 0) {
                state_.intNavStatus = 4;
                if (state_.objKartenautomat)
                    state_.objKartenautomat->KeinGPSAnzeigen(true, hooks_.chartWindow);
                requestFollow(false);
            }
            call(hooks_.updateNavigation);
            call(hooks_.updateInstrumentVisibility);
        }
        // Evaluated after the state change above. Signal 0 in state 0 shows the panel, signal 1
        // hides it, and in state 3 it stays hidden even without a receiver signal.
        if (hooks_.showGpsInfo)
            hooks_.showGpsInfo((!blnNeuerStatus || intSignal == 0) && state_.intBetriebsart == 0
                               && (state_.intNavStatus == 0 || state_.intNavStatus == 4));
    } catch (...) {
        // Errors end the handler silently.
    }
}

// Acts on changes only: blnKoppelFix remembers the last report, so a repeated true does nothing
// more and a repeated false does not touch intNavStatus again.
void NavPositionEvents::objGPS_KNDatenStatus(bool blnNeuerStatus)
{
    if (menuAndStandby())
        return;
    try {
        if (blnNeuerStatus) {
            if (!state_.blnKoppelFix) {
                state_.blnKoppelFix = true;
                call(hooks_.updateNavigation);
                call(hooks_.updateInstrumentVisibility);
            }
            return;
        }
        if (state_.blnKoppelFix) {
            state_.blnKoppelFix = false;
            // The receiver takes over at once if it has a fix; otherwise the window falls to state
            // 4, from which the receiver's next good status report leads back to 0.
            if (state_.blnGPSFix) {
                state_.intNavStatus = 0;
            } else {
                state_.intNavStatus = 4;
                if (state_.objKartenautomat)
                    state_.objKartenautomat->KeinGPSAnzeigen(true, hooks_.chartWindow);
                requestFollow(false);
            }
            call(hooks_.updateNavigation);
            call(hooks_.updateInstrumentVisibility);
        }
        state_.blnKoppelFix = false;
        helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get();
        if (log && log->NavDatenTyp() == 2)
            log->setNavDatenTyp(0);
    } catch (...) {
    }
}

}  // namespace helmnav
