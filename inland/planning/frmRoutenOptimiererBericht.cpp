/*
 * Turns the totals of a computed route into ten tab-separated report rows and shows them in a
 * modal window. BerichtZeilen builds the rows without touching a window, so other output can use
 * the same text. Init feeds them into the grid, one string per row, and sizes the rows to fill the
 * grid's height. ZeigeModal then blocks until the window is hidden, so Init has to run before it.
 */
#include "inland/planning/frmRoutenOptimiererBericht.h"

#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalFensterBasis.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zrm3kanal {

namespace {
// One decimal, with the decimal sign of the default locale: 12.5 reads "12,5" under a German one.
QString zahl(double v)
{
    return QLocale().toString(v, 'f', 1);
}
// The pattern is fixed and independent of the locale; an invalid time gives an empty string.
QString zeit(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy  HH:mm"));
}
}  // namespace

// Cells run label, text, number, unit. Both branches return the same ten rows in the same order,
// so a row keeps its position whether or not the calculation was aborted.
QStringList BerichtZeilen(double strecke, double durchgang, double warten, double fahrt, const QDateTime& start,
                          bool abbruch, double verbrauch, const clsZRM3Cfg* cfg)
{
    const QString m = QStringLiteral("frmRoutenOptimiererBericht");
    const auto t = [&](qint32 nr, const char* deutsch) { return KanalText(cfg, m, nr, QString::fromUtf8(deutsch)); };
    const QString tab = QStringLiteral("\t");
    const QString unbekannt = t(906, "unbekannt");
    const QString zwei = QStringLiteral(":  "), eins = QStringLiteral(": ");
    // Four cells of one blank each. Init recognises such a row by its trimmed text being empty.
    const QString leer = QStringLiteral(" \t \t \t ");
    // Hours: waiting 0.5, travel 3.0 and passage 1.0 give 4.5, which is both the duration shown
    // and the offset from start to arrival.
    const double s = warten + fahrt + durchgang;
    // The arrival and the duration to the minute, as the timetable's last row has them.
    const QDateTime ankunft = ZeitNachStunden(start, s);

    QStringList z;
    // Cells 1 and 2 hold the same text on purpose: Init turns on merging for the row, which joins
    // equal neighbours into one wide cell.
    z << t(810, "Strecke") + zwei + tab + zahl(strecke) + tab + zahl(strecke) + tab + QStringLiteral(" km");
    z << t(871, "Startzeit") + zwei + tab + zeit(start) + tab + zeit(start);
    // After an abort the times mean nothing, so arrival, durations and fuel read "unbekannt";
    // distance and start are still shown.
    if (abbruch) {
        z << t(831, "Ankunftszeit (vorauss.)") + zwei + tab + unbekannt + tab + unbekannt;
        z << leer;
        z << t(830, "Dauer") + zwei + tab + unbekannt;
        z << t(878, "Wartezeit") + eins + tab + unbekannt;
        z << t(905, "Durchgangszeit") + eins + tab + unbekannt;
        z << t(879, "Fahrzeit") + eins + tab + unbekannt;
        z << leer;
        z << t(876, "Verbrauch gesamt") + zwei + tab + unbekannt + tab + unbekannt + tab + QStringLiteral(" l");
        return z;
    }
    const QString h = QStringLiteral(" h");
    z << t(831, "Ankunftszeit (vorauss.)") + zwei + tab + zeit(ankunft) + tab + zeit(ankunft);
    z << leer;
    z << t(830, "Dauer") + zwei + tab + DauerText(s, false, cfg) + tab + zahl(s) + tab + h;
    z << t(878, "Wartezeit") + eins + tab + DauerText(warten, false, cfg) + tab + zahl(warten) + tab + h;
    z << t(905, "Durchgangszeit") + eins + tab + DauerText(durchgang, false, cfg) + tab + zahl(durchgang) + tab + h;
    z << t(879, "Fahrzeit") + eins + tab + DauerText(fahrt, false, cfg) + tab + zahl(fahrt) + tab + h;
    z << leer;
    // Fuel counts travel time alone, not waiting or passage: 20 l/h over 3 h of travel gives 60 l,
    // however long the stops were.
    const double liter = verbrauch * fahrt;
    z << t(876, "Verbrauch gesamt") + zwei + tab + zahl(liter) + tab + zahl(liter) + tab + QStringLiteral(" l");
    return z;
}

frmRoutenOptimiererBericht::frmRoutenOptimiererBericht(clsZRM3Cfg* cfg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cfg_(cfg)
{
    setObjectName(QStringLiteral("frmRoutenOptimiererBericht"));
    setModal(true);
    // Designed at 10560 x 5085 twips, the grid at 240, 360 (10095 x 3615).
    resize(704, 339);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    grdReport = new helmui::FlexGrid(this);
    grdReport->setObjectName(QStringLiteral("grdReport"));
    pbBack = new helmui::ucZRMButton(this);
    pbBack->setObjectName(QStringLiteral("pbBack"));
    modHVX::CenterForm(this);
    KanalFormat(cfg, this);
    setWindowTitle(QString());
    pbBack->Format_Button(144, 35, true, KanalBild(cfg, 609), true, QString());
    pbBack->move(width() - 144 - 10, height() - 35 - 10);
    // At 15 twips to the pixel, the designed top of 360 is 24 and the height of 3615 is 241; the
    // width follows the window instead, less 10 on either side.
    grdReport->setGeometry(10, 24, width() - 20, 241);
    connect(pbBack, &helmui::ucZRMButton::Click, this, &QDialog::hide);
    // Esc goes through reject, the button through hide; both end the event loop that exec started.
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

// Starts from zero rows, so it can be called again with new values.
void frmRoutenOptimiererBericht::Init(double dblStrecke, double dblDurchgangszeit, double dblWartezeit,
                                      double dblFahrzeit, const QDateTime& datStart, bool blnAbbruch)
{
    helmui::FlexGrid* g = grdReport;
    g->SetRedraw(false);
    g->SetRows(0);
    g->SetCols(4);
    g->SetFixedRows(0);
    g->SetFixedCols(1);
    QFont f = g->font();
    f.setPointSize(12);
    g->setFont(f);
    for (int c = 0; c < 3; ++c)
        g->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    g->SetColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    g->SetMergeCells(helmui::FlexGrid::MergeFree);
    const QStringList zeilen = BerichtZeilen(dblStrecke, dblDurchgangszeit, dblWartezeit, dblFahrzeit, datStart,
                                             blnAbbruch, cfg_ ? cfg_->dblVerbrauch : 0.0, cfg_);
    for (const QString& z : zeilen) {
        const int r = g->AddItem(z);
        g->SetMergeRow(r, true);
        // Separator rows take the colour of the grid's empty background in their first three cells
        // and so look like gaps.
        if (z.trimmed().isEmpty())
            for (int c = 0; c < 3; ++c)
                g->SetCellBackColor(r, c, helmui::ToQColor(static_cast<helmui::OleColor>(g->BackColorBkg()), &g->palette()));
    }
    g->SetRedraw(true);
    g->AutoSize(0, 3);
    // The columns fill the grid: the last one takes the width that the others leave, so that no
    // empty strip stands beside them.
    g->SetExtendLastCol(true);
    // The ten rows share the designed grid height inside its frame: no scroll bar, no strip
    // below them.
    const int innen = g->contentsRect().height(), n = std::max(1, g->Rows());
    // The remainder goes to the first rows: 239 pixels over 10 rows make nine of 24 and one of 23.
    for (int r = 0; r < g->Rows(); ++r)
        g->setRowHeight(r, innen / n + (r < innen % n ? 1 : 0));
}

void frmRoutenOptimiererBericht::ZeigeModal()
{
    exec();
}

}  // namespace zrm3kanal
