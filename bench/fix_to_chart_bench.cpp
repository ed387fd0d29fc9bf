// From a fix written to the receiver's pseudo-terminal until the chart is drawn at it: the real
// GPS component reads the terminal, its event reaches the window's position events, which ask
// for a chart load in 300 ms; the 100 ms refresh tick loads the field through the real chart
// automat on the demo chart set and draws it through the 3D scene. 60 fixes without a change
// of the tile field (steps of a few metres) and 60 with one (jumps between two places), each
// split into serial -> event, event -> load (the designed 300 ms wait and the tick), load and
// drawing. The floor, in the same run: the same loads and drawings called directly on the
// chart automat, plus the designed 300 ms. Prints median and 95th percentile of each and the
// ratio of the medians. Run it with a display (Xvfb will do):
//
//   fix_to_chart_bench [chart set folder]
// Without a folder it makes the demo chart set with the demochart program beside it.
#include "chartautomat/clsKartenautomat.h"
#include "gps/GpsKonfig.h"
#include "gps/clsZRM3Gps.h"
#include "main/navview/GpsEventLink.h"
#include "main/navview/NavPositionEvents.h"
#include "main/navview/frmMainNavView.h"
#include "main/shell/frmMainState.h"
#include "scene3d/ZRM3D.h"
#include "support/NmeaText.h"
#include "support/controls/PictureBox.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <GL/gl.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

class BenchKonfig : public zrm3gps::IGpsKonfig {
public:
    explicit BenchKonfig(QString ini) : ini_(std::move(ini)) {}
    QString iniDatei() const override { return ini_; }
    QString ResourceString(const QString&, const QString&, qint32 id, const QString&) const override
    {
        return QStringLiteral("?? ID=%1 ??").arg(id);
    }
    qint16 AppTyp() const override { return 2; }
    bool Simulationsmodus() const override { return false; }

private:
    QString ini_;
};

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

QByteArray rmc(int second, double lg, double bg)
{
    const QString lat = modZRMConst::NmeaLatitudeText(bg);
    const QString lon = modZRMConst::NmeaLongitudeText(lg);
    const QString s = QStringLiteral("$GPRMC,%1%2%3.00,A,%4,%5,%6,%7,5.0,90.0,200626,1.9,E,A")
                          .arg(8 + second / 3600, 2, 10, QLatin1Char('0'))
                          .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                          .arg(second % 60, 2, 10, QLatin1Char('0'))
                          .arg(lat.mid(1), lat.left(1), lon.mid(1), lon.left(1));
    return (modZRMConst::AppendNmeaChecksum(s) + QStringLiteral("\r\n")).toLatin1();
}

struct Phases {
    std::vector<double> serial, wait, load, draw, total, floor;
    int fieldChanges = 0;
};

void print(const char* name, const Phases& p)
{
    const auto line = [](const char* what, const std::vector<double>& v) {
        std::printf("  %-28s median %8.1f ms   95 %% %8.1f ms\n", what, quantile(v, 0.5), quantile(v, 0.95));
    };
    std::printf("%s (%zu fixes, %d with a new tile field)\n", name, p.total.size(), p.fieldChanges);
    line("serial -> event", p.serial);
    line("event -> load", p.wait);
    line("load", p.load);
    line("drawing", p.draw);
    line("fix written -> chart drawn", p.total);
    line("floor (direct + 300 ms)", p.floor);
    std::printf("  ratio of the medians: %.3f (target <= 1.2)\n\n", quantile(p.total, 0.5) / quantile(p.floor, 0.5));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    QString set = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (set.isEmpty()) {
        set = tmp.filePath(QStringLiteral("charts"));
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/demochart"), {set});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "demo charts not made\n");
            return 1;
        }
    }

    // The chart window with the scene, and the chart automat on the demo set.
    QWidget window;
    window.resize(1280, 1024);
    auto* pbKarte = new helmui::PictureBox(&window);
    pbKarte->setGeometry(0, 0, 1130, 1024);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    zrgInitialize(pbKarte, "", "");
    QOpenGLWidget* surface = pbKarte->findChild<QOpenGLWidget*>();
    const auto finish = [surface] {
        if (surface) {
            surface->makeCurrent();
            glFinish();
        }
    };
    clsKartenautomat automat;
    if (!automat.Init(set + QStringLiteral("/zrm3.mdb"), QString(), QString(), QString(), true, nullptr, 2)) {
        std::fprintf(stderr, "chart database not usable\n");
        return 1;
    }
    automat.setKartenpfad(set + QStringLiteral("/DizaD/"));
    automat.SetzeScreenParameter(pbKarte->width(), pbKarte->height());

    // The receiver: a pseudo-terminal behind a link named in the settings.
    int master = -1, slave = -1;
    char name[256] = {0};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    const QString link = tmp.filePath(QStringLiteral("gps0"));
    QFile::link(QString::fromLatin1(name), link);
    const QString ini = tmp.filePath(QStringLiteral("helm.ini"));
    {
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[Allgemein]\r\nPort=5\r\n[GPS]\r\nBaudrate=4800\r\n[Schnittstellen]\r\nCOM5=" + link.toUtf8() + "\r\n");
    }
    BenchKonfig konfig(ini);
    zrm3gps::clsZRM3Gps gps;
    gps.portAuswahl = [](zrm3gps::clsZRM3Gps&) {};
    if (!gps.Init(konfig, 2) || !gps.CommPortOpen()) {
        std::fprintf(stderr, "GPS component did not open the terminal\n");
        return 1;
    }

    // The window's side: state, chart view and position events.
    helmshell::frmMainState state;
    state.objKartenautomat = &automat;
    state.lngMassstab = 50000;
    state.lngSollMassstab = 50000;
    helmnav::frmMainNavView nav{state};
    helmnav::NavPositionEvents events{state, nav};
    QElapsedTimer clock;
    clock.start();
    const auto now = [&clock] { return clock.nsecsElapsed() / 1e6; };
    double tWritten = 0, tEvent = 0, tTick = 0, tLoaded = 0, tDrawn = 0;
    bool inLoad = false, drawn = false;
    QObject context;
    QObject::connect(&gps, &zrm3gps::clsZRM3Gps::GPSDaten, &context,
                     [&](const QDateTime&, double, double, const QString& status, double, double&, double,
                         double, double, const QString&, double, const QString&, double, const QString&,
                         double, double, double, double, double, double) {
                         if (status == QLatin1String("A") && tEvent == 0)
                             tEvent = now();
                     });
    helmnav::ConnectGpsEvents(&gps, events, &context);

    nav.hooks().updateKanalInfo = [&](double, double) {
        tLoaded = now();   // the field is loaded and the overlays set; the drawing comes next
        inLoad = true;
    };
    nav.hooks().updateNavigation = [&] {
        if (!inLoad)
            return;
        finish();
        tDrawn = now();
        inLoad = false;
        drawn = true;
    };
    QTimer refresh;
    refresh.setTimerType(Qt::PreciseTimer);
    QObject::connect(&refresh, &QTimer::timeout, [&] {
        const int before = nav.loadsDone();
        const double start = now();
        nav.oEventTimerRefresh_Timer(modHVX::TickCount());
        if (nav.loadsDone() > before)
            tTick = start;
    });
    refresh.start(100);

    const double lg0 = 9.6700, bg0 = 54.3030;
    // The first fix and the chart at it.
    int second = 0;
    const QByteArray first = rmc(second++, lg0, bg0);
    (void)!::write(master, first.data(), static_cast<size_t>(first.size()));
    QTest::qWait(2000);

    const auto run = [&](bool jump, Phases& out) {
        for (int i = 0; i < 62; ++i) {
            const double lg = jump ? (i % 2 ? lg0 + 0.12 : lg0 - 0.06) : lg0 + 0.00005 * (i + 1);
            const double bg = jump ? (i % 2 ? bg0 + 0.03 : bg0 - 0.02) : bg0;
            const double prevLg = jump ? (i % 2 ? lg0 - 0.06 : lg0 + 0.12) : lg0 + 0.00005 * i;
            const double prevBg = jump ? (i % 2 ? bg0 - 0.02 : bg0 + 0.03) : bg0;
            const QString refBefore = state.strReferenzkachel;
            tEvent = tTick = tLoaded = tDrawn = 0;
            drawn = false;
            const QByteArray s = rmc(second++, lg, bg);
            tWritten = now();
            (void)!::write(master, s.data(), static_cast<size_t>(s.size()));
            QElapsedTimer guard;
            guard.start();
            while (!drawn && guard.elapsed() < 3000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            // The next fix after the component's 500 ms spacing, at a place of the 100 ms
            // tick that moves from fix to fix (so the tick's phase is spread evenly).
            QTest::qWait(700 + (i * 37) % 100);
            if (!drawn || i < 2)
                continue;   // the first two warm the caches
            out.serial.push_back(tEvent - tWritten);
            out.wait.push_back(tTick - tEvent);
            out.load.push_back(tLoaded - tTick);
            out.draw.push_back(tDrawn - tLoaded);
            out.total.push_back(tDrawn - tWritten);
            if (state.strReferenzkachel != refBefore)
                ++out.fieldChanges;

            // The floor: the same load, from the field of the fix before, and the same
            // drawing called directly, plus the designed wait.
            int32_t x = 0, y = 0, m = 0, n = 0, vor = 0, nach = 0, au = 0, auv = 0, aun = 0;
            int16_t e = 0;
            QString ref;
            automat.KachelfeldLaden(prevLg, prevBg, -1, x, y, ref, m, n, vor, nach, au, auv, aun, e);
            const double a = now();
            automat.KachelfeldLaden(lg, bg, -1, x, y, ref, m, n, vor, nach, au, auv, aun, e);
            int32_t keep = -1;
            automat.KarteAnzeigen(keep);
            finish();
            out.floor.push_back(now() - a + 300.0);
        }
    };
    Phases still, jumps;
    run(false, still);
    run(true, jumps);
    refresh.stop();
    print("without a change of the tile field", still);
    print("with a change of the tile field", jumps);

    gps.CloseCommPort();
    ::close(master);
    ::close(slave);
    zrgRelease();
    return still.total.size() >= 50 && jumps.total.size() >= 50 ? 0 : 1;
}
