// The route exchange file: one route with its description, its points and the length unit of
// the chart set it was written for, in little-endian fixed-width fields. Three versions, told
// apart by the magic number in the first four bytes:
//
//   0x06B3F30E  magic, description, count, points                        55 + 66 n bytes
//   0x06B3F30F  ... then unit text (5) and factor (Double)                68 + 66 n bytes
//   0x06B3F310  ... then the date stamp (19)                              87 + 66 n bytes
//
// magic (4), description (50 bytes text), point count n (1 byte, 1..255), n point records of
// 66 bytes: longitude (Double), latitude (Double), name (50 bytes text).
//
// Text fields are Windows-1252, filled from the left and padded with blanks; longer texts are
// cut. A character the code page lacks is written as "?". A field is read up to its first NUL;
// control characters (ESC, TAB, line breaks and the like) are dropped from what is read.
//
// No file of the format is longer than the newest version with 255 points; a longer one is not
// a route file and is refused before it is decoded.
//
// The older layout (kept for the conversion of old files only) has the same head and tail as
// 0x06B3F30F but point records of 32 bytes: four Doubles `Breite`, `Laenge`, `dblBreite`,
// `dblLaenge` in this order; the position is (`dblLaenge`, `dblBreite`), the first two are
// not used. Its points have no name.
//
// The codec works on bytes only; reading and writing files belongs to the route object.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace routes {

constexpr uint32_t kRouteFileV1 = 0x06B3F30E;
constexpr uint32_t kRouteFileV2 = 0x06B3F30F;
constexpr uint32_t kRouteFileV3 = 0x06B3F310;

constexpr int kRouteNameBytes = 50;
constexpr int kPointNameBytes = 50;
constexpr int kUnitBytes = 5;
constexpr int kStandBytes = 19;
constexpr int kPointRecordBytes = 66;
constexpr int kOldPointRecordBytes = 32;
constexpr int kMaxRoutePoints = 255;
// The longest file of the format: the newest version with 255 points.
constexpr int kMaxRouteFileBytes = 87 + kPointRecordBytes * kMaxRoutePoints;

struct RouteFilePoint {
    double lg = 0.0;  // longitude, WGS 84 degrees
    double bg = 0.0;  // latitude
    QString name;
};

struct RouteFileRecord {
    uint32_t magic = kRouteFileV3;
    QString name;                       // as read: trailing blanks kept
    std::vector<RouteFilePoint> points;
    QString unit = QStringLiteral("sm");
    double factor = 1.0;
    QString stand;                      // empty for version 1 and 2
};

// The total length of a file of that version with n points (0 for an unknown magic).
int RouteFileSize(uint32_t magic, int points);

// Writes the newest version. Names lose their line breaks (CR LF becomes one blank, a lone CR
// is dropped). Empty for a route without points or with more than 255.
QByteArray EncodeRouteFile(const RouteFileRecord& route);

// Reads any of the three versions. Refused (nullopt) for more than kMaxRouteFileBytes bytes, an
// unknown magic number, a count of 0, a file shorter than its version and count announce, and a
// position that is not finite or lies outside +-90 degrees latitude and +-180 degrees longitude.
// Point names are returned as read without their control characters (the caller trims them).
std::optional<RouteFileRecord> DecodeRouteFile(const QByteArray& bytes);

// Reads the head through the factor in the layout of version 2/3 whatever the magic says (the
// same limit of size).
std::optional<RouteFileRecord> DecodeRouteFileHead(const QByteArray& bytes);

// The older layout with 32-byte point records (see above); the magic is not tested (the same
// limit of size).
std::optional<RouteFileRecord> DecodeOldRouteFile(const QByteArray& bytes);
// Writes the converted file: magic as read, description, count, 66-byte records with zero
// name bytes, unit and factor, no date stamp.
QByteArray EncodeConvertedRouteFile(const RouteFileRecord& route);

// Text field helper (exposed for the tests); fields are read by modHVX::ReadFixedText.
QByteArray FixedText(const QString& text, int bytes);

}  // namespace routes
