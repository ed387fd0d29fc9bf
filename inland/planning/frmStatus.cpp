/*
 * Shows the progress of a running optimisation and lets the user stop it. Init is called again for
 * each step: StatusBalken turns every value and maximum pair into a bar state, zeigeBalken copies
 * that state to the widget, and the height follows the small bar. The button and Esc both lead to
 * abbrechen, which hides the window and notifies the component passed to the last Init. The modal
 * second window only fills the screen and offers a way back.
 */
#include "inland/planning/frmStatus.h"

#include "inland/planning/KanalFensterBasis.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace zrm3kanal {

// Maximum and value persist between calls, so a caller may send the maximum once. On a new bar (0,
// 50) shows 0 of 50, then (20, 0) shows 20 of 50, and (51, 0) hides the bar while wert stays 20.
void StatusBalken::setze(qint32 w, qint32 m)
{
    if (w > 0 || m > 0) {
        sichtbar = true;
        if (m > 0)
            max = m;
        if (w <= max)
            wert = w;
        else
            sichtbar = false;
    } else {
        sichtbar = false;
    }
}

frmStatus::frmStatus(clsZRM3Cfg* cfg, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QString());
    // Designed at 5025 x 2775 twips (15 twips a pixel).
    setFixedSize(335, StatusHoehe(false));
    move(10, 10);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(16, 16, 305, 25);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(16, 56, 305, 33);
    ProgressBar->setTextVisible(false);
    lblStatus2 = new QLabel(this);
    lblStatus2->setObjectName(QStringLiteral("lblStatus2"));
    lblStatus2->setGeometry(16, 96, 305, 17);
    ProgressBarKlein = new QProgressBar(this);
    ProgressBarKlein->setObjectName(QStringLiteral("ProgressBarKlein"));
    ProgressBarKlein->setGeometry(16, 112, 305, 17);
    ProgressBarKlein->setTextVisible(false);
    ucBreak = new helmui::ucZRMButton(this);
    ucBreak->setObjectName(QStringLiteral("ucBreak"));
    KanalFormat(cfg, this);
    QFont f = lblStatus2->font();
    f.setPointSize(10);
    lblStatus2->setFont(f);
    lblStatus2->clear();
    // The first line in the theme's face, small enough for the window's width.
    QFont f1 = lblStatus->font();
    f1.setPointSize(10);
    lblStatus->setFont(f1);
    ucBreak->Format_Button(144, 35, true, KanalBild(cfg, 540), true,
                           KanalText(cfg, QStringLiteral("frmStatus"), 402, QStringLiteral("&Abbrechen")));
    // Centred, 5 pixels above the lower edge: at 335 x 170 the button starts at (95, 130), just
    // below the small bar's area.
    ucBreak->move((width() - 144) / 2, height() - 35 - 5);
    connect(ucBreak, &helmui::ucZRMButton::Click, this, &frmStatus::abbrechen);
    setMouseTracking(true);
    installEventFilter(this);
    ucBreak->installEventFilter(this);
    zeigeBalken(ProgressBar, balken_);
    zeigeBalken(ProgressBarKlein, klein_);
    // Esc is the window's cancel button: the optimisation ends with the window.
    new helmui::EscBeimLoslassen(this, [this] { abbrechen(); });
}

// The maximum goes first because QProgressBar ignores a value outside its range: moving from 100
// of 100 to 150 of 200, the 150 would be lost if it were set first.
void frmStatus::zeigeBalken(QProgressBar* bar, const StatusBalken& b)
{
    bar->setMaximum(b.max);
    bar->setValue(b.wert);
    bar->setVisible(b.sichtbar);
}

void frmStatus::Init(clsZRM3Kanal& oKanal, const QString& strText, qint32 lngValue, qint32 lngMaxValue,
                     qint32 lngValue2, qint32 lngMaxValue2, const QString& strText2)
{
    lblStatus->setText(strText);
    kanal_ = &oKanal;
    // An empty second text keeps the line already shown, whereas the first line is replaced on
    // each call.
    if (!strText2.isEmpty())
        lblStatus2->setText(strText2);
    balken_.setze(lngValue, lngMaxValue);
    klein_.setze(lngValue2, lngMaxValue2);
    zeigeBalken(ProgressBar, balken_);
    zeigeBalken(ProgressBarKlein, klein_);
    // The new height must be set before the button is moved, since its position is computed from
    // height().
    setFixedHeight(StatusHoehe(klein_.sichtbar));
    ucBreak->move((width() - ucBreak->width()) / 2, height() - ucBreak->height() - 5);
    // Paints at once, without waiting for the event loop, so a caller busy computing still shows
    // its progress.
    repaint();
}

void frmStatus::Zeige()
{
    show();
    raise();
}

// Before the first Init there is no component, and cancelling only hides the window. The pointer
// is not owned, so the component must outlive its use here.
void frmStatus::abbrechen()
{
    clsZRM3Kanal* k = kanal_;
    hide();
    if (k)
        k->Event_BreakOptimierer();
}

// Over the button the hourglass goes away, to show that it can be clicked; entering the window
// brings it back. The event is passed on, not consumed.
bool frmStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == ucBreak)
            modHVX::HideHourglass();
        else if (watched == this)
            modHVX::ShowHourglass();
    }
    return QDialog::eventFilter(watched, event);
}

frmRoutenInfo::frmRoutenInfo(clsZRM3Cfg* cfg, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoutenInfo"));
    setModal(true);
    pbBack = new helmui::ucZRMButton(this);
    pbBack->setObjectName(QStringLiteral("pbBack"));
    KanalFormat(cfg, this);
    setWindowTitle(QStringLiteral("--- BAUSTELLE !!!! ----"));
    pbBack->Format_Button(144, 35, true, KanalBild(cfg, 609), true, QString());
    const QRect s = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(1, 1, s.width(), s.height());
    connect(pbBack, &helmui::ucZRMButton::Click, this, &QDialog::hide);
    new helmui::EscBeimLoslassen(this, [this] { reject(); });
}

// Keeps the button 5 pixels from the lower right corner: a 144 x 35 button in a 1024 x 768 window
// sits at (875, 728).
void frmRoutenInfo::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    pbBack->move(width() - pbBack->width() - 5, height() - pbBack->height() - 5);
}

}  // namespace zrm3kanal
