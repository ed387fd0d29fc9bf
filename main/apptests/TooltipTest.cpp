// The balloon tool tips of the running program: the mouse resting on a button of the menu
// column brings its tool tip (the setting is on in the demo), and the tool tip stays while the
// receiver's fixes and status events keep coming.
#include "LaufendesProgramm.h"

#include "main/shell/MainLayout.h"

#include <QDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using apptest::LaufendesProgramm;

// The pixels of the balloon's yellow in a part of the picture.
int Gelb(const QImage& bild, const QRect& teil)
{
    int n = 0;
    const QRect r = teil.intersected(bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() > 240 && c.green() > 240 && c.blue() < 30;
        }
    return n;
}

TEST(TooltipImLaufendenProgramm, KommtUndBleibtUeberDemKnopf)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    LaufendesProgramm programm;
    ASSERT_TRUE(programm.Starten()) << programm.Fehler().toStdString();
    const helmshell::MainLayout layout = helmshell::ComputeMainLayout(QSize(1920, 1200));
    // The button's place in the menu column, on the screen.
    const QRect truhe = layout.rect(QStringLiteral("cmdSchatztruhe")).translated(layout.rect(QStringLiteral("pbMenu")).topLeft());
    ASSERT_FALSE(truhe.isEmpty());
    // The balloon opens below the pointer, within the screen.
    const QRect unten(truhe.center().x() - 400, truhe.center().y() + 10, 400 + truhe.width(), 160);
    // Up to the menu column's first status events the column is disabled.
    ASSERT_TRUE(apptest::WarteBis([&] { return programm.HauptfensterDa(); }, 60000));
    QImage bild;
    bool gekommen = false;
    for (int versuch = 0; versuch < 3 && !gekommen; ++versuch) {
        ASSERT_TRUE(programm.Zeige(layout.rect(QStringLiteral("pbKarte")).center()));
        ASSERT_TRUE(programm.Zeige(truhe.center() + QPoint(versuch, 1)));
        gekommen = apptest::WarteBis(
            [&] {
                bild = programm.Bild();
                return Gelb(bild, unten) > 2000;
            },
            8000, 200);
    }
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty() && !bild.isNull()) {
        QDir().mkpath(ordner);
        bild.copy(unten.adjusted(-20, -120, 20, 20)).save(ordner + QStringLiteral("/tooltip-schatztruhe.png"));
    }
    ASSERT_TRUE(gekommen) << "no tool tip below the chest button";
    // For two seconds, with the receiver's sentences coming in all the while, it stays.
    for (int i = 0; i < 8; ++i) {
        QThread::msleep(250);
        ASSERT_GT(Gelb(programm.Bild(), unten), 2000) << "the tool tip closed while the mouse rested";
    }
}

}  // namespace
