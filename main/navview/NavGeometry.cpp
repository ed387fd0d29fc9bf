/*
 * Wraps the chart automat's vector between two positions as distance and bearing, and folds a
 * course sum into one signed angle.
 */
#include "main/navview/NavGeometry.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "support/modZRMConst.h"

#include <cmath>

namespace helmnav {

void DistanceBearing(helmshell::IKartenautomat* ka, double lg1, double bg1, double lg2,
                     double bg2, double& distance, double& bearing)
{
    if (!ka)
        return;
    double dx = 0.0;
    double dy = 0.0;
    ka->VecDeltaSM(lg1, bg1, lg2, bg2, dx, dy);
    double r = 0.0;
    double angle = 0.0;
    modZRMConst::CartesianToPolar(dx, dy, r, angle);
    // A non-finite result leaves the caller's outputs as they were, so callers preset them.
    if (!std::isfinite(r) || !std::isfinite(angle))
        return;
    distance = r;
    // Equal positions keep the polar form's 90; all others 0 <= b < 360 (due north is 0).
    bearing = r == 0.0 ? modZRMConst::MathToCompass(modZRMConst::RadToDeg(angle))
                       : modZRMConst::BearingFromDxDy(dx, dy);
}

double TurnAngle(double a, double b, double c)
{
    // Sums the turns from a to c and from b to c: a = b = 350, c = 10 gives -680, fmod leaves
    // -320, adding 360 gives 40.
    double x = 2.0 * c - a - b;
    if (!std::isfinite(x))
        return 0.0;
    if (x > 360.0 || x < -360.0)
        x = std::fmod(std::nearbyint(x), 360.0);   // halves to the even neighbour
    if (x > 180.0)
        return x - 360.0;
    if (x < -180.0)
        return x + 360.0;
    return x;
}

}  // namespace helmnav
