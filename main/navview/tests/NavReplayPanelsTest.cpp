// The dead-reckoning pad and its new start and end against the real GPS component, and the
// replay panel driven by a fake logbook fed with the demo canal trip.
#include "gps/NmeaLogLauf.h"
#include "gps/clsZRM3Gps.h"
#include "main/navview/NavPositionEvents.h"
#include "main/navview/NavReplayPanels.h"
#include "main/navview/tests/NavToolsFixture.h"
#include "posentry/interfaces/testing/FakePosEntry.h"
#include "support/clsGeoTransform.h"

#include <QFile>

#include <cmath>

namespace {

using namespace navtest;
using helmnav::FormatDecimals;

// The fixture puts the real GPS component and a recording logbook into the window state and calls
// the panel handlers on them directly, without a window. What a handler asks of its surroundings
// comes back through hooks, which append to calls in the order of the calls, while the logbook's
// calls land in rec.calls. Fixes and status events take a second path through events, which
// changes the navigation status in the same state the panels read. A test therefore sets up the
// state, calls one handler and checks the state, the panel view and the two lists.
class ReplayPanelsTest : public NavToolsTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it gives the state its configuration and chart automat and
        // fills the hooks which the panels use.
        NavToolsTest::SetUp();
        auto g = std::make_unique<zrm3gps::clsZRM3Gps>();
        // The raw pointer is taken before the move, because afterwards the state owns the
        // component and the tests reach it through this pointer only.
        gps = g.get();
        state.komponenten.objGPS = std::move(g);
        auto log = std::make_unique<testfakes::FakeZRM3Logbuch>(rec);
        logbuch = log.get();
        state.komponenten.objLog = std::move(log);
        // The GPS component's status event reaches the window's position events at once.
        QObject::connect(gps, &zrm3gps::clsZRM3Gps::KNDatenStatus,
                         [this](bool on) { events.objGPS_KNDatenStatus(on); });
        helmnav::ReplayHooks& r = panels.replayHooks();
        // A panel shown or hidden is one entry, such as "pbKoppelNav aus", so a test can compare a
        // whole sequence of calls as a string list.
        r.showPanel = [this](const QString& p, bool on) { calls << (p + (on ? " an" : " aus")); };
        r.hideMeasuringPoint = [this] { calls << "Messfeld aus"; };
        r.updateKanalInfo = [this](double lg, double bg) {
            calls << QStringLiteral("UpdateKanalInfo(%1,%2)").arg(lg).arg(bg);
        };
        r.updateInstrumentVisibility = [this] { calls << "UpdateInstrumentVisibility"; };
        // The fix is stored before the events take it, so fixes counts what the panels handed on,
        // whatever the events do with it.
        r.knDaten = [this](const helmshell::NavDaten& d) {
            fixes.push_back(d);
            events.objGPS_KNDaten(d);
        };
        r.gpsInfoLabel = [this](const QString& t, const QColor&) { calls << t; };
        r.posEntry = [this]() -> helmshell::IPosEntry* { return &posEntry; };
        // This is also the position at which startDeadReckoning starts, so the current fix and the
        // dead-reckoned trip agree when a test begins.
        state.udtNavDaten.dblLaenge = 9.5;
        state.udtNavDaten.dblBreite = 54.2;
        state.udtNavDaten.strStatus = "A";
    }
    void startDeadReckoning(double v, double k)
    {
        // The state is written after the start, so a test begins with status 1 and the
        // dead-reckoning fix set, whatever the start's own events did to them.
        gps->Koppelnavigation_Starten(9.5, 54.2, v, k);
        state.intNavStatus = 1;
        state.blnKoppelFix = true;
    }

    // These two pointers do not own anything; they are valid as long as state.komponenten keeps
    // its components.
    zrm3gps::clsZRM3Gps* gps = nullptr;
    testfakes::FakeZRM3Logbuch* logbuch = nullptr;
    // The tests script the entry through two fields: extErgebnis is 1 for a position with speed
    // and course, 2 for speed and course alone and 0 for cancelled; extWerte holds longitude,
    // latitude, speed and course in that order.
    testfakes::FakePosEntry posEntry{rec};
    helmnav::NavPositionEvents events{state, nav};
    // The panels are built before SetUp fills the hooks, so the entries recorded later depend on
    // the panels reading them through a reference and not from a copy.
    helmnav::NavReplayPanels panels{state, nav, hooks};
    std::vector<helmshell::NavDaten> fixes;
};

// Every case sets speed and course in the component, presses one cell and reads both back. Cells 0
// and 1 step the speed by one display unit, cell 4 adds one degree, cells 2 and 5 turn by ten
// degrees, and -1 only rebuilds the labels. Speed is held to 0 and 99: 98.6 + 1 gives 99 and 0.4 -
// 1 gives 0. Course wraps: 355 + 10 gives 5 and 5 - 10 gives 355.
TEST_F(ReplayPanelsTest, PadStepsSpeedAndCourseInTheDisplayUnit)
{
    struct Case {
        const char* label;
        // faktor is knots per display unit, while v and wantV are knots. With km/h the step is
        // therefore one km/h: 10 km/h is about 5.400 kn, and one step up must give 11 km/h, about
        // 5.940 kn, not 6.400 kn.
        double faktor, v, k;
        int cell;
        double wantV, wantK;
        const char* unit;
    };
    const double kmh = 0.5399568034557236;
    const Case cases[] = {
        {"+ at 98.6 kn", 1.0, 98.6, 90, 1, 99, 90, "Kn."},
        {"+ at 99 kn stays", 1.0, 99, 90, 1, 99, 90, "Kn."},
        {"- at 0.4 kn is stored as 0", 1.0, 0.4, 90, 0, 0, 90, "Kn."},
        {"+ at 10 km/h", kmh, 10 * kmh, 90, 1, 11 * kmh, 90, "km/h"},
        {">> at 355", 1.0, 5, 355, 5, 5, 5, "Kn."},
        {"<< at 5", 1.0, 5, 5, 2, 5, 355, "Kn."},
        {"> at 12.5", 1.0, 5, 11.5, 4, 5, 12.5, "Kn."},
        {"refresh only", 1.0, 5, 12.5, -1, 5, 12.5, "Kn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The factor has to be set before the cell is pressed, since the automat fake uses it for
        // both the conversion and the unit text.
        automat.faktor = c.faktor;
        gps->setKoppelnavigation_Vueg(c.v);
        gps->setKoppelnavigation_Kueg(c.k);
        panels.prbKoppelnav_Proceed(c.cell);
        EXPECT_NEAR(gps->Koppelnavigation_Vueg(), c.wantV, 1e-9);
        EXPECT_NEAR(gps->Koppelnavigation_Kueg(), c.wantK, 1e-9);
        // The label shows the display unit, so the expected knots are divided by the factor again:
        // 11 * kmh knots reads as 11 with "km/h".
        EXPECT_EQ(panels.view().koppelVueg,
                  FormatDecimals(c.wantV / c.faktor, 1, 1) + " " + QString::fromLatin1(c.unit));
        EXPECT_EQ(panels.view().koppelKueg,
                  QString::number(c.wantK, 'f', 1) + QStringLiteral("°"));   // always a point
    }
}

TEST_F(ReplayPanelsTest, CourseLabelKeepsThePointWhereTheSpeedTakesTheLocalesComma)
{
    // A default-constructed QLocale is a copy of the present default, kept here so that it can be
    // put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    gps->setKoppelnavigation_Vueg(5.5);
    gps->setKoppelnavigation_Kueg(12.5);
    panels.prbKoppelnav_Proceed(-1);
    // The labels were already built by the refresh above, so the old default can return before
    // they are checked, and no later test formats with the German one.
    QLocale::setDefault(before);
    EXPECT_EQ(panels.view().koppelKueg, QStringLiteral("12.5°"));
    EXPECT_EQ(panels.view().koppelVueg, QStringLiteral("5,5 Kn."));
}

// One run goes through the answers of the position entry one after another, each starting from
// what the one before left behind, so the order of the blocks matters.
TEST_F(ReplayPanelsTest, NewStartPositionRestartsTheRealDeadReckoning)
{
    startDeadReckoning(5, 90);
    // Within 0.00001 degrees: only speed and course change, the trip goes on.
    posEntry.extErgebnis = 1;
    // The longitude is off by 0.000005 degrees, half of the limit, and the latitude is the same,
    // so this counts as the old position.
    posEntry.extWerte = {9.500005, 54.2, 6, 100};
    panels.cmdKoppelNav_Pos_Click();
    EXPECT_TRUE(gps->KoppelnavigationLaeuft());
    EXPECT_TRUE(recorded("HistorieReset").isEmpty());
    EXPECT_DOUBLE_EQ(gps->Koppelnavigation_Vueg(), 6);
    EXPECT_DOUBLE_EQ(gps->Koppelnavigation_Kueg(), 100);
    EXPECT_EQ(state.intNavStatus, 1);
    EXPECT_EQ(posEntry.extGesehen[0], 9.5);   // the current fix handed in

    // Elsewhere: history cleared, stopped and started again there; the status event of the stop
    // is overwritten by the new state.
    posEntry.extWerte = {9.6, 54.3, 7, 45};
    panels.cmdKoppelNav_Pos_Click();
    // One entry in all: the first click left none, so this one belongs to the new position.
    EXPECT_EQ(recorded("HistorieReset").size(), 1);
    EXPECT_TRUE(gps->KoppelnavigationLaeuft());
    EXPECT_EQ(state.intNavStatus, 1);
    EXPECT_DOUBLE_EQ(gps->Koppelnavigation_Kueg(), 45);
    EXPECT_EQ(calls.back(), "UpdateInstrumentVisibility");

    // Course and speed only: the position is to be picked on the chart.
    posEntry.extErgebnis = 2;
    posEntry.extWerte = {0, 0, 8, 30};
    // Cleared so that the list compared below holds this click's calls and nothing from the two
    // before.
    calls.clear();
    panels.cmdKoppelNav_Pos_Click();
    EXPECT_FALSE(gps->KoppelnavigationLaeuft());
    EXPECT_EQ(state.intNavStatus, 5);
    // The new speed is kept in the component although it is stopped.
    EXPECT_DOUBLE_EQ(gps->Koppelnavigation_Vueg(), 8);
    EXPECT_EQ(calls, (QStringList{"UpdateMenuState", "pbKoppelNav aus", "UpdateInstrumentVisibility"}));
    EXPECT_EQ(nav.pendingLoad().mode, "KFB");
    EXPECT_FALSE(nav.pendingLoad().setPos);

    // Cancelled: nothing changes.
    startDeadReckoning(5, 90);
    // The entry still holds 8 kn and 30 degrees from the block before, so a speed of 5 afterwards
    // shows that a cancelled entry's values are not taken.
    posEntry.extErgebnis = 0;
    panels.cmdKoppelNav_Pos_Click();
    EXPECT_TRUE(gps->KoppelnavigationLaeuft());
    EXPECT_DOUBLE_EQ(gps->Koppelnavigation_Vueg(), 5);
}

TEST_F(ReplayPanelsTest, NewStartThatCannotBeConvertedBackIsRefused)
{
    QStringList geoMessages;
    // SetMessageHook returns the hook it replaces. The new one refers to a local list, so the old
    // one must be back in place before this test ends.
    const clsGeoTransform::MessageHook before =
        clsGeoTransform::SetMessageHook([&](const QString& t) { geoMessages << t; });
    clsGeoTransform geo;
    geo.Init();
    geo.Zielsystem(2, 1);   // Gauss-Krueger 3 degrees on DHDN
    state.intKoordinatensystem = 2;
    hooks.geo = [&geo] { return &geo; };
    startDeadReckoning(5, 90);
    posEntry.extErgebnis = 1;
    posEntry.extWerte = {-1.0e12, -1.0e12, 6, 100};   // no grid position
    panels.cmdKoppelNav_Pos_Click();
    EXPECT_EQ(messages, QStringList{text(1703)});
    // The check comes before anything is changed: the trip still runs at 5 kn rather than the
    // entered 6, and the history was not cleared.
    EXPECT_TRUE(gps->KoppelnavigationLaeuft());
    EXPECT_DOUBLE_EQ(gps->Koppelnavigation_Vueg(), 5);
    EXPECT_TRUE(recorded("HistorieReset").isEmpty());
    clsGeoTransform::SetMessageHook(before);
}

TEST_F(ReplayPanelsTest, EndStopsDeadReckoningAndLeavesStateFourOrReceiver)
{
    startDeadReckoning(5, 90);
    // The receiver flag decides where the end leads: without a fix the status becomes 4, with one
    // it becomes 0.
    state.blnGPSFix = false;
    panels.cmdKoppelNav_Ende_Click();
    EXPECT_FALSE(gps->KoppelnavigationLaeuft());
    EXPECT_EQ(state.intNavStatus, 4);
    EXPECT_EQ(calls, (QStringList{"Messfeld aus", "pbKoppelNav aus", "UpdateKanalInfo(0,0)",
                                  "UpdateInstrumentVisibility"}));
    // With a receiver fix, the stop's status event hands back to the receiver.
    startDeadReckoning(5, 90);
    // Set before the click, because the stop sends its status event while the handler is still
    // running.
    state.blnGPSFix = true;
    panels.cmdKoppelNav_Ende_Click();
    EXPECT_EQ(state.intNavStatus, 0);
}

// The demo canal trip as the logbook replays it: one record per receiver fix.
struct LogRecord {
    QDateTime zeit;
    // Latitude comes before longitude here, as in the logbook's event; mixing the two up would
    // compile unnoticed, since both are plain doubles.
    double bg, lg, kueg, vueg, tiefe;
    QString status;
};

// An unreadable file gives an empty list, which the caller's check on the number of records turns
// into a failure.
std::vector<LogRecord> demoCanalTrip()
{
    QFile f(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const std::string log = zrm3gps::LogOhneKommentare(f.readAll().toStdString());
    zrm3gps::NmeaEmpfang engine;
    std::vector<LogRecord> out;
    // The callback is set before the log is run through, because the records are gathered in it
    // while the engine works.
    engine.rueckrufe().satz = [&](std::string_view satz, bool erkannt) {
        // In "$GPRMC" the three characters after the dollar sign and the two-letter talker are the
        // sentence type, so RMC sentences of other talkers count too. The recognised flag is
        // tested first, so substr is not tried on a rejected sentence.
        if (!erkannt || satz.substr(3, 3) != "RMC")
            return;
        const zrm3gps::typGPSDaten& d = engine.daten();
        out.push_back({QDateTime::fromMSecsSinceEpoch(d.datDatumZeit, Qt::UTC), d.dblBreite,
                       d.dblLaenge, d.dblKueg, d.dblVueg, d.dblTiefe,
                       QString::fromStdString(d.strStatus)});
    };
    zrm3gps::LogDurchlaufen(log, engine);
    return out;
}

TEST_F(ReplayPanelsTest, DemoCanalTripReplaysThroughTheDeadReckoningPath)
{
    const std::vector<LogRecord> trip = demoCanalTrip();
    // These are ASSERTs because the rest depends on them: trip.back() needs a record, and a trip
    // above the limit would be refused by the replay start.
    ASSERT_GT(trip.size(), 1000u);
    ASSERT_LE(trip.size(), size_t(helmnav::NavReplayPanels::kMaxRecords));
    startDeadReckoning(5, 90);   // a replay start ends dead reckoning first
    bool cancel = false;
    rec.calls.clear();
    panels.objLog_FilmStart(qint32(trip.size()), cancel);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(gps->KoppelnavigationLaeuft());
    EXPECT_EQ(state.intNavStatus, 3);
    EXPECT_TRUE(state.blnFilmFix);
    EXPECT_EQ(panels.view().filmpos.min, 0);
    EXPECT_EQ(panels.view().filmpos.max, qint32(trip.size()) - 1);
    // The bar's middle value 10 stands for 0 at the logbook, which gets the bar value minus 10; a
    // value of 20 would arrive there as 10.
    EXPECT_EQ(panels.view().filmtakt.value, 10);
    EXPECT_EQ(rec.calls.filter("FilmTaktzeit"), QStringList{"FilmTaktzeit(0)"});
    EXPECT_EQ(automat.keinGps.back(), false);

    rec.calls.clear();
    for (size_t i = 0; i < trip.size(); ++i) {
        const LogRecord& r = trip[i];
        // The record number is passed both first and third from last; the argument before the text
        // is 0 for a record that was converted and 1 for one that failed.
        panels.objLog_NavdataToernChanged(qint32(i), r.zeit, r.bg, r.lg, r.status, r.kueg, r.vueg,
                                          0, 0, 0, 3.0, 270.0, r.tiefe, 0, qint32(i), 0,
                                          QStringLiteral("Motorfahrt"));
    }
    // A failed ASSERT stops here, so fixes.back() further down is not reached with an empty list.
    ASSERT_EQ(fixes.size(), trip.size());
    const LogRecord& last = trip.back();
    EXPECT_DOUBLE_EQ(state.udtNavDaten.dblLaenge, last.lg);
    EXPECT_DOUBLE_EQ(state.udtNavDaten.dblBreite, last.bg);
    EXPECT_EQ(panels.view().filmDatum, last.zeit.date());
    EXPECT_EQ(panels.view().filmzeit, last.zeit.toString("HH:mm:ss"));
    EXPECT_EQ(panels.view().filminfo, "Motorfahrt");
    EXPECT_EQ(panels.view().filmpos.value, qint32(trip.size()) - 1);
    EXPECT_DOUBLE_EQ(fixes.back().dblWindv, 3.0);
    EXPECT_DOUBLE_EQ(fixes.back().dblWindDir, 270.0);
    // Each record set the bar, whose change handler set the logbook to the same record.
    EXPECT_EQ(rec.calls.filter("FilmRecPosition").size(), qsizetype(trip.size()));
    EXPECT_EQ(rec.calls.filter("FilmRecPosition").back(),
              QStringLiteral("FilmRecPosition(%1)").arg(trip.size() - 1));

    // A record the logbook failed to convert only shows dashes.
    panels.objLog_NavdataToernChanged(5, QDateTime(), 0, 0, "A", 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, "");
    EXPECT_EQ(panels.view().filmzeit, "- - - -");
    // The number of fixes is unchanged, so the failed record did not go on to the position events
    // as a fix at 0, 0.
    EXPECT_EQ(fixes.size(), trip.size());

    // The end: back to no signal. The replay's records no longer feed the logbook.
    EXPECT_EQ(logbuch->NavDatenTyp(), 2);
    state.blnGPSFix = false;
    panels.objLog_FilmEnde();
    EXPECT_EQ(logbuch->NavDatenTyp(), 0);
    EXPECT_FALSE(state.blnFilmFix);
    EXPECT_EQ(state.intNavStatus, 4);
    EXPECT_TRUE(calls.contains("kein GPS-Signal"));
    EXPECT_EQ(nav.pendingLoad().mode, "KFB");
}

TEST_F(ReplayPanelsTest, RecordCountsAndReplayControls)
{
    struct Case {
        qint32 records;
        bool cancelled;
    };
    // The cases lie at both edges: 0 and 32001 records are refused, 1 and 32000 are accepted. The
    // bar counts from zero, so one record gives a maximum of 0.
    for (const Case c : {Case{0, true}, Case{32001, true}, Case{32000, false}, Case{1, false}}) {
        SCOPED_TRACE(c.records);
        bool cancel = false;
        panels.objLog_FilmStart(c.records, cancel);
        EXPECT_EQ(cancel, c.cancelled);
        if (!c.cancelled) {
            EXPECT_EQ(panels.view().filmpos.max, c.records - 1);
        }
    }
    bool cancel = false;
    // The loop ended with a replay of one record, whose bar stops at 0; this start gives the bar a
    // range that contains the 77 used below.
    panels.objLog_FilmStart(32000, cancel);
    EXPECT_EQ(panels.view().filmpos.max, 31999);

    // Controls.
    rec.calls.clear();
    panels.cmdFilm_Click(0);
    panels.cmdFilm_Click(1);
    panels.cmdFilm_Click(-1);
    panels.hscrFilmtakt_Change(20);
    panels.hscrFilmpos_Change(77);
    panels.hscrFilmpos_Scroll();
    // The -1 leaves no entry, and the last two entries both come from the scroll: dragging the bar
    // stops the replay and clears the history.
    EXPECT_EQ(rec.calls, (QStringList{"FilmStoppen", "FilmFortsetzen", "FilmTaktzeit(10)",
                                      "FilmRecPosition(77)", "FilmStoppen", "HistorieReset"}));

    // Day change: refused keeps the day, accepted shows the new one.
    panels.objLog_NavdataToernChanged(1, QDateTime(QDate(2026, 6, 24), QTime(12, 0)), 54, 9.5, "A",
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, "");
    rec.calls.clear();
    logbuch->tageswechselResult = false;
    // Spin 2 asks for the next day, the 25th. The logbook refuses, so the view stays on the 24th
    // and the following spin 1 asks for the 23rd. Spin 3 asks for nothing.
    panels.fpFilmdatum_Spin(2);
    EXPECT_EQ(panels.view().filmDatum, QDate(2026, 6, 24));
    logbuch->tageswechselResult = true;
    panels.fpFilmdatum_Spin(1);
    EXPECT_EQ(panels.view().filmDatum, QDate(2026, 6, 23));
    panels.fpFilmdatum_Spin(3);
    EXPECT_EQ(rec.calls, (QStringList{"FilmTageswechsel(2026-06-25)", "FilmTageswechsel(2026-06-23)"}));
}

}  // namespace
