// demochart_szene: shows a tile field of a demo chart set through the chart automat and the 3D
// scene and saves the picture; a check by eye that charts, tiles and field fit together.
//
//   demochart_szene <chart set folder> <picture.png> [longitude latitude scale distance [Kanal.mdb]]
// With an inland database the scene draws its waterways over the charts.
// Needs a display with OpenGL (for example the test Xvfb).
#include <QApplication>
#include <QOpenGLWidget>
#include <QTest>

#include <cstdio>

#include "chartautomat/clsKartenautomat.h"
#include "scene3d/ZRM3D.h"
#include "tools/demochart/lib/DemoLayout.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: demochart_szene <chart set folder> <picture.png> [lg bg scale distance [Kanal.mdb]]\n");
        return 2;
    }
    const QString ordner = a.at(1);
    const double lg = a.size() > 3 ? a.at(3).toDouble() : demo::kRendsburg.lg;
    const double bg = a.size() > 4 ? a.at(4).toDouble() : demo::kRendsburg.bg;
    const int32_t massstab = a.size() > 5 ? a.at(5).toInt() : 250000;
    const double distanz = a.size() > 6 ? a.at(6).toDouble() : 3200.0;
    const QByteArray kanal = a.size() > 7 ? a.at(7).toLocal8Bit() : QByteArray();

    QOpenGLWidget fenster;
    fenster.resize(1280, 1024);
    fenster.show();
    (void)QTest::qWaitForWindowExposed(&fenster);
    QApplication::processEvents();
    zrgInitialize(&fenster, kanal.constData(), "");
    zrgFadenkreuz(1, 255, 1.0);

    clsKartenautomat automat;
    automat.setMessageHook([](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
    if (!automat.Init(ordner + QStringLiteral("/zrm3.mdb"), QString(), QString(), QString(), true, nullptr, 2)) {
        std::fprintf(stderr, "chart database not usable\n");
        return 1;
    }
    automat.setKartenpfad(ordner + QStringLiteral("/DizaD/"));
    automat.setKanalVektorAn(!kanal.isEmpty());
    int32_t x = 0, y = 0, m = 0, n = 0, vor = 0, nach = 0, au = 0, auv = 0, aun = 0;
    int16_t e = 0;
    QString ref;
    const int32_t r = automat.KachelfeldLaden(lg, bg, massstab, x, y, ref, m, n, vor, nach, au, auv, aun, e);
    std::printf("KachelfeldLaden: %d tiles, reference %s, scale %d, pixel (%d, %d)\n", r,
                qPrintable(ref), m, x, y);
    zrgRender(x, y, 0, 0, 90, 90, distanz);
    QApplication::processEvents();
    const QImage bild = fenster.grabFramebuffer();
    const bool ok = bild.save(a.at(2));
    zrgRelease();
    return ok && r > 0 ? 0 : 1;
}
