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

// The usable connections of every node in stored order, packed for the searches.
struct Netz {
    struct Kante {
        std::int32_t nach;
        std::int32_t zweig;
        double laenge;
    };
    std::vector<std::int32_t> anfang;   // node n: kanten[anfang[n] .. anfang[n + 1])
    std::vector<Kante> kanten;

    explicit Netz(const KWSGraph& g)
    {
        anfang.resize(g.knoten.size() + 1);
        std::size_t e = 0;
        for (const clsKnoten& k : g.knoten)
            e += k.Verbindungen().size();
        kanten.reserve(e);
        for (std::size_t n = 0; n < g.knoten.size(); ++n) {
            anfang[n] = static_cast<std::int32_t>(kanten.size());
            for (const typVerbindung& v : g.knoten[n].Verbindungen())
                if (Befahrbar(v))
                    kanten.push_back({v.Nummer_Nach, v.KWSZweigeID, v.Strecke});
        }
        anfang[g.knoten.size()] = static_cast<std::int32_t>(kanten.size());
    }
};

// Least distances from the source over usable connections; settled nodes in order. Nodes at or
// beyond `grenze` are not entered (the source always is).
SuchEnde Dijkstra(const Netz& netz, std::int32_t quelle, double grenze, std::vector<double>& dist,
                  std::vector<std::int32_t>* reihe, Takt& takt)
{
    const std::size_t n = netz.anfang.size() - 1;
    dist.assign(n, kUnendlich);
    std::vector<char> fertig(n, 0);
    std::vector<Eintrag> speicher;
    speicher.reserve(n);
    Warteschlange q(std::greater<>(), std::move(speicher));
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
        for (std::int32_t i = netz.anfang[e.n]; i < netz.anfang[e.n + 1]; ++i) {
            const Netz::Kante& k = netz.kanten[i];
            const double nd = e.d + k.laenge;
            if (nd < dist[k.nach] && nd < grenze) {
                dist[k.nach] = nd;
                q.push({nd, k.nach});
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
    Takt takt(abbruch, alle);
    const Netz netz(g);
    std::vector<double> dist;
    if (Dijkstra(netz, ziel, kUnendlich, dist, nullptr, takt) == SuchEnde::Abgebrochen) {
        g.ResetOptParam();
        return SuchEnde::Abgebrochen;
    }
    // One depth-first pass from the target over the connections that lie on shortest ways, in
    // stored order: the first arrival at a node over such a connection is the one the
    // relabelling search keeps.
    const std::size_t n = g.knoten.size();
    std::vector<std::int32_t> von(n, -1), ueber(n, -1);
    std::vector<char> besucht(n, 0);
    struct Rahmen {
        std::int32_t n;
        std::int32_t naechste;
    };
    std::vector<Rahmen> stapel;
    besucht[ziel] = 1;
    stapel.push_back({ziel, netz.anfang[ziel]});
    bool abgebrochen = false;
    while (!stapel.empty() && !abgebrochen) {
        Rahmen& r = stapel.back();
        if (r.naechste >= netz.anfang[r.n + 1]) {
            stapel.pop_back();
            continue;
        }
        const Netz::Kante& k = netz.kanten[r.naechste++];
        if (besucht[k.nach] || dist[r.n] + k.laenge != dist[k.nach])
            continue;
        besucht[k.nach] = 1;
        von[k.nach] = r.n;
        ueber[k.nach] = k.zweig;
        const std::int32_t m = k.nach;
        stapel.push_back({m, netz.anfang[m]});
        abgebrochen = takt.abgebrochen();
    }
    if (abgebrochen) {
        g.ResetOptParam();
        return SuchEnde::Abgebrochen;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (besucht[i])
            g.knoten[i].Set_OptParam(1, dist[i], von[i], ueber[i]);
        else
            g.knoten[i].Reset_OptParam();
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
    const SuchEnde ende = Dijkstra(Netz(g), start, radius, dist, &erreicht, takt);
    for (std::int32_t n : erreicht)
        g.knoten[n].Set_OptParam(1, dist[n], -1, -1);
    return ende;
}

}  // namespace kws
