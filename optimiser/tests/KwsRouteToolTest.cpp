// The route tool: several points on the small network with the ring, the ship by option, and on
// the demo inland database by position; German messages and exit code 2 on bad input.
#include "KWSFixture.h"

#include "tools/demokanal/lib/DemoKanal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// The exit code and the JSON code are separate: rc tells whether the tool accepted its arguments,
// while the route's outcome stands in json. A run that finds no way still ends with rc 0 and
// carries code 3 in the JSON.
struct Aufruf {
    int rc = -1;
    QJsonObject json;
    QString fehler;
};

// Runs the tool to its end and collects both output streams. The wait is checked with EXPECT
// because a gtest ASSERT returns without a value and so cannot stand in a function that returns
// one; after a timeout of 60 seconds the test is marked as failed, but the code below still runs.
Aufruf Rufe(const QStringList& args)
{
    QProcess p;
    // HELM_BIN_DIR has to be a string literal, since it is joined with the next literal at compile
    // time.
    p.start(QStringLiteral(HELM_BIN_DIR "/kws_route"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    Aufruf a;
    a.rc = p.exitCode();
    // Output that is not a JSON object gives an empty object here, not an error; the bad-input
    // test relies on that when it asks for isEmpty().
    a.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    a.fehler = QString::fromLocal8Bit(p.readAllStandardError());
    return a;
}

// A missing field or one that is no array gives an empty vector, so a row without a route can
// expect {} whether the tool leaves the list out or writes it empty.
std::vector<qint32> Zahlen(const QJsonValue& v)
{
    std::vector<qint32> z;
    for (const QJsonValue& x : v.toArray())
        z.push_back(x.toInt());
    return z;
}

// The segments' from- and to-points.
std::vector<qint32> Strecken(const QJsonObject& o, const char* feld)
{
    // Takes one field from each segment in travel order; a segment lacking the field adds 0, which
    // then fails the comparison instead of shortening the list.
    std::vector<qint32> z;
    for (const QJsonValue& s : o.value("strecken").toArray())
        z.push_back(s.toObject().value(QLatin1String(feld)).toInt());
    return z;
}

}  // namespace

class KwsRouteToolTest : public KWSFixture {
protected:
    // Both networks are needed in each test: the rows mix points of the small network, such as 100
    // and 205, with points of the ring, such as 1102 and 1206.
    void SetUp() override
    {
        KWSFixture::SetUp();
        kleinesNetz();
        ringNetz();
    }
};

TEST_F(KwsRouteToolTest, SeveralPointsAsTheOptimiserReportsThem)
{
    struct Fall {
        const char* name;
        QStringList args;   // after the database
        // The "code" of the JSON, not the exit code: 1 with a route, 2 when start and end are on
        // one node, 3 without a way, -100 for a point off the network.
        int code;
        // punkte and knoten run in parallel, with -1 for a point that is at no node. von and nach
        // have one entry per segment, so one fewer than punkte.
        std::vector<qint32> punkte, knoten, von, nach;
        double km;
        int bein = 0;       // the leg at which the run stopped (codes 3 and -100)
        qint32 beinVon = 0, beinNach = 0;
    };
    // Several points can belong to one node: 110 and 200 are both node 2. That is why a segment
    // may end at 110 and the next begin at 200, while punkte names the node once. For the same
    // reason the leg from 110 to 200 adds nothing, and four points still give 15 km. Around the
    // ring, the 4 km from 1102 to 1110 and the 8 km on to 1206 add up to 12.
    const Fall faelle[] = {
        {"two points", {"100", "205"}, 1, {100, 110, 205}, {1, 2, 4}, {100, 200}, {110, 205}, 15},
        {"three points joined at a junction", {"100", "110", "205"}, 1, {100, 110, 205}, {1, 2, 4}, {100, 200},
         {110, 205}, 15},
        {"three points between junctions",
         {"103", "117", "205"},
         1,
         {103, 110, 117, 110, 205},
         {-1, 2, -1, 2, 4},
         {103, 110, 117, 200},
         {110, 117, 110, 205},
         26},
        {"four points with a leg on one node", {"100", "110", "200", "205"}, 1, {100, 110, 205}, {1, 2, 4},
         {100, 200}, {110, 205}, 15},
        {"around the ring and off it",
         {"1102", "1110", "1206"},
         1,
         {1102, 1100, 1110, 1112, 1206},
         {-1, 20, -1, 20, 21},
         {1102, 1112, 1110, 1200},
         {1100, 1110, 1112, 1206},
         12},
        {"the ring's direct way", {"1102", "1105"}, 1, {1102, 1105}, {-1, -1}, {1102}, {1105}, 3},
        {"second leg without a route", {"100", "120", "400", "404"}, 3, {}, {}, {}, {}, 0, 2, 120, 400},
        {"last leg behind a weir", {"100", "110", "300"}, 3, {}, {}, {}, {}, 0, 2, 110, 300},
        {"first leg under the low bridge", {"100", "120", "205", "--schiff", "5", "0", "0", "0"}, 3, {}, {}, {}, {}, 0,
         1, 100, 120},
        {"a point off the network", {"100", "120", "601"}, -100, {}, {}, {}, {}, 0, 2, 120, 601},
        {"one node", {"200", "110"}, 2, {}, {}, {}, {}, 0},
    };
    for (const Fall& f : faelle) {
        const Aufruf a = Rufe(QStringList{path("Kanal.mdb")} + f.args);
        // A failed start of the tool ends the whole test, as the fields below would say nothing;
        // the later checks are EXPECTs, so one wrong field does not hide the others.
        ASSERT_EQ(a.rc, 0) << f.name << ": " << a.fehler.toStdString();
        const QJsonObject& o = a.json;
        EXPECT_EQ(o.value("code").toInt(), f.code) << f.name;
        std::vector<qint32> route;
        // The points are the arguments before "--schiff". With 100, 120, 205 and the option behind
        // them, indexOf gives 3 and mid(0, 3) keeps the three points; without the option indexOf
        // is -1 and the full size is taken.
        for (const QString& p : f.args.mid(0, f.args.indexOf("--schiff") < 0 ? f.args.size() : f.args.indexOf("--schiff")))
            route.push_back(p.toInt());
        EXPECT_EQ(Zahlen(o.value("route")), route) << f.name;
        EXPECT_EQ(Zahlen(o.value("punkte")), f.punkte) << f.name;
        EXPECT_EQ(Zahlen(o.value("knoten")), f.knoten) << f.name;
        EXPECT_EQ(Strecken(o, "von"), f.von) << f.name;
        EXPECT_EQ(Strecken(o, "nach"), f.nach) << f.name;
        EXPECT_DOUBLE_EQ(o.value("km").toDouble(), f.km) << f.name;
        // The segments' lengths have to add up to the total that the tool reports; without a route
        // both sides are 0.
        double summe = 0;
        for (const QJsonValue& s : o.value("strecken").toArray())
            summe += s.toObject().value("km").toDouble();
        EXPECT_DOUBLE_EQ(summe, f.km) << f.name;
        // The leg, counted from 1, is reported just for a run that stopped on the way. Code 2 is
        // no such stop, so its row expects no "bein".
        if (f.bein) {
            const QJsonObject b = o.value("bein").toObject();
            EXPECT_EQ(b.value("nr").toInt(), f.bein) << f.name;
            EXPECT_EQ(b.value("von").toInt(), f.beinVon) << f.name;
            EXPECT_EQ(b.value("nach").toInt(), f.beinNach) << f.name;
        } else {
            EXPECT_FALSE(o.contains("bein")) << f.name;
        }
    }
}

TEST_F(KwsRouteToolTest, TheRingByTheTool)
{
    struct Fall {
        QStringList punkte;
        std::vector<qint32> von, nach;
        double km;
    };
    // Each way is listed with its reverse: the segments come in opposite order with their ends
    // swapped, and the distance stays the same. From 1102 the first segment ends at 1100 and the
    // second starts at 1112, because both points are on the ring's node; coming from 1110 the
    // change goes from 1112 to 1100.
    const Fall faelle[] = {
        {{"1102", "1110"}, {1102, 1112}, {1100, 1110}, 4},
        {{"1110", "1102"}, {1110, 1100}, {1112, 1102}, 4},
        {{"1102", "1206"}, {1102, 1200}, {1100, 1206}, 8},
        {{"1110", "1206"}, {1110, 1200}, {1112, 1206}, 8},
        {{"1206", "1102"}, {1206, 1100}, {1200, 1102}, 8},
        {{"1206", "1110"}, {1206, 1112}, {1200, 1110}, 8},
    };
    for (const Fall& f : faelle) {
        const Aufruf a = Rufe(QStringList{path("Kanal.mdb")} + f.punkte);
        ASSERT_EQ(a.rc, 0) << a.fehler.toStdString();
        EXPECT_EQ(a.json.value("code").toInt(), 1);
        EXPECT_EQ(Strecken(a.json, "von"), f.von) << f.punkte.join(' ').toStdString();
        EXPECT_EQ(Strecken(a.json, "nach"), f.nach) << f.punkte.join(' ').toStdString();
        EXPECT_DOUBLE_EQ(a.json.value("km").toDouble(), f.km) << f.punkte.join(' ').toStdString();
    }
}

TEST_F(KwsRouteToolTest, GermanMessagesAndExitCode2OnBadInput)
{
    struct Fall {
        QStringList args;
        const char* meldung;
    };
    // An existing file with foreign content, beside fehlt.mdb, which is never created: both must
    // end in the same message.
    helmtest::writeTextFile(path("kaputt.mdb"), "kein SQLite");
    // "--schiff" needs exactly four numbers and may appear once, otherwise the usage text comes. A
    // negative number is refused with the same message as a word. One point alone, no point and no
    // argument at all give the usage text too.
    const Fall faelle[] = {
        {{path("fehlt.mdb"), "100", "120"}, "kann nicht geöffnet werden"},
        {{path("kaputt.mdb"), "100", "120"}, "kann nicht geöffnet werden"},
        {{path("Kanal.mdb"), "100", "99999"}, "„99999“ gibt es in der Binnendatenbank nicht"},
        {{path("Kanal.mdb"), "100", "120", "hier"}, "„hier“ gibt es in der Binnendatenbank nicht"},
        {{path("Kanal.mdb"), "100", "120", "--schiff", "1", "x", "0", "0"}, "„x“ ist keine Zahl"},
        {{path("Kanal.mdb"), "100", "120", "--schiff", "1", "-2", "0", "0"}, "„-2“ ist keine Zahl"},
        {{path("Kanal.mdb"), "100", "120", "--schiff", "1", "0", "0"}, "Aufruf"},
        {{path("Kanal.mdb"), "100", "120", "--schiff", "1", "0", "0", "0", "--schiff", "1", "0", "0", "0"}, "Aufruf"},
        {{path("Kanal.mdb"), "100", "120", "--tiefe", "2"}, "Die Option „--tiefe“ gibt es nicht"},
        {{path("Kanal.mdb"), "100"}, "Aufruf"},
        {{path("Kanal.mdb")}, "Aufruf"},
        {{}, "Aufruf"},
    };
    for (const Fall& f : faelle) {
        const Aufruf a = Rufe(f.args);
        EXPECT_EQ(a.rc, 2) << f.args.join(' ').toStdString();
        // Just a part of the message is compared, so the text around it may change freely.
        EXPECT_TRUE(a.fehler.contains(QString::fromUtf8(f.meldung))) << a.fehler.toStdString();
        EXPECT_TRUE(a.json.isEmpty()) << f.args.join(' ').toStdString();
    }
}

// Needs no fixture network, as the test creates its own database in the temporary directory.
class KwsRouteToolDemoTest : public helmtest::TempDirTest {};

TEST_F(KwsRouteToolDemoTest, PositionsAndTheShipOnTheDemoDatabase)
{
    const QString db = path("Kanal.mdb");
    ASSERT_TRUE(demokanal::ErzeugeDemoKanal(db, 1));
    // Brunsbüttel's yacht harbour to the Kiel city harbour, by id and by position, for a small
    // motor boat: through the small Kiel lock.
    for (const QStringList& wege : {QStringList{"8", "255"}, QStringList{"53.8951,9.1400", "54.3240,10.1400"}}) {
        // The four numbers are height, draught, breadth and length, in the order of the ship table
        // in the optimiser's demo test.
        const Aufruf a = Rufe(QStringList{db} + wege + QStringList{"--schiff", "2.5", "1", "3", "9"});
        ASSERT_EQ(a.rc, 0) << a.fehler.toStdString();
        EXPECT_EQ(a.json.value("code").toInt(), 1);
        EXPECT_EQ(a.json.value("route").toArray().size(), 2);
        const QJsonArray strecken = a.json.value("strecken").toArray();
        // A chain of n segments touches n + 1 points, and each point has its entry in knoten.
        EXPECT_EQ(strecken.size() + 1, a.json.value("punkte").toArray().size());
        EXPECT_EQ(a.json.value("knoten").toArray().size(), a.json.value("punkte").toArray().size());
        // The small lock is recognised by its length limit of 125 on a segment. The motor boat of
        // length 9 must have such a segment; the ship of length 200 further down must have none.
        bool kleineSchleuse = false;
        for (const QJsonValue& s : strecken)
            kleineSchleuse |= s.toObject().value("laenge").toDouble() == 125;
        EXPECT_GT(a.json.value("km").toDouble(), 90);
        EXPECT_TRUE(kleineSchleuse);
    }
    // A big ship takes the big lock; the option may stand before the points.
    const Aufruf grosses = Rufe({db, "--schiff", "40", "9", "30", "200", "8", "255"});
    ASSERT_EQ(grosses.rc, 0) << grosses.fehler.toStdString();
    EXPECT_EQ(grosses.json.value("code").toInt(), 1);
    for (const QJsonValue& s : grosses.json.value("strecken").toArray())
        EXPECT_NE(s.toObject().value("laenge").toDouble(), 125);
}
