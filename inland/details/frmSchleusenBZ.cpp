/*
 * Shows the operating times of one lock in two grids, weekdays and holidays, with a special rule
 * below them if there is one. Init has fuellung_ fill the weekday grid first and goes on to the
 * holidays only if that worked. The placing is worked out by SchleusenBZLayout::Berechne, without
 * touching a widget, and applied by layout(), which runs in the constructor, on each resize and
 * when a rule appears.
 */
#include "inland/details/frmSchleusenBZ.h"

#include "config/clsZRM3Cfg.h"
#include "inland/details/DetailTexte.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace zrm3kanal {

namespace {
const QString kModul = QStringLiteral("frmSchleusenBZ");
}  // namespace

SchleusenBZLayout SchleusenBZLayout::Berechne(int innenBreite, int innenHoehe, bool srSichtbar, QSize back)
{
    SchleusenBZLayout l;
    const int h = srSichtbar ? 40 : 0;
    // Of the width, 5 pixels at each side and 10 between the grids are taken off before sharing:
    // 1020 leaves 1000, so 400 and 600, with the second grid from 415. At a height of 550 the
    // grids get 470, or 430 with a rule.
    l.grdWT = QRect(5, 5, (innenBreite - 2 * 5 - 10) * 2 / 5, innenHoehe - 80 - h);
    l.grdFT = QRect(l.grdWT.left() + l.grdWT.width() + 10, l.grdWT.top(), (innenBreite - 2 * 5 - 10) * 3 / 5,
                    l.grdWT.height());
    if (srSichtbar)
        l.lblSR = QRect(5, l.grdWT.height() + 15, innenBreite - 10, h);
    l.pbBack = QRect(innenBreite - back.width() - 5, innenHoehe - back.height() - 10, back.width(), back.height());
    return l;
}

frmSchleusenBZ::frmSchleusenBZ(const clsZRM3Cfg* cfg, modHVX::ConnectionPtr con, QWidget* parent)
    : QDialog(parent), cfg_(cfg)
{
    setObjectName(kModul);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    fuellung_.cfg = cfg;
    fuellung_.con = std::move(con);
    grdWT_ = new helmui::FlexGrid(this);
    grdWT_->setObjectName(QStringLiteral("grdWT"));
    grdFT_ = new helmui::FlexGrid(this);
    grdFT_->setObjectName(QStringLiteral("grdFT"));
    for (helmui::FlexGrid* g : {grdWT_, grdFT_})
        g->setFont(QFont(QStringLiteral("Arial"), 12));
    lblSR_ = new QLabel(this);
    lblSR_->setObjectName(QStringLiteral("lblSR"));
    lblSR_->setWordWrap(true);
    lblSR_->hide();
    pbBack_ = new helmui::ucZRMButton(this);
    pbBack_->setObjectName(QStringLiteral("pbBack"));
    connect(pbBack_, &helmui::ucZRMButton::Click, this, &QWidget::hide);
    // Load: place and size, theme, caption, the back button, the red special rule.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int schirm = s ? s->geometry().width() : 1024;
    move(10, 10);
    // A screen 1920 wide gives 1772; on a narrow one the width stops at 500, the minimum layout()
    // asks for as well.
    resize(std::max(schirm - 148, 500), 550);
    if (cfg_)
        cfg_->FormatForm(this);
    setWindowTitle(DetailText(cfg_, kModul, 911));
    pbBack_->Format_Button(144, 35, true, cfg_ ? cfg_->ResourcePic(609) : clsZRM3Cfg::PictureByNumber(609), true, {});
    // After FormatForm, so the theme can't replace the red.
    QPalette pal = lblSR_->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblSR_->setPalette(pal);
    // This class's own layout(), which hides the one of QWidget. Called directly, because Qt holds
    // back the resize event of a window not yet shown.
    layout();
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

bool frmSchleusenBZ::Init(qint32 lngSchleusenIDInit, const QDateTime& datDatum)
{
    fuellung_.lngSchleusenID = lngSchleusenIDInit;
    // Clears the rule of a lock shown before, in case the new one has none.
    lblSR_->setText({});
    lblSR_->hide();
    const bool wt = fuellung_.ShowWochentage(*grdWT_, datDatum);
    if (!fuellung_.strSonderregel.isEmpty()) {
        lblSR_->setText(fuellung_.strSonderregel);
        lblSR_->show();
        // The rule takes 40 pixels from the grids, so they are placed again.
        layout();
    }
    if (!wt) {
        // A lock without stored operating times is said so; other failures were reported by
        // the query routines or show nothing.
        if (fuellung_.keineWochentage) {
            const QString title = windowTitle(), text = DetailText(cfg_, kModul, 1750);
            if (meldung_)
                meldung_(title, text);
            else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                QMessageBox::information(parentWidget(), title, text);
        }
        return false;
    }
    return fuellung_.ShowFeiertage(*grdFT_, datDatum);
}

void frmSchleusenBZ::layout()
{
    // On false nothing is placed in this call.
    if (!modHVX::FormMindestgroesse(this, 500, 250))
        return;
    // isHidden tells whether the rule was hidden on purpose; isVisible would be false for it until
    // the window is shown.
    const SchleusenBZLayout l = SchleusenBZLayout::Berechne(width(), height(), !lblSR_->isHidden(), pbBack_->size());
    grdWT_->setGeometry(l.grdWT);
    grdFT_->setGeometry(l.grdFT);
    if (!lblSR_->isHidden())
        lblSR_->setGeometry(l.lblSR);
    pbBack_->setGeometry(l.pbBack);
}

void frmSchleusenBZ::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    layout();
}

}  // namespace zrm3kanal
