/*
 * Fills a two-column grid from one chart record and lets the values be typed over without storing
 * them. EditParameter builds the window, has Init load the record and then runs it modally or
 * hands it to a function. The controls are placed by hand from the window size, once in the
 * constructor and again after resizes.
 */
#include "chartautomat/frmDataEdit.h"

#include "chartautomat/KaDatensatz.h"
#include "config/FormatForm.h"
#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/modHVX.h"

#include <QPushButton>

frmDataEdit::frmDataEdit(clsZRM3Cfg* cfg, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDataEdit"));
    setModal(true);
    setWindowTitle(QStringLiteral("frmDataEdit"));

    grdKarte = new helmui::FlexGrid(this);
    grdKarte->setObjectName(QStringLiteral("grdKarte"));
    grdKarte->SetCols(2);
    grdKarte->SetFixedCols(1);
    grdKarte->SetEditable(true);
    connect(grdKarte, &helmui::FlexGrid::BeforeEdit, this,
            [this](int, int, bool& cancel) {
                // The shared rule says whether the current column may be edited; the answer is
                // negated because true in cancel refuses the edit.
                cancel = !ka::DatensatzZelleBearbeitbar(grdKarte->Col());
            });

    cmdSave = new QPushButton(QStringLiteral("Speichern"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Otherwise Enter in the dialog could press a button while a value is being typed.
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    for (QPushButton* b : {cmdSave, cmdClose})
        b->resize(110, 30);
    connect(cmdSave, &QPushButton::clicked, this, &frmDataEdit::save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    if (cfg)
        ZRM3Cfg::FormatForm(*cfg, this);
    // Set after FormatForm, so this position and size win over the formatting.
    move(5, 5);
    resize(380, 530);
    layout();
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

void frmDataEdit::Init(const modHVX::ConnectionPtr& oKA, const QString& strInitKarte)
{
    // Both values must be stored before FillGrid, which reads them.
    con_ = oKA;
    karte_ = strInitKarte;
    FillGrid();
}

bool frmDataEdit::FillGrid()
{
    std::vector<ka::DatensatzFeld> felder;
    const ka::DatensatzErgebnis e = ka::KartenDatensatzLesen(con_, karte_, felder);
    if (e == ka::DatensatzErgebnis::Fehler)
        return false;
    // Both exits below must switch redrawing on again, or the grid would stay frozen.
    grdKarte->SetRedraw(false);
    grdKarte->SetRows(0);
    grdKarte->SetFixedRows(0);
    grdKarte->SetCols(2);
    grdKarte->SetFixedCols(1);
    if (e == ka::DatensatzErgebnis::Leer) {
        cmdSave->setEnabled(false);
        grdKarte->SetRedraw(true);
        return false;
    }
    for (const ka::DatensatzFeld& f : felder) {
        const int row = grdKarte->AddItem(QString());
        grdKarte->SetTextMatrix(row, 0, f.name);
        grdKarte->SetTextMatrix(row, 1, f.wert);
    }
    for (int c = 0; c < 2; ++c)
        grdKarte->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    grdKarte->AutoSize(0, 1);
    grdKarte->SetRedraw(true);
    return true;
}

void frmDataEdit::save()
{
    // The chart database is open read-only: the row is read again and nothing is stored.
    std::vector<ka::DatensatzFeld> felder;
    ka::KartenDatensatzLesen(con_, karte_, felder);
}

void frmDataEdit::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A window that had to be enlarged lays itself out on the resize that follows.
    if (!modHVX::FormMindestgroesse(this, kMinBreite, kMinHoehe))
        return;
    layout();
}

void frmDataEdit::layout()
{
    if (!grdKarte)
        return;
    grdKarte->setGeometry(2, 5, width() - 4, height() - 60);
    // QRect::bottom() is one less than top plus height, hence the + 1. At 380 x 530 the grid ends
    // at 475, the buttons start at 490 and cmdClose sits at x = 265.
    const int top = grdKarte->geometry().bottom() + 1 + 15;
    cmdSave->move(grdKarte->x(), top);
    cmdClose->move(width() - 5 - cmdClose->width(), top);
}

namespace ka {

bool EditParameter(const modHVX::ConnectionPtr& conZRM, const QString& referenzkachel,
                   clsZRM3Cfg* cfg, const std::function<void(frmDataEdit&)>& zeigen)
{
    frmDataEdit w(cfg);
    w.Init(conZRM, referenzkachel);
    // A given function replaces the modal run. The window lives on the stack, so the reference is
    // valid only during that call.
    if (zeigen)
        zeigen(w);
    else
        w.exec();
    return true;
}

}  // namespace ka
