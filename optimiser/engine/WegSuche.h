// The searches on the waterway graph: the labels of one leg (least distance from every node to
// the leg's target over admitted, weir-free connections, with the way the depth-first labelling
// keeps among equal ones), the walk of the labels from the leg's start, and the walk around a
// start node bounded by a radius. Plain C++.
#pragma once

#include "optimiser/engine/KWSGraph.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kws {

// Called every `alle` steps of a search; true stops it (the user cancelled).
using Abbruch = std::function<bool()>;
constexpr int kSchritteJeAbfrage = 256;

enum class SuchEnde { Fertig, Abgebrochen };

// A connection the searches may use.
inline bool Befahrbar(const typVerbindung& v) { return v.Aktiv && !v.Wehr; }

// Labels every node from the leg's target outward: bytStatus 1 for each node that reaches the
// target, dblMinKostenBisZiel its least distance, lngVonKnotenNr / lngUeberZweigID the next node
// and stretch on its way, and the position of the node's connection that the way takes. Among ways of equal length the labels are those a depth-first search
// from the target over the connections in stored order keeps when it relabels a node only over a
// strictly shorter way. Works on the graph's packed connections and working memory: nothing is
// set up per call beyond the labels.
SuchEnde SucheWeg(KWSGraph& g, std::int32_t ziel, const Abbruch& abbruch = {}, int alle = kSchritteJeAbfrage);

// The way from the start node along its labels to the target: (node index, position of the
// connection toward the next node that the search took; 0 for the target). Empty when the start is not labelled or
// the labels do not lead to the target.
std::vector<std::pair<std::int32_t, std::int32_t>> ErmittleWeg(const KWSGraph& g, std::int32_t start,
                                                               std::int32_t ziel);

// The walk of the radius search: labels bytStatus 1 and the least distance from the start for
// every node that lies strictly within the radius over admitted, weir-free connections (the
// start always). `erreicht` receives those nodes in the order of their distance.
SuchEnde UmkreisLauf(KWSGraph& g, std::int32_t start, double radius, std::vector<std::int32_t>& erreicht,
                     const Abbruch& abbruch = {}, int alle = kSchritteJeAbfrage);

}  // namespace kws
