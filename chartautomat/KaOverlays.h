// The overlays that the chart automat keeps over the chart (bearing lines, distance rings,
// advance bearing, tacking lines, ship model and symbol, the marked inland route) and the
// arithmetic that turns them into the values the scene draws. Plain values and functions; the
// automat fills them from its members and passes them on at every draw.
//
// Angles from callers are compass courses (degrees clockwise from north); the drawing angle is
// the mathematical angle the scene expects. Colours: red + 256 green + 65536 blue.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace ka {

struct Peilung {
    bool aktiv = false;
    bool sichtbar = false;
    double kurs = 0.0;
    double zeichenwinkel = 0.0;
    double pixelX = 0.0, pixelY = 0.0;
    double lg = 0.0, bg = 0.0;
    int32_t farbe = 0;
};

constexpr int kPeilungen = 3;
constexpr int32_t kBlau = 16711680;
constexpr int32_t kRot = 255;
constexpr int32_t kGruen = 65280;

// Line 0 keeps the caller's colour; line 1 is always blue, line 2 always red.
int32_t PeilungZeichenfarbe(int index, int32_t gespeichert);

struct Abstandsringe {
    int32_t an = 0;
    int32_t anzahl = 0;
    double abstandSm = 0.0;
    int32_t farbe = 0;
    int32_t staerke = 0;
    std::vector<double> radien = std::vector<double>(1, 0.0);
    bool Gezeigt() const { return abstandSm > 0 && anzahl > 0 && an != 0; }
};

// Radii of the rings at the view centre (xc, yc), measured on the chart: pixelNord(sm, X, Y)
// gives the field pixel of the point sm sea miles north of the view centre, false when it
// cannot be found (radius 0). Radii of 5000 field pixels or more become 0. The list keeps its
// earlier values where the loop does not reach (it is resized ring by ring).
constexpr double kRingGrenze = 5000.0;
void RingRadienMessen(Abstandsringe& r, double xc, double yc,
                      const std::function<bool(double sm, double& x, double& y)>& pixelNord);

struct Vorauspeilung {
    bool an = false;
    double kurs = 0.0;
    double zeichenwinkel = 0.0;
    double laengenfaktor = 0.0;
    int32_t farbe = 0;
    int32_t staerke = 1;
};
// The line is one tile (512 field pixels) long at the reference speed; the cross lines 1024 / 3.
Vorauspeilung VorauspeilungSetzen(bool an, double kurs, double vueG, double vBezug);
constexpr double kKachelLaenge = 512.0;
constexpr double kQuerlinie = 1024.0 / 3.0;

struct Wendewinkel {
    bool an = false;
    double kurs = 0.0;
    double zeichenwinkel = 0.0;
    double halbwinkel = 0.0;
    double laengenfaktor = 0.8;
    int32_t farbe = 0;
    int32_t staerke = 2;
};

struct Schiffsmodell {
    int32_t modell = 0;
    double kurs = 0.0;
    double zeichenwinkel = 0.0;
};

struct Schiffsparameter {
    int32_t typ = 0;
    double winkel = 0.0;
    double kurs = 270.0;          // drawing heading
    double massstab = 1.0;
};

// Field pixels per metre from the length d (sea miles) of one chart y step; 0 when d is 0.
double ModellMassstab(double dSm);

// The marked waterway pairs of an optimised inland route.
struct RoutenMarkierung {
    int32_t anzahl = 0;
    std::vector<int32_t> von = std::vector<int32_t>(1, 0);
    std::vector<int32_t> bis = std::vector<int32_t>(1, 0);
    int32_t farbe = 0;
    double staerke = 1.0;
};
// Takes n pairs, each with from <= to (a pair the other way round is swapped); n = 0 leaves a
// single pair (0, 0). false (lists unchanged) when n is negative or a list is shorter than n.
bool RoutenpaareUebernehmen(RoutenMarkierung& m, const std::vector<int32_t>& von,
                            const std::vector<int32_t>& bis, int32_t n);

}  // namespace ka
