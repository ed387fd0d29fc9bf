// The navigation tools in the real main window over the real 3D scene and the real chart
// automat on the demo chart set: clicks on the chart edit the sea route where the click lands
// and set bearing lines, and the panels and the wind instrument are drawn over the chart for
// looking at (pictures in the folder HELM_SHOTS names, none without it).
#include "chartautomat/clsKartenautomat.h"
#include "main/navview/NavToolsWindow.h"
#include "main/routes/clsRoute.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "scene3d/ZRM3DStart.h"
#include "support/controls/fpBtn.h"
#include "main/gltests/DemoChartsOnce.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace shelltest;

namespace {

constexpr double kRendsburgLg = 9.6700, kRendsburgBg = 54.3030;

class NavToolsGlTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { charts_.make(); }
    static void TearDownTestSuite() { charts_.release(); }

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under the test run's Xvfb)";
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(charts_.made()) << "the demo chart set could not be made";
        win->parts().makeScene = [] { return std::make_unique<ZRM3DStart>(); };
        // The wind instrument's dial in the program's picture folder.
        QDir().mkpath(cfg->strBilderpfad);
        QFile::copy(QStringLiteral(HELM_SOURCE_DIR "/data/pictures/Bilder/windzeig.bmp"),
                    cfg->strBilderpfad + QStringLiteral("windzeig.bmp"));
        start();
        ASSERT_TRUE(win->sceneStarted());
        win->Show();   // over the whole screen, as the program shows it
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));

        // The real chart automat on the demo set draws through the window's scene.
        automat.setMessageHook([](const QString& t) { ADD_FAILURE() << t.toStdString(); });
        ASSERT_TRUE(automat.Init(charts_.filePath(QStringLiteral("zrm3.mdb")), QString(), QString(),
                                 QString(), true, nullptr, 2));
        automat.setKartenpfad(charts_.filePath(QStringLiteral("DizaD")) + QLatin1Char('/'));
        automat.SetzeScreenParameter(win->pbKarte->width(), win->pbKarte->height());
        helmnav::ChartFieldResult f;
        qint32 m = 0;
        QString ref;
        f.result = automat.KachelfeldLaden(kRendsburgLg, kRendsburgBg, 50000, f.xPix, f.yPix, ref, m,
                                           f.anzahlKartenM, f.massstabVor, f.massstabNach, f.aufloesung,
                                           f.aufloesungVor, f.aufloesungNach, f.laengeneinheit);
        ASSERT_GT(f.result, 0);
        fakeAutomat = win->state.objKartenautomat;
        win->state.objKartenautomat = &automat;
        win->navView.setLastField(f);
        win->state.dblPlanortLg = kRendsburgLg;
        win->state.dblPlanortBg = kRendsburgBg;
        win->state.lngMassstab = m;
        win->state.blnPositionBekannt = true;
        routes::RouteObjectEnv env;
        env.cfg = win->state.objConfig;
        env.ka = &automat;
        win->state.oRouteSee = std::make_unique<clsRoute>(env);
        win->state.oRouteSee->Create(0, QStringLiteral("SEE"), true);
        win->state.oRouteSee->Reset();
        draw();
    }
    void TearDown() override
    {
        if (win) {
            win->state.oRouteSee.reset();
            if (fakeAutomat)
                win->state.objKartenautomat = fakeAutomat;
        }
        MainWindowFixture::TearDown();
    }
    void draw()
    {
        automat.setPhi(90);
        automat.setAlpha(90);   // north up
        qint32 ms = 50000;
        automat.KarteAnzeigen(ms);
        QTest::qWait(50);
    }
    // The chart window's pixel where map pixel (x, y) is drawn (the nearest found).
    QPoint displayPixelOf(qint32 x, qint32 y)
    {
        QPoint best;
        double bestD = 1e18;
        auto look = [&](int X, int Y) {
            qint32 mx = 0, my = 0;
            bool in = false;
            if (!automat.DisplayPixelInMapPixel(X, Y, mx, my, in) || !in)
                return;
            const double d = std::hypot(double(mx - x), double(my - y));
            if (d < bestD) {
                bestD = d;
                best = QPoint(X, Y);
            }
        };
        const int w = win->pbKarte->width(), h = win->pbKarte->height();
        for (int Y = 0; Y < h; Y += 8)
            for (int X = 0; X < w; X += 8)
                look(X, Y);
        const QPoint coarse = best;
        for (int Y = coarse.y() - 8; Y <= coarse.y() + 8; ++Y)
            for (int X = coarse.x() - 8; X <= coarse.x() + 8; ++X)
                look(X, Y);
        return best;
    }
    QPoint displayPixelOfGeo(double lg, double bg)
    {
        qint32 x = 0, y = 0;
        EXPECT_TRUE(automat.GeoInMapPixel(lg, bg, x, y));
        return displayPixelOf(x, y);
    }
    std::pair<qint32, qint32> mapPixelOfRoutePoint(qint32 i)
    {
        double lg = 0, bg = 0, rwk = 0, d = 0;
        qint32 nr = 0;
        QString name;
        win->state.oRouteSee->GetPointData(i, lg, bg, nr, name, rwk, d);
        qint32 x = 0, y = 0;
        automat.GeoInMapPixel(lg, bg, x, y);
        return {x, y};
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(win->pbKarte, button, {}, at);
        draw();
    }
    // The window's own picture (the scene's framebuffer with the panels over it).
    void shot(const char* name)
    {
        if (helmtest::shotsDir().isEmpty())
            return;
        QTest::qWait(50);
        EXPECT_TRUE(helmtest::saveShot(win->grab().toImage(), QString::fromLatin1(name)));
    }

    static gltest::DemoCharts charts_;
    clsKartenautomat automat;
    helmshell::IKartenautomat* fakeAutomat = nullptr;
};

gltest::DemoCharts NavToolsGlTest::charts_;

TEST_F(NavToolsGlTest, ClicksEditTheRouteWhereTheyLand)
{
    helmshell::frmMainState& s = win->state;
    s.intBetriebsart = 1;
    s.intPlanModus = 3;
    s.intRoutenAktion = 2;
    const std::pair<double, double> ziele[] = {
        {kRendsburgLg - 0.02, kRendsburgBg + 0.004}, {kRendsburgLg + 0.01, kRendsburgBg + 0.006},
        {kRendsburgLg + 0.02, kRendsburgBg - 0.005}};
    for (const auto& [lg, bg] : ziele) {
        qint32 tx = 0, ty = 0;
        ASSERT_TRUE(automat.GeoInMapPixel(lg, bg, tx, ty));
        click(displayPixelOf(tx, ty));
        const auto [px, py] = mapPixelOfRoutePoint(s.oRouteSee->NoPoint() - 1);
        EXPECT_LE(std::abs(px - tx), 1);
        EXPECT_LE(std::abs(py - ty), 1);
    }
    ASSERT_EQ(s.oRouteSee->NoPoint(), 3);

    // Insert on the first leg, at its middle.
    const auto a = mapPixelOfRoutePoint(0), b = mapPixelOfRoutePoint(1);
    s.intRoutenAktion = 4;
    click(displayPixelOf((a.first + b.first) / 2, (a.second + b.second) / 2));
    ASSERT_EQ(s.oRouteSee->NoPoint(), 4);
    const auto m = mapPixelOfRoutePoint(1);
    EXPECT_LE(std::abs(m.first - (a.first + b.first) / 2), 1);

    // Move the inserted point by dragging it.
    s.intRoutenAktion = 1;
    const QPoint from = displayPixelOf(m.first, m.second);
    const QPoint to = displayPixelOf(m.first, m.second + 60);
    QTest::mousePress(win->pbKarte, Qt::LeftButton, {}, from);
    EXPECT_EQ(s.oRouteSee->SelectedPoint(), 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), win->pbKarte->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win->pbKarte, &move);
    QTest::mouseRelease(win->pbKarte, Qt::LeftButton, {}, to);
    const auto moved = mapPixelOfRoutePoint(1);
    EXPECT_LE(std::abs(moved.second - (m.second + 60)), 1);
    EXPECT_LE(std::abs(moved.first - m.first), 1);

    // Delete it again.
    draw();
    s.intRoutenAktion = 3;
    click(displayPixelOf(moved.first, moved.second));
    EXPECT_EQ(s.oRouteSee->NoPoint(), 3);

    // Bearing lines by click from the plan location.
    s.intPlanModus = 1;
    s.intPeilungAktion = 1;
    const helmnav::ChartFieldResult& f = win->navView.lastField();
    struct Case {
        int dx, dy;
        double bearing;
    };
    for (const Case c : {Case{0, 200, 0}, Case{200, 0, 90}, Case{0, -200, 180}, Case{-200, 0, 270}}) {
        SCOPED_TRACE(c.bearing);
        click(displayPixelOf(f.xPix + c.dx, f.yPix + c.dy));
        ASSERT_TRUE(s.peilungslinie.active);
        double d = std::fabs(s.peilungslinie.rwK - c.bearing);
        d = std::min(d, 360.0 - d);
        EXPECT_LT(d, 0.6);
        EXPECT_LT(s.peilungslinie.rwK, 360.0);
    }
}

TEST_F(NavToolsGlTest, PanelsAndInstrumentsOverTheDemoChart)
{
    helmshell::frmMainState& s = win->state;
    helmnav::NavToolsWindow& tools = *win->navTools;
    const helmnav::ChartFieldResult& f = win->navView.lastField();
    s.udtNavDaten.strStatus = QStringLiteral("A");
    s.udtNavDaten.dblLaenge = kRendsburgLg;
    s.udtNavDaten.dblBreite = kRendsburgBg;
    s.blnGPSFix = true;
    s.intNavStatus = 0;

    // Wind instrument, small and enlarged.
    s.objConfig->intWindLupe = 1;
    tools.UpdateInstrumentVisibility();
    helmnav::ucWind* wind = tools.windlupe();
    ASSERT_NE(wind, nullptr);
    ASSERT_TRUE(wind->isVisible());
    wind->move(20, 20);
    wind->Refresh(QStringLiteral("A"), 45, 12.5, 60, 14.0, 5.2, 3.4);
    shot("nav-wind-klein.png");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(wind, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_GT(wind->width(), 160);
    shot("nav-wind-gross.png");
    s.objConfig->intWindLupe = 0;
    tools.UpdateInstrumentVisibility();

    // Cross bearing: two objects north and east of the boat, bearings taken from the boat.
    // The menu button pressed, as the user presses it.
    helmui::fpBtn* kreuz = win->controls.button(QStringLiteral("cmdKreuzpeilung"));
    ASSERT_NE(kreuz, nullptr);
    kreuz->SetValue(true);
    QTest::qWait(50);
    ASSERT_TRUE(s.blnKreuzpeilung);
    click(displayPixelOf(f.xPix, f.yPix + 150));
    EXPECT_TRUE(s.kreuzpeilung.genommen[0]);
    auto* bar = qobject_cast<QScrollBar*>(win->controls.widget(QStringLiteral("hscPeilWinkel")));
    ASSERT_NE(bar, nullptr);
    bar->setValue(360);   // rwP 0
    qobject_cast<QRadioButton*>(win->controls.widget(QStringLiteral("optPeilPkt(1)")))->click();
    click(displayPixelOf(f.xPix + 150, f.yPix));
    bar->setValue(270);   // rwP 90
    draw();
    ASSERT_TRUE(s.kreuzpeilung.fixGueltig);
    EXPECT_LE(std::abs(tools.tools.udtPeilFix.lngXPix - f.xPix), 2);
    EXPECT_LE(std::abs(tools.tools.udtPeilFix.lngYPix - f.yPix), 2);
    shot("nav-kreuzpeilung.png");
    kreuz->SetValue(false);
    QTest::qWait(50);
    EXPECT_FALSE(s.blnKreuzpeilung);

    // Measuring field: a right click beside the boat in navigation.
    click(displayPixelOf(f.xPix + 300, f.yPix + 120), Qt::RightButton);
    EXPECT_TRUE(win->controls.widget(QStringLiteral("pbPlandatenfeld(3)"))->isVisible());
    shot("nav-messfeld.png");
    tools.SetMeasuringPoint(false, 0, 0);

    // Dead-reckoning panel.
    s.intNavStatus = 1;
    s.blnKoppelFix = true;
    win->controls.widget(QStringLiteral("pbKoppelNav"))->show();
    win->controls.widget(QStringLiteral("pbKoppelNav"))->raise();
    tools.RefreshKoppelPad();
    shot("nav-koppelnav.png");
    tools.KoppelNavEnde();
    EXPECT_FALSE(win->controls.widget(QStringLiteral("pbKoppelNav"))->isVisible());

    // Replay panel with one record.
    bool cancel = false;
    tools.replay.objLog_FilmStart(1200, cancel);
    tools.replay.objLog_NavdataToernChanged(480, QDateTime(QDate(2026, 6, 24), QTime(14, 5, 30)),
                                            kRendsburgBg, kRendsburgLg, QStringLiteral("A"), 95, 5.5,
                                            0, 0, 0, 0, 0, 4.2, 0, 480, 0,
                                            QStringLiteral("Motorfahrt"));
    EXPECT_TRUE(win->controls.widget(QStringLiteral("pbFilm"))->isVisible());
    shot("nav-film.png");
    tools.replay.objLog_FilmEnde();

    // Route-edit panel with an active route.
    s.intNavStatus = 0;
    for (double d : {0.0, 0.01, 0.02})
        s.oRouteSee->AddPoint(kRendsburgLg + d, kRendsburgBg + d / 2, -1, QString());
    s.oRouteSee->SetPointNext(1, kRendsburgLg, kRendsburgBg);
    win->controls.button(QStringLiteral("cmdRouteWPEdit"))->SetValue(true);
    tools.UpdateRouteInfo();
    EXPECT_TRUE(win->controls.widget(QStringLiteral("pbRouteEdit"))->isVisible());
    shot("nav-routeedit.png");

    // Plan data panel in route editing, after a click.
    s.intBetriebsart = 1;
    s.intPlanModus = 3;
    s.intRoutenAktion = 0;
    win->UpdateMenuState();
    ASSERT_TRUE(win->controls.widget(QStringLiteral("pbPlandaten"))->isVisible());
    QTest::mousePress(win->pbKarte, Qt::LeftButton, {}, displayPixelOf(f.xPix + 100, f.yPix + 50));
    draw();
    shot("nav-plandaten.png");
    QTest::mouseRelease(win->pbKarte, Qt::LeftButton, {}, displayPixelOf(f.xPix + 100, f.yPix + 50));
}

}  // namespace
