// The route exchange file: the codec on bytes, and clsRoute's file members on a database.
#include "config/clsZRM3Cfg.h"
#include "main/routes/RouteExchangeFile.h"
#include "main/routes/clsRoute.h"
#include "main/routes/tests/RouteTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using routetest::GeoKartenautomat;

// Only joins the name to the routes folder of the test data; QDir::filePath does not look at the
// disk, so a missing golden file shows up where a test reads it.
QString golden(const char* name)
{
    return QDir(helmtest::testDataDir()).filePath(QStringLiteral("routes/") + QLatin1String(name));
}

// Gives each test a route bound to the test database, with its warnings collected in a list. Tests
// import or export through the route and then look at the tables by SQL or at the file byte by
// byte, so the result does not rest on the route object's own account alone.
class RouteFileTest : public routetest::DatabaseTest {
protected:
    void SetUp() override
    {
        routetest::DatabaseTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function. Without this test the route
        // would be built on a database that may not have been opened.
        if (HasFatalFailure())
            return;
        routes::RouteObjectEnv env = routetest::GeoEnv(ka);
        env.cfg = &cfg;
        // Title and text are joined by '|', so one string comparison covers both. The lambda
        // captures this, which ties the route's lifetime to the fixture's.
        env.warn = [this](const QString& t, const QString& x) { warnings << t + QLatin1Char('|') + x; };
        route = std::make_unique<clsRoute>(env);
        route->setConDB(con);
        route->Create(3, QStringLiteral("TEMP"), false);
    }
    void TearDown() override
    {
        // The route was given the connection and a callback into this fixture, so it goes before
        // the base class takes the database down. If SetUp returned early the pointer is still
        // null and reset() does nothing.
        route.reset();
        routetest::DatabaseTest::TearDown();
    }
    // One string per point with the columns joined by '|', such as "2|Rendsburg|9.6762|54.3052".
    // Sorting by RouteID first keeps the points of different routes apart.
    QStringList storedPoints()
    {
        return rows(QStringLiteral("SELECT WP_Nr, bezeichnung, Lg, Bg FROM Routenpunkte ORDER BY RouteID, WP_Nr"));
    }
    int storedRoutes() { return scalar(QStringLiteral("SELECT COUNT(*) FROM Routen")).toInt(); }

    // cfg and ka are declared before route because members are destroyed in reverse order: both
    // must outlive the object that was set up with them.
    clsZRM3Cfg cfg;
    GeoKartenautomat ka;
    std::unique_ptr<clsRoute> route;
    QStringList warnings;
};

TEST_F(RouteFileTest, GoldenFilesOfTheThreeVersionsImport)
{
    for (const char* f : {"route_v1.rte", "route_v2.rte", "route_v3.rte"}) {
        SCOPED_TRACE(f);
        // Each pass starts from an empty object and empty tables, since the queries below name no
        // route ID. With the first file's rows left in place, the second would show six points
        // instead of three.
        route->Reset();
        ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Routenpunkte")));
        ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Routen")));
        ASSERT_TRUE(route->ImportFromFile(golden(f), false));
        // The name field is 50 characters wide and the import keeps its padding: 17 characters of
        // text and 33 spaces. The point names below arrive without theirs.
        EXPECT_EQ(scalar(QStringLiteral("SELECT bezeichnung FROM Routen")).toString(),
                  QStringLiteral("Nord-Ostsee-Kanal") + QString(33, QLatin1Char(' ')));
        EXPECT_EQ(storedPoints(), QStringList({"1|Brunsbüttel Schleuse|9.1431|53.8915", "2|Rendsburg|9.6762|54.3052",
                                               "3|Kiel-Holtenau|10.1524|54.3663"}));
    }
    EXPECT_TRUE(warnings.isEmpty());
    const auto v2 = routes::DecodeRouteFile(helmtest::readFileBytes(golden("route_v2.rte")));
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->unit, QStringLiteral("km   "));
    EXPECT_EQ(v2->factor, 1.852);
    const auto v3 = routes::DecodeRouteFile(helmtest::readFileBytes(golden("route_v3.rte")));
    ASSERT_TRUE(v3);
    EXPECT_EQ(v3->stand, QStringLiteral("24.05.2003 14:30:00"));
}

// Three names try the line break rules and the cut to field width; the checks then walk through
// the file by offset, from the magic number to the stamp.
TEST_F(RouteFileTest, ExportLayout)
{
    route->AddPoint(9.5, 54.0, -1, QStringLiteral("A\r\nB"));
    route->AddPoint(9.6, 54.1, -1, QString(60, QLatin1Char('x')));
    route->AddPoint(9.7, 54.2, -1, QStringLiteral("C\rD"));
    route->setRoutenName(QString(60, QLatin1Char('R')));
    const QString file = path(QStringLiteral("r.rte"));
    ASSERT_TRUE(route->ExportToFile(file, 1.852, QStringLiteral("km")));
    const QByteArray b = helmtest::readFileBytes(file);
    // 4 bytes magic, 50 name, 1 count, three records of 66, 5 unit, 8 factor and 19 stamp: 55 +
    // 198 + 32 = 285.
    ASSERT_EQ(b.size(), 285);
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData()), 0x06B3F310u);
    EXPECT_EQ(b.mid(4, 50), QByteArray(50, 'R'));
    EXPECT_EQ(quint8(b.at(54)), 3);
    // A record holds longitude and latitude in 8 bytes each, then 50 bytes of name, so the name
    // starts 16 bytes in. The pair CR LF comes out as one space.
    EXPECT_EQ(b.mid(55 + 16, 50), QByteArray("A B") + QByteArray(47, ' '));
    EXPECT_EQ(b.mid(55 + 66 + 16, 50), QByteArray(50, 'x'));
    // A CR on its own vanishes without a space, unlike the pair above.
    EXPECT_EQ(b.mid(55 + 132 + 16, 50), QByteArray("CD") + QByteArray(48, ' '));
    EXPECT_EQ(b.mid(55 + 198, 5), QByteArray("km   "));
    double f = 0;
    // The factor starts at byte 258, which is not a multiple of 8. Reading it as a little-endian
    // integer and copying the bits into a double avoids both a misaligned access and a dependence
    // on the host's byte order.
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + 55 + 198 + 5);
    std::memcpy(&f, &bits, 8);
    EXPECT_EQ(f, 1.852);
    EXPECT_EQ(b.mid(266), QByteArray(19, ' '));   // never saved or loaded
}

TEST_F(RouteFileTest, RoundTripWithUmlautsAndACharacterOutsideTheCodePage)
{
    route->AddPoint(9.5, 54.0, -1, QStringLiteral("äöüß€"));
    route->AddPoint(9.6, 54.1, -1, QStringLiteral("Ω-Punkt"));
    route->AddPoint(9.7, 54.2, -1, QStringLiteral("Z"));
    route->setRoutenName(QStringLiteral("Fjord ÄÖÜ €"));
    const QString file = path(QStringLiteral("r.rte"));
    ASSERT_TRUE(route->ExportToFile(file, 1.0, QStringLiteral("sm")));
    route->Reset();
    ASSERT_TRUE(route->ImportFromFile(file, true));
    EXPECT_EQ(scalar(QStringLiteral("SELECT bezeichnung FROM Routen")).toString().trimmed(),
              QStringLiteral("Fjord ÄÖÜ €"));
    // The second argument true reverses the points, and they are numbered anew from 1. The euro
    // sign and the umlauts survive the file's code page, while the Ω is replaced by '?'.
    EXPECT_EQ(storedPoints(), QStringList({"1|Z|9.7|54.2", "2|?-Punkt|9.6|54.1", "3|äöüß€|9.5|54"}));
}

// The count is stored in a single byte, so 255 points are the most a file can announce. An export
// beyond that must fail without touching the disk.
TEST_F(RouteFileTest, PointCountLimit)
{
    const QString file = path(QStringLiteral("r.rte"));
    for (int i = 0; i < 255; ++i)
        route->AddPoint(9.0 + i * 0.001, 54.0, -1, QString());
    ASSERT_TRUE(route->ExportToFile(file, 1.0, QStringLiteral("sm")));
    // 87 is the fixed part, 55 bytes of head and 32 after the points; with 255 records that makes
    // 16917 bytes.
    EXPECT_EQ(QFileInfo(file).size(), 87 + 66 * 255);
    route->AddPoint(10, 55, -1, QString());
    const QString neu = path(QStringLiteral("neu.rte"));
    EXPECT_FALSE(route->ExportToFile(neu, 1.0, QStringLiteral("sm")));
    EXPECT_FALSE(QFile::exists(neu));
    // An existing file stays as it was.
    EXPECT_FALSE(route->ExportToFile(file, 1.0, QStringLiteral("sm")));
    EXPECT_EQ(QFileInfo(file).size(), 87 + 66 * 255);
    // The whole folder is listed so that a temporary file left beside the target by a refused
    // export would show as well.
    QStringList files = QDir(path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"WPundRouten.mdb", "r.rte"}));
    route->Reset();
    EXPECT_FALSE(route->ExportToFile(neu, 1.0, QStringLiteral("sm")));   // no points
}

// Takes the bytes by value, so the caller's array stays intact and each case starts from the same
// good file. The 8 bytes from offset on are overwritten and must lie inside the array. In the
// first record the longitude is at 55 and the latitude at 63.
QByteArray withDouble(QByteArray b, int offset, double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian(bits, b.data() + offset);
    return b;
}

TEST_F(RouteFileTest, DamagedFilesAreRefusedAndNothingIsStored)
{
    const QByteArray good = helmtest::readFileBytes(golden("route_v3.rte"));
    QByteArray count9 = good;
    // Nine points would need 55 + 9 * 66 = 649 bytes, more than this file of three points has.
    count9[54] = char(9);
    QByteArray count0 = good;
    count0[54] = char(0);
    QByteArray magic = good;
    magic[0] = char(0x11);
    // The longest file of the format (255 points), and one of 100,000 records: whatever the
    // count byte announces, a file longer than the longest is refused.
    routes::RouteFileRecord voll;
    for (int i = 0; i < 255; ++i)
        voll.points.push_back({9.0 + i * 0.001, 54.0, QStringLiteral("P%1").arg(i)});
    const QByteArray largest = routes::EncodeRouteFile(voll);
    ASSERT_EQ(largest.size(), routes::kMaxRouteFileBytes);
    // The head is taken over with its count of 255, followed by 100,000 records, 6,600,055 bytes
    // in all. The count byte alone looks valid here, so the refusal has to come from the length.
    QByteArray huge = largest.left(55);
    for (int i = 0; i < 100000; ++i)
        huge.append(largest.mid(55, 66));
    // The cuts are placed by the layout: byte 150 falls into the second record (121 to 186), byte
    // 280 into the stamp that starts at 266.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"wrong magic", magic},
        {"cut in the points", good.left(150)},
        {"cut in the stamp", good.left(280)},
        {"count beyond the data", count9},
        {"count 0", count0},
        {"latitude NaN", withDouble(good, 55 + 8, std::numeric_limits<double>::quiet_NaN())},
        {"longitude infinite", withDouble(good, 55 + 66, std::numeric_limits<double>::infinity())},
        {"latitude 91", withDouble(good, 55 + 8, 91.0)},
        {"longitude -180.5", withDouble(good, 55, -180.5)},
        {"empty file", QByteArray()},
        {"one byte beyond the longest file", largest + QByteArray(1, ' ')},
        {"100,000 records behind a full head", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the check below expects exactly one warning from this
        // file.
        warnings.clear();
        const QString file = path(QStringLiteral("bad.rte"));
        ASSERT_TRUE(helmtest::writeTextFile(file, c.bytes));
        route->Reset();
        EXPECT_FALSE(route->ImportFromFile(file, false));
        // A refusal leaves neither points in the object nor a row in the database, so nothing of a
        // half-read file remains.
        EXPECT_EQ(route->NoPoint(), 0);
        EXPECT_EQ(storedRoutes(), 0);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Dateifehler|Die Datei hat ein ungültiges Format")))
            << warnings.first().toStdString();
    }
    EXPECT_FALSE(route->ImportFromFile(path(QStringLiteral("fehlt.rte")), false));

    // The longest file itself imports all of its points.
    warnings.clear();
    const QString file = path(QStringLiteral("voll.rte"));
    ASSERT_TRUE(helmtest::writeTextFile(file, largest));
    route->Reset();
    EXPECT_TRUE(route->ImportFromFile(file, false));
    EXPECT_EQ(route->NoPoint(), 255);
    EXPECT_TRUE(warnings.isEmpty());
}

// Names from outside lose their control characters (ESC, TAB, line breaks, a C1 code); the
// other characters stay where they were.
TEST_F(RouteFileTest, ControlCharactersAreDroppedFromNames)
{
    QByteArray b = helmtest::readFileBytes(golden("route_v3.rte"));
    const QByteArray routeName = QByteArray("Elbe\x1b[31m\trot\x7f") + char(0x81);
    const QByteArray pointName = QByteArray("Bake\r\n\x07 7\x1b");
    // The replacement is filled up to exactly 50 bytes; a shorter one would shift every field
    // behind it. The route name takes 15 bytes and gets 35 spaces.
    b.replace(4, 50, routeName + QByteArray(50 - routeName.size(), ' '));
    b.replace(55 + 16, 50, pointName + QByteArray(50 - pointName.size(), ' '));
    const QString file = path(QStringLiteral("steuer.rte"));
    ASSERT_TRUE(helmtest::writeTextFile(file, b));
    route->Reset();
    ASSERT_TRUE(route->ImportFromFile(file, false));
    // Only the ESC byte itself goes; the printable "[31m" behind it stays. The tab is dropped, not
    // turned into a space.
    EXPECT_EQ(route->RoutenName().trimmed(), QStringLiteral("Elbe[31mrot"));
    EXPECT_EQ(route->PointName(0), QStringLiteral("Bake 7"));
    for (const QString& t : {route->RoutenName(), route->PointName(0), route->PointName(1)})
        for (QChar c : t)
            EXPECT_NE(c.category(), QChar::Other_Control) << t.toStdString();
}

TEST_F(RouteFileTest, ReadWithoutImportAndConversionOfTheOlderLayout)
{
    // ImportFromFile2 reports whether the file can be read and leaves the tables alone, as the
    // count of 0 below confirms.
    EXPECT_TRUE(route->ImportFromFile2(golden("route_v3.rte")));
    EXPECT_FALSE(route->ImportFromFile2(path(QStringLiteral("fehlt.rte"))));
    EXPECT_EQ(storedRoutes(), 0);
    const QString neu = path(QStringLiteral("konvertiert.rte"));
    ASSERT_TRUE(route->ImportFromFileAlt(golden("route_old.rte"), neu));
    const QByteArray b = helmtest::readFileBytes(neu);
    // 68 is the head of 55 plus unit and factor, 13 bytes: the converted file carries no stamp.
    EXPECT_EQ(b.size(), 68 + 2 * 66);
    const auto rec = routes::DecodeRouteFile(b);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->name.trimmed(), QStringLiteral("Alte Route"));
    ASSERT_EQ(rec->points.size(), 2u);
    EXPECT_EQ(rec->points[1].lg, 9.6762);
    EXPECT_EQ(rec->points[1].bg, 54.3052);
    EXPECT_EQ(rec->points[0].name, QString());
    // The converted names are 50 zero bytes instead of spaces, and the decoder turns them into an
    // empty string.
    EXPECT_EQ(b.mid(55 + 16, 50), QByteArray(50, '\0'));
}

}  // namespace
