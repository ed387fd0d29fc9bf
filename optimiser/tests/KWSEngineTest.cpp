// The graph engine without a database: admission, the builder's checks, temporary nodes and the
// leg search against a literal transcription of the recursive depth-first labelling.
#include "optimiser/engine/KWSGraph.h"
#include "optimiser/engine/WegSuche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace kws;

namespace {

// The recursive labelling search as the optimiser has always described it: a node is entered
// again only over a strictly shorter way; connections in stored order. `genommen` receives, per
// node, the connection (node, position) over which the labelling last entered it.
void LiteralSucheWeg(KWSGraph& g, std::vector<std::pair<std::int32_t, std::int32_t>>& genommen, double d,
                     std::int32_t n, std::int32_t vor, std::int32_t zweig, std::int32_t ueber)
{
    g.SetOptParam(n, 1, d, vor, zweig, -1);
    genommen[std::size_t(n)] = {vor, ueber};
    const clsKnoten& k = g.Knoten(n);
    const std::int32_t anzahl = k.AnzahlZweige();
    for (std::int32_t i = 0; i < anzahl; ++i) {
        if (k.WehrVorhanden(i) || !k.VerbindungAktiv(i))
            continue;
        std::int32_t m = -1;
        double s = 0;
        k.ZweigParam(i, m);
        k.ZweigStrecke(i, s);
        std::uint8_t status = 0;
        double min = 0;
        g.Knoten(m).Get_OptParam(status, min);
        if (status == 0 || d + s < min)
            LiteralSucheWeg(g, genommen, d + s, m, n, k.ZweigZweigID(i), i);
    }
}

// A stretch row without limits.
ZweigZeile Zweig(double id, double k1, double k2, double kanal, double strecke)
{
    ZweigZeile z;
    z.KWSZweigeID = id;
    z.KWSKnotenID_1 = k1;
    z.KWSKnotenID_2 = k2;
    z.KanalID = kanal;
    z.Strecke = strecke;
    z.Dauer = 1.0;
    z.Durchgangsdauer = 0.0;
    return z;
}

// Lengths of 1 to 3 km (ways of equal length everywhere), or with `null` of 0 to 3.
KWSGraph Zufallsgraph(std::mt19937& rng, int knoten, int zweige, bool null = false)
{
    std::vector<KnotenZeile> kz;
    for (int k = 0; k < knoten; ++k)
        kz.push_back({double(10 + k), 2.0});
    std::vector<ZweigZeile> zz;
    std::uniform_int_distribution<int> kn(0, knoten - 1), len(null ? 0 : 1, 3), w(0, 9);
    for (int e = 0; e < zweige; ++e) {
        ZweigZeile z;
        z.KWSZweigeID = double(e + 1);
        z.KWSKnotenID_1 = double(10 + kn(rng));
        z.KWSKnotenID_2 = double(10 + kn(rng));
        z.KanalID = double(1 + e % 3);
        z.Strecke = double(len(rng));
        z.Dauer = 1.0;
        z.Durchgangsdauer = 0.0;
        z.Wehr = w(rng) == 0 ? 1.0 : 0.0;
        z.Hoehe = w(rng) == 1 ? 3.0 : 10.0;
        zz.push_back(z);
    }
    KWSGraph g;
    EXPECT_FALSE(BaueNetz(g, kz, zz).has_value());
    return g;
}

}  // namespace

TEST(KWSAdmission, EachDimensionByTable)
{
    struct Fall {
        double grenze;
        double schiff;
        bool zugelassen;
    };
    const Fall faelle[] = {
        {-1, 5, true},   {0, 5, true},     {-3, 5, true},   {5, 5, true},
        {4.99, 5, false}, {5.01, 5, true}, {4.99, 0, true}, {1, 0, true},
    };
    for (int dim = 0; dim < 4; ++dim)
        for (const Fall& f : faelle) {
            typVerbindung v;
            Schiffsmasse s;
            double* grenze[] = {&v.Hoehe, &v.Tiefe, &v.Breite, &v.Laenge};
            double* schiff[] = {&s.dblDurchfHoehe, &s.dblTauchtiefe, &s.dblBreite, &s.dblLaenge};
            *grenze[dim] = f.grenze;
            *schiff[dim] = f.schiff;
            EXPECT_EQ(Zugelassen(v, s), f.zugelassen) << dim << " " << f.grenze << " " << f.schiff;
            v.Wehr = true;
            EXPECT_FALSE(Zugelassen(v, s)) << "weir " << dim;
        }
    typVerbindung eng{1, 2, 3, 0, 1.0, 0, 0.5, 0.5, 0.5, 0.5};
    EXPECT_TRUE(Zugelassen(eng, Schiffsmasse{}));   // a ship of all 0 passes everywhere without a weir
}

TEST(KWSBuilder, BadRowsLeaveAnEmptyGraphAndNameTheRow)
{
    const std::vector<KnotenZeile> knoten = {{1.0, 2.0}, {2.0, 2.0}};
    const ZweigZeile gut = Zweig(7.0, 1.0, 2.0, 5.0, 1.5);
    struct Fall {
        const char* name;
        Zelle ZweigZeile::*spalte;
        Zelle wert;
        LadeFehler::Art art;
        const char* feld;
    };
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const Fall faelle[] = {
        {"missing node", &ZweigZeile::KWSKnotenID_2, 9.0, LadeFehler::Art::KnotenFehlt, "KWSKnotenID_2"},
        {"null id", &ZweigZeile::KWSZweigeID, std::nullopt, LadeFehler::Art::ZweigFeld, "KWSZweigeID"},
        {"null length", &ZweigZeile::Strecke, std::nullopt, LadeFehler::Art::ZweigFeld, "Strecke"},
        {"negative length", &ZweigZeile::Strecke, -0.5, LadeFehler::Art::ZweigFeld, "Strecke"},
        {"NaN length", &ZweigZeile::Strecke, nan, LadeFehler::Art::ZweigFeld, "Strecke"},
        {"infinite length", &ZweigZeile::Strecke, inf, LadeFehler::Art::ZweigFeld, "Strecke"},
        {"null Dauer", &ZweigZeile::Dauer, std::nullopt, LadeFehler::Art::ZweigFeld, "Dauer"},
        {"id beyond 32 bits", &ZweigZeile::KanalID, 5e9, LadeFehler::Art::ZweigFeld, "KanalID"},
        {"fractional id", &ZweigZeile::KWSKnotenID_1, 1.5, LadeFehler::Art::ZweigFeld, "KWSKnotenID_1"},
        {"stretch id twice", &ZweigZeile::KWSZweigeID, 7.0, LadeFehler::Art::ZweigFeld, "KWSZweigeID"},
        {"NaN limit", &ZweigZeile::Hoehe, nan, LadeFehler::Art::ZweigFeld, "Hoehe"},
    };
    for (const Fall& f : faelle) {
        KWSGraph g;
        ZweigZeile schlecht = gut;
        schlecht.KWSZweigeID = 8.0;
        schlecht.*f.spalte = f.wert;
        const std::vector<ZweigZeile> zweige = {gut, schlecht};
        const auto fehler = BaueNetz(g, knoten, zweige);
        ASSERT_TRUE(fehler.has_value()) << f.name;
        EXPECT_EQ(fehler->art, f.art) << f.name;
        EXPECT_EQ(fehler->feld, f.feld) << f.name;
        EXPECT_EQ(fehler->zeile, 2) << f.name;
        EXPECT_EQ(g.AnzahlKnoten(), 0) << f.name;
        EXPECT_EQ(g.KnotenIndex(1), -1) << f.name;
    }
    KWSGraph g;
    EXPECT_TRUE(BaueNetz(g, {{1.0, 2.0}, {std::nullopt, 1.0}}, {}).has_value());
    EXPECT_EQ(g.AnzahlKnoten(), 0);
    // NULL limits store -1, NULL weir none; self-loops and parallel stretches are kept in order.
    ZweigZeile schleife = gut;
    schleife.KWSZweigeID = 8.0;
    schleife.KWSKnotenID_2 = 1.0;
    ASSERT_FALSE(BaueNetz(g, knoten, {gut, schleife}).has_value());
    ASSERT_EQ(g.Knoten(0).AnzahlZweige(), 3);
    EXPECT_EQ(g.Knoten(0).Verbindung(0).Hoehe, -1.0);
    EXPECT_FALSE(g.Knoten(0).Verbindung(0).Wehr);
    EXPECT_EQ(g.Knoten(0).Verbindung(1).Nummer_Nach, 0);
    EXPECT_EQ(g.Knoten(1).Verbindung(0).KWSKnotenID_Nach, 1);
}

TEST(KWSBuilder, DuplicateNodeIdsKeepTheFirstNode)
{
    KWSGraph g;
    ASSERT_FALSE(BaueNetz(g, {{4.0, 1.0}, {4.0, 3.0}, {5.0, 1.0}}, {Zweig(1.0, 4.0, 5.0, 1.0, 1.0)}).has_value());
    EXPECT_EQ(g.KnotenIndex(4), 0);
    EXPECT_EQ(g.Knoten(0).AnzahlZweige(), 1);
    EXPECT_EQ(g.Knoten(1).AnzahlZweige(), 0);
}

TEST(KWSNodes, DeleteAndRemoveTemporaryNodes)
{
    clsKnoten k;
    k.Set_Ident(0, 1, 3);
    for (int i = 0; i < 4; ++i)
        k.Add_Verbindung(10 + i, 2, i % 2 ? 5 : 6, 1 + i / 2, 1.0, 0, 0, -1, -1, -1, -1, false);
    EXPECT_EQ(k.GetVerbindungZweigeID(5, 1), 11);
    EXPECT_EQ(k.GetVerbindungZweigeID(5, 2), 13);
    EXPECT_EQ(k.GetVerbindungZweigeID(5, 3), 0);
    k.DeleteVerbindung(6);   // the first toward 6 only
    ASSERT_EQ(k.AnzahlZweige(), 3);
    EXPECT_EQ(k.ZweigZweigID(0), 11);
    EXPECT_EQ(k.ZweigZweigID(1), 12);

    // A waterway that returns to the same node: every connection toward a removed node goes.
    KWSGraph g;
    ASSERT_FALSE(BaueNetz(g, {{1.0, 2.0}, {2.0, 2.0}}, {Zweig(1.0, 1.0, 2.0, 1.0, 4.0)}).has_value());
    const KWSGraph vorher = g;
    const std::int32_t h = g.NeuerHilfsknoten(77);
    typVerbindung v;
    v.KWSZweigeID = 1;
    v.KanalID = 1;
    v.Strecke = 1.0;
    for (int seite = 0; seite < 2; ++seite)
        EXPECT_EQ(g.Verbinde(h, 0, v), std::make_pair(seite, 1 + seite));
    EXPECT_EQ(g.Knoten(h).Verbindung(0).KWSKnotenID_Nach, 1);
    EXPECT_EQ(g.Knoten(0).Verbindung(2).KWSKnotenID_Nach, -1);
    EXPECT_EQ(g.Gegenstueck(h, 1), 2);
    EXPECT_EQ(g.Gegenstueck(0, 1), 0);
    g.EntferneHilfsknoten(2);
    EXPECT_TRUE(g.GleicheStruktur(vorher));
    g.EntferneHilfsknoten(2);   // nothing to remove
    EXPECT_TRUE(g.GleicheStruktur(vorher));
    ASSERT_EQ(SucheWeg(g, 1), SuchEnde::Fertig);
    EXPECT_EQ(ErmittleWeg(g, 0, 1), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {1, 0}}));
}

TEST(KWSLegSearch, OnARingTheWayTakesTheHalfTheSearchTook)
{
    // Node 1 with a stretch back to itself (12 km) and a stretch to node 2 (6 km); two points on
    // the ring, each joined to node 1 on both sides as a route point between the ring's ends is.
    KWSGraph g;
    ASSERT_FALSE(BaueNetz(g, {{1.0, 2.0}, {2.0, 1.0}}, {Zweig(7.0, 1.0, 1.0, 11.0, 12.0), Zweig(8.0, 1.0, 2.0, 12.0, 6.0)})
                     .has_value());
    ASSERT_EQ(g.Gegenstueck(0, 0), 1);   // the ring's two connections on its node pair up
    auto punkt = [&](double voraus, double zurueck) {
        const std::int32_t h = g.NeuerHilfsknoten(0);
        for (double km : {voraus, zurueck}) {
            typVerbindung v;
            v.KWSZweigeID = 7;
            v.KanalID = 11;
            v.Strecke = km;
            g.Verbinde(h, 0, v);
        }
        return h;
    };
    const std::int32_t p = punkt(10.0, 2.0);   // 2 km after the ring's start
    const std::int32_t q = punkt(2.0, 10.0);   // 2 km before its end
    typVerbindung direkt;
    direkt.KWSZweigeID = 7;
    direkt.KanalID = 11;
    direkt.Strecke = 8.0;
    g.Verbinde(p, q, direkt);
    g.PruefeVerbindungen({});
    struct Fall {
        std::int32_t start, ziel;
        double km;
        std::vector<std::pair<std::int32_t, std::int32_t>> weg;
    };
    using W = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // On node 0: 0/1 the ring, 2 to node 1, 3/4 to p (ahead, behind), 5/6 to q; on p and q: 0
    // ahead, 1 behind, 2 the direct way.
    const Fall faelle[] = {
        {p, q, 4.0, W{{p, 1}, {0, 5}, {q, 0}}},
        {q, p, 4.0, W{{q, 0}, {0, 4}, {p, 0}}},
        {p, 1, 8.0, W{{p, 1}, {0, 2}, {1, 0}}},
        {q, 1, 8.0, W{{q, 0}, {0, 2}, {1, 0}}},
        {1, p, 8.0, W{{1, 0}, {0, 4}, {p, 0}}},
        {1, q, 8.0, W{{1, 0}, {0, 5}, {q, 0}}},
    };
    for (const Fall& f : faelle) {
        ASSERT_EQ(SucheWeg(g, f.ziel), SuchEnde::Fertig);
        EXPECT_EQ(g.Knoten(f.start).MinKosten(), f.km) << f.start << " " << f.ziel;
        const auto weg = ErmittleWeg(g, f.start, f.ziel);
        EXPECT_EQ(weg, f.weg) << f.start << " " << f.ziel;
        double summe = 0;
        for (std::size_t i = 0; i + 1 < weg.size(); ++i)
            summe += g.Knoten(weg[i].first).Verbindung(weg[i].second).Strecke;
        EXPECT_EQ(summe, f.km) << f.start << " " << f.ziel;
    }
}

namespace {

// The leg search toward every node of g against the literal recursive search: labels, and each
// way step by step over the stretch the labelling entered its node by.
void WieDieLiteraleSuche(KWSGraph& g, int runde)
{
    const int knoten = g.AnzahlKnoten();
    KWSGraph literal = g;
    for (int ziel = 0; ziel < knoten; ++ziel) {
        literal.ResetOptParam();
        std::vector<std::pair<std::int32_t, std::int32_t>> genommen(std::size_t(knoten), {-1, -1});
        LiteralSucheWeg(literal, genommen, 0.0, ziel, -1, -1, -1);
        ASSERT_EQ(SucheWeg(g, ziel), SuchEnde::Fertig);
        for (int n = 0; n < knoten; ++n) {
            const clsKnoten &a = g.Knoten(n), &b = literal.Knoten(n);
            ASSERT_EQ(a.Status(), b.Status()) << runde << " " << ziel << " " << n;
            ASSERT_EQ(a.MinKosten(), b.MinKosten()) << runde << " " << ziel << " " << n;
            ASSERT_EQ(a.VonKnotenNr(), b.VonKnotenNr()) << runde << " " << ziel << " " << n;
            ASSERT_EQ(a.UeberZweigID(), b.UeberZweigID()) << runde << " " << ziel << " " << n;
            const auto weg = ErmittleWeg(g, n, ziel);
            if (a.Status() == 0) {
                ASSERT_TRUE(weg.empty());
                continue;
            }
            ASSERT_FALSE(weg.empty());
            EXPECT_EQ(weg.front().first, n);
            EXPECT_EQ(weg.back().first, ziel);
            for (std::size_t i = 0; i + 1 < weg.size(); ++i) {
                const auto [von, ueber] = genommen[std::size_t(weg[i].first)];
                const typVerbindung& schritt = g.Knoten(weg[i].first).Verbindung(weg[i].second);
                ASSERT_EQ(schritt.Nummer_Nach, von);
                ASSERT_EQ(schritt.Nummer_Nach, weg[i + 1].first);
                ASSERT_EQ(schritt.KWSZweigeID, g.Knoten(von).Verbindung(ueber).KWSZweigeID);
                ASSERT_EQ(schritt.Strecke, g.Knoten(von).Verbindung(ueber).Strecke);
            }
            // The way's length summed from the target, as the labels were.
            double summe = 0;
            for (std::size_t i = weg.size(); i-- > 1;)
                summe += g.Knoten(weg[i - 1].first).Verbindung(weg[i - 1].second).Strecke;
            EXPECT_EQ(summe, a.MinKosten());
        }
    }
}

// Junctions joined by waterways of 0 to 5 points each, as the waterway networks are built: most
// nodes have two connections. Lengths of 1 to 3 km (many ways of equal length) or, with
// `krumm`, of 1 to 3 km plus tenths (sums that round), now and then a weir or a low bridge;
// with `punkte`, route points joined into stretches as temporary nodes.
KWSGraph Kettennetz(std::mt19937& rng, bool krumm, bool punkte)
{
    std::uniform_int_distribution<int> nj(2, 6), nk(1, 9), np(0, 5), len(1, 3), zehntel(0, 9), w(0, 14);
    const int junctions = nj(rng);
    std::vector<KnotenZeile> kz;
    for (int k = 0; k < junctions; ++k)
        kz.push_back({double(10 + k), 3.0});
    std::vector<ZweigZeile> zz;
    int naechster = junctions;
    auto laenge = [&] { return len(rng) + (krumm ? zehntel(rng) / 10.0 : 0.0); };
    auto stueck = [&](int a, int b) {
        ZweigZeile z = Zweig(double(zz.size() + 1), double(10 + a), double(10 + b), 1.0, laenge());
        const int r = w(rng);
        z.Wehr = r == 0 ? 1.0 : 0.0;
        z.Hoehe = r == 1 ? 3.0 : 10.0;
        zz.push_back(z);
    };
    const int ketten = nk(rng);
    for (int c = 0; c < ketten; ++c) {
        const int a = int(rng() % unsigned(junctions)), b = int(rng() % unsigned(junctions));
        int vor = a;
        for (int p = np(rng); p > 0; --p) {
            kz.push_back({double(10 + naechster), 2.0});
            stueck(vor, naechster);
            vor = naechster++;
        }
        stueck(vor, b);
    }
    KWSGraph g;
    EXPECT_FALSE(BaueNetz(g, kz, zz).has_value());
    if (punkte && g.AnzahlKnoten() > 1) {
        for (int h = 0; h < 2; ++h) {
            const std::int32_t a = std::int32_t(rng() % unsigned(g.AnzahlKnoten()));
            const std::int32_t b = std::int32_t(rng() % unsigned(g.AnzahlKnoten()));
            const std::int32_t neu = g.NeuerHilfsknoten(100 + h);
            for (std::int32_t ende : {a, b}) {
                typVerbindung v;
                v.KWSZweigeID = 900 + h;
                v.KanalID = 1;
                v.Strecke = laenge();
                g.Verbinde(neu, ende, v);
            }
        }
    }
    g.PruefeVerbindungen({4.0, 0, 0, 0});
    return g;
}

}  // namespace

TEST(KWSLegSearch, LabelsAndWaysEqualTheRecursiveSearchOnRandomGraphs)
{
    std::mt19937 rng(4711);
    for (int runde = 0; runde < 3000; ++runde) {
        std::uniform_int_distribution<int> nk(1, 9), ne(0, 16);
        const int knoten = nk(rng);
        KWSGraph g = Zufallsgraph(rng, knoten, ne(rng), runde % 2 == 1);
        g.PruefeVerbindungen({4.0, 0, 0, 0});
        WieDieLiteraleSuche(g, runde);
        if (HasFatalFailure())
            return;
    }
}

// Networks where most nodes lie along waterways, whose points the search passes without
// queueing them: with ways of equal length, with sums that round, with temporary nodes.
TEST(KWSLegSearch, LabelsAndWaysEqualTheRecursiveSearchOnWaterwayNetworks)
{
    std::mt19937 rng(815);
    for (int runde = 0; runde < 600; ++runde) {
        KWSGraph g = Kettennetz(rng, runde % 2 == 1, runde % 3 == 2);
        WieDieLiteraleSuche(g, runde);
        if (HasFatalFailure())
            return;
    }
}

TEST(KWSLegSearch, CancelAtEveryPassAndRadiusWalk)
{
    std::mt19937 rng(1);
    KWSGraph g = Zufallsgraph(rng, 30, 60);
    int fragen = 0;
    EXPECT_EQ(SucheWeg(g, 0, [&] { return ++fragen >= 3; }, 1), SuchEnde::Abgebrochen);
    EXPECT_EQ(fragen, 3);
    std::vector<std::int32_t> erreicht;
    ASSERT_EQ(UmkreisLauf(g, 0, 4.0, erreicht), SuchEnde::Fertig);
    ASSERT_FALSE(erreicht.empty());
    EXPECT_EQ(erreicht.front(), 0);
    KWSGraph voll = g;
    SucheWeg(voll, 0);
    double letzte = 0;
    for (std::int32_t n : erreicht) {
        EXPECT_LT(g.Knoten(n).MinKosten(), 4.0);
        EXPECT_EQ(g.Knoten(n).MinKosten(), voll.Knoten(n).MinKosten());
        EXPECT_GE(g.Knoten(n).MinKosten(), letzte);
        letzte = g.Knoten(n).MinKosten();
    }
    for (int n = 0; n < g.AnzahlKnoten(); ++n) {
        if (voll.Knoten(n).Status() && voll.Knoten(n).MinKosten() < 4.0) {
            EXPECT_EQ(g.Knoten(n).Status(), 1) << n;
        }
    }
}
