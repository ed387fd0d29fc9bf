// The geography of the demo data, one place for every demo generator: the Kiel Canal's line as
// the demo charts draw it, its lock sites, the named places and the side waters of the inland
// network that the charts' GSHHG data lack. Plain data and a few measures on a line; no Qt, so
// that every generator can link it.
//
// The canal line comes from the GSHHG river lines (the canal levels 8 and 9) that demochart
// draws, chained from Brunsbüttel to Kiel-Holtenau and sampled every 250 m (KanalAusGshhg; the
// table in KanalLinie.cpp is made by the demogeo_linie tool). Both of its ends reach open water
// of the charts' shorelines (the Elbe, the Kieler Förde), so the lock chambers lie on it.
#pragma once

#include <vector>

namespace demogeo {

// WGS 84 degrees.
struct Punkt {
    double lg = 0, bg = 0;
};

// Great-circle distance in metres (sphere of 6 371 km).
double AbstandMeter(Punkt a, Punkt b);

// A polyline with measures along it. Distances in metres, courses in degrees true.
class Linie {
public:
    explicit Linie(std::vector<Punkt> punkte);
    const std::vector<Punkt>& punkte() const { return punkte_; }
    double laenge() const { return bis_.empty() ? 0 : bis_.back(); }
    // The point at a distance along the line (clamped to its ends).
    Punkt punktBei(double meter) const;
    // The course of the line at a distance along it.
    double kursBei(double meter) const;
    // The distance along the line of the line's point nearest to p.
    double lageVon(Punkt p) const;
    // The distance from p to the nearest point of the line.
    double abstandVon(Punkt p) const;

private:
    std::vector<Punkt> punkte_;
    std::vector<double> bis_;  // distance along the line up to each point
};

// The canal's centre line from the Elbe at Brunsbüttel to the Kieler Förde at Kiel-Holtenau.
const Linie& Kanal();

// Chains the canal lines (levels 8 and 9) of GSHHG river lines, keeps the longest chain (the Kiel
// Canal among the canals of a region) from its western end and samples it every `schritt` metres
// (evenly, the ends kept). Empty when there is none.
std::vector<Punkt> KanalAusGshhg(const std::vector<std::vector<Punkt>>& linien,
                                 const std::vector<int>& level, double schritt = 250);

enum class SchleusenArt { Gross, Klein };

struct Schleuse {
    const char* name;
    const char* ort;
    SchleusenArt art;
    Punkt kammer;          // middle of the chambers
    double kammerLaenge;   // metres
    // Hand-set approach from the canal line through the chambers to open water, for locks
    // beside the canal line (the charts draw it); empty for locks on the line.
    std::vector<Punkt> zufahrt;
};
// Brunsbüttel and Kiel-Holtenau, each with its big locks and its small pleasure-craft locks.
const std::vector<Schleuse>& Schleusen();

struct Ort {
    const char* name;
    Punkt lage;
};
const std::vector<Ort>& Orte();
// The place of that name; nullptr when there is none.
const Ort* OrtNamens(const char* name);

enum class GewaesserArt { Kanal, Fluss, See };

// A side water set by hand: a centre line and a width (a lake is a wide band). It touches the
// canal or another side water.
struct Gewaesser {
    const char* name;
    GewaesserArt art;
    double breiteMeter;
    std::vector<Punkt> linie;
    // It runs over the charts' land (GSHHG has no water there), so the charts draw it as a
    // water band; otherwise it lies in the charts' open water and the charts draw nothing.
    bool imLand = false;
};
// The side waters of the inland network around the canal that GSHHG lacks (all imLand).
const std::vector<Gewaesser>& Nebengewaesser();

// Waters of the inland network beyond the canal and the side waters, set by hand after the real
// geography and approximate: the approach in the Elbe off Brunsbüttel, the Kieler Förde from
// Kiel-Holtenau to the city harbour, and the Eider from Rendsburg down to Friedrichstadt (through
// the side water "Eider" at the Gieselaukanal). The Elbe and the Förde run in the open water of
// GSHHG's shorelines, which the charts draw; GSHHG has no line of the Eider, so it is set by hand
// over the charts' land (imLand) and the charts draw it like the side waters.
const std::vector<Gewaesser>& Netzergaenzungen();

enum class EinrichtungsArt { Hafen, Tankstelle, Liegestelle };

// Harbours, fuel stations and berths of the demo at named places (set by hand, approximate).
struct Einrichtung {
    const char* name;
    const char* ort;
    EinrichtungsArt art;
    Punkt lage;
};
const std::vector<Einrichtung>& Einrichtungen();

}  // namespace demogeo
