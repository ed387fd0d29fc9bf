// The optimisation on the small fixture network: result codes, events, the route's points, the
// graph after every run, cancelling, refusals and a network that does not load.
#include "KWSFixture.h"

#include "support/AppTitle.h"

#include <QFile>

namespace {

// What one run sent and what could be fetched after it. The events fill code, optimiere and fehler
// while StartKWS runs; punkte, von, nach and hatErgebnis come from GetOptimizerResult afterwards
// and can therefore belong to an earlier run.
struct Lauf {
    bool ergebnis = false;
    int code = -999;                          // -999: no KWSOptimizerFinished
    // The two numbers of each Optimiere event in the order of arrival; the second is the number of
    // route points, and the first climbs towards it.
    std::vector<std::pair<int, int>> optimiere;
    QStringList fehler;
    std::vector<qint32> punkte, von, nach;
    bool hatErgebnis = false;
};

}  // namespace

class ZRM3KWSRouteTest : public KleinesNetzTest {
protected:
    // Runs one optimisation and gathers its events. StartKWS works synchronously: the finish code
    // has to be there when it returns, because the handlers are cut right afterwards. Taking the
    // route by value gives the call a vector of its own, so the tables of the tests stay as
    // written.
    Lauf lauf(std::vector<qint32> route)
    {
        Lauf l;
        auto c1 = QObject::connect(kws.get(), &helmshell::KWSEvents::KWSOptimizerFinished,
                                   [&](qint16 code, const QString& m) {
                                       // The code still has its start value only at the first
                                       // finish event, so a second one in the same run fails here.
                                       EXPECT_EQ(l.code, -999);
                                       EXPECT_EQ(m, QStringLiteral("MELDUNG"));
                                       l.code = code;
                                   });
        auto c2 = QObject::connect(kws.get(), &helmshell::KWSEvents::Optimiere,
                                   [&](qint32 a, qint32 b) { l.optimiere.push_back({a, b}); });
        auto c3 = QObject::connect(kws.get(), &helmshell::KWSEvents::KWSRuntimeError,
                                   [&](qint32 nr, const QString& t) { l.fehler << QStringLiteral("%1 %2").arg(nr).arg(t); });
        QDateTime start(QDate(2026, 6, 1), QTime(8, 0));
        l.ergebnis = kws->StartKWS(route, start);
        // The handlers hold references to the local l. Left connected, they would write into a
        // dead object at the next run on the same kws.
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        QObject::disconnect(c3);
        QDateTime d;
        // Asked after failed runs as well, since the result of the last successful run has to stay
        // available.
        l.hatErgebnis = kws->GetOptimizerResult(l.punkte, l.von, l.nach, d);
        // Points between two network nodes get a helper node for the time of the run. Comparing
        // with the loaded graph after every run shows that the helpers and their connections are
        // gone again, whatever the outcome was.
        EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen)) << "graph changed by the run";
        return l;
    }
};

TEST_F(ZRM3KWSRouteTest, LoadsTheNetworkOnce)
{
    EXPECT_EQ(kws->Graph().AnzahlKnoten(), 13);
    // Connections carry node IDs, while Knoten() takes an index, so KnotenIndex has to translate
    // the ID first.
    const kws::clsKnoten& b = kws->Graph().Knoten(kws->Graph().KnotenIndex(2));
    ASSERT_EQ(b.AnzahlZweige(), 3);
    EXPECT_EQ(b.ZweigZweigID(0), 1);
    EXPECT_EQ(b.Verbindung(0).KWSKnotenID_Nach, 1);
    EXPECT_EQ(b.Verbindung(0).Hoehe, 4.5);
    EXPECT_EQ(b.Verbindung(2).Hoehe, -1.0);   // NULL: no limit
    EXPECT_EQ(b.Verbindung(1).Tiefe, 2.5);
    // A second call answers True and must neither append the nodes again nor change the
    // connections.
    EXPECT_TRUE(kws->InitNetzwerk());
    EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen));
}

// Each row is a complete run. Code 1 is a route, 2 a route whose points all lie at one place, 0
// fewer than two points, 3 a leg without a way for this ship, and -100 a point that cannot be
// attached to the network.
TEST_F(ZRM3KWSRouteTest, CodesEventsAndPointsByTable)
{
    struct Fall {
        const char* name;
        std::vector<qint32> route;
        // The ship's height. With 5 the ship does not fit under the bridge of 4.5 between the
        // points 103 and 107; with 0 no bridge stops it.
        double hoehe;
        int code;
        std::vector<std::pair<int, int>> optimiere;
        // Segment i runs from von[i] to nach[i] on one waterway. At a change of waterway the two
        // numbers differ although the place is the same: 100 to 205 arrives at 110 and goes on
        // from 200, both points of node 2, and punkte names only the 110 where the segment ended.
        std::vector<qint32> punkte, von, nach;   // when the code is 1
    };
    using O = std::vector<std::pair<int, int>>;
    // Progress starts with {0, n}, counts one up after each leg that was found and closes with {n,
    // n}. A leg without a way jumps to the end: with four points and the second leg blocked the
    // events are {0, 4}, {1, 4}, {4, 4}. A point that cannot be attached ends the run after {0, n}
    // alone, with no closing event.
    const Fall faelle[] = {
        {"along one waterway", {100, 120}, 0, 1, O{{0, 2}, {1, 2}, {2, 2}}, {100, 110, 120}, {100, 110}, {110, 120}},
        {"onto another waterway", {100, 205}, 0, 1, O{{0, 2}, {1, 2}, {2, 2}}, {100, 110, 205}, {100, 200}, {110, 205}},
        {"backwards", {205, 100}, 0, 1, O{{0, 2}, {1, 2}, {2, 2}}, {205, 200, 100}, {205, 110}, {200, 100}},
        {"two points of one stretch", {103, 107}, 0, 1, O{{0, 2}, {1, 2}, {2, 2}}, {103, 107}, {103}, {107}},
        {"between stretches", {103, 117}, 0, 1, O{{0, 2}, {1, 2}, {2, 2}}, {103, 110, 117}, {103, 110}, {110, 117}},
        {"legs joined", {100, 110, 205}, 0, 1, O{{0, 3}, {1, 3}, {2, 3}, {3, 3}}, {100, 110, 205}, {100, 200}, {110, 205}},
        {"first leg on one node", {100, 100, 120}, 0, 1, O{{0, 3}, {1, 3}, {2, 3}, {3, 3}}, {100, 110, 120}, {100, 110}, {110, 120}},
        {"last leg on one node", {100, 120, 120}, 0, 1, O{{0, 3}, {1, 3}, {2, 3}, {3, 3}}, {100, 110, 120}, {100, 110}, {110, 120}},
        {"same node", {100, 100}, 0, 2, O{{0, 2}, {1, 2}, {2, 2}}, {}, {}, {}},
        {"junction points of one node", {200, 110}, 0, 2, O{{0, 2}, {1, 2}, {2, 2}}, {}, {}, {}},
        {"one waterway position", {103, 103}, 0, 2, O{{0, 2}, {1, 2}, {2, 2}}, {}, {}, {}},
        {"one point", {100}, 0, 0, O{{0, 1}, {1, 1}}, {}, {}, {}},
        {"no point", {}, 0, 0, O{{0, 0}, {0, 0}}, {}, {}, {}},
        {"behind a weir", {100, 300}, 0, 3, O{{0, 2}, {2, 2}}, {}, {}, {}},
        {"weir inside", {300, 304}, 0, 3, O{{0, 2}, {2, 2}}, {}, {}, {}},
        {"not joined", {100, 400}, 0, 3, O{{0, 2}, {2, 2}}, {}, {}, {}},
        {"second of three legs without a way", {100, 120, 400, 404}, 0, 3, O{{0, 4}, {1, 4}, {4, 4}}, {}, {}, {}},
        {"under the low bridge", {100, 120}, 5, 3, O{{0, 2}, {2, 2}}, {}, {}, {}},
        {"bridge between two points", {103, 107}, 5, 3, O{{0, 2}, {2, 2}}, {}, {}, {}},
        {"bridge on the far side only", {103, 100}, 5, 1, O{{0, 2}, {1, 2}, {2, 2}}, {103, 100}, {103}, {100}},
        {"bridge behind the point", {107, 120}, 5, 1, O{{0, 2}, {1, 2}, {2, 2}}, {107, 110, 120}, {107, 110}, {110, 120}},
        {"unknown point", {100, 99999}, 0, -100, O{{0, 2}}, {}, {}, {}},
        {"beyond the last network point", {100, 601}, 0, -100, O{{0, 2}}, {}, {}, {}},
        {"no stretch between the network points", {705, 710}, 0, -100, O{{0, 2}}, {}, {}, {}},
    };
    for (const Fall& f : faelle) {
        // Set for every row, so that the height of 5 does not carry over into the rows after it.
        schiff(f.hoehe);
        const Lauf l = lauf(f.route);
        EXPECT_TRUE(l.ergebnis) << f.name;
        EXPECT_EQ(l.code, f.code) << f.name;
        EXPECT_EQ(l.optimiere, f.optimiere) << f.name;
        EXPECT_TRUE(l.fehler.isEmpty()) << f.name << ": " << l.fehler.join('|').toStdString();
        // After any other code the vectors still hold the route of an earlier row, so there is
        // nothing to compare.
        if (f.code == 1) {
            EXPECT_EQ(l.punkte, f.punkte) << f.name;
            EXPECT_EQ(l.von, f.von) << f.name;
            EXPECT_EQ(l.nach, f.nach) << f.name;
        }
    }
}

// The first run has to come before any success, as only then can there be no result. After that
// the route 100 to 205 must outlive every run that ends with another code.
TEST_F(ZRM3KWSRouteTest, OnlyARunThatFindsARouteReplacesTheResult)
{
    EXPECT_FALSE(lauf({100, 100}).hatErgebnis);   // nothing found yet
    const Lauf gut = lauf({100, 205});
    ASSERT_EQ(gut.code, 1);
    // The three runs end with 3, 2 and -100. In the first one the leg 100 to 120 is found before
    // the leg to 400 fails, so a partly built route must not show up in the result either.
    for (const std::vector<qint32>& r : {std::vector<qint32>{100, 120, 400}, {100, 100}, {100, 99999}}) {
        const Lauf l = lauf(r);
        EXPECT_NE(l.code, 1);
        EXPECT_EQ(l.punkte, gut.punkte);
        EXPECT_EQ(l.nach, gut.nach);
    }
}

// Node 15 has no junction point on waterway 9, so the segment cannot be given a point number.
// StartKWS still answers True, but the run ends with error 1744 instead of a finish event, and a
// caller that waits only for the finish would wait in vain.
TEST_F(ZRM3KWSRouteTest, AJunctionWithoutItsPointIsAnErrorWithoutFinish)
{
    const Lauf l = lauf({900, 1000});
    EXPECT_TRUE(l.ergebnis);
    EXPECT_EQ(l.code, -999);
    ASSERT_EQ(l.fehler.size(), 1);
    EXPECT_TRUE(l.fehler[0].startsWith(QStringLiteral("1744 Der Knoten 15 hat keinen Abzweigpunkt an der Wasserstraße 9")))
        << l.fehler[0].toStdString();
}

// Cancels the same run at its first pass, then at its second and so on, until it finishes before
// the chosen pass comes. The points 103 and 117 lie between nodes, so helper nodes are in the
// graph during the run, and lauf() checks after each cancel that they were taken out.
TEST_F(ZRM3KWSRouteTest, CancelAtEachPassEndsWithMinus5AndTheGraphIntact)
{
    int pass = 0, ziel = 1, abgebrochen = 0;
    kws->setPumpHook([&] {
        // The hook is called from inside the running search. It counts the calls and cancels at
        // exactly one of them.
        if (++pass == ziel)
            kws->BreakOptimierer(true);
    });
    // The loop has no upper bound. It ends only because a new run forgets the cancel of the one
    // before; if the request stayed set, every run would end with -5.
    for (;; ++ziel) {
        pass = 0;
        const Lauf l = lauf({103, 117, 205});
        if (l.code != -5) {
            EXPECT_EQ(l.code, 1);
            break;
        }
        ++abgebrochen;
        // A cancelled run has reported at least its start, but must not report the closing {3, 3}
        // that stands for a finished route.
        EXPECT_FALSE(l.optimiere.empty());
        EXPECT_NE(l.optimiere.back(), std::make_pair(3, 3));
    }
    // Guards against a search that hardly calls the hook: the loop would then end early and would
    // have tested next to nothing.
    EXPECT_GT(abgebrochen, 5);
}

// The hook calls back into the same object while a run is under way. Both kinds of search must
// answer False there, and the outer run must still find its route, undisturbed by the calls.
TEST_F(ZRM3KWSRouteTest, ASecondSearchDuringARunIsRefused)
{
    std::vector<bool> antworten;
    kws->setPumpHook([&] {
        std::vector<qint32> r{100, 120};
        QDateTime d;
        antworten.push_back(kws->StartKWS(r, d));
        antworten.push_back(kws->StartUmkreisSuche(100, QStringLiteral("H"), 50));
    });
    EXPECT_EQ(lauf({103, 205}).code, 1);
    // Without this check a hook that is not called at all would pass, since an empty list contains
    // no True either.
    ASSERT_FALSE(antworten.empty());
    EXPECT_EQ(std::count(antworten.begin(), antworten.end(), true), 0);
}

TEST_F(ZRM3KWSRouteTest, AttachingPoints)
{
    schiff(0);
    qint32 nummer = -7, kanal = -7;
    // The points 110 and 200 lie on different waterways but belong to the same junction, so both
    // lead to node 2.
    EXPECT_EQ(kws->FindeKWSKnoten(110, nummer, kanal), kws->Graph().KnotenIndex(2));
    EXPECT_EQ(kws->FindeKWSKnoten(200, nummer, kanal), kws->Graph().KnotenIndex(2));
    // A new point with the waterway and Nummer of 110 but an ID that no node knows. It is found by
    // its position, not by its ID.
    exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, Strecke) VALUES (5000, 1, 10, 10)");
    EXPECT_EQ(kws->FindeKWSKnoten(5000, nummer, kanal), kws->Graph().KnotenIndex(2));   // same place as B
    bool bekannt = true;
    // The answer -1 has two meanings: the point does not exist, or it exists but lies at no node,
    // as 105 does below. Only bekannt tells them apart.
    EXPECT_EQ(kws->FindeKWSKnoten(99999, nummer, kanal, &bekannt), -1);
    EXPECT_FALSE(bekannt);
    EXPECT_EQ(nummer, 10);   // unchanged
    // This call has to come directly before FuegeHilfsknotenEin, which is given the nummer and
    // kanal it leaves behind.
    ASSERT_EQ(kws->FindeKWSKnoten(105, nummer, kanal), -1);
    qint32 zweig = -1;
    const qint32 alt = kws->Graph().AnzahlKnoten();
    const qint32 h = kws->FuegeHilfsknotenEin(105, nummer, kanal, zweig);
    // The helper is appended behind the loaded nodes, so its index equals the old count and the
    // indices of all loaded nodes stay valid.
    ASSERT_EQ(h, alt);
    EXPECT_EQ(zweig, 1);
    const kws::clsKnoten& k = kws->Graph().Knoten(h);
    ASSERT_EQ(k.AnzahlZweige(), 2);
    EXPECT_EQ(k.PunkteID(), 105);
    // A helper has no ID of its own in the network. Connections that lead to it therefore carry -1
    // as well and can be followed only by the index in Nummer_Nach, as the check on node 1 further
    // down shows.
    EXPECT_EQ(k.KWSKnotenID(), -1);
    // The bridge at the point's own Nummer counts on both sides; lengths from the named query.
    EXPECT_EQ(k.Verbindung(0).KWSKnotenID_Nach, 2);
    EXPECT_EQ(k.Verbindung(0).Strecke, 5.0);
    EXPECT_EQ(k.Verbindung(0).Hoehe, 4.5);
    EXPECT_EQ(k.Verbindung(1).Hoehe, 4.5);
    EXPECT_EQ(k.Verbindung(1).Tiefe, 3.0);
    EXPECT_EQ(k.Verbindung(0).Durchgangszeiten, 0.1);
    const kws::clsKnoten& a = kws->Graph().Knoten(kws->Graph().KnotenIndex(1));
    EXPECT_EQ(a.Verbindungen().back().Nummer_Nach, h);
    EXPECT_EQ(a.Verbindungen().back().KWSKnotenID_Nach, -1);
    // Takes the node count from before the insertion. The connections that node 1 and node 2 got
    // to the helper have to go too, or the comparison that follows fails.
    kws->EntferneHilfsknoten(alt);
    EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen));

    EXPECT_EQ(kws->FindePunkt(2, 1, -1), 110);
    EXPECT_EQ(kws->FindePunkt(2, 1, 2), 110);
    EXPECT_EQ(kws->FindePunkt(2, 2, 1), 200);
    // Node 15 has no point on waterway 9, and the answer is 0. This is the gap that ends a run
    // with error 1744.
    EXPECT_EQ(kws->FindePunkt(15, 9, -1), 0);
    // The order of the two nodes does not matter. Nodes 1 and 4 are each joined to node 2 but not
    // to one another, hence the 0 in the third call.
    EXPECT_EQ(kws->GetKanalID(2, 4), 2);
    EXPECT_EQ(kws->GetKanalID(4, 2), 2);
    EXPECT_EQ(kws->GetKanalID(1, 4), 0);
}

// What lies on a stretch is put together: times add up, and the smallest height, width and length
// count. -1 as a result means no limit, as a bound it means open, and both bounds are inclusive.
TEST_F(ZRM3KWSRouteTest, ZweigParamByTable)
{
    struct Fall {
        int zweig, von, bis;
        double zeit, hoehe, breite, laenge;
        bool wehr;
    };
    // Stretch 5 shows the rules: a bridge at 1 (0.1, height 4.5, width 30), a lock at 2 (0.5,
    // width 12, length 110) and a bridge at 3 (height 6, no width). Over the whole stretch that
    // gives 0.1 + 0.5 = 0.6, height 4.5 and width 12. From 2 on the first bridge drops out,
    // leaving 0.5 and height 6.
    const Fall faelle[] = {
        {3, -1, -1, 0, -1, -1, -1, false},        // nothing on the stretch
        {2, -1, -1, 0.5, -1, 12, 110, false},     // a lock
        {5, -1, -1, 0.6, 4.5, 12, 110, false},    // bridges and a lock
        {5, 2, -1, 0.5, 6, 12, 110, false},       // from the lock on: the bridge without a width
        {5, 3, 3, 0, 6, -1, -1, false},           // exactly at both bounds
        {5, -1, 1, 0.1, 4.5, 30, -1, false},      // up to the first bridge
        {2, 10, 14, 0, -1, -1, -1, false},        // the lock at 15 lies outside
        {2, 15, 20, 0.5, -1, 12, 110, false},
        {2, 16, -1, 0, -1, -1, -1, false},
        {4, -1, -1, 0, -1, -1, -1, true},         // a weir
        {4, 3, 4, 0, -1, -1, -1, false},
    };
    for (const Fall& f : faelle) {
        // 9 appears in no row, so an output that the call leaves unwritten is noticed.
        double zeit = 9, hoehe = 9, breite = 9, laenge = 9;
        bool wehr = false;
        ASSERT_TRUE(kws->GetZweigParam(f.zweig, zeit, hoehe, breite, laenge, wehr, f.von, f.bis));
        EXPECT_NEAR(zeit, f.zeit, 1e-12) << f.zweig << " " << f.von << " " << f.bis;
        EXPECT_EQ(hoehe, f.hoehe) << f.zweig << " " << f.von << " " << f.bis;
        EXPECT_EQ(breite, f.breite) << f.zweig << " " << f.von << " " << f.bis;
        EXPECT_EQ(laenge, f.laenge) << f.zweig << " " << f.von << " " << f.bis;
        EXPECT_EQ(wehr, f.wehr) << f.zweig << " " << f.von << " " << f.bis;
    }
    double s = 9, d = 9, t = 9;
    EXPECT_TRUE(kws->GetStreckenInfo(100, 117, 1, s, d, t));
    EXPECT_EQ(s, 17.0);
    EXPECT_NEAR(d, 1.7, 1e-12);
    EXPECT_EQ(t, 2.5);
    EXPECT_TRUE(kws->GetStreckenInfo(200, 205, 2, s, d, t));
    EXPECT_EQ(t, -1.0);   // no depth known
    double fahrzeiten = 0;
    QStringList meldungen;
    // Collects the messages the object would show; a successful query must not produce one.
    kws->setMessageHook([&](const QString&, const QString& m) { meldungen << m; });
    EXPECT_TRUE(kws->GetFahrzeiten(100, 117, 1, fahrzeiten));
    EXPECT_NEAR(fahrzeiten, 1.7, 1e-12);
    EXPECT_TRUE(meldungen.isEmpty());
    QSignalSpy fehler(kws.get(), &helmshell::KWSEvents::KWSRuntimeError);
    // The failed query must also overwrite s, which still holds the length from the call before,
    // so that a caller who ignores the answer does not add up an old value.
    EXPECT_FALSE(kws->GetStreckenInfo(100, 205, 1, s, d, t));   // 205 is not on waterway 1
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(fehler.count(), 1);
}

// Point 103 lies between two nodes, so attaching it needs the limits of its stretch, and the query
// for them fails without the table. The run reports 1748, finishes with -100, and the check in
// lauf() shows that no half-built helper node is left behind.
TEST_F(ZRM3KWSRouteTest, AFailedStretchQueryAttachesNothing)
{
    exec("DROP TABLE Wehre");
    // Drops what the preparation may have logged, so that the last check sees only messages of the
    // run itself.
    dbMeldungen.clear();
    QSignalSpy fehler(kws.get(), &helmshell::KWSEvents::KWSRuntimeError);
    const Lauf l = lauf({103, 120});
    EXPECT_EQ(l.code, -100);
    ASSERT_EQ(l.fehler.size(), 1);
    EXPECT_TRUE(l.fehler[0].startsWith(QStringLiteral("1748 "))) << l.fehler[0].toStdString();
    EXPECT_FALSE(dbMeldungen.isEmpty());
}

TEST(ZRM3KWSNoNetwork, NotConnectedAndNotLoaded)
{
    clsZRM3Cfg cfg;
    zrm3kws::clsZRM3KWS kws;
    // A database that does not open is no error: not connected, no event.
    cfg.blnKanalMDB = true;
    cfg.strDBKanal = QStringLiteral("/nicht/da/Kanal.mdb");
    ASSERT_TRUE(kws.Init(cfg, 2));
    EXPECT_FALSE(kws.Verbunden());
    ASSERT_TRUE(kws.InitNetzwerk());
    // Connected after loading, so it counts only what the two searches send. Without a connection
    // they answer False silently, unlike the case of a network that was refused, which raises
    // 1740.
    QSignalSpy fehler(&kws, &helmshell::KWSEvents::KWSRuntimeError);
    std::vector<qint32> r{1, 2};
    QDateTime d;
    EXPECT_FALSE(kws.StartKWS(r, d));
    EXPECT_FALSE(kws.StartUmkreisSuche(1, QStringLiteral("H"), 10));
    EXPECT_EQ(fehler.count(), 0);
    std::vector<qint32> ids;
    std::vector<double> km;
    EXPECT_EQ(kws.GetUmkreisSucheResult(ids, km), 0);
    // With nothing found the list is not empty but holds a single 0, so callers have to go by the
    // returned count.
    EXPECT_EQ(ids, std::vector<qint32>{0});
}

// Built on the bare fixture, because the faulty row has to be in the database before the network
// is loaded for the first time.
class ZRM3KWSBadNetworkTest : public KWSFixture {};

TEST_F(ZRM3KWSBadNetworkTest, ABadRowEmptiesTheGraphNamesItAndLogsIt)
{
    struct Fall {
        const char* sql;
        const char* text;
    };
    // Only the start of each message is compared. The row numbers count from 1 and follow from the
    // good data: the faulty node comes after the 13 nodes of the small network and is row 14.
    const Fall faelle[] = {
        {"INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer, Durchgangsdauer)"
         " VALUES (99, 1, 77, 1, 1, 1, 0)",
         "1741 Das Wasserstraßennetz wurde nicht geladen: die Strecke 99 nennt den Knoten 77"},
        {"INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer, Durchgangsdauer)"
         " VALUES (99, 1, 2, 1, -2, 1, 0)",
         "1742 Das Wasserstraßennetz wurde nicht geladen: die Strecke 99 (Zeile 7) hat im Feld Strecke"},
        {"INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer, Durchgangsdauer)"
         " VALUES (99, 1, 2, 1, 'viel', 1, 0)",
         "1742 Das Wasserstraßennetz wurde nicht geladen: die Strecke 99 (Zeile 7) hat im Feld Strecke"},
        {"INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer, Durchgangsdauer)"
         " VALUES (99, 1, 2, NULL, 1, 1, 0)",
         "1742 Das Wasserstraßennetz wurde nicht geladen: die Strecke 99 (Zeile 7) hat im Feld KanalID"},
        {"INSERT INTO KWSKnoten (KWSKnotenID, AnzahlZweige) VALUES (98, NULL)",
         "1743 Das Wasserstraßennetz wurde nicht geladen: der Knoten in Zeile 14 hat im Feld AnzahlZweige"},
    };
    kleinesNetz();
    const QString log = modHVX::LogFolder() + QStringLiteral("/ZRM3KWS.log");
    for (const Fall& f : faelle) {
        exec(QString::fromUtf8(f.sql));
        // A log left by the previous row would otherwise satisfy the check further down.
        QFile::remove(log);
        kws = std::make_unique<zrm3kws::clsZRM3KWS>();
        // Has to be connected before InitNetzwerk, because the error is sent while that call is
        // running.
        QSignalSpy fehler(kws.get(), &helmshell::KWSEvents::KWSRuntimeError);
        ASSERT_TRUE(kws->Init(cfg, 2));
        // Answers True even though the load failed; the failure shows only in the event, in
        // NetzGeladen and in the empty graph.
        EXPECT_TRUE(kws->InitNetzwerk());
        ASSERT_EQ(fehler.count(), 1) << f.sql;
        const QString t = QStringLiteral("%1 %2").arg(fehler[0][0].toInt()).arg(fehler[0][1].toString());
        EXPECT_TRUE(t.startsWith(QString::fromUtf8(f.text))) << t.toStdString();
        EXPECT_FALSE(kws->NetzGeladen());
        EXPECT_EQ(kws->Graph().AnzahlKnoten(), 0);
        QFile datei(log);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << log.toStdString();
        EXPECT_TRUE(QString::fromUtf8(datei.readAll()).contains(fehler[0][1].toString()));
        // A run without a network says so and answers False.
        std::vector<qint32> r{100, 120};
        QDateTime d;
        QSignalSpy fertig(kws.get(), &helmshell::KWSEvents::KWSOptimizerFinished);
        EXPECT_FALSE(kws->StartKWS(r, d));
        ASSERT_EQ(fehler.count(), 2);
        EXPECT_EQ(fehler[1][0].toInt(), 1740);
        EXPECT_EQ(fehler[1][1].toString(), QStringLiteral("Wasserstraßennetz nicht geladen"));
        EXPECT_EQ(fertig.count(), 0);
        // Both deletes run for every row, and the one that does not apply removes nothing. A
        // faulty row left in place would be reported again in the next round.
        exec("DELETE FROM KWSZweige WHERE KWSZweigeID = 99");
        exec("DELETE FROM KWSKnoten WHERE KWSKnotenID = 98");
    }
}

// All three points of waterway 11 lie at Strecke 0, so every way between them has length 0. The
// search must not take a distance of 0 for a node that was not reached.
TEST_F(ZRM3KWSRouteTest, AStartReachedOverStretchesOfLengthZeroHasARoute)
{
    exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, Strecke, TypenID) VALUES (1100, 11, 0, 0, ''), (1101, 11, 1, 0, ''),"
         " (1102, 11, 2, 0, '')");
    netzpunkt(1100, 20);
    netzpunkt(1102, 21);
    zweig(11, 20, 21, 11, 0);
    // The new rows get into the graph only by loading again, and geladen has to be taken anew
    // because lauf() compares with it.
    starte();
    geladen = kws->Graph();
    // Node to node, a point between the nodes to a node, and a node to a point between them.
    for (const std::vector<qint32>& r : {std::vector<qint32>{1100, 1102}, {1101, 1102}, {1100, 1101}}) {
        const Lauf l = lauf(r);
        EXPECT_EQ(l.code, 1) << r[0] << " " << r[1];
        ASSERT_FALSE(l.punkte.empty());
        EXPECT_EQ(l.punkte.front(), r[0]);
        EXPECT_EQ(l.punkte.back(), r[1]);   // ways of equal length (0) may pass the other end
    }
}

// Route points on a waterway that returns to its node: each point is tied to that node on both
// sides, two connections to the same node over the same stretch. The way takes the half that
// the search found, with its length and the junction point at that end.
class ZRM3KWSRingTest : public KWSFixture {
protected:
    void SetUp() override
    {
        KWSFixture::SetUp();
        // The ring's data has to be in the database before starte() loads the network from it.
        ringNetz();
        starte();
        ASSERT_TRUE(kws->NetzGeladen());
        geladen = kws->Graph();
    }
};

// 1100 and 1112 are the two ends of the ring and both belong to node 20, so only the point number
// tells which half was taken. From 1102 to 1110 the way leaves at 1100 and goes on from 1112, 4 km
// in all. In knoten the -1 stands for a helper node.
TEST_F(ZRM3KWSRingTest, BothHalvesInBothDirectionsAndToAndFromANodeOffTheRing)
{
    struct Fall {
        const char* name;
        std::vector<qint32> route;
        std::vector<qint32> punkte, von, nach, knoten;
        double km;
    };
    const Fall faelle[] = {
        {"over the ring's start", {1102, 1110}, {1102, 1100, 1110}, {1102, 1112}, {1100, 1110}, {-1, 20, -1}, 4},
        {"back over it", {1110, 1102}, {1110, 1112, 1102}, {1110, 1100}, {1112, 1102}, {-1, 20, -1}, 4},
        {"the direct way", {1102, 1105}, {1102, 1105}, {1102}, {1105}, {-1, -1}, 3},
        {"behind to a node off it", {1102, 1206}, {1102, 1100, 1206}, {1102, 1200}, {1100, 1206}, {-1, 20, 21}, 8},
        {"ahead to a node off it", {1110, 1206}, {1110, 1112, 1206}, {1110, 1200}, {1112, 1206}, {-1, 20, 21}, 8},
        {"from a node off it, behind", {1206, 1102}, {1206, 1200, 1102}, {1206, 1100}, {1200, 1102}, {21, 20, -1}, 8},
        {"from a node off it, ahead", {1206, 1110}, {1206, 1200, 1110}, {1206, 1112}, {1200, 1110}, {21, 20, -1}, 8},
    };
    // The runs go through the interface and its eventSource(), the way a caller sees the object;
    // only the inner results are read from kws itself.
    helmshell::IZRM3KWS& optimierer = *kws;
    for (const Fall& f : faelle) {
        int code = -999;
        auto c = QObject::connect(optimierer.eventSource(), &helmshell::KWSEvents::KWSOptimizerFinished,
                                  [&](qint16 r, const QString&) { code = r; });
        std::vector<qint32> route = f.route;
        QDateTime start(QDate(2026, 6, 1), QTime(8, 0));
        ASSERT_TRUE(optimierer.StartKWS(route, start)) << f.name;
        QObject::disconnect(c);
        ASSERT_EQ(code, 1) << f.name;
        std::vector<qint32> punkte, von, nach;
        QDateTime d;
        ASSERT_TRUE(optimierer.GetOptimizerResult(punkte, von, nach, d)) << f.name;
        EXPECT_EQ(punkte, f.punkte) << f.name;
        EXPECT_EQ(von, f.von) << f.name;
        EXPECT_EQ(nach, f.nach) << f.name;
        EXPECT_EQ(kws->ErgebnisKnoten(), f.knoten) << f.name;
        // The length of the connections taken, and of the stretches between the segment points
        // that the detailed route walks.
        double km = 0, entlang = 0;
        for (const kws::typVerbindung& v : kws->ErgebnisVerbindungen())
            km += v.Strecke;
        // von, nach and the connections run in parallel, one entry per segment, which is why index
        // i also gives the waterway. With the junction point of the wrong end the first sum would
        // still be right, but this one would not.
        for (std::size_t i = 0; i < von.size(); ++i) {
            double s = 0, dauer = 0, tiefe = 0;
            ASSERT_TRUE(kws->GetStreckenInfo(von[i], nach[i], kws->ErgebnisVerbindungen()[i].KanalID, s, dauer, tiefe));
            entlang += s;
        }
        EXPECT_DOUBLE_EQ(km, f.km) << f.name;
        EXPECT_DOUBLE_EQ(entlang, f.km) << f.name;
        EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen)) << f.name;
    }
}
