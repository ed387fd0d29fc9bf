// The balloon tool tips of the running program: the mouse resting on a button of the menu
// column brings its tool tip (the setting is on in the demo), and the tool tip stays while the
// receiver's fixes and status events keep coming: fix after fix the chart follows the boat, and
// the balloon is there in every picture. The balloon closes by itself after its display time,
// which the test makes longer than its pictures can take; it counts fixes shown, not time.
#include "LaufendesProgramm.h"

#include "main/shell/MainLayout.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using apptest::LaufendesProgramm;

// The pixels of the balloon's yellow in a part of the picture.
int Gelb(const QImage& bild, const QRect& teil)
{
    if (bild.isNull())
        return 0;
    int n = 0;
    const QRect r = teil.intersected(bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() > 240 && c.green() > 240 && c.blue() < 30;
        }
    return n;
}

// Whether the picture changed outside a part of it (the balloon's place).
bool AusserhalbGeaendert(const QImage& a, const QImage& b, const QRect& teil)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return true;
    QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (QImage* i : {&x, &y})
        for (int zeile = std::max(0, teil.top()); zeile <= std::min(i->height() - 1, teil.bottom()); ++zeile)
            for (int spalte = std::max(0, teil.left()); spalte <= std::min(i->width() - 1, teil.right()); ++spalte)
                i->setPixel(spalte, zeile, 0);
    return x != y;
}

TEST(TooltipImLaufendenProgramm, KommtUndBleibtUeberDemKnopf)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    // The canal trip from where the boat has left the lock and keeps going, so that every fix
    // moves the chart.
    QByteArray fahrt = helmtest::readFileBytes(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea"));
    const qsizetype ab = fahrt.indexOf("\n$GPRMC,063000");
    ASSERT_GT(ab, 0);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString empfaengerLog = ordner.filePath(QStringLiteral("kanal-in-fahrt.nmea"));
    ASSERT_TRUE(helmtest::writeTextFile(empfaengerLog, fahrt.mid(ab + 1)));
    LaufendesProgramm programm;
    LaufendesProgramm::Optionen o;
    o.empfaengerLog = empfaengerLog;
    // The balloon stands for 10 s; its pictures under load take longer than that, so it stands
    // for ten minutes here, and only a fault closes it while the mouse rests.
    o.umgebung << QStringLiteral("HELM_BALLON_MS=600000");
    ASSERT_TRUE(programm.Starten(o)) << programm.Fehler().toStdString();
    const helmshell::MainLayout layout = helmshell::ComputeMainLayout(QSize(1920, 1200));
    // The button's place in the menu column, on the screen.
    const QRect truhe = layout.rect(QStringLiteral("cmdSchatztruhe")).translated(layout.rect(QStringLiteral("pbMenu")).topLeft());
    ASSERT_FALSE(truhe.isEmpty());
    // The balloon opens below the pointer, within the screen.
    const QRect unten(truhe.center().x() - 400, truhe.center().y() + 10, 400 + truhe.width(), 160);
    // Up to the menu column's first status events the column is disabled, and the first fixes
    // still change the column's state; the mouse comes to rest once the chart follows the boat
    // (two fixes shown).
    ASSERT_TRUE(apptest::WarteBis([&] { return programm.HauptfensterDa(); }, 60000));
    QImage bild = programm.Bild();
    for (int fix = 0; fix < 2; ++fix) {
        QImage jetzt;
        ASSERT_TRUE(apptest::WarteBis(
            [&] {
                jetzt = programm.Bild();
                return AusserhalbGeaendert(jetzt, bild, QRect());
            },
            60000, 100))
            << "the chart stood still before the mouse came: no fixes shown";
        bild = jetzt;
    }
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
    const QString bilder = qEnvironmentVariable("HELM_SHOTS");
    if (!bilder.isEmpty() && !bild.isNull()) {
        QDir().mkpath(bilder);
        bild.copy(unten.adjusted(-20, -120, 20, 20)).save(bilder + QStringLiteral("/tooltip-schatztruhe.png"));
    }
    ASSERT_TRUE(gekommen) << "no tool tip below the chest button";
    // Two fixes shown (the picture changes outside the balloon), the balloon there in each.
    for (int fix = 0; fix < 2; ++fix) {
        QImage jetzt;
        ASSERT_TRUE(apptest::WarteBis(
            [&] {
                jetzt = programm.Bild();
                return Gelb(jetzt, unten) <= 2000 || AusserhalbGeaendert(jetzt, bild, unten);
            },
            60000, 100))
            << "the chart stood still: no fixes shown";
        ASSERT_GT(Gelb(jetzt, unten), 2000) << "the tool tip closed while the mouse rested (fix " << fix + 1 << ")";
        bild = jetzt;
    }
}

}  // namespace
