// The navigation tools in the real main window over the real 3D scene and the real chart
// automat on the demo chart set: clicks on the chart edit the sea route where the click lands
// (found in the scene's frame), the route-edit panel's step shows the new active point, clicks
// set bearing lines, and the panels and the wind instrument are drawn over the chart for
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
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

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
            HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs a display (run under the test run's Xvfb)");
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
    // The chart as the scene drew it: the frame buffer of the scene's surface, read with
    // glReadPixels (rows from the top), in chart-window pixels.
    QImage frame()
    {
        auto* surface = win->pbKarte->findChild<QOpenGLWidget*>();
        if (!surface)
            return {};
        surface->makeCurrent();
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        const int w = surface->width() * surface->devicePixelRatio();
        const int h = surface->height() * surface->devicePixelRatio();
        QImage img(w, h, QImage::Format_RGBA8888);
        f->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        f->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.bits());
        surface->doneCurrent();
        surfaceOffset = surface->mapTo(win->pbKarte, QPoint(0, 0));
        return img.mirrored(false, true);
    }
    // Where the scene draws route point k: the centre of its foot circle, which the scene draws
    // red for the active point. The circle is what turns red when k becomes the highlighted
    // point; its centre is the mean of those pixels. Nothing when no circle is found.
    std::optional<QPointF> drawnRoutePoint(qint32 k)
    {
        ITrack& track = static_cast<clsRoute&>(*win->state.oRouteSee).track();
        const qint32 farbe = cfg->lngKursColor, dicke = cfg->lngKursDicke;
        track.TrackDataShow3D(farbe, dicke, -1, true, false);
        const QImage ohne = frame();
        track.TrackDataShow3D(farbe, dicke, k, true, false);
        const QImage mit = frame();
        track.TrackDataShow3D(farbe, dicke, -1, true, false);
        const auto rot = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 70 && qBlue(p) < 70; };
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < mit.height() && y < ohne.height(); ++y)
            for (int x = 0; x < mit.width() && x < ohne.width(); ++x)
                if (rot(mit.pixel(x, y)) && !rot(ohne.pixel(x, y))) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
        if (n < 12)
            return std::nullopt;
        return QPointF(sx / n + surfaceOffset.x(), sy / n + surfaceOffset.y());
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
    QPoint surfaceOffset;
    helmshell::IKartenautomat* fakeAutomat = nullptr;
};

gltest::DemoCharts NavToolsGlTest::charts_;

// A click lands where a position is drawn: each point added by a click is drawn where the
// click was, a click on the drawn middle of a leg inserts a point there, a drag moves the drawn
// point with the mouse and a click on a drawn point deletes it. Where a point is drawn is read
// from the scene's frame (its highlighted foot circle), not from the click's own conversion.
TEST_F(NavToolsGlTest, ClicksEditTheRouteWhereTheyLand)
{
    helmshell::frmMainState& s = win->state;
    s.intBetriebsart = 1;
    s.intPlanModus = 3;
    s.intRoutenAktion = 2;
    const int w = win->pbKarte->width(), h = win->pbKarte->height();
    const QPoint klicks[] = {{w / 2 - 160, h / 2 - 40}, {w / 2 + 60, h / 2 - 90}, {w / 2 + 170, h / 2 + 60}};
    const auto near = [](const std::optional<QPointF>& drawn, QPointF at, const char* what) {
        ASSERT_TRUE(drawn.has_value()) << what << ": no drawn point found";
        EXPECT_LE(std::abs(drawn->x() - at.x()), 2.0) << what << " drawn at " << drawn->x() << ", " << drawn->y();
        EXPECT_LE(std::abs(drawn->y() - at.y()), 2.0) << what << " drawn at " << drawn->x() << ", " << drawn->y();
    };
    for (const QPoint& at : klicks) {
        click(at);
        near(drawnRoutePoint(s.oRouteSee->NoPoint() - 1), at, "added point");
    }
    ASSERT_EQ(s.oRouteSee->NoPoint(), 3);

    // Insert on the first leg, at its drawn middle.
    const std::optional<QPointF> a = drawnRoutePoint(0), b = drawnRoutePoint(1);
    ASSERT_TRUE(a && b);
    const QPointF mitte = (*a + *b) / 2.0;
    s.intRoutenAktion = 4;
    click(mitte.toPoint());
    ASSERT_EQ(s.oRouteSee->NoPoint(), 4);
    near(drawnRoutePoint(1), mitte, "inserted point");

    // Move the inserted point by dragging it where it is drawn.
    s.intRoutenAktion = 1;
    const std::optional<QPointF> m = drawnRoutePoint(1);
    ASSERT_TRUE(m);
    const QPoint from = m->toPoint();
    const QPoint to = from + QPoint(0, 60);
    QTest::mousePress(win->pbKarte, Qt::LeftButton, {}, from);
    EXPECT_EQ(s.oRouteSee->SelectedPoint(), 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), win->pbKarte->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win->pbKarte, &move);
    QTest::mouseRelease(win->pbKarte, Qt::LeftButton, {}, to);
    draw();
    near(drawnRoutePoint(1), QPointF(to), "dragged point");

    // Delete it again by a click where it is drawn; the others stay where they were clicked.
    s.intRoutenAktion = 3;
    const std::optional<QPointF> moved = drawnRoutePoint(1);
    ASSERT_TRUE(moved);
    click(moved->toPoint());
    ASSERT_EQ(s.oRouteSee->NoPoint(), 3);
    for (qint32 i = 0; i < 3; ++i)
        near(drawnRoutePoint(i), klicks[i], "remaining point");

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

// "WP =>" of the route-edit panel: the chart's next refresh shows the red circle on the new
// active point, not on the old one.
TEST_F(NavToolsGlTest, RouteEditPanelShowsTheNewActivePointAtOnce)
{
    helmshell::frmMainState& s = win->state;
    // The loads the window's start asked for are done first; the route lies around the place
    // of the chart they leave.
    for (int i = 0; i < 5 && win->navView.pendingLoad().pending; ++i)
        win->navView.oEventTimerRefresh_Timer(win->navView.pendingLoad().dueTick + 1);
    ASSERT_FALSE(win->navView.pendingLoad().pending);
    const double lg = s.dblPlanortLg, bg = s.dblPlanortBg;
    for (int i = 0; i < 3; ++i)
        s.oRouteSee->AddPoint(lg - 0.02 + 0.02 * i, bg + 0.004 * (i % 2), -1, QString());
    win->navView.oEventTimerRefresh_Timer(1);
    ASSERT_FALSE(win->navView.pendingLoad().pending);
    s.oRouteSee->SetPointNext(0, s.udtNavDaten.dblLaenge, s.udtNavDaten.dblBreite);
    const std::optional<QPointF> p0 = drawnRoutePoint(0), p1 = drawnRoutePoint(1);
    ASSERT_TRUE(p0 && p1);
    // Red pixels around a point in the first frame that are not red in the second.
    const auto rotNurIn = [&](const QImage& img, const QImage& sonst, QPointF at) {
        const auto rot = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70; };
        int n = 0;
        for (int y = int(at.y()) - 16; y <= int(at.y()) + 16; ++y)
            for (int x = int(at.x()) - 16; x <= int(at.x()) + 16; ++x) {
                const QPoint p = QPoint(x, y) - surfaceOffset;
                if (img.rect().contains(p) && sonst.rect().contains(p))
                    n += rot(img.pixel(p)) && !rot(sonst.pixel(p));
            }
        return n;
    };
    // The refresh ticks until the chart is redrawn (the chart automat draws at most every
    // half second).
    const auto refresh = [&] {
        for (int i = 0; i < 40; ++i) {
            win->navView.oEventTimerRefresh_Timer(1);
            if (!win->navView.chartInvalid())
                return true;
            QTest::qWait(50);
        }
        return false;
    };
    s.oRouteSee->UpdatePixelPos3D();
    win->navView.InvalidateChart();
    ASSERT_TRUE(refresh());
    const QImage vorher = frame();
    win->cmdRouteEdit_Click(2);
    EXPECT_EQ(s.oRouteSee->PointNext(), 1);
    ASSERT_FALSE(win->navView.pendingLoad().pending);
    EXPECT_TRUE(refresh());
    const QImage nachher = frame();
    EXPECT_GT(rotNurIn(vorher, nachher, *p0), 12) << "the old active point's circle is gone";
    EXPECT_GT(rotNurIn(nachher, vorher, *p1), 12) << "the new active point's circle is drawn";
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
