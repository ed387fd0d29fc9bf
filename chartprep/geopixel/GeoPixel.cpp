/*
 * Fits a Mercator grid to a scanned chart and converts between pixels and coordinates with it.
 * Longitude is linear in x, while latitude is linear in y only after conversion to meridional
 * parts, so every latitude passes through meridionalParts or latitudeOfParts. PixelToChartData
 * derives the calibration and SetKoordParam restores one from given values; both fill the single
 * state that the conversions read, so one of them must succeed first.
 */
#include "chartprep/geopixel/GeoPixel.h"

#include <climits>
#include <cmath>

// Two points of 4 + 4 + 8 + 8 bytes each; padding or a changed field would shift the layout that
// callers of the C interface rely on.
static_assert(sizeof(Referenzpunkte) == 48, "reference point record is 48 bytes");

namespace {

struct GeoPixelState {
    // Set last when calibrating; while it is 0 the other fields are not used.
    int32_t Kalibriert = 0;
    double GeoLaengeOL = 0;
    double GeoLaengeUR = 0;
    double GeoBreiteOL = 0;
    double GeoBreiteUR = 0;
    // Degrees of longitude per pixel, west to east.
    double GradproPixelWO = 0;
    // Chart millimetres per meridional minute, based on the fixed 144 pixels per inch and not on
    // the dotsPerInch of the call.
    double KonstKO = 0;
    double PixelProMinute = 0;
};

GeoPixelState& state()
{
    static GeoPixelState s;
    return s;
}

const double kPi = std::acos(-1.0);
constexpr double kMmPerPixel = 25.4 / 144.0;  // chart millimetres per pixel at 144 pixels per inch

// Meridional parts of a latitude, in arc minutes, and the inverse.
double meridionalParts(double lat)
{
    // 21600 / (2 pi) is the number of arc minutes in a radian. The equator gives ln(tan 45°) = 0,
    // 60° north about 4527, and southern latitudes are negative.
    return std::log(std::tan((45.0 + lat / 2.0) * kPi / 180.0)) * 21600.0 / (2.0 * kPi);
}
double latitudeOfParts(double m)
{
    return 2.0 * (std::atan(std::exp(m * 2.0 * kPi / 21600.0)) * 180.0 / kPi - 45.0);
}

// Half-up rounding to a 32-bit number. Values beyond the 32-bit range saturate and a value that
// is no number gives 0 (a plain conversion of such values is undefined).
int32_t roundHalfUp(double v)
{
    // 2.5 becomes 3 and -2.5 becomes -2.
    const double r = std::floor(v + 0.5);
    if (std::isnan(r))
        return 0;
    if (r >= 2147483647.0)
        return INT32_MAX;
    if (r <= -2147483648.0)
        return INT32_MIN;
    return int32_t(r);
}

}  // namespace

extern "C" int32_t PixelToChartData(const Referenzpunkte* p, double width, double height,
                                    double dotsPerInch, double* Abweichung, int32_t* Massstab,
                                    int32_t* MassstabTausend, double* GeoLaengeOL,
                                    double* GeoLaengeUR, double* GeoBreiteUR,
                                    double* GeoBreiteOL, double* KonstKO, double* GradproPixelWO)
{
    if (!p)
        return 0;
    // Held as doubles, so the pixel differences below cannot overflow 32 bits.
    const double x1 = p->x1, y1 = p->y1, x2 = p->x2, y2 = p->y2;
    // Equal values would make a divisor zero, either here or later in the conversions.
    if (x1 == x2 || y1 == y2 || p->lon1 == p->lon2 || p->lat1 == p->lat2)
        return 0;
    // East must lie to the right and north at the top. Longitudes are compared as plain numbers:
    // 179 on the left and -179 on the right is refused, 179 and 181 is accepted.
    if ((x2 > x1 && p->lon2 < p->lon1) || (x2 < x1 && p->lon2 > p->lon1)
        || (y2 > y1 && p->lat2 > p->lat1) || (y2 < y1 && p->lat2 < p->lat1))
        return 0;
    // P is the southern point (larger y), Q the northern one.
    const bool secondIsP = y1 < y2;
    const double xP = secondIsP ? x2 : x1, yP = secondIsP ? y2 : y1;
    const double lonP = secondIsP ? p->lon2 : p->lon1, latP = secondIsP ? p->lat2 : p->lat1;
    const double xQ = secondIsP ? x1 : x2, yQ = secondIsP ? y1 : y2;
    const double lonQ = secondIsP ? p->lon1 : p->lon2, latQ = secondIsP ? p->lat1 : p->lat2;
    // Meridional parts grow without bound towards the poles.
    if (latP < -89.0 || latP > 89.0 || latQ < -89.0 || latQ > 89.0)
        return 0;

    const double gradProPixel = (lonQ - lonP) / (xQ - xP);
    // Both differences are positive after the checks. 1000 pixels over 120 meridional minutes give
    // 176.39 mm / 120 = 1.47, and so 8.33 pixels per minute.
    const double konstKO = (yP - yQ) * kMmPerPixel / (meridionalParts(latQ) - meridionalParts(latP));
    const double pixelProMinute = konstKO * 144.0 / 25.4;
    // In Mercator a minute of longitude is as long as a meridional minute, so the two directions
    // should agree. At 8.33 pixels per minute 0.002 degrees per pixel are expected; 0.0021 over a
    // width of 1000 gives a deviation of 0.1 degrees.
    const double abweichung = (gradProPixel - 1.0 / (60.0 * pixelProMinute)) * width;
    // Here the real scan resolution counts: one degree over 1000 pixels at 254 dots per inch is
    // 100 mm on paper, a scale of 1:1111200.
    const double scale = (latQ - latP) * 1.1112e8 / ((yP - yQ) * 25.4 / dotsPerInch);
    const int32_t massstab = roundHalfUp(scale);
    const int32_t massstabTausend = roundHalfUp((double(massstab) + 500) * 0.001);
    const double laengeOL = lonP - xP * gradProPixel;
    const double laengeUR = width * gradProPixel + laengeOL;
    // The edges are extrapolated from the nearer point: the south edge down from P, the north edge
    // up from Q.
    const double breiteUR = latitudeOfParts(meridionalParts(latP) - (height - yP) / pixelProMinute);
    const double breiteOL = latitudeOfParts(meridionalParts(latQ) + yQ / pixelProMinute);

    // No refusal is possible from here on, so the state and the outputs change together.
    GeoPixelState& s = state();
    s.GeoLaengeOL = laengeOL;
    s.GeoLaengeUR = laengeUR;
    s.GeoBreiteOL = breiteOL;
    s.GeoBreiteUR = breiteUR;
    s.GradproPixelWO = gradProPixel;
    s.KonstKO = konstKO;
    s.PixelProMinute = pixelProMinute;
    if (Abweichung) *Abweichung = abweichung;
    if (Massstab) *Massstab = massstab;
    if (MassstabTausend) *MassstabTausend = massstabTausend;
    if (GeoLaengeOL) *GeoLaengeOL = laengeOL;
    if (GeoLaengeUR) *GeoLaengeUR = laengeUR;
    if (GeoBreiteUR) *GeoBreiteUR = breiteUR;
    if (GeoBreiteOL) *GeoBreiteOL = breiteOL;
    if (KonstKO) *KonstKO = konstKO;
    if (GradproPixelWO) *GradproPixelWO = gradProPixel;
    s.Kalibriert = 1;
    return 1;
}

extern "C" int32_t PixelToKoord(int32_t x, int32_t y, double* longitude, double* latitude)
{
    const GeoPixelState& s = state();
    double lon = 0.0, lat = 0.0;
    int32_t result = 0;
    if (s.Kalibriert) {
        lon = x * s.GradproPixelWO + s.GeoLaengeOL;
        // y counts downward, so it is subtracted from the top edge. With the equator at the top
        // and 8.33 pixels per minute, y = 500 is 60 minutes south, about -1 degree.
        lat = latitudeOfParts(meridionalParts(s.GeoBreiteOL) - y / s.PixelProMinute);
        result = 1;
    }
    if (longitude) *longitude = lon;
    if (latitude) *latitude = lat;
    return result;
}

extern "C" int32_t KoordToPixel(double longitude, double latitude, int32_t* x, int32_t* y)
{
    const GeoPixelState& s = state();
    int32_t px = 0, py = 0, result = 0;
    if (s.Kalibriert) {
        px = roundHalfUp((longitude - s.GeoLaengeOL) / s.GradproPixelWO);
        // A latitude just past 90 has no logarithm here; roundHalfUp turns that into 0 and the
        // call still returns 1.
        py = roundHalfUp((meridionalParts(s.GeoBreiteOL) - meridionalParts(latitude)) * s.PixelProMinute);
        result = 1;
    }
    if (x) *x = px;
    if (y) *y = py;
    return result;
}

extern "C" double PseudoPixelOfSuedrand()
{
    const GeoPixelState& s = state();
    return s.Kalibriert ? meridionalParts(s.GeoBreiteUR) : 0.0;
}

extern "C" int32_t SetKoordParam(double GeoLaengeOL, double GeoLaengeUR, double GeoBreiteUR,
                                 double GeoBreiteOL, double KonstKO, double GradproPixelWO)
{
    GeoPixelState& s = state();
    s.GeoLaengeOL = GeoLaengeOL;
    s.GeoLaengeUR = GeoLaengeUR;
    s.GeoBreiteUR = GeoBreiteUR;
    s.GeoBreiteOL = GeoBreiteOL;
    s.KonstKO = KonstKO;
    s.GradproPixelWO = GradproPixelWO;
    // Rebuilt with the same factor as in PixelToChartData, so its outputs can be passed back in.
    // KonstKO and GradproPixelWO must not be zero, as the conversions divide by them.
    s.PixelProMinute = KonstKO * 144.0 / 25.4;
    s.Kalibriert = 1;
    return 1;
}
