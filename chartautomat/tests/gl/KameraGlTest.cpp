// The chart display through the real scene: the screen-point conversion against the frames the
// scene draws, and pictures of the demo chart with every overlay, top-down and tilted.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>

#include <cmath>
#include <map>
#include <vector>

#include "SceneTestSupport.h"
#include "TestSupport.h"
#include "chartautomat/KaKamera.h"
#include "chartautomat/TrackAnbindung.h"
#include "chartautomat/clsKartenautomat.h"
#include "chartautomat/clsTrack.h"
#include "scene3d/ZRM3D.h"
#include "tools/demochart/lib/DemoLayout.h"
#include "tools/demochart/lib/DemoRender.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kAbstand = 128;    // marker spacing in tile pixels
constexpr int kMarke = 6;        // marker side in tile pixels

// The frame in the window's frame buffer, read with glReadPixels (rows from the top).
QImage Lesen(QOpenGLWidget* w)
{
    w->makeCurrent();
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    const int bw = w->width() * w->devicePixelRatio(), bh = w->height() * w->devicePixelRatio();
    QImage img(bw, bh, QImage::Format_RGBA8888);
    f->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    f->glReadPixels(0, 0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, img.bits());
    w->doneCurrent();
    return img.mirrored(false, true);
}

struct Fleck {
    double x = 0, y = 0;   // centroid, continuous screen coordinates
    int flaeche = 0;
};

// Red spots of the picture (4-connected), without those touching the border.
std::vector<Fleck> Flecken(const QImage& img)
{
    const int w = img.width(), h = img.height();
    std::vector<int> marke(size_t(w) * h, 0);
    auto rot = [&](int x, int y) {
        const QRgb p = img.pixel(x, y);
        return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110;
    };
    std::vector<Fleck> out;
    std::vector<std::pair<int, int>> stapel;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (marke[size_t(y) * w + x] || !rot(x, y))
                continue;
            double sx = 0, sy = 0;
            int n = 0;
            bool rand = false;
            stapel.push_back({x, y});
            marke[size_t(y) * w + x] = 1;
            while (!stapel.empty()) {
                auto [px, py] = stapel.back();
                stapel.pop_back();
                sx += px + 0.5;
                sy += py + 0.5;
                ++n;
                rand = rand || px == 0 || py == 0 || px == w - 1 || py == h - 1;
                const int nx[4] = {px + 1, px - 1, px, px}, ny[4] = {py, py, py + 1, py - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h)
                        continue;
                    int& m = marke[size_t(ny[k]) * w + nx[k]];
                    if (!m && rot(nx[k], ny[k])) {
                        m = 1;
                        stapel.push_back({nx[k], ny[k]});
                    }
                }
            }
            if (!rand)
                out.push_back({sx / n, sy / n, n});
        }
    return out;
}

// A grey tile with red squares every 128 pixels, centred on tile pixels 64, 192, 320, 448.
QImage Markentafel()
{
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    QPainter p(&img);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            p.fillRect(64 + kAbstand * i - kMarke / 2, 64 + kAbstand * j - kMarke / 2, kMarke,
                       kMarke, QColor(230, 0, 0));
    return img;
}

class KameraGl : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs a display (run under the test run's Xvfb)");
    }
    void TearDown() override { scenetest::resetScene(); }
};

}  // namespace

// Markers drawn by the scene at known field pixels are found in the frame and converted back
// with the screen-point conversion: beyond the rounding to a whole field pixel, the field pixel
// lies within one screen pixel of the marker, for elevations 20 to 90 and every azimuth.
TEST_F(KameraGl, BildpunktFuehrtZurueckZumGezeichnetenFeldpunkt)
{
    const QString kachel = path(QStringLiteral("marken.bmp"));
    ASSERT_TRUE(scenetest::writeTile(kachel, Markentafel()));
    scenetest::resetScene();
    scenetest::ChartWindow win(kW, kH);
    std::string names;
    for (int i = 0; i < 25; ++i)
        names += kachel.toStdString() + "#";
    const auto codes = scenetest::codes(-2);
    ASSERT_EQ(zrgSetMapTiles(codes.data(), names.c_str()), 0);

    ka::Kamera k;
    k.breite = kW;
    k.hoehe = kH;
    k.oeffnung = ka::kKameraOeffnung;
    ASSERT_TRUE(ka::LOriginalMassstab(k, k.distanz));
    const int32_t xc = 1280, yc = 1280;
    double schlechteste = 0;
    for (double phi : {20.0, 30.0, 45.0, 60.0, 75.0, 90.0}) {
        for (double alpha : {0.0, 37.0, 90.0, 135.0, 180.0, 250.0, 300.0, 360.0}) {
            SCOPED_TRACE(testing::Message() << "Phi " << phi << " Alpha " << alpha);
            k.phi = phi;
            k.alpha = alpha;
            zrgRender(xc, yc, 0, 0, alpha, phi, k.distanz);
            const QImage img = Lesen(win.widget());
            ASSERT_EQ(img.width(), kW);
            const QString ziel = qEnvironmentVariable("HELM_SHOTS");
            if (!ziel.isEmpty() && ((phi == 90 && alpha == 90) || (phi == 30 && alpha == 37)))
                img.save(QDir(ziel).filePath(QStringLiteral("marken_%1_%2.png").arg(phi).arg(alpha)));
            int gepruefte = 0;
            for (const Fleck& f : Flecken(img)) {
                if (f.flaeche < 6)
                    continue;   // too far off to have a centre of its own
                const int32_t X = int32_t(std::lround(f.x)), Y = int32_t(std::lround(f.y));
                int32_t fx = 0, fy = 0;
                bool in = false;
                ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, X, Y, xc, yc, fx, fy, in));
                // The marker nearest to that field pixel: centres at 64 + 128 n both ways.
                const double mx = 64 + kAbstand * std::round((fx - 64) / double(kAbstand));
                const double my = 64 + kAbstand * std::round((fy - 64) / double(kAbstand));
                // The error in screen pixels, through the conversion's own local scale.
                int32_t ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0, dx = 0, dy = 0;
                ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, X - 8, Y, xc, yc, ax, ay, in));
                ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, X + 8, Y, xc, yc, bx, by, in));
                ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, X, Y - 8, xc, yc, cx, cy, in));
                ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, X, Y + 8, xc, yc, dx, dy, in));
                const double j11 = (bx - ax) / 16.0, j21 = (by - ay) / 16.0;
                const double j12 = (dx - cx) / 16.0, j22 = (dy - cy) / 16.0;
                const double det = j11 * j22 - j12 * j21;
                ASSERT_NE(det, 0.0);
                // The field pixel is a whole number: half a field pixel each way is its
                // rounding, the rest must lie within one screen pixel.
                auto ohneRundung = [](double d) {
                    return d > 0.5 ? d - 0.5 : (d < -0.5 ? d + 0.5 : 0.0);
                };
                const double ex = ohneRundung(mx - fx), ey = ohneRundung(my - fy);
                const double su = (j22 * ex - j12 * ey) / det;
                const double sv = (-j21 * ex + j11 * ey) / det;
                const double fehler = std::max(std::fabs(su), std::fabs(sv));
                schlechteste = std::max(schlechteste, fehler);
                EXPECT_LE(fehler, 1.0) << "spot at " << f.x << ", " << f.y << " -> " << fx
                                       << ", " << fy << " marker " << mx << ", " << my;
                ++gepruefte;
            }
            EXPECT_GE(gepruefte, 10);
        }
    }
    std::printf("largest error: %.3f screen pixels\n", schlechteste);
}

// The demo chart with every overlay through the chart automat, top-down and tilted; the
// pictures go to HELM_SHOTS when that folder is named.
TEST_F(KameraGl, DemochartMitAllenUeberlagerungen)
{
    QString fehler;
    demo::GenerateOptions o;
    o.outputFolder = path(QStringLiteral("demo"));
    if (!demo::GenerateDemoData(o, &fehler))
        GTEST_SKIP() << "demo charts not available: " << fehler.toStdString();
    // A waterway through Rendsburg for the marked inland route.
    const QString kanal = path(QStringLiteral("Kanal.mdb"));
    std::vector<scenetest::FixturePoint> punkte;
    for (int i = 0; i < 6; ++i)
        punkte.push_back({i + 1, 1, i + 1, QString::number(9.60 + 0.03 * i, 'f', 3),
                          QString::number(54.296 + 0.002 * i, 'f', 4)});
    ASSERT_TRUE(scenetest::makeInlandDatabase(kanal, {{1, QStringLiteral("Testkanal")}}, punkte));

    scenetest::resetScene();
    scenetest::ChartWindow win(1280, 1024, kanal.toUtf8().constData());
    clsKartenautomat automat;
    automat.setMessageHook([](const QString& t) { ADD_FAILURE() << t.toStdString(); });
    ASSERT_TRUE(automat.Init(o.outputFolder + QStringLiteral("/zrm3.mdb"), QString(), QString(),
                             QString(), true, nullptr, 2));
    automat.setKartenpfad(o.outputFolder + QStringLiteral("/DizaD/"));
    automat.SetzeScreenParameter(1280, 1024);
    int32_t x = 0, y = 0, m = 0, n = 0, vor = 0, nach = 0, au = 0, auv = 0, aun = 0;
    int16_t e = 0;
    QString ref;
    const double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;
    ASSERT_GT(automat.KachelfeldLaden(lg, bg, 50000, x, y, ref, m, n, vor, nach, au, auv, aun, e), 0);

    const int32_t magenta = scenetest::rgb(220, 0, 220);
    automat.Peilungslinie(0, true, true, 45.0, lg - 0.02, bg - 0.01, magenta);
    automat.Peilungslinie(1, true, true, 300.0, lg + 0.02, bg - 0.015, 0);
    automat.AbstandsRinge(1, 3, 0.5, scenetest::rgb(255, 140, 0), 2);
    automat.Vorauspeilung(true, 60.0, 6.0, 5.0);
    automat.Wendewinkel(true, 60.0, 45.0);
    int32_t typ = 1;
    double kurs = 60.0, faktor = 1.0;
    automat.SetSchiffsparam(typ, kurs, faktor);
    // 50 positions of the history behind the boat.
    clsTrack* h = automat.HistorienTrack();
    for (int i = 50; i >= 1; --i)
        h->TrackDataAddPoint(lg - 0.0008 * i * std::sin(60 * M_PI / 180),
                             bg - 0.0005 * i * std::cos(60 * M_PI / 180), -1);
    ASSERT_EQ(h->NoPoint(), 50);
    automat.setHistorieAnzeige(1);
    automat.setKanalVektordarstellung(true);
    std::vector<int32_t> von{2, 5}, bis{4, 3};
    int32_t paare = 2;
    automat.RouteOptimiertAn(von, bis, paare, ka::kGruen, 6.0);
    // A route of the main program (track 3) through the same scene.
    ka::TrackAnbindung anbindung;
    auto szene = ka::MakeSceneApiZRM3D();
    anbindung.scene = szene.get();
    anbindung.geoInMapPixel = [&](double a, double b, int32_t& px, int32_t& py) {
        return automat.GeoInMapPixel(a, b, px, py);
    };
    clsTrack route(&anbindung);
    route.Init(3, true);
    route.TrackDataAddPoint(lg - 0.04, bg + 0.012, -1, QStringLiteral("A"));
    route.TrackDataAddPoint(lg, bg + 0.02, -1, QStringLiteral("B"));
    route.TrackDataAddPoint(lg + 0.05, bg + 0.008, -1, QStringLiteral("C"));
    route.TrackDataShow3D(scenetest::rgb(0, 0, 160), 3, -1);

    const QString ziel = qEnvironmentVariable("HELM_SHOTS");
    const struct {
        const char* name;
        double phi, alpha;
        int32_t massstab;
    } ansichten[] = {{"demo_oben.png", 90, 90, 50000}, {"demo_geneigt.png", 40, 120, 50000}};
    for (const auto& a : ansichten) {
        SCOPED_TRACE(a.name);
        automat.setPhi(a.phi);
        automat.setAlpha(a.alpha);
        int32_t ms = a.massstab;
        ASSERT_TRUE(automat.KarteAnzeigen(ms));
        const QImage img = Lesen(win.widget());
        if (!ziel.isEmpty())
            img.save(QDir(ziel).filePath(QString::fromLatin1(a.name)));
        // The overlays' colours are in the frame.
        std::map<QString, int> zaehler;
        for (int yy = 0; yy < img.height(); ++yy)
            for (int xx = 0; xx < img.width(); ++xx) {
                const QColor c = img.pixelColor(xx, yy);
                if (scenetest::near(c.rgb(), QColor(220, 0, 220), 30))
                    ++zaehler[QStringLiteral("Peilung")];
                if (scenetest::near(c.rgb(), QColor(255, 140, 0), 30))
                    ++zaehler[QStringLiteral("Ringe")];
                if (scenetest::near(c.rgb(), QColor(0, 255, 0), 30))
                    ++zaehler[QStringLiteral("Route")];
            }
        for (const char* was : {"Peilung", "Ringe", "Route"})
            EXPECT_GT(zaehler[QString::fromLatin1(was)], 50) << was;
    }
    EXPECT_EQ(automat.EffektiverMassstab(), 50000);
    route.Delete();
}
