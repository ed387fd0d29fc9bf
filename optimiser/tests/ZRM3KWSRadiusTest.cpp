// The radius search: cases on the small fixture network, and random networks and the demo
// database against a brute-force oracle (least distance over both ends of each admitted stretch).
#include "KWSFixture.h"

#include "tools/demokanal/lib/DemoKanal.h"

#include <cmath>
#include <limits>
#include <map>
#include <random>

namespace {

// Everything one search delivers: the return value, the finish event, the found events and the
// fetched result. The -999 in code stays when no finish event came, and the test without a network
// checks for just that.
struct Suche {
    bool ergebnis = false;
    int code = -999;
    QString meldung;
    std::vector<qint32> gefundenEvents;
    std::vector<qint32> punkte;
    std::vector<double> strecke;
    qint32 anzahl = -1;
};

// Listens during the search and fetches the result afterwards, so that events and result can be
// compared with each other.
Suche suche(zrm3kws::clsZRM3KWS& kws, qint32 start, const QString& typ, qint32 radius)
{
    Suche s;
    auto c1 = QObject::connect(&kws, &helmshell::KWSEvents::KWSUmkreisSucheFinished, [&](qint16 c, const QString& m) {
        // Still -999 here means that this is the first finish event; a second one would fail.
        EXPECT_EQ(s.code, -999);
        s.code = c;
        s.meldung = m;
    });
    auto c2 = QObject::connect(&kws, &helmshell::KWSEvents::KWSUmkreisSucheObjGefunden,
                               [&](qint32 n) { s.gefundenEvents.push_back(n); });
    s.ergebnis = kws.StartUmkreisSuche(start, typ, radius);
    // Both lambdas refer to the local s, and the optimiser outlives this function, so the
    // connections must be cut before the return. Otherwise the next search would write to a
    // variable that is gone.
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    s.anzahl = kws.GetUmkreisSucheResult(s.punkte, s.strecke);
    return s;
}

// The oracle: least distances from the start by Floyd-Warshall over the admitted stretches (and
// the start point's two pieces of its stretch when it lies between network points), then every
// object of an admitted stretch measured from each end that lies inside the radius.
std::map<qint32, double> Orakel(const modHVX::ConnectionPtr& con, qint32 start, const QString& tabelle,
                                double radius, double hoehe)
{
    auto rows = [&](const QString& sql, const QVariantList& v = {}) {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(con, rs, sql, true, v)) << sql.toStdString();
        return rs->Rows();
    };
    // Numbers the nodes 0, 1, 2 and so on, to serve as indexes into the distance matrix; the size
    // is taken before the insertion.
    std::map<qint32, int> knoten;   // KWSKnotenID -> index
    for (const QVariantList& r : rows("SELECT KWSKnotenID FROM KWSKnoten ORDER BY KWSKnotenID"))
        knoten.emplace(r[0].toInt(), int(knoten.size()));
    // A stretch, or a piece of one, between two node indexes. Stretch and waterway ids are kept so
    // that objects can be matched to it later.
    struct Kante {
        int a, b;
        double l;
        qint32 zweig, kanal;
        double sa, sb;   // place of each end along the waterway
    };
    std::vector<Kante> kanten;
    // The node's place on the given waterway, in the same measure as an object's Strecke, so that
    // the difference of the two is the way between them.
    auto stelle = [&](qint32 k, qint32 kanal) {
        const auto r = rows("SELECT MIN(p.Strecke) FROM Punkte p JOIN Abzweige a ON a.AbzweigeID = p.AbzweigeID"
                            " WHERE a.KWSKnotenID = ? AND p.KanalID = ?",
                            {k, kanal});
        return r[0][0].toDouble();
    };
    for (const QVariantList& r : rows("SELECT KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Hoehe, Wehr"
                                      " FROM V_KWSZweige")) {
        // Barred by a weir, or by a height limit below the ship's height. NULL and 0 set no limit,
        // and a limit equal to the ship lets it through: for a ship of 4, a bridge of 3 bars and
        // one of 10 does not. With height 0 just weirs bar.
        const bool zu = r[6].toInt() != 0 || (!r[5].isNull() && r[5].toDouble() > 0 && r[5].toDouble() < hoehe);
        if (zu)
            continue;
        kanten.push_back({knoten.at(r[1].toInt()), knoten.at(r[2].toInt()), r[4].toDouble(), r[0].toInt(), r[3].toInt(),
                          stelle(r[1].toInt(), r[3].toInt()), stelle(r[2].toInt(), r[3].toInt())});
    }
    // Not const, since a start between two nodes adds one more.
    int n = int(knoten.size());
    int s = -1;
    const auto sp = rows("SELECT a.KWSKnotenID, p.KanalID, p.Strecke, p.Nummer FROM Punkte p LEFT JOIN Abzweige a"
                         " ON a.AbzweigeID = p.AbzweigeID WHERE p.PunkteID = ?",
                         {start});
    // The LEFT JOIN gives NULL for a point without a node; otherwise the start is one of the
    // numbered nodes.
    if (!sp[0][0].isNull()) {
        s = knoten.at(sp[0][0].toInt());
    } else {
        // Between two network points: a node of its own on its stretch (all of its stretches'
        // pieces are admitted in these fixtures: they hold no bridges).
        s = n++;
        const qint32 kanal = sp[0][1].toInt();
        const double st = sp[0][2].toDouble();
        for (const QVariantList& r : rows("SELECT KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2 FROM KWSZweige WHERE KanalID = ?",
                                          {kanal})) {
            const double s1 = stelle(r[1].toInt(), kanal), s2 = stelle(r[2].toInt(), kanal);
            // Strictly between the ends, whichever of them comes first along the waterway.
            if (st > std::min(s1, s2) && st < std::max(s1, s2)) {
                // Both pieces keep the stretch's id and have the start as one end, so an object on
                // the same stretch is measured straight from the start and not by way of a
                // junction.
                kanten.push_back({s, knoten.at(r[1].toInt()), std::fabs(st - s1), r[0].toInt(), kanal, st, s1});
                kanten.push_back({s, knoten.at(r[2].toInt()), std::fabs(st - s2), r[0].toInt(), kanal, st, s2});
            }
        }
    }
    // Infinity plus any length stays infinite, so an unreachable node fails the radius test
    // without a special case.
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> d(n, std::vector<double>(n, inf));
    for (int i = 0; i < n; ++i)
        d[i][i] = 0;
    for (const Kante& k : kanten) {
        // Two stretches may join the same pair of nodes; the shorter one counts. Both directions
        // are entered, as a stretch can be travelled either way.
        d[k.a][k.b] = std::min(d[k.a][k.b], k.l);
        d[k.b][k.a] = std::min(d[k.b][k.a], k.l);
    }
    // The intermediate node has to be the outermost loop: after step m each entry is the least
    // distance using just the nodes up to m in between.
    for (int m = 0; m < n; ++m)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                d[i][j] = std::min(d[i][j], d[i][m] + d[m][j]);
    std::map<qint32, double> ergebnis;
    for (const QVariantList& o : rows(QStringLiteral("SELECT o.PunkteID, o.KWSZweigeID, p.KanalID, p.Strecke FROM %1 o"
                                                     " JOIN Punkte p ON p.PunkteID = o.PunkteID").arg(tabelle))) {
        for (const Kante& k : kanten) {
            // An object counts through its own stretch on its own waterway. Barred stretches were
            // never entered in kanten, so their objects drop out here.
            if (k.zweig != o[1].toInt() || k.kanal != o[2].toInt())
                continue;
            for (auto [ende, st] : {std::pair{k.a, k.sa}, std::pair{k.b, k.sb}}) {
                const double x = d[s][ende] + std::fabs(o[3].toDouble() - st);
                // Strictly less: a harbour 2 beyond a junction that is 10 away lies at 12, and is
                // found with radius 20 but not with radius 12.
                if (d[s][ende] < radius && x < radius) {
                    // Keyed by the point, with the least distance over both ends. Two objects at
                    // one point therefore count once.
                    auto [it, neu] = ergebnis.try_emplace(o[0].toInt(), x);
                    if (!neu)
                        it->second = std::min(it->second, x);
                }
            }
        }
    }
    return ergebnis;
}

// Compares count, distances, order and events of one search with the oracle's result.
void VergleicheMitOrakel(const Suche& s, const std::map<qint32, double>& erwartet, const std::string& was)
{
    EXPECT_EQ(s.code, int(erwartet.size())) << was;
    EXPECT_EQ(s.meldung, QStringLiteral("OK")) << was;
    std::map<qint32, double> ist;
    // An empty result still holds one zero in each list, so the lists are read just when anzahl is
    // above 0.
    for (std::size_t i = 0; s.anzahl > 0 && i < s.punkte.size(); ++i) {
        ist[s.punkte[i]] = s.strecke[i];
        if (i > 0) {
            EXPECT_LE(s.strecke[i - 1], s.strecke[i]) << was << ": nearest first";
        }
    }
    // Equal sizes together with the loop below, which finds each expected point, show that nothing
    // was found in excess.
    EXPECT_EQ(ist.size(), erwartet.size()) << was;
    for (const auto& [p, x] : erwartet) {
        ASSERT_TRUE(ist.count(p)) << was << ": object " << p << " at " << x << " missing";
        EXPECT_NEAR(ist[p], x, 1e-9) << was << ": object " << p;
    }
    // The found event carries a running number, not a point id: three objects must give 1, 2, 3.
    std::vector<qint32> events;
    for (int i = 1; i <= s.anzahl; ++i)
        events.push_back(i);
    EXPECT_EQ(s.gefundenEvents, events) << was;
}

}  // namespace

class ZRM3KWSRadiusTest : public KleinesNetzTest {};

TEST_F(ZRM3KWSRadiusTest, CasesOnTheSmallNetwork)
{
    struct Fall {
        const char* name;
        qint32 start;
        const char* typ;
        qint32 radius;
        // The ship's height; 0 bars no bridge, while 5 is too high for the barred stretch of the
        // small network.
        double hoehe;
        std::vector<qint32> punkte;
        std::vector<double> strecke;
    };
    // The distances add up over the junction: 112 is 2 from 110 and 12 from 100. With height 5,
    // point 103 is not reached from 100, yet it is found from 107 at distance 4 and from itself at
    // 0.
    const Fall faelle[] = {
        {"from a junction", 100, "H", 20, 0, {103, 112, 202}, {3, 12, 12}},
        {"an object at the radius is not found", 100, "H", 12, 0, {103}, {3}},
        {"through the node at the radius", 110, "H", 3, 0, {112, 202}, {2, 2}},
        {"barred stretch", 100, "H", 50, 5, {}, {}},
        {"beyond a barred stretch", 110, "H", 50, 5, {112, 202}, {2, 2}},
        {"from a point between junctions", 117, "T", 2, 0, {118}, {1}},
        {"a lock", 117, "S", 3, 0, {115}, {2}},
        {"the start's own place", 103, "H", 1, 5, {103}, {0}},
        {"other side of the start measured directly", 107, "H", 5, 5, {103}, {4}},
        {"nothing of the type", 100, "T", 5, 0, {}, {}},
    };
    for (const Fall& f : faelle) {
        schiff(f.hoehe);
        const Suche s = suche(*kws, f.start, QString::fromLatin1(f.typ), f.radius);
        EXPECT_TRUE(s.ergebnis) << f.name;
        EXPECT_EQ(s.code, int(f.punkte.size())) << f.name;
        EXPECT_EQ(s.meldung, QStringLiteral("OK")) << f.name;
        // An empty result is reported as count 0 with one zero in each list, not with empty lists.
        if (f.punkte.empty()) {
            EXPECT_EQ(s.anzahl, 0) << f.name;
            EXPECT_EQ(s.punkte, std::vector<qint32>{0}) << f.name;
            EXPECT_EQ(s.strecke, std::vector<double>{0.0}) << f.name;
        } else {
            EXPECT_EQ(s.punkte, f.punkte) << f.name;
            EXPECT_EQ(s.strecke, f.strecke) << f.name;
        }
        // Each search must leave the network as it was loaded, as the next row searches the same
        // graph.
        EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen)) << f.name;
    }
}

TEST_F(ZRM3KWSRadiusTest, RefusalsErrorsAndCancel)
{
    // Puts three objects into the result first, so that the count of 0 after the refused search
    // shows that the old result was cleared.
    ASSERT_EQ(suche(*kws, 100, "H", 20).anzahl, 3);
    Suche s = suche(*kws, 100, "h", 20);   // letters are compared exactly
    // The return value stays true for a refused search; the refusal is told by code -1 and its
    // message.
    EXPECT_TRUE(s.ergebnis);
    EXPECT_EQ(s.code, -1);
    EXPECT_EQ(s.meldung, QStringLiteral("Die Umkreissuche kennt den Objekttyp „h“ nicht."));
    EXPECT_EQ(s.anzahl, 0);
    s = suche(*kws, 99999, "H", 20);
    EXPECT_EQ(s.code, -1);
    EXPECT_EQ(s.meldung, QStringLiteral("Der Startpunkt 99999 liegt nicht am Wasserstraßennetz."));
    s = suche(*kws, 601, "H", 20);
    EXPECT_EQ(s.code, -1);
    EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen));

    // Cancelled: -5, and what was found stays.
    int pass = 0;
    // Cancels from inside the running search, at the second call of the hook.
    kws->setPumpHook([&] {
        if (++pass == 2)
            kws->BreakOptimierer(true);
    });
    s = suche(*kws, 100, "H", 20);
    EXPECT_EQ(s.code, -5);
    EXPECT_EQ(s.meldung, QStringLiteral("Die Umkreissuche wurde abgebrochen."));
    // How many objects were found before the break is left open; the result just has to agree with
    // the events sent so far.
    EXPECT_EQ(s.anzahl, qint32(s.gefundenEvents.size()));
    EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen));
    // The hook refers to the local counter, so it is removed before the optimiser is used again.
    kws->setPumpHook({});

    // Without a network the old result is gone.
    ASSERT_EQ(suche(*kws, 100, "H", 20).anzahl, 3);
    // The stretches and branch points still name node 1, so the network can no longer be loaded.
    exec("DELETE FROM KWSKnoten WHERE KWSKnotenID = 1");
    // A new object, because the existing one has already loaded the complete network.
    kws = std::make_unique<zrm3kws::clsZRM3KWS>();
    ASSERT_TRUE(kws->Init(cfg, 2));
    kws->InitNetzwerk();
    ASSERT_FALSE(kws->NetzGeladen());
    s = suche(*kws, 100, "H", 20);
    EXPECT_TRUE(s.ergebnis);
    // Without a network no finish event is sent, so the initial value remains, although the call
    // returns true.
    EXPECT_EQ(s.code, -999);
    EXPECT_EQ(s.anzahl, 0);
}

class ZRM3KWSRadiusOracleTest : public KWSFixture {};

TEST_F(ZRM3KWSRadiusOracleTest, RandomNetworks)
{
    // A fixed seed repeats the same networks on each run with the same standard library, so a
    // failure named by net, start and radius can be reproduced.
    std::mt19937 rng(20261219);
    for (int netz = 0; netz < 40; ++netz) {
        ASSERT_TRUE(con->ExecuteScript("DELETE FROM Punkte; DELETE FROM Abzweige; DELETE FROM KWSKnoten;"
                                       " DELETE FROM KWSZweige; DELETE FROM Haefen; DELETE FROM Kanal;"));
        // The inserts of one network are grouped in a transaction, which has to be committed
        // before starte() loads the data.
        modHVX::Transaction t(con);
        std::uniform_int_distribution<int> nk(3, 9);
        const int knoten = nk(rng);
        std::uniform_int_distribution<int> kn(1, knoten), len(1, 4), stelle(0, 8), zehn(0, 9);
        // Three to nine more stretches than nodes, which makes rings and parallel stretches
        // common.
        const int zweige = knoten + nk(rng);
        std::vector<qint32> starts;
        for (int k = 1; k <= knoten; ++k)
            exec("INSERT INTO KWSKnoten (KWSKnotenID, AnzahlZweige) VALUES (?, 2)", {k});
        for (int e = 1; e <= zweige; ++e) {
            int a = kn(rng), b = kn(rng);
            // Moves a stretch from a node to itself on to the next node, the last one wrapping
            // round to 1: with 9 nodes, a = 9 gives b = 1.
            if (a == b)
                b = a % knoten + 1;
            const int l = len(rng);
            // Each stretch is a waterway of its own with nine evenly spaced points, numbered e *
            // 100 to e * 100 + 8; for length 4 they lie 0.5 apart. The first and the last become
            // the network points.
            for (int n = 0; n <= 8; ++n)
                exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, Strecke, TypenID) VALUES (?, ?, ?, ?, '')",
                     {e * 100 + n, e, n, l * n / 8.0});
            netzpunkt(e * 100, a);
            netzpunkt(e * 100 + 8, b);
            const int z = zehn(rng);
            // One draw from 0 to 9 decides: 0 sets a bridge of 3, too low for the ship of 4, 1 a
            // bridge of 10, which it passes, and 2 a weir. The other seven leave the stretch open.
            zweig(e, a, b, e, l, z == 0 ? QVariant(3.0) : z == 1 ? QVariant(10.0) : QVariant(), {}, {}, z == 2 ? 1 : 0);
            // No, one or two harbours, at any of the nine points including the ends; two may share
            // a point.
            for (int o = zehn(rng) % 3; o > 0; --o)
                objekt("Haefen", e * 100 + stelle(rng), e);
            starts.push_back(e * 100);
            // The remainder is 0 to 6, so the point is one of the inner ones, 1 to 7. With the
            // line before, starts on a junction and starts between junctions are equally frequent.
            starts.push_back(e * 100 + 1 + stelle(rng) % 7);
        }
        ASSERT_TRUE(t.Commit());
        // The same height has to go to the oracle below.
        schiff(4);
        starte();
        ASSERT_TRUE(kws->NetzGeladen());
        // Held as a copy, so it can still be compared after the searches have worked on the
        // optimiser's graph.
        const kws::KWSGraph geladen = kws->Graph();
        for (int versuch = 0; versuch < 4; ++versuch) {
            const qint32 start = starts[std::size_t(rng()) % starts.size()];
            // Radii from 1 to 8, against stretches of length 1 to 4: some searches end on the
            // first stretch, others cross several nodes.
            const qint32 radius = 1 + int(rng() % 8);
            const Suche s = suche(*kws, start, "H", radius);
            VergleicheMitOrakel(s, Orakel(con, start, "Haefen", radius, 4),
                                "net " + std::to_string(netz) + " start " + std::to_string(start) + " radius " +
                                    std::to_string(radius));
            EXPECT_TRUE(kws->Graph().GleicheStruktur(geladen));
        }
    }
}

TEST_F(ZRM3KWSRadiusOracleTest, DemoDatabase)
{
    ASSERT_TRUE(demokanal::ErzeugeDemoKanal(path("Demo.mdb"), 1));
    cfg.strDBKanal = path("Demo.mdb");
    ASSERT_TRUE(modHVX::AdoOpenConnection(path("Demo.mdb"), con, {}, {}, {}, true));
    starte();
    kws->setPumpTakt(20, 256);
    ASSERT_TRUE(kws->NetzGeladen());
    modHVX::RecordsetPtr rs;
    // Grouping by waterway and by whether the point has a branch gives up to two starts for each
    // waterway, one at a junction and one between.
    ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(con, rs, "SELECT MIN(PunkteID) FROM Punkte WHERE TypenID IN ('A', 'X')"
                                                       " GROUP BY AbzweigeID IS NULL, KanalID",
                                              true));
    int gefunden = 0;
    for (const QVariantList& r : rs->Rows())
        for (const char* typ : {"H", "T", "S"})
            for (qint32 radius : {10, 40, 150}) {
                const Suche s = suche(*kws, r[0].toInt(), typ, radius);
                gefunden += s.anzahl;
                // The oracle reads the table that belongs to the letter; its height of 0 leaves
                // weirs as the sole barrier.
                const QString tabelle = typ[0] == 'H' ? "Haefen" : typ[0] == 'T' ? "Tankstellen" : "Schleusen";
                VergleicheMitOrakel(s, Orakel(con, r[0].toInt(), tabelle, radius, 0),
                                    std::string(typ) + " from " + std::to_string(r[0].toInt()) + " radius " +
                                        std::to_string(radius));
            }
    // Keeps the comparison from passing on searches that find next to nothing.
    EXPECT_GT(gefunden, 100);
}
