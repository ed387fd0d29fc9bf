#include "main/navview/frmMainNavView.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "main/shell/MainControls.h"
#include "support/controls/fpBtn.h"

namespace helmnav {

void frmMainNavView::RequestChartLoad(qint32 nowTick, qint32 lngDelay, const QString& strMode,
                                      qint32 lngMassstab, bool blnSetPos, double dblLg,
                                      double dblBg)
{
    if (blnSetPos) {
        load_.setPos = true;
        load_.lg = dblLg;
        load_.bg = dblBg;
    }
    if (lngMassstab != state_.lngMassstab)
        load_.massstab = lngMassstab;
    if (strMode == QLatin1String("KATA") || strMode == QLatin1String("MOPT")
        || strMode == QLatin1String("GMNK"))
        load_.mode = strMode;
    // The tick count wraps as a signed 32-bit number; the due time wraps with it.
    load_.dueTick = static_cast<qint32>(static_cast<quint32>(nowTick) + static_cast<quint32>(lngDelay));
    load_.pending = true;
}

void frmMainNavView::oEventTimerRefresh_Timer(qint32 nowTick)
{
    if (state_.blnStandbyAktiv)
        return;
    ++lngTickTiefe_;
    if (lngTickTiefe_ <= 100) {
        try {
            if (load_.pending) {
                // Signed difference, so that the comparison holds across the wrap of the count.
                const qint32 frist = static_cast<qint32>(static_cast<quint32>(nowTick)
                                                         - static_cast<quint32>(load_.dueTick));
                if (frist >= 0) {
                    LoadChartField();
                    load_.pending = false;
                    letzteZeichnung_ = nowTick;
                    gezeichnet_ = true;
                }
            } else if (blnKarteUngueltig_ && state_.objKartenautomat) {
                const qint32 seit = static_cast<qint32>(static_cast<quint32>(nowTick)
                                                        - static_cast<quint32>(letzteZeichnung_));
                if (!gezeichnet_ || seit >= 500) {
                    qint32 keep = -1;
                    blnKarteUngueltig_ = !state_.objKartenautomat->KarteAnzeigen(keep);
                    letzteZeichnung_ = nowTick;
                    gezeichnet_ = true;
                }
            }
        } catch (...) {
            // A failing pass shows nothing; the next tick goes on.
        }
    }
    --lngTickTiefe_;
    lngTickZaehler_ = (lngTickZaehler_ + 1) % 1000000000;
}

void frmMainNavView::LoadChartField()
{
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (load_.massstab > 0)
        state_.lngSollMassstab = load_.massstab;
    load_.massstab = 0;
    const QString mode = load_.mode;
    load_.mode = QStringLiteral("KFB");
    if (!ka)
        return;

    const bool fixQuelle = state_.blnGPSFix || state_.blnKoppelFix || state_.blnFilmFix;
    state_.blnPositionBekannt = !(state_.intBetriebsart == 0 && state_.intNavStatus != 5 && !fixQuelle);
    double lg = load_.lg;
    double bg = load_.bg;
    if (!state_.blnPositionBekannt) {
        if (!state_.blnLetztePosGueltig && !state_.letzterGpsFix) {
            // No position at all: the chart window stays empty, the scale button shows nothing.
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
            state_.lngSollMassstab = state_.lngMassstab;
            return;
        }
        // The last valid fix of any source, else the last receiver fix.
        lg = state_.blnLetztePosGueltig ? state_.dblLetzteLg : state_.letzterGpsFix->first;
        bg = state_.blnLetztePosGueltig ? state_.dblLetzteBg : state_.letzterGpsFix->second;
    }

    qint32 code = state_.lngSollMassstab;
    if (mode == QLatin1String("KFB"))
        code = -1;
    else if (mode == QLatin1String("KATA"))
        code = -2;
    else if (mode == QLatin1String("GMNK"))
        code = -3;

    ChartFieldResult f = field_;
    qint32 massstab = state_.lngMassstab;
    QString referenz = state_.strReferenzkachel;
    f.result = ka->KachelfeldLaden(lg, bg, code, f.xPix, f.yPix, referenz, massstab,
                                   f.anzahlKartenM, f.massstabVor, f.massstabNach, f.aufloesung,
                                   f.aufloesungVor, f.aufloesungNach, f.laengeneinheit);
    const QString upper = mode.toUpper();
    qint32 anzeige = mode == QLatin1String("KFB") ? -1 : massstab;
    if (f.result < 1 && (upper == QLatin1String("KFB") || upper == QLatin1String("KATA"))) {
        f.result = ka->KachelfeldLaden(lg, bg, state_.lngSollMassstab, f.xPix, f.yPix, referenz,
                                       massstab, f.anzahlKartenM, f.massstabVor, f.massstabNach,
                                       f.aufloesung, f.aufloesungVor, f.aufloesungNach,
                                       f.laengeneinheit);
        anzeige = massstab;
    }
    field_ = f;
    ++loads_;
    if (f.result >= 1) {
        state_.lngMassstab = massstab;
        state_.strReferenzkachel = referenz;
        if (state_.objConfig && f.laengeneinheit != state_.objConfig->SystemEinheit())
            state_.objConfig->setSystemEinheit(f.laengeneinheit);
    }
    state_.dblPlanortLg = lg;
    state_.dblPlanortBg = bg;
    state_.lngSollMassstab = state_.lngMassstab;

    ka->KarteAnzeigen(anzeige);
    blnKarteUngueltig_ = false;
    WriteScaleButton();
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
    b->SetText(field_.massstabVor > 0 ? m(field_.massstabVor) : QString());
    b->SetCellIndex(1);
    b->SetEnabled(true);
    b->SetText(field_.result >= 1 ? m(state_.lngMassstab) : QString());
    b->SetForeColor(field_.anzahlKartenM > 1 ? helmui::RGB(255, 255, 0) : helmui::RGB(0, 0, 255));
    b->SetCellIndex(2);
    b->SetEnabled(true);
    b->SetText(field_.massstabNach > 0 ? m(field_.massstabNach) : QString());
    b->SetCellIndex(-1);
}

}  // namespace helmnav
