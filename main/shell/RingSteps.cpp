/*
 * Moves a ring distance or a ring time by one step; a value already at or past the limit in that
 * direction comes back unchanged.
 */
#include "main/shell/RingSteps.h"

#include "support/modHVX.h"

#include <algorithm>
#include <cmath>

namespace helmshell {

double RingUnitScale(const QString& strEinheit)
{
    return strEinheit.trimmed() == QLatin1String("m") ? 1000.0 : 1.0;
}

double RingDistanceStep(double dIn, bool larger, double unitScale)
{
    // A scale of zero or below counts as 1, which keeps the division defined.
    const double scale = unitScale > 0 ? unitScale : 1.0;
    double d = dIn / scale;
    // Values a tenth apart drift by binary fractions; compare on a thousandth.
    const double eps = 1e-9;
    if (larger) {
        // At scale 1000, 300 is 0.3 here, steps to 0.4 and returns as 400.
        if (d < 1 - eps)
            d = std::min(1.0, std::round((d + 0.1) * 1000) / 1000);
        else if (d < 10 - eps)
            d = std::min(10.0, modHVX::RoundHalfUp(d + 1));
    } else {
        if (d > 1 + eps)
            d = std::max(1.0, std::nearbyint(d - 1));
        else if (d > 0.1 + eps)
            d = std::max(0.1, std::round((d - 0.1) * 1000) / 1000);
    }
    return d * scale;
}

int RingTimeStep(int minutes, bool larger)
{
    if (larger)
        return minutes > 99 ? minutes : minutes + 1;
    return minutes < 2 ? minutes : minutes - 1;
}

}  // namespace helmshell
