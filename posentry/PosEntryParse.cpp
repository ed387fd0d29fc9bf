#include "posentry/PosEntryParse.h"

#include <cmath>
#include <optional>

#include <QLocale>

namespace modPosEntry {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Sign, ASCII digits and at most one "." only; read independently of the process locale.
double readCNumber(const QString& t)
{
    QString s = t;
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1String("-.")) || s.startsWith(QLatin1String("+.")))
        s.insert(s.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (ok)
        return v;
    // Only a run of digits too long for a double fails here; it reads as infinitely large and
    // so fails every range test.
    return s.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
}

// A whole text as a number: blanks around it are allowed, an optional sign, digits with at
// most one "." and at least one digit. Anything else is not a number.
std::optional<double> wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isAsciiDigit(t[i]))
            ++digits;
        else if (t[i] == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return readCNumber(t);
}

std::uint8_t parsePosition(const QString& text, const QString& letter, double& value,
                           QChar positive, QChar negative, int length, int degreeDigits,
                           double limit)
{
    const QString upper = letter.toUpper();
    if ((upper != QString(positive) && upper != QString(negative)) || text.size() != length)
        return kPosLetterOrLength;
    const auto degrees = wholeNumber(text.left(degreeDigits));
    if (!degrees)
        return kPosDegreesNaN;
    if (*degrees < 0.0 || *degrees > limit)
        return kPosDegreesRange;
    const auto minutes = wholeNumber(text.mid(degreeDigits));
    if (!minutes)
        return kPosMinutesNaN;
    if (*minutes < 0.0 || *minutes > 60.0)
        return kPosMinutesRange;
    const double result = *degrees + *minutes / 60.0;
    if (result > limit)
        return kPosAboveLimit;
    value = upper == QString(negative) ? -result : result;
    return kPosOk;
}

}  // namespace

std::uint8_t ParseLatitude(const QString& text, const QString& letter, double& value)
{
    return parsePosition(text, letter, value, QLatin1Char('N'), QLatin1Char('S'), 9, 2, 90.0);
}

std::uint8_t ParseLongitude(const QString& text, const QString& letter, double& value)
{
    return parsePosition(text, letter, value, QLatin1Char('E'), QLatin1Char('W'), 10, 3, 180.0);
}

double LeadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    QString number;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        number += text[i++];
    bool point = false;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            number += c;
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            number += QLatin1Char('.');
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0.0;
    return readCNumber(number);
}

std::uint8_t ParseCourse(const QString& text, double& value)
{
    value = LeadingNumber(text);
    return (value >= 0.0 && value <= 360.0) ? 0 : 1;
}

std::uint8_t ParseSpeed(const QString& text, double& value)
{
    value = LeadingNumber(text);
    return (value >= 0.0 && value <= 99.9) ? 0 : 1;
}

}  // namespace modPosEntry
