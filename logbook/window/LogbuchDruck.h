// The printed logbook day: the nautical page with the day's track statistics, the weather and
// technical page, and the events page, one print job each. What is printed is what the logbook
// window's pages show (their grids' entry rows and memo texts, handed over in LogbuchDruckTag);
// the statistics are computed afresh from the day's track points.
//
// Nothing runs over the footer: a table row, a technical block or a text that would reach below
// 18.3 cm continues on a new sheet with its frame (a table with its heading band).
#pragma once

#include "logbook/engine/modLogTool.h"
#include "support/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace zrm3logbuch {

class clsZRM3Logbuch;

struct LogbuchDruckTag {
    // The frame of every sheet.
    QString logbuchName;  // the component's strDBName
    QString bootName;
    QString datum;        // the day in the short date form
    // The pages' contents: the grids' entry rows by their columns, and the memo texts.
    std::vector<QStringList> nautik;   // 0 date, 1 time, 2 position, 3 VüG, 4 KüG, 5 status, 6 S/M, 7 sails, 8 remark
    std::vector<QStringList> wetter;   // 0 date, 1 time, 2 direction ... 9 cloud cover, 10 remark
    std::vector<std::pair<QString, bool>> kontrolle;  // check list item, done
    std::vector<QStringList> betrieb;  // 0 medium, 1 carried over, 2 used, 3 taken on, 4 new stock
    QString technikKommentar;
    QString ereignisse;
    // The day's track statistics.
    bool hatTrack = false;
    TrackSummen summen;
    QString beginnDatum, beginnZeit, endeDatum, endeZeit;  // "dd.mm.yy", "hh:mm:ss"
};

// Reads the day's track points and sums them into the statistics of `tag` (hatTrack false when
// the day has none or they cannot be read).
void TrackFuerDruck(const modHVX::ConnectionPtr& conn, const QDate& tag, LogbuchDruckTag& druck);

// The day of the component as its day pages show it, read from the logbook: for printing where
// no logbook window is at hand (tools, tests). The statistics are read as well.
LogbuchDruckTag DruckTagAusLogbuch(clsZRM3Logbuch& log);

// The pages; each false when its job failed (the frame could not be drawn or the job could not
// be ended); message 1330 is then shown.
bool PrintNauticalPage(const LogbuchDruckTag& tag);
bool PrintWeatherTechnikPage(const LogbuchDruckTag& tag);
bool PrintEventsPage(const LogbuchDruckTag& tag);
// The three pages; "Druck beendet!" when every page printed. True then.
bool PrintLogbook(const LogbuchDruckTag& tag);

}  // namespace zrm3logbuch
