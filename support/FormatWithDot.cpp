/*
 * Formats a number by working on its decimal digits as text. readPattern() reduces the pattern to
 * two counts; FormatWithDot() then takes 15 significant digits, cuts them behind the last wanted
 * decimal, rounds with increment() and puts padding zeros, point and sign back in.
 */
#include "support/FormatWithDot.h"

#include <charconv>
#include <cmath>
#include <string>

namespace modZRMConst {

namespace {

struct Pattern {
    int minIntegerDigits = 0;
    int decimals = 0;
};

// A "#" counts only behind the point, where it is a fixed decimal just like "0". "#.00" thus asks
// for no integer digits and 2 decimals, and 0.5 becomes ".50".
Pattern readPattern(const QString& pattern)
{
    Pattern p;
    bool afterPoint = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint)
                ++p.decimals;
            else if (c == QLatin1Char('0'))
                ++p.minIntegerDigits;
        }
    }
    return p;
}

// Adds one to a string of decimal digits.
void increment(std::string& digits)
{
    // The carry runs left through the nines: "129" becomes "130", while "99" runs off the front
    // and grows to "100".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

QString FormatWithDot(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return {};
    const Pattern p = readPattern(pattern);

    // The 15 significant digits d0.d1...d14 and the exponent, independent of the locale.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    std::string digits;
    digits.reserve(15);
    digits += sci[0];
    const std::size_t e = sci.find('e');
    digits += sci.substr(2, e - 2);
    const int exponent = std::stoi(sci.substr(e + 1));

    // |value| * 10^decimals = digits * 10^(k - 15): the first k digits are the whole part,
    // digit k decides the rounding.
    const int k = exponent + 1 + p.decimals;
    // 5.25 with "0.0" has exponent 0, so k is 2: whole becomes "52", the next digit 5 rounds it to
    // "53", and the point makes it "5.3".
    std::string whole;
    int roundingDigit = 0;
    if (k > 0) {
        // Places beyond the 15 digits are filled with zeros and need no rounding.
        const int kept = std::min<int>(k, static_cast<int>(digits.size()));
        whole = digits.substr(0, static_cast<std::size_t>(kept));
        if (k > static_cast<int>(digits.size()))
            whole.append(static_cast<std::size_t>(k) - digits.size(), '0');
        else if (k < static_cast<int>(digits.size()))
            roundingDigit = digits[static_cast<std::size_t>(k)] - '0';
    } else if (k == 0) {
        // The value is below one unit of the last decimal, but its first digit can still lift it:
        // 0.05 with "0.0" gives "0.1". With k below 0 it is under a tenth of that unit and becomes
        // zero.
        roundingDigit = digits[0] - '0';
    }
    if (whole.empty())
        whole = "0";
    if (roundingDigit >= 5)
        increment(whole);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    const bool isZero = firstNonZero == std::string::npos;
    whole = isZero ? std::string() : whole.substr(firstNonZero);

    // The padding guarantees at least as many digits as decimals, which the split below needs:
    // 0.05 with "0.00" leaves "5", padded to "005" and split into "0.05".
    const std::size_t width = static_cast<std::size_t>(p.minIntegerDigits + p.decimals);
    if (whole.size() < width)
        whole.insert(0, width - whole.size(), '0');
    std::string text;
    if (p.decimals > 0) {
        const std::size_t split = whole.size() - static_cast<std::size_t>(p.decimals);
        text = whole.substr(0, split) + '.' + whole.substr(split);
    } else {
        text = whole;
    }
    if (value < 0 && !isZero)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace modZRMConst
