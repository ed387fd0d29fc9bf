// Free routines of the inland component that its class and windows share: the nearest waterway
// point, the duration and limit texts, Easter Sunday, and the NMEA position texts of the
// radius-search dialog. The minimum window size, the smaller value and the error log line are
// support's (modHVX::FormMindestgroesse, KleinererWert, LogZeileSchreiben with kLogName).
#pragma once

#include "support/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class clsZRM3Cfg;

namespace zrm3kanal {

// The library's name: the component of its texts and the name of its error log
// ("ZRM3Kanal.log" in the user's log folder).
inline const QString kLogName = QStringLiteral("ZRM3Kanal");

// Appends a line to "ZRM3Kanal.log" (modHVX::LogZeileSchreiben).
void LogZeile(const QString& strQuelle, qint32 lngFehlerNr, const QString& strText);

// The waterway point nearest to a position within the capture range (sea miles; 0 searches
// with 200), through V_PunkteEntfernung on the inland connection. dblEntfernung is the distance
// in sea miles. The optional outputs are written only when the point has a value for them.
// False without a connection, when the query fails or finds nothing; no message.
bool SucheNaechstenPunkt(const modHVX::ConnectionPtr& conKanal, double dblInitLg,
                         double dblInitBg, double dblInitFangbereich, qint32& lngKanalID,
                         QString& strKanalBez, qint32& lngPunkteID, double& dblLg, double& dblBg,
                         double& dblEntfernung, double* dblAmtlKM = nullptr,
                         double* dblVMax = nullptr, double* dblTiefe = nullptr);

// The value when it is set and numeric, else the default.
double FeldWertOderVorgabe(const QVariant& feld, double vorgabe);

// A duration in hours as days, hours and minutes ("01  Tag  02 h  30 min"), to the whole
// minute (a half minute up) as the timetable's times, so 0.25 h reads 15 min and 23.999 h one
// day. With blnAlle False, parts that are 0 are left out, and whole hours under a day give the
// empty text. The day words are texts 923/924 of cfg (German without one).
QString DauerText(double dblStunden, bool blnAlle, const clsZRM3Cfg* cfg = nullptr);

// The time a route reaches after the hours from its start, to the whole minute (a half minute
// rounds up): the one rounding of every arrival and departure of the timetable and of the
// report's expected arrival, so that both name the same minute.
QDateTime ZeitNachStunden(const QDateTime& start, double stunden);

// Easter Sunday of the Gregorian calendar (anonymous Gregorian algorithm).
QDate Ostersonntag(qint32 jahr);

// The movable holidays by their distance from Easter Sunday, in days.
constexpr int kKarfreitag = -2;
constexpr int kOstersamstag = -1;
constexpr int kOstermontag = 1;
constexpr int kHimmelfahrt = 39;
constexpr int kPfingstsamstag = 48;
constexpr int kPfingstsonntag = 49;
constexpr int kPfingstmontag = 50;
constexpr int kFronleichnam = 60;
// Day of Prayer and Repentance: the last Wednesday before 23 November, that is 25 December
// less 32 days and its weekday (Monday 1 ... Sunday 7).
QDate BussUndBettag(qint32 jahr);

// The text without "&".
QString EntferneAmpersand(const QString& text);
// A text of an inland object (its description, route description, special rule) as it is
// shown: its "%1" marks become line breaks, its "%2" marks a gap of the given blanks.
QString ObjektText(QString text, int luecke = 5, const QString& zeilenende = QStringLiteral("\n"));

// A limit value: text 113 "unbegrenzt" at or above dblMax, else text 114 "unbekannt" at or
// below dblMin, else the number in the user's number format (or with strFormat, a
// QString::asprintf pattern such as "%.1f", with the locale's decimal mark).
QString WertText(double dblWert, double dblMin, double dblMax, const QString& strFormat,
                 const clsZRM3Cfg* cfg = nullptr);

// NMEA 0183 position texts ("N5130.0000", "E00715.0000"); minutes that round to 60 carry into
// the degrees. The empty text for a value that is not a number.
QString BreiteNMEA(double breite);
QString LaengeNMEA(double laenge);

}  // namespace zrm3kanal
