/*
 * Prepares the inland box and the route-edit panel from the shared window state. UpdateKanalInfo
 * searches the waterway near a position and passes the result to the box's callbacks, remembering
 * the position so that the same place is not searched twice. UpdateRouteInfo builds a plain view
 * of the panel, which ApplyRouteInfo then writes into the controls.
 */
#include "main/navview/NavInfoPanels.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"
#include "inland/interfaces/IZRM3KanalShell.h"
#include "main/shell/MainControls.h"
#include "support/controls/fpBtn.h"

#include <QLabel>

#include <cmath>

namespace helmnav {

// The checks run from cheap to costly: box, database setting, fix, movement, then the search. Most
// early ends mark the box not valid, and reset() drops the remembered position so that a later
// call searches again.
void NavInfoPanels::UpdateKanalInfo(double lg, double bg)
{
    if (!box_.shown || !box_.shown()) {
        reset();
        return;
    }
    clsZRM3Cfg* cfg = state_.objConfig;
    if (!cfg || !cfg->blnKanalMDB) {
        setValid(false);
        return;
    }
    const bool fix = state_.blnGPSFix || state_.blnKoppelFix || state_.blnFilmFix;
    // These two states work on a chosen position and need no fix.
    const bool ohneFix = state_.intBetriebsart == 1
        || (state_.intBetriebsart == 0 && state_.intNavStatus == 5);
    if (!fix && !ohneFix) {
        setValid(false);
        reset();
        return;
    }
    // Both differences must be tiny for the box to stay as it is; a move in either direction
    // starts a new search.
    if (std::fabs(tools_.dblKanalInfoLg - lg) < 0.0001 && std::fabs(tools_.dblKanalInfoBg - bg) < 0.00001)
        return;
    reset();
    if (!state_.blnPositionBekannt) {
        setValid(false);
        return;
    }
    setValid(true);
    helmshell::IZRM3Kanal* kan = state_.objKan;
    if (!kan) {
        setValid(false);
        return;
    }
    qint32 kanalId = 0, punktId = 0;
    QString name;
    double plg = 0, pbg = 0, dist = 0, km = 0, vmax = 0, tiefe = 0;
    if (!kan->NaechsterPunkt(lg, bg, 0.2, kanalId, name, punktId, plg, pbg, dist, &km, &vmax,
                             &tiefe)) {
        setValid(false);
        return;
    }
    // Remembered just after a hit, so a position without a waterway nearby is searched again at
    // the next call.
    tools_.dblKanalInfoLg = lg;
    tools_.dblKanalInfoBg = bg;
    double speed = state_.udtNavDaten.dblVueg;
    // The speed is brought into the display unit before it is compared with the limit.
    if (helmshell::IKartenautomat* ka = state_.objKartenautomat)
        speed = ka->KnInGeschwindigkeitswert(speed);
    // A limit the database does not know (0) is never exceeded.
    const bool within = vmax <= 0.0 || float(vmax) >= float(speed);
    if (box_.show)
        box_.show(name, km, vmax, within, tiefe);
}

// Starts from a fresh view, so whatever a branch does not set falls back to its default, for
// example no button for a waypoint. The route takes precedence over the waypoint.
void NavInfoPanels::UpdateRouteInfo(bool wpEditPressed)
{
    RouteInfoView v;
    const bool picking = state_.intBetriebsart == 0 && state_.intNavStatus == 5;
    tools_.blnRouteEdit = state_.intBetriebsart == 0 && !picking && wpEditPressed;
    v.panelVisible = tools_.blnRouteEdit;
    if (helmshell::IKartenautomat* ka = state_.objKartenautomat)
        v.caption = ka->Katalogname();
    // Without a configuration the value 2 hides the autopilot box, which needs 0, and keeps the
    // pictures, which are dropped only for 1.
    const qint16 app = state_.objConfig ? state_.objConfig->AppTyp() : 2;
    helmshell::IRoute* route = state_.oRouteSee.get();
    helmshell::IWegpunkt* wp = state_.oWegpunkt.get();
    if (route && route->Active()) {
        v.chkAutoPilotVisible = app == 0;
        v.buttonVisible = true;
        v.cells[0] = FrmMainText(state_, 414);
        v.cells[2] = FrmMainText(state_, 415);
        v.cellPicture[0] = v.cellPicture[2] = app != 1;
        // The next point counts from 0 and is shown from 1; past the last point the cell shows
        // dashes.
        v.cells[1] = route->PointNext() == route->NoPoint() ? QStringLiteral("---")
                                                          : QString::number(route->PointNext() + 1);
        v.height = 80;
    } else if (wp && wp->Active()) {
        v.chkAutoPilotVisible = app == 0;
        v.buttonVisible = false;
        v.height = 80;
    } else {
        v.height = 35;
    }
    route_ = v;
}

void ApplyRouteInfo(const RouteInfoView& v, helmshell::MainControls& c, const QPixmap& picture)
{
    if (QWidget* p = c.widget(QStringLiteral("pbRouteEdit"))) {
        p->setVisible(v.panelVisible);
        p->resize(p->width(), v.height);
    }
    if (QLabel* l = c.label(QStringLiteral("lblRouteEdit")))
        l->setText(v.caption);
    if (QWidget* chk = c.widget(QStringLiteral("chkAutoPilot")))
        chk->setVisible(v.chkAutoPilotVisible);
    if (helmui::fpBtn* b = c.button(QStringLiteral("cmdRouteEdit"))) {
        b->setVisible(v.buttonVisible);
        for (int i = 0; i < 3; ++i) {
            // Text and picture go to the selected cell. The loop leaves cell 2 selected, so code
            // that wants another cell must select it first. Cell 1 holds the number and its
            // picture is not touched.
            b->SetCellIndex(i);
            b->SetText(v.cells[i]);
            if (i != 1)
                b->SetPicture(v.cellPicture[i] ? picture : QPixmap());
        }
    }
}

}  // namespace helmnav
