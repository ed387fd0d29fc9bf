#include "optimiser/engine/WegSuche.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace kws {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Asks the cancel question every `alle` steps.
class Takt {
public:
    Takt(const Abbruch& a, int alle) : a_(a), alle_(alle < 1 ? 1 : alle) {}
    bool abgebrochen()
    {
        if (!a_ || ++n_ < alle_)
            return false;
        n_ = 0;
        return a_();
    }

private:
    const Abbruch& a_;
    int alle_;
    int n_ = 0;
};

}  // namespace

// The searches on the graph's packed connections and its working memory.
struct SuchZugriff {
    using Kante = KWSGraph::Kante;
    using Eintrag = KWSGraph::Eintrag;
    using Zustand = KWSGraph::Zustand;
    using Gleich = KWSGraph::Gleich;

    // A 4-ary heap of the nodes not yet settled, least distance on top, each node at most once
    // (its place in the node's state). Works on raw arrays sized for every node, so that nothing
    // is allocated and the compiler keeps the pointers in registers.
    struct Heap {
        Eintrag* h;
        Zustand* z;
        std::size_t n = 0;

        // Each entry is written from a value held aside, and its place from that value, not
        // read back from the array.
        void Setze(std::size_t i, const Eintrag& x)
        {
            h[i].d = x.d;
            h[i].n = x.n;
            z[x.n].platz = static_cast<std::int32_t>(i);
        }
        void Hoch(std::size_t i, Eintrag e)
        {
            while (i > 0) {
                const std::size_t v = (i - 1) / 4;
                const Eintrag x = h[v];
                if (!(e.d < x.d))
                    break;
                Setze(i, x);
                i = v;
            }
            Setze(i, e);
        }
        // Enters the node or lowers its distance.
        void Senke(std::int32_t k, double d)
        {
            const std::int32_t p = z[k].platz;
            Hoch(p >= 0 ? static_cast<std::size_t>(p) : n++, {d, k});
        }
        Eintrag Nimm()
        {
            const Eintrag oben = h[0];
            z[oben.n].platz = -2;
            const Eintrag e = h[--n];
            if (n == 0)
                return oben;
            // The last entry goes down from the top along the least children.
            std::size_t i = 0;
            for (;;) {
                const std::size_t c = 4 * i + 1;
                std::size_t m;
                double dm;
                if (c + 3 < n) {
                    // The least of four children without branches: the comparisons of
                    // distances are as good as random.
                    const double d0 = h[c].d, d1 = h[c + 1].d, d2 = h[c + 2].d, d3 = h[c + 3].d;
                    const bool x = d1 < d0, y = d3 < d2;
                    const std::size_t a = c + x, b = c + 2 + y;
                    const double da = x ? d1 : d0, db = y ? d3 : d2;
                    const bool w = db < da;
                    m = a ^ ((a ^ b) & (std::size_t(0) - std::size_t(w)));
                    dm = w ? db : da;
                } else if (c < n) {
                    m = c;
                    dm = h[c].d;
                    for (std::size_t j = c + 1; j < n; ++j)
                        if (h[j].d < dm) {
                            m = j;
                            dm = h[j].d;
                        }
                } else {
                    break;
                }
                if (!(dm < e.d))
                    break;
                Setze(i, Eintrag{dm, h[m].n});
                i = m;
            }
            Setze(i, e);
            return oben;
        }
    };

    // The queue of the way search: a 4-ary heap of (distance, node) entries without places. A
    // node whose distance falls while it waits is entered again; the older entry stays behind and
    // is passed over when it comes up (its distance is no longer the node's). Nearly every node is
    // entered once, so this saves keeping every entry's place in the node states at each move.
    // There is about one entry per usable connection toward a queued node and the source.
    // The array grows when that is not enough.
    struct LoseHeap {
        LoseHeap(std::vector<Eintrag>& f, const Zustand*) : feld(f), h(f.data()) {}
        std::vector<Eintrag>& feld;
        Eintrag* h;
        std::size_t n = 0;

        void Rein(std::int32_t k, double d)
        {
            if (n == feld.size()) {
                feld.resize(2 * n + 16);
                h = feld.data();
            }
            std::size_t i = n++;
            while (i > 0) {
                const std::size_t v = (i - 1) / 4;
                const Eintrag x = h[v];
                if (!(d < x.d))
                    break;
                h[i] = x;
                i = v;
            }
            h[i] = Eintrag{d, k};
        }
        Eintrag Nimm()
        {
            const Eintrag oben = h[0];
            const Eintrag e = h[--n];
            if (n == 0)
                return oben;
            std::size_t i = 0;
            for (;;) {
                const std::size_t c = 4 * i + 1;
                std::size_t m;
                double dm;
                if (c + 3 < n) {
                    // As in Heap::Nimm.
                    const double d0 = h[c].d, d1 = h[c + 1].d, d2 = h[c + 2].d, d3 = h[c + 3].d;
                    const bool x = d1 < d0, y = d3 < d2;
                    const std::size_t a = c + x, b = c + 2 + y;
                    const double da = x ? d1 : d0, db = y ? d3 : d2;
                    const bool w = db < da;
                    m = a ^ ((a ^ b) & (std::size_t(0) - std::size_t(w)));
                    dm = w ? db : da;
                } else if (c < n) {
                    m = c;
                    dm = h[c].d;
                    for (std::size_t j = c + 1; j < n; ++j)
                        if (h[j].d < dm) {
                            m = j;
                            dm = h[j].d;
                        }
                } else {
                    break;
                }
                if (!(dm < e.d))
                    break;
                h[i] = h[m];
                i = m;
            }
            h[i] = e;
            return oben;
        }
    };

    static constexpr Zustand kAnfang{kUnendlich, -1, -1, -1, -1};

    // Every node's state back to the initial one: only those the last search touched.
    static void Vorbereiten(KWSGraph& g)
    {
        const std::size_t n = g.knoten_.size();
        if (g.beruehrt_.size() * 2 > g.zustand_.size()) {
            g.zustand_.assign(n, kAnfang);
        } else {
            for (std::int32_t i : g.beruehrt_)
                if (static_cast<std::size_t>(i) < g.zustand_.size())
                    g.zustand_[static_cast<std::size_t>(i)] = kAnfang;
            g.zustand_.resize(n, kAnfang);
        }
        g.beruehrt_.clear();
        g.heap_.resize(std::max(n, g.frei_.size() + g.zusatz_.size() + 1) + 16);
        g.eilig_.resize(n, 0);
        g.gleich_.clear();
    }

    // Clears the labels that the last search set (all of them when others were set since).
    static void MarkenLoeschen(KWSGraph& g)
    {
        if (!g.markiertBekannt_) {
            g.ResetOptParam();
            return;
        }
        for (std::int32_t n : g.markiert_)
            if (n < g.AnzahlKnoten())
                g.knoten_[static_cast<std::size_t>(n)].Reset_OptParam();
        g.markiert_.clear();
    }

    // The position among node r's connections of its connection `kante` (as in Zustand).
    static std::int32_t Position(const KWSGraph& g, std::int32_t r, std::int32_t kante)
    {
        return kante >= 0 ? kante - g.anfang_[static_cast<std::size_t>(r)]
                          : g.zusatz_[static_cast<std::size_t>(-2 - kante)].pos;
    }

    // Whether the depth-first pass from the target over the shortest ways (see Tiefensuche)
    // comes to connection p of node a before it comes to connection q of node b, both nodes
    // with their way to the target decided. The pass reaches a node's connections in stored
    // order, each after the whole part of the tree below the earlier ones: the order is that of
    // the connections' positions where the two ways to the target part. On positive lengths a
    // node's way only has nodes of smaller distance, so the way up from the node of the greater
    // distance never passes the parting node. `schritte` counts the steps up.
    static bool Frueher(const KWSGraph& g, std::int32_t a, std::int32_t p, std::int32_t b, std::int32_t q,
                        std::size_t& schritte)
    {
        const Zustand* const z = g.zustand_.data();
        auto hoch = [&](std::int32_t& x, std::int32_t& pos) {
            pos = Position(g, z[x].von, z[x].kante);
            x = z[x].von;
            ++schritte;
        };
        while (a != b) {
            const double da = z[a].dist, db = z[b].dist;
            if (da >= db) {
                if (z[a].von < 0)
                    break;   // the target: cannot be, as only it has distance 0
                hoch(a, p);
            }
            if (db >= da) {
                if (z[b].von < 0)
                    break;
                hoch(b, q);
            }
        }
        return p < q;
    }

    // Least distances from the source over usable connections into the nodes' state; the nodes
    // in the order they were settled into `reihe` when given. Nodes at or beyond `grenze` are
    // not entered (the source always is).
    //
    // For a way (`fuerWeg`) each node also gets the connection toward the source that the
    // depth-first relabelling keeps: with a single connection at its distance that one, else
    // the one Frueher puts first, decided when the node is settled (then every node before it
    // on such a connection has its way). That rule needs positive lengths; `nachlesen` tells
    // when a connection of length 0 took part, or when the decisions took more steps than the
    // depth-first pass over all connections would, so that Tiefensuche has to decide instead.
    //
    // The way search does not queue the points along a waterway (nodes with at most two usable
    // connections, see KWSGraph::eilig_): whenever such a point's distance falls, its
    // connections are followed at once, and so on along the chain until it reaches a queued
    // node or a point that already has a distance no greater. A point's distance only ever
    // comes from one that was settled before plus lengths of at least 0, so each point below the
    // distance being settled has its final distance, and every queued node still has its final
    // distance when it is settled. Among ways of equal length to such a point the search decides
    // not on the way (the way before it may still change) but as a queued node would be decided:
    // before the first node of a greater distance is settled, points in the order of distance.
    template <bool fuerWeg>
    static SuchEnde Dijkstra(KWSGraph& g, std::int32_t quelle, double grenze, std::vector<std::int32_t>* reihe,
                             Takt& takt, bool& nachlesen)
    {
        Vorbereiten(g);
        Zustand* const z = g.zustand_.data();
        const KWSGraph::Frei* const frei = g.frei_.data();
        const std::int32_t* const freiAnfang = g.freiAnfang_.data();
        const std::int32_t* const zusatzKopf = g.zusatzKopf_.data();
        const std::uint8_t* const eilig = g.eilig_.data();
        auto& kette = g.kette_;   // points whose connections are still to be followed, with their distance
        kette.clear();
        // Such points with a second way of equal length, by distance (least on top): each is
        // decided once every node below its distance has its way.
        auto& offen = g.offen_;
        offen.clear();
        auto spaeter = [](const Eintrag& a, const Eintrag& b) { return b.d < a.d; };
        auto& beruehrt = g.beruehrt_;
        beruehrt.reserve(g.knoten_.size());
        std::conditional_t<fuerWeg, LoseHeap, Heap> heap = [&] {
            if constexpr (fuerWeg)
                return LoseHeap(g.heap_, z);
            else
                return Heap{g.heap_.data(), z};
        }();
        const std::size_t budget = 2 * g.kanten_.size() + 2 * g.zusatz_.size() + 64;
        std::size_t schritte = 0;
        bool null = false;   // a connection of length 0 reached a node at no more than its distance
        z[quelle].dist = 0.0;
        if constexpr (fuerWeg)
            heap.Rein(quelle, 0.0);
        else
            heap.Senke(quelle, 0.0);
        auto entspanne = [&](std::int32_t von, double d, double laenge, std::int32_t nach,
                             std::int32_t index) __attribute__((always_inline)) {
            const double nd = d + laenge;
            Zustand& m = z[nach];
            if constexpr (fuerWeg) {
                if (nd <= m.dist) {
                    if (nd < m.dist) {
                        const bool erstmals = m.dist == kUnendlich;
                        m.dist = nd;
                        m.von = von;
                        m.kante = index;
                        m.gleich = -1;
                        if (eilig[nach]) {
                            if (erstmals)
                                beruehrt.push_back(nach);
                            kette.push_back({nd, nach});
                        } else {
                            heap.Rein(nach, nd);
                        }
                    } else if (nd < kUnendlich) {
                        if (eilig[nach] && m.gleich == -1) {
                            offen.push_back({nd, nach});
                            std::push_heap(offen.begin(), offen.end(), spaeter);
                        }
                        g.gleich_.push_back({von, index, m.gleich});
                        m.gleich = static_cast<std::int32_t>(g.gleich_.size()) - 1;
                    }
                    null |= laenge == 0.0;
                }
            } else {
                if ((nd < m.dist) & (nd < grenze)) {
                    m.dist = nd;
                    heap.Senke(nach, nd);
                }
            }
        };
        // Among the ways of equal length to node x the one Frueher puts first.
        auto entscheide = [&](Zustand& x) {
            if (x.gleich != -1 && !null && schritte <= budget) {
                std::int32_t von = x.von, kante = x.kante, pos = Position(g, von, kante);
                for (std::int32_t j = x.gleich; j != -1; j = g.gleich_[static_cast<std::size_t>(j)].naechste) {
                    const Gleich& w = g.gleich_[static_cast<std::size_t>(j)];
                    const std::int32_t wpos = Position(g, w.von, w.kante);
                    if (Frueher(g, w.von, wpos, von, pos, schritte)) {
                        von = w.von;
                        kante = w.kante;
                        pos = wpos;
                    }
                }
                x.von = von;
                x.kante = kante;
            }
        };
        auto folgen = [&](std::int32_t n, double d) __attribute__((always_inline)) {
            for (std::int32_t i = freiAnfang[n], ende = freiAnfang[n + 1]; i < ende; ++i)
                entspanne(n, d, frei[i].laenge, frei[i].nach, frei[i].index);
            for (std::int32_t j = zusatzKopf[n]; j != -1; j = g.zusatz_[static_cast<std::size_t>(j)].naechste) {
                const Kante& k = g.zusatz_[static_cast<std::size_t>(j)].k;
                entspanne(n, d, k.laenge, k.nach, -2 - j);
            }
        };
        // Every node queued is settled, so the touched ones are those settled and the points
        // not queued; a cancelled search adds those still waiting.
        while (heap.n > 0) {
            const Eintrag e = heap.Nimm();
            if constexpr (fuerWeg) {
                if (e.d != z[e.n].dist)
                    continue;   // left behind when the node's distance fell
            }
            beruehrt.push_back(e.n);
            if (reihe)
                reihe->push_back(e.n);
            if constexpr (fuerWeg) {
                // The points below (or at) this distance first, least first: every node before
                // them on their ways has its distance and its way.
                while (!offen.empty() && offen.front().d <= e.d) {
                    std::pop_heap(offen.begin(), offen.end(), spaeter);
                    const Eintrag p = offen.back();
                    offen.pop_back();
                    if (p.d == z[p.n].dist)   // else a shorter way came since
                        entscheide(z[p.n]);
                }
                entscheide(z[e.n]);
            }
            if constexpr (fuerWeg) {
                folgen(e.n, e.d);
                while (!kette.empty()) {
                    const Eintrag p = kette.back();
                    kette.pop_back();
                    if (p.d == z[p.n].dist)   // else its distance fell again since
                        folgen(p.n, p.d);
                }
            } else {
                folgen(e.n, e.d);
            }
            if (takt.abgebrochen()) {
                for (std::size_t i = 0; i < heap.n; ++i)
                    beruehrt.push_back(g.heap_[i].n);
                return SuchEnde::Abgebrochen;
            }
        }
        if constexpr (fuerWeg) {
            while (!offen.empty()) {
                std::pop_heap(offen.begin(), offen.end(), spaeter);
                const Eintrag p = offen.back();
                offen.pop_back();
                if (p.d == z[p.n].dist)
                    entscheide(z[p.n]);
            }
        }
        nachlesen = null || schritte > budget;
        return SuchEnde::Fertig;
    }

    // The labels as the relabelling search keeps them, by one depth-first pass from the target
    // over the connections that lie on shortest ways, in stored order: the first arrival at a
    // node over such a connection is the one it keeps. Needs only the distances.
    static bool Tiefensuche(KWSGraph& g, std::int32_t ziel, Takt& takt)
    {
        Zustand* const z = g.zustand_.data();
        for (std::int32_t i : g.beruehrt_) {
            Zustand& x = z[i];
            x.von = -1;
            x.kante = -1;
            x.gleich = 0;   // from here on: 1 visited
        }
        // (node, its next connection: a packed index, -2 - an added one, kFertig when done)
        constexpr std::int32_t kFertig = std::numeric_limits<std::int32_t>::min();
        auto& stapel = g.stapel_;
        stapel.clear();
        auto zusatz = [&](std::int32_t j) { return j == -1 ? kFertig : -2 - j; };
        auto erste = [&](std::int32_t m) {
            const std::int32_t a = g.anfang_[static_cast<std::size_t>(m)];
            if (a < g.anfang_[static_cast<std::size_t>(m) + 1])
                return a;
            return zusatz(g.zusatzKopf_[static_cast<std::size_t>(m)]);
        };
        z[ziel].gleich = 1;
        stapel.push_back({ziel, erste(ziel)});
        while (!stapel.empty()) {
            auto& r = stapel.back();
            if (r.second == kFertig) {
                stapel.pop_back();
                continue;
            }
            const std::int32_t von = r.first, index = r.second;
            const Kante* k;
            if (index >= 0) {
                k = &g.kanten_[static_cast<std::size_t>(index)];
                if (++r.second >= g.anfang_[static_cast<std::size_t>(von) + 1])
                    r.second = zusatz(g.zusatzKopf_[static_cast<std::size_t>(von)]);
            } else {
                const KWSGraph::Zusatz& j = g.zusatz_[static_cast<std::size_t>(-2 - index)];
                k = &j.k;
                r.second = zusatz(j.naechste);
            }
            Zustand& m = z[k->nach];
            if (m.gleich == 1 || !(k->laenge < kUnendlich) || z[von].dist + k->laenge != m.dist)
                continue;
            m.gleich = 1;
            m.von = von;
            m.kante = index;
            stapel.push_back({k->nach, erste(k->nach)});
            if (takt.abgebrochen())
                return false;
        }
        return true;
    }

    static SuchEnde SucheWeg(KWSGraph& g, std::int32_t ziel, const Abbruch& abbruch, int alle)
    {
        Takt takt(abbruch, alle);
        bool nachlesen = false;
        const std::int32_t zi = g.Intern(ziel);
        if (Dijkstra<true>(g, zi, kUnendlich, nullptr, takt, nachlesen) == SuchEnde::Abgebrochen ||
            (nachlesen && !Tiefensuche(g, zi, takt))) {
            MarkenLoeschen(g);
            return SuchEnde::Abgebrochen;
        }
        // Labels on the nodes reached, none on the others.
        MarkenLoeschen(g);
        const Zustand* const z = g.zustand_.data();
        for (std::int32_t i : g.beruehrt_) {
            const Zustand& x = z[i];
            const std::int32_t n = g.Extern(i);
            clsKnoten& k = g.knoten_[static_cast<std::size_t>(n)];
            g.markiert_.push_back(n);
            if (x.kante >= 0)
                k.Set_OptParam(1, x.dist, g.Extern(x.von), g.kanten_[static_cast<std::size_t>(x.kante)].zweig,
                               g.gegen_[static_cast<std::size_t>(x.kante)]);
            else if (x.kante <= -2) {
                const KWSGraph::Zusatz& j = g.zusatz_[static_cast<std::size_t>(-2 - x.kante)];
                k.Set_OptParam(1, x.dist, g.Extern(x.von), j.k.zweig, j.gegen);
            } else
                k.Set_OptParam(1, 0.0, -1, -1, -1);   // the target
        }
        return SuchEnde::Fertig;
    }

    static SuchEnde UmkreisLauf(KWSGraph& g, std::int32_t start, double radius, std::vector<std::int32_t>& erreicht,
                                const Abbruch& abbruch, int alle)
    {
        MarkenLoeschen(g);
        erreicht.clear();
        Takt takt(abbruch, alle);
        bool nachlesen = false;
        const SuchEnde ende = Dijkstra<false>(g, g.Intern(start), radius, &erreicht, takt, nachlesen);
        for (std::int32_t& n : erreicht) {
            const double d = g.zustand_[static_cast<std::size_t>(n)].dist;
            n = g.Extern(n);
            g.knoten_[static_cast<std::size_t>(n)].Set_OptParam(1, d, -1, -1);
            g.markiert_.push_back(n);
        }
        return ende;
    }
};

SuchEnde SucheWeg(KWSGraph& g, std::int32_t ziel, const Abbruch& abbruch, int alle)
{
    return SuchZugriff::SucheWeg(g, ziel, abbruch, alle);
}

std::vector<std::pair<std::int32_t, std::int32_t>> ErmittleWeg(const KWSGraph& g, std::int32_t start,
                                                               std::int32_t ziel)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> weg;
    weg.reserve(32);   // one allocation for most ways
    std::int32_t n = start;
    for (std::int32_t schritt = 0; schritt <= g.AnzahlKnoten(); ++schritt) {
        const clsKnoten& k = g.Knoten(n);
        if (k.Status() == 0)
            return {};
        const std::int32_t von = k.VonKnotenNr();
        if (von == -1) {
            weg.push_back({n, 0});
            if (n != ziel)
                return {};
            return weg;
        }
        // The connection that the search took, not the first one toward that node over that
        // stretch: the two halves of a waterway that returns to its node are two such.
        const std::int32_t pos = k.UeberVerbindung();
        if (pos < 0 || pos >= k.AnzahlZweige() || k.Verbindung(pos).Nummer_Nach != von ||
            k.Verbindung(pos).KWSZweigeID != k.UeberZweigID())
            return {};
        weg.push_back({n, pos});
        n = von;
    }
    return {};
}

SuchEnde UmkreisLauf(KWSGraph& g, std::int32_t start, double radius, std::vector<std::int32_t>& erreicht,
                     const Abbruch& abbruch, int alle)
{
    return SuchZugriff::UmkreisLauf(g, start, radius, erreicht, abbruch, alle);
}

}  // namespace kws
