// The demo trip of the logbook: the demo canal log through the GPS engine into the logbook, as
// the main window hands receiver fixes over. The recording starts at the first valid fix at
// Brunsbüttel, every named place of the demo geography that the trip passes gets its event
// "Wegpunkt %1 passiert.", and the recording ends at Kiel-Holtenau; then the day's technical page
// and events text are written. Deterministic.
#pragma once

#include "logbook/engine/clsZRM3Logbuch.h"

#include <QDateTime>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace logbuchdemo {

// One fix as it was handed to the logbook.
struct UebergebenerFix {
    QDateTime zeit;
    double bg = 0, lg = 0, kueg = 0, vueg = 0;
    QString status;
    bool gespeichert = false;  // NavData_Setzen stored a point for it
};

struct Optionen {
    bool distanzAus = false;   // every valid fix a point
    bool bootdaten = true;     // the demo boat with its media into the logbook
    bool tagesseiten = true;   // the trip day's technical page and events text
    bool eintraege = true;     // the skipper's nautical and weather entries
};

// An NMEA log file (the demo canal log: data/demo/nord-ostsee-kanal.nmea) without its comment
// lines; empty when it cannot be read.
std::string DemoLog(const QString& datei);

// Runs the log into the initialised logbook; the fixes handed over, in order. With the entries,
// the skipper notes through the entry dialogs' save logic, at the moments the track shows:
// made fast in the Brunsbüttel lock ("Liegeplatz/Anlegen") at the first fix that stands in its
// chamber, under way under motor at the first fix that moves again, and the weather at the
// start, at Rendsburg and at the end.
std::vector<UebergebenerFix> DemoFahrt(zrm3logbuch::clsZRM3Logbuch& log, std::string_view nmea,
                                       const Optionen& optionen = {});

// The trip day's technical page (checks, water, diesel and gas figures, a comment) and its
// events text, stored as the logbook window's saves store them; false when a save failed.
bool DemoTagesseiten(zrm3logbuch::clsZRM3Logbuch& log, const QDate& tag);

// The places the trip passes, in order, and how close counts as passing (metres).
std::vector<QString> DemoOrte();
inline constexpr double kPassierAbstand = 1500;

}  // namespace logbuchdemo
