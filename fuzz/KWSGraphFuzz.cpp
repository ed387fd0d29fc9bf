// The optimiser's graph builder and searches on arbitrary node and stretch rows: NULLs, NaN,
// infinite, negative and huge values, missing nodes, self-loops, parallel stretches, cycles and
// disconnected parts. A bad row must leave an empty graph; a built graph must give ways that end
// at the target with the labelled length, equal the recursive labelling on small graphs, and come
// back unchanged after temporary nodes are removed.
#include "optimiser/engine/KWSGraph.h"
#include "optimiser/engine/WegSuche.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

using namespace kws;

namespace {

// Hands out the input byte by byte and gives 0 once it is used up. So an input of any length, even
// an empty one, drives the whole run, and the same bytes give the same graph.
struct Leser {
    const std::uint8_t* p;
    std::size_t n;
    std::uint8_t byte()
    {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
};

// Spreads the low four bits over the special values and small whole numbers: 7 to 15 become 1 to
// 9, so a byte of 42 gives 42 % 16 - 6 = 4.
Zelle Wert(std::uint8_t b)
{
    switch (b % 16) {
    case 0: return std::nullopt;
    case 1: return std::nan("");
    case 2: return std::numeric_limits<double>::infinity();
    case 3: return -1.0;
    case 4: return 0.0;
    case 5: return 5e9;
    case 6: return 0.5;
    default: return double(b % 16 - 6);
    }
}

// Traps instead of using assert, so the checks also work in builds with NDEBUG.
void Pruefen(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The plain recursive labelling that SucheWeg is compared with. It starts at the target and
// relabels a node only when the new length is strictly smaller, so of two equal ways the first one
// found stays; the comparison of predecessor and branch depends on that.
void Literal(KWSGraph& g, double d, std::int32_t n, std::int32_t vor, std::int32_t zweig, int& schritte)
{
    // The recursion can grow exponentially. Past the limit the labels are incomplete, and the
    // caller then skips the comparison.
    if (++schritte > 20000)
        return;
    g.SetOptParam(n, 1, d, vor, zweig, -1);
    for (std::int32_t i = 0; i < g.Knoten(n).AnzahlZweige(); ++i) {
        const typVerbindung& v = g.Knoten(n).Verbindung(i);
        if (!Befahrbar(v))
            continue;
        const clsKnoten& m = g.Knoten(v.Nummer_Nach);
        if (m.Status() == 0 || d + v.Strecke < m.MinKosten())
            Literal(g, d + v.Strecke, v.Nummer_Nach, n, v.KWSZweigeID, schritte);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Leser l{data, size};
    const int knotenZahl = l.byte() % 12;
    std::vector<KnotenZeile> knoten;
    for (int i = 0; i < knotenZahl; ++i) {
        const std::uint8_t b = l.byte();
        // Only ten different IDs are possible for up to eleven nodes, so doubles occur; the byte
        // 255 gives a node without an ID.
        knoten.push_back({b == 255 ? Zelle() : Zelle(double(b % 10)), Wert(l.byte())});
    }
    const int zweigZahl = l.byte() % 24;
    std::vector<ZweigZeile> zweige;
    for (int i = 0; i < zweigZahl; ++i) {
        ZweigZeile z;
        z.KWSZweigeID = i % 5 == 4 ? Wert(l.byte()) : Zelle(double(i + 1));
        // IDs run from 0 to 10, but nodes get at most 9, so 10 always names a missing node.
        z.KWSKnotenID_1 = double(l.byte() % 11);
        z.KWSKnotenID_2 = double(l.byte() % 11);
        z.KanalID = double(l.byte() % 3);
        z.Strecke = Wert(l.byte());
        // Setting bit 3 leaves only the cases 8 to 15, so the duration is always a finite number
        // from 2 to 9.
        z.Dauer = Wert(l.byte() | 8);
        z.Durchgangsdauer = 0.0;
        // One byte feeds three fields: 0x80 gives no Hoehe, a Tauchtiefe of 2 and a Wehr of 1.
        const std::uint8_t grenzen = l.byte();
        z.Hoehe = Wert(grenzen);
        z.Tauchtiefe = Wert(grenzen >> 4);
        z.Wehr = (grenzen & 0x80) ? Zelle(1.0) : Zelle();
        zweige.push_back(z);
    }
    KWSGraph g;
    const auto fehler = BaueNetz(g, knoten, zweige);
    if (fehler) {
        Pruefen(g.AnzahlKnoten() == 0);
        return 0;
    }
    const Schiffsmasse schiff{double(l.byte() % 6), double(l.byte() % 6), 0, 0};
    g.PruefeVerbindungen(schiff);
    for (const clsKnoten& k : g.Knotenliste())
        for (const typVerbindung& v : k.Verbindungen())
            Pruefen(std::isfinite(v.Strecke) && v.Strecke >= 0 && v.Nummer_Nach >= 0 && v.Nummer_Nach < g.AnzahlKnoten());
    // Taken before the temporary node is added, as the state that must be restored at the end.
    const KWSGraph geladen = g;
    // A temporary node between two nodes, as a route point between network points gets.
    const std::int32_t n = g.AnzahlKnoten();
    if (n > 0) {
        const std::int32_t h = g.NeuerHilfsknoten(77);
        const std::int32_t a = l.byte() % n, b = l.byte() % n;
        typVerbindung v;
        v.KWSZweigeID = 1;
        v.KanalID = 1;
        v.Strecke = 0.5;
        for (std::int32_t x : {a, b})
            g.Verbinde(h, x, v, &schiff);
    }
    for (std::int32_t ziel = 0; ziel < g.AnzahlKnoten(); ++ziel) {
        Pruefen(SucheWeg(g, ziel) == SuchEnde::Fertig);
        KWSGraph literal = g;
        // The copy brings along the labels of the search just made, which would keep the recursion
        // from labelling anything anew.
        literal.ResetOptParam();
        int schritte = 0;
        Literal(literal, 0.0, ziel, -1, -1, schritte);
        for (std::int32_t s = 0; s < g.AnzahlKnoten(); ++s) {
            const clsKnoten& k = g.Knoten(s);
            if (schritte <= 20000) {
                const clsKnoten& o = literal.Knoten(s);
                Pruefen(k.Status() == o.Status() && k.MinKosten() == o.MinKosten() && k.VonKnotenNr() == o.VonKnotenNr() &&
                        k.UeberZweigID() == o.UeberZweigID());
            }
            const auto weg = ErmittleWeg(g, s, ziel);
            if (k.Status() == 0) {
                Pruefen(weg.empty());
                continue;
            }
            // More entries than nodes would mean that the way visits a node twice.
            Pruefen(!weg.empty() && weg.front().first == s && weg.back().first == ziel &&
                    weg.size() <= std::size_t(g.AnzahlKnoten()));
            double summe = 0;
            // Adds from the target back to the start, the order in which the labels were summed.
            // Floating-point sums depend on the order, so only this way can the exact comparison
            // below hold.
            for (std::size_t i = weg.size(); i-- > 1;)
                summe += g.Knoten(weg[i - 1].first).Verbindung(weg[i - 1].second).Strecke;
            Pruefen(summe == k.MinKosten());
        }
        std::vector<std::int32_t> erreicht;
        Pruefen(UmkreisLauf(g, ziel, double(l.byte() % 8), erreicht) == SuchEnde::Fertig);
        Pruefen(!erreicht.empty() && erreicht.front() == ziel);
    }
    g.EntferneHilfsknoten(n);
    // Called on both graphs, so that the comparison does not hinge on what the ship's check or the
    // searches switched off.
    g.AlleAktiv();
    KWSGraph vergleich = geladen;
    vergleich.AlleAktiv();
    Pruefen(g.GleicheStruktur(vergleich));
    return 0;
}
