// Drawing the demo charts from the GSHHG shorelines and rivers and writing the chart sets:
// tiles in their kinds, the two palette files, the placeholder picture, the chart databases.
//
// Output folder layout:
//   zrm3.mdb, DizaD/           chart set "NOK" (chart database and tile folder)
//   gk/zrm3.mdb, gk/DizaD/     chart set "NOK-GK"
//   q2/                        a few overview tiles as "Q2" with the palettes (for the loader's
//                              and the installation's tests; the scene does not read "Q2")
//   vorschau/                  reduced pictures of the whole charts (with --preview)
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

#include "tools/demochart/lib/DemoLayout.h"

namespace demo {

struct GenerateOptions {
    QString outputFolder;
    bool previews = false;
};

// Builds everything into the output folder (made when missing; files already there are
// replaced). false with the reason in error.
bool GenerateDemoData(const GenerateOptions& options, QString* error);

// Shorelines and rivers of a region (degrees), as polylines of (longitude, latitude).
struct GeoLinien {
    std::vector<std::vector<QPointF>> kueste;
    std::vector<std::vector<QPointF>> fluesse;
    std::vector<int> flussLevel;   // GSHHG river level of each river line (8, 9: canals)
};
// Runs "gmt coast" for the region; false when GMT or its shoreline data are missing.
bool LadeGshhg(double west, double ost, double sued, double nord, GeoLinien& out, QString* error);

// The palette of the day charts and of the night charts (blue, green, red, 0 per entry).
std::vector<uint8_t> Tagespalette();
std::vector<uint8_t> Nachtpalette();

// Draws one chart as 8-bit palette indices (cols * 512 x rows * 512, top row first).
// toPixel maps (longitude, latitude) to chart pixels, toGeo the other way.
struct Projektion {
    std::function<QPointF(double lg, double bg)> toPixel;
    std::function<QPointF(double x, double y)> toGeo;
};
bool ZeichneKarte(const ChartSet& set, const ChartDef& chart, const Projektion& proj,
                  const GeoLinien& linien, QImage& indexed, QString* error);

}  // namespace demo
