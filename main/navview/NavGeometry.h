// The guidance's geometry on the chart's plane: distance and true bearing between two
// positions as the chart draws them (the chart automat's vector in nautical miles), and the
// folding of a course sum into -180 to 180 degrees.
#pragma once

namespace helmshell {
class IKartenautomat;
}

namespace helmnav {

// Distance in nautical miles and true bearing (0 to under 360) from the first position to the
// second; equal positions give 0 and 90. Without a chart automat the outputs stay untouched.
void DistanceBearing(helmshell::IKartenautomat* ka, double lg1, double bg1, double lg2,
                     double bg2, double& distance, double& bearing);

// 2 x c - a - b folded into -180 to 180 (both ends possible); 0 when it cannot be computed.
double TurnAngle(double a, double b, double c);

}  // namespace helmnav
