#include "optimiser/engine/WegSuche.h"

#include <limits>
#include <queue>

namespace kws {

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

struct Eintrag {
    double d;
    std::int32_t n;
    bool operator>(const Eintrag& o) const { return d > o.d; }
};
using Warteschlange = std::priority_queue<Eintrag, std::vector<Eintrag>, std::greater<>>;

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

// Least distances from the source over usable connections; settled nodes in order. Nodes at or
// beyond `grenze` are not entered (the source always is).
SuchEnde Dijkstra(const KWSGraph& g, std::int32_t quelle, double grenze, std::vector<double>& dist,
                  std::vector<std::int32_t>* reihe, Takt& takt)
{
    dist.assign(g.knoten.size(), kUnendlich);
    std::vector<char> fertig(g.knoten.size(), 0);
    Warteschlange q;
    dist[quelle] = 0.0;
    q.push({0.0, quelle});
    while (!q.empty()) {
        const Eintrag e = q.top();
        q.pop();
        if (fertig[e.n])
            continue;
        fertig[e.n] = 1;
        if (reihe)
            reihe->push_back(e.n);
        for (const typVerbindung& v : g.knoten[e.n].Verbindungen()) {
            if (!Befahrbar(v))
                continue;
            const double nd = e.d + v.Strecke;
            if (nd < dist[v.Nummer_Nach] && nd < grenze) {
                dist[v.Nummer_Nach] = nd;
                q.push({nd, v.Nummer_Nach});
            }
        }
        if (takt.abgebrochen())
            return SuchEnde::Abgebrochen;
    }
    return SuchEnde::Fertig;
}

}  // namespace

SuchEnde SucheWeg(KWSGraph& g, std::int32_t ziel, const Abbruch& abbruch, int alle)
{
    g.ResetOptParam();
    Takt takt(abbruch, alle);
    std::vector<double> dist;
    if (Dijkstra(g, ziel, kUnendlich, dist, nullptr, takt) == SuchEnde::Abgebrochen)
        return SuchEnde::Abgebrochen;
    // One depth-first pass from the target over the connections that lie on shortest ways, in
    // stored order: the first arrival at a node over such a connection is the one the
    // relabelling search keeps.
    struct Rahmen {
        std::int32_t n;
        std::int32_t naechste;
    };
    std::vector<Rahmen> stapel;
    g.knoten[ziel].Set_OptParam(1, 0.0, -1, -1);
    stapel.push_back({ziel, 0});
    while (!stapel.empty()) {
        Rahmen& r = stapel.back();
        const clsKnoten& k = g.knoten[r.n];
        if (r.naechste >= k.AnzahlZweige()) {
            stapel.pop_back();
            continue;
        }
        const typVerbindung& v = k.Verbindung(r.naechste++);
        if (!Befahrbar(v))
            continue;
        clsKnoten& m = g.knoten[v.Nummer_Nach];
        const double nd = dist[r.n] + v.Strecke;
        if (m.Status() != 0 || nd != dist[v.Nummer_Nach])
            continue;
        m.Set_OptParam(1, nd, r.n, v.KWSZweigeID);
        stapel.push_back({v.Nummer_Nach, 0});
        if (takt.abgebrochen())
            return SuchEnde::Abgebrochen;
    }
    return SuchEnde::Fertig;
}

std::vector<std::pair<std::int32_t, std::int32_t>> ErmittleWeg(const KWSGraph& g, std::int32_t start,
                                                               std::int32_t ziel)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> weg;
    std::int32_t n = start;
    for (std::int32_t schritt = 0; schritt <= g.AnzahlKnoten(); ++schritt) {
        const clsKnoten& k = g.knoten[n];
        if (k.Status() == 0)
            return {};
        const std::int32_t von = k.VonKnotenNr(), ueber = k.UeberZweigID();
        if (von == -1) {
            weg.push_back({n, 0});
            if (n != ziel)
                return {};
            return weg;
        }
        std::int32_t pos = -1;
        for (std::int32_t i = 0; i < k.AnzahlZweige(); ++i)
            if (k.Verbindung(i).Nummer_Nach == von && k.Verbindung(i).KWSZweigeID == ueber) {
                pos = i;
                break;
            }
        if (pos < 0)
            return {};
        weg.push_back({n, pos});
        n = von;
    }
    return {};
}

SuchEnde UmkreisLauf(KWSGraph& g, std::int32_t start, double radius, std::vector<std::int32_t>& erreicht,
                     const Abbruch& abbruch, int alle)
{
    g.ResetOptParam();
    erreicht.clear();
    Takt takt(abbruch, alle);
    std::vector<double> dist;
    const SuchEnde ende = Dijkstra(g, start, radius, dist, &erreicht, takt);
    for (std::int32_t n : erreicht)
        g.knoten[n].Set_OptParam(1, dist[n], -1, -1);
    return ende;
}

}  // namespace kws
