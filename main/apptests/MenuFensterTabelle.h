// The windows that the cells of the menu column open in the running program on the demo data,
// by mode and with their captions (a cell left out opens none).
#pragma once

#include "FensterPruefung.h"

#include <vector>

namespace apptest {

enum class Modus { Navigation, Schatztruhe, Planung, Routenplanung };

inline const char* Name(Modus m)
{
    switch (m) {
    case Modus::Navigation: return "Navigation";
    case Modus::Schatztruhe: return "Schatztruhe";
    case Modus::Planung: return "Planung";
    case Modus::Routenplanung: return "Routenplanung";
    }
    return "?";
}

struct Oeffnet {
    Modus modus;
    const char* knopf;
    int zelle;
    const char* fenster;
    Esc esc = Esc::Schliesst;   // what Esc does to that window
};

// routeGeladen: a stored route has been loaded, so the route cell that stores it opens the save
// form (on an empty route it says there is nothing to store).
inline std::vector<Oeffnet> FensterDerZellen(bool routeGeladen)
{
    // The pages of the information chest and the about box are windows without a caption of
    // their own (they show the program's name); the standby window has the program's title.
    return {
        {Modus::Navigation, "cmdMob", 0, "Kanal Info System"},
        {Modus::Navigation, "cmdLogbuch", 0, "Logbuch"},
        {Modus::Navigation, "cmdGPS", 0, "Satelliteninformation"},
        {Modus::Navigation, "cmdEinstell", 0, "Betriebseinstellungen"},
        {Modus::Navigation, "cmdStandby", 0, "Kanal Wavelore"},
        {Modus::Navigation, "cmdEnde", 0, "Programm beenden"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 0, "Helmstation"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 1, "Helmstation"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 2, "Helmstation"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 3, "Helmstation"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 8, "Helmstation"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 9, "Helmstation"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 10, "Helmstation"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 11, "Yachtdaten"},
        // Cells 12 and 13 lie under the inland data button, which opens the catalogue choice.
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 12, "Katalog"},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(0)", 13, "Katalog"},
        {Modus::Schatztruhe, "cmdInfoFrms(2)", 0, "Katalog"},
        // The installation's source dialog ends by its two buttons only (Esc is no key of it);
        // for an inland data set it opens the file dialog at once (Qt's own, in German), whose
        // cancel ends both.
        {Modus::Schatztruhe, "cmdSchatztruheFkt(1)", 0, "Einbindung von Verdant Haske - Kartensätzen", Esc::Bleibt},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(1)", 1, "Öffnen", Esc::Zurueck},
        {Modus::Schatztruhe, "cmdSchatztruheFkt(1)", 2, "NMEA-Einstellungen"},
        {Modus::Schatztruhe, "cmdStandby", 0, "Kanal Wavelore"},
        {Modus::Planung, "cmdMob", 0, "Kanal Info System"},
        {Modus::Planung, "cmdPlanfkt", 0, "Routen-Planung"},
        {Modus::Planung, "cmdPlanfkt", 2, "Positionseingabe"},
        {Modus::Planung, "cmdKatalog", 1, "Katalog"},
        {Modus::Routenplanung, "cmdMob", 0, "Kanal Info System"},
        {Modus::Routenplanung, "cmdRouten", 4, "Positionseingabe"},
        {Modus::Routenplanung, "cmdRouten", 6, "Route laden"},
        {Modus::Routenplanung, "cmdRouten", 7, routeGeladen ? "Route speichern" : "Information"},
        {Modus::Routenplanung, "cmdRouten", 9, "Route ansehen"},
        {Modus::Routenplanung, "cmdKatalog", 1, "Katalog"},
    };
}

}  // namespace apptest
