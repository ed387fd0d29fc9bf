/*
 * Carries events between the inland component and the optimiser and keeps the chart's route
 * display in step with them. A start event runs the optimiser, whose progress, error and finish
 * events come back through the objKWS handlers; a successful finish gives the result to the inland
 * component and draws it. The planned points are kept here, so that the planned route can be
 * cleared behind the optimised one and rebuilt later. The components are looked up at each event,
 * and a handler whose component is absent does without it.
 */
#include "main/navview/NavEventRelay.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "inland/interfaces/IZRM3KanalShell.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "main/navview/frmMainNavView.h"
#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "support/AppTitle.h"

#include <exception>

namespace helmnav {

// The links use the event source as their context object, not this relay, so Qt would not end them
// when the relay goes. Without this loop a later event would call into a destroyed object.
NavEventRelay::~NavEventRelay()
{
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
}

void NavEventRelay::connectComponents()
{
    // Old links are dropped first, so a repeated call does not deliver events twice, and a
    // replaced component no longer reaches this relay.
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
    if (helmshell::IZRM3Kanal* kan = state_.objKan) {
        if (helmshell::KanalEvents* e = kan->eventSource()) {
            using E = helmshell::KanalEvents;
            connections_.push_back(QObject::connect(e, &E::StartOptimierer, e,
                [this](const QVector<qint32>& ids, const QDateTime& t) { objKan_StartOptimierer(ids, t); }));
            connections_.push_back(QObject::connect(e, &E::BreakOptimierer, e, [this] { objKan_BreakOptimierer(); }));
            connections_.push_back(QObject::connect(e, &E::RouteOptimiertAn, e,
                [this](const QVector<qint32>& v, const QVector<qint32>& n) { objKan_RouteOptimiertAn(v, n); }));
            connections_.push_back(QObject::connect(e, &E::RouteOptimiertAus, e, [this] { objKan_RouteOptimiertAus(); }));
            connections_.push_back(QObject::connect(e, &E::RouteChange, e,
                [this](const QVector<double>& lg, const QVector<double>& bg) { objKan_RouteChange(lg, bg); }));
            connections_.push_back(QObject::connect(e, &E::RoutenPktKarte, e, [this] { objKan_RoutenPktKarte(); }));
            connections_.push_back(QObject::connect(e, &E::RoutenPlanungClose, e, [this] { objKan_RoutenPlanungClose(); }));
            connections_.push_back(QObject::connect(e, &E::Schiffsparameter, e, [this] { objKan_Schiffsparameter(); }));
        }
    }
    if (helmshell::IZRM3KWS* kws = state_.komponenten.objKWS.get()) {
        if (helmshell::KWSEvents* e = kws->eventSource()) {
            using E = helmshell::KWSEvents;
            connections_.push_back(QObject::connect(e, &E::Optimiere, e,
                [this](qint32 nr, qint32 von) { objKWS_Optimiere(nr, von); }));
            connections_.push_back(QObject::connect(e, &E::KWSOptimizerFinished, e,
                [this](qint16 r, const QString& m) { objKWS_KWSOptimizerFinished(r, m); }));
            connections_.push_back(QObject::connect(e, &E::KWSRuntimeError, e,
                [this](qint32 c, const QString& d) { objKWS_KWSRuntimeError(c, d); }));
        }
    }
}

void NavEventRelay::objKan_StartOptimierer(const QVector<qint32>& alngPunkteID,
                                           const QDateTime& datStartZeit)
{
    if (helmshell::IZRM3KWS* kws = state_.komponenten.objKWS.get()) {
        // The optimiser works on local copies, since the event's own arguments are const. The call
        // returns only when the search is over, so the progress and finish handlers run nested
        // inside it.
        std::vector<qint32> ids(alngPunkteID.begin(), alngPunkteID.end());
        QDateTime start = datStartZeit;
        kws->StartKWS(ids, start);
    }
}

void NavEventRelay::objKan_BreakOptimierer()
{
    if (helmshell::IZRM3KWS* kws = state_.komponenten.objKWS.get())
        kws->BreakOptimierer(true);
}

// Called from the inland component's event and from the finish handler. The flag makes a repeated
// call redraw the green route without clearing the planned one again.
void NavEventRelay::drawOptimised(std::vector<qint32> von, std::vector<qint32> nach)
{
    if (helmshell::IKartenautomat* ka = state_.objKartenautomat) {
        qint32 n = qint32(von.size());
        ka->RouteOptimiertAn(von, nach, n, kGruen, kLinienstaerke);
    }
    // The planned points stand for the way only while it is planned: beside the green route
    // along the waterways their straight lines would cross the land.
    helmshell::IRoute* route = state_.oRouteKanal.get();
    if (!route || plannedHidden_)
        return;
    // Only the displayed route is emptied; the stored coordinates stay and are what showPlanned
    // rebuilds from.
    plannedHidden_ = true;
    if (route->NoPoint() > 0)
        route->Reset();
}

qint32 NavEventRelay::showPlanned()
{
    helmshell::IRoute* route = state_.oRouteKanal.get();
    if (!route)
        return 0;
    // Points without a waterway point come as 0: each is left out alone, the first as well;
    // a route with no point left stays empty. The rebuild is one change of the route (drawn
    // once).
    qint32 punkte = 0;
    const helmshell::RouteChange change(*route);
    route->Reset();
    // The shorter of the two lists sets the limit. Longitudes 7.1, 0 and 7.3 add the first and
    // third point and give a count of 2.
    for (qsizetype i = 0; i < plannedLg_.size() && i < plannedBg_.size(); ++i)
        if (plannedLg_[i] != 0.0) {
            route->AddPoint(plannedLg_[i], plannedBg_[i], -1, QString());
            ++punkte;
        }
    return punkte;
}

void NavEventRelay::objKan_RouteOptimiertAn(const QVector<qint32>& alngVon,
                                            const QVector<qint32>& alngNach)
{
    drawOptimised({alngVon.begin(), alngVon.end()}, {alngNach.begin(), alngNach.end()});
}

void NavEventRelay::objKan_RouteOptimiertAus()
{
    if (helmshell::IKartenautomat* ka = state_.objKartenautomat)
        ka->RouteOptimiertAus();
    // Without the green route the planned route shows again.
    if (plannedHidden_) {
        // Cleared before the rebuild, so that a later optimised route hides the planned lines
        // again.
        plannedHidden_ = false;
        showPlanned();
    }
}

// A new plan replaces the stored points and counts as visible even if an optimised route had
// hidden the old one. Without a displayed route object the old points are kept.
void NavEventRelay::objKan_RouteChange(const QVector<double>& adblLg, const QVector<double>& adblBg)
{
    if (!state_.oRouteKanal)
        return;
    plannedLg_ = adblLg;
    plannedBg_ = adblBg;
    plannedHidden_ = false;
    // A route with no point left loads no chart.
    if (showPlanned() == 0)
        return;
    nav_.RequestChartLoad(hooks_.tickCount ? hooks_.tickCount() : 0, 300, QStringLiteral("KFB"),
                          state_.lngMassstab, false, 0.0, 0.0);
}

void NavEventRelay::objKan_RoutenPktKarte()
{
    // Sub-mode 4 sends the next valid left click in planning to the pick of an inland point, which
    // sets the mode back to 0.
    state_.intPlanModus = 4;
    if (hooks_.updateMenuState)
        hooks_.updateMenuState();
}

void NavEventRelay::objKan_RoutenPlanungClose()
{
    state_.intPlanModus = 0;
    if (hooks_.updateMenuState)
        hooks_.updateMenuState();
}

void NavEventRelay::objKan_Schiffsparameter()
{
    if (helmshell::IZRM3Logbuch* log = state_.komponenten.objLog.get())
        log->ShowBootdaten();
}

void NavEventRelay::objKWS_Optimiere(qint32 lngNr, qint32 lngVon)
{
    if (helmshell::IZRM3Kanal* kan = state_.objKan)
        kan->ShowStatus(true, FrmMainText(state_, 907), lngNr, lngVon, 0, 0, QString());
}

void NavEventRelay::hideStatus()
{
    if (helmshell::IZRM3Kanal* kan = state_.objKan)
        kan->ShowStatus(false, QString(), 0, 0, 0, 0, QString());
}

// Handles three outcomes: -5 ends silently, any other value but 1 hides the status and shows a
// message, and 1 takes over the result. The previous optimised route is deleted in all three.
void NavEventRelay::objKWS_KWSOptimizerFinished(qint16 intReturnValue, const QString&)
{
    helmshell::IZRM3Kanal* kan = state_.objKan;
    helmshell::IZRM3KWS* kws = state_.komponenten.objKWS.get();
    if (!kan || !kws)
        return;
    try {
        kan->DeleteRouteOptimiert();
        if (intReturnValue == -5)
            return;
        if (intReturnValue != 1) {
            hideStatus();
            if (hooks_.message)
                hooks_.message(helmshell::MsgIcon::Information, modHVX::ApplTitle(),
                               FrmMainText(state_, 849));
            return;
        }
        kan->RoutenPlanungAus();
        std::vector<qint32> ids, von, nach;
        QDateTime start;
        kws->GetOptimizerResult(ids, von, nach, start);
        // Local copies go to Kanalinfo, and the same position is used for the chart load below, so
        // the planning position in the window state is not handed out.
        bool pos = state_.blnPositionBekannt;
        double lg = state_.dblPlanortLg;
        double bg = state_.dblPlanortBg;
        {
            // The window stays disabled while the detailed route is built, and is enabled
            // again on every way out.
            WindowDisabled disabled(hooks_);
            // This inner block keeps a failure in the detailed route from skipping the rest: the
            // status is hidden and the error logged, and the optimised route is still drawn and
            // the chart loaded.
            try {
                if (kan->SetRouteOptimiert(von, nach, start))
                    kan->Kanalinfo(pos, lg, bg, state_.intBetriebsart == 1, true);
                else
                    hideStatus();
            } catch (const std::exception& e) {
                hideStatus();
                if (hooks_.log)
                    hooks_.log(QStringLiteral("SetRouteOptimiert: ") + QString::fromUtf8(e.what()));
            }
        }
        // Drawn after the block above has closed, so the window is enabled again by then.
        drawOptimised(von, nach);
        nav_.RequestChartLoad(hooks_.tickCount ? hooks_.tickCount() : 0, 300, QStringLiteral("KFB"),
                              state_.lngMassstab, true, lg, bg);
    } catch (const std::exception& e) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("KWSOptimizerFinished: ") + QString::fromUtf8(e.what()));
    }
}

void NavEventRelay::objKWS_KWSRuntimeError(qint32 ErrCode, const QString& ErrDescription)
{
    // The progress display goes first, so it does not stay up while the error message is shown.
    hideStatus();
    if (hooks_.message)
        hooks_.message(helmshell::MsgIcon::Critical, modHVX::ApplTitle(),
                       QStringLiteral("Laufzeitfehler in KWS-Modul!\r\n") + QString::number(ErrCode)
                           + QLatin1Char(' ') + ErrDescription);
}

}  // namespace helmnav
