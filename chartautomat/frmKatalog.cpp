/*
 * Offers the catalogues as a list and keeps the user's choice until the caller reads it. setKA
 * fills the list and selects its first row, so setNummer has to come after it to move the
 * selection. Both buttons write all three results and then hide the window, which ends a modal
 * run.
 */
#include "chartautomat/frmKatalog.h"

#include "chartautomat/clsKartenautomat.h"
#include "config/FormatForm.h"
#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>

frmKatalog::frmKatalog(clsZRM3Cfg* cfg, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKatalog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Katalog"));

    grid = new helmui::FlexGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    cmdOK = new helmui::ucZRMButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->SetText(QStringLiteral("&Ok"));
    cmdCancel = new helmui::ucZRMButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->SetText(QStringLiteral("&Zurück"));
    setTabOrder(grid, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &helmui::ucZRMButton::Click, this, &frmKatalog::ok);
    connect(cmdCancel, &helmui::ucZRMButton::Click, this, &frmKatalog::zurueck);

    // This size comes before FormatForm, which may still change it; centring and layout then work
    // with the final size.
    resize(360, 260);
    if (cfg)
        ZRM3Cfg::FormatForm(*cfg, this);
    modHVX::CenterForm(this);
    layout();
    // Esc is the window's own back button.
    new helmui::EscBeimLoslassen(this, [this] { zurueck(); });
}

void frmKatalog::setKA(const modHVX::ConnectionPtr& con)
{
    con_ = con;
    FillGrid();
}

void frmKatalog::setNummer(int32_t nr)
{
    nummer_ = nr;
    // The number is wrapped as the same qint32 type that FillGrid stores as row data. Without a
    // match the selection stays where it was.
    const int row = grid->FindRow(QVariant::fromValue<qint32>(nr), 0);
    if (row >= 0)
        grid->SetRow(row);
}

void frmKatalog::FillGrid()
{
    grid->SetRows(0);
    grid->SetFixedRows(0);
    grid->SetCols(1);
    grid->SetFixedCols(0);
    grid->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    grid->SetExtendLastCol(true);
    // No path leaves the method before redrawing is switched on again at its end.
    grid->SetRedraw(false);

    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con_, rs, QStringLiteral("Katalog"), QStringLiteral("*"),
                                    QString(), QString(), false)) {
        // The shared routine has told the user; the list stays empty.
        modHVX::LogZeileSchreiben(clsKartenautomat::LogKomponente(),
                                  QStringLiteral("frmKatalog.FillGrid"),
                                  con_ ? con_->LastErrorCode() : 0,
                                  con_ ? con_->LastErrorText()
                                       : QStringLiteral("Keine Verbindung zur Kartendatenbank"));
    } else {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            bool ok = false;
            const QVariant nr = rs->Value(QStringLiteral("KatalogNr"));
            // A NULL leaves ok false and so counts as unreadable, like text. The loop then stops:
            // numbers 1, NULL, 3 give a list with the first row only.
            const qint32 nummer = nr.isNull() ? 0 : nr.toInt(&ok);
            if (!ok) {
                modHVX::LogZeileSchreiben(
                    clsKartenautomat::LogKomponente(), QStringLiteral("frmKatalog.FillGrid"), 0,
                    QStringLiteral("KatalogNr ist keine ganze Zahl: ") + modHVX::FieldText(nr));
                break;
            }
            const int row = grid->AddItem(QString());
            grid->SetRowData(row, QVariant::fromValue<qint32>(nummer));
            grid->SetTextMatrix(row, 0, modHVX::FieldText(*rs, QStringLiteral("Katalogname")));
        }
        // Reached after a break as well, so a recordset that was opened is closed either way.
        modHVX::AdoCloseRecordset(rs, true);
    }
    grid->SetRedraw(true);
    if (grid->Rows() > 0)
        grid->SetRow(0);
}

void frmKatalog::ok()
{
    const int row = grid->Row();
    if (row < 0)
        return;  // nothing selected: the window stays open
    akzeptiert_ = true;
    // Number and name come from the selected row, not from setNummer, so a preset number without a
    // row is not returned as the choice.
    nummer_ = grid->RowData(row).toInt();
    name_ = grid->TextMatrix(row, 0);
    hide();
}

void frmKatalog::zurueck()
{
    akzeptiert_ = false;
    // Overwrites a number given through setNummer; a caller that wants to keep the old one on
    // cancel needs its own copy.
    nummer_ = -1;
    name_.clear();
    hide();
}

void frmKatalog::closeEvent(QCloseEvent* event)
{
    // The close box counts as "Zurück"; the window is hidden, the caller reads the results.
    event->ignore();
    zurueck();
}

void frmKatalog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layout();
}

void frmKatalog::layout()
{
    // A resize can arrive before the constructor has made the grid.
    if (!grid)
        return;
    // At 360 x 260 the grid is 350 x 200 and ends at 205, so the buttons start at 215. The right
    // edge of cmdCancel lines up with that of the grid at 355.
    grid->setGeometry(5, 5, width() - 10, height() - 60);
    const int top = grid->geometry().bottom() + 1 + 10;
    cmdOK->move(grid->x(), top);
    cmdCancel->move(grid->geometry().right() + 1 - cmdCancel->width(), top);
}
