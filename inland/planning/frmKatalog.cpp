/*
 * Lists the database files of the configured inland folder and hands back the name of the chosen
 * one. Init takes the path in use and fills the list, ZeigeModal blocks until the window is
 * hidden, and Auswahl then gives the result. strKanalMDB serves both directions: going in it is
 * the path in use, coming out it is a bare file name, or empty when the choice was cancelled.
 */
#include "inland/planning/frmKatalog.h"

#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalFensterBasis.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QDir>

#include <algorithm>

namespace zrm3kanal {

// An empty or missing folder gives an empty list with vorwahl -1, not an error.
KatalogListe KatalogDateien(const QString& ordner, const QString& strKanalMDB)
{
    KatalogListe l;
    QDir dir(ordner);
    if (ordner.isEmpty() || !dir.exists())
        return l;
    const QFileInfoList dateien = dir.entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& f : dateien)
        if (f.fileName().endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
            l.namen << f.fileName();
    std::sort(l.namen.begin(), l.namen.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Runs after sorting, since vorwahl is an index into the sorted list. Folder and name are
    // joined without a separator, so the folder has to end in one for a match, and letter case
    // counts here.
    for (int i = 0; i < l.namen.size(); ++i)
        if (ordner + l.namen[i] == strKanalMDB)
            l.vorwahl = i;
    return l;
}

frmKatalog::frmKatalog(clsZRM3Cfg* cfg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cfg_(cfg)
{
    setObjectName(QStringLiteral("frmKatalog"));
    setModal(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    grid = new helmui::FlexGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    cmdOk = new helmui::ucZRMButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new helmui::ucZRMButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Buttons of 1815 x 615 twips.
    cmdOk->resize(121, 41);
    cmdCancel->resize(121, 41);
    setFixedSize(360, 260);
    KanalFormat(cfg, this);
    modHVX::CenterForm(this);
    setWindowTitle(QStringLiteral("Katalog"));
    cmdOk->SetText(QStringLiteral("&Ok"));
    cmdCancel->SetText(QStringLiteral("&Zurück"));
    connect(cmdOk, &helmui::ucZRMButton::Click, this, [this] {
        const int r = grid->Row();
        // Without a valid row, as in an empty list, Ok does nothing and the window stays open.
        if (r < 0 || r >= grid->Rows())
            return;
        // Replaces the path given to Init with the file name alone, without its folder.
        strKanalMDB = grid->TextMatrix(r, 0);
        hide();
    });
    connect(cmdCancel, &helmui::ucZRMButton::Click, this, [this] {
        strKanalMDB.clear();
        hide();
    });
    strKanalMDB.clear();
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

void frmKatalog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    grid->setGeometry(5, 5, width() - 10, height() - 60);
    cmdOk->move(grid->x(), grid->y() + grid->height() + 10);
    cmdCancel->move(grid->x() + grid->width() - cmdCancel->width(), cmdOk->y());
}

void frmKatalog::closeEvent(QCloseEvent* event)
{
    strKanalMDB.clear();
    // The close is refused and the window hidden instead, which ends exec() just as the cancel
    // button does.
    event->ignore();
    hide();
}

void frmKatalog::reject()
{
    strKanalMDB.clear();
    hide();
}

void frmKatalog::Init(const QString& strDBKanal)
{
    strKanalMDB = strDBKanal;
    FillGrid();
}

void frmKatalog::FillGrid()
{
    grid->SetRows(0);
    grid->SetFixedRows(0);
    grid->SetCols(1);
    grid->SetFixedCols(0);
    grid->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    grid->SetExtendLastCol(true);
    // Has to run while strKanalMDB still holds the path from Init, as the preselection compares
    // against it.
    const KatalogListe l = KatalogDateien(cfg_ ? cfg_->strKanalMDBPfad : QString(), strKanalMDB);
    for (const QString& n : l.namen)
        grid->AddItem(n);
    // Without the path in use among them the first file is the current row.
    if (!l.namen.isEmpty())
        grid->SetRow(l.vorwahl >= 0 ? l.vorwahl : 0);
}

void frmKatalog::ZeigeModal()
{
    exec();
}

}  // namespace zrm3kanal
