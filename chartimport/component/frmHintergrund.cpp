#include "chartimport/component/frmHintergrund.h"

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
    imgBackground_->setGeometry(QRect(QPoint(0, 0), screen ? screen->size() : QSize(800, 600)));
    QPixmap bild = EingebautesBild();
    const QString setup = DateiImOrdner(strQuelle, QStringLiteral("setup.bmp"));
    if (!setup.isEmpty()) {
        const QPixmap eigenes(setup);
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
    imgHinweis_->hide();
    repaint();
    const QPixmap bild(sBilddatei);
    if (bild.isNull())
        return false;
    imgHinweis_->setPixmap(bild);
    imgHinweis_->resize(bild.size() + QSize(2, 2));
    imgHinweis_->move(width() - 5 - imgHinweis_->width(), height() - 5 - imgHinweis_->height());
    if (installationsfenster)
        installationsfenster->move(pos() + QPoint(10, 65));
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
            e->ignore();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(e);
}

}  // namespace ChartImport
