/*
 * Converts between display scale and camera distance, and follows the viewing ray of a screen
 * pixel down to the chart plane. The conversions share the tangent of half the opening angle: it
 * gives the visible height at the view centre, and the window height divides that into field
 * pixels per screen pixel. No state is kept, and the distances returned are not limited here;
 * LBegrenzt is a separate step.
 */
#include "chartautomat/KaKamera.h"

#include <algorithm>
#include <cmath>

#include "chartautomat/KaGeometry.h"

namespace ka {

namespace {
// Degrees to radians for the camera (the same value the display has always used).
constexpr double kPi = 3.141592654;
constexpr double kHalbPi = 1.570796327;
}  // namespace

double HalbeOeffnungTan(const Kamera& k) { return std::tan(k.oeffnung / 2.0 * kGradInRad); }

double PhiBegrenzt(double phi) { return std::max(20.0, std::min(90.0, phi)); }

double LBegrenzt(double l) { return std::max(kLMin, std::min(kLMax, l)); }

double AlphaKorrigiert(double alpha)
{
    double a = alpha > 360.0 ? alpha - 360.0 : alpha;
    if (a < 0.0)
        a += 360.0;
    return a;
}

bool LOriginalMassstab(const Kamera& k, double& l)
{
    const double t = HalbeOeffnungTan(k);
    if (t == 0.0)
        return false;
    // At 45 degrees the tangent is about 0.4142, so a window 1000 pixels high gives 500 / 0.4142,
    // about 1207.
    const double r = k.hoehe * 0.5 / t;
    if (!std::isfinite(r))
        return false;
    l = r;
    return true;
}

bool LMassstab(const Kamera& k, int32_t m, int32_t feldMassstab, double& l)
{
    const double t = HalbeOeffnungTan(k);
    if (t == 0.0 || feldMassstab == 0)
        return false;
    // The height becomes a double first, so the product with m cannot overflow 32 bits.
    const double r = (double(k.hoehe) * m / feldMassstab) / 2.0 / t;
    if (!std::isfinite(r))
        return false;
    l = r;
    return true;
}

bool EffektiverMassstab(const Kamera& k, int32_t feldMassstab, int32_t& m)
{
    if (k.hoehe == 0)
        return false;
    const double t = HalbeOeffnungTan(k);
    return RoundHalfUpL(2.0 * k.distanz * t / k.hoehe * feldMassstab, m);
}

bool DisplayPixelInMapPixel(const Kamera& k, int32_t x, int32_t y, int32_t xc, int32_t yc,
                            int32_t& xPix, int32_t& yPix, bool& inMap)
{
    if (k.hoehe == 0 || k.distanz == 0.0)
        return false;
    const double phi = k.phi / 180.0 * kPi;
    const double a = (k.alpha - 90.0) / 180.0 * kPi;
    const double u = x - k.breite / 2.0;
    const double v = k.hoehe / 2.0 - y;
    const double kk = 2.0 * k.distanz * HalbeOeffnungTan(k) / k.hoehe;
    const double q = v * kk;
    const double nenner = k.distanz * std::sin(phi) - q * std::cos(phi);
    // The ray meets the plane in front of the camera only while this is positive.
    if (!(nenner > 0.0))
        return false;
    // g is the distance from the view centre along the tilted plane; at Phi 90 it practically
    // equals q and s is 1.
    const double g = q * k.distanz / nenner;
    const double s = std::cos(phi) * g / k.distanz + 1.0;
    const double x1 = u * s * kk;
    double r = std::sqrt(x1 * x1 + g * g);
    double b = 0.0;
    if (r != 0.0) {
        // atan covers only the right half plane, so a negative x1 adds half a turn; zero is
        // handled apart to avoid the division.
        if (x1 == 0.0)
            b = g > 0 ? kHalbPi : -kHalbPi;
        else
            b = std::atan(g / x1) + (x1 < 0 ? kPi : 0.0);
    }
    b += a;
    const double x2 = r * std::cos(b);
    const double y2 = r * std::sin(b);
    // Both values are rounded into locals, so a failure of the second leaves the caller's outputs
    // alone.
    int32_t px = 0, py = 0;
    if (!RoundHalfUpL(xc + x2, px) || !RoundHalfUpL(yc + y2, py))
        return false;
    xPix = px;
    yPix = py;
    inMap = px >= 0 && px <= kFeldBreite && py >= 0 && py <= kFeldHoehe;
    return true;
}

}  // namespace ka
