/*
 * Chart loads are posted as requests and carried out later by the timer pass, so a burst of
 * commands ends in one load. RequestChartLoad merges a request into load_;
 * oEventTimerRefresh_Timer waits for the due tick and calls LoadChartField, which settles the
 * position, loads the field with one or two attempts, and stores the outcome in field_ and state_.
 * The datum warning, overlays and scale button are then derived from those two, so they must run
 * after the results are stored. While a request is waiting, redraws and the periodic navigation
 * update are held back.
 */
#include "main/navview/frmMainNavView.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "main/shell/MainControls.h"
#include "support/controls/fpBtn.h"

#include <QLabel>

namespace helmnav {

// Merges into a waiting request instead of replacing it: position, scale and mode each survive
// unless this call brings a new one, while the due time is set afresh.
void frmMainNavView::RequestChartLoad(qint32 nowTick, qint32 lngDelay, const QString& strMode,
                                      qint32 lngMassstab, bool blnSetPos, double dblLg,
                                      double dblBg)
{
    // Without blnSetPos the coordinates of the previous request or load stay in load_, so the
    // chart is loaded there again.
    if (blnSetPos) {
        load_.setPos = true;
        load_.lg = dblLg;
        load_.bg = dblBg;
    }
    // A scale equal to the loaded one counts as no wish. With 250000 loaded, a request for 50000
    // followed by one for 250000 still loads 50000.
    if (lngMassstab != state_.lngMassstab)
        load_.massstab = lngMassstab;
    // "KFB" is not taken over, so a position update cannot displace a command's mode: "KATA"
    // followed by "KFB" loads as "KATA".
    if (strMode == QLatin1String("KATA") || strMode == QLatin1String("MOPT")
        || strMode == QLatin1String("GMNK"))
        load_.mode = strMode;
    // The tick count wraps as a signed 32-bit number; the due time wraps with it.
    load_.dueTick = static_cast<qint32>(static_cast<quint32>(nowTick) + static_cast<quint32>(lngDelay));
    load_.pending = true;
}

void frmMainNavView::oEventTimerRefresh_Timer(qint32 nowTick)
{
    // Standby leaves load_ untouched; a request that came due meanwhile is carried out on the
    // first pass after it.
    if (state_.blnStandbyAktiv)
        return;
    // Hooks can re-enter this method through nested event loops. Both catch blocks below swallow
    // exceptions, so the matching decrement is reached on each path from here.
    ++lngTickTiefe_;
    if (lngTickTiefe_ <= 100) {
        try {
            helmshell::IKartenautomat* ka = state_.objKartenautomat;
            if (load_.pending) {
                // Signed difference, so that the comparison holds across the wrap of the count.
                const qint32 frist = static_cast<qint32>(static_cast<quint32>(nowTick)
                                                         - static_cast<quint32>(load_.dueTick));
                // With a due tick of 1300, tick 1200 gives -100 and waits, tick 1300 gives 0 and
                // loads.
                if (frist >= 0) {
                    try {
                        LoadChartField();
                    } catch (...) {
                        // A failing load is not repeated by itself.
                    }
                    // Cleared after a failed load too, otherwise the same load would be tried
                    // again on the next tick.
                    load_.pending = false;
                    // Replaces the flag LoadChartField cleared: if the refresh reports false, the
                    // chart stays invalid and the next idle tick tries again.
                    if (ka)
                        blnKarteUngueltig_ = !ka->KarteRefresh();
                }
            } else {
                if (blnKarteUngueltig_ && ka)
                    blnKarteUngueltig_ = !ka->KarteRefresh();
                // The counter also advances on ticks spent waiting for a load, so an update that
                // falls on such a tick is skipped, not made up.
                if (lngTickZaehler_ % 7 == 0 && hooks_.updateNavigation)
                    hooks_.updateNavigation();
            }
        } catch (...) {
            // A failing pass shows nothing; the next tick goes on.
        }
    }
    --lngTickTiefe_;
    // The modulus keeps the counter from overflowing; 999999999 is followed by 0, which is again
    // an update tick.
    lngTickZaehler_ = (lngTickZaehler_ + 1) % 1000000000;
    // The closing message pass is the return to the event loop.
}

// Only stores the direction and posts a load, since the rotation is set in ChartOverlays. Passing
// the loaded scale leaves a scale already waiting in the request unchanged.
void frmMainNavView::cmdDrehen_Click(qint32 nowTick, bool blnValue)
{
    blnKursOben_ = blnValue;
    RequestChartLoad(nowTick, 300,
                     state_.blnPositionBekannt ? QStringLiteral("KFB") : QStringLiteral("MOPT"),
                     state_.lngMassstab, false, 0.0, 0.0);
}

// The panel's "Tag" keeps the field name, so DatumWarning does not bring the panel back for the
// same field.
void frmMainNavView::cmdCloseKartenwarnung_Click()
{
    if (QWidget* panel = controls_ ? controls_->widget(QStringLiteral("pbKartenwarnung")) : nullptr)
        panel->hide();
}

void frmMainNavView::EnableChartControls(bool positionKnown)
{
    if (!controls_)
        return;
    // The scale button is only switched on here; LoadChartField switches it off when there is no
    // position at all. The controls below follow the flag both ways.
    if (positionKnown) {
        if (helmui::fpBtn* b = controls_->button(QStringLiteral("cmdMassstab"))) {
            b->SetButtonEnabled(true);
            for (int i = 0; i < 3; ++i) {
                b->SetCellIndex(i);
                b->SetEnabled(true);
            }
            b->SetCellIndex(-1);
        }
    }
    for (const char* name : {"pb3d", "cmdDrehen"})
        if (QWidget* w = controls_->widget(QString::fromLatin1(name)))
            w->setEnabled(positionKnown);
}

void frmMainNavView::LoadChartField()
{
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    // Zero means no new wish, so the wanted scale left in state_ stands.
    if (load_.massstab > 0)
        state_.lngSollMassstab = load_.massstab;
    load_.massstab = 0;
    // Mode and scale are consumed before the early returns; a leftover "KATA" would otherwise
    // colour the next plain request.
    const QString mode = load_.mode;
    load_.mode = QStringLiteral("KFB");
    if (!ka)
        return;

    // 1.-3. Whether the chart has a position to follow.
    const bool fixQuelle = state_.blnGPSFix || state_.blnKoppelFix || state_.blnFilmFix;
    // The position is unknown only in Betriebsart 0 with a NavStatus other than 5 and none of the
    // three fix sources. Outside that mode the requested position is used as it is.
    state_.blnPositionBekannt = !(state_.intBetriebsart == 0 && state_.intNavStatus != 5 && !fixQuelle);
    EnableChartControls(state_.blnPositionBekannt);
    if (!state_.blnPositionBekannt) {
        if (!state_.blnLetztePosGueltig && !state_.letzterGpsFix) {
            // No position at all: the scale button shows nothing.
            field_.massstabVor = -1;
            field_.massstabNach = -1;
            if (controls_) {
                if (helmui::fpBtn* b = controls_->button(QStringLiteral("cmdMassstab"))) {
                    for (int i = 0; i < 3; ++i) {
                        b->SetCellIndex(i);
                        b->SetText(QString());
                        b->SetEnabled(false);
                    }
                    b->SetCellIndex(-1);
                    b->SetButtonEnabled(false);
                }
            }
            // Drops the wish that could not be met, so it does not surface in a later load.
            state_.lngSollMassstab = state_.lngMassstab;
            return;
        }
        // The last valid fix of any source, else the last receiver fix.
        load_.lg = state_.blnLetztePosGueltig ? state_.dblLetzteLg : state_.letzterGpsFix->first;
        load_.bg = state_.blnLetztePosGueltig ? state_.dblLetzteBg : state_.letzterGpsFix->second;
    }
    const double lg = load_.lg;
    const double bg = load_.bg;

    // 4. The load with its scale code, and the second attempt.
    qint32 code = state_.lngSollMassstab;
    // The three named modes pass a negative code in place of a scale; "MOPT" passes the wanted
    // scale itself, such as 50000.
    if (mode == QLatin1String("KFB"))
        code = -1;
    else if (mode == QLatin1String("KATA"))
        code = -2;
    else if (mode == QLatin1String("GMNK"))
        code = -3;

    // The automat writes into copies, so an exception during loading leaves the previous field,
    // scale and reference tile in place.
    ChartFieldResult f = field_;
    qint32 massstab = state_.lngMassstab;
    QString referenz = state_.strReferenzkachel;
    f.result = ka->KachelfeldLaden(lg, bg, code, f.xPix, f.yPix, referenz, massstab,
                                   f.anzahlKartenM, f.massstabVor, f.massstabNach, f.aufloesung,
                                   f.aufloesungVor, f.aufloesungNach, f.laengeneinheit);
    const QString upper = mode.toUpper();
    qint32 anzeige = mode == QLatin1String("KFB") ? -1 : massstab;
    // Only "KFB" and "KATA" get a second attempt, now with the wanted scale. If "KFB" yields 0
    // with 1000000 wanted, the calls carry -1 and then 1000000, and the display gets the loaded
    // scale instead of -1.
    if (f.result < 1 && (upper == QLatin1String("KFB") || upper == QLatin1String("KATA"))) {
        f.result = ka->KachelfeldLaden(lg, bg, state_.lngSollMassstab, f.xPix, f.yPix, referenz,
                                       massstab, f.anzahlKartenM, f.massstabVor, f.massstabNach,
                                       f.aufloesung, f.aufloesungVor, f.aufloesungNach,
                                       f.laengeneinheit);
        anzeige = massstab;
    }
    field_ = f;
    ++loads_;
    state_.lngMassstab = massstab;
    state_.strReferenzkachel = referenz;
    // 5.
    if (state_.objConfig && f.laengeneinheit != state_.objConfig->SystemEinheit())
        state_.objConfig->setSystemEinheit(f.laengeneinheit);
    // 6.
    state_.dblPlanortLg = lg;
    state_.dblPlanortBg = bg;
    // The loaded scale becomes the wanted one: if 50000 was asked for and 250000 came, the next
    // load starts from 250000.
    state_.lngSollMassstab = state_.lngMassstab;

    DatumWarning();     // 7.
    ChartOverlays();    // 8.-14.
    if (hooks_.updateKanalInfo)
        hooks_.updateKanalInfo(lg, bg);   // 15.
    ka->setIsGPSReferenz(state_.blnReferenzSchiff);   // 16.
    ka->KarteAnzeigen(anzeige);   // 17.
    if (hooks_.updateNavigation)
        hooks_.updateNavigation();   // 18.
    const bool navigation = state_.intBetriebsart == 0;
    if ((!navigation || state_.intNavStatus == 5) && hooks_.dropChartPoint)
        hooks_.dropChartPoint();   // 19.
    if (hooks_.updatePlanFields)
        hooks_.updatePlanFields(false);   // 20.
    blnKarteUngueltig_ = false;   // 21.
    WriteScaleButton();   // 22.
}

// A chart in another projection or datum than the receiver's is pointed out once per field
// while navigating.
void frmMainNavView::DatumWarning()
{
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    bool valid = false;
    QString name, projektion, datum;
    ka->KachelfeldInfo(valid, name, projektion, datum);
    QWidget* panel = controls_ ? controls_->widget(QStringLiteral("pbKartenwarnung")) : nullptr;
    if (!panel)
        return;
    const bool navigating = state_.intBetriebsart == 0
                            && (state_.intNavStatus == 0 || state_.intNavStatus == 1);
    // Either deviation is enough. Trimming lets " MERCATOR " pass as equal.
    if (projektion.trimmed() != QLatin1String("MERCATOR") || datum.trimmed() != QLatin1String("WGS_84")) {
        if (QLabel* l = controls_->label(QStringLiteral("lblWarnungProjektion")))
            l->setText(projektion);
        if (QLabel* l = controls_->label(QStringLiteral("lblWarnungKartendatum")))
            l->setText(datum);
        const bool blocked = state_.objConfig && state_.objConfig->blnKartendatumWechsel;
        if (!navigating) {
            panel->hide();
        } else if (panel->property("Tag").toString() != name && !blocked) {
            panel->show();
            panel->raise();
        }
    } else {
        panel->hide();
    }
    // Stored only while navigating, so a field first seen in planning is still announced later.
    // Matching charts are stored too, which lets an earlier field warn again on return.
    if (navigating)
        panel->setProperty("Tag", name);
}

// Rotation, the waypoint and route tracks, the course line, the look-ahead bearing, the turning
// angle and the ship symbol for the loaded field.
void frmMainNavView::ChartOverlays()
{
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    const helmshell::NavDaten& d = state_.udtNavDaten;
    const bool fixQuelle = state_.blnGPSFix || state_.blnKoppelFix || state_.blnFilmFix;
    const bool navigating = state_.intBetriebsart == 0 && state_.intNavStatus != 5;
    const bool valid = d.strStatus == QLatin1String("A") && fixQuelle;
    clsZRM3Cfg* cfg = state_.objConfig;

    // Course up with a course of 30 gives 60, north up gives 90. Outside navigation the last
    // rotation stays.
    if (navigating)
        ka->setAlpha(blnKursOben_ ? 90.0 - d.dblKueg : 90.0);
    if (state_.oWegpunkt)
        state_.oWegpunkt->UpdatePixelPos3D();
    if (state_.oRouteSee)
        state_.oRouteSee->UpdatePixelPos3D();
    if (state_.oRouteKanal)
        state_.oRouteKanal->UpdatePixelPos3D();

    ka->setPeilungFarbe(0, cfg ? cfg->lngKursColor : 0);
    // Without the ship as reference the line starts at the plan location, which LoadChartField has
    // just set to the loaded position.
    if (state_.intBetriebsart == 1 && state_.intPlanModus == 1) {
        if (state_.blnReferenzSchiff)
            ka->Peilungsposition(0, d.dblLaenge, d.dblBreite);
        else
            ka->Peilungsposition(0, state_.dblPlanortLg, state_.dblPlanortBg);
    }
    ka->setPeilungVisible(0, true);

    const double bezug = cfg ? static_cast<double>(cfg->intBezug) : 0.0;
    if (valid && navigating && cfg && cfg->blnVorausPeilung && state_.blnNavHilfen)
        ka->Vorauspeilung(true, d.dblKueg, d.dblVueg, bezug);
    else
        ka->Vorauspeilung(false, 0.0, 0.0, bezug);
    ka->Wendewinkel(false, 0.0, 0.0);
    ka->Schiffssymbol(valid && navigating ? 1 : 0, d.dblKueg);

    double angle = d.dblKueg;
    // Unlike the symbol above, the model does not ask for status "A": with "V" and a fix the
    // symbol is 0 but the model is still 1 or 2.
    if (fixQuelle && state_.intBetriebsart == 0
        && (state_.intNavStatus == 0 || state_.intNavStatus == 1 || state_.intNavStatus == 3)) {
        helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get();
        qint32 model = log && log->fahrtMotor() ? 2 : 1;
        // The setting is a percentage, so 150 becomes 1.5.
        double scale = (cfg ? cfg->intSchiffScale : 100) / 100.0;
        ka->SetSchiffsparam(model, angle, scale);
    } else {
        qint32 model = 0;
        double scale = 1.0;
        ka->SetSchiffsparam(model, angle, scale);
    }
}

// The scale button names the scale of the loaded field in its middle cell and the next more
// and less detailed scale at the position in the outer cells ("M 50000").
void frmMainNavView::WriteScaleButton()
{
    if (!controls_)
        return;
    helmui::fpBtn* b = controls_->button(QStringLiteral("cmdMassstab"));
    if (!b)
        return;
    const auto m = [](qint32 v) { return QStringLiteral("M ") + QString::number(v); };
    b->SetButtonEnabled(true);
    b->SetCellIndex(0);
    b->SetEnabled(true);
    // Zero or negative means there is no such scale, and the cell is left blank.
    b->SetText(field_.massstabVor > 0 ? m(field_.massstabVor) : QString());
    b->SetCellIndex(1);
    b->SetEnabled(true);
    b->SetText(m(state_.lngMassstab));
    // Yellow shows that more than one chart of this scale is available here, blue that there is no
    // choice.
    b->SetForeColor(field_.anzahlKartenM > 1 ? helmui::RGB(255, 255, 0) : helmui::RGB(0, 0, 255));
    b->SetCellIndex(2);
    b->SetEnabled(true);
    b->SetText(field_.massstabNach > 0 ? m(field_.massstabNach) : QString());
    b->SetCellIndex(-1);
}

}  // namespace helmnav
