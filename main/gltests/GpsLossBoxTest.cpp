// The GPS-signal box over the real 3D scene: the main window started on the real scene and the
// real GPS component (its clock moved by hand); after the watchdog reports silence, the box's
// red "GPS-Signal ?" shows on the screen above the scene's drawing surface.
#include "gps/clsZRM3Gps.h"
#include "gps/frmGps.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "scene3d/ZRM3D.h"
#include "scene3d/ZRM3DStart.h"
#include "support/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QOpenGLWidget>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/TestSupport.h"

using namespace shelltest;

namespace {

class GpsLossBoxTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The real scene on the chart window and the real GPS component on a clock of the test;
        // no port (the component neither tests nor opens one).
        win->parts().makeScene = [] { return std::make_unique<ZRM3DStart>(); };
        registry.add<IZRM3Gps>(klasse::Gps, [this] {
            auto gps = std::make_unique<zrm3gps::clsZRM3Gps>();
            component = gps.get();
            component->setUhr(&uhr);
            return gps;
        });
        ASSERT_TRUE(IniFile::writeValue(cfg->strIniDatei, QStringLiteral("Allgemein"),
                                        QStringLiteral("Port"), QStringLiteral("-1")));
    }

    zrm3gps::TestUhr uhr;
    zrm3gps::clsZRM3Gps* component = nullptr;
};

TEST_F(GpsLossBoxTest, AfterTheWatchdogsSilenceTheBoxShowsAboveTheScene)
{
    start();
    ASSERT_TRUE(win->sceneStarted());
    ASSERT_NE(component, nullptr);
    ASSERT_NE(component->port(), nullptr);
    // The test moves the clock and runs the watchdog itself.
    component->port()->oEventTimerGPS.stop();
    component->port()->tmrReOpen.stop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));

    // The scene's own surface in the chart window, with a frame drawn on it.
    QOpenGLWidget* surface = nullptr;
    for (QObject* child : win->pbKarte->children())
        if (auto* gl = qobject_cast<QOpenGLWidget*>(child))
            surface = gl;
    ASSERT_NE(surface, nullptr);
    zrgRender(1280, 1280, 0, 0, 90, 90, 5000);
    QTest::qWait(100);

    // A sentence with a GPS fix quality arrives (the box goes; a signal of type 0 would keep
    // it up as "GPS-Signal ungültig"), then silence: more than 4 s without data, and the
    // watchdog's tick.
    component->empfang().feed("$GPGGA,101500,5330.0000,N,01000.5000,E,1,08,0.9,12.3,M,45.0,M,,*76\r\n",
                              uhr.jetzt());
    EXPECT_EQ(win->state.intNavStatus, 0);
    EXPECT_FALSE(win->pbGPSInfo->isVisible());
    uhr.weiter(6000);
    component->port()->oEventTimerGPS_Timer();
    EXPECT_EQ(win->state.intNavStatus, 4);
    ASSERT_TRUE(win->pbGPSInfo->isVisible());
    zrgRender(1280, 1280, 0, 0, 90, 90, 5000);
    QTest::qWait(300);

    // Every child of the chart window lies above the scene's surface.
    const QObjectList children = win->pbKarte->children();
    const qsizetype surfaceAt = children.indexOf(surface);
    for (qsizetype i = 0; i < children.size(); ++i)
        if (children[i]->isWidgetType() && children[i] != surface) {
            EXPECT_GT(i, surfaceAt) << children[i]->objectName().toStdString() << " lies below the scene";
        }

    // What the window shows (its own picture: the scene's framebuffer with the widgets over it
    // in their stacking order): the box's text over the scene, in the colour the box paints it.
    const QImage screen = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(screen.isNull());
    const QString file = QStringLiteral("gps-lost-over-scene.png");
    EXPECT_TRUE(helmtest::saveShot(screen, file));
    const QRect box(win->pbGPSInfo->mapTo(win.get(), QPoint(0, 0)), win->pbGPSInfo->size());
    const QColor text = win->lblGPSInfo->palette().color(QPalette::WindowText);
    const QColor back = win->pbGPSInfo->palette().color(QPalette::Window);
    EXPECT_GT(helmtest::pixelsOf(screen, box, text), 300) << "the GPS box's text does not show: " << file.toStdString();
    EXPECT_GT(helmtest::pixelsOf(screen, box, back), box.width() * box.height() / 2) << "the box's background does not show";
    // The scene is there beside the box (it is no bare white chart window).
    const QRect left(win->pbKarte->mapTo(win.get(), QPoint(5, 5)), QSize(100, 100));
    int notWhite = 0;
    for (int y = left.top(); y < left.bottom(); y += 5)
        for (int x = left.left(); x < left.right(); x += 5)
            notWhite += screen.pixelColor(x, y) != QColor(255, 255, 255);
    EXPECT_GT(notWhite, 0) << "no scene drawn";
}

}  // namespace
