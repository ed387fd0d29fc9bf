#include "main/shell/frmMain.h"

#include "config/clsZRM3Cfg.h"
#include "main/shell/modZRM3.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>

namespace helmshell {

namespace {

void fill(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    fill(this, QColor(224, 224, 224));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);

    pbKarte = new QWidget(this);
    pbKarte->setObjectName(QStringLiteral("pbKarte"));
    fill(pbKarte, Qt::white);
    QFont kf(QStringLiteral("Arial"));
    kf.setPointSizeF(8.25);
    pbKarte->setFont(kf);

    pbGPSInfo = new QWidget(pbKarte);
    pbGPSInfo->setObjectName(QStringLiteral("pbGPSInfo"));
    fill(pbGPSInfo, palette().color(QPalette::Base));
    lblGPSInfo = new QLabel(QStringLiteral("GPS-Signal ?"), pbGPSInfo);
    lblGPSInfo->setObjectName(QStringLiteral("lblGPSInfo"));
    QFont gf(QStringLiteral("Arial"));
    gf.setPointSize(36);
    gf.setBold(true);
    lblGPSInfo->setFont(gf);
    lblGPSInfo->setAlignment(Qt::AlignCenter);
    lblGPSInfo->setWordWrap(true);
    QPalette red = lblGPSInfo->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblGPSInfo->setPalette(red);

    pbMenu = new QWidget(this);
    pbMenu->setObjectName(QStringLiteral("pbMenu"));
    fill(pbMenu, QColor(224, 224, 224));
}

frmMain::~frmMain() = default;

void frmMain::Load()
{
    state.blnErsteAktivierung = true;
    if (QScreen* screen = QApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    state.lngWPNummerImmerSenden = -1;
    state.lngWPNummerZuletztGesendet = -1;
    placeFrame();
}

void frmMain::Load_Init(modZRM3& modul)
{
    pbMenu->setEnabled(false);
    state.blnMenueGesperrt = true;
    state.blnFixEmpfangen = false;

    setWindowTitle(QStringLiteral("VH Brightware: Kanal Wavelore"));

    state.objConfig = modul.cfg();
    state.objKan = modul.objZRM3Kanal.get();

    fill(pbKarte, Qt::white);
    fill(pbGPSInfo, Qt::white);

    state.blnNavHilfen = true;
    state.blnGPSFix = true;
    state.blnDGPS = false;
    state.blnKoppelFix = false;
    state.blnFilmFix = false;

    state.intBetriebsart = 0;
    state.intNavStatus = 0;
}

void frmMain::Show()
{
    show();
    raise();
    activateWindow();
}

void frmMain::Aktivieren()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    show();
    raise();
    activateWindow();
}

void frmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmMain::Form_Activate()
{
    if (!state.blnErsteAktivierung)
        return;
    state.blnErsteAktivierung = false;
    emit ersteAktivierung();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFrame();
}

void frmMain::placeFrame()
{
    const int w = width();
    const int h = height();
    pbKarte->setGeometry(0, 0, qMax(0, w - kMenuWidth), h);
    pbMenu->setGeometry(qMax(0, w - kMenuWidth), 0, kMenuWidth, h);
    const int boxW = qMin(pbKarte->width(), 600);
    pbGPSInfo->setGeometry((pbKarte->width() - boxW) / 2, qMax(0, h - 140), boxW, 100);
    lblGPSInfo->setGeometry(0, 0, boxW, 100);
}

}  // namespace helmshell
