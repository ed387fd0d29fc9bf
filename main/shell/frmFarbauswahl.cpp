/*
 * Lets the user pick one of eight palette colours and a line width. Init copies the caller's
 * values into lFarbe and lDicke and sets the controls to match; only pbOk_Click writes the
 * controls' state back to these two fields. After a cancel the caller can therefore read them
 * without checking the dialog's result, as long as Init was called before the dialog was shown.
 */
#include "main/shell/frmFarbauswahl.h"

#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace helmshell {

frmFarbauswahl::frmFarbauswahl(clsZRM3Cfg* cfg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFarbauswahl"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    setFixedSize(300, 230);

    frameOpt = new QGroupBox(this);
    frameOpt->setObjectName(QStringLiteral("frameOpt"));
    frameOpt->setGeometry(8, 6, 284, 160);
    for (int i = 0; i < 8; ++i) {
        obColor[i] = new QRadioButton(frameOpt);
        obColor[i]->setObjectName(QStringLiteral("obColor(%1)").arg(i));
        // Two columns of four: option 5, for instance, lands at x 150 and y 46.
        obColor[i]->setGeometry(i < 4 ? 16 : 150, 22 + (i % 4) * 24, 120, 22);
    }
    obColor[0]->setChecked(true);
    hscDicke = new QScrollBar(Qt::Horizontal, frameOpt);
    hscDicke->setObjectName(QStringLiteral("hscDicke"));
    hscDicke->setRange(1, 5);
    hscDicke->setPageStep(1);
    hscDicke->setValue(1);
    hscDicke->setGeometry(50, 126, 184, 18);
    for (int i = 0; i < 2; ++i) {
        lbl[i] = new QLabel(frameOpt);
        lbl[i]->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        lbl[i]->setGeometry(i == 0 ? 12 : 240, 126, 36, 18);
    }
    pbOk = new helmui::ucZRMButton(this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setGeometry(20, 178, 120, 40);
    pbCancel = new helmui::ucZRMButton(this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setGeometry(160, 178, 120, 40);

    // Without a configuration the dialog still works, but its buttons, options and labels have no
    // texts.
    if (cfg) {
        const auto text = [cfg](int id) {
            return cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmFarbauswahl"), id,
                                       QStringLiteral("x?x"));
        };
        setWindowTitle(text(1312));
        pbOk->SetText(text(400));
        pbCancel->SetText(text(402));
        frameOpt->setTitle(text(608));
        for (int i = 0; i < 8; ++i)
            obColor[i]->setText(text(609 + i));
        lbl[0]->setText(text(577));
        lbl[1]->setText(text(578));
        const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
        for (helmui::ucZRMButton* b : {pbOk, pbCancel}) {
            b->SetAppTyp(cfg->AppTyp());
            b->LoadPicture(face);
        }
        cfg->FormatForm(this);
    }
    modHVX::CenterForm(this);
    connect(pbOk, &helmui::ucZRMButton::Click, this, &frmFarbauswahl::pbOk_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmFarbauswahl::pbCancel_Click);
    new helmui::EscBeimLoslassen(this, [this] { pbCancel_Click(); });
}

// Init(7, 65280) keeps width 5 and checks option 2; a width of zero or less becomes 1. A colour
// outside the palette stays in lFarbe but checks no option, so the option checked before remains.
void frmFarbauswahl::Init(qint32 lngDicke, qint32 lngFarbe)
{
    // A width beyond the scroll bar is shown and kept at its nearest end.
    lDicke = lngDicke > 0 ? std::min(lngDicke, 5) : 1;
    lFarbe = lngFarbe;
    const auto it = std::find(kFarben.begin(), kFarben.end(), lFarbe);
    // The position in kFarben is also the index of the radio button, so both arrays must keep the
    // same order and length.
    if (it != kFarben.end())
        obColor[static_cast<size_t>(it - kFarben.begin())]->setChecked(true);
    hscDicke->setValue(lDicke);
}

// Takes over whichever option is checked, so a colour from outside the palette is replaced by a
// palette colour here.
void frmFarbauswahl::pbOk_Click()
{
    lDicke = hscDicke->value();
    for (size_t i = 0; i < kFarben.size(); ++i)
        if (obColor[i]->isChecked())
            lFarbe = kFarben[i];
    accept();
}

void frmFarbauswahl::pbCancel_Click() { reject(); }

void frmFarbauswahl::closeEvent(QCloseEvent* e)
{
    // The close box only hides the window; the results stay as Init set them.
    QDialog::closeEvent(e);
}

}  // namespace helmshell
