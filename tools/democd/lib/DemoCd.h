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

// "NOK-See" is a coastal set whose set database "ZRM3Satz.mdb" lies in the folder "Satz1"
// below the CD's root: the same charts and tiles, four harbours at the demo geography's places
// (Brunsbüttel, Rendsburg, Kiel-Holtenau, Laboe) with harbour charts and detail plans (plan and
// background picture) drawn from the GSHHG shorelines in "Plaene/", photos of the harbours in
// "PHOTOS/" at the CD's root, catalogue waypoints on the demo canal line, two edition dates,
// and the withdrawn harbour "Cuxhaven" and plan "DP_Cuxhaven.bmp".
bool SchreibeNokSee(const QString& demoOrdner, const QString& ziel, QString* error = nullptr);

// "NOK-KIS" is the demo inland data set: the demo inland database (the newer version 2 of
// tools/demokanal) as "Kanal.mdb" and, in "BILDER/", one drawn picture for every object picture
// that the database names.
bool SchreibeNokKis(const QString& ziel, QString* error = nullptr);

// The harbours of NOK-See, the withdrawn harbour and plan.
struct Hafen {
    const char* ort;     // place of the demo geography
    const char* datei;   // base of the file names ("Brunsbuettel")
};
const Hafen* NokSeeHaefen(int* anzahl);
inline QString ZurueckgezogenerHafen() { return QStringLiteral("Cuxhaven"); }
inline QString ZurueckgezogenerPlan() { return QStringLiteral("DP_Cuxhaven.bmp"); }

// The tile withdrawn on the demo CDs.
inline QString ZurueckgezogeneKachel() { return QStringLiteral("KMI050.0406"); }

}  // namespace democd
