// The demo chart sets of the Kiel Canal region: which charts there are, where they lie, how
// they are calibrated and cut into tiles. Everything here is computed, nothing is read, so the
// same layout comes out on every machine.
//
// Chart set "NOK" (geographic WGS 84, Mercator tiles):
//   UEB250  1:250 000 overview of the Elbe estuary, the canal and Kiel Bay
//   BRU050  1:50 000 Brunsbüttel (the canal's Elbe end)
//   KMI050  1:50 000 Kanal Mitte       (KMI050, RDS050 and RDN050 all cover Rendsburg:
//   RDS050  1:50 000 Rendsburg          the cycle through the charts of one scale)
//   RDN050  1:50 000 Rendsburg Nord
//   KIE050  1:50 000 Kiel-Holtenau, adjacent to Rendsburg (shared edge at its west side)
//   One tile of KMI050 is inactive.
// Chart set "NOK-GK" (Gauss-Krüger 3° zones on DHDN, linear tiles):
//   RDG025  1:25 000 Rendsburg, 4 x 3 tiles
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "support/tiles/TileCodec.h"

namespace demo {

constexpr int kTile = 512;

struct ChartDef {
    QString datei;        // base name of the chart file and its tiles ("RDS050")
    QString name;         // title printed on the chart (GesamtkartenName is the code `datei`)
    int32_t massstab = 0;
    int cols = 0, rows = 0;
    tiles::TileKind kind = tiles::TileKind::Q3;
    // Calibration: chart-system coordinates of the north-west corner and of the south-east
    // corner (pixel (cols * 512, rows * 512)), x units per pixel and KonstKO.
    double olX = 0, olY = 0, urX = 0, urY = 0;
    double gradProPixelWO = 0, konstKO = 0;
    bool linear = false;
};

struct TileDef {
    QString kartenName;   // "RDS050.0203": chart, row and column from 1
    int chart = 0;        // index into ChartSet::charts
    int row = 0, col = 0; // from 0
    bool aktiv = true;
    double olX = 0, olY = 0, urX = 0, urY = 0;
};

struct ChartSet {
    QString kennung;            // "NOK", "NOK-GK"
    QString koordinatensystem;  // text of the System table
    QString bezugssystem;
    short systemCode = 6, datumCode = 10;
    std::vector<ChartDef> charts;
    std::vector<TileDef> tiles;
    // Catalogue of the set.
    int katalogNr = 1;
    QString katalogName, katalogRef;
    QString stand;  // edition date, ISO
};

ChartSet MercatorSet();
ChartSet GaussKruegerSet();

// Tile (row, col) of a chart, -1 when outside.
int TileIndex(const ChartSet& set, int chart, int row, int col);

// Positions used by tests and by the screenshot (WGS 84).
struct Ort {
    const char* name;
    double lg, bg;
};
// Rendsburg, inside KMI050, RDS050 and RDN050 and the overview.
constexpr Ort kRendsburg{"Rendsburg", 9.6700, 54.3030};

}  // namespace demo
