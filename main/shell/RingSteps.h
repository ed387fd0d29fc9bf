// The steps of the distance rings on the settings button: by distance in the chart set's
// length unit, or by travel time in minutes.
#pragma once

#include <QString>

namespace helmshell {

// How many of the length unit make the base step of the rings: 1 for nautical miles and
// kilometres, 1000 for metres (so metre rings step 100 m up to 1 km, then 1 km up to 10 km).
double RingUnitScale(const QString& strEinheit);

// One step of the ring distance d (in the length unit): larger or smaller. Below one base unit
// the step is a tenth, above it a whole unit; the range is a tenth to ten base units.
double RingDistanceStep(double d, bool larger, double unitScale = 1.0);

// One step of the ring time in minutes (1 to 100).
int RingTimeStep(int minutes, bool larger);

}  // namespace helmshell
