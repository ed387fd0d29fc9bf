/*
 * Offers the places an export can go to in a combo box and hands the chosen folder back as text.
 * The constructor builds the controls and fills the list at once from LogLaufwerke(). OK copies
 * the path stored with the current item into sLw before it accepts, while closing empties sLw
 * before it rejects, so the opener can read sLw after exec() and take an empty text as no choice.
 */
#include "logbook/window/frmLogIOSelect.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QComboBox>
#include <QKeyEvent>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("frmLogIOSelect");
constexpr int kBreite = 420;
}  // namespace

frmLogIOSelect::frmLogIOSelect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLogIOSelect"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    comboLw = new QComboBox(this);
    comboLw->setObjectName(QStringLiteral("comboLw"));
    comboLw->setGeometry(10, 20, kBreite - 20, 28);
    cmdOk = new helmui::ucZRMButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new helmui::ucZRMButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    DialogKnoepfe(this, cmdOk, cmdClose, kModul);
    const QRect liste = comboLw->geometry();
    // QRect::bottom() and right() give the last pixel inside, hence the + 1: the list covers y 20
    // to 47, so the buttons start at 47 + 1 + 30 = 78.
    cmdOk->setGeometry(liste.left(), liste.bottom() + 1 + 30, 120, 40);
    cmdClose->setGeometry(liste.right() + 1 - 120, liste.bottom() + 1 + 30, 120, 40);
    setFixedSize(kBreite, cmdOk->geometry().bottom() + 1 + 20);
    ListDrives();
    modHVX::CenterFormBesideMenu(this);
    setWindowTitle(Text(1411, kModul).arg(sTitle));
    connect(cmdOk, &helmui::ucZRMButton::Click, this, &frmLogIOSelect::cmdOk_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmLogIOSelect::cmdClose_Click);
    new helmui::EscBeimLoslassen(this, [this] { cmdClose_Click(); });
}

bool frmLogIOSelect::ListDrives() { return ListDrives(LogLaufwerke()); }

bool frmLogIOSelect::ListDrives(std::vector<LogLaufwerk> laufwerke)
{
    laufwerke_ = std::move(laufwerke);
    comboLw->clear();
    for (const LogLaufwerk& l : laufwerke_)
        comboLw->addItem(l.name, l.pfad);
    const bool da = !laufwerke_.empty();
    if (da)
        comboLw->setCurrentIndex(0);
    comboLw->setEnabled(da);
    cmdOk->SetEnabled(da);
    return da;
}

void frmLogIOSelect::showEvent(QShowEvent* event)
{
    setWindowTitle(Text(1414, kModul).arg(sTitle));
    QDialog::showEvent(event);
}

void frmLogIOSelect::cmdOk_Click()
{
    if (comboLw->currentIndex() < 0)
        return;
    sLw = comboLw->currentData().toString();
    accept();
}

void frmLogIOSelect::cmdClose_Click()
{
    sLw.clear();
    reject();
}

}  // namespace zrm3logbuch
