// Coordinates and angles as the windows show them, angle conventions, the title at the head of a
// route file, length-unit names and the time-zone shift.
//
// Coordinate-system codes: 2 Gauss-Krüger 3° zones, 3 UTM, 4 Gauss-Krüger 6° zones (northing
// and easting in metres), 6 geographic coordinates in decimal degrees. Mathematical angles run
// counter-clockwise from east, compass angles clockwise from north. Numbers are shown in the
// format of the default QLocale (a German program: decimal comma), without group separators.
#pragma once

#include <QDateTime>
#include <QString>

namespace modZRMConst {

// Length-unit codes.
enum : int { EinheitSm = 0, EinheitKm = 1, EinheitM = 2 };
// Time-zone codes.
enum : int { ZeitzoneUT = 0, ZeitzoneMEZ = 1, ZeitzoneMESZ = 2 };
// The three file kinds in the first four bytes of a route file.
inline constexpr qint32 RouteFileKinds[3] = {0x06B3F30E, 0x06B3F30F, 0x06B3F310};

// Systems 2 and 4: "h " and the absolute value with two decimals; system 6: LatToDegMin;
// any other system: "  ####".
QString FormatNorthing(double value, int coordinateSystem);
// Systems 2 and 4: "r " and the absolute value with two decimals; system 6: LonToDegMin;
// any other system: "  ####".
QString FormatEasting(double value, int coordinateSystem);
// "N 53° 30,0000' " / "S 00° 15,0000' ". Minutes from 59.995 on count as the next degree.
QString LatToDegMin(double latitude);
// "E 007° 06,0000' " / "W ...", with the same carry rule.
QString LonToDegMin(double longitude);

// Compass bearing in degrees (0 <= b < 360) of the offset dx east, dy north.
double BearingFromDxDy(double dx, double dy);
// Radius and mathematical angle in radians of (x, y).
void CartesianToPolar(double x, double y, double& radius, double& angle);
// 90 − angle, brought into 0..360 by one correction of 360; converts both ways.
double MathToCompass(double angle);
double DegToRad(double degrees);
double RadToDeg(double radians);

// Reads the title at the head of a route file: true with the title (read as the route file
// reader reads its description: up to its first NUL, without control characters; blanks around
// it removed) when the file starts with one of the route-file kinds; false and an empty title
// otherwise, also for a missing or unreadable file.
bool ReadFileTitle(const QString& path, QString& title);

// The longitude difference lg2 - lg1 the short way round, within -180 to 180 degrees (across
// the 180th meridian, 179.95 to -179.95 is +0.1, not -359.9). Every distance and bearing
// between two positions takes the east component through it.
double LaengenDifferenz(double lg1, double lg2);

// The SQL expression of the longitude difference lg2 - lg1 (two SQL operands, e.g. a column and
// a "?1" placeholder) the short way round, within -180 to 180 degrees, as the chart automat's
// LaengenDifferenz takes it; a difference of exactly 180 degrees may come with either sign (the
// same distance). NULL when an operand is NULL. For constant operands only (placeholders and
// column names), never for outside text.
QString LaengenDifferenzSql(const QString& lg1, const QString& lg2);

// "sm", "km", "m"; empty for any other code.
QString UnitName(int unitCode);
// The time (in UT) shifted to the time zone: MEZ one hour later, MESZ two; any other code
// leaves it unchanged.
QDateTime ApplyTimeZone(const QDateTime& time, int timeZoneCode);

}  // namespace modZRMConst
