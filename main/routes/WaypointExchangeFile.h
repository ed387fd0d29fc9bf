// The waypoint exchange file "wp.txt": one line per own waypoint, ten fields separated by ";",
// every line ended by CR LF, no header and no quoting:
//
//   wp_karte; wp_name; wp_breite_g; wp_breite_m; wp_breite_dir; wp_laenge_g; wp_laenge_m;
//   wp_laenge_dir; wp_breite_grad; wp_laenge_grad
//
// Written in Windows-1252 with the decimal comma, as German installations always wrote it
// (whole numbers without decimals, at most 15 significant digits). A NULL column is an empty
// field. Text fields lose their line breaks (CR LF becomes one blank, a lone CR is dropped, a
// lone LF becomes a blank) and a ";" in them is written as ",", so every line reads back field
// by field.
//
// Read as UTF-8 when the bytes are valid UTF-8, else as Windows-1252; numbers take "," or "."
// as the decimal separator. Fields 1 to 9 end at the next ";", field 10 is the rest of the line.
// An empty field reads as NULL (an empty text too), except the two positions (fields 9 and 10),
// which must be numbers. Every number must be finite and fit its column: degrees within +-90
// (latitude) and +-180 (longitude), minutes from 0 to below 60.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace routes {

// The columns of table Wegpunkte in file order.
inline const std::array<const char*, 10> kWaypointFileColumns = {
    "wp_karte",      "wp_name",     "wp_breite_g",   "wp_breite_m",    "wp_breite_dir",
    "wp_laenge_g",   "wp_laenge_m", "wp_laenge_dir", "wp_breite_grad", "wp_laenge_grad"};

// One line: the ten values in file order (a null QVariant for NULL); text fields hold QString,
// number fields double.
using WaypointFields = std::array<QVariant, 10>;

bool IsWaypointTextField(int index);  // 0-based: fields 1, 2, 5 and 8

// A number as the file writes it ("54,18", "7", "10,8").
QString WaypointNumberText(double value);

// One line without its CR LF.
QString WaypointLine(const WaypointFields& fields);
// One line (without line end); nullopt for fewer than ten fields, a number field that is no
// number or lies outside its column's range, and a missing position.
std::optional<WaypointFields> ParseWaypointLine(const QString& line);

// The whole file: every line with CR LF, in Windows-1252.
QByteArray EncodeWaypointFile(const std::vector<WaypointFields>& rows);
// The whole file; nullopt when any line is bad (badLine, when given, gets its 1-based number).
// An empty file gives no rows.
std::optional<std::vector<WaypointFields>> DecodeWaypointFile(const QByteArray& bytes,
                                                              int* badLine = nullptr);

}  // namespace routes
