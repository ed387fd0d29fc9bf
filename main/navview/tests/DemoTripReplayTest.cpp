// The whole demo canal trip through the real GPS component on its test clock, with the refresh
// ticks on the same clock and the demo's canal route loaded: every route point is passed once
// and in order, each named point gives one logbook remark, and with sending armed every newly
// active point is sent once.
#if defined(HELM_HAVE_ZRM3GPS) && defined(HELM_HAVE_DEMOWP)
#include "config/testing/CfgTestFixture.h"
#include "gps/clsZRM3Gps.h"
#include "gps/frmGps.h"
#include "gps/interfaces/testing/FakeZRM3Gps.h"
#include "logbook/interfaces/testing/FakeZRM3Logbuch.h"
#include "main/navview/GpsEventLink.h"
#include "main/navview/NavGuidance.h"
#include "main/navview/NavPositionEvents.h"
#include "main/navview/frmMainNavView.h"
#include "main/navview/ucKurspilot.h"
#include "main/routes/clsRoute.h"
#include "main/routes/tests/RouteTestSupport.h"
#include "support/IniFile.h"
#include "tools/demowp/lib/DemoWp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class DemoTripReplayTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        ASSERT_TRUE(IniFile::writeValue(cfg->strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Port"),
                                        QStringLiteral("-1")));
        gps.setUhr(&uhr);
        gps.portAuswahl = [](zrm3gps::clsZRM3Gps&) {};
        ASSERT_TRUE(gps.Init(*cfg, 2));
        // The component's own timers stay off: the test's clock drives everything.
        if (gps.port()) {
            gps.port()->oEventTimerGPS.stop();
            gps.port()->tmrReOpen.stop();
        }
        state.objConfig = cfg.get();
        state.objKartenautomat = &ka;
        state.komponenten.objLog = std::make_unique<testfakes::FakeZRM3Logbuch>(rec);
        // Sending goes to a recording stand-in of the receiver's output.
        state.komponenten.objGPS = std::make_unique<testfakes::FakeZRM3Gps>(rec);
        routes::RouteObjectEnv env = routetest::GeoEnv(ka);
        env.cfg = cfg.get();
        auto route = std::make_unique<clsRoute>(env);
        route->Create(0, QStringLiteral("SEE"), false);
        route->Reset();
        const std::vector<demowp::Route> routen = demowp::Routen();
        for (const demowp::Punkt& p : routen.front().punkte)
            route->AddPoint(p.lg, p.bg, -1, p.name);
        state.oRouteSee = std::move(route);
        guidance.setCoursePilot(&pilot);
        nav.hooks().updateNavigation = [this] { guidance.UpdateNavigation(); };
        events.hooks().updateNavigation = nav.hooks().updateNavigation;
        events.hooks().tickCount = [this] { return static_cast<qint32>(uhr.tick()); };
        ASSERT_TRUE(helmnav::ConnectGpsEvents(&gps, events, &context));
    }
    void TearDown() override { state.oRouteSee.reset(); }

    testfakes::Recorder rec;
    routetest::GeoKartenautomat ka;
    zrm3gps::TestUhr uhr;
    zrm3gps::clsZRM3Gps gps;
    helmshell::frmMainState state;
    helmnav::frmMainNavView nav{state};
    helmnav::NavPositionEvents events{state, nav};
    helmnav::NavGuidance guidance{state};
    helmnav::ucKurspilot pilot;
    QObject context;
};

TEST_F(DemoTripReplayTest, EveryPointPassedOnceInOrder)
{
    QFile log(QStringLiteral(HELM_SOURCE_DIR) + QStringLiteral("/data/demo/nord-ostsee-kanal.nmea"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    state.lngWPNummerImmerSenden = 3;
    state.lngWPNummerZuletztGesendet = -1;
    qint64 nextTick = 0;
    int rmc = 0;
    while (!log.atEnd()) {
        const QByteArray line = log.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // One receiver second per RMC; the refresh ticks run every 100 ms of it.
        if (line.startsWith("$GPRMC")) {
            ++rmc;
            const qint64 until = uhr.tick() + 1000;
            while (nextTick < until) {
                uhr.setTick(nextTick);
                nav.oEventTimerRefresh_Timer(static_cast<qint32>(nextTick));
                nextTick += 100;
            }
            uhr.setTick(until);
        }
        gps.empfang().feed((line + "\r\n").toStdString(), uhr.jetzt());
    }
    for (int i = 0; i < 20; ++i) {
        nav.oEventTimerRefresh_Timer(static_cast<qint32>(nextTick));
        nextTick += 100;
    }
    EXPECT_GT(rmc, 20000);

    QStringList expected, sentExpected;
    const std::vector<demowp::Route> routen = demowp::Routen();
    const std::vector<demowp::Punkt>& punkte = routen.front().punkte;
    for (size_t i = 0; i < punkte.size(); ++i) {
        expected << QStringLiteral("Fahrt_EreignisSpeichern(Wegpunkt %1 passiert.)").arg(punkte[i].name);
        sentExpected << QStringLiteral("SendWPL(%1,%2,3)").arg(punkte[i].bg).arg(punkte[i].lg);
    }
    EXPECT_EQ(rec.calls.filter(QStringLiteral("Fahrt_EreignisSpeichern")), expected);
    EXPECT_EQ(rec.calls.filter(QStringLiteral("SendWPL(")), sentExpected);
    EXPECT_TRUE(state.oRouteSee->Ende());
    EXPECT_EQ(state.intNavStatus, 0);
}

}  // namespace
#endif
