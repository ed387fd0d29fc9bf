// Chart geometry of the chart automat: the arithmetic that links map pixels of one tile or of
// the whole tile field, the chart set's own coordinate system (degrees or grid metres) and sea
// miles. Plain functions over plain values, without database or scene, so that every formula
// can be tested on its own.
//
// Map pixels of a tile: x from the tile's west edge to the east, y from its north edge to the
// south. Field pixels: the 5 x 5 tiles of 512 pixels; x from the field's west edge to the east,
// y from its south edge to the north. Cell (row r from the north, column c from the west)
// covers field pixels x = c * 512 + tile x, y = (5 - r) * 512 - tile y.
//
// Latitude modes: 0 Mercator (y by meridional parts; "KonstKO" * 144 / 25.4 is pixels per
// minute of meridional parts), 1 linear ("KonstKO" is y units per pixel). A tile whose mode is
// missing (Null) counts as Mercator everywhere: in placing a point in a tile and in the field
// geometry alike, so that both always agree.
#pragma once

#include "support/modZRMConst.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class QVariant;

namespace ka {

constexpr int32_t kKachelPixel = 512;       // tile side in pixels
constexpr int32_t kFeldBreite = 2560;       // field width in pixels (5 tiles)
constexpr int32_t kFeldHoehe = 2560;
constexpr int32_t kZellen = 25;

constexpr int kMercator = 0;
constexpr int kLinear = 1;

// 1 metre in sea miles.
constexpr double kSmProMeter = 0.0005399568034557236;
// Degrees to radians as the sea-mile arithmetic uses it (3.14159265359 / 180).
constexpr double kGradInRad = 0.017453292519944444;

// Meridional parts of a latitude in degrees, in minutes of arc (the chart formula with its own
// literal values of pi), and its inverse.
double MeridionalParts(double breite);
double BreiteAusMeridionalParts(double m);

// The area in square metres of the piece of an ellipsoid (semi-major axis a in metres,
// flattening f) between the parallels bg1 and bg2 and two meridians dLaenge apart (degrees).
double ZonenFlaeche(double a, double f, double bg1, double bg2, double dLaenge);

// floor(v + 0.5) as a 32-bit integer; false (out untouched) when v is no finite number or
// lies outside the 32-bit range.
bool RoundHalfUpL(double v, int32_t& out);

// The values of one row of the chart table that the geometry needs.
struct KachelWerte {
    QString kartenName;
    double geoLaengeOL = 0, geoBreiteOL = 0, geoLaengeUR = 0, geoBreiteUR = 0;
    double gradProPixelWO = 0;
    double konstKO = 0;
    std::optional<int> breitenberechnung;  // empty for Null
    int32_t groesseXinPix = 0, groesseYinPix = 0;
    int32_t aufloesung = 0;
    int32_t massstab = 0;
    QString projektion, kartendatum, laengeneinheit;
};

// The latitude mode of a tile: 0 for Null and 0, 1 for 1, the stored number otherwise.
int Breitenmodus(const KachelWerte& k);

// Chart-system point to pixel of one tile. false with (0, 0) for an unknown latitude mode;
// false with the outputs untouched when the arithmetic fails (a latitude of ±90, a point far
// outside the 32-bit pixel range).
enum class KachelPixelStatus { Ok, UnbekannterModus, Rechenfehler };
KachelPixelStatus KachelGeoInPixel(const KachelWerte& k, double x, double y, int32_t& tx,
                                   int32_t& ty);

// The geometry of the loaded tile field.
struct FeldGeometrie {
    int breitenmodus = kMercator;
    double xSchritt = 0;          // x units per field pixel
    double ySchritt = 0;          // y units per field pixel, averaged over the reference tile
    double konstKO = 0;           // linear mode: y units per pixel
    double pixelProMinute = 0;    // Mercator mode: pixels per minute of meridional parts
    double refMeridionalParts = 1.0;
    double refX = 0, refY = 0;    // reference point (chart system)
    int32_t refPixX = 0, refPixY = 0;
    double viewX = 0, viewY = 0;  // view-centre pixel
    double kachelOL_X = 0, kachelUR_X = 0, kachelOL_Y = 0, kachelUR_Y = 0;
    double rahmenWest = 0, rahmenSued = 0, rahmenOst = 0, rahmenNord = 0;
    QString projektion, kartendatum, einheitText;
    int32_t massstab = 0, aufloesung = 0;
};

// Chart system to field pixel and back, with the field geometry. false for an unknown latitude
// mode or when the arithmetic fails (outputs untouched).
bool MapGeoInPixel(const FeldGeometrie& g, double x, double y, int32_t& X, int32_t& Y);
bool MapPixelInGeo(const FeldGeometrie& g, double X, double Y, double& x, double& y);

// Fills the field geometry from the reference tile (the reference point must be set before):
// latitude mode, steps, Mercator constants, tile bounds, projection and datum (capitals), unit
// text (trimmed), scale, resolution and the field frame. false when the frame cannot be
// computed.
bool KartenparameterSetzen(FeldGeometrie& g, const KachelWerte& k);

// Display length unit of a field: the system unit for grid chart sets; for geographic chart
// sets (coordinate system 6) the tile's unit text: "SM" 0, "KM" 1, "M" 2, anything else 0.
int32_t AnzeigeEinheit(int32_t koordinatensystem, int32_t systemEinheit, const QString& einheitText);

// The longitude difference the short way round: modZRMConst::LaengenDifferenz (support).
using modZRMConst::LaengenDifferenz;

// East and north components in sea miles of the vector from point 1 to point 2 (WGS 84
// degrees), the east component over the longitude difference the short way round.
void VektorDifferenzSM(double lg1, double bg1, double lg2, double bg2, double& dxSm, double& dySm);

// The position moved by east and north sea miles, then brought into range. 1 on success; 0 when
// the start lies at a pole (latitude ±90 or beyond) or a value is no finite number: there is
// no east direction there, and the outputs stay untouched.
int16_t PositionVerschieben(double lg, double bg, double dxSm, double dySm, double& lgNeu,
                            double& bgNeu);

// Longitude into -180..180 and latitude into -90..90 by whole turns (360 resp. 180); the limits
// themselves stay. A value that is no finite number stays as it is.
void GeoPositionNormieren(double& lg, double& bg);

// Length and speed units by the display length unit (0 sea miles and knots, 1 kilometres and
// km/h, 2 metres and km/h; any other unit gives 0).
double SmInLaengenwert(int32_t einheit, double sm);
double LaengenwertInSm(int32_t einheit, double wert);
// The unit text: "Kn." or "km/h"; unchanged for another unit.
double KnInGeschwindigkeitswert(int32_t einheit, double kn, QString* einheitText);
double FaktorGeschwindigkeit(int32_t einheit);

}  // namespace ka
