// The waterway graph: the node list with its connections, the lookup of a node by its id, the
// admission of connections for a ship, temporary nodes, and the checking builder that turns the
// rows of the node and stretch tables into the graph. Plain C++.
#pragma once

#include "optimiser/engine/clsKnoten.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kws {

class KWSGraph {
public:
    std::vector<clsKnoten> knoten;

    std::int32_t AnzahlKnoten() const { return static_cast<std::int32_t>(knoten.size()); }
    void Leeren();
    // Index of the first node with this id (the same node a scan from index 0 finds); -1 none.
    // Temporary nodes (id -1) are never found.
    std::int32_t KnotenIndex(std::int32_t lngKWSKnotenID) const;
    // Appends a junction node (builder) and keeps the first index of each id.
    std::int32_t NeuerKnoten(std::int32_t lngKWSKnotenID, std::int32_t lngAnzahlZweige);
    // Appends a temporary node for a route point; its index.
    std::int32_t NeuerHilfsknoten(std::int32_t lngPunkteID);
    // Removes the temporary nodes from the kept count on, with every connection toward them.
    void EntferneHilfsknoten(std::int32_t lngBehalten);

    void PruefeVerbindungen(const Schiffsmasse& schiff);
    void AlleAktiv();
    void ResetOptParam();

    // Nodes and connections (not the search labels) equal.
    bool GleicheStruktur(const KWSGraph& o) const;

private:
    std::unordered_map<std::int32_t, std::int32_t> index_;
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
