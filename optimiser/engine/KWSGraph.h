// The waterway graph: the node list with its connections, the lookup of a node by its id, the
// admission of connections for a ship, temporary nodes, and the checking builder that turns the
// rows of the node and stretch tables into the graph. Plain C++.
//
// Beside the nodes the graph keeps the form the searches read: the connections of every node
// packed into one array (other end, length, or +infinity when the connection may not be used),
// built once when the network is built. Connections added later (those of temporary nodes) are
// kept in a short list per node behind the packed ones. Every change of the structure or of the
// admission therefore goes through the graph; the nodes are read-only from outside.
#pragma once

#include "optimiser/engine/clsKnoten.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kws {

struct SuchZugriff;
struct KnotenZeile;
struct ZweigZeile;
struct LadeFehler;

class KWSGraph {
public:
    KWSGraph() { Leeren(); }

    std::int32_t AnzahlKnoten() const { return static_cast<std::int32_t>(knoten_.size()); }
    const clsKnoten& Knoten(std::int32_t n) const { return knoten_[static_cast<std::size_t>(n)]; }
    const std::vector<clsKnoten>& Knotenliste() const { return knoten_; }
    void Leeren();
    // Index of the first node with this id (the same node a scan from index 0 finds); -1 none.
    // Temporary nodes (id -1) are never found.
    std::int32_t KnotenIndex(std::int32_t lngKWSKnotenID) const;
    // Appends a junction node (builder) and keeps the first index of each id.
    std::int32_t NeuerKnoten(std::int32_t lngKWSKnotenID, std::int32_t lngAnzahlZweige);
    // Appends a temporary node for a route point; its index.
    std::int32_t NeuerHilfsknoten(std::int32_t lngPunkteID);
    // Joins nodes a and b: one connection on a toward b and one on b toward a, both with the
    // values of v (the far end's id and index set by the graph), each admitted for the ship when
    // one is given. The two connections' positions, on a and on b (a == b: both on a).
    std::pair<std::int32_t, std::int32_t> Verbinde(std::int32_t a, std::int32_t b, const typVerbindung& v,
                                                   const Schiffsmasse* schiff = nullptr);
    // Removes the temporary nodes from the kept count on, with every connection toward them.
    void EntferneHilfsknoten(std::int32_t lngBehalten);

    void PruefeVerbindungen(const Schiffsmasse& schiff);
    void AlleAktiv();
    void ResetOptParam();
    // Writes a node's search labels (a search run elsewhere, as a test's oracle).
    void SetOptParam(std::int32_t n, std::uint8_t bytStatus, double dblMinKostenBisZiel, std::int32_t lngVonKnotenNr,
                     std::int32_t lngUeberZweigID, std::int32_t lngUeberVerbindung)
    {
        markiertBekannt_ = false;
        knoten_[static_cast<std::size_t>(n)].Set_OptParam(bytStatus, dblMinKostenBisZiel, lngVonKnotenNr,
                                                         lngUeberZweigID, lngUeberVerbindung);
    }

    // The position of the connection on the other end that belongs to connection p of node n (a
    // stretch gives one connection on each end, added together); -1 none.
    std::int32_t Gegenstueck(std::int32_t n, std::int32_t p) const;

    // Nodes and connections (not the search labels) equal.
    bool GleicheStruktur(const KWSGraph& o) const;

private:
    friend struct SuchZugriff;
    friend std::optional<LadeFehler> BaueNetz(KWSGraph& g, const std::vector<KnotenZeile>& knoten,
                                              const std::vector<ZweigZeile>& zweige);

    // One connection as the searches read it.
    struct Kante {
        double laenge;           // +infinity: not usable for the current ship
        std::int32_t nach;
        std::int32_t zweig;
    };
    // A connection added after packing; the next one of the same node, or -1.
    struct Zusatz {
        Kante k;
        std::int32_t pos;        // its position among the node's connections
        std::int32_t gegen;      // position of the connection back on `k.nach`
        std::int32_t naechste;
    };

    // Packs every connection of every node; no additions afterwards. The packed nodes are
    // numbered afresh for the searches, neighbours near each other (breadth first), so that a
    // search on a large network finds the nodes it goes to next in the processor's cache.
    void Packe();
    // A node's number in the packed form and back; nodes added later keep theirs.
    std::int32_t Intern(std::int32_t n) const { return n < gepackt_ ? intern_[static_cast<std::size_t>(n)] : n; }
    std::int32_t Extern(std::int32_t i) const { return i < gepackt_ ? extern_[static_cast<std::size_t>(i)] : i; }
    // The packed and added connections of node n again from its connections (lengths, flags).
    void Abgleichen(std::int32_t n);
    // The usable packed connections afresh (after packing and after every admission).
    void Befahrbare();
    // The number of packed connections of node n.
    std::int32_t Gepackt(std::int32_t n) const
    {
        const auto i = static_cast<std::size_t>(Intern(n));
        return anfang_[i + 1] - anfang_[i];
    }
    void Zusaetzlich(std::int32_t n, const Kante& k, std::int32_t pos, std::int32_t gegen);
    static double Suchlaenge(const typVerbindung& v);

    std::vector<clsKnoten> knoten_;
    std::unordered_map<std::int32_t, std::int32_t> index_;
    // The packed form, by packed number i: the connections kanten_[anfang_[i] .. anfang_[i + 1]),
    // whose `nach` are packed numbers too.
    std::int32_t gepackt_ = 0;               // nodes numbered afresh (all loaded ones)
    std::vector<std::int32_t> intern_, extern_;
    std::vector<std::int32_t> anfang_;
    std::vector<Kante> kanten_;
    std::vector<std::int32_t> gegen_;       // per packed connection: the position of the one back
    // The packed connections that the current ship may use, by packed number i:
    // frei_[freiAnfang_[i] .. freiAnfang_[i + 1]), each with its index in kanten_.
    struct Frei {
        double laenge;
        std::int32_t nach;
        std::int32_t index;
    };
    std::vector<std::int32_t> freiAnfang_;
    std::vector<Frei> frei_;
    std::vector<std::int32_t> zusatzKopf_;  // by packed number: the first added connection, -1 none
    std::vector<Zusatz> zusatz_;
    std::vector<std::int32_t> mitZusatz_;   // nodes that have added connections
    // By packed number: 1 for a node with at most two usable packed connections and no added
    // ones (the points along a waterway), whose connections the way search follows at once
    // instead of queueing the node; 0 for the others. Any choice gives the same result.
    std::vector<std::uint8_t> eilig_;

    // Working memory of the searches, kept between them.
    struct Eintrag {
        double d;
        std::int32_t n;
    };
    // What a search keeps of a node, side by side so that a step to a node touches one place.
    struct Zustand {
        double dist;
        std::int32_t platz;      // in the heap; -1 never entered, -2 settled
        std::int32_t von;        // the node it was reached from, -1 none
        std::int32_t kante;      // that node's connection: a packed index, -2 - an added one; -1 none
        std::int32_t gleich;     // further connections that reach it at its distance: the first
                                 // in gleich_, -1 none
    };
    // A further connection (from node von, index as in Zustand::kante) to a node at its distance.
    struct Gleich {
        std::int32_t von;
        std::int32_t kante;
        std::int32_t naechste;
    };
    std::vector<Zustand> zustand_;
    std::vector<std::int32_t> beruehrt_;    // nodes (packed numbers) whose state is not the initial one
    std::vector<std::int32_t> markiert_;    // nodes whose labels the last search set
    bool markiertBekannt_ = true;           // no other labels set since
    std::vector<Gleich> gleich_;
    std::vector<Eintrag> heap_;
    std::vector<std::pair<std::int32_t, std::int32_t>> stapel_;
    std::vector<Eintrag> kette_;
    std::vector<Eintrag> offen_;
};

// A cell of a table row as the builder sees it: no value (NULL), or a number (NaN for a text
// that is not a number).
using Zelle = std::optional<double>;

struct KnotenZeile {
    Zelle KWSKnotenID, AnzahlZweige;
};

struct ZweigZeile {
    Zelle KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer, Durchgangsdauer;
    Zelle Hoehe, Tauchtiefe, Breite, Laenge, Wehr;
};

// Why a network could not be built.
struct LadeFehler {
    enum class Art {
        KnotenFeld,     // a node row without a usable value in `feld`
        ZweigFeld,      // a stretch row without a usable value in `feld`
        KnotenFehlt,    // a stretch names a node that the node table does not hold
    };
    Art art = Art::ZweigFeld;
    std::int64_t zeile = 0;        // 1-based row of its table
    std::string zweig;             // the stretch's id as text ("" when it has none)
    std::string feld;              // the column
    std::string knoten;            // the missing node's id
};

// Builds the graph from the rows in table order (nodes by id, stretches by id). A bad row
// leaves the graph empty and gives the reason. Lengths must be finite and not negative; ids
// and counts whole numbers within 32 bits, each stretch id once; the four limits may be NULL
// (no limit).
std::optional<LadeFehler> BaueNetz(KWSGraph& g, const std::vector<KnotenZeile>& knoten,
                                   const std::vector<ZweigZeile>& zweige);

}  // namespace kws
