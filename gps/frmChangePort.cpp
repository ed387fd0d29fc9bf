#include "gps/frmChangePort.h"

#include "gps/clsZRM3Gps.h"
#include "support/EscBeimLoslassen.h"
#include "support/IniFile.h"
#include "support/controls/TextRaum.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace zrm3gps {

namespace {
QString text(clsZRM3Gps* gps, qint32 nummer)
{
    if (!gps || !gps->konfig())
        return QStringLiteral("?? ID=%1 ??").arg(nummer);
    return gps->konfig()->ResourceString(QStringLiteral("ZRM3Gps"), QStringLiteral("frmChangePort"),
                                         nummer);
}
}  // namespace

frmChangePort::frmChangePort(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    // Client area 4605 x 2625 twips.
    setFixedSize(307, 175);
    lbl = new QLabel(this);
    lbl->setGeometry(32, 16, 241, 25);
    cboxPort = new QComboBox(this);
    cboxPort->setGeometry(32, 48, 245, 26);
    // A device path that the system does not list (a pseudo-terminal, a link) can be typed.
    cboxPort->setEditable(true);
    cboxPort->setInsertPolicy(QComboBox::NoInsert);
    pbOk = new helmui::ucZRMButton(this);
    pbOk->setGeometry(88, 120, 120, 40);
    connect(pbOk, &helmui::ucZRMButton::Click, this, &frmChangePort::pbOk_Click);
    // Enter takes the typed path or the chosen entry, as OK does; Esc is the close step. Both on
    // their release, and not when the open list took them.
    auto* tasten = new helmui::EscBeimLoslassen(this, [this] { reject(); });
    tasten->setBestaetigen([this] { pbOk_Click(); });
}

void frmChangePort::Init(clsZRM3Gps& oGPS)
{
    gps_ = &oGPS;
    if (gps_->konfig())
        gps_->konfig()->FormatForm(this);
    setWindowTitle(text(gps_, 591));
    lbl->setText(text(gps_, 592));
    pbOk->SetAppTyp(gps_->konfig() ? gps_->konfig()->AppTyp() : 2);
    pbOk->SetText(text(gps_, 400));
    modHVX::CenterForm(this);
    move(x(), y() - 100);

    if (gps_->CommPortOpen())
        gps_->CloseCommPort();
    IniFile ini;
    ini.load(gps_->iniDatei());
    liste_ = EnumerateComPorts(ini, 0);
    cboxPort->clear();
    for (const PortEintrag& e : liste_.eintraege)
        cboxPort->addItem(e.text, e.portNummer);
    cboxPort->setCurrentIndex(-1);
    cboxPort->setEditText(QString());
    // The entries name device paths, which can be long: the list grows to the widest, and the
    // window with it (never beyond the screen), centred as before.
    int mehr = helmui::ListenBreite(cboxPort) - cboxPort->width();
    if (const QScreen* schirm = screen())
        mehr = std::min(mehr, schirm->availableGeometry().width() - frameGeometry().width());
    if (mehr > 0) {
        cboxPort->resize(cboxPort->width() + mehr, cboxPort->height());
        lbl->resize(lbl->width() + mehr, lbl->height());
        pbOk->move(pbOk->x() + mehr / 2, pbOk->y());
        setFixedSize(width() + mehr, height());
        modHVX::CenterForm(this);
        move(x(), y() - 100);
    }
}

std::optional<PortEintrag> frmChangePort::auswahl() const
{
    const int i = cboxPort->currentIndex();
    const QString eingabe = cboxPort->currentText().trimmed();
    if (i >= 0 && i < static_cast<int>(liste_.eintraege.size())
        && eingabe == cboxPort->itemText(i).trimmed())
        return liste_.eintraege[static_cast<std::size_t>(i)];
    if (eingabe.isEmpty() || !gps_)
        return std::nullopt;
    for (const PortEintrag& e : liste_.eintraege) {
        if (e.text == eingabe || (!e.pfad.isEmpty() && e.pfad == eingabe))
            return e;
    }
    // A typed device path ("ttyUSB1" means /dev/ttyUSB1).
    PortEintrag getippt;
    getippt.pfad = eingabe.startsWith(QLatin1Char('/')) ? eingabe : QStringLiteral("/dev/") + eingabe;
    IniFile ini;
    ini.load(gps_->iniDatei());
    getippt.portNummer = getippt.nummer = NummerFuerPfad(ini, getippt.pfad);
    getippt.neu = PortNummerInTabelle(ini, getippt.pfad) == 0;
    getippt.text = getippt.pfad;
    if (getippt.portNummer == 0)
        return std::nullopt;
    return getippt;
}

void frmChangePort::pbOk_Click()
{
    const auto e = auswahl();
    if (!e || e->portNummer == 0) {
        // Nothing to take: the window says what it needs instead of staying silent.
        zeige(QMessageBox::Information, text(gps_, 1860), text(gps_, 591));
        return;
    }
    if (e->neu && !QFileInfo::exists(e->pfad)) {
        // A typed path that leads nowhere is not stored.
        zeige(QMessageBox::Critical, ersteZeile(text(gps_, 1216)), text(gps_, 529));
        return;
    }
    if (schliessSchritt()) {
        fertig_ = true;
        accept();
    }
}

bool frmChangePort::schliessSchritt()
{
    if (fertig_ || !gps_)
        return true;
    const auto e = auswahl();
    if (!e || e->portNummer == 0)
        return true;  // nothing chosen: nothing stored, the port stays closed
    const int port = e->portNummer;
    QString fehler;
    if (!gps_->portSpeichern(port, e->neu ? e->pfad : QString(), &fehler)) {
        // The port is used all the same; only the next start does not know it.
        zeige(QMessageBox::Critical, text(gps_, 1865).arg(fehler), text(gps_, 529));
    }
    if (port > 0 && !gps_->OpenCommPort()) {
        // The second line of the text announces the end of the program, which does not
        // follow here: the window stays open for another choice.
        zeige(QMessageBox::Critical, ersteZeile(text(gps_, 1216)), text(gps_, 529));
        return false;
    }
    fertig_ = true;
    return true;
}

QString frmChangePort::ersteZeile(QString meldung)
{
    const int umbruch = meldung.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (umbruch > 0)
        meldung.truncate(umbruch);
    return meldung;
}

void frmChangePort::zeige(QMessageBox::Icon icon, const QString& meldung, const QString& titel)
{
    if (gps_ && gps_->meldung)
        gps_->meldung(icon, meldung, titel);
    else
        QMessageBox(icon, titel, meldung, QMessageBox::Ok, this).exec();
}

void frmChangePort::closeEvent(QCloseEvent* e)
{
    if (!schliessSchritt()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmChangePort::reject()
{
    if (schliessSchritt())
        QDialog::reject();
}

void frmChangePort::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    modHVX::SetTopMost(this, true);
}

}  // namespace zrm3gps
