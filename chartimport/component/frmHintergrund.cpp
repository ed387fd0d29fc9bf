/*
 * Builds a frameless window from two labels: a background picture chosen once in the constructor,
 * and a hint picture that stays hidden until AnzeigeProdukt loads, places and shows it. A hint can
 * be replaced by calling AnzeigeProdukt again. Once the lock flag is set, event() swallows mouse,
 * keyboard, wheel and close events before QWidget sees them, while painting goes on as usual.
 */
#include "chartimport/component/frmHintergrund.h"

#include "chartimport/component/KopierLogik.h"
#include "chartimport/engine/tools.h"
#include "support/modHVX.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace ChartImport {

QPixmap frmHintergrund::EingebautesBild()
{
    return QPixmap(QStringLiteral(":/ChartImport/Hintergrund.png"));
}

frmHintergrund::frmHintergrund(const QString& strQuelle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmHintergrund"));
    FormGroesseSetzen(this, 800, 600);
    modHVX::CenterForm(this);
    imgBackground_ = new QLabel(this);
    imgBackground_->setObjectName(QStringLiteral("imgBackground"));
    imgBackground_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The label takes the size of the primary screen, not of the window, and the picture lies
    // unscaled in its top left corner.
    imgBackground_->setGeometry(QRect(QPoint(0, 0), screen ? screen->size() : QSize(800, 600)));
    QPixmap bild = EingebautesBild();
    const QString setup = DateiImOrdner(strQuelle, QStringLiteral("setup.bmp"));
    if (!setup.isEmpty()) {
        const QPixmap eigenes(setup);
        // A setup.bmp that exists but cannot be decoded gives a null pixmap; the built-in picture
        // then stays.
        if (!eigenes.isNull())
            bild = eigenes;
    }
    imgBackground_->setPixmap(bild);
    imgHinweis_ = new QLabel(this);
    imgHinweis_->setObjectName(QStringLiteral("imgHinweis"));
    imgHinweis_->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgHinweis_->setLineWidth(1);
    imgHinweis_->hide();
}

bool frmHintergrund::AnzeigeProdukt(const QString& sBilddatei, QWidget* installationsfenster)
{
    // Hiding comes before loading, so a picture that fails to load does not leave the previous
    // hint on screen. repaint() draws at once, without waiting for the event loop.
    imgHinweis_->hide();
    repaint();
    const QPixmap bild(sBilddatei);
    if (bild.isNull())
        return false;
    // The installation window stays where it is (it does not jump over the background while
    // the installation runs or ends); the picture makes room for it.
    const QRect fenster = installationsfenster
                              ? QRect(installationsfenster->pos() - pos(), installationsfenster->size())
                              : QRect();
    // Both positions are subtracted to get the installation window in this window's coordinates:
    // at (700, 500) over a background at (560, 240) it starts at (140, 260). Without an
    // installation window the rectangle is empty.
    const QRect platz = HinweisPlatz(size(), bild.size(), fenster);
    // The frame line takes one pixel on each side, so a place of 202 x 152 leaves 200 x 150 for
    // the picture.
    const QSize groesse = platz.size() - QSize(2, 2);
    imgHinweis_->setPixmap(groesse == bild.size()
                               ? bild
                               : bild.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgHinweis_->setGeometry(platz);
    imgHinweis_->show();
    repaint();
    return true;
}

bool frmHintergrund::event(QEvent* e)
{
    if (gesperrt_) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Close:
            // An ignored close event keeps the window open, and returning true keeps the base
            // class from handling the event.
            e->ignore();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(e);
}

}  // namespace ChartImport
