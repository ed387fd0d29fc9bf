// The print of the route timetable: the planned route and the report are read from the inland
// component's print-only windows, which are released again before anything is printed.
#include "inland/browser/frmKanalinfo.h"

#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/modZRM3Kanal.h"
#include "inland/planning/frmRoutenOptimiererBericht.h"
#include "inland/planning/frmRoutenPlanung.h"
#include "support/PrinterSeam.h"
#include "support/controls/FlexGrid.h"

#include <QMessageBox>

namespace zrm3kanal {

namespace {
std::vector<QStringList> gridZeilen(const helmui::FlexGrid* g, int spalten)
{
    std::vector<QStringList> z;
    if (!g)
        return z;
    for (int r = 0; r < g->Rows(); ++r) {
        QStringList zeile;
        for (int c = 0; c < spalten && c < g->Cols(); ++c)
            zeile << g->TextMatrix(r, c);
        z.push_back(zeile);
    }
    return z;
}
}  // namespace

bool frmKanalinfo::PrintRoute()
{
    const int drucker = druckerAnzahl ? druckerAnzahl() : (helmprint::PrinterVorhanden() ? 1 : 0);
    if (drucker < 1 || !objKanal)
        return false;
    // The planned route through the planning window in its print-only mode.
    double lg = 0, bg = 0;
    bool gueltig = false, neuZeichnen = false, nurDruck = true;
    objKanal->RoutenPlanung(lg, bg, gueltig, &neuZeichnen, &nurDruck);
    const auto* planung = dynamic_cast<frmRoutenPlanung*>(objKanal->planungFenster());
    const std::vector<QStringList> planungZeilen = gridZeilen(planung ? planung->grdRoute : nullptr, 7);
    objKanal->RoutenPlanungAus();
    // The statistics need the last record of the optimised route; without one they are left out.
    std::vector<QStringList> statistik;
    if (objKanal->blnRouteOptimiert() && !objKanal->audtRouteOptimiert().empty()) {
        objKanal->RoutenOptimiererReport(true);
        const auto* report = dynamic_cast<frmRoutenOptimiererBericht*>(objKanal->reportFenster());
        statistik = gridZeilen(report ? report->grdReport : nullptr, 4);
        objKanal->ReportFreigeben();
    }
    helmprint::PrintJob job(QPageLayout::Landscape, EntferneAmpersand(T(875)));
    bool ok = job.Begin();
    if (ok) {
        RoutenDruck druck(job, [this](qint32 nr) { return T(nr); });
        druck.intSeite = intSeite;
        ok = druck.Drucke(planungZeilen, statistik, *grdRoute, audtRouteOpt);
        intSeite = druck.intSeite;
        ok = ok && job.End();
    }
    if (!ok) {
        job.Abort();   // no half document stays behind
        melde(T(1781));
        return false;
    }
    if (hinweis)
        hinweis(T(541), T(540));
    else
        QMessageBox::information(this, T(541), T(540));
    return true;
}

}  // namespace zrm3kanal
