/*
 * Builds a small fixed-size dialog that switches the main window's standby on and off through one
 * callback. Both click handlers first ask the callback for the present state and switch only if it
 * differs. The first button then minimises the dialog, while the second, or Esc, closes it for
 * good. blnActive stays true from the end of construction until pbNein_Click, even while the
 * dialog is minimised.
 */
#include "main/shell/frmStandby.h"

#include "config/clsZRM3Cfg.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QLabel>

namespace helmshell {

namespace {
int twips(int t)
{
    // Rounds to the nearest pixel at 15 twips per pixel, for values from 0 up: 435 gives 442 / 15
    // = 29, 120 gives 127 / 15 = 8.
    return (t + 7) / 15;
}
}  // namespace

frmStandby::frmStandby(clsZRM3Cfg* cfg, StandbyFn standby, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      standby_(std::move(standby))
{
    setObjectName(QStringLiteral("frmStandby"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    setFixedSize(310, 180);

    pbJa = new helmui::ucZRMButton(this);
    pbJa->setObjectName(QStringLiteral("pbJa"));
    pbJa->setGeometry(twips(120), twips(1440), twips(1800), twips(600));
    pbJa->SetIsDefault(true);
    pbNein = new helmui::ucZRMButton(this);
    pbNein->setObjectName(QStringLiteral("pbNein"));
    pbNein->setGeometry(twips(2640), twips(1440), twips(1800), twips(600));
    pbNein->SetIsDefault(true);
    lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setGeometry(twips(240), twips(480), twips(4245), twips(435));
    lbl->setAlignment(Qt::AlignCenter);

    modHVX::CenterForm(this);
    if (cfg) {
        cfg->FormatForm(this);
        const auto text = [cfg](int id) {
            return cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmStandby"), id,
                                       QStringLiteral("x?x"));
        };
        setWindowTitle(cfg->ApplTitle());
        pbJa->SetAppTyp(cfg->AppTyp());
        pbNein->SetAppTyp(cfg->AppTyp());
        pbJa->SetText(text(403));
        pbNein->SetText(text(404));
        const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
        pbJa->LoadPicture(face);
        pbNein->LoadPicture(face);
        lbl->setText(text(520));
    }
    connect(pbJa, &helmui::ucZRMButton::Click, this, &frmStandby::pbJa_Click);
    connect(pbNein, &helmui::ucZRMButton::Click, this, &frmStandby::pbNein_Click);
    // Esc released while the dialog has the keyboard ends the standby as "Nein" does.
    new helmui::EscBeimLoslassen(this, [this] { pbNein_Click(); });
    blnActive = true;
}

void frmStandby::pbJa_Click()
{
    try {
        // Switches only while the program is not yet resting. If the callback throws, blnStandby
        // stays as it was and the dialog is not minimised.
        if (standby_ && !standby_(std::nullopt))
            standby_(true);
        blnStandby = true;
        showMinimized();
    } catch (...) {
    }
}

void frmStandby::pbNein_Click()
{
    try {
        if (standby_ && standby_(std::nullopt))
            standby_(false);
    } catch (...) {
    }
    // Runs even after the callback threw, so a waiting command is released either way.
    // closingByCode_ must be set before close(), otherwise closeEvent refuses it.
    blnStandby = false;
    blnActive = false;
    closingByCode_ = true;
    close();
}

void frmStandby::closeEvent(QCloseEvent* e)
{
    // Only the dialog itself ends it; the frame's close box does nothing.
    if (!closingByCode_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

}  // namespace helmshell
