// Synthetic inland databases for the benchmarks: deterministic waterway networks of a given
// number of nodes. Junctions of degree 3 to 4 are joined by chains of network points, each chain
// one waterway; stretches carry clearance, depth, beam and length limits and now and then a weir.
// Lengths are whole multiples of 1/64 km, so sums of lengths are exact.
#pragma once

#include <QString>

namespace synthkanal {

struct Groesse {
    int knoten = 1000;        // nodes of the graph
    unsigned saat = 1;        // the same seed gives the same file
};

// Writes the database from the inland schema to path (an existing file is replaced). False with
// a text in fehler when that fails.
bool ErzeugeNetz(const QString& path, const Groesse& g, QString* fehler = nullptr);

// The other shape, for the lists of the inland information window: waterway 1 ("Langer Kanal"),
// `punkte` points 100 m apart with positions and official kilometres, every tenth one an object
// (lock, bridge, harbour, fuel station, berth, weir in turn; locks, bridges and harbours with
// their rows in the object tables).
struct Wasserstrasse {
    int punkte = 10000;   // 1,000 km
};
bool ErzeugeWasserstrasse(const QString& path, const Wasserstrasse& w, QString* fehler = nullptr);

}  // namespace synthkanal
