// Texts of NMEA 0183 sentences: positions in the form the sentences carry them (hemisphere
// letter, whole degrees and minutes with four decimals, always with "." as the decimal mark),
// and the checksum that ends a sentence.
#pragma once

#include <QString>

namespace modZRMConst {

// "N"/"S" + ddmm.mmmm, 10 characters for every latitude within -90..90 ("N4807.0380").
// Minutes that round to 60.0000 are written as 00.0000 and the degrees grow by one
// (53.99999999 gives "N5400.0000"). A value that is not a finite number gives an empty text.
QString NmeaLatitudeText(double latitude);

// "E"/"W" + dddmm.mmmm, 11 characters for every longitude within -180..180 ("W12311.1200").
QString NmeaLongitudeText(double longitude);

// The sentence with "*" and its checksum: blanks before and after it are removed first; the
// checksum is the exclusive-or of the character codes after the "$" (Latin-1, a character
// outside it counts as "?"), as two upper-case hexadecimal digits. A text that does not start
// with "$" gives an empty text.
QString AppendNmeaChecksum(const QString& sentence);

}  // namespace modZRMConst
