// The camera of the chart display: distance, elevation and azimuth over the view centre, the
// chart window's size and the opening angle of the scene's projection; the conversions between
// a display scale and the camera distance, and of a screen pixel of the chart window into a
// field pixel. Plain values and functions, without scene or database.
//
// The scene draws a pinhole camera: the eye stands at the distance L (field pixels) from the
// view centre, Phi degrees above the chart plane, in the direction Alpha + 180 degrees
// (counter-clockwise from east); the vertical opening angle is F. At Alpha 90 and Phi 90 the
// screen's right is east and its top north.
#pragma once

#include <cstdint>

namespace ka {

struct Kamera {
    double distanz = 5000.0;    // L, field pixels
    double phi = 90.0;          // elevation, degrees, 20..90
    double alpha = 90.0;        // azimuth, degrees
    int32_t breite = 0;         // chart window, screen pixels
    int32_t hoehe = 0;
    double oeffnung = 0.0;      // vertical opening angle, degrees (45 once the window is known)
};

constexpr double kKameraOeffnung = 45.0;
constexpr double kLMin = 100.0;
constexpr double kLMax = 5000.0;

// tan(F / 2) of the camera's opening angle.
double HalbeOeffnungTan(const Kamera& k);

// Camera setters' rules: Phi into 20..90; L into 100..5000; Alpha by one correction each way
// (a value above 360 loses 360, then a value below 0 gains 360: 725 -> 365, -400 -> -40).
double PhiBegrenzt(double phi);
double LBegrenzt(double l);
double AlphaKorrigiert(double alpha);

// Camera distance that shows one field pixel per screen pixel (vertically). false when the
// window or the opening angle is not known yet.
bool LOriginalMassstab(const Kamera& k, double& l);
// Camera distance for the display scale 1 : m on a field of scale 1 : feldMassstab. false when
// the window is not known or the field's scale is 0.
bool LMassstab(const Kamera& k, int32_t m, int32_t feldMassstab, double& l);
// Display scale that the camera distance gives on a field of scale 1 : feldMassstab, measured
// over the window's height like the two conversions above. false when the window is not known
// or the result is no 32-bit number.
bool EffektiverMassstab(const Kamera& k, int32_t feldMassstab, int32_t& m);

// Field pixel seen at the screen pixel (x right, y down from the window's top left corner) of
// the chart window, with the view centre at field pixel (xc, yc). inMap: the pixel lies on the
// field (0..2560 both ways, the limits included). false (outputs untouched) when the window is
// not known, or when the viewing ray runs parallel to the chart plane or meets it behind the
// camera (points at or above the horizon at low elevations).
bool DisplayPixelInMapPixel(const Kamera& k, int32_t x, int32_t y, int32_t xc, int32_t yc,
                            int32_t& xPix, int32_t& yPix, bool& inMap);

}  // namespace ka
