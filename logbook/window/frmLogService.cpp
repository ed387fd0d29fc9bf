/*
 * Manages the logbooks of the configured folder: choosing, creating, exporting and importing them,
 * and opening the boat data. Logbuch() has to bind the component first, since the actions do
 * nothing while log_ is null. A choice in the combo box is only pending; auswahlUebernehmen makes
 * it the open logbook when the list is rebuilt, when the boat data are opened and on closing. The
 * list frame and the frame for a new name lie on the same spot and take turns. The two choosers
 * that open other windows are stored as functions, so a caller can replace them.
 */
#include "logbook/window/frmLogService.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchDateien.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/LogFensterHilfe.h"
#include "support/EscBeimLoslassen.h"
#include "logbook/window/frmLogIOSelect.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/DateiDialog.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("frmLogService");
constexpr int kInnenBreite = 520;
constexpr int kInnenHoehe = 260;
constexpr int kStreifen = 148;
constexpr int kKnopfHoehe = 35;
}  // namespace

frmLogService::frmLogService(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmLogService"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(kInnenBreite, kInnenHoehe);
    const qint16 code = Global().clientApp;
    clsZRM3Cfg* cfg = Global().cfg;

    pbMenu = new QWidget(this);
    pbMenu->setObjectName(QStringLiteral("pbMenu"));
    pbMenu->setGeometry(kInnenBreite - kStreifen - 1, 0, kStreifen, kInnenHoehe - 1);
    // Each row ties a member pointer to its object name, the number of its tip and two picture
    // numbers; bild1 is used when clientApp is 1, bild otherwise.
    const struct {
        helmui::fpBtn** knopf;
        const char* name;
        int tip, bild1, bild;
    } menue[] = {{&cmdNeu, "cmdNeu", 1423, 116, 653},           {&cmdExport, "cmdExport", 1424, 303, 654},
                 {&cmdImport, "cmdImport", 1425, 302, 655},     {&cmdImportAlt, "cmdImportAlt", 1426, 304, 656},
                 {&cmdBootsdaten, "cmdBootsdaten", 1427, 179, 657}, {&cmdClose, "cmdClose", 1428, 102, 608}};
    for (int i = 0; i < 6; ++i) {
        auto* b = new helmui::fpBtn(pbMenu);
        *menue[i].knopf = b;
        b->setObjectName(QString::fromLatin1(menue[i].name));
        // The first five buttons are stacked from the top in steps of 35 pixels, the last one sits
        // at the bottom: 259 - 35 = 224.
        const int top = i < 5 ? i * kKnopfHoehe : pbMenu->height() - kKnopfHoehe;
        b->setGeometry(0, top, kStreifen, kKnopfHoehe);
        modZRMConst::SetupButtonCellGrid(*b, 1, 1, code);
        b->SetCellIndex(0);
        if (cfg)
            b->SetPicture(cfg->ResourcePic(static_cast<qint16>(code == 1 ? menue[i].bild1 : menue[i].bild)));
        b->SetText(QString());
        // The cell shows only its picture. The tip goes into the cell tag, and balloonEinstellen
        // switches fpTT to using tags.
        b->SetCellTag(Text(menue[i].tip, kModul));
        if (cfg)
            b->SetBackColor(ZRM3Cfg::ButtonBackColor(*cfg));
        b->SetForeColor(helmui::RGB(0, 0, 192));
    }
    // The positions come from the row number, so hiding this button leaves its place at 105 to 139
    // empty and does not move the boat data button up.
    cmdImportAlt->setVisible(code == 1);

    // Shared by fra1 and fraNeu, so exactly one of them should be visible at a time; the handlers
    // hide one whenever they show the other.
    const QRect platz(1, -7, kInnenBreite - 151, kInnenHoehe + 5);
    fra1 = new QGroupBox(this);
    fra1->setObjectName(QStringLiteral("fra1"));
    fra1->setGeometry(platz);
    lblBuch = new QLabel(QStringLiteral("Logbücher:"), fra1);
    lblBuch->setGeometry(20, 40, 200, 24);
    cmbBuch = new QComboBox(fra1);
    cmbBuch->setObjectName(QStringLiteral("cmbBuch"));
    cmbBuch->setGeometry(20, 68, platz.width() - 40, 28);
    fraNeu = new QGroupBox(this);
    fraNeu->setObjectName(QStringLiteral("fraNeu"));
    fraNeu->setGeometry(platz);
    lblName = new QLabel(QStringLiteral("Name:"), fraNeu);
    lblName->setGeometry(20, 40, 200, 24);
    txtName = new QLineEdit(fraNeu);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(50);
    txtName->setGeometry(20, 68, platz.width() - 40, 28);
    pbNeuOk = new helmui::ucZRMButton(fraNeu);
    pbNeuOk->setObjectName(QStringLiteral("pbNeuOk"));
    pbNeuCancel = new helmui::ucZRMButton(fraNeu);
    pbNeuCancel->setObjectName(QStringLiteral("pbNeuCancel"));
    fraNeu->hide();

    DialogKnoepfe(this, pbNeuOk, pbNeuCancel, kModul, 305, 402);
    const QRect name = txtName->geometry();
    pbNeuOk->setGeometry(name.left(), name.bottom() + 1 + 45, 120, 40);
    pbNeuCancel->setGeometry(name.right() + 1 - 120, name.bottom() + 1 + 45, 120, 40);

    fpTT = new helmui::fpBln(this);
    balloonEinstellen(false);
    setWindowTitle(Text(1413, kModul));
    modHVX::CenterFormBesideMenu(this);

    // sLw stays empty unless OK was pressed, which cmdExport_Click takes as no choice. The title
    // can be set after construction because the dialog composes its caption when it is shown.
    laufwerkWaehlen = [](QWidget* p) {
        frmLogIOSelect dlg(p);
        dlg.sTitle = QStringLiteral("Export");
        dlg.exec();
        return dlg.sLw;
    };
    dateiWaehlen = [](QWidget* p, const QString& titel, const QString& filter) {
        const clsZRM3Cfg* cfg = Global().cfg;
        return helmui::DateiOeffnen(p, titel, helmui::StartOrdner(cfg ? cfg->DokumentePfad() : QString()), filter);
    };

    connect(cmdNeu, &helmui::fpBtn::Click, this, &frmLogService::cmdNeu_Click);
    connect(cmdExport, &helmui::fpBtn::Click, this, &frmLogService::cmdExport_Click);
    connect(cmdImport, &helmui::fpBtn::Click, this, &frmLogService::cmdImport_Click);
    connect(cmdImportAlt, &helmui::fpBtn::Click, this, &frmLogService::cmdImportAlt_Click);
    connect(cmdBootsdaten, &helmui::fpBtn::Click, this, &frmLogService::cmdBootsdaten_Click);
    connect(cmdClose, &helmui::fpBtn::Click, this, &frmLogService::cmdClose_Click);
    connect(pbNeuOk, &helmui::ucZRMButton::Click, this, &frmLogService::pbNeuOk_Click);
    connect(pbNeuCancel, &helmui::ucZRMButton::Click, this, &frmLogService::pbNeuCancel_Click);
    // A name of blanks alone does not enable OK. With clientApp 1 the button also changes its
    // picture along with its state.
    connect(txtName, &QLineEdit::textChanged, this, [this](const QString& t) {
        const bool an = !t.trimmed().isEmpty();
        pbNeuOk->SetEnabled(an);
        if (Global().clientApp == 1 && Global().cfg)
            pbNeuOk->LoadPicture(Global().cfg->ResourcePic(an ? 300 : 305));
    });
    new helmui::EscBeimLoslassen(this, [this] { cmdClose_Click(); });
}

// Called twice: the constructor sets the basics with false, and Logbuch() passes true to set the
// scan of all descendants as well. Without a configuration the tips count as switched off.
void frmLogService::balloonEinstellen(bool alle)
{
    const bool tt = Global().cfg && Global().cfg->blnToolTip;
    fpTT->SetUseTagProp(true);
    fpTT->SetBackColor(helmui::RGB(255, 255, 0));
    fpTT->SetHideOnFocus(!tt);
    fpTT->SetAutoScan(tt ? 1 : 0);
    if (alle)
        fpTT->SetScanAllDescendants(tt);
}

void frmLogService::Logbuch(clsZRM3Logbuch& oLog)
{
    // Set before ListLogbooks, whose last step needs log_. The dialog keeps only the address, so
    // the component must outlive it.
    log_ = &oLog;
    balloonEinstellen(true);
    ListLogbooks(oLog.strDBName);
}

// Rebuilds the list and selects strSelect, ignoring case and outer blanks. Items show the trimmed
// name but carry the untrimmed one as data, because that is what LogbuchWechseln receives. Without
// a configuration the list just stays empty.
void frmLogService::ListLogbooks(const QString& strSelect)
{
    cmbBuch->clear();
    if (!Global().cfg)
        return;
    int gewaehlt = -1;
    for (const QString& n : logdateien::Logbuecher(Global().cfg->strLogbuchpfad)) {
        cmbBuch->addItem(n.trimmed(), n);
        if (n.trimmed().compare(strSelect.trimmed(), Qt::CaseInsensitive) == 0)
            gewaehlt = cmbBuch->count() - 1;
    }
    // With no match this is -1, which clears the selection; auswahlUebernehmen then leaves the
    // open logbook alone.
    cmbBuch->setCurrentIndex(gewaehlt);
    cmbBuch->setEnabled(cmbBuch->count() > 0);
    auswahlUebernehmen();
}

void frmLogService::auswahlUebernehmen()
{
    if (!log_ || !cmbBuch->isEnabled() || cmbBuch->currentIndex() < 0)
        return;
    const QString datei = cmbBuch->currentData().toString();
    // LogbuchWechseln runs only if the names differ in more than case. MatchFixedString also
    // ignores case, so the way back finds the open logbook however its name is spelled in the
    // list.
    if (datei.compare(log_->strDBName, Qt::CaseInsensitive) != 0 && !log_->LogbuchWechseln(datei))
        // Refused (after its message): the list shows the logbook that stays current, so that
        // closing does not try the refused one again.
        cmbBuch->setCurrentIndex(cmbBuch->findData(log_->strDBName, Qt::UserRole, Qt::MatchFixedString));
}

void frmLogService::cmdNeu_Click()
{
    fra1->hide();
    txtName->clear();
    // Needed besides the textChanged handler: clear() on a field that is already empty emits
    // nothing, and OK would keep its earlier state.
    pbNeuOk->SetEnabled(false);
    fraNeu->show();
    txtName->setFocus();
}

// The list frame comes back whether or not the logbook was created. Only success rebuilds the
// list, with the component's current logbook selected.
void frmLogService::pbNeuOk_Click()
{
    if (log_ && log_->NeuesLogbuch(txtName->text()))
        ListLogbooks(log_->strDBName);
    fraNeu->hide();
    fra1->show();
}

void frmLogService::pbNeuCancel_Click()
{
    fraNeu->hide();
    fra1->show();
}

void frmLogService::cmdExport_Click()
{
    if (!log_)
        return;
    const QString ziel = laufwerkWaehlen ? laufwerkWaehlen(this) : QString();
    // Exports the logbook that is open in the component; a pending choice in the list is not
    // applied beforehand.
    if (!ziel.trimmed().isEmpty())
        log_->ExportLogbuch(ziel);
}

void frmLogService::cmdImport_Click()
{
    if (!log_)
        return;
    // The current folder belongs to the whole process, and a file dialog can change it. It is
    // remembered here and put back after the import, also when nothing was chosen.
    const QString vorher = QDir::currentPath();
    const QString datei = dateiWaehlen ? dateiWaehlen(this, QStringLiteral("Auswahl der Logbuch-Datenbank"),
                                                      QStringLiteral("Logbuchdatenbank (*.mdb);;beliebig (*.*)"))
                                       : QString();
    if (!datei.isEmpty())
        log_->ImportLogbuch(datei);
    QDir::setCurrent(vorher);
    // Runs after a cancelled choice too, so a pending selection in the list falls back to the open
    // logbook.
    ListLogbooks(log_->strDBName);
}

void frmLogService::cmdImportAlt_Click()
{
    if (!log_)
        return;
    // Keeps the process's current folder as cmdImport_Click does, but leaves the logbook list as
    // it is.
    const QString vorher = QDir::currentPath();
    const QString datei = dateiWaehlen ? dateiWaehlen(this, Text(1412, kModul),
                                                      QStringLiteral("Törndatenbank (*.mdb);;beliebig (*.*)"))
                                       : QString();
    if (!datei.isEmpty())
        log_->ImportToernAlt(datei);
    QDir::setCurrent(vorher);
}

void frmLogService::cmdBootsdaten_Click()
{
    if (!log_)
        return;
    // The pending choice takes effect first, so the window gets the component with the selected
    // logbook open, or with the previous one if the change was refused. The window function is
    // optional and is called only if one is registered.
    auswahlUebernehmen();
    const LogbuchFenster& f = RegistrierteLogbuchFenster();
    if (f.bootdaten)
        f.bootdaten(*log_);
}

// Serves the close button and Esc alike, so leaving by either applies the pending choice; there is
// no way out here that drops it. The dialog closes even if the change is refused.
void frmLogService::cmdClose_Click()
{
    auswahlUebernehmen();
    accept();
}

}  // namespace zrm3logbuch
