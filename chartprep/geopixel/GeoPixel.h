// Calibration of a scanned chart image in Mercator projection from two reference points, and
// conversion between pixel positions and geographic coordinates. One calibration at a time for
// the whole process. Longitudes and latitudes in decimal degrees (east and north positive);
// pixel x to the right, y downward, from the top-left corner; meridional parts in arc minutes.
#pragma once

#include <cstdint>

extern "C" {

// Two reference points: pixel position and geographic coordinates of each.
struct Referenzpunkte {
    int32_t x1;
    int32_t y1;
    double lon1;
    double lat1;
    int32_t x2;
    int32_t y2;
    double lon2;
    double lat2;
};

// Calibrates from two reference points; 1 calibrated, 0 refused (nothing written, the earlier
// calibration stays).
int32_t PixelToChartData(const Referenzpunkte* punkte, double width, double height,
                         double dotsPerInch, double* Abweichung, int32_t* Massstab,
                         int32_t* MassstabTausend, double* GeoLaengeOL, double* GeoLaengeUR,
                         double* GeoBreiteUR, double* GeoBreiteOL, double* KonstKO,
                         double* GradproPixelWO);

// Pixel to position; 0 (and 0.0, 0.0) when not calibrated.
int32_t PixelToKoord(int32_t x, int32_t y, double* longitude, double* latitude);
// Position to pixel, rounded half up; 0 (and 0, 0) when not calibrated.
int32_t KoordToPixel(double longitude, double latitude, int32_t* x, int32_t* y);
// Meridional parts of the south edge in arc minutes; 0.0 when not calibrated.
double PseudoPixelOfSuedrand();
// Stores a calibration as given; always 1.
int32_t SetKoordParam(double GeoLaengeOL, double GeoLaengeUR, double GeoBreiteUR,
                      double GeoBreiteOL, double KonstKO, double GradproPixelWO);

}  // extern "C"
