// The demo trip played back: at tempo 0 every record is the fix that was recorded (time to the
// second, position to 1e-4 minute), at tempo 10 every 11th point.
#include "tools/logbookdemo/lib/LogbuchDemo.h"

#include "config/testing/CfgTestFixture.h"
#include "logbook/engine/LogbuchGlobal.h"

#include <gtest/gtest.h>

namespace {

// The parts of one NavdataToernChanged signal that the tests compare with the recorded fixes; the
// signal's other arguments are dropped.
struct Satz {
    qint32 nr;
    QDateTime zeit;
    double bg, lg;
    qint16 fehler;
};

class FilmDemo : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        zrm3logbuch::Global().meldung = [](QMessageBox::Icon, const QString&, const QString&, bool) {};
        ASSERT_TRUE(initConfig(2));
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        ASSERT_TRUE(log->Init(*cfg, 2));
        log->conLog->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
        fixes = logbuchdemo::DemoFahrt(
            *log, logbuchdemo::DemoLog(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea")), {true, true});
        // Guards the tests against a trip cut short, and makes the limit of 256 held rows at the
        // end of the tempo 0 test a real demand.
        ASSERT_GT(fixes.size(), 20000u);
        auto u = std::make_unique<helmui::ManualPulseClock>();
        // The plain pointer is taken before the clock is moved into the logbook. From then on uhr
        // does not own it and must not be used after log is reset.
        uhr = u.get();
        log->setFilmUhr(std::move(u));
        // The logbook is also the context object, so the connection ends with it. The lambda runs
        // directly within the emit, and spielen relies on this: it looks at saetze right after
        // each tick.
        QObject::connect(log.get(), &helmshell::LogbuchEvents::NavdataToernChanged, log.get(),
                         [this](qint32 nr, const QDateTime& t, double bg, double lg, const QString&, double, double,
                                double, double, double, double, double, double, qint16, qint32, qint16 fehler,
                                const QString&) { saetze.push_back({nr, t, bg, lg, fehler}); });
    }
    void TearDown() override
    {
        log.reset();
        zrm3logbuch::Global() = {};
    }
    // Plays until the end of the data.
    void spielen(qint16 takt)
    {
        ASSERT_TRUE(log->FilmStarten(fixes.front().zeit));
        log->setFilmTaktzeit(takt);
        // n is the number of records before the tick. A tick that adds none ends the loop, so a
        // playback that skipped a beat in the middle would stop early and fail the count in the
        // test.
        for (std::size_t n = 0;; n = saetze.size()) {
            uhr->Tick();
            if (saetze.size() == n)
                break;
        }
    }

    std::unique_ptr<zrm3logbuch::clsZRM3Logbuch> log;
    std::vector<logbuchdemo::UebergebenerFix> fixes;
    helmui::ManualPulseClock* uhr = nullptr;
    std::vector<Satz> saetze;
};

TEST_F(FilmDemo, TempoNullJederPunktSeinFix)
{
    spielen(0);
    // One point per fix and the end mark on the last fix.
    ASSERT_EQ(saetze.size(), fixes.size() + 1);
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        // The index is held at the last fix, because there is one record more than fixes: with 3
        // fixes, records 0 to 3 are compared with fixes 0, 1, 2 and 2.
        const auto& f = fixes[std::min(i, fixes.size() - 1)];
        ASSERT_EQ(saetze[i].fehler, 0) << i;
        ASSERT_EQ(saetze[i].zeit, f.zeit) << i;
        // Positions are in degrees, so a tolerance of 1e-4 minute is divided by 60.
        ASSERT_NEAR(saetze[i].bg, f.bg, 1e-4 / 60) << i;
        ASSERT_NEAR(saetze[i].lg, f.lg, 1e-4 / 60) << i;
    }
    EXPECT_LE(log->FilmZeilenGehalten(), 256u);
}

TEST_F(FilmDemo, TempoZehnJederElftePunkt)
{
    spielen(10);
    const std::size_t punkte = fixes.size() + 1;
    // Rounded up, because point 0 counts too: 23 points give (23 + 10) / 11 = 3 records, for
    // points 0, 11 and 22.
    ASSERT_EQ(saetze.size(), (punkte + 10) / 11);
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        const auto& f = fixes[std::min(11 * i, fixes.size() - 1)];
        ASSERT_EQ(saetze[i].zeit, f.zeit) << i;
        ASSERT_NEAR(saetze[i].bg, f.bg, 1e-4 / 60) << i;
    }
}

}  // namespace
