// Pictures of the navigation view over the demo charts, for looking at: the main window's frame
// with the real chart automat and 3D scene on the demo chart set, the chart loaded by the
// refresh tick and the course pilot fed by the navigation update: without a fix, guiding along
// the demo canal route, to the man-over-board point, along a bearing line, disabled, and with
// the inland box; and the chart-datum warning on the Gauss-Krueger demo set. The pictures are
// the window's own (the scene's framebuffer under the panels); the files go to the folder
// HELM_SHOTS names, none without it.
#include "chartautomat/clsKartenautomat.h"
#include "config/testing/CfgTestFixture.h"
#include "main/navview/NavGuidance.h"
#include "main/navview/frmMainNavView.h"
#include "main/navview/ucKurspilot.h"
#include "main/routes/clsRoute.h"
#include "main/routes/clsWegpunkt.h"
#include "main/gltests/DemoChartsOnce.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "scene3d/ZRM3D.h"
#include "testing/TestSupport.h"
#include "tools/demochart/lib/DemoLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class NavViewScreensTest : public cfgtest::CfgFixture {
protected:
    static void SetUpTestSuite() { charts_.make(); }
    static void TearDownTestSuite() { charts_.release(); }

    void SetUp() override
    {
        ASSERT_TRUE(charts_.made()) << "demo charts not made";
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        cfg->strBilderpfad = QStringLiteral(HELM_SOURCE_DIR "/data/pictures/Bilder/");
        win.build(QSize(1280, 1024), *cfg);
        win.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.window.get()));
        zrgInitialize(win.pbKarte, "", "");
        pilot = new helmnav::ucKurspilot(win.window.get());
        for (const helmshell::LayoutPlace& p : win.layout.places)
            if (p.name == QLatin1String("ucKurspilot"))
                pilot->setGeometry(p.rect);
        helmnav::KurspilotEinrichten(*pilot, *cfg);
        pilot->show();
        pilot->raise();
        state.objConfig = cfg.get();
        nav.setControls(&win.controls);
        guidance.setControls(&win.controls);
        guidance.setCoursePilot(pilot);
        nav.hooks().updateNavigation = [this] { guidance.UpdateNavigation(); };
        guidance.hooks().updateKanalInfo = [this](double, double) {
            pilot->setValidKanalInfo(true);
            pilot->KanalInfo(QStringLiteral("Nord-Ostsee-Kanal"), 62.3, 15.0, true, 11.0);
        };
    }
    void TearDown() override
    {
        state.oRouteSee.reset();
        state.oWegpunkt.reset();
        automat.reset();
        zrgRelease();
    }

    bool openSet(const QString& sub)
    {
        automat = std::make_unique<clsKartenautomat>();
        const QString dir = charts_.path() + sub;
        if (!automat->Init(dir + QStringLiteral("/zrm3.mdb"), QString(), QString(), QString(), true, cfg.get(), 2))
            return false;
        automat->setKartenpfad(dir + QStringLiteral("/DizaD/"));
        automat->SetzeScreenParameter(win.pbKarte->width(), win.pbKarte->height());
        state.objKartenautomat = automat.get();
        routes::RouteObjectEnv env;
        env.cfg = cfg.get();
        env.ka = automat.get();
        auto route = std::make_unique<clsRoute>(env);
        route->Create(0, QStringLiteral("SEE"), true);
        route->Reset();
        auto wp = std::make_unique<clsWegpunkt>(env);
        wp->Create(true);
        state.oRouteSee = std::move(route);
        state.oWegpunkt = std::move(wp);
        return true;
    }
    void fix(double lg, double bg, double kueg, double vueg)
    {
        helmshell::NavDaten& d = state.udtNavDaten;
        d.dblLaenge = lg;
        d.dblBreite = bg;
        d.dblKueg = kueg;
        d.dblVueg = vueg;
        d.strStatus = QStringLiteral("A");
        d.datDatumZeit = QDateTime(QDate(2026, 6, 20), QTime(9, 41, 12));
        state.blnGPSFix = true;
        state.blnLetztePosGueltig = true;
        state.dblLetzteLg = lg;
        state.dblLetzteBg = bg;
        pilot->setGPSStatus(QStringLiteral("GPS-Signal"));
    }
    // One load at the position through the refresh tick, the navigation update, then the
    // picture of the screen.
    QImage shot(const QString& name, double lg, double bg, qint32 massstab = 50000)
    {
        tick_ += 1000;
        nav.RequestChartLoad(tick_, 0, QStringLiteral("MOPT"), massstab, true, lg, bg);
        nav.oEventTimerRefresh_Timer(tick_);
        guidance.UpdateNavigation();
        QTest::qWait(200);
        const QImage img = win.window->grab().toImage();
        EXPECT_FALSE(img.isNull());
        EXPECT_TRUE(helmtest::saveShot(img, QStringLiteral("navview-") + name + QStringLiteral(".png")));
        return img;
    }
    // Pixels of the course pilot's place that are neither white nor black.
    int colouredPilotPixels(const QImage& img) const
    {
        int n = 0;
        const QRect r(pilot->mapTo(win.window.get(), QPoint(0, 0)), pilot->size());
        for (int y = r.top(); y < r.bottom(); y += 4)
            for (int x = r.left(); x < r.right(); x += 4) {
                const QColor c = img.pixelColor(x, y);
                n += c != QColor(255, 255, 255) && c != QColor(0, 0, 0);
            }
        return n;
    }

    static gltest::DemoCharts charts_;
    shelltest::TestMainWindow win;
    std::unique_ptr<clsKartenautomat> automat;
    helmshell::frmMainState state;
    helmnav::frmMainNavView nav{state};
    helmnav::NavGuidance guidance{state};
    helmnav::ucKurspilot* pilot = nullptr;
    qint32 tick_ = 0;
};

gltest::DemoCharts NavViewScreensTest::charts_;

TEST_F(NavViewScreensTest, CoursePilotModesOverTheDemoChart)
{
    ASSERT_TRUE(openSet(QString()));
    const double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;

    state.blnGPSFix = false;
    pilot->setGPSStatus(QStringLiteral("kein GPS-Signal"));
    QImage img = shot(QStringLiteral("no-fix"), lg, bg);
    EXPECT_FALSE(pilot->box(QStringLiteral("pbPosition"))->isVisible());

    // Guidance along a canal route through Rendsburg, the boat 80 m to starboard of the leg.
    clsRoute& route = static_cast<clsRoute&>(*state.oRouteSee);
    route.AddPoint(lg - 0.05, bg - 0.01, -1, QStringLiteral("NOK km 55"));
    route.AddPoint(lg + 0.03, bg + 0.006, -1, QStringLiteral("NOK km 62"));
    route.AddPoint(lg + 0.10, bg + 0.02, -1, QStringLiteral("NOK km 67"));
    route.setRoutenName(QStringLiteral("Nord-Ostsee-Kanal"));
    fix(lg - 0.01, bg - 0.003, 70.0, 7.5);
    route.SetPointNext(1, lg - 0.01, bg - 0.003);
    img = shot(QStringLiteral("route"), lg, bg);
    EXPECT_EQ(guidance.figures().mode, helmnav::GuidanceFigures::Route);
    EXPECT_TRUE(pilot->box(QStringLiteral("pbRoute"))->isVisible());
    EXPECT_GT(colouredPilotPixels(img), 500);

    static_cast<clsWegpunkt&>(*state.oWegpunkt).SetPoint(lg - 0.004, bg + 0.002, QStringLiteral("Anker / MOB"));
    shot(QStringLiteral("mob"), lg, bg);
    EXPECT_EQ(guidance.figures().mode, helmnav::GuidanceFigures::Waypoint);
    EXPECT_FALSE(pilot->box(QStringLiteral("pbRoute"))->isVisible());

    state.oWegpunkt->Reset();
    state.oRouteSee->Reset();
    state.SetBearingLineParams(true, 75.0, lg + 0.02, bg + 0.004);
    automat->Peilungslinie(0, true, true, 75.0, lg + 0.02, bg + 0.004, 255);
    shot(QStringLiteral("bearing-line"), lg, bg);
    EXPECT_EQ(guidance.figures().mode, helmnav::GuidanceFigures::BearingLine);

    // A waypoint alone: the inland edition shows the inland box in section 3.
    state.SetBearingLineParams(false, 0, 0, 0);
    static_cast<clsWegpunkt&>(*state.oWegpunkt).SetPoint(lg + 0.02, bg + 0.004, QStringLiteral("Rendsburg Hafen"));
    shot(QStringLiteral("inland-box"), lg, bg);
    EXPECT_TRUE(pilot->box(QStringLiteral("pbKISInfo"))->isVisible());

    pilot->setEnabled(false);
    shot(QStringLiteral("disabled"), lg, bg);
    pilot->setEnabled(true);
}

TEST_F(NavViewScreensTest, DatumWarningOnTheGaussKruegerSet)
{
    ASSERT_TRUE(openSet(QStringLiteral("/gk")));
    QWidget* panel = win.controls.widget(QStringLiteral("pbKartenwarnung"));
    ASSERT_NE(panel, nullptr);
    fix(demo::kRendsburg.lg, demo::kRendsburg.bg, 90.0, 5.0);
    shot(QStringLiteral("datum-warning"), demo::kRendsburg.lg, demo::kRendsburg.bg, 25000);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(win.controls.label(QStringLiteral("lblWarnungKartendatum"))->text().trimmed().isEmpty());
    std::printf("datum warning: %s / %s\n",
                qPrintable(win.controls.label(QStringLiteral("lblWarnungProjektion"))->text()),
                qPrintable(win.controls.label(QStringLiteral("lblWarnungKartendatum"))->text()));
}

}  // namespace
