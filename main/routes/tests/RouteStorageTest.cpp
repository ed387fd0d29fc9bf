// Route storage of clsRoute in tables Routen and Routenpunkte of a fresh database.
#include "main/routes/clsRoute.h"
#include "main/routes/tests/RouteTestSupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using routetest::GeoKartenautomat;

// Saves and loads through one route object and checks each result twice: in the tables by SQL and
// in the object by its getters. The object is built anew for each test and released before the
// database goes.
class RouteStorageTest : public routetest::DatabaseTest {
protected:
    void SetUp() override
    {
        routetest::DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        route = std::make_unique<clsRoute>(routetest::GeoEnv(ka));
        route->setConDB(con);
        route->Create(0, QStringLiteral("SEE"), false);
    }
    void TearDown() override
    {
        route.reset();
        routetest::DatabaseTest::TearDown();
    }
    // Fills the route from the names and saves it; an ID of -1 stores a new route, another one
    // replaces that route. Returns the ID that SaveDB left behind. The object keeps the points
    // afterwards, and some tests build on that.
    qint32 saveRoute(const QString& name, const QStringList& pointNames, qint32 id = -1)
    {
        route->Reset();
        for (int i = 0; i < pointNames.size(); ++i)
            route->AddPoint(9.0 + 0.1 * i, 54.0 + 0.01 * i, -1, pointNames.at(i));
        EXPECT_TRUE(route->SaveDB(name, id));
        return id;
    }
    // The stored route as text: name, then "nr:name@lg,bg" per point.
    QStringList stored(qint32 id)
    {
        // A missing route gives an empty list, so one comparison shows that neither the route row
        // nor a point is left. A stored route gives one line more than it has points.
        QStringList out = rows(QStringLiteral("SELECT bezeichnung FROM Routen WHERE ID = %1").arg(id));
        out << rows(QStringLiteral("SELECT WP_Nr, bezeichnung, Lg, Bg FROM Routenpunkte WHERE RouteID = %1 "
                                   "ORDER BY WP_Nr").arg(id));
        return out;
    }
    // The points as the object holds them, as "number:name", to set against what the tables hold.
    QStringList routePoints()
    {
        QStringList out;
        for (qint32 i = 0; i < route->NoPoint(); ++i) {
            double lg = 0, bg = 0, rwk = 0, d = 0;
            qint32 nr = 0;
            QString name;
            route->GetPointData(i, lg, bg, nr, name, rwk, d);
            out << QStringLiteral("%1:%2").arg(nr).arg(name);
        }
        return out;
    }

    GeoKartenautomat ka;
    std::unique_ptr<clsRoute> route;
};

TEST_F(RouteStorageTest, SaveLoadRoundTripForwardAndReversed)
{
    // Both names are longer than their columns take: route names are cut to 50 characters and
    // point names to 100, without the save failing.
    const QString longName = QString(60, QLatin1Char('N'));
    const qint32 id = saveRoute(longName, {QStringLiteral("A"), QString(120, QLatin1Char('p')), QStringLiteral("C")});
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT bezeichnung FROM Routen WHERE ID = ?"), {id}).toString(),
              QString(50, QLatin1Char('N')));
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(bezeichnung) FROM Routenpunkte WHERE WP_Nr = 2")).toInt(), 100);

    route->Reset();
    // Gives the object another name first, so that the name read below must come from the
    // database.
    route->setRoutenName(QStringLiteral("vorher"));
    ASSERT_TRUE(route->LoadDB(id, false));
    EXPECT_EQ(route->RoutenName(), QString(50, QLatin1Char('N')));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(route->Stand()).hasMatch()) << route->Stand().toStdString();
    EXPECT_EQ(routePoints(), QStringList({"1:A", "2:" + QString(100, QLatin1Char('p')), "3:C"}));

    // Loaded without a Reset in between: the load replaces the points and numbers them from 1 in
    // the reversed order.
    ASSERT_TRUE(route->LoadDB(id, true));
    EXPECT_EQ(routePoints(), QStringList({"1:C", "2:" + QString(100, QLatin1Char('p')), "3:A"}));

    // An empty route is stored as a route row without points.
    const qint32 leer = saveRoute(QStringLiteral("leer"), {});
    EXPECT_EQ(stored(leer), QStringList({"leer"}));
}

// A load is one change: a listener hears of it once, when the whole route is there; edits
// between BeginChange and EndChange (nested too) are one change, none when nothing changed.
TEST_F(RouteStorageTest, ALoadIsOneChangeAndSoAreTheEditsOfAChange)
{
    QStringList names;
    for (int i = 1; i <= 255; ++i)
        names << QStringLiteral("P%1").arg(i);
    const qint32 id = saveRoute(QStringLiteral("R"), names);
    route->Reset();
    QList<qint32> heard;
    // Notes the number of points at the moment of the signal. A signal sent too early would show a
    // smaller number, and one per point would show as a longer list.
    QObject::connect(route.get(), &clsRoute::DataChanged, [&] { heard << route->NoPoint(); });
    ASSERT_TRUE(route->LoadDB(id, false));
    EXPECT_EQ(heard, QList<qint32>{255});

    heard.clear();
    route->BeginChange();
    route->EndChange();
    EXPECT_TRUE(heard.isEmpty()) << "nothing changed";
    route->BeginChange();
    route->BeginChange();
    route->AddPoint(10.0, 55.0, -1, QStringLiteral("neu"));
    route->setRoutenName(QStringLiteral("Neu"));
    route->EndChange();
    EXPECT_TRUE(heard.isEmpty()) << "the outer change still runs";
    route->setPointName(0, QStringLiteral("erster"));
    route->DelPoint(1);
    route->EndChange();
    // One point was added and one deleted, so the count is 255 again; the four edits arrive as a
    // single signal once the outer EndChange is reached.
    EXPECT_EQ(heard, QList<qint32>{255});
    EXPECT_EQ(route->RoutenName(), QStringLiteral("Neu"));
    EXPECT_EQ(route->PointName(0), QStringLiteral("erster"));
    // Must not push the nesting depth below zero. The deletion after it shows this: it is heard at
    // once, with 254 points.
    route->EndChange();   // one too many changes nothing
    route->DelPoint(0);
    EXPECT_EQ(heard, (QList<qint32>{255, 254}));
}

TEST_F(RouteStorageTest, LoadOfAMissingIdChangesNothing)
{
    saveRoute(QStringLiteral("da"), {"x", "y"});
    // Attached after saving, so the signals raised while the route was filled are not counted.
    QSignalSpy spy(route.get(), &clsRoute::DataChanged);
    EXPECT_FALSE(route->LoadDB(4711, false));
    EXPECT_EQ(route->RoutenName(), QStringLiteral("da"));
    EXPECT_EQ(routePoints(), QStringList({"1:x", "2:y"}));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(RouteStorageTest, OverwriteGivesANewIdAndDeleteRemovesAll)
{
    const qint32 alt = saveRoute(QStringLiteral("alt"), {"a", "b"});
    // SaveDB takes the ID by reference and writes the new one into it; alt keeps the old one for
    // the comparison.
    qint32 id = alt;
    route->AddPoint(10, 55, -1, QStringLiteral("c"));
    ASSERT_TRUE(route->SaveDB(QStringLiteral("neu"), id));
    EXPECT_NE(id, alt);
    EXPECT_TRUE(stored(alt).isEmpty());
    // One line for the route and three for its points.
    EXPECT_EQ(stored(id).size(), 4);
    EXPECT_TRUE(route->DeleteDB(id));
    EXPECT_TRUE(stored(id).isEmpty());
    EXPECT_TRUE(route->DeleteDB(999));   // a missing route is no failure
}

// A trigger fails the k-th point insert: the overwrite is rolled back as a whole.
TEST_F(RouteStorageTest, FailingPointInsertLeavesTheStoredRouteUnchanged)
{
    const qint32 alt = saveRoute(QStringLiteral("alt"), {"a", "b", "c"});
    const QStringList vorher = stored(alt);
    // The first, a middle and the last of the four points, so the failure comes with none, some or
    // nearly all of the new rows already written.
    for (int k : {1, 2, 4}) {
        SCOPED_TRACE(k);
        // The trigger of the previous pass has to go first, because the new one has the same name.
        ASSERT_TRUE(con->Execute(QStringLiteral("DROP TRIGGER IF EXISTS kaputt")));
        ASSERT_TRUE(con->Execute(QStringLiteral(
            "CREATE TRIGGER kaputt BEFORE INSERT ON Routenpunkte WHEN NEW.WP_Nr = %1 "
            "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END").arg(k)));
        route->Reset();
        for (const char* n : {"p", "q", "r", "s"})
            route->AddPoint(8, 53, -1, QString::fromLatin1(n));
        qint32 id = alt;
        EXPECT_FALSE(route->SaveDB(QStringLiteral("neu"), id));
        // A failed save sets the ID to -1, so the caller does not keep one that looks freshly
        // stored.
        EXPECT_EQ(id, -1);
        EXPECT_EQ(stored(alt), vorher);
        // Counts over the whole tables, because stored(alt) would not notice rows left behind
        // under a new ID.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Routen")).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Routenpunkte")).toInt(), 3);
    }
    // A delete whose second command fails keeps the points.
    ASSERT_TRUE(con->Execute(QStringLiteral(
        "CREATE TRIGGER festhalten BEFORE DELETE ON Routen BEGIN SELECT RAISE(ABORT, 'nein'); END")));
    EXPECT_FALSE(route->DeleteDB(alt));
    EXPECT_EQ(stored(alt), vorher);
}

TEST_F(RouteStorageTest, ReloadedRouteAfterAFinishedOneIsGuidedFromPointZero)
{
    const qint32 id = saveRoute(QStringLiteral("R"), {"a", "b"});
    // Index 2 lies one past the last of the two points, which makes the route finished.
    route->SetPointNext(2, 0, 0);
    ASSERT_TRUE(route->Ende());
    route->Reset();
    ASSERT_TRUE(route->LoadDB(id, false));
    EXPECT_FALSE(route->Ende());
    bool init = false;
    EXPECT_FALSE(route->CheckPoint(8.9, 53.9, init));   // activates point 0
    EXPECT_EQ(route->PointNext(), 0);
    EXPECT_FALSE(route->Ende());
}

TEST_F(RouteStorageTest, RecordsetsForTheDialogs)
{
    const qint32 a = saveRoute(QStringLiteral("a"), {"1"});
    saveRoute(QStringLiteral("b"), {"1", "2"});
    modHVX::RecordsetPtr rs;
    // An ID of -1 asks for all routes, any other for that one. The same recordset variable is
    // handed in again for each query.
    ASSERT_TRUE(route->dyRouten(rs, -1));
    EXPECT_EQ(rs->RecordCount(), 2);
    ASSERT_TRUE(route->dyRouten(rs, a));
    EXPECT_EQ(rs->RecordCount(), 1);
    // The second route gets the next ID after a, since nothing else was stored in between. With
    // true its points come in descending order, so the first record is number 2.
    ASSERT_TRUE(route->dyRoutenpunkte(a + 1, rs, true));
    EXPECT_EQ(rs->Value(QStringLiteral("WP_Nr")).toInt(), 2);
}

}  // namespace
