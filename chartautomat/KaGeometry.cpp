/*
 * Converts between chart coordinates, tile pixels, field pixels and sea miles.
 * KartenparameterSetzen derives the field's constants from a reference tile, and MapGeoInPixel and
 * MapPixelInGeo then work from that structure alone, while KachelGeoInPixel reads the tile's row
 * directly. Pixel results pass through RoundHalfUpL, which also catches the infinities and NaNs
 * that poles or zero steps produce. The remaining functions handle distances, moved positions and
 * display units.
 */
#include "chartautomat/KaGeometry.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace ka {

namespace {
// The chart formula's own values of pi: 2 pi as 6.283185308 and pi as 3.141592654.
constexpr double kZweiPiKarte = 6.283185308;
// Half of kZweiPiKarte exactly. Both directions of the latitude formula must use the same
// literals, or a converted latitude would not come back to its start.
constexpr double kPiKarte = 3.141592654;
}  // namespace

double MeridionalParts(double breite)
{
    // The first factor is minutes of arc per radian, about 3437.75; latitude 60 gives ln(tan 75°)
    // = 1.317 and so about 4527. At 90 the rounded pi pushes the tangent past its pole to a
    // negative value and the logarithm is NaN; at -90 it is minus infinity.
    return 21600.0 / kZweiPiKarte * std::log(std::tan((breite / 2.0 + 45.0) / 180.0 * kPiKarte));
}

double BreiteAusMeridionalParts(double m)
{
    const double t = m / (21600.0 / kZweiPiKarte);
    return (std::atan(std::exp(t)) * 180.0 / kPiKarte - 45.0) * 2.0;
}

bool RoundHalfUpL(double v, int32_t& out)
{
    if (!std::isfinite(v))
        return false;
    // Halves go up for negative values too: 2.5 becomes 3 and -2.5 becomes -2. The range test must
    // precede the cast, which is undefined for a double that does not fit.
    const double r = std::floor(v + 0.5);
    if (r < double(std::numeric_limits<int32_t>::min())
        || r > double(std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(r);
    return true;
}

int Breitenmodus(const KachelWerte& k)
{
    return k.breitenberechnung.value_or(kMercator);
}

double ZonenFlaeche(double a, double f, double bg1, double bg2, double dLaenge)
{
    // a² / 2 times the difference of the authalic function q between the parallels, per radian
    // of longitude.
    const double e2 = f * (2.0 - f);
    const double e = std::sqrt(e2);
    const auto q = [&](double bg) {
        const double s = std::sin(bg * std::numbers::pi / 180.0);
        // For a sphere the logarithm term would be 0 / 0, so its limit is used. With f = 0,
        // parallels 0 and 90 and 360 degrees of longitude the result is 2 pi a², half a sphere.
        if (e < 1e-12)
            return 2.0 * s;
        return (1.0 - e2) * (s / (1.0 - e2 * s * s) - std::log((1.0 - e * s) / (1.0 + e * s)) / (2.0 * e));
    };
    return std::fabs(a * a / 2.0 * (q(bg2) - q(bg1)) * dLaenge * std::numbers::pi / 180.0);
}

KachelPixelStatus KachelGeoInPixel(const KachelWerte& k, double x, double y, int32_t& tx,
                                   int32_t& ty)
{
    const int modus = Breitenmodus(k);
    if (modus != kMercator && modus != kLinear) {
        tx = 0;
        ty = 0;
        return KachelPixelStatus::UnbekannterModus;
    }
    // Both pixels are worked out in locals, so a failure in y does not leave a new tx beside an
    // old ty.
    int32_t px = 0, py = 0;
    if (!RoundHalfUpL((x - k.geoLaengeOL) / k.gradProPixelWO, px))
        return KachelPixelStatus::Rechenfehler;
    if (modus == kMercator) {
        const double kf = k.konstKO * 144.0 / 25.4;
        if (!RoundHalfUpL(kf * (MeridionalParts(k.geoBreiteOL) - MeridionalParts(y)), py))
            return KachelPixelStatus::Rechenfehler;
    } else {
        // With a top edge of 54, 0.001 units per pixel and y = 53.9 this gives row 100.
        if (!RoundHalfUpL((k.geoBreiteOL - y) / k.konstKO, py))
            return KachelPixelStatus::Rechenfehler;
    }
    tx = px;
    ty = py;
    return KachelPixelStatus::Ok;
}

bool MapGeoInPixel(const FeldGeometrie& g, double x, double y, int32_t& X, int32_t& Y)
{
    int32_t dx = 0, dy = 0;
    if (g.breitenmodus != kMercator && g.breitenmodus != kLinear)
        return false;
    if (!RoundHalfUpL((x - g.refX) / g.xSchritt, dx))
        return false;
    if (g.breitenmodus == kLinear) {
        if (!RoundHalfUpL((g.refY - y) / g.konstKO, dy))
            return false;
    } else {
        if (!RoundHalfUpL(g.refMeridionalParts * g.pixelProMinute
                              - g.pixelProMinute * MeridionalParts(y),
                          dy))
            return false;
    }
    // dy counts southwards but field y grows northwards, hence the minus: a point 100 pixels south
    // of refPixY 1280 gets 1180. The 64-bit sum lets an overflow be detected.
    const int64_t nx = int64_t(g.refPixX) + dx;
    const int64_t ny = int64_t(g.refPixY) - dy;
    if (nx < std::numeric_limits<int32_t>::min() || nx > std::numeric_limits<int32_t>::max()
        || ny < std::numeric_limits<int32_t>::min() || ny > std::numeric_limits<int32_t>::max())
        return false;
    X = int32_t(nx);
    Y = int32_t(ny);
    return true;
}

bool MapPixelInGeo(const FeldGeometrie& g, double X, double Y, double& x, double& y)
{
    if (g.breitenmodus != kMercator && g.breitenmodus != kLinear)
        return false;
    const double nx = (X - g.refPixX) * g.xSchritt + g.refX;
    double ny = 0;
    if (g.breitenmodus == kLinear) {
        ny = g.refY - (g.refPixY - Y) * g.konstKO;
    } else {
        // The numerator is the pixel's height in scaled meridional parts, the divisor the pixels
        // per radian; t is thus what the inverse formula expects.
        const double t = (g.refMeridionalParts * g.pixelProMinute - (g.refPixY - Y))
                         / (g.pixelProMinute * 21600.0 / kZweiPiKarte);
        ny = (std::atan(std::exp(t)) * 180.0 / kPiKarte - 45.0) * 2.0;
    }
    if (!std::isfinite(nx) || !std::isfinite(ny))
        return false;
    x = nx;
    y = ny;
    return true;
}

bool KartenparameterSetzen(FeldGeometrie& g, const KachelWerte& k)
{
    g.projektion = k.projektion.toUpper();
    g.kartendatum = k.kartendatum.toUpper();
    // Mercator unless the tile says 1 or another number: the same rule as KachelGeoInPixel.
    g.breitenmodus = Breitenmodus(k) == kMercator ? kMercator : kLinear;
    g.einheitText = k.laengeneinheit.trimmed();
    g.xSchritt = k.gradProPixelWO;
    g.konstKO = k.konstKO;
    g.pixelProMinute = k.konstKO * 144.0 / 25.4;
    // Depends on refY and must be set before the frame is computed, since MapPixelInGeo reads it
    // in Mercator mode.
    g.refMeridionalParts = g.breitenmodus == kMercator ? MeridionalParts(g.refY) : 1.0;
    g.ySchritt = k.groesseYinPix != 0 ? (k.geoBreiteOL - k.geoBreiteUR) / k.groesseYinPix : 0.0;
    g.kachelOL_X = k.geoLaengeOL;
    g.kachelUR_X = k.geoLaengeUR;
    g.kachelOL_Y = k.geoBreiteOL;
    g.kachelUR_Y = k.geoBreiteUR;
    g.massstab = k.massstab;
    g.aufloesung = k.aufloesung;
    // The frame comes last because it uses the fields filled above. Pixel (0, 0) is the south-west
    // corner. When this fails, g already holds the new tile's values.
    if (!MapPixelInGeo(g, 0, 0, g.rahmenWest, g.rahmenSued))
        return false;
    return MapPixelInGeo(g, kFeldBreite - 1, kFeldHoehe - 1, g.rahmenOst, g.rahmenNord);
}

int32_t AnzeigeEinheit(int32_t koordinatensystem, int32_t systemEinheit, const QString& einheitText)
{
    if (koordinatensystem != 6)
        return systemEinheit;
    const QString t = einheitText.trimmed().toUpper();
    if (t == QLatin1String("KM"))
        return 1;
    if (t == QLatin1String("M"))
        return 2;
    return 0;
}

void VektorDifferenzSM(double lg1, double bg1, double lg2, double bg2, double& dxSm, double& dySm)
{
    // A degree of longitude shrinks with the cosine of the middle latitude: at 60 degrees it is 30
    // sea miles instead of 60.
    dxSm = LaengenDifferenz(lg1, lg2) * 60.0 * std::cos((bg1 + bg2) / 2.0 * kGradInRad);
    dySm = (bg2 - bg1) * 60.0;
}

int16_t PositionVerschieben(double lg, double bg, double dxSm, double dySm, double& lgNeu,
                            double& bgNeu)
{
    if (!std::isfinite(lg) || !std::isfinite(bg) || !std::isfinite(dxSm) || !std::isfinite(dySm))
        return 0;
    if (std::fabs(bg) >= 90.0)
        return 0;
    // Uses the start latitude, not the middle one as VektorDifferenzSM does, so the two are not
    // exact inverses over longer distances.
    const double c = std::cos(bg * kGradInRad);
    double l = dxSm / (c * 60.0) + lg;
    double b = bg + dySm / 60.0;
    if (!std::isfinite(l) || !std::isfinite(b))
        return 0;
    GeoPositionNormieren(l, b);
    lgNeu = l;
    bgNeu = b;
    return 1;
}

namespace {
// while v < -grenze: v += periode; while v > grenze: v -= periode, in one step.
double Umlauf(double v, double grenze, double periode)
{
    if (!std::isfinite(v))
        return v;
    // The rounded-up count of periods brings v just inside the limit: 190 becomes -170, and 900
    // takes two turns to 180.
    if (v > grenze)
        v -= periode * std::ceil((v - grenze) / periode);
    else if (v < -grenze)
        v += periode * std::ceil((-grenze - v) / periode);
    return v;
}
}  // namespace

void GeoPositionNormieren(double& lg, double& bg)
{
    lg = Umlauf(lg, 180.0, 360.0);
    bg = Umlauf(bg, 90.0, 180.0);
}

double SmInLaengenwert(int32_t einheit, double sm)
{
    switch (einheit) {
    case 0: return sm;
    // One sea mile gives 1.852 here; LaengenwertInSm undoes it.
    case 1: return sm / kSmProMeter / 1000.0;
    case 2: return sm / kSmProMeter;
    default: return 0.0;
    }
}

double LaengenwertInSm(int32_t einheit, double wert)
{
    switch (einheit) {
    case 0: return wert;
    case 1: return wert * 1000.0 * kSmProMeter;
    case 2: return wert * kSmProMeter;
    default: return 0.0;
    }
}

double KnInGeschwindigkeitswert(int32_t einheit, double kn, QString* einheitText)
{
    switch (einheit) {
    case 0:
        if (einheitText)
            *einheitText = QStringLiteral("Kn.");
        return kn;
    case 1:
    case 2:
        if (einheitText)
            *einheitText = QStringLiteral("km/h");
        // The length factor serves for speed as well, since both are per hour: 10 knots give 18.52
        // km/h.
        return kn / kSmProMeter / 1000.0;
    default:
        return 0.0;
    }
}

double FaktorGeschwindigkeit(int32_t einheit)
{
    // Multiplying a displayed speed by this gives knots, 18.52 km/h becoming 10. An unknown unit
    // yields 1 here, not 0 as in the conversions above.
    return (einheit == 1 || einheit == 2) ? 0.5399568034557236 : 1.0;
}

}  // namespace ka
