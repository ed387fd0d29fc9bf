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

namespace {

using namespace shelltest;

class NavToolsWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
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
    EXPECT_EQ(win->state.ucWindlupe.size, 144);
}

TEST_F(NavToolsWindowTest, DeadReckoningEndButtonEndsIt)
{
    win->state.intNavStatus = 1;
    control("pbKoppelNav")->show();
    helmui::fpBtn* ende = win->controls.button(QStringLiteral("cmdKoppelNav_Ende"));
    ASSERT_NE(ende, nullptr);
    rec.calls.clear();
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
    emit log->events.FilmStart(250, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(control("pbFilm")->isHidden());
    auto* pos = qobject_cast<QScrollBar*>(control("hscrFilmpos"));
    auto* takt = qobject_cast<QScrollBar*>(control("hscrFilmtakt"));
    ASSERT_TRUE(pos && takt);
    EXPECT_EQ(pos->minimum(), 0);
    EXPECT_EQ(pos->maximum(), 249);
    EXPECT_EQ(takt->value(), 10);
    emit log->events.NavdataToernChanged(17, QDateTime(QDate(2026, 6, 24), QTime(9, 8, 7)), 54.3, 9.67,
                                         "A", 90, 5, 0, 0, 0, 0, 0, 3, 0, 17, 0, "Segeln");
    EXPECT_EQ(pos->value(), 17);
    EXPECT_EQ(win->controls.label(QStringLiteral("lblFilmzeit"))->text(), "09:08:07");
    EXPECT_EQ(win->controls.label(QStringLiteral("lblFilminfo"))->text(), "Segeln");
    auto* datum = qobject_cast<helmui::DateTimeField*>(control("fpFilmdatum"));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->text(), "24.06.2026");

    // The user's controls reach the logbook.
    rec.calls.clear();
    log->tageswechselResult = true;
    QTest::mouseClick(datum->upButton(), Qt::LeftButton);
    EXPECT_EQ(datum->text(), "25.06.2026");
    takt->setValue(15);
    pos->setValue(40);
    EXPECT_EQ(rec.calls, (QStringList{"FilmTageswechsel(2026-06-25)", "FilmTaktzeit(5)",
                                      "FilmRecPosition(40)"}));

    emit log->events.FilmEnde();
    EXPECT_TRUE(control("pbFilm")->isHidden());
    EXPECT_FALSE(win->state.blnFilmFix);
}

TEST_F(NavToolsWindowTest, CrossBearingCommandShowsTheEmptyPanel)
{
    win->state.blnGPSFix = true;
    helmui::fpBtn* kreuz = win->controls.button(QStringLiteral("cmdKreuzpeilung"));
    ASSERT_NE(kreuz, nullptr);
    kreuz->SetValue(true);   // as the user presses it
    QTest::qWait(20);
    ASSERT_TRUE(win->state.blnKreuzpeilung);
    EXPECT_FALSE(control("pbKreuzpeilung")->isHidden());
    EXPECT_TRUE(control("lblPeil(0)")->isHidden());
    EXPECT_FALSE(control("optPeilPkt(1)")->isEnabled());
    EXPECT_FALSE(control("hscPeilWinkel")->isEnabled());
    EXPECT_EQ(qobject_cast<QScrollBar*>(control("hscPeilWinkel"))->value(), 180);
    kreuz->SetValue(false);
    QTest::qWait(20);
    EXPECT_FALSE(win->state.blnKreuzpeilung);
}

}  // namespace
