// The demo's waypoint and route database: its content, and the canal route guided along the
// recorded demo trip.
#include "chartautomat/clsTrack.h"
#include "main/routes/clsRoute.h"
#include "testing/TestSupport.h"
#include "tools/demogeo/lib/DemoGeo.h"
#include "tools/demowp/lib/DemoWp.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

using DemoWpTest = helmtest::TempDirTest;

// Each row becomes one string with its columns joined by "|", which lets a whole result be
// compared with a list of literals. A query that cannot be opened gives an empty list, just like
// one without rows.
QStringList Zeilen(const modHVX::ConnectionPtr& con, const QString& sql)
{
    modHVX::RecordsetPtr rs;
    QStringList out;
    if (!modHVX::ADO_Open_RecordsetExt(con, rs, sql, true))
        return out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList z;
        for (int i = 0; i < rs->FieldCount(); ++i)
            z << rs->Value(i).toString();
        out << z.join(QLatin1Char('|'));
    }
    return out;
}

TEST_F(DemoWpTest, WaypointsAtThePlacesAndThreeRoutes)
{
    const QString db = path(QStringLiteral("WPundRouten.mdb"));
    ASSERT_TRUE(demowp::SchreibeDatenbank(db));
    EXPECT_FALSE(demowp::SchreibeDatenbank(db));   // never replaced
    modHVX::ConnectionPtr con;
    ASSERT_TRUE(modHVX::AdoOpenConnection(db, con, QString(), QString(), QString(), true));
    // The numbers start at 10000 and follow the order of demogeo::Orte(), so a place added or
    // moved there changes this list.
    EXPECT_EQ(Zeilen(con, QStringLiteral("SELECT wp_nummer, wp_name, wp_eigene, wp_selbst FROM Wegpunkte ORDER BY wp_nummer")),
              QStringList({"10000|Brunsbüttel|1|1", "10001|Rendsburg|1|1", "10002|Kiel-Holtenau|1|1", "10003|Cuxhaven|1|1",
                           "10004|Laboe|1|1", "10005|Eckernförde|1|1"}));
    // Sorting by stand checks the fixed stamps as well, since they alone put the routes in this
    // order. The canal's 11 points are ten from the 10 km steps and the end point.
    EXPECT_EQ(Zeilen(con, QStringLiteral("SELECT r.bezeichnung, COUNT(*) FROM Routen r JOIN Routenpunkte p ON p.RouteID = r.ID "
                                         "GROUP BY r.ID ORDER BY r.stand")),
              QStringList({"Nord-Ostsee-Kanal|11", "Kieler Förde - Eckernförde|5", "Cuxhaven - Brunsbüttel|4"}));
    // The same file content on every run.
    const QString zweite = path(QStringLiteral("zwei.mdb"));
    ASSERT_TRUE(demowp::SchreibeDatenbank(zweite));
    modHVX::ConnectionPtr con2;
    ASSERT_TRUE(modHVX::AdoOpenConnection(zweite, con2, QString(), QString(), QString(), true));
    // The explicit order makes the comparison independent of how the rows are stored. All columns
    // are compared, so the route ids have to agree too.
    const QString alle = QStringLiteral("SELECT * FROM Routenpunkte ORDER BY RouteID, WP_Nr");
    EXPECT_EQ(Zeilen(con, alle), Zeilen(con2, alle));
}

// Latitude and longitude of an RMC sentence.
bool RmcPosition(const QString& line, double& lg, double& bg)
{
    const QStringList f = line.split(QLatin1Char(','));
    // Matching the end of the first field accepts any talker, such as $GPRMC. Only status A counts
    // as a fix; for other lines lg and bg stay as they were.
    if (f.size() < 7 || !f[0].endsWith(QLatin1String("RMC")) || f[2] != QLatin1String("A"))
        return false;
    const double b = f[3].toDouble(), l = f[5].toDouble();
    // NMEA packs degrees and minutes into one number: 5352.5 is 53 degrees and 52.5 minutes, so 53
    // + 52.5 / 60 = 53.875.
    bg = std::floor(b / 100.0) + std::fmod(b, 100.0) / 60.0;
    lg = std::floor(l / 100.0) + std::fmod(l, 100.0) / 60.0;
    if (f[4] == QLatin1String("S"))
        bg = -bg;
    if (f[6] == QLatin1String("W"))
        lg = -lg;
    return true;
}

TEST(DemoWpRouteTest, TheReplayedTripPassesEveryCanalPointInOrder)
{
    // Relies on the canal being the first entry of Routen().
    const demowp::Route kanal = demowp::Routen().front();
    for (const demowp::Punkt& p : kanal.punkte)
        EXPECT_LT(demogeo::Kanal().abstandVon({p.lg, p.bg}), 50.0) << p.name.toStdString();

    routes::RouteObjectEnv env;
    // The factory has to be in place before the route is constructed with env.
    env.makeTrack = [] { return std::make_unique<clsTrack>(); };
    clsRoute route(env);
    route.Create(0, QStringLiteral("SEE"), false);
    for (const demowp::Punkt& p : kanal.punkte)
        route.AddPoint(p.lg, p.bg, -1, p.name);

    QFile log(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&log);
    std::vector<int> passiert;
    while (!in.atEnd()) {
        double lg = 0, bg = 0;
        // The line is read first in the condition on purpose: every pass must consume one, even
        // after the route has ended, or the loop would never reach the end of the log.
        if (!RmcPosition(in.readLine(), lg, bg) || route.Ende())
            continue;
        bool init = false;
        if (route.CheckPoint(lg, bg, init)) {
            // The index is recorded before SetPointNext moves on to the following point. After the
            // last point the next index lies one past the end, where Ende() is expected to be
            // true.
            passiert.push_back(route.PointNext());
            route.SetPointNext(route.PointNext() + 1, lg, bg);
        }
    }
    // Expects 0, 1, 2 and so on up to the last point, so a canal point that is missed, repeated or
    // passed out of order fails the comparison.
    std::vector<int> erwartet;
    for (int i = 0; i < int(kanal.punkte.size()); ++i)
        erwartet.push_back(i);
    EXPECT_EQ(passiert, erwartet);
    EXPECT_TRUE(route.Ende());
}

}  // namespace
