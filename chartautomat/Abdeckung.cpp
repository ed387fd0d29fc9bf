/*
 * Takes a travelled leg to painted pixels in stages: a plausibility test, the four corners of the
 * strip around the leg, a column scan that passes covered pixels to a callback, and the step from
 * a pixel's old palette index to its next counter value. The functions share no state; the caller
 * links the stages and turns corners into integer pixels before the scan.
 */
#include "chartautomat/Abdeckung.h"

#include <algorithm>
#include <cmath>

#include "chartautomat/KaGeometry.h"
#include "support/modZRMConst.h"

namespace ka {

void PolarInKartesisch(double r, double a, double& x, double& y)
{
    x = r * std::cos(a);
    y = r * std::sin(a);
}

int EckeVorgaenger(int i, int n) { return i == 0 ? n : i - 1; }

int EckeNachfolger(int i, int n) { return i == n ? 0 : i + 1; }

bool LegPlausibel(double dxSm, double dySm, double knoten, double sekunden)
{
    const double q = dxSm * dxSm + dySm * dySm;
    const double d = q > 0 ? std::sqrt(q) : 0.0;
    const double e = sekunden / 3600.0 * knoten;
    // At 6 knots for 10 seconds e is 0.0167 sea miles, so a leg of up to 0.083 passes.
    return 5.0 * e >= d || e / kSmProMeter <= 1.0;
}

std::array<Punkt2, 4> StreifenEcken(Punkt2 p0, Punkt2 p1, const StreifenParameter& s)
{
    double r = 0, phi = 0;
    modZRMConst::CartesianToPolar(p1.x - p0.x, p1.y - p0.y, r, phi);
    double vx = 0, vy = 0;
    PolarInKartesisch(s.abstand, phi, vx, vy);
    // Only the start moves back; the shift below moves both ends alike, turned into the leg's
    // direction. For (0,0) to (10,0) with width 4, lengthening 2 and deltaX 1, the ends become
    // (-1,0) and (11,0) and the corners lie at y = -2 and 2.
    p0.x -= vx;
    p0.y -= vy;
    double sr = 0, sigma = 0;
    modZRMConst::CartesianToPolar(s.deltaX, s.deltaY, sr, sigma);
    double ox = 0, oy = 0;
    PolarInKartesisch(sr, phi + sigma, ox, oy);
    p0.x += ox;
    p0.y += oy;
    p1.x += ox;
    p1.y += oy;
    double hx = 0, hy = 0;
    PolarInKartesisch(s.breite / 2.0, phi + kPiStreifen / 2.0, hx, hy);
    return {Punkt2{p0.x - hx, p0.y - hy}, Punkt2{p1.x - hx, p1.y - hy},
            Punkt2{p1.x + hx, p1.y + hy}, Punkt2{p0.x + hx, p0.y + hy}};
}

std::optional<int16_t> NaechsteAbdeckung(int16_t wert)
{
    if (wert >= 100 && wert < kAbdeckungErste)
        return std::nullopt;
    if (wert >= kAbdeckungErste && wert < kAbdeckungLetzte)
        return int16_t(wert + 1);
    if (wert == kAbdeckungLetzte)
        return kAbdeckungLetzte;  // eight times or more
    return kAbdeckungErste;
}

void StreifenFuellen(const std::array<std::array<int32_t, 2>, 4>& k, const PixelBereich& scan,
                     const PixelBereich& kachel, const std::function<void(int32_t, int32_t)>& malen)
{
    // Heights that count as lying on an edge, against the rounding of the division.
    constexpr double kRand = 1e-9;
    const int32_t x0 = std::max(scan.x0, kachel.x0), x1 = std::min(scan.x1, kachel.x1);
    const int32_t y0 = std::max(scan.y0, kachel.y0), y1 = std::min(scan.y1, kachel.y1);
    // 64 bits let ++px step past an x1 at the 32-bit maximum, so the loop still ends.
    for (int64_t px = x0; px <= x1; ++px) {
        bool getroffen = false;
        double oben = 0, unten = 0;
        auto nimm = [&](double y) {
            if (!getroffen) {
                oben = unten = y;
                getroffen = true;
            } else {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
        };
        for (int i = 0; i < 4; ++i) {
            const auto& a = k[size_t(i)];
            const auto& b = k[size_t(EckeNachfolger(i, 3))];
            // A vertical edge would divide by zero below, so both its ends count instead.
            if (a[0] == b[0]) {
                if (px == a[0]) {
                    nimm(a[1]);
                    nimm(b[1]);
                }
            } else if (std::min(a[0], b[0]) <= px && px <= std::max(a[0], b[0])) {
                nimm(a[1] + double(int64_t(b[1]) - a[1]) * double(px - a[0])
                                / double(int64_t(b[0]) - a[0]));
            }
        }
        if (!getroffen)
            continue;
        // One run from the smallest to the largest crossing suits a convex shape such as a strip.
        // Crossings at 0.5 and 3.2 paint rows 1 to 3.
        const double von = std::max<double>(std::ceil(oben - kRand), y0);
        const double bis = std::min<double>(std::floor(unten + kRand), y1);
        for (double py = von; py <= bis; ++py)
            malen(int32_t(px), int32_t(py));
    }
}

}  // namespace ka
