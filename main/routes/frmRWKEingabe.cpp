/*
 * Asks for one course and hands it back through public fields rather than through the dialog
 * result. The constructor builds a fixed-size window whose number field is set up for 0 to 360. OK
 * goes on only when TakeTypedFields succeeds, then stores the value and sets blnOk; Cancel, Esc
 * and the close box clear blnOk. The window is hidden, not destroyed, so the caller can still read
 * the fields afterwards.
 */
#include "main/routes/frmRWKEingabe.h"

#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QLabel>

namespace routes {

frmRWKEingabe::frmRWKEingabe(const clsZRM3Cfg* cfg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRWKEingabe"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(280, 120);

    lblTitel = new QLabel(this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setGeometry(20, 22, 90, 24);
    // The course is read by the user's locale; "," and "." both mark the decimals.
    txtRWK = new helmui::NumberField(helmui::NumberFieldRules(0.0, 360.0, 1, false), this);
    txtRWK->setObjectName(QStringLiteral("txtRWK"));
    txtRWK->setGeometry(120, 20, 140, 28);
    txtRWK->setText(QStringLiteral("0"));
    cmdOk = new helmui::ucZRMButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(20, 66, 115, 38);
    cmdCancel = new helmui::ucZRMButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(145, 66, 115, 38);

    // Without a configuration the window still opens and reacts, but its title, label and buttons
    // get no texts or picture.
    if (cfg) {
        const auto text = [cfg](int id) {
            return cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmRWKEingabe"), id,
                                       QStringLiteral("x?x"));
        };
        setWindowTitle(text(86));
        lblTitel->setText(text(85) + QLatin1Char(':'));
        cmdOk->SetText(text(400));
        cmdCancel->SetText(text(402));
        const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
        for (helmui::ucZRMButton* b : {cmdOk, cmdCancel}) {
            b->SetAppTyp(cfg->AppTyp());
            b->LoadPicture(face);
        }
        cfg->FormatForm(this);
    }
    modHVX::CenterForm(this);
    connect(cmdOk, &helmui::ucZRMButton::Click, this, &frmRWKEingabe::cmdOk_Click);
    connect(cmdCancel, &helmui::ucZRMButton::Click, this, &frmRWKEingabe::cmdCancel_Click);
    // Esc released anywhere in the window cancels.
    new helmui::EscBeimLoslassen(this, [this] { cmdCancel_Click(); });
    txtRWK->setFocus();
}

void frmRWKEingabe::cmdOk_Click()
{
    // On a false result the window stays open and both result fields keep their values; value() is
    // read only after this call has succeeded.
    if (!helmui::TakeTypedFields(this))
        return;
    dblRWK = txtRWK->value();
    blnOk = true;
    // hide() ends a running exec() but leaves its result at Rejected, even after OK, so the caller
    // has to test blnOk.
    hide();
}

void frmRWKEingabe::cmdCancel_Click()
{
    blnOk = false;
    hide();
}

void frmRWKEingabe::closeEvent(QCloseEvent* e)
{
    blnOk = false;
    QDialog::closeEvent(e);
}

}  // namespace routes
