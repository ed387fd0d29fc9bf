// The geometry of the covered-area marking: a leg travelled by the boat becomes a strip of a
// set width around the track (in the chart set's own coordinates), the strip's corners become
// pixels of a tile, and the pixels inside the strip raise their coverage counter.
//
// Coverage counters are palette indices of the tile: 200 covered once, 201 twice, up to 207
// eight times or more. The indices 100..199 are never changed; every other index counts as not
// covered.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ka {

constexpr int16_t kAbdeckungErste = 200;
constexpr int16_t kAbdeckungLetzte = 207;
constexpr int kAbdeckungStufen = 8;
// The value of pi of the strip arithmetic.
constexpr double kPiStreifen = 3.14159265359;

struct Punkt2 {
    double x = 0, y = 0;
};

// Strip settings, lengths in the units of the chart set's coordinate system (metres for the
// grid systems).
struct StreifenParameter {
    double breite = 0;   // full width across the track
    double deltaX = 0;   // shift in the direction of travel
    double deltaY = 0;   // shift to the left of the direction of travel
    double abstand = 0;  // lengthening backwards, before the leg's start
};

// x = r cos a, y = r sin a (a in radians).
void PolarInKartesisch(double r, double a, double& x, double& y);
// The corner before i (n after 0) and after i (0 after n) of a ring of corners 0..n.
int EckeVorgaenger(int i, int n);
int EckeNachfolger(int i, int n);

// Whether a leg of dxSm, dySm sea miles fits the speed (knots, the larger of the two ends) and
// the time (seconds): at most five times the distance the boat could have run, or a boat that
// could not have moved more than a metre.
bool LegPlausibel(double dxSm, double dySm, double knoten, double sekunden);

// The four corners of the strip around the leg p0 -> p1: start right, end right, end left,
// start left of the direction of travel (right and left swap for a leg of length 0, whose
// direction is east).
std::array<Punkt2, 4> StreifenEcken(Punkt2 p0, Punkt2 p1, const StreifenParameter& s);

// The next counter value of a pixel of the given index (-1 for a pixel that could not be read
// counts as not covered); nothing when the pixel stays as it is. The counter stops at 207.
std::optional<int16_t> NaechsteAbdeckung(int16_t wert);

// An integer rectangle, both corners included.
struct PixelBereich {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

// Calls malen(px, py) for every pixel of the scan range that lies in the tile's range and
// inside the quadrilateral k0..k3 (integer corner pixels in ring order; edges and corners
// belong to it), column by column from the left, in each column from the top.
void StreifenFuellen(const std::array<std::array<int32_t, 2>, 4>& k, const PixelBereich& scan,
                     const PixelBereich& kachel, const std::function<void(int32_t, int32_t)>& malen);

}  // namespace ka
