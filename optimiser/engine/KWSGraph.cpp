/*
 * Holds the waterway network twice: as nodes with their own connection lists, and as flat arrays
 * that the route searches walk. BaueNetz checks the table rows, appends nodes and connections, and
 * has Packe renumber and flatten everything once. Connections joined later by Verbinde go into
 * linked lists behind the flat part until EntferneHilfsknoten drops them again. Admission changes
 * rewrite lengths node by node through Abgleichen, after which Befahrbare must rebuild the list of
 * usable connections. Both forms rely on one order: a node's packed connections come first, then
 * its added ones.
 */
#include "optimiser/engine/KWSGraph.h"

#include "optimiser/engine/WegSuche.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace kws {

void KWSGraph::Leeren()
{
    knoten_.clear();
    index_.clear();
    gepackt_ = 0;
    intern_.clear();
    extern_.clear();
    // One leading zero stays, so that node i can read its range as anfang_[i] to anfang_[i + 1] as
    // soon as it is appended; freiAnfang_ follows the same rule.
    anfang_.assign(1, 0);
    kanten_.clear();
    gegen_.clear();
    freiAnfang_.assign(1, 0);
    frei_.clear();
    zusatzKopf_.clear();
    zusatz_.clear();
    mitZusatz_.clear();
    eilig_.clear();
}

std::int32_t KWSGraph::KnotenIndex(std::int32_t id) const
{
    // -1 is the id that temporary nodes carry, so it never stands for a junction.
    if (id == -1)
        return -1;
    auto it = index_.find(id);
    return it == index_.end() ? -1 : it->second;
}

std::int32_t KWSGraph::NeuerKnoten(std::int32_t id, std::int32_t anzahl)
{
    const std::int32_t nr = AnzahlKnoten();
    knoten_.emplace_back();
    knoten_.back().Set_Ident(nr, id, anzahl, -1);
    // try_emplace leaves an existing entry alone, so with duplicate ids the first node keeps the
    // lookup.
    index_.try_emplace(id, nr);
    // Gives the new node an empty packed range: its start and end are both the current end of
    // kanten_. The index fits because a node beyond gepackt_ is its own packed number.
    anfang_.push_back(static_cast<std::int32_t>(kanten_.size()));
    freiAnfang_.push_back(static_cast<std::int32_t>(frei_.size()));
    zusatzKopf_.push_back(-1);
    return nr;
}

// Unlike NeuerKnoten this makes no entry in index_, so the node can be reached by its returned
// index but not by an id.
std::int32_t KWSGraph::NeuerHilfsknoten(std::int32_t punkteId)
{
    const std::int32_t nr = AnzahlKnoten();
    knoten_.emplace_back();
    knoten_.back().Set_Ident(nr, -1, 2, punkteId);
    anfang_.push_back(static_cast<std::int32_t>(kanten_.size()));
    freiAnfang_.push_back(static_cast<std::int32_t>(frei_.size()));
    zusatzKopf_.push_back(-1);
    return nr;
}

// An unusable connection keeps its slot with an infinite length instead of being left out, so
// positions in the packed form still match those in the node.
double KWSGraph::Suchlaenge(const typVerbindung& v)
{
    return Befahrbar(v) ? v.Strecke : std::numeric_limits<double>::infinity();
}

// Appends to the end of node n's list, so that list order equals position order; Abgleichen walks
// both in step and depends on it.
void KWSGraph::Zusaetzlich(std::int32_t n, const Kante& k, std::int32_t pos, std::int32_t gegen)
{
    const auto neu = static_cast<std::int32_t>(zusatz_.size());
    // The push may move zusatz_, so it has to come before a pointer into its elements is taken
    // below.
    zusatz_.push_back({k, pos, gegen, -1});
    std::int32_t* kette = &zusatzKopf_[static_cast<std::size_t>(Intern(n))];
    if (*kette == -1)
        mitZusatz_.push_back(n);
    // A node with added connections no longer meets the condition for eilig_. Nodes appended since
    // the last Befahrbare may have no entry yet, hence the size check.
    if (static_cast<std::size_t>(Intern(n)) < eilig_.size())
        eilig_[static_cast<std::size_t>(Intern(n))] = 0;
    while (*kette != -1)
        kette = &zusatz_[static_cast<std::size_t>(*kette)].naechste;
    *kette = neu;
}

// The ship check runs on each connection before its length is read, so the added entries already
// reflect the admission. If a == b, both land on the same node one after the other: with two
// connections present, the result is {2, 3}.
std::pair<std::int32_t, std::int32_t> KWSGraph::Verbinde(std::int32_t a, std::int32_t b, const typVerbindung& v,
                                                         const Schiffsmasse* schiff)
{
    auto anhaengen = [&](std::int32_t von, std::int32_t nach) {
        clsKnoten& k = knoten_[static_cast<std::size_t>(von)];
        k.Add_Verbindung(v.KWSZweigeID, knoten_[static_cast<std::size_t>(nach)].KWSKnotenID(), nach, v.KanalID,
                         v.Strecke, 0, v.Durchgangszeiten, v.Hoehe, v.Tiefe, v.Breite, v.Laenge, v.Wehr, v.Tankstellen,
                         v.Schleusen, v.Haefen);
        const std::int32_t pos = k.AnzahlZweige() - 1;
        if (schiff)
            k.CheckVerbindung(pos, *schiff);
        return pos;
    };
    const std::int32_t pa = anhaengen(a, b);
    const std::int32_t pb = anhaengen(b, a);
    const clsKnoten& ka = knoten_[static_cast<std::size_t>(a)];
    const clsKnoten& kb = knoten_[static_cast<std::size_t>(b)];
    Zusaetzlich(a, {Suchlaenge(ka.Verbindung(pa)), Intern(b), v.KWSZweigeID}, pa, pb);
    Zusaetzlich(b, {Suchlaenge(kb.Verbindung(pb)), Intern(a), v.KWSZweigeID}, pb, pa);
    return {pa, pb};
}

// Finds the partner by rank: the count of matching connections before p on this node selects the
// match with the same rank on the other node.
std::int32_t KWSGraph::Gegenstueck(std::int32_t n, std::int32_t p) const
{
    const clsKnoten& k = knoten_[static_cast<std::size_t>(n)];
    const typVerbindung& v = k.Verbindung(p);
    const std::int32_t m = v.Nummer_Nach;
    if (m < 0 || m >= AnzahlKnoten())
        return -1;
    // The connections of one stretch between the same two nodes pair up in the order in which
    // they were added; on a stretch from a node back to itself they stand side by side.
    auto gleich = [&](const typVerbindung& w, std::int32_t nach) {
        return w.Nummer_Nach == nach && w.KWSZweigeID == v.KWSZweigeID;
    };
    std::int32_t rang = 0;
    for (std::int32_t i = 0; i < p; ++i)
        rang += gleich(k.Verbindung(i), m) ? 1 : 0;
    // Flipping the lowest bit swaps the two halves of a loop. With halves at positions 3 and 4, p
    // = 3 has rank 0, which becomes 1 and finds 4; p = 4 has rank 1, which becomes 0 and finds 3.
    if (m == n)
        rang ^= 1;
    const clsKnoten& o = knoten_[static_cast<std::size_t>(m)];
    for (std::int32_t i = 0; i < o.AnzahlZweige(); ++i)
        if (gleich(o.Verbindung(i), n) && rang-- == 0)
            return i;
    return -1;
}

// Rebuilds the whole packed form from the node lists. Connections that were in the added lists
// become packed ones too, so those lists are emptied at the end.
void KWSGraph::Packe()
{
    const std::size_t n = knoten_.size();
    // Breadth first from each node not yet numbered, neighbours in stored order.
    gepackt_ = 0;
    intern_.assign(n, -1);
    extern_.clear();
    extern_.reserve(n);
    for (std::size_t s = 0; s < n; ++s) {
        if (intern_[s] != -1)
            continue;
        // extern_ serves as the queue as well as the result: kopf reads it while new nodes are
        // appended. If 0 joins 3, 3 joins 1 and 2 stands alone, extern_ becomes {0, 3, 1, 2} and
        // intern_ {0, 2, 3, 1}.
        std::size_t kopf = extern_.size();
        intern_[s] = static_cast<std::int32_t>(extern_.size());
        extern_.push_back(static_cast<std::int32_t>(s));
        while (kopf < extern_.size()) {
            const clsKnoten& k = knoten_[static_cast<std::size_t>(extern_[kopf++])];
            for (const typVerbindung& v : k.Verbindungen()) {
                const auto m = static_cast<std::size_t>(v.Nummer_Nach);
                if (intern_[m] == -1) {
                    intern_[m] = static_cast<std::int32_t>(extern_.size());
                    extern_.push_back(v.Nummer_Nach);
                }
            }
        }
    }
    // Must be set before the loop below, because Intern translates only numbers under gepackt_ and
    // would otherwise hand back the old ones.
    gepackt_ = static_cast<std::int32_t>(n);
    anfang_.assign(n + 1, 0);
    std::size_t e = 0;
    for (const clsKnoten& k : knoten_)
        e += k.Verbindungen().size();
    kanten_.clear();
    kanten_.reserve(e);
    gegen_.clear();
    gegen_.reserve(e);
    for (std::size_t i = 0; i < n; ++i) {
        anfang_[i] = static_cast<std::int32_t>(kanten_.size());
        const std::int32_t alt = extern_[i];
        const clsKnoten& k = knoten_[static_cast<std::size_t>(alt)];
        for (std::int32_t p = 0; p < k.AnzahlZweige(); ++p) {
            const typVerbindung& v = k.Verbindung(p);
            kanten_.push_back({Suchlaenge(v), Intern(v.Nummer_Nach), v.KWSZweigeID});
            // Gegenstueck works on the original node numbers, and the stored value is a position
            // in the other node's list, not an index into kanten_.
            gegen_.push_back(Gegenstueck(alt, p));
        }
    }
    anfang_[n] = static_cast<std::int32_t>(kanten_.size());
    // The heads are reset before Befahrbare runs, since it reads them to fill eilig_.
    zusatzKopf_.assign(n, -1);
    zusatz_.clear();
    mitZusatz_.clear();
    Befahrbare();
}

// Copies the finite-length connections into frei_, each with its index e, through which a search
// gets back to the stretch and to gegen_.
void KWSGraph::Befahrbare()
{
    const auto n = static_cast<std::size_t>(gepackt_);
    freiAnfang_.assign(n + 1, 0);
    frei_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        freiAnfang_[i] = static_cast<std::int32_t>(frei_.size());
        for (std::int32_t e = anfang_[i]; e < anfang_[i + 1]; ++e)
            if (kanten_[static_cast<std::size_t>(e)].laenge < std::numeric_limits<double>::infinity())
                frei_.push_back({kanten_[static_cast<std::size_t>(e)].laenge, kanten_[static_cast<std::size_t>(e)].nach, e});
    }
    // Nodes added after packing have none.
    freiAnfang_.resize(knoten_.size() + 1, static_cast<std::int32_t>(frei_.size()));
    // The resize above fills only entries beyond n, so the end of the last packed node's range is
    // written here.
    freiAnfang_[n] = static_cast<std::int32_t>(frei_.size());
    eilig_.assign(knoten_.size(), 0);
    // Closed connections don't count: a junction with three packed connections, one of them closed
    // for the ship, has two usable ones and gets 1.
    for (std::size_t i = 0; i < n; ++i)
        eilig_[i] = freiAnfang_[i + 1] - freiAnfang_[i] <= 2 && zusatzKopf_[i] == -1;
}

// Refreshes lengths only, not which connections exist. frei_ holds copies of these lengths, so
// callers run Befahrbare once after the last node.
void KWSGraph::Abgleichen(std::int32_t n)
{
    const clsKnoten& k = knoten_[static_cast<std::size_t>(n)];
    const std::int32_t gepackt = Gepackt(n);
    Kante* kante = kanten_.data() + anfang_[static_cast<std::size_t>(Intern(n))];
    for (std::int32_t p = 0; p < gepackt; ++p)
        kante[p].laenge = Suchlaenge(k.Verbindung(p));
    // Added connections take the positions right after the packed ones, so p simply runs on along
    // the list.
    std::int32_t p = gepackt;
    for (std::int32_t z = zusatzKopf_[static_cast<std::size_t>(Intern(n))]; z != -1;
         z = zusatz_[static_cast<std::size_t>(z)].naechste)
        zusatz_[static_cast<std::size_t>(z)].k.laenge = Suchlaenge(k.Verbindung(p++));
}

// Keeps nodes 0 to behalten - 1; a negative count, or one that is not below the current number,
// changes nothing.
void KWSGraph::EntferneHilfsknoten(std::int32_t behalten)
{
    if (behalten < 0 || behalten >= AnzahlKnoten())
        return;
    knoten_.resize(static_cast<std::size_t>(behalten));
    // All nodes are trimmed before any list is rebuilt, because Gegenstueck also counts through
    // the other node's connections.
    for (clsKnoten& k : knoten_)
        k.DeleteVerbindungenAb(behalten);
    if (behalten < gepackt_) {
        // Packed nodes went: pack what is left afresh.
        Packe();
        return;
    }
    anfang_.resize(static_cast<std::size_t>(behalten) + 1);
    freiAnfang_.resize(static_cast<std::size_t>(behalten) + 1);
    zusatzKopf_.resize(static_cast<std::size_t>(behalten));
    // What was added between the nodes that stay, in its order.
    std::vector<std::int32_t> betroffen;
    // The old list is moved aside because Zusaetzlich fills mitZusatz_ again during the loop.
    betroffen.swap(mitZusatz_);
    zusatz_.clear();
    for (std::int32_t n : betroffen) {
        if (n >= behalten)
            continue;
        zusatzKopf_[static_cast<std::size_t>(Intern(n))] = -1;
        const clsKnoten& k = knoten_[static_cast<std::size_t>(n)];
        // Packed connections lead only to packed nodes, which all stay, so their positions hold.
        // Added ones may have moved up, so their positions and partners are worked out anew.
        for (std::int32_t p = Gepackt(n); p < k.AnzahlZweige(); ++p) {
            const typVerbindung& v = k.Verbindung(p);
            Zusaetzlich(n, {Suchlaenge(v), Intern(v.Nummer_Nach), v.KWSZweigeID}, p, Gegenstueck(n, p));
        }
    }
}

// Admits every connection for the given ship, those of temporary nodes included, and then brings
// both search forms into line.
void KWSGraph::PruefeVerbindungen(const Schiffsmasse& schiff)
{
    for (std::int32_t n = 0; n < AnzahlKnoten(); ++n) {
        clsKnoten& k = knoten_[static_cast<std::size_t>(n)];
        for (std::int32_t i = 0; i < k.AnzahlZweige(); ++i)
            k.CheckVerbindung(i, schiff);
        Abgleichen(n);
    }
    Befahrbare();
}

void KWSGraph::AlleAktiv()
{
    for (std::int32_t n = 0; n < AnzahlKnoten(); ++n) {
        clsKnoten& k = knoten_[static_cast<std::size_t>(n)];
        for (std::int32_t i = 0; i < k.AnzahlZweige(); ++i)
            if (!k.VerbindungAktiv(i))
                k.SetVerbindungAktiv(i, true);
        Abgleichen(n);
    }
    Befahrbare();
}

void KWSGraph::ResetOptParam()
{
    for (clsKnoten& k : knoten_)
        k.Reset_OptParam();
    // With every label wiped, the empty list is a complete record again, and the next search can
    // clear just the nodes listed in it.
    markiert_.clear();
    markiertBekannt_ = true;
}

// Compares nodes index by index, so the same network loaded in another row order counts as
// different.
bool KWSGraph::GleicheStruktur(const KWSGraph& o) const
{
    if (knoten_.size() != o.knoten_.size())
        return false;
    for (std::size_t i = 0; i < knoten_.size(); ++i)
        if (!knoten_[i].GleicheStruktur(o.knoten_[i]))
            return false;
    return true;
}

namespace {

// Text for error reports, so it also accepts values that Ganzzahl refuses. The 1e15 bound keeps
// the cast within 64 bits; 12.0 gives "12", and NULL or a non-finite number gives an empty text.
std::string IdText(const Zelle& z)
{
    if (!z || !std::isfinite(*z))
        return {};
    if (*z == std::floor(*z) && std::fabs(*z) < 1e15)
        return std::to_string(static_cast<std::int64_t>(*z));
    return std::to_string(*z);
}

// A whole number within 32 bits.
bool Ganzzahl(const Zelle& z, std::int32_t& out)
{
    // The range is tested before the cast, as converting a double such as 3e9 to 32 bits would be
    // undefined. On failure `out` stays untouched.
    if (!z || !std::isfinite(*z) || *z != std::floor(*z) || *z < std::numeric_limits<std::int32_t>::min() ||
        *z > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(*z);
    return true;
}

// A finite value of at least 0.
bool Laenge(const Zelle& z, double& out)
{
    // Negative lengths are refused because the search settles nodes by least distance, which holds
    // only if no step makes a way shorter.
    if (!z || !std::isfinite(*z) || *z < 0)
        return false;
    out = *z;
    return true;
}

// Any finite value.
bool Endlich(const Zelle& z, double& out)
{
    if (!z || !std::isfinite(*z))
        return false;
    out = *z;
    return true;
}

// A limit: NULL gives -1 (no limit); otherwise a finite number (0 or less also means none).
bool Grenze(const Zelle& z, double& out)
{
    if (!z) {
        out = -1.0;
        return true;
    }
    if (!std::isfinite(*z))
        return false;
    out = *z;
    return true;
}

}  // namespace

std::optional<LadeFehler> BaueNetz(KWSGraph& g, const std::vector<KnotenZeile>& knoten,
                                   const std::vector<ZweigZeile>& zweige)
{
    g.Leeren();
    // Every failure goes out through here, so a half-built network is never left behind.
    auto fehler = [&](LadeFehler f) {
        g.Leeren();
        return std::optional<LadeFehler>(std::move(f));
    };
    g.knoten_.reserve(knoten.size());
    for (std::size_t r = 0; r < knoten.size(); ++r) {
        std::int32_t id = 0, anzahl = 0;
        const char* feld = nullptr;
        // The checks stop at the first bad column, and that one is reported. A repeated node id is
        // not an error here.
        if (!Ganzzahl(knoten[r].KWSKnotenID, id) || id == -1)
            feld = "KWSKnotenID";
        else if (!Ganzzahl(knoten[r].AnzahlZweige, anzahl))
            feld = "AnzahlZweige";
        if (feld)
            return fehler({LadeFehler::Art::KnotenFeld, std::int64_t(r + 1), {}, feld, IdText(knoten[r].KWSKnotenID)});
        g.NeuerKnoten(id, anzahl);
    }
    // Stretch ids are keys: the way along the labels finds a stretch by its id and end node.
    std::unordered_set<std::int32_t> zweigIds;
    for (std::size_t r = 0; r < zweige.size(); ++r) {
        const ZweigZeile& z = zweige[r];
        std::int32_t zid = 0, k1 = 0, k2 = 0, kanal = 0;
        double strecke = 0, dauer = 0, durchgang = 0, hoehe = -1, tiefe = -1, breite = -1, laenge = -1;
        const char* feld = nullptr;
        // insert reports false for an id already seen, so a second row with the same stretch id
        // fails on this column.
        if (!Ganzzahl(z.KWSZweigeID, zid) || !zweigIds.insert(zid).second)
            feld = "KWSZweigeID";
        else if (!Ganzzahl(z.KWSKnotenID_1, k1))
            feld = "KWSKnotenID_1";
        else if (!Ganzzahl(z.KWSKnotenID_2, k2))
            feld = "KWSKnotenID_2";
        else if (!Ganzzahl(z.KanalID, kanal))
            feld = "KanalID";
        else if (!Laenge(z.Strecke, strecke))
            feld = "Strecke";
        else if (!Endlich(z.Dauer, dauer))
            feld = "Dauer";
        else if (!Endlich(z.Durchgangsdauer, durchgang))
            feld = "Durchgangsdauer";
        else if (!Grenze(z.Hoehe, hoehe))
            feld = "Hoehe";
        else if (!Grenze(z.Tauchtiefe, tiefe))
            feld = "Tauchtiefe";
        else if (!Grenze(z.Breite, breite))
            feld = "Breite";
        else if (!Grenze(z.Laenge, laenge))
            feld = "Laenge";
        else if (z.Wehr && !std::isfinite(*z.Wehr))
            feld = "Wehr";
        if (feld)
            return fehler({LadeFehler::Art::ZweigFeld, std::int64_t(r + 1), IdText(z.KWSZweigeID), feld, {}});
        // Nodes are looked up by id, so all of them have to be in place before the first stretch.
        // If both ends are missing, the first is reported.
        const std::int32_t i1 = g.KnotenIndex(k1);
        const std::int32_t i2 = g.KnotenIndex(k2);
        if (i1 < 0 || i2 < 0)
            return fehler({LadeFehler::Art::KnotenFehlt, std::int64_t(r + 1), IdText(z.KWSZweigeID),
                           i1 < 0 ? "KWSKnotenID_1" : "KWSKnotenID_2", std::to_string(i1 < 0 ? k1 : k2)});
        const bool wehr = z.Wehr && *z.Wehr != 0;
        // Each stretch gives one connection per end, added as a pair. With i1 == i2 the two stand
        // side by side on one node, as Gegenstueck expects.
        g.knoten_[static_cast<std::size_t>(i1)].Add_Verbindung(zid, k2, i2, kanal, strecke, dauer, durchgang, hoehe,
                                                               tiefe, breite, laenge, wehr, -1, -1, -1);
        g.knoten_[static_cast<std::size_t>(i2)].Add_Verbindung(zid, k1, i1, kanal, strecke, dauer, durchgang, hoehe,
                                                               tiefe, breite, laenge, wehr, -1, -1, -1);
    }
    // The connections went straight into the nodes, so the searches see none of them until this
    // call.
    g.Packe();
    return std::nullopt;
}

}  // namespace kws
