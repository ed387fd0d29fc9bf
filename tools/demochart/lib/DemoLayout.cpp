/*
 * Computes the two demo chart sets: for each chart its calibration, then its grid of 512-pixel
 * tiles with their corner coordinates. Mercator charts are calibrated by the GeoPixel functions,
 * which keep the current calibration between calls, so a chart's tiles have to be computed before
 * the next chart is calibrated. The Gauss-Krüger chart needs only one transformed corner and a
 * constant number of metres per pixel. Tiles refer to charts by their position in the vector, so
 * the order in which charts are added matters.
 */
#include "tools/demochart/lib/DemoLayout.h"

#include <cmath>

#include "chartprep/geopixel/GeoPixel.h"
#include "support/clsGeoTransform.h"

namespace demo {

namespace {

// Latitude at which the Mercator charts of the set have their nominal scale.
constexpr double kMassstabsbreite = 54.2;
constexpr double kPi = 3.14159265358979323846;

// Distance from the equator on a Mercator chart of the sphere, in minutes of longitude (21600 to
// the full circle). Latitude 0 gives 0 and 54.2 gives about 3885. It grows without bound towards
// the poles.
double MeridionalParts(double lat)
{
    return std::log(std::tan((45.0 + lat / 2.0) * kPi / 180.0)) * 21600.0 / (2.0 * kPi);
}
// Inverse of MeridionalParts. The two must change together.
double LatitudeOfParts(double m)
{
    return 2.0 * (std::atan(std::exp(m * 2.0 * kPi / 21600.0)) * 180.0 / kPi - 45.0);
}

// Calibrates a Mercator chart with GeoPixel from its two corner points, then cuts it into tiles.
void MercatorKarte(ChartSet& set, ChartDef c, double west, double nord)
{
    const double pxProMm = 144.0 / 25.4;
    // Pixels per minute of longitude. At 1:50 000 a nautical mile is 37.04 mm or 210 pixels, and
    // the cosine of the nominal latitude shortens that to about 122.8.
    const double pixelProMinute =
        (1852000.0 / c.massstab) * pxProMm * std::cos(kMassstabsbreite * kPi / 180.0);
    const int w = c.cols * kTile, h = c.rows * kTile;
    Referenzpunkte p{};
    p.x1 = 0;
    p.y1 = 0;
    p.lon1 = west;
    p.lat1 = nord;
    p.x2 = w;
    p.y2 = h;
    p.lon2 = west + w / (60.0 * pixelProMinute);
    // Mercator has one scale for both axes when heights are counted in meridional parts, so the
    // same pixel factor serves here. Going south subtracts parts.
    p.lat2 = LatitudeOfParts(MeridionalParts(nord) - h / pixelProMinute);
    double abw = 0;
    int32_t m = 0, mt = 0;
    // Fills the chart's corners, KonstKO and units per pixel, hence before `c` is copied into the
    // set. PixelToKoord below takes no chart and works with this calibration.
    PixelToChartData(&p, w, h, 144.0, &abw, &m, &mt, &c.olX, &c.urX, &c.urY, &c.olY, &c.konstKO,
                     &c.gradProPixelWO);
    c.linear = false;
    const int index = int(set.charts.size());
    set.charts.push_back(c);
    for (int r = 0; r < c.rows; ++r) {
        for (int s = 0; s < c.cols; ++s) {
            TileDef t;
            // Row before column, both from 1 and with two digits: r = 1 and s = 2 of RDS050 give
            // "RDS050.0203".
            t.kartenName = QStringLiteral("%1.%2%3")
                               .arg(c.datei)
                               .arg(r + 1, 2, 10, QLatin1Char('0'))
                               .arg(s + 1, 2, 10, QLatin1Char('0'));
            t.chart = index;
            t.row = r;
            t.col = s;
            // Adjoining tiles ask for the same pixel corner, so they get identical coordinates at
            // their shared edge.
            PixelToKoord(s * kTile, r * kTile, &t.olX, &t.olY);
            PixelToKoord((s + 1) * kTile, (r + 1) * kTile, &t.urX, &t.urY);
            set.tiles.push_back(t);
        }
    }
}

}  // namespace

ChartSet MercatorSet()
{
    ChartSet set;
    set.kennung = QStringLiteral("NOK");
    set.koordinatensystem = QStringLiteral("GEODEZIMAL");
    set.bezugssystem = QStringLiteral("WGS_84");
    set.systemCode = 6;
    set.datumCode = 10;
    set.katalogNr = 1;
    set.katalogName = QStringLiteral("Nord-Ostsee-Kanal");
    set.katalogRef = QStringLiteral("UEB250.0304");
    set.stand = QStringLiteral("2024-05-01");

    using K = tiles::TileKind;
    // The numbers in braces are scale, columns and rows. The last two arguments are the longitude
    // and latitude of the north-west corner.
    MercatorKarte(set, {QStringLiteral("UEB250"), QStringLiteral("Nord-Ostsee-Kanal Übersicht"), 250000, 7, 6, K::Q4}, 8.30, 54.72);
    MercatorKarte(set, {QStringLiteral("BRU050"), QStringLiteral("Brunsbüttel"), 50000, 6, 4, K::BM}, 8.98, 54.00);
    MercatorKarte(set, {QStringLiteral("KMI050"), QStringLiteral("Kanal Mitte"), 50000, 6, 4, K::BM}, 9.40, 54.34);
    MercatorKarte(set, {QStringLiteral("RDS050"), QStringLiteral("Rendsburg"), 50000, 6, 4, K::Q3}, 9.50, 54.40);
    MercatorKarte(set, {QStringLiteral("RDN050"), QStringLiteral("Rendsburg Nord"), 50000, 6, 4, K::Q3}, 9.56, 54.45);
    // Kiel-Holtenau begins exactly where Rendsburg ends.
    const double rdsOst = set.charts[3].urX;
    // charts[3] is RDS050 because of the order of the calls above.
    MercatorKarte(set, {QStringLiteral("KIE050"), QStringLiteral("Kiel-Holtenau"), 50000, 6, 4, K::Q4}, rdsOst, 54.48);

    // One tile that is not installed.
    const int inaktiv = TileIndex(set, 2, 3, 5);
    // Chart 2, row 3, column 5 is KMI050.0406, the tile that the demo CDs list as withdrawn.
    if (inaktiv >= 0)
        set.tiles[size_t(inaktiv)].aktiv = false;
    return set;
}

ChartSet GaussKruegerSet()
{
    ChartSet set;
    set.kennung = QStringLiteral("NOK-GK");
    set.koordinatensystem = QStringLiteral("GK_3GRAD");
    set.bezugssystem = QStringLiteral("DHDN");
    set.systemCode = 2;
    set.datumCode = 1;
    set.katalogNr = 2;
    set.katalogName = QStringLiteral("Rendsburg (Gauß-Krüger)");
    set.katalogRef = QStringLiteral("RDG025.0202");
    set.stand = QStringLiteral("2024-05-01");

    ChartDef c{QStringLiteral("RDG025"), QStringLiteral("Rendsburg GK"), 25000, 4, 3, tiles::TileKind::Q3};
    clsGeoTransform geo;
    geo.Init();
    double e = 0, n = 0;
    geo.transform(9.58, 54.335, clsGeoTransform::kGeographic, clsGeoTransform::kWGS84, e, n,
                  set.systemCode, set.datumCode);
    // 1:25 000 gives 4.41 m per pixel, so the 4 x 3 tiles cover about 9031 m by 6773 m.
    const double s = c.massstab * 25.4 / 144.0 / 1000.0;  // metres per pixel at 144 dpi
    // Rounded to full 100 m, westwards and northwards, so that the given point stays inside the
    // chart.
    c.olX = std::floor(e / 100.0) * 100.0;
    c.olY = std::ceil(n / 100.0) * 100.0;
    c.urX = c.olX + c.cols * kTile * s;
    c.urY = c.olY - c.rows * kTile * s;
    c.gradProPixelWO = s;
    // On a linear chart KonstKO is metres per pixel in y, not the Mercator constant.
    c.konstKO = s;
    c.linear = true;
    set.charts.push_back(c);
    for (int r = 0; r < c.rows; ++r) {
        for (int k = 0; k < c.cols; ++k) {
            TileDef t;
            t.kartenName = QStringLiteral("%1.%2%3")
                               .arg(c.datei)
                               .arg(r + 1, 2, 10, QLatin1Char('0'))
                               .arg(k + 1, 2, 10, QLatin1Char('0'));
            t.chart = 0;
            t.row = r;
            t.col = k;
            t.olX = c.olX + k * kTile * s;
            t.olY = c.olY - r * kTile * s;
            t.urX = t.olX + kTile * s;
            t.urY = t.olY - kTile * s;
            set.tiles.push_back(t);
        }
    }
    return set;
}

// Checks the ranges first, then searches the tiles one after another. Indices count from 0, and -1
// also covers an unknown chart.
int TileIndex(const ChartSet& set, int chart, int row, int col)
{
    if (chart < 0 || chart >= int(set.charts.size()))
        return -1;
    const ChartDef& c = set.charts[size_t(chart)];
    if (row < 0 || col < 0 || row >= c.rows || col >= c.cols)
        return -1;
    for (size_t i = 0; i < set.tiles.size(); ++i) {
        const TileDef& t = set.tiles[i];
        if (t.chart == chart && t.row == row && t.col == col)
            return int(i);
    }
    return -1;
}

}  // namespace demo
