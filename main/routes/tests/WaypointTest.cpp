// The waypoint object: its table Wegpunkte (Save, Load, numbering, the question before an
// overwrite) and the waypoint exchange file "wp.txt" (line codec and table side).
#include "config/clsZRM3Cfg.h"
#include "main/routes/WaypointExchangeFile.h"
#include "main/routes/clsWegpunkt.h"
#include "main/routes/frmWPLaden.h"
#include "main/routes/tests/RouteTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#ifdef HELM_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Rhumb.hpp>
#endif

namespace {

// Each test runs against the database opened by the base fixture, with a fresh waypoint object
// wired to it. The helpers save points through that object, insert catalogue rows past it by SQL,
// and read the table back as text. A question from the object reaches no dialog: it is recorded in
// questions and answered with answerYes, so a test can check both whether the user would be asked
// and what each answer does.
class WaypointTest : public routetest::DatabaseTest {
protected:
    void SetUp() override
    {
        routetest::DatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // object would be built on a database that may not be open.
        if (HasFatalFailure())
            return;
        routes::RouteObjectEnv env = routetest::GeoEnv(ka);
        env.cfg = &cfg;
        // The callback captures this, so the object may ask only while the fixture lives.
        env.askYesNo = [this](const QString& title, const QString& text) {
            questions << title + QLatin1Char('|') + text;
            return answerYes;
        };
        wp = std::make_unique<clsWegpunkt>(env);
        wp->setConDB(con);
        wp->Create(false);
    }
    // The waypoint object goes first, while the connection it was given is still there.
    void TearDown() override
    {
        wp.reset();
        routetest::DatabaseTest::TearDown();
    }
    // SetPoint has to come first because Save stores the object's current point and returns false
    // when there is none. The 3 reappears in the table as the tag "3/", except for a MOB row,
    // whose tag is "0".
    bool save(double lg, double bg, const QString& name, bool mob = false)
    {
        wp->SetPoint(lg, bg, name);
        return wp->Save(name, 3, mob ? QStringLiteral("MOB-Funktion") : QStringLiteral("Ostsee"), mob);
    }
    // Both flags are 0, which marks a row as not the user's own. Latitude is bound before
    // longitude, following the column list and not the parameter order. A failed assertion here
    // ends only this helper, not the calling test.
    void catalogueRow(int nummer, double lg, double bg)
    {
        ASSERT_TRUE(con->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_nummer, wp_name, wp_breite_grad, "
                                                "wp_laenge_grad, wp_eigene, wp_selbst, Katalog) "
                                                "VALUES (?, 'Tonne', ?, ?, 0, 0, '1/')"),
                                 {nummer, bg, lg}));
    }
    // The name is the second sort key because a catalogue row and an own point can share a number,
    // as 10000 does in the numbering test.
    QStringList table()
    {
        return rows(QStringLiteral("SELECT wp_nummer, wp_name, wp_eigene, Katalog FROM Wegpunkte ORDER BY wp_nummer, wp_name"));
    }

    clsZRM3Cfg cfg;
    routetest::GeoKartenautomat ka;
    std::unique_ptr<clsWegpunkt> wp;
    QStringList questions;
    // With yes as the default, an unexpected question would not make a save fail, so tests that
    // expect none also check that questions is empty.
    bool answerYes = true;
};

TEST_F(WaypointTest, SavedColumnsFromThePosition)
{
    // Whole degrees keep the sign and minutes are positive: -33.5 gives -33, 30 and S. For -0.5
    // the whole degrees are 0 and carry no sign, so the letter S alone tells the side. Zero counts
    // as N and E.
    const struct {
        double lg, bg;
        const char* expected;   // g|m|dir (latitude) g|m|dir (longitude)
    } cases[] = {
        {-70.25, -33.5, "-33|30|S|-70|15|W"},
        {8.25, 54.5, "54|30|N|8|15|E"},
        {0.0, 0.0, "0|0|N|0|0|E"},
        {0.75, -0.5, "0|30|S|0|45|E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_TRUE(save(c.lg, c.bg, QStringLiteral("P")));
        // The filter takes latitude as %1 and longitude as %2. Exact comparison works because
        // these test values are short binary fractions that survive the conversion to text
        // unchanged.
        EXPECT_EQ(rows(QStringLiteral("SELECT wp_breite_g, wp_breite_m, wp_breite_dir, wp_laenge_g, wp_laenge_m, "
                                      "wp_laenge_dir FROM Wegpunkte WHERE wp_breite_grad = %1 AND wp_laenge_grad = %2")
                           .arg(c.bg).arg(c.lg)),
                  QStringList({QString::fromLatin1(c.expected)}));
    }
    // Any row will do, since all four were saved with the same group and flags. The text is "3/",
    // "Ostsee", 1 and 1 run together.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Katalog || wp_karte || wp_selbst || wp_eigene FROM Wegpunkte LIMIT 1"))
                  .toString(),
              QStringLiteral("3/Ostsee11"));
}

TEST_F(WaypointTest, NumbersOwnPointsAboveTheCatalogueAndAfterTheMobRow)
{
    catalogueRow(10, 9.0, 54.0);
    // The first own point therefore gets 10000 as well, so wp_nummer alone does not identify a
    // row.
    catalogueRow(10000, 9.9, 54.9);   // a catalogue number of that size does not count
    ASSERT_TRUE(save(9.5, 54.2, QStringLiteral("Anker / MOB"), true));
    ASSERT_TRUE(save(9.6, 54.3, QStringLiteral("erster")));
    ASSERT_TRUE(save(9.7, 54.4, QStringLiteral("zweiter")));
    // The MOB row a second time: overwritten without a question.
    ASSERT_TRUE(save(9.55, 54.25, QStringLiteral("Anker / MOB"), true));
    EXPECT_TRUE(questions.isEmpty());
    // The MOB row has number 0 and stays single after two saves. Own points start at 10000,
    // although the catalogue's 10 is the highest number below that, and go on with 10001.
    EXPECT_EQ(table(), QStringList({"0|Anker / MOB|1|0", "10|Tonne|0|1/", "10000|Tonne|0|1/", "10000|erster|1|3/",
                                    "10001|zweiter|1|3/"}));
    // The latitude of the second MOB save shows that the row was replaced and not merely kept.
    EXPECT_EQ(scalar(QStringLiteral("SELECT wp_breite_grad FROM Wegpunkte WHERE wp_nummer = 0")).toDouble(), 54.25);
    EXPECT_TRUE(wp->IsMOB());
}

TEST_F(WaypointTest, SavingOntoASelfMadePointAsksFirst)
{
    ASSERT_TRUE(save(9.5, 54.2, QStringLiteral("alt")));
    // No comes first, because it must leave the row "alt" in place for the yes round to overwrite.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        answerYes = yes;
        questions.clear();
        // Both coordinates are off by 0.0000005 degrees, half the window, so the saved point is
        // still found.
        wp->SetPoint(9.5000005, 54.1999995, QStringLiteral("neu"));
        EXPECT_EQ(wp->Save(QStringLiteral("neu"), 3, QStringLiteral("Ostsee"), false), yes);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions.first(), QStringLiteral("Frage|Wollen Sie den bereist existierenden Wegpunkt überschreiben?"));
        // After a yes the row keeps its number 10000 and takes the new name; after a no nothing
        // changes and Save returns false.
        EXPECT_EQ(table(), QStringList({yes ? "10000|neu|1|3/" : "10000|alt|1|3/"}));
    }
    // Beyond the window of 0.000001 degrees, and a catalogue point, are not found.
    questions.clear();
    catalogueRow(5, 9.6, 54.3);
    // Whichever of the two close positions the overwritten row now holds, this longitude is at
    // least 0.000002 degrees away, twice the window.
    ASSERT_TRUE(save(9.5 + 0.0000025, 54.2, QStringLiteral("daneben")));
    ASSERT_TRUE(save(9.6, 54.3, QStringLiteral("bei Tonne")));
    EXPECT_TRUE(questions.isEmpty());
    // Four rows: the overwritten point, the catalogue point, and the two saved beside them without
    // a question.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Wegpunkte")).toInt(), 4);
}

TEST_F(WaypointTest, PointLoadAndFlags)
{
    // The sevens are markers: a failed GetPointData must leave the caller's longitude as it was.
    double lg = 7, bg = 7, r = 7, d = 7;
    qint32 nr = 7;
    QString name = QStringLiteral("u");
    EXPECT_FALSE(wp->GetPointData(0, lg, bg, nr, name, r, d));
    EXPECT_EQ(lg, 7.0);
    EXPECT_FALSE(wp->Save(QStringLiteral("x"), 1, QStringLiteral("y"), false));   // no waypoint

    QSignalSpy spy(wp.get(), &clsWegpunkt::DataChanged);
    // The name differs from the MOB name only in case, and that is enough for the point not to
    // count as MOB.
    wp->SetPoint(1, 2, QStringLiteral("anker / mob"));
    EXPECT_FALSE(wp->IsMOB());
    EXPECT_TRUE(wp->WPChanged());
    wp->setWPChanged(false);
    ASSERT_TRUE(wp->SetInitPos(3, 4));
    ASSERT_TRUE(wp->GetInitPos(lg, bg));
    ASSERT_TRUE(save(9.5, 54.2, QStringLiteral("gespeichert")));
    // The initial position does not outlive the setting and saving of a real point.
    EXPECT_FALSE(wp->GetInitPos(lg, bg));
    wp->Reset();
    EXPECT_EQ(wp->NoPoint(), 0);
    const int vorLoad = spy.count();
    // An unknown number leaves the object empty and sends no DataChanged, so listeners are not
    // told of a change that did not happen.
    wp->Load(4711);
    EXPECT_EQ(spy.count(), vorLoad);
    EXPECT_EQ(wp->NoPoint(), 0);
    // 10000 is the number the single save above received in an otherwise empty table.
    wp->Load(10000);
    ASSERT_TRUE(wp->GetPointData(0, lg, bg, nr, name, r, d));
    EXPECT_EQ(name, QStringLiteral("gespeichert"));
    EXPECT_EQ(lg, 9.5);
    // The number handed back is 1, not the table's number 10000.
    EXPECT_EQ(nr, 1);
}

// ---- wp.txt -------------------------------------------------------------------------------

#ifdef HELM_HAVE_GEOGRAPHICLIB
// The waypoint list's distance order from a position on either side of the 180th meridian and
// beside it: the points within 100 km, nearest first, their offsets the chart automat's and
// their distances against GeographicLib's rhumb lines.
TEST_F(WaypointTest, DistanceOrderAcrossTheMeridianAgainstRhumbLines)
{
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    const struct Point {
        int nummer;
        double lg, bg;
    } points[] = {
        {1, -179.98, 10.0},   // 0.03° east over the meridian
        {2, 179.90, 10.0},    // 0.09° west
        {3, -179.50, 10.02},  // 0.51° east over the meridian
        {4, 179.99, 10.05},   // 3 sm north
        {5, 10.0, 54.0},      // far away
        {6, 178.5, 10.0},     // 1.49° west: beyond 100 km
    };
    for (const Point& p : points)
        catalogueRow(p.nummer, p.lg, p.bg);
    // The query named below has to be registered before it can be run.
    routes::RegisterWegpunktEntf();
    const struct Query {
        double lg, bg;
        QList<int> expected;
    } queries[] = {
        {179.99, 10.0, {1, 4, 2, 3}},
        {-179.99, 10.0, {1, 4, 2, 3}},
        {180.0, 10.0, {1, 4, 2, 3}},
        {179.3, 10.0, {2, 4, 1, 6}},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(testing::Message() << "from " << q.lg);
        modHVX::RecordsetPtr rs;
        qint64 affected = 0;
        ASSERT_TRUE(modHVX::ADO_GetFromCmd_Recordset(con, routes::kWegpunktEntf,
                                                     {q.lg, q.bg, 100000, QStringLiteral("0")}, rs,
                                                     affected));
        QList<int> got;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const int nummer = rs->Value(QStringLiteral("wp_nummer")).toInt();
            got << nummer;
            const double lg = rs->Value(QStringLiteral("wp_laenge_grad")).toDouble();
            const double bg = rs->Value(QStringLiteral("wp_breite_grad")).toDouble();
            const double dx = rs->Value(QStringLiteral("dx")).toDouble();
            const double dy = rs->Value(QStringLiteral("dy")).toDouble();
            double kdx = 0, kdy = 0;
            ka::VektorDifferenzSM(q.lg, q.bg, lg, bg, kdx, kdy);
            EXPECT_NEAR(dx, kdx, 1e-9) << nummer;
            EXPECT_NEAR(dy, kdy, 1e-9) << nummer;
            double s12 = 0, azi12 = 0;
            // GeographicLib takes latitude before longitude, the reverse of the order used
            // elsewhere here, and returns metres; dividing by 1852 gives nautical miles.
            rhumb.Inverse(q.bg, q.lg, bg, lg, s12, azi12);
            // The tolerance is one percent plus 0.01 sm, so that very short distances keep some
            // slack; at 30 sm it allows about 0.31.
            EXPECT_NEAR(std::hypot(dx, dy), s12 / 1852.0, 0.01 * s12 / 1852.0 + 0.01) << nummer;
        }
        // The numbers were collected in row order, so this one comparison checks both the radius
        // and the sorting.
        EXPECT_EQ(got, q.expected);
    }
}
#endif

TEST(WaypointLineTest, TheDocumentedLineAndItsReading)
{
    routes::WaypointFields f = {QStringLiteral("Ostsee"), QStringLiteral("Helgoland"), 54.0, 10.8, QStringLiteral("N"),
                                7.0, 53.4, QStringLiteral("E"), 54.18, 7.89};
    EXPECT_EQ(routes::WaypointLine(f), QStringLiteral("Ostsee;Helgoland;54;10,8;N;7;53,4;E;54,18;7,89"));
    // Minutes as the object computes them keep 15 digits at most.
    EXPECT_EQ(routes::WaypointNumberText((54.18 - 54.0) * 60.0), QStringLiteral("10,8"));

    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"Ostsee;Helgoland;54;10,8;N;7;53,4;E;54,18;7,89", true},
        {"Ostsee;Helgoland;54;10.8;N;7;53.4;E;54.18;7.89", true},
        {";;;;;;;;54,18;7,89", true},                // NULL columns
        {"a;b;54;10,8;N;7;53,4;E;54,18", false},     // nine fields
        {"a;b;x;10,8;N;7;53,4;E;54,18;7,89", false},  // no number
        {"a;b;54;10,8;N;7;53,4;E;;7,89", false},      // no position
        {"a;b;54;10,8;N;7;53,4;E;91;7,89", false},
        {"a;b;54;10,8;N;7;53,4;E;54,18;7,89;x", false},
        {"a;b;1.000,5;10,8;N;7;53,4;E;54,18;7,89", false},
        // Every number field within its column's range.
        {"a;b;1e300;10,8;N;7;53,4;E;54,18;7,89", false},   // degrees of latitude
        {"a;b;-91;10,8;S;7;53,4;E;54,18;7,89", false},
        {"a;b;-54;10,8;S;-7;53,4;W;-54,18;-7,89", true},   // signed whole degrees
        {"a;b;54;60;N;7;53,4;E;54,18;7,89", false},        // minutes of latitude
        {"a;b;54;-0,5;N;7;53,4;E;54,18;7,89", false},
        {"a;b;54;10,8;N;181;53,4;E;54,18;7,89", false},    // degrees of longitude
        {"a;b;54;10,8;N;7;1e300;E;54,18;7,89", false},     // minutes of longitude
        {"a;b;54;10,8;N;7;inf;E;54,18;7,89", false},
        {"a;b;54;10,8;N;7;53,4;E;54,18;180,5", false},
        {"a;b;90;0;N;180;0;E;90;180", true},              // the edges themselves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = routes::ParseWaypointLine(QString::fromUtf8(c.line));
        EXPECT_EQ(r.has_value(), c.ok);
        // Only rows with a northern position below the pole are compared with the sample values;
        // this leaves out the accepted rows with -54,18 and with 90.
        if (r && c.ok && (*r)[8].toDouble() > 0 && (*r)[8].toDouble() < 90) {
            EXPECT_EQ((*r)[8].toDouble(), 54.18);
            EXPECT_EQ((*r)[9].toDouble(), 7.89);
        }
    }
    const auto nulls = routes::ParseWaypointLine(QStringLiteral(";;;;;;;;54,18;7,89"));
    ASSERT_TRUE(nulls);
    // An empty number field has to come back as a real null. The text check below is weaker,
    // because Qt treats a null and an empty QString as equal.
    EXPECT_TRUE((*nulls)[2].isNull());
    EXPECT_EQ((*nulls)[0].toString(), QString());
}

TEST(WaypointLineTest, FileEncodings)
{
    const routes::WaypointFields f = {QStringLiteral("See"), QStringLiteral("Düne €"), 54.0, 10.8, QStringLiteral("N"),
                                      7.0, 53.4, QStringLiteral("E"), 54.18, 7.89};
    const QByteArray cp = routes::EncodeWaypointFile({f});
    // The file is written in the Windows code page, one byte each for ü (FC) and € (80), with CRLF
    // line ends.
    EXPECT_EQ(cp, QByteArray("See;D\xfcne \x80;54;10,8;N;7;53,4;E;54,18;7,89\r\n"));
    const auto fromCp = routes::DecodeWaypointFile(cp);
    ASSERT_TRUE(fromCp);
    EXPECT_EQ((*fromCp)[0][1].toString(), QStringLiteral("Düne €"));
    // The same text as UTF-8 with a bare LF is read too, so the decoder accepts both encodings and
    // both line ends.
    const auto fromUtf8 = routes::DecodeWaypointFile(QStringLiteral("See;Düne €;54;10,8;N;7;53,4;E;54,18;7,89\n").toUtf8());
    ASSERT_TRUE(fromUtf8);
    EXPECT_EQ((*fromUtf8)[0][1].toString(), QStringLiteral("Düne €"));
    int bad = 0;
    EXPECT_FALSE(routes::DecodeWaypointFile(cp + "kaputt\r\n" + cp, &bad));
    // One unreadable line rejects the whole file, and bad receives its number counted from 1: the
    // good line is 1, "kaputt" is 2.
    EXPECT_EQ(bad, 2);
    // Empty input decodes successfully to an empty list. Refusing to replace the table with
    // nothing is left to ImportFromFile, as the parameterised test at the end shows.
    EXPECT_TRUE(routes::DecodeWaypointFile(QByteArray())->empty());
}

TEST_F(WaypointTest, ExchangeFileRoundTripOfAFixtureTable)
{
    ASSERT_TRUE(save(9.5, 54.2, QStringLiteral("Anker / MOB"), true));
    ASSERT_TRUE(save(8.25, 54.5, QStringLiteral("Name mit\r\nUmbruch; und Semikolon")));
    ASSERT_TRUE(save(-0.5, 53.0, QStringLiteral("West")));
    // Nulls in a text and a number column must become empty fields in the file and nulls again
    // after the import.
    ASSERT_TRUE(con->Execute(QStringLiteral("UPDATE Wegpunkte SET wp_karte = NULL, wp_laenge_m = NULL WHERE wp_name = 'West'")));
    catalogueRow(20000, 9.0, 54.0);
    const QString file = path(QStringLiteral("wp.txt"));
    ASSERT_TRUE(wp->ExportToFile(file));
    const QByteArray bytes = helmtest::readFileBytes(file);
    // Three line ends for three own points: the catalogue row is left out, and the line break
    // inside the name did not survive to split its record.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    // The format has no quoting, so the break in the name becomes a space and the semicolon a
    // comma.
    EXPECT_TRUE(bytes.contains("Ostsee;Name mit Umbruch, und Semikolon;54;30;N;8;15;E;54,5;8,25\r\n"));
    EXPECT_TRUE(bytes.contains(";West;53;0;N;0;;W;53;-0,5\r\n"));

    const QStringList before = rows(QStringLiteral(
        "SELECT wp_karte, wp_name, wp_breite_g, wp_breite_m, wp_breite_dir, wp_laenge_g, wp_laenge_m, wp_laenge_dir, "
        "wp_breite_grad, wp_laenge_grad FROM Wegpunkte WHERE wp_eigene <> 0 ORDER BY wp_nummer"));
    ASSERT_TRUE(wp->ImportFromFile(file));
    // The name is the one value that does not come back unchanged, so its original spelling is put
    // back before comparing. Numbers and tags are left out of the query because the import assigns
    // new ones.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT wp_karte, wp_name, wp_breite_g, wp_breite_m, wp_breite_dir, wp_laenge_g, wp_laenge_m, "
                  "wp_laenge_dir, wp_breite_grad, wp_laenge_grad FROM Wegpunkte WHERE wp_eigene <> 0 ORDER BY wp_nummer"))
                  .join(QLatin1Char('\n'))
                  .replace(QStringLiteral("Name mit Umbruch, und Semikolon"), QStringLiteral("Name mit\r\nUmbruch; und Semikolon"))
                  .toStdString(),
              before.join(QLatin1Char('\n')).toStdString());
    // Numbered on from the highest number left (the catalogue's 20000), 32 bits; the tag by longitude.
    EXPECT_EQ(rows(QStringLiteral("SELECT wp_nummer, Katalog, wp_selbst FROM Wegpunkte WHERE wp_eigene <> 0 ORDER BY wp_nummer")),
              QStringList({"20001|1/|1", "20002|1/|1", "20003|2/|1"}));
}

TEST_F(WaypointTest, BadOrMissingFileLeavesTheTableUnchanged)
{
    ASSERT_TRUE(save(9.5, 54.2, QStringLiteral("eins")));
    ASSERT_TRUE(save(9.6, 54.3, QStringLiteral("zwei")));
    const QStringList before = table();
    const QString file = path(QStringLiteral("wp.txt"));
    // Good lines stand before and after the broken one, so an import that stored lines as it read
    // them would show up in the table.
    ASSERT_TRUE(helmtest::writeTextFile(file, "a;b;54;10,8;N;7;53,4;E;54,18;7,89\r\n"
                                              "a;kaputt;54;10,8\r\n"
                                              "c;d;54;10,8;N;7;53,4;E;54,18;7,89\r\n"));
    EXPECT_FALSE(wp->ImportFromFile(file));
    EXPECT_EQ(table(), before);
    EXPECT_FALSE(wp->ImportFromFile(path(QStringLiteral("fehlt.txt"))));
    EXPECT_EQ(table(), before);
    // No own waypoint: an empty file.
    ASSERT_TRUE(con->Execute(QStringLiteral("DELETE FROM Wegpunkte")));
    // The path still holds the three lines from above, so an empty result also proves that the old
    // content was replaced.
    ASSERT_TRUE(wp->ExportToFile(file));
    EXPECT_TRUE(helmtest::readFileBytes(file).isEmpty());
}

// A file that holds no waypoint, or cannot be read, replaces nothing.
struct LeereDatei {
    const char* name;
    const char* inhalt;   // nullptr: a folder in the file's place
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LeereDatei; failures then show the case's name.
void PrintTo(const LeereDatei& f, std::ostream* os) { *os << f.name; }

class WaypointOhneInhalt : public WaypointTest, public ::testing::WithParamInterface<LeereDatei> {};

TEST_P(WaypointOhneInhalt, LaesstDieEigenenWegpunkteStehen)
{
    ASSERT_TRUE(save(9.5, 54.2, QStringLiteral("eins")));
    ASSERT_TRUE(save(9.6, 54.3, QStringLiteral("zwei")));
    const QStringList before = table();
    const QString file = path(QStringLiteral("wp.txt"));
    // The empty string is not a null pointer, so the case "leer" writes a file of zero bytes and
    // only "ordner" creates a folder.
    if (GetParam().inhalt)
        ASSERT_TRUE(helmtest::writeTextFile(file, GetParam().inhalt));
    else
        ASSERT_TRUE(QDir().mkpath(file));
    EXPECT_FALSE(wp->ImportFromFile(file));
    EXPECT_EQ(table(), before);
}

// The last argument turns each case's name into part of the test name, so the names may hold only
// letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Dateien, WaypointOhneInhalt,
                         ::testing::Values(LeereDatei{"leer", ""}, LeereDatei{"nurByteOrderMark", "\xEF\xBB\xBF"},
                                           LeereDatei{"ordner", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
