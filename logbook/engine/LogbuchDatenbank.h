// The logbook database: its six tables, how a logbook file is opened, and every filter and order
// the library runs on it. Values never enter the SQL text: days travel as 'YYYY-MM-DD', points
// in time as 'YYYY-MM-DD HH:MM:SS' (ranges half-open), times of day as 'HH:MM:SS', all bound.
#pragma once

#include "support/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

struct sqlite3;

namespace zrm3logbuch::logdb {

// The tables every logbook file has.
const QStringList& Tabellen();

QString TagText(const QDate& tag);                 // 'YYYY-MM-DD'
QString ZeitpunktText(const QDateTime& zeitpunkt); // 'YYYY-MM-DD HH:MM:SS'
QString UhrzeitText(const QTime& zeit);            // 'HH:MM:SS'
QDateTime ZeitpunktAusText(const QString& text);

// A filter with its values, in the order of its "?".
struct Filter {
    QString text;
    QVariantList werte;
};
// The rows of one day in Nautik, Wetter, Technik, Ereignisse.
Filter TagFilter(const QDate& tag);
// The track points of one day: from its 0:00 up to, not including, the next day's 0:00.
Filter TrackTagFilter(const QDate& tag);
// The track points from a moment on.
Filter TrackAbFilter(const QDateTime& ab);
// One entry of Nautik or Wetter.
Filter IdFilter(qint64 id);
inline const QString kDeleteNautik = QStringLiteral("DELETE FROM Nautik WHERE ID = ?");
inline const QString kDeleteWetter = QStringLiteral("DELETE FROM Wetter WHERE Id = ?");
inline const QString kFelderAnzahl = QStringLiteral("Count(*)");
inline const QString kFelderSpanne = QStringLiteral("Min(TimeStamp), Max(TimeStamp)");
// Track points in time order; rows of the same second in the order they were written.
inline const QString kTrackOrder = QStringLiteral("TimeStamp, rowid");
inline const QString kNautikOrder = QStringLiteral("Datum, Uhrzeit, ID");
inline const QString kWetterOrder = QStringLiteral("Datum, Uhrzeit, Id");
// Closes the run written last at its own last point: that row becomes -1 unless it already is
// or has no mark. The row written last, not the one with the latest time: a receiver whose
// clock lies behind the logbook's newest row must not close another run.
inline const QString kOffenenLaufSchliessen = QStringLiteral(
    "UPDATE GPRMC SET TrackKennung = -1 WHERE rowid = (SELECT MAX(rowid) FROM GPRMC) "
    "AND TrackKennung IS NOT NULL AND TrackKennung <> -1");

// Checks an open logbook file: the six tables, each a table (not a view) with every column the
// logbook schema gives it. False with a message that names the file `pfad` and says what is
// wrong (also for a file that is no database at all).
bool PruefeLogbuchdatei(sqlite3* db, const QString& pfad, QString& meldung);

// Opens a logbook file read-write with a rollback journal and synchronous FULL, and checks it
// (PruefeLogbuchdatei). On failure conn is reset and fehlerNr/fehlerText say why.
bool Oeffnen(const QString& pfad, modHVX::ConnectionPtr& conn, const QString& arbeitsgruppe,
             const QString& user, const QString& passwort, qint32& fehlerNr, QString& fehlerText);

}  // namespace zrm3logbuch::logdb
