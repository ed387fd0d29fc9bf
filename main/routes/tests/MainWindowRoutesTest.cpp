// The route and waypoint objects of the real main window: what the window makes of them at its
// start, and the man-over-board key with the real waypoint object, which stores the point as
// the own row 0 of the program's waypoint and route database at the last fix.
#include "main/navview/NavToolsWindow.h"
#include "main/routes/clsRoute.h"
#include "main/routes/clsWegpunkt.h"
#include "main/routes/frmRouteEdit.h"
#include "main/routes/frmRouteLoadSave.h"
#include "support/controls/FlexGrid.h"

#include <QLineEdit>
#include "main/routes/interfaces/testing/FakeRoute.h"
#include "main/shell/tests/MainWindowFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowRoutesTest : public shelltest::MainWindowFixture {};
using helmshell::CommandDialogs;

TEST_F(MainWindowRoutesTest, TheWindowMakesTheSeaAndTheInlandRoute)
{
    win->parts().makeRoute = [this](const routes::RouteObjectEnv& env) {
        EXPECT_NE(env.cfg, nullptr);
        EXPECT_TRUE(bool(env.askYesNo));
        return std::make_unique<testfakes::FakeRoute>(rec);
    };
    start();
    QStringList calls;
    for (const QString& c : rec.calls)
        if (c.startsWith(QLatin1String("Route.")))
            calls << c;
    EXPECT_EQ(calls, QStringList({"Route.conDB=obj", "Route.Create(0,SEE,true)", "Route.Reset",
                                  "Route.Create(1,KANAL,true)", "Route.Reset"}));
    ASSERT_TRUE(win->state.oRouteSee);
    ASSERT_TRUE(win->state.oRouteKanal);
}

TEST_F(MainWindowRoutesTest, MobKeyStoresRowZeroAtTheLastFix)
{
    win->parts().makeWegpunkt = [](const routes::RouteObjectEnv& env) { return std::make_unique<clsWegpunkt>(env); };
    start();
    ASSERT_TRUE(win->state.conWPundRoutenDB);
    ASSERT_TRUE(win->state.conWPundRoutenDB->IsOpen());
    auto* wp = dynamic_cast<clsWegpunkt*>(win->state.oWegpunkt.get());
    ASSERT_NE(wp, nullptr);
    win->state.intBetriebsart = 0;
    win->state.intNavStatus = 0;
    for (const auto& fix : {std::make_pair(9.25, 54.125), std::make_pair(9.5, 54.25)}) {
        win->state.letzterGpsFix = fix;
        win->activateWindow();
        win->setFocus();
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier);
        QApplication::sendEvent(win.get(), &up);
        modHVX::RecordsetPtr rs;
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

namespace {

// The route window from the window's set-up to its shut-down: made on the sea route, refilled
// on every change of the route while shown and at its showing after changes while hidden, sending through the GPS component, opened by "Routen_Anzeigen",
// destroyed by the unload.
TEST_F(MainWindowRoutesTest, RouteWindowFromSetUpToShutDown)
{
    win->parts().makeRoute = [](const routes::RouteObjectEnv& env) { return std::make_unique<clsRoute>(env); };
    win->fillRouteDialogs();
    start();
    routes::frmRouteEdit* edit = win->routeEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(edit->grid->Rows(), 1);
    // Hidden, the window is filled when it is shown, not at every change.
    win->state.oRouteSee->AddPoint(10.1, 54.3, -1, QStringLiteral("A"));
    win->state.oRouteSee->AddPoint(10.2, 54.4, -1, QStringLiteral("B"));
    EXPECT_EQ(edit->grid->Rows(), 1);
    EXPECT_TRUE(edit->gridStale());

    win->ExecuteCommand(QStringLiteral("Routen_Anzeigen"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->grid->Rows(), 3);
    EXPECT_EQ(edit->grid->TextMatrix(2, 5), QStringLiteral("B"));
    EXPECT_FALSE(edit->gridStale());
    // Shown, every change refills it at once.
    win->state.oRouteSee->setPointName(0, QStringLiteral("A2"));
    EXPECT_EQ(edit->grid->TextMatrix(1, 5), QStringLiteral("A2"));
    EXPECT_FALSE(edit->blnSenden());
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Route ansehen"));

    // Sending goes to the GPS component of the window.
    edit->Init(true);
    edit->dfWPNr->setText(QStringLiteral("3"));
    edit->dfRoutenNr->setText(QStringLiteral("2"));
    rec.calls.clear();
    edit->cmdToGPS_Click();
    EXPECT_EQ(rec.calls.filter(QStringLiteral("SendWPLRoute")), QStringList{QStringLiteral("SendWPLRoute(2,3,2)")});
    EXPECT_EQ(win->state.lngWPNummerImmerSenden, -1);

    win->UnloadHandler();
    EXPECT_EQ(win->routeEdit(), nullptr);
}

// A route of 255 points loaded through the route list into the sea route is one change: the
// program's two listeners (the shown route window and the plan fields) hear of it once each,
// with the whole route there.
TEST_F(MainWindowRoutesTest, A255PointLoadReachesEachListenerOnce)
{
    win->parts().makeRoute = [](const routes::RouteObjectEnv& env) { return std::make_unique<clsRoute>(env); };
    win->fillRouteDialogs();
    start();
    auto* see = qobject_cast<clsRoute*>(win->state.oRouteSee->eventSource());
    ASSERT_NE(see, nullptr);
    {
        routes::RouteObjectEnv env;
        env.cfg = win->state.objConfig;
        clsRoute quelle(env);
        quelle.setConDB(win->state.conWPundRoutenDB);
        quelle.Create(3, QStringLiteral("TEMP"), false);
        for (int i = 0; i < 255; ++i)
            quelle.AddPoint(9.0 + 0.002 * i, 54.0 + 0.001 * (i % 40), -1, QStringLiteral("P%1").arg(i + 1));
        qint32 id = -1;
        ASSERT_TRUE(quelle.SaveDB(QStringLiteral("Lang"), id));
    }
    // Route editing with the plan data shown, and the route window open.
    win->state.intBetriebsart = 1;
    win->state.intPlanModus = 3;
    QWidget* plan = win->controls.widget(QStringLiteral("pbPlandaten"));
    ASSERT_NE(plan, nullptr);
    plan->show();
    win->ExecuteCommand(QStringLiteral("Routen_Anzeigen"));
    routes::frmRouteEdit* edit = win->routeEdit();
    ASSERT_TRUE(edit->isVisible());

    // Each listener's work counted: the plan fields' handler (it asks for standby first), the
    // grid rows the route window fills, and what a third listener hears.
    QList<qint32> heard;
    QObject::connect(see, &clsRoute::DataChanged, [&] { heard << see->NoPoint(); });
    int planFieldRuns = 0;
    ASSERT_TRUE(win->navTools);
    const auto standby = win->navTools->hooks.standby;
    win->navTools->hooks.standby = [&] {
        ++planFieldRuns;
        return standby ? standby() : false;
    };
    int rowsFilled = 0;
    QObject::connect(edit->grid->model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { rowsFilled += last - first + 1; });
    routes::frmRouteLoadSave f(win->routeDialogEnv(), win.get());
    f.Init(routes::frmRouteLoadSave::Laden, see);
    f.show();
    const auto items = f.lstRouten->findItems(QStringLiteral("Lang"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    f.lstRouten->setCurrentItem(items[0]);
    QTest::mouseClick(f.lstRouten->viewport(), Qt::LeftButton, {}, f.lstRouten->visualItemRect(items[0]).center());
    ASSERT_EQ(f.grid->Rows(), 256) << "the preview";
    f.cmdLoad_Click();
    EXPECT_EQ(heard, QList<qint32>{255});
    EXPECT_EQ(planFieldRuns, 1) << "the plan fields once";
    EXPECT_EQ(rowsFilled, 255) << "one fill of the route window";
    EXPECT_TRUE(win->navTools->fields.planFields().messValue.endsWith(QStringLiteral("\n255")))
        << win->navTools->fields.planFields().messValue.toStdString();
    EXPECT_EQ(edit->grid->Rows(), 256);
    EXPECT_EQ(edit->grid->TextMatrix(255, 5), QStringLiteral("P255"));
    EXPECT_EQ(see->RoutenName(), QStringLiteral("Lang"));
    f.close();
    win->navTools->hooks.standby = standby;
}

// The program's window opens the real dialogs from every route and waypoint command.
TEST_F(MainWindowRoutesTest, EveryRouteCommandHasItsDialog)
{
    win->fillRouteDialogs();
    const CommandDialogs& d = win->parts().dialogs;
    EXPECT_TRUE(bool(d.showRouteEdit));
    EXPECT_TRUE(bool(d.showRouteLoadSave));
    EXPECT_TRUE(bool(d.showWPLaden));
    EXPECT_TRUE(bool(d.showWPSpeichern));
    EXPECT_TRUE(bool(d.showImportExport));
}

}  // namespace
