/*
 * Shows the covered areas of a data base in a two-column grid and exports them to a workbook.
 * SetupGrid fixes the row layout once, CalculateAreas fills it from the chart automat, and
 * cmdExcel_Click reads the figures back out of the grid instead of asking the automat again. The
 * grid is therefore the only store between calculation and export, and the Excel button stays
 * disabled until a calculation has succeeded. Clock, target folder, file opening, messages and
 * waiting are replaceable members that receive working defaults in the constructor.
 */
#include "main/shell/frmAuswertung.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "main/shell/AuswertungXlsx.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QUrl>

#include <vector>

namespace helmshell {

namespace {
// Export names indexed by grid row, so the order and the 11 entries must match the rows SetupGrid
// creates. The null entry at index 1 marks the heading row, which is left out of the export.
const char* const kNamen[] = {"Ages", nullptr, "A1x", "A2x", "A3x", "A4x", "A5x", "A6x", "A7x", "A8x", "ASee"};
}

frmAuswertung::frmAuswertung(clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      cfg_(cfg), automat_(automat)
{
    setObjectName(QStringLiteral("frmAuswertung"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    setFixedSize(460, 520);

    lblDatenbasis = new QLabel(this);
    lblDatenbasis->setObjectName(QStringLiteral("lblDatenbasis"));
    QFont fett = f;
    fett.setBold(true);
    lblDatenbasis->setFont(fett);
    gridAuswertung = new helmui::FlexGrid(this);
    gridAuswertung->setObjectName(QStringLiteral("gridAuswertung"));
    gridAuswertung->setGeometry(20, 40, 420, 336);
    // The label takes its left edge from the grid, so the grid must have its geometry first.
    lblDatenbasis->setGeometry(gridAuswertung->x(), 10, 420, 24);
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setGeometry(20, 382, 420, 48);
    lblHinweis->setWordWrap(true);
    lblHinweis->hide();
    const auto button = [this](const char* name, int left) {
        auto* b = new helmui::ucZRMButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 460, 120, 40);
        return b;
    };
    // Three buttons in a row, in the window's font; "Berechnung starten" takes two lines.
    cmdCalc = button("cmdCalc", 20);
    cmdExcel = button("cmdExcel", 170);
    cmdOk = button("cmdOk", 320);

    cfg_.FormatForm(this);
    setWindowTitle(text(96));
    for (helmui::ucZRMButton* b : {cmdCalc, cmdExcel, cmdOk}) {
        b->SetAppTyp(cfg_.AppTyp());
        b->LoadPicture(clsZRM3Cfg::PictureByNumber(543));
        b->SetBackcolor(ZRM3Cfg::ButtonBackColor(cfg_));
    }
    cmdOk->SetText(text(401));
    cmdCalc->SetText(text(755));
    cmdExcel->SetText(QStringLiteral("Excel-Export"));
    lblHinweis->setText(text(754));
    SetupGrid();
    cmdExcel->SetEnabled(false);
    modHVX::CenterForm(this);

    now = [] { return QDateTime::currentDateTime(); };
    exportFolder = cfg_.DokumentePfad();
    openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // The resource texts mark a line break with "#p"; it is turned into a newline before display,
    // after the argument has been put in.
    message = [this](int nr, const QString& arg) {
        QString t = text(nr).arg(arg);
        t.replace(QStringLiteral("#p"), QStringLiteral("\n"));
        QMessageBox::information(this, text(524), t);
    };
    waitPumping = [](int ms, const QString& label) { modHVX::WaitPumping(ms, label); };

    connect(cmdCalc, &helmui::ucZRMButton::Click, this, &frmAuswertung::cmdCalc_Click);
    connect(cmdExcel, &helmui::ucZRMButton::Click, this, [this] { cmdExcel_Click(); });
    connect(cmdOk, &helmui::ucZRMButton::Click, this, &QDialog::accept);
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

QString frmAuswertung::text(int nr) const
{
    return cfg_.ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmAuswertung"), nr, QStringLiteral("x?x"));
}

void frmAuswertung::Init(const QString& strDatenbasis)
{
    datenbasis_ = strDatenbasis;
    lblDatenbasis->setText(datenbasis_);
}

void frmAuswertung::showEvent(QShowEvent* e)
{
    lblDatenbasis->setText(datenbasis_);
    QDialog::showEvent(e);
}

// The row layout on which setArea's callers and kNamen rely: row 0 the total, row 1 the heading,
// rows 2 to 9 the eight pass classes, row 10 the sum. Changing passRows_ shifts the last rows, so
// kNamen has to follow.
void frmAuswertung::SetupGrid()
{
    passRows_ = 8;
    helmui::FlexGrid& g = *gridAuswertung;
    g.SetRows(3 + passRows_);
    g.SetCols(2);
    g.SetFixedRows(0);
    g.SetFixedCols(1);
    g.SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    g.SetTextMatrix(0, 0, text(751));
    // "Fläche bearbeitet" heads the pass rows below and has no value of its own: its row is
    // drawn as a heading band in the labels' colour, not as an empty value field.
    g.SetTextMatrix(1, 0, text(752));
    const QPalette pal = g.palette();
    g.SetCellBackColor(1, 1, helmui::ToQColor(static_cast<helmui::OleColor>(g.BackColorFixed()), &pal));
    for (int i = 1; i <= passRows_; ++i) {
        g.SetTextMatrix(i + 1, 0, text(753).arg(i));
        g.SetCellAlignment(i + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    g.SetTextMatrix(passRows_ + 2, 0, text(756));
    g.SetCellAlignment(passRows_ + 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    g.AutoSize(0, 1);
    g.SetExtendLastCol(true);
}

void frmAuswertung::setArea(int row, double m2)
{
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    gridAuswertung->SetTextMatrix(row, 1, ort.toString(m2, 'f', 2) + QStringLiteral(" m²"));
    gridAuswertung->SetCellData(row, 1, QString::number(m2, 'f', 2));
}

void frmAuswertung::cmdCalc_Click()
{
    lblHinweis->show();
    // The calculation blocks the event loop, so the hint needs this short wait to be painted
    // before it starts.
    if (waitPumping)
        waitPumping(10, QStringLiteral("AuswCalc"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CalculateAreas();
    QApplication::restoreOverrideCursor();
    lblHinweis->hide();
}

// The buttons are locked during the call. Without an automat, or when FlaecheCalc returns false,
// the grid is left as it was and only the Excel button stays disabled.
void frmAuswertung::CalculateAreas()
{
    cmdExcel->SetEnabled(false);
    cmdCalc->SetEnabled(false);
    cmdOk->SetEnabled(false);
    std::vector<double> flaechen;
    double scan = 0.0;
    if (automat_ && automat_->FlaecheCalc(flaechen, scan)) {
        setArea(0, scan);
        double summe = 0.0;
        double rest = 0.0;
        // The last entry of the list is not read.
        for (size_t i = 0; i + 1 < flaechen.size(); ++i) {
            summe += flaechen[i];
            if (static_cast<int>(i) < passRows_ - 1)
                setArea(static_cast<int>(i) + 2, flaechen[i]);
            else
                rest += flaechen[i];
        }
        setArea(gridAuswertung->Rows() - 1, summe);
        setArea(gridAuswertung->Rows() - 2, rest);
        gridAuswertung->AutoSize(0, 1);
        cmdExcel->SetEnabled(true);
    }
    cmdCalc->SetEnabled(true);
    cmdOk->SetEnabled(true);
}

// The folder is created if needed. A non-empty error text from the writer means failure and gives
// an empty result. If only the opening fails, the path is still returned, since the workbook has
// been written.
QString frmAuswertung::cmdExcel_Click()
{
    AuswertungExport d;
    d.datenbasis = lblDatenbasis->text();
    // The time is taken once, so the file name and the workbook's contents carry the same moment.
    d.zeitpunkt = now ? now() : QDateTime::currentDateTime();
    for (int row = 0; row < gridAuswertung->Rows(); ++row)
        if (kNamen[row])
            d.zeilen.push_back({QString::fromLatin1(kNamen[row]), gridAuswertung->TextMatrix(row, 0),
                                gridAuswertung->CellData(row, 1).toString().toDouble()});
    QDir().mkpath(exportFolder);
    const QString path = AuswertungDateiname(exportFolder, d.datenbasis, d.zeitpunkt);
    const QString fehler = SchreibeAuswertungXlsx(path, d);
    if (!fehler.isEmpty()) {
        if (message)
            message(1705, fehler);
        return {};
    }
    if (openFile && !openFile(path) && message)
        message(1706, QDir::toNativeSeparators(path));
    return path;
}

}  // namespace helmshell
