// The man-over-board key on the real main window with the real waypoint object: the point is
// stored as the own row 0 of the program's waypoint and route database at the last fix.
#include "main/routes/clsWegpunkt.h"
#include "main/shell/tests/MainWindowFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Drives one key release through the started window twice, with a different fix each time, and
// after each reads the result back by SQL and from the waypoint object. The real object's factory
// goes in before start(), and the fix is set before each key event.
class MobWindowTest : public shelltest::MainWindowFixture {};

TEST_F(MobWindowTest, MobKeyStoresRowZeroAtTheLastFix)
{
    win->parts().makeWegpunkt = [](const routes::RouteObjectEnv& env) { return std::make_unique<clsWegpunkt>(env); };
    start();
    ASSERT_TRUE(win->state.conWPundRoutenDB);
    ASSERT_TRUE(win->state.conWPundRoutenDB->IsOpen());
    auto* wp = dynamic_cast<clsWegpunkt*>(win->state.oWegpunkt.get());
    ASSERT_NE(wp, nullptr);
    win->state.intBetriebsart = 0;
    win->state.intNavStatus = 0;
    // Both coordinates change between the rounds, so a row left over from the first press fails
    // the second. All four values are exact binary fractions, which lets the doubles be compared
    // without a tolerance.
    for (const auto& fix : {std::make_pair(9.25, 54.125), std::make_pair(9.5, 54.25)}) {
        win->state.letzterGpsFix = fix;
        win->activateWindow();
        win->setFocus();
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier);
        // sendEvent returns only after the event is handled, so the query can follow without
        // running the event loop.
        QApplication::sendEvent(win.get(), &up);
        modHVX::RecordsetPtr rs;
        // The filter is wp_eigene, not the number, so a second own row under another number would
        // raise the count to 2.
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(win->state.conWPundRoutenDB, rs,
                                                  QStringLiteral("SELECT wp_nummer, wp_name, wp_laenge_grad, "
                                                                 "wp_breite_grad, wp_karte, Katalog, wp_eigene "
                                                                 "FROM Wegpunkte WHERE wp_eigene <> 0"),
                                                  true));
        ASSERT_EQ(rs->RecordCount(), 1);   // the second press overwrites the row
        EXPECT_EQ(rs->Value(0).toInt(), 0);
        EXPECT_EQ(rs->Value(1).toString(), QStringLiteral("Anker / MOB"));
        EXPECT_EQ(rs->Value(2).toDouble(), fix.first);
        EXPECT_EQ(rs->Value(3).toDouble(), fix.second);
        EXPECT_EQ(rs->Value(4).toString(), QStringLiteral("MOB-Funktion"));
        EXPECT_EQ(rs->Value(5).toString(), QStringLiteral("0"));
        EXPECT_TRUE(wp->IsMOB());
        EXPECT_EQ(wp->NoPoint(), 1);
    }
}

}  // namespace
