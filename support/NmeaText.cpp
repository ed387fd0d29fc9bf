/*
 * Turns coordinates into fixed-width text and closes sentences with a checksum; nothing is kept
 * between calls. Latitude and longitude share one formatter and differ only in letters and degree
 * width. It rounds the minutes as a whole number of ten-thousandths, so a carry into the degrees
 * is settled before a digit is written.
 */
#include "support/NmeaText.h"

#include <cmath>

namespace modZRMConst {

namespace {

// Letter, degrees with at least `degreeDigits` digits, minutes as "00.0000".
QString positionText(double value, QChar positive, QChar negative, int degreeDigits)
{
    if (!std::isfinite(value))
        return {};
    const QChar letter = value >= 0.0 ? positive : negative;
    const double a = std::fabs(value);
    double degrees = std::floor(a);
    // Minutes in ten-thousandths, rounded half away from zero as the "00.0000" pattern does.
    double tenThousandths = std::round((a - degrees) * 60.0 * 10000.0);
    if (tenThousandths >= 600000.0) {
        tenThousandths -= 600000.0;
        degrees += 1.0;
    }
    // Already whole after the rounding, so the cast drops nothing: 48.1173 gives 70380 units,
    // split into 7 minutes and 380 decimals, and padded to "4807.0380".
    const auto units = static_cast<long long>(tenThousandths);
    const long long wholeMinutes = units / 10000;
    const long long decimals = units % 10000;

    QString text;
    text.reserve(degreeDigits + 8);
    text += letter;
    // Padding only lengthens: degrees with more digits than degreeDigits are not cut, and the text
    // grows.
    text += QString::number(degrees, 'f', 0).rightJustified(degreeDigits, QLatin1Char('0'));
    text += QString::number(wholeMinutes).rightJustified(2, QLatin1Char('0'));
    text += QLatin1Char('.');
    text += QString::number(decimals).rightJustified(4, QLatin1Char('0'));
    return text;
}

}  // namespace

QString NmeaLatitudeText(double latitude)
{
    return positionText(latitude, QLatin1Char('N'), QLatin1Char('S'), 2);
}

QString NmeaLongitudeText(double longitude)
{
    return positionText(longitude, QLatin1Char('E'), QLatin1Char('W'), 3);
}

QString AppendNmeaChecksum(const QString& sentence)
{
    qsizetype from = 0;
    qsizetype to = sentence.size();
    while (from < to && sentence[from] == QLatin1Char(' '))
        ++from;
    while (to > from && sentence[to - 1] == QLatin1Char(' '))
        --to;
    const QString text = sentence.mid(from, to - from);
    if (!text.startsWith(QLatin1Char('$')))
        return {};
    unsigned char sum = 0;
    // Starts behind the "$". The sentence must come without a checksum, since a "*" already in it
    // would be summed too. "$AB" gives 41 xor 42 = 03, so "$AB*03".
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        sum ^= static_cast<unsigned char>(c < 256 ? c : u'?');
    }
    return text + QLatin1Char('*')
           + QStringLiteral("%1").arg(static_cast<uint>(sum), 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace modZRMConst
