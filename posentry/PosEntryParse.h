// Reading the typed position, course and speed texts of the entry windows into numbers,
// with their range tests. Numbers are read with "." as the decimal point whatever the locale.
#pragma once

#include <QString>

#include <cstdint>

namespace modPosEntry {

// Codes of ParseLatitude and ParseLongitude.
enum : std::uint8_t {
    kPosOk = 0,
    kPosLetterOrLength = 1,   // letter not one of the two allowed, or text not of the exact length
    kPosDegreesNaN = 2,
    kPosDegreesRange = 3,
    kPosMinutesNaN = 4,
    kPosMinutesRange = 5,
    kPosAboveLimit = 8,       // degrees plus minutes above 90 / 180
};

// text "DDMM.MMMM" (exactly 9 characters), letter "N"/"S" in either case. On code 0 `value`
// receives the latitude in decimal degrees (south negative); otherwise it is left alone.
std::uint8_t ParseLatitude(const QString& text, const QString& letter, double& value);

// text "DDDMM.MMMM" (exactly 10 characters), letter "E"/"W" in either case; west negative.
std::uint8_t ParseLongitude(const QString& text, const QString& letter, double& value);

// The number at the start of the text ("." decimal point, 0 when there is none) is written to
// `value` in every case; the result is 0 when 0 <= value <= 360, else 1.
std::uint8_t ParseCourse(const QString& text, double& value);

// As ParseCourse with the range 0 <= value <= 99.9.
std::uint8_t ParseSpeed(const QString& text, double& value);

// The leading number of a text: blanks before it are skipped, an optional sign, digits with
// at most one "."; reading stops at the first character that cannot continue the number.
// A text without a leading number gives 0.
double LeadingNumber(const QString& text);

}  // namespace modPosEntry
