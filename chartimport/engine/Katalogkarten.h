// Recolouring of the catalogue overview charts: each overview tile with a base copy beside it
// ("<tile>_ori") is decoded, its pixels are moved 32 palette places down where no active chart
// covers them and 16 where only small-scale charts do, and the result is written run-length
// coded under the tile's own name.
#pragma once

#include "support/Database.h"

#include <QString>

#include <cstdint>
#include <vector>

class clsZRM3Cfg;

namespace helmshell {
class IZRM3QGF;
}

namespace ChartImport {

// The geometry of one tile, from its row of "Karten".
struct KartenParameter {
    qint32 GroesseXinPix = 0;
    qint32 GroesseYinPix = 0;
    double GeoBreiteOL = 0, GeoBreiteUR = 0, GeoLaengeOL = 0, GeoLaengeUR = 0;
    double KonstKO = 0, GeoBreiteMM = 0, GeoLaengeMM = 0, SuedrandBreiteInPix = 0;
    double GradProPixelWO = 0;
    qint32 Massstab = 0;
    qint16 Aufloesung = 0;
};

// Position to tile pixel (row 0 at the top); false (and 0, 0) on an arithmetic failure.
bool GeoInPixel(double lg, double bg, const KartenParameter& p, qint32& x, qint32& y);

qint16 Groesser(qint16 a, qint16 b);

class Katalogkarten {
public:
    Katalogkarten(clsZRM3Cfg& cfg, helmshell::IZRM3QGF& loader) : cfg_(cfg), loader_(loader) {}

    // Every overview tile of every catalogue; true when the chart database could be read.
    bool KatalogkartenUpdate();

    // Fills the mask for the tile; false when it has no row.
    bool KatalogMaskeErstellen(const modHVX::ConnectionPtr& db, const QString& kartenName);
    // True when V_Katalog names the whole chart (also when it cannot be read).
    bool KatalogkarteVorhanden(const modHVX::ConnectionPtr& db, const QString& gesamtkartenName);
    // Recolours the base copy into the result after the mask; the result file changes only
    // when every step succeeded.
    bool KatalogkarteUmfaerben(const QString& basis, const QString& ergebnis);

    // The mask: one cell per pixel, row 0 at the top (0 uncovered, 1 small scales only, 2 a
    // chart of 1:90 000 or larger).
    qint32 Breite() const { return breite_; }
    qint32 Hoehe() const { return hoehe_; }
    quint8 Maske(qint32 zeile, qint32 spalte) const { return maske_[size_t(zeile) * breite_ + spalte]; }

private:
    clsZRM3Cfg& cfg_;
    helmshell::IZRM3QGF& loader_;
    std::vector<quint8> maske_;
    qint32 breite_ = 0;
    qint32 hoehe_ = 0;
};

}  // namespace ChartImport
