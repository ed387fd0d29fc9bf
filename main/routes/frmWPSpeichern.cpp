/*
 * Asks for a name and saves the active waypoint under it in the current catalogue. Init has to run
 * before setWegpunkt, because it clears the name box that setWegpunkt then fills with the point's
 * present name. pbSave_Click passes the name on together with the catalogue number and name that
 * Init kept.
 */
#include "main/routes/frmWPSpeichern.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace routes {

frmWPSpeichern::frmWPSpeichern(const RouteDialogEnv& env, QWidget* parent)
    : RouteDialog(env, QStringLiteral("frmWPSpeichern"), parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setFixedSize(420, 190);
    setWindowTitle(text(642));
    lblKatalog = new QLabel(this);
    lblKatalog->setGeometry(20, 15, 380, 24);
    QFont bold = lblKatalog->font();
    bold.setBold(true);
    lblKatalog->setFont(bold);
    lblName = new QLabel(text(643), this);
    lblName->setGeometry(20, 50, 380, 22);
    dfName = new QLineEdit(this);
    dfName->setObjectName(QStringLiteral("dfName"));
    dfName->setGeometry(20, 76, 380, 28);
    // The limit also cuts a longer name that setWegpunkt puts into the box.
    dfName->setMaxLength(50);
    pbSave = new helmui::ucZRMButton(this);
    pbSave->SetText(text(409));
    pbSave->setGeometry(20, 130, 120, 40);
    pbCancel = new helmui::ucZRMButton(this);
    pbCancel->SetText(text(402));
    pbCancel->setGeometry(280, 130, 120, 40);
    knoepfe({pbSave, pbCancel});
    // Set by hand because the box starts empty and no textChanged has been raised yet; from then
    // on the connection below decides, and a name of blanks alone keeps the button off.
    pbSave->SetEnabled(false);
    modHVX::CenterForm(this);
    formatieren();
    connect(dfName, &QLineEdit::textChanged, this,
            [this](const QString& t) { pbSave->SetEnabled(!t.trimmed().isEmpty()); });
    connect(pbSave, &helmui::ucZRMButton::Click, this, &frmWPSpeichern::pbSave_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmWPSpeichern::pbCancel_Click);
}

void frmWPSpeichern::Init(helmshell::IKartenautomat* oKA)
{
    // Number and name are copied together, so the point is saved to the catalogue shown in the
    // heading even if another becomes current while the window is open.
    const Katalog k = AktuellerKatalog(oKA);
    katalogNr_ = k.nummer;
    katalogName_ = k.name;
    lblKatalog->setText(katalogName_ + text(644));
    dfName->clear();
}

void frmWPSpeichern::setWegpunkt(helmshell::IWegpunkt* oWP)
{
    wp_ = oWP;
    double lg = 0, bg = 0, rwk = 0, dist = 0;
    qint32 nr = 0;
    QString name;
    // Without a waypoint or its data the box keeps what it held, which is empty straight after
    // Init.
    if (wp_ && wp_->GetPointData(0, lg, bg, nr, name, rwk, dist))
        dfName->setText(name);
}

void frmWPSpeichern::pbSave_Click()
{
    // The slot is public and can be called without the button, so the test is repeated here.
    if (dfName->text().trimmed().isEmpty()) {
        melde(QMessageBox::Information, 524, text(1465));
        modHVX::SafeSetFocus(dfName);
        return;
    }
    if (!wp_)
        return;
    modHVX::ShowHourglass();
    const bool ok = wp_->Save(dfName->text(), katalogNr_, katalogName_, false);
    if (ok)
        melde(QMessageBox::Information, 524, text(1460));
    else
        melde(QMessageBox::Critical, 529, text(1461));
    // Follows either message, so an accepted dialog means that saving was tried, not that it
    // succeeded.
    accept();
    modHVX::HideHourglass();
}

}  // namespace routes
