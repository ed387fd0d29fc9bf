/*
 * Drives the dead-reckoning panel and the logbook replay panel. The handlers change the receiver
 * component, the logbook and the shared navigation state, and keep what the panels show in view_,
 * which ApplyReplayView writes into the controls. Replay records come in through
 * objLog_NavdataToernChanged, move the position bar and go on as fixes through the knDaten hook.
 * objLog_FilmStart sets state 3 for the replay, and objLog_FilmEnde hands over to the receiver or
 * to the no-signal state 4.
 */
#include "main/navview/NavReplayPanels.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "main/navview/frmMainNavView.h"
#include "main/shell/MainControls.h"
#include "posentry/interfaces/IPosEntryShell.h"
#include "support/AppTitle.h"
#include "support/FormatWithDot.h"
#include "support/clsGeoTransform.h"
#include "support/controls/DateTimeField.h"
#include "support/modHVX.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <exception>

namespace helmnav {

// Cells 0 and 1 step the speed, cells 2 to 5 the course by -10, -1, 1 and 10. Any other index,
// such as the -1 passed by cmdKoppelNav_Pos_Click, changes nothing and only rebuilds the two
// labels from the values read back.
void NavReplayPanels::prbKoppelnav_Proceed(int intCellIndex)
{
    helmshell::IZRM3Gps* gps = state_.komponenten.objGPS.get();
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (!gps || !ka)
        return;
    const double f = ka->FaktorGeschwindigkeit();
    // The speed is stepped in the displayed unit and lands on whole numbers: 5.4 goes up to 6 (6.4
    // rounded) and down to 4 (4.4 rounded). Going up stops at 99, so 98.7 gives 99 and not 100.
    // The factor f turns the result back into the stored unit.
    const double u = gps->Koppelnavigation_Vueg() / f;
    static constexpr double kKursSchritt[] = {-10.0, -1.0, 1.0, 10.0};
    if (intCellIndex == 0)
        gps->setKoppelnavigation_Vueg(f * modHVX::RoundHalfUp(u - 1.0));
    else if (intCellIndex == 1)
        gps->setKoppelnavigation_Vueg(f * std::min(modHVX::RoundHalfUp(u + 1.0), 99.0));
    else if (intCellIndex >= 2 && intCellIndex <= 5)
        gps->setKoppelnavigation_Kueg(gps->Koppelnavigation_Kueg() + kKursSchritt[intCellIndex - 2]);
    QString unit;
    const double shown = ka->KnInGeschwindigkeitswert(gps->Koppelnavigation_Vueg(), &unit);
    view_.koppelVueg = FormatDecimals(shown, 1, 1) + QLatin1Char(' ') + unit;
    view_.koppelKueg = modZRMConst::FormatWithDot(gps->Koppelnavigation_Kueg(), QStringLiteral("0.0"))
        + QStringLiteral("°");
    changed();
}

// Offers the stored position in the chart set's system, lets the entry dialog change x, y, v and
// k, and converts the result back to WGS. Nothing is written to the receiver component before the
// answer is known, so answer 0 leaves everything as it was. Answer 1 takes over the start
// position, answer 2 ends dead reckoning and sets state 5.
void NavReplayPanels::cmdKoppelNav_Pos_Click()
{
    helmshell::IZRM3Gps* gps = state_.komponenten.objGPS.get();
    helmshell::IPosEntry* pos = rh_.posEntry ? rh_.posEntry() : nullptr;
    if (!gps || !pos)
        return;
    double v = gps->Koppelnavigation_Vueg();
    double k = gps->Koppelnavigation_Kueg();
    const double fixLg = state_.udtNavDaten.dblLaenge;
    const double fixBg = state_.udtNavDaten.dblBreite;
    clsGeoTransform* geo = hooks_.geo ? hooks_.geo() : nullptr;
    double x = fixLg, y = fixBg;
    // Without a transformer the WGS values are used unconverted and count as converted. If this
    // first conversion fails, the way back is not tried and answer 1 is refused below.
    bool umgerechnet = !geo || geo->WGS2Zielsystem(fixLg, fixBg, x, y) == 1;
    const QString syst = state_.intKoordinatensystem == 6 ? QStringLiteral("GRAD") : QStringLiteral("GK");
    const std::int16_t r = pos->PositionseingabeExt(true, syst, x, y, v, k);
    double lg = x, bg = y;
    if (geo && umgerechnet)
        umgerechnet = geo->Zielsystem2WGS(x, y, lg, bg) == 1;
    if (r == 0)
        return;
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (r == 1) {
        // A start position the chart set's system cannot give back is refused.
        if (!umgerechnet) {
            if (hooks_.message)
                hooks_.message(helmshell::MsgIcon::Warning, modHVX::ApplTitle(),
                               FrmMainText(state_, 1703));
            return;
        }
        gps->setKoppelnavigation_Vueg(v);
        gps->setKoppelnavigation_Kueg(k);
        // The way through the chart system and back can shift the last digits, so only a
        // difference above 0.00001 counts as a new position: 10.50002 against 10.5 restarts the
        // reckoning and clears the track, 10.500003 does not.
        if (std::fabs(lg - fixLg) > 0.00001 || std::fabs(bg - fixBg) > 0.00001) {
            if (ka)
                ka->HistorieReset();
            gps->Koppelnavigation_Beenden();
            double kurs = k;
            gps->Koppelnavigation_Starten(lg, bg, v, kurs);
            state_.intNavStatus = 1;
        }
        // No cell has the index -1, so this only refreshes the labels with the new speed and
        // course.
        prbKoppelnav_Proceed(-1);
    } else if (r == 2) {
        gps->setKoppelnavigation_Vueg(v);
        gps->setKoppelnavigation_Kueg(k);
        if (ka)
            ka->HistorieReset();
        gps->Koppelnavigation_Beenden();
        gps->setKoppelnavigation_Kueg(k);
        gps->setKoppelnavigation_Vueg(v);
        state_.intNavStatus = 5;
        if (hooks_.updateMenuState)
            hooks_.updateMenuState();
        if (rh_.showPanel)
            rh_.showPanel(QStringLiteral("pbKoppelNav"), false);
        nav_.RequestChartLoad(hooks_.tickCount ? hooks_.tickCount() : 0, 300,
                              state_.blnPositionBekannt ? QStringLiteral("KFB") : QStringLiteral("MOPT"),
                              state_.lngMassstab, false, 0.0, 0.0);
    } else {
        return;
    }
    if (rh_.updateInstrumentVisibility)
        rh_.updateInstrumentVisibility();
}

// Leaves state 4 behind whether or not the receiver has a fix. objLog_FilmStart also calls this to
// end a running dead reckoning and afterwards replaces the 4 by 3.
void NavReplayPanels::cmdKoppelNav_Ende_Click()
{
    state_.intNavStatus = 4;
    if (rh_.hideMeasuringPoint)
        rh_.hideMeasuringPoint();
    if (helmshell::IZRM3Gps* gps = state_.komponenten.objGPS.get())
        gps->Koppelnavigation_Beenden();
    if (rh_.showPanel)
        rh_.showPanel(QStringLiteral("pbKoppelNav"), false);
    if (rh_.updateKanalInfo)
        rh_.updateKanalInfo(0.0, 0.0);
    if (rh_.updateInstrumentVisibility)
        rh_.updateInstrumentVisibility();
}

void NavReplayPanels::cmdFilm_Click(int cell)
{
    helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get();
    if (standby() || !log || cell < 0)
        return;
    if (cell == 0)
        log->FilmStoppen();
    else if (cell == 1)
        log->FilmFortsetzen();
}

// The logbook is asked first and the shown date moves only if it accepts the day, so panel and
// replay stay on the same date. A step of 1 from 31 January asks for 1 February.
void NavReplayPanels::fpFilmdatum_Spin(int direction)
{
    helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get();
    const int step = helmui::DateTimeFieldRules::stepOf(direction);
    if (standby() || !log || step == 0 || !view_.filmDatum.isValid())
        return;
    try {
        const QDate neu = view_.filmDatum.addDays(step);
        if (log->FilmTageswechsel(neu)) {
            view_.filmDatum = neu;
            changed();
        }
    } catch (...) {
        // Ends silently.
    }
}

// Dragging halts the replay and clears the track; the record itself is chosen in
// hscrFilmpos_Change.
void NavReplayPanels::hscrFilmpos_Scroll()
{
    if (standby())
        return;
    if (helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get())
        log->FilmStoppen();
    if (state_.objKartenautomat)
        state_.objKartenautomat->HistorieReset();
}

// The view takes the clamped value even in standby, so it keeps in step with the bar; only the
// logbook is left out then. With a range of 0 to 99, a value of 120 becomes 99.
void NavReplayPanels::hscrFilmpos_Change(int value)
{
    view_.filmpos.value = std::clamp(value, view_.filmpos.min, view_.filmpos.max);
    if (standby())
        return;
    if (helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get())
        log->setFilmRecPosition(view_.filmpos.value);
}

void NavReplayPanels::hscrFilmtakt_Change(int value)
{
    view_.filmtakt.value = std::clamp(value, view_.filmtakt.min, view_.filmtakt.max);
    if (standby())
        return;
    // The logbook counts the tempo from the bar's value 10: 10 is passed as 0, 4 as -6 and 15 as
    // 5.
    if (helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get())
        log->setFilmTaktzeit(qint16(view_.filmtakt.value - 10));
}

// The equality test also ends a loop: hscrFilmpos_Change stores the value before it calls the
// logbook, so a record event for the same number raised by that call stops here.
void NavReplayPanels::setFilmpos(int value)
{
    // A record beyond the bar's range is ignored, as the bar refuses it.
    if (value < view_.filmpos.min || value > view_.filmpos.max || value == view_.filmpos.value)
        return;
    hscrFilmpos_Change(value);
}

void NavReplayPanels::objLog_FilmStart(qint32 lngAnzahlRecords, bool& blnCancel)
{
    if (standby())
        return;
    // An empty selection or one above kMaxRecords is cancelled before any state or panel is
    // touched. blnCancel is written only in this case and otherwise keeps the caller's value.
    if (lngAnzahlRecords < 1 || lngAnzahlRecords > kMaxRecords) {
        blnCancel = true;
        return;
    }
    if (state_.intNavStatus == 1)
        cmdKoppelNav_Ende_Click();
    // The bars are set without their own change handlers; the tempo goes to the logbook once.
    view_.filmtakt.value = view_.filmtakt.min;
    view_.filmpos.min = 0;
    // Records count from 0, so 250 records give a bar from 0 to 249. An older position is kept if
    // it still fits; 300 would become 249.
    view_.filmpos.max = lngAnzahlRecords - 1;
    view_.filmpos.value = std::clamp(view_.filmpos.value, 0, view_.filmpos.max);
    // Starts at half the bar's maximum, in whole numbers, and sends this tempo to the logbook
    // through the handler.
    hscrFilmtakt_Change(view_.filmtakt.max / 2);
    view_.filminfo.clear();
    if (rh_.showPanel)
        rh_.showPanel(QStringLiteral("pbFilm"), true);
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (ka)
        ka->HistorieReset();
    // objGPS_KNDaten takes fixes only in states 1 and 3, so without this the replay's records
    // would be dropped there.
    state_.intNavStatus = 3;
    state_.blnFilmFix = true;
    if (ka)
        ka->KeinGPSAnzeigen(false, rh_.chartWindow);
    if (hooks_.updateNavigation)
        hooks_.updateNavigation();
    if (rh_.updateInstrumentVisibility)
        rh_.updateInstrumentVisibility();
    changed();
}

void NavReplayPanels::objLog_FilmEnde()
{
    if (standby())
        return;
    if (rh_.showPanel)
        rh_.showPanel(QStringLiteral("pbFilm"), false);
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (ka)
        ka->HistorieReset();
    state_.blnFilmFix = false;
    // The replay's records fed the logbook as other navigation data; they have stopped, and the
    // receiver's next fix says what is fed now.
    if (helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get(); log && log->NavDatenTyp() == 2)
        log->setNavDatenTyp(0);
    // The receiver may have come or gone during the replay; its status handler kept blnGPSFix up
    // to date without leaving state 3, so the flag decides here which state follows.
    if (state_.blnGPSFix) {
        state_.intNavStatus = 0;
    } else {
        state_.intNavStatus = 4;
        if (ka)
            ka->KeinGPSAnzeigen(true, rh_.chartWindow);
        if (rh_.gpsInfoLabel)
            rh_.gpsInfoLabel(QStringLiteral("kein GPS-Signal"), QColor(255, 0, 0));
        nav_.RequestChartLoad(hooks_.tickCount ? hooks_.tickCount() : 0, 300, QStringLiteral("KFB"),
                              state_.lngMassstab, false, 0.0, 0.0);
    }
    if (hooks_.updateNavigation)
        hooks_.updateNavigation();
    if (rh_.updateInstrumentVisibility)
        rh_.updateInstrumentVisibility();
}

// A record with an error only puts dashes in the time field; bar, date and navigation data keep
// the last good record. A good one updates the panel first and is then passed on as a fix.
void NavReplayPanels::objLog_NavdataToernChanged(
    qint32 lngRecNummer, const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
    const QString& strStatus, double dblKueg, double dblVueG, double dblMagnVar, double dblHDOP,
    double dblHoehe, double dblWindstaerke, double dblWindrichtung, double dblTiefe, qint16,
    qint32, qint16 intError, const QString& strFahrtArt)
{
    if (intError != 0) {
        view_.filmzeit = QStringLiteral("- - - -");
        changed();
        return;
    }
    setFilmpos(lngRecNummer);
    view_.filmDatum = datDatumZeit.date();
    view_.filmzeit = helmui::DateTimeFieldRules::formatGerman(datDatumZeit, QStringLiteral("hh:nn:ss"));
    view_.filminfo = strFahrtArt;
    changed();
    // Works on a copy: fields the event does not deliver keep their stored values, and the stored
    // record stays unchanged, so the fix handler can still compare the new position with the old
    // one.
    helmshell::NavDaten d = state_.udtNavDaten;
    d.datDatumZeit = datDatumZeit;
    d.dblBreite = dblBreite;
    d.dblLaenge = dblLaenge;
    d.strStatus = strStatus;
    d.dblKueg = dblKueg;
    d.dblVueg = dblVueG;
    d.dblMagnVar = dblMagnVar;
    d.dblHDOP = dblHDOP;
    d.dblHoehe = dblHoehe;
    d.dblTiefe = dblTiefe;
    d.dblWindv = dblWindstaerke;
    d.dblWindDir = dblWindrichtung;
    if (rh_.knDaten)
        rh_.knDaten(d);
}

// Writes the view into whichever controls exist and skips a missing one or one of another type.
void ApplyReplayView(const ReplayView& v, helmshell::MainControls& c)
{
    auto text = [&](const char* name, const QString& t) {
        if (QLabel* l = c.label(QString::fromLatin1(name)))
            l->setText(t);
    };
    text("lblKoppelNav_Vueg", v.koppelVueg);
    text("lblKoppelNav_Kueg", v.koppelKueg);
    text("lblFilmzeit", v.filmzeit);
    text("lblFilminfo", v.filminfo);
    auto bar = [&](const char* name, const ScrollModel& m) {
        if (auto* s = qobject_cast<QScrollBar*>(c.widget(QString::fromLatin1(name)))) {
            // With signals blocked, writing the view does not come back as a change made by the
            // user. The range goes first because the bar limits a value to its current range: 200
            // set while it still ends at 99 would stay at 99.
            const QSignalBlocker block(s);
            s->setRange(m.min, m.max);
            s->setValue(m.value);
        }
    };
    bar("hscrFilmpos", v.filmpos);
    bar("hscrFilmtakt", v.filmtakt);
    if (auto* d = qobject_cast<helmui::DateTimeField*>(c.widget(QStringLiteral("fpFilmdatum")))) {
        // Before the first record there may be no valid date; the field then keeps what it shows.
        if (v.filmDatum.isValid()) {
            const QSignalBlocker block(d);
            d->setDate(v.filmDatum);
        }
    }
}

}  // namespace helmnav
