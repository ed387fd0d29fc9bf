/*
 * Works out from the settings and the latest navigation record which aids the chart shows, and
 * hands them to the chart automat. AidsApply is the common gate for the rings and the bearing
 * line; when it fails they are switched off by an explicit call. The handlers read the shared
 * window state afresh on each call and then ask the view for a redraw.
 */
#include "main/navview/NavAids.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "main/navview/frmMainNavView.h"
#include "main/navview/ucKurspilot.h"
#include "main/shell/MainControls.h"
#include "support/controls/fpBtn.h"
#include "support/modZRMConst.h"

namespace helmnav {

bool NavAids::AidsApply() const
{
    return state_.udtNavDaten.strStatus == QLatin1String("A") && state_.intBetriebsart == 0
           && state_.intNavStatus != 5
           && (state_.blnGPSFix || state_.blnKoppelFix || state_.blnFilmFix);
}

// In standby the handler leaves before it changes anything, so the button texts and the ring
// radius stay as last set.
void NavAids::objConfig_ChangeDistanz()
{
    clsZRM3Cfg* cfg = state_.objConfig;
    if (!cfg)
        return;
    const QString unit = modZRMConst::UnitName(cfg->SystemEinheit());
    if (standby_ && standby_())
        return;
    try {
        helmshell::IKartenautomat* ka = state_.objKartenautomat;
        const bool shown = cfg->blnDistanzring && state_.blnNavHilfen;
        QString text;
        if (shown && cfg->blnDistanzArt) {
            const double v = ka ? ka->SmInLaengenwert(cfg->dblDistanzgroesse) : cfg->dblDistanzgroesse;
            text = kurspilot::Number(v, QStringLiteral("0.0")) + unit;
        } else if (shown) {
            text = kurspilot::Number(cfg->intDistanzZeit, QStringLiteral("0.0")) + QStringLiteral("min");
        }
        // The text goes to the cell that is current, so the index moves to 1 and 3 and is then put
        // back for the button's other users.
        if (helmui::fpBtn* b = controls_ ? controls_->button(QStringLiteral("cmdEinstell")) : nullptr) {
            const int keep = b->CellIndex();
            b->SetCellIndex(1);
            b->SetText(shown ? text + QStringLiteral(" +") : QString());
            b->SetCellIndex(3);
            b->SetText(shown ? text + QStringLiteral(" -") : QString());
            b->SetCellIndex(keep);
        }
        // In time mode this is minutes times speed over 60: 6 minutes at 10 knots give 1.0
        // nautical mile. It is set even while the rings are off.
        ringRadius_ = cfg->blnDistanzArt ? cfg->dblDistanzgroesse
                                         : cfg->intDistanzZeit * state_.udtNavDaten.dblVueg / 60.0;
        // The button texts follow the settings alone, while the rings also need a valid fix.
        const bool on = shown && AidsApply();
        if (ka)
            ka->AbstandsRinge(on ? 1 : 0, on ? 5 : 1, ringRadius_, cfg->lngDistanzringeColor,
                              cfg->lngDistanzringeDicke);
        nav_.InvalidateChart();
    } catch (...) {
    }
}

void NavAids::objConfig_ChangeVPeilung()
{
    clsZRM3Cfg* cfg = state_.objConfig;
    helmshell::IKartenautomat* ka = state_.objKartenautomat;
    if (!cfg || !ka)
        return;
    const helmshell::NavDaten& d = state_.udtNavDaten;
    if (AidsApply() && state_.blnNavHilfen && cfg->blnVorausPeilung)
        ka->Vorauspeilung(true, d.dblKueg, d.dblVueg, static_cast<double>(cfg->intBezug));
    else
        ka->Vorauspeilung(false, 0.0, 0.0, static_cast<double>(cfg->intBezug));
    nav_.InvalidateChart();
}

void NavAids::objConfig_ChangeSchiffsparam()
{
    nav_.InvalidateChart();
}

}  // namespace helmnav
