// The look of the menu buttons: a menu column drawn offscreen, saved as a picture to look at, and
// checked at known pixels (menu colour, pressed and disabled cells, captions).
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/controls/ucZRMButton.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

using helmui::fpBtn;

namespace {

// Small pictures in the style of the menu pictures: a symbol on transparent ground.
QPixmap arrowPicture(int w, int h, bool up)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double cx = w / 2.0, t = h * 0.2, b = h * 0.8;
    if (up) {
        path.moveTo(cx, t);
        path.lineTo(cx + h * 0.35, b);
        path.lineTo(cx - h * 0.35, b);
    } else {
        path.moveTo(cx, b);
        path.lineTo(cx + h * 0.35, t);
        path.lineTo(cx - h * 0.35, t);
    }
    path.closeSubpath();
    p.setPen(QPen(QColor(20, 30, 90), 1.5));
    p.setBrush(QColor(255, 210, 40));
    p.drawPath(path);
    return pm;
}

QPixmap bookPicture(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(w / 2.0 - h * 0.45, h * 0.15, h * 0.9, h * 0.7);
    p.setPen(QPen(QColor(90, 60, 0), 1.5));
    p.setBrush(QColor(250, 220, 60));
    p.drawRoundedRect(r, 2, 2);
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    return pm;
}

// A bevelled blank face of 120 x 40 like the dialogs' button face.
QPixmap facePicture()
{
    QPixmap pm(120, 40);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, QColor(176, 196, 236));
    g.setColorAt(1, QColor(104, 128, 186));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(230, 238, 255));
    p.drawLine(0, 0, 119, 0);
    p.drawLine(0, 0, 0, 39);
    p.setPen(QColor(40, 56, 110));
    p.drawLine(0, 39, 119, 39);
    p.drawLine(119, 0, 119, 39);
    return pm;
}

QColor at(const QImage& img, QPoint p) { return img.pixelColor(p); }

}  // namespace

TEST(ButtonLook, MenuColumnLooksLikeAMenuAndShowsStates)
{
    QWidget window;
    window.resize(480, 330);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(136, 161, 212));
    window.setPalette(pal);
    window.setAutoFillBackground(true);

    // A scale button of three cells with captions, the middle one pressed.
    auto* scale = new fpBtn(&window);
    scale->setGeometry(10, 10, 148, 105);
    modZRMConst::SetupButtonCellGrid(*scale, 1, 3, 2);
    const char* captions[] = {"1:50.000", "1:25.000", "1:10.000"};
    for (int i = 0; i < 3; ++i) {
        scale->SetCellIndex(i);
        scale->SetText(QString::fromLatin1(captions[i]));
        scale->SetForeColor(helmui::RGB(0, 13, 132));
        scale->SetFontBold(true);
        scale->SetFontSize(11);
        scale->SetTwoState(true);
    }
    scale->SetCellIndex(1);
    scale->SetValue(true);

    // A pad of 2 x 3 picture cells; cell 5 disabled.
    auto* pad = new fpBtn(&window);
    pad->setGeometry(10, 125, 148, 105);
    modZRMConst::SetupButtonCellGrid(*pad, 2, 3, 2);
    for (int i = 0; i < 6; ++i) {
        pad->SetCellIndex(i);
        pad->SetPicture(arrowPicture(60, 30, i % 2 == 0));
        pad->SetCellTag(QStringLiteral("Zelle %1").arg(i));
    }
    modZRMConst::SetButtonCellState(*pad, 5, false);

    // A single button with picture and caption, and a two-state one pressed.
    auto* logbook = new fpBtn(&window);
    logbook->setGeometry(10, 240, 148, 35);
    modZRMConst::SetupButtonCellGrid(*logbook, 1, 1, 2);
    logbook->SetCellIndex(0);
    logbook->SetPicture(bookPicture(144, 35));
    auto* pilot = new fpBtn(&window);
    pilot->setGeometry(10, 280, 148, 35);
    modZRMConst::SetupButtonCellGrid(*pilot, 1, 1, 2);
    pilot->SetCellIndex(0);
    pilot->SetText(QStringLiteral("Kurspilot"));
    pilot->SetForeColor(helmui::RGB(255, 255, 255));
    pilot->SetFontBold(true);
    pilot->SetFontSize(11);
    pilot->SetTwoState(true);
    pilot->SetValue(true);

    // The press-and-hold pad of the plan location.
    auto* planort = new helmui::PressButton(&window);
    planort->setGeometry(180, 10, 105, 105);
    planort->CellConfig(3, 3);
    planort->SetBackcolor(helmui::RGB(124, 144, 195));
    const char* arrows[] = {"\u2196", "\u2191", "\u2197", "\u2190", "\u25CF",
                            "\u2192", "\u2199", "\u2193", "\u2198"};
    for (int i = 0; i < 9; ++i) {
        planort->SetCellIndex(i);
        planort->SetText(QString::fromUtf8(arrows[i]));
    }
    planort->SetFontBold(true);

    // Dialog buttons on the face picture; edition 1 draws the neutral style.
    auto* ok = new helmui::ucZRMButton(&window);
    ok->move(180, 130);
    ok->SetIsDefault(true);
    ok->LoadPicture(facePicture());
    ok->SetForecolor(helmui::RGB(0, 13, 132));
    ok->SetText(QStringLiteral("&OK"));
    auto* cancel = new helmui::ucZRMButton(&window);
    cancel->move(310, 130);
    cancel->SetIsDefault(true);
    cancel->LoadPicture(facePicture());
    cancel->SetForecolor(helmui::RGB(0, 13, 132));
    cancel->SetText(QStringLiteral("&Abbrechen"));
    cancel->SetEnabled(false);
    auto* grey = new helmui::ucZRMButton(&window);
    grey->move(180, 185);
    grey->SetAppTyp(1);
    grey->SetIsDefault(true);
    grey->SetBackcolor(helmui::RGB(180, 180, 180));
    grey->SetForecolor(helmui::RGB(10, 10, 10));
    grey->SetText(QStringLiteral("&Weiter"));

    auto* balloon = new helmui::fpBln(&window);
    balloon->ApplyToolTipSetting(true);
    window.show();
    QApplication::processEvents();

    const QImage img = window.grab().toImage();
    ASSERT_TRUE(helmtest::saveShot(img, QStringLiteral("menu-buttons.png")));

    // Hover a pad cell and keep the balloon too.
    const QPoint hover = pad->CellRect(2).center();
    QHelpEvent help(QEvent::ToolTip, hover, pad->mapToGlobal(hover));
    QApplication::sendEvent(pad, &help);
    ASSERT_TRUE(balloon->IsShowing());
    EXPECT_EQ(balloon->ShownText(), QStringLiteral("Zelle 2"));
    helmtest::saveShot(balloon->Popup()->grab().toImage(), QStringLiteral("menu-balloon.png"));

    // Menu colour in a flat cell away from its caption and edge.
    const QPoint plain = scale->mapTo(&window, scale->CellRect(0).topLeft() + QPoint(8, 8));
    EXPECT_EQ(at(img, plain), QColor(124, 144, 195));
    // The pressed cell is darker than its neighbours.
    const QPoint pressed = scale->mapTo(&window, scale->CellRect(1).topLeft() + QPoint(8, 8));
    EXPECT_LT(at(img, pressed).lightness(), at(img, plain).lightness() - 10);
    // The disabled picture is faded towards the menu colour.
    const QPoint arrowOn = pad->mapTo(&window, pad->CellRect(3).center());
    const QPoint arrowOff = pad->mapTo(&window, pad->CellRect(5).center());
    EXPECT_GT(at(img, arrowOn).red() - at(img, arrowOn).blue(), 100) << "yellow arrow";
    EXPECT_LT(at(img, arrowOff).red() - at(img, arrowOff).blue(), 100) << "faded arrow";
    // The face picture fills the dialog button.
    const QPoint face = ok->mapTo(&window, QPoint(4, 4));
    EXPECT_GT(at(img, face).blue(), 180);
}
