// The navigation tools as the real main window holds them, on the recording fakes: the wind
// instrument from the settings, the dead-reckoning end button, the replay panel driven by the
// logbook's events through its controls, and the cross-bearing command's refresh.
#include "logbook/interfaces/testing/FakeZRM3Logbuch.h"
#include "main/navview/NavToolsWindow.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/fpBtn.h"
#include "testing/TestSupport.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#ifdef HELM_HAVE_ZRM3LOGBUCH
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "logbook/window/frmLogFilmstart.h"
#include "logbook/window/frmLogbuch.h"
#include "support/controls/PulseClock.h"

#include <QTimer>
#endif

namespace {

using namespace shelltest;

// These tests start the real main window with fake components and work it from both sides: they
// send the logbook's events and look at the controls, then operate controls and look at the
// recorded calls. The settings are written before the window starts, because the wind instrument
// is created from them. After the start, tools points into the window, which owns it, and the
// controls are fetched by name.
class NavToolsWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A failed ASSERT in the base only leaves the base's SetUp, so it has to be asked for here
        // before the configuration is used.
        if (HasFatalFailure())
            return;
        cfg->lngWindLeft = 40;
        cfg->lngWindTop = 60;
        cfg->lngWindSize = 120;
        cfg->intWindLupe = 1;
        start();
        tools = win->navTools.get();
        ASSERT_NE(tools, nullptr);
    }
    QWidget* control(const char* name) { return win->controls.widget(QString::fromLatin1(name)); }

    helmnav::NavToolsWindow* tools = nullptr;
};

TEST_F(NavToolsWindowTest, WindInstrumentComesFromItsSettings)
{
    helmnav::ucWind* wind = tools->windlupe();
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->pos(), QPoint(40, 60));
    EXPECT_EQ(wind->UC_Size(), 120);
    EXPECT_FALSE(wind->isHidden());
    // A larger instrument is what the shut-down stores.
    QTest::mouseClick(wind, Qt::MiddleButton, {}, QPoint(3, 3));
    // One middle click enlarges the instrument by a fifth, 120 * 1.2 = 144, and the new size is in
    // the state at once, without waiting for the shut-down.
    EXPECT_EQ(win->state.ucWindlupe.size, 144);
}

TEST_F(NavToolsWindowTest, DeadReckoningEndButtonEndsIt)
{
    // Status and panel are set by hand, since the test needs only the look of a running dead
    // reckoning and no trip behind it.
    win->state.intNavStatus = 1;
    control("pbKoppelNav")->show();
    helmui::fpBtn* ende = win->controls.button(QStringLiteral("cmdKoppelNav_Ende"));
    ASSERT_NE(ende, nullptr);
    rec.calls.clear();
    // The button's signal is sent directly, so this checks its connection to the tools and not the
    // mouse handling.
    emit ende->Click();
    EXPECT_EQ(win->state.intNavStatus, 4);
    EXPECT_TRUE(control("pbKoppelNav")->isHidden());
    EXPECT_EQ(rec.count("Koppelnavigation_Beenden"), 1);
}

TEST_F(NavToolsWindowTest, ReplayPanelFollowsTheLogbookThroughItsControls)
{
    auto* log = dynamic_cast<testfakes::FakeZRM3Logbuch*>(win->state.komponenten.objLog.get());
    ASSERT_NE(log, nullptr);
    bool cancel = false;
    // cancel is passed by reference and read right after the signal, so the handler has to run
    // within the emit.
    emit log->events.FilmStart(250, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(control("pbFilm")->isHidden());
    auto* pos = qobject_cast<QScrollBar*>(control("hscrFilmpos"));
    auto* takt = qobject_cast<QScrollBar*>(control("hscrFilmtakt"));
    ASSERT_TRUE(pos && takt);
    EXPECT_EQ(pos->minimum(), 0);
    // The records are numbered from zero, so 250 of them end at 249.
    EXPECT_EQ(pos->maximum(), 249);
    EXPECT_EQ(takt->value(), 10);
    emit log->events.NavdataToernChanged(17, QDateTime(QDate(2026, 6, 24), QTime(9, 8, 7)), 54.3, 9.67,
                                         "A", 90, 5, 0, 0, 0, 0, 0, 3, 0, 17, 0, "Segeln");
    // The bar is set by the record and not by a user, yet it is the same control whose change is
    // sent to the logbook further down.
    EXPECT_EQ(pos->value(), 17);
    EXPECT_EQ(win->controls.label(QStringLiteral("lblFilmzeit"))->text(), "09:08:07");
    EXPECT_EQ(win->controls.label(QStringLiteral("lblFilminfo"))->text(), "Segeln");
    auto* datum = qobject_cast<helmui::DateTimeField*>(control("fpFilmdatum"));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->text(), "24.06.2026");

    // The user's controls reach the logbook.
    rec.calls.clear();
    // The fake has to agree to the change of day, otherwise the field would go on showing the
    // 24th.
    log->tageswechselResult = true;
    QTest::mouseClick(datum->upButton(), Qt::LeftButton);
    EXPECT_EQ(datum->text(), "25.06.2026");
    takt->setValue(15);
    pos->setValue(40);
    // Exactly one call for each control, in the order of use; an echo from a control that sets
    // another one would show up here. The tempo bar's 15 arrives as 5, because its middle value 10
    // stands for 0.
    EXPECT_EQ(rec.calls, (QStringList{"FilmTageswechsel(2026-06-25)", "FilmTaktzeit(5)",
                                      "FilmRecPosition(40)"}));

    emit log->events.FilmEnde();
    EXPECT_TRUE(control("pbFilm")->isHidden());
    EXPECT_FALSE(win->state.blnFilmFix);
}

// The logbook button shows its recording picture only while the recording stores its points:
// the logbook's word that storing failed or came back changes it at once.
TEST_F(NavToolsWindowTest, LogbookButtonFollowsWhetherPointsAreStored)
{
    auto* log = dynamic_cast<testfakes::FakeZRM3Logbuch*>(win->state.komponenten.objLog.get());
    helmui::fpBtn* knopf = win->controls.button(QStringLiteral("cmdLogbuch"));
    ASSERT_TRUE(log && knopf);
    const auto bild = [&] {
        // The button is put on its first cell, or on none if it has no cells, so that two images
        // differ by the picture and not by the cell last used.
        knopf->SetCellIndex(knopf->CellCount() > 0 ? 0 : -1);
        return knopf->Picture().toImage();
    };
    const auto melden = [&](qint16 status, bool gestoert) {
        // The fake's fields are set before the event, so a handler that asks the logbook instead
        // of using the event's argument finds the same answer.
        log->logbuchStatus = status;
        log->speicherungGestoert = gestoert;
        emit log->events.SpeicherzustandGeaendert(gestoert);
        return bild();
    };
    const QImage ruhend = melden(0, false);
    const QImage speichert = melden(2, false);
    // This comparison carries the two below: if both pictures were equal, they would pass without
    // showing anything.
    EXPECT_NE(speichert, ruhend);
    EXPECT_EQ(melden(2, true), ruhend) << "storing failed: no recording picture";
    EXPECT_EQ(melden(2, false), speichert) << "storing again";
}

TEST_F(NavToolsWindowTest, CrossBearingCommandShowsTheEmptyPanel)
{
    win->state.blnGPSFix = true;
    helmui::fpBtn* kreuz = win->controls.button(QStringLiteral("cmdKreuzpeilung"));
    ASSERT_NE(kreuz, nullptr);
    kreuz->SetValue(true);   // as the user presses it
    // The short wait lets the event loop run, so work the command has put off is done before the
    // panel is checked.
    QTest::qWait(20);
    ASSERT_TRUE(win->state.blnKreuzpeilung);
    EXPECT_FALSE(control("pbKreuzpeilung")->isHidden());
    // No bearing has been taken yet, so the label is hidden and the choice and the angle bar are
    // disabled, with the bar resting at 180.
    EXPECT_TRUE(control("lblPeil(0)")->isHidden());
    EXPECT_FALSE(control("optPeilPkt(1)")->isEnabled());
    EXPECT_FALSE(control("hscPeilWinkel")->isEnabled());
    EXPECT_EQ(qobject_cast<QScrollBar*>(control("hscPeilWinkel"))->value(), 180);
    kreuz->SetValue(false);
    QTest::qWait(20);
    EXPECT_FALSE(win->state.blnKreuzpeilung);
}

#ifdef HELM_HAVE_ZRM3LOGBUCH
// The replay panel of the running main window on the real logbook component, started as the
// skipper starts it: logbook, replay start, 20.06.2026 06:00, OK. The replay clock is the
// component's own clock stepped by hand (one step is 500 ms of replay).
class ReplayOnTheRealLogbook : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The factory is registered before start(), so that the window gets the real logbook; the
        // pointer is kept because the window's state will own it.
        registry.add<IZRM3Logbuch>(klasse::Logbuch, [this] {
            auto l = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
            log = l.get();
            return l;
        });
        start();
        ASSERT_NE(log, nullptr);
        // Messages of the logbook are collected in a list, which the checks print when something
        // fails.
        zrm3logbuch::Global().meldung = [this](QMessageBox::Icon, const QString& t, const QString&, bool) {
            meldungen << t;
        };
        auto c = std::make_unique<helmui::ManualPulseClock>();
        // The component owns the clock after the move, and the tests step it through this pointer.
        uhr = c.get();
        log->setFilmUhr(std::move(c));
        // The recorded morning: a point every 4 s from 06:00 on.
        modHVX::Transaction t(log->conLog);
        const QDateTime ab(QDate(2026, 6, 20), QTime(6, 0));
        // 300 points at 4 s reach from 06:00:00 to 06:19:56. The latitude is in degrees and
        // minutes, rising from 54° 18.0000' to 54° 18.0299', while the longitude stays the same.
        for (int i = 0; i < 300; ++i) {
            const QDateTime z = ab.addSecs(4 * i);
            ASSERT_TRUE(log->conLog->Execute(
                QStringLiteral("INSERT INTO GPRMC (TimeStamp, TrackKennung, Datum, Uhrzeit, Status, Breite, BreiteDir, "
                               "Laenge, LaengeDir, Speed, Heading, MagVar, MagRef, Art, GPS) VALUES "
                               "(?, 0, ?, ?, 'A', ?, 'N', '00940.2000', 'E', '5.0', '90.0', '1.0', 'E', 'M', 1)"),
                {zrm3logbuch::logdb::ZeitpunktText(z), z.toString(QStringLiteral("ddMMyy")),
                 z.toString(QStringLiteral("HHmmss")), QStringLiteral("5418.%1").arg(i, 4, 10, QLatin1Char('0'))}));
        }
        ASSERT_TRUE(t.Commit());
    }
    void TearDown() override
    {
        // A replay still running is ended before the base clears up. log may be null here, since
        // TearDown also runs when SetUp stopped early.
        if (log && log->iLogStatus == 1)
            log->FilmBeenden();
        MainWindowFixture::TearDown();
        // The handler refers to this fixture, while the global object lives on, so it must not
        // stay behind for the next test.
        zrm3logbuch::Global().meldung = {};
    }
    // The replay clock runs for `schritte` steps of 500 ms.
    void spielen(int schritte)
    {
        for (int i = 0; i < schritte; ++i)
            uhr->Tick();
        // After the steps the pending events are worked off, so the labels are up to date when a
        // check reads them.
        QApplication::processEvents();
    }
    // A press of a cell of the panel's button, held for a while, as the mouse does it.
    void druecke(helmui::fpBtn* b, int zelle)
    {
        const QPoint p = b->CellRect(zelle).center();
        QTest::mousePress(b, Qt::LeftButton, {}, p);
        // The last argument waits 150 ms before the release, which makes the press a held one.
        QTest::mouseRelease(b, Qt::LeftButton, {}, p, 150);
        QApplication::processEvents();
    }
    std::string filmzeit() { return win->controls.label(QStringLiteral("lblFilmzeit"))->text().toStdString(); }
    QWidget* control(const char* name) { return win->controls.widget(QString::fromLatin1(name)); }

    zrm3logbuch::clsZRM3Logbuch* log = nullptr;
    helmui::ManualPulseClock* uhr = nullptr;
    QStringList meldungen;
};

TEST_F(ReplayOnTheRealLogbook, StoppPausesTheReplayAndStartGoesOn)
{
    // The menu command below opens a modal window and does not return until it closes, so the
    // steps inside it are queued beforehand and run from that window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<zrm3logbuch::frmLogbuch*>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no logbook window";
            return;
        }
        // Queued before the replay button is pressed, for the same reason: the button opens the
        // start dialog, which blocks in turn.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<zrm3logbuch::frmLogFilmstart*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no replay start dialog";
                return;
            }
            d->txtDatum->setDate(QDate(2026, 6, 20));
            d->txtUhrzeit->setTime(QTime(6, 0));
            d->cmdOk_Click();
        });
        f->cmdMenu[5]->SetValue(true);  // the replay button pressed
        // If the logbook window is still open, the replay has not started; it is closed here,
        // since the menu command would otherwise never return and the test would hang.
        if (f->isVisible()) {
            ADD_FAILURE() << "the replay did not start";
            f->cmdMenu_Click(9);
        }
    });
    win->ExecuteCommand(QStringLiteral("Logbuch"));  // the menu command
    ASSERT_EQ(log->iLogStatus, 1) << meldungen.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(control("pbFilm")->isHidden());
    helmui::fpBtn* film = win->controls.button(QStringLiteral("cmdFilm"));
    ASSERT_NE(film, nullptr);

    spielen(4);
    EXPECT_EQ(filmzeit(), "06:00:12");
    // "Stopp": the replay clock stands for 10 s.
    druecke(film, 0);
    EXPECT_EQ(log->FilmStatus(), 2);
    // Twenty steps at one 4 s point each would have brought a running replay to 06:01:32, so the
    // unchanged time is clear proof of the pause.
    spielen(20);
    EXPECT_EQ(filmzeit(), "06:00:12");
    // "Start": it goes on from there.
    druecke(film, 1);
    EXPECT_EQ(log->FilmStatus(), 1);
    // One step leads to the next point, 4 s on, and two more to 06:00:24: the steps made during
    // the pause are neither caught up nor is a point left out.
    spielen(1);
    EXPECT_EQ(filmzeit(), "06:00:16");
    spielen(2);
    EXPECT_EQ(filmzeit(), "06:00:24");
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
}
#endif

}  // namespace
