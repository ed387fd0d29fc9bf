// Small helpers of the logbook: the position texts of the logbook database and their inverse,
// the flat-earth step between two fixes, the null-safe field text, window sizing, and the
// leading-number reader that the logbook uses for numbers from settings and position texts.
#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace zrm3logbuch {

// A geographic point: longitude, then latitude, decimal degrees (east and north positive).
struct typPosition {
    double dLaenge = 0;
    double dBreite = 0;
};

// The flat-earth step from `from` to `to` in nautical miles: dx east, dy north. The mean
// latitude's cosine is taken with pi as 3.14159265359.
void FlatDistanceNm(const typPosition& from, const typPosition& to, double& dx, double& dy);
// sqrt(dx² + dy²) of that step, in metres (1852 m to the mile).
double FlatDistanceMeter(const typPosition& from, const typPosition& to);

// "N5330.1234" (10 characters) / "E00942.0000" (11 characters); "." in the minutes whatever the
// locale; minutes that round to 60 carry into the degrees.
QString LatToText(double latitude);
QString LonToText(double longitude);
// The inverse: degrees from characters 2-3 (longitude 2-4), minutes from the next 7 characters,
// each by LeadingNumber; negated by a capital "S" (or "W") in front; 0 on anything unreadable.
double LatFromText(const QString& text);
double LonFromText(const QString& text);

// The leading decimal number of a text: blanks skipped, an optional sign, digits with one "."
// as the decimal point, up to the first other character; 0 when there is none (or when it is
// too large for a double). Independent of the locale.
double LeadingNumber(const QString& text);

// The text of a field value; empty for NULL.
QString NullToEmpty(const QVariant& value);

// The window's outer size in pixels.
void SizeFormPixels(QWidget* window, int width, int height);

}  // namespace zrm3logbuch

namespace modHVX {
class Recordset;
}

namespace zrm3logbuch {

// Sums over a day's track points, in nautical miles and seconds; the caller owns and zeroes
// them, TrackStatistics only adds to them.
struct TrackSummen {
    double dSegelWeg = 0;
    double dMotorWeg = 0;
    float sSegelZeit = 0;
    float sMotorZeit = 0;
    float sRuheZeit = 0;
};

// Adds the day's distances and times to the sums. rs holds the day's GPRMC rows in time order
// (at least one); it is read from its first row and left at its end. A pair counts for the kind
// of its earlier row: a plain "M" or "S" (the later row's kind decides motor or sail), a kind
// with a state suffix adds its time to the rest time only. The time between two rows comes
// from their TimeStamp; a step back counts nothing. Rows after the end of a recording up to the
// start of the next are skipped. False on an unreadable row, with the rows before it counted.
bool TrackStatistics(modHVX::Recordset& rs, TrackSummen& summen);

// Seconds as "h:mm:ss", rounded to whole seconds first (3599.6 s gives "1:00:00").
QString ZeitText(double sekunden);
// A number with the pattern ("0.00") and the user's decimal mark.
QString ZahlText(double wert, const QString& muster = QStringLiteral("0.00"));

}  // namespace zrm3logbuch
