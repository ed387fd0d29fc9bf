// The demo chart-set CDs. "NOK-Binnen" is an inland set: the set database "KANASatz.mdb" with
// the rows of the demo chart set "NOK" (charts, neighbours, catalogue, edition), the folder
// "Karten" with its tiles, palettes and "Notile.bmp", the tile "KMI050.0406" withdrawn in
// "Kartenloeschen" (its file is on the CD all the same) and the background picture "setup.bmp".
#pragma once

#include <QString>

namespace democd {

// Writes the CD folder `ziel` (it must not exist yet) from a demo chart set folder made by
// demochart (`demoOrdner` holds "zrm3.mdb" and "DizaD/"). false with the reason in error.
bool SchreibeNokBinnen(const QString& demoOrdner, const QString& ziel, QString* error = nullptr);

// The tile withdrawn on the demo CDs.
inline QString ZurueckgezogeneKachel() { return QStringLiteral("KMI050.0406"); }

}  // namespace democd
