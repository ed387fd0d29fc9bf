// The details action of the inland information window, the quick info, the menu actions of the
// route view and the timetable's interaction: expanding a coarse row, the lock-times button,
// the double click and the current row.
#include "inland/browser/frmKanalinfo.h"

#include "inland/planning/modZRM3Kanal.h"

#include "config/clsZRM3Cfg.h"
#include "inland/browser/SchleusenKnopf.h"
#include "inland/details/DetailFenster.h"
#include "inland/details/frmHaefen.h"
#include "inland/details/frmSchleusen.h"
#include "inland/details/frmSchleusenBZ.h"
#include "inland/details/frmTankstellen.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/frmStatus.h"

#include <QMessageBox>

#include <memory>

namespace zrm3kanal {

using helmui::FlexGrid;

// The current view decides which grid is read, and that grid's current row supplies the type
// letter and the id. The letter selects the window class, Init gets the id, and a failed Init ends
// in message 834 instead of a window.
void frmKanalinfo::DetailsAktion()
{
    if (!objKanal)
        return;
    FlexGrid* g = nullptr;
    QString typ;
    switch (lngAnsicht) {
    case 1: g = grdPunkte; break;
    case 2: g = grdRoute; break;
    case 3: g = grdErgebniss; break;
    default: return;
    }
    const int r = g->Row();
    if (r < g->FixedRows() || r >= g->Rows())
        return;
    // Each grid keeps the type in its own column. The route view reads it from the cell data of
    // column 13, which FillGridRouteMDetails sets on detail rows; the coarse rows get just the
    // text of that column.
    switch (lngAnsicht) {
    case 1: typ = g->CellData(r, 2).toString(); break;
    case 2: typ = g->CellData(r, 13).toString(); break;
    default: typ = g->TextMatrix(r, 5); break;
    }
    typ = typ.trimmed();
    qint32 id = g->RowData(r).toInt();
    // A junction leads on to its continuations in the object view alone; in the other two views
    // the letter A ends at the plain return below.
    if (lngAnsicht == 1 && typ == QLatin1String("A")) {
        AbzweigFolgen();
        return;
    }
    DetailUmgebung u = DetailUmgebungVon(*objKanal);
    u.zeigeModal = zeigeModal;
    std::unique_ptr<clsDetailFenster> w;
    bool ok = false;
    if (typ == QLatin1String("B")) {
        w = std::make_unique<frmBruecken>(u, this);
    } else if (typ == QLatin1String("S")) {
        w = std::make_unique<frmSchleusen>(u, this);
    } else if (typ == QLatin1String("H")) {
        w = std::make_unique<frmHaefen>(u, this);
    } else if (typ == QLatin1String("T")) {
        // This Init takes a second argument, so it is called on the concrete type before the
        // pointer moves into the base class pointer. The general Init further down is skipped for
        // T.
        auto t = std::make_unique<frmTankstellen>(u, this);
        qint32 tankstelle = -1;
        ok = t->Init(id, tankstelle);
        w = std::move(t);
    } else {
        return;   // junctions outside the object view, berths, weirs, plain points
    }
    if (typ != QLatin1String("T"))
        ok = w->Init(id);
    if (ok)
        zeige(*w);
    // The window is destroyed before the message appears, so a failed one does not stay alive
    // behind it. From here on w is empty.
    w.reset();
    if (!ok) {
        const clsZRM3Cfg* cfg = objKanal->objCfg();
        const QString titel = cfg ? cfg->ApplTitle() : QString();
        if (hinweis)
            hinweis(titel, T(834));
        else
            QMessageBox::information(this, titel, T(834));
    }
}

QString frmKanalinfo::QuickInfoText(QString text, int luecke)
{
    return ObjektText(std::move(text), luecke, QStringLiteral("\r\n"));
}

// The text is set even while the label is hidden, and a current row in the header empties it. The
// label needs both the switch and the object view to be visible.
void frmKanalinfo::QuickInfoGeschaltet()
{
    fpQuickInfo->SetCellIndex(0);
    lblQuickInfo->setVisible(fpQuickInfo->Value() && lngAnsicht == 1);
    const int r = grdPunkte->Row();
    lblQuickInfo->setText(r >= grdPunkte->FixedRows() ? QuickInfoText(grdPunkte->TextMatrix(r, 10), 5) : QString());
}

// The remembered row number filters out repeated events for the same row. The text follows the row
// while the quick info is on; after switching it on later, QuickInfoGeschaltet fetches the text.
void frmKanalinfo::PunkteZeileGewechselt()
{
    const int r = grdPunkte->Row();
    if (r == punkteZeile_)
        return;
    punkteZeile_ = r;
    fpQuickInfo->SetCellIndex(0);
    if (fpQuickInfo->Value() && r >= grdPunkte->FixedRows())
        lblQuickInfo->setText(QuickInfoText(grdPunkte->TextMatrix(r, 10), 21));
}

void frmKanalinfo::PunkteDoppelklick()
{
    // MouseRow catches a double click on the header while a data row is current; Row catches a
    // list without a current data row.
    if (grdPunkte->MouseRow() < grdPunkte->FixedRows() || grdPunkte->Row() < grdPunkte->FixedRows())
        return;
    // The flag is down for as long as the details action runs and is true afterwards, whatever it
    // was before.
    blnTypKlick = false;
    DetailsAktion();
    blnTypKlick = true;
}

void frmKanalinfo::ErgebnisDoppelklick()
{
    if (grdErgebniss->MouseRow() < grdErgebniss->FixedRows() || grdErgebniss->Row() < grdErgebniss->FixedRows())
        return;
    DetailsAktion();
}

void frmKanalinfo::RoutenInfo()
{
    frmRoutenInfo w(objKanal ? objKanal->objCfg() : nullptr, this);
    zeige(w);
}

void frmKanalinfo::Report()
{
    // The report reads the last record of the optimised route: without one there is nothing to show.
    if (!objKanal || !objKanal->blnRouteOptimiert() || objKanal->audtRouteOptimiert().empty())
        return;
    objKanal->RoutenOptimiererReport(false);
}

// ---- the timetable --------------------------------------------------------------------------------

void frmKanalinfo::RouteVorAufklappen(int row, bool collapse, bool& cancel)
{
    if (blnRouteFuellen)
        return;   // the fill collapses its rows
    FlexGrid* g = grdRoute;
    // Only a coarse row with its placeholder or loaded detail rows below opens and closes: one
    // without would show the summary row or the next coarse row as its own.
    const bool grob = row >= g->FixedRows() && row < g->Rows() - 1 && g->IsSubtotal(row) &&
                      g->RowData(row).toInt() != -1 && !g->TextMatrix(row, 1).isEmpty();
    // Example: coarse row 4 with a summary row right below it as row 5 has nothing of its own to
    // open, so the click is cancelled.
    if (!grob || g->IsSubtotal(row + 1)) {
        cancel = true;
        return;
    }
    // The cell data of column 0 is the loaded mark. Closing needs no data, and a row opened a
    // second time keeps the detail rows it already has.
    if (collapse || g->CellData(row, 0).toBool())
        return;
    // The fill inserts rows; with the flag up this handler returns at once if that calls it again.
    blnRouteFuellen = true;
    FillGridRouteMDetails(row);
    g->SetCellData(row, 0, true);
    blnRouteFuellen = false;
}

void frmKanalinfo::SchleusenZeiten(int row, int col)
{
    // Column 6 is the one with the lock button. The lock's id and the day come from the cell data
    // of columns 9 and 7, which FillGridRouteMDetails stores on the detail rows.
    if (col != 6 || !objKanal || row < grdRoute->FixedRows())
        return;
    const qint32 schleuse = grdRoute->CellData(row, 9).toInt();
    const QDateTime datum = grdRoute->CellData(row, 7).toDateTime();
    frmSchleusenBZ w(objKanal->objCfg(), objKanal->conKanalDatabase(), this);
    // Set before Init, so that a message raised during Init can already take this path.
    if (hinweis)
        w.SetMeldung(hinweis);
    if (w.Init(schleuse, datum))
        zeige(w);
}

void frmKanalinfo::RouteDoppelklick()
{
    FlexGrid* g = grdRoute;
    const int r = g->Row();
    if (g->MouseRow() < g->FixedRows() || r < g->FixedRows())
        return;
    if (g->RowData(r).toInt() == -1 || g->TextMatrix(r, 1).isEmpty())
        return;   // a summary row, a placeholder or a plain kilometre point
    // A detail row opens its object; a coarse row is a subtotal row and goes on to the object view
    // of its waterway.
    if (!g->IsSubtotal(r)) {
        DetailsAktion();
        return;
    }
    // The way back is cut to a single entry, so the coarse point becomes the new start and earlier
    // steps are dropped.
    audtZurueck.assign(1, typVorheriger{});
    udtAktuell.lngKanalID = g->TextMatrix(r, 12).toInt();
    udtAktuell.lngPunkteID = g->RowData(r).toInt();
    udtAktuell.strKanalBez = g->TextMatrix(r, 8);
    bool zahl = false;
    // The mark is one below the row's number, because SetRoutenMarken looks for the mark plus one:
    // number 5 gives mark 4 and a search for 5. Text that is no number gives -1, which switches
    // the marking off.
    const int nr = g->TextMatrix(r, 1).toInt(&zahl);
    udtAktuell.lngRoutenMarke = zahl ? nr - 1 : -1;
    audtZurueck[0] = udtAktuell;
    // The flag is up just while the object view is switched on, and the position is complete
    // before that, so whatever the switch sets off finds both.
    blnNeuFuellen = true;
    fpPunkte->SetCellIndex(0);
    fpPunkte->SetValue(true);
    blnNeuFuellen = false;
}

void frmKanalinfo::RouteZeileGewechselt()
{
    const int r = grdRoute->Row();
    // A current row in the header leaves the state as it is; a summary row or a row without a
    // number turns it off.
    if (r < grdRoute->FixedRows())
        return;
    setzeRefBack(grdRoute->TextMatrix(r, 1).isEmpty() || grdRoute->RowData(r).toInt() == -1 ? false
                                                                                               : blnRefBackErlaubt);
}

}  // namespace zrm3kanal
