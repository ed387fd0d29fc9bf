/*
 * Checks two text helpers: one writes a number after a pattern of zeros, the other closes an NMEA
 * sentence with its checksum. Each has a table of cases that runs through one parameterised test,
 * where an empty expected text stands for input that gives no result. A further test repeats the
 * number formatting under a German locale; it changes settings of the whole process and therefore
 * puts them back at its end.
 */
#include "support/FormatWithDot.h"
#include "support/NmeaText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct FormatCase {
    double value;
    // Zeros before the point are the least number of digits, zeros after it the exact number of
    // decimals: "00" turns 7 into "07" but leaves 123 whole.
    const char* pattern;
    const char* expected;
};

// GoogleTest finds this by argument lookup and uses it to print the case in a failure, in place of
// the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " as \"" << c.pattern << "\" -> \"" << c.expected << '"'; }

class FormatWithDot : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatWithDot, Text)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(modZRMConst::FormatWithDot(c.value, QLatin1String(c.pattern)).toStdString(), c.expected)
        << c.value << " " << c.pattern;
}

// Ties go away from zero on both sides, 5.25 to 5.3 and -5.25 to -5.3. The minus stays only if a
// digit other than zero is left: -0.05 gives "-0.1", -0.04 with one decimal gives "0.0". NaN and
// infinity give an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, FormatWithDot,
    ::testing::Values(
        FormatCase{5.25, "0.0", "5.3"},        // half away from zero on the decimal form
        FormatCase{0.125, "0.00", "0.13"},
        FormatCase{2.675, "0.00", "2.68"},     // binary 2.67499999...: the 15 digits decide
        FormatCase{1.005, "0.00", "1.01"},
        FormatCase{-5.25, "0.0", "-5.3"},
        FormatCase{-0.04, "0.00", "-0.04"},
        FormatCase{12, "0.000", "12.000"},
        FormatCase{12.34, "0.0", "12.3"},
        FormatCase{-1, "0.0", "-1.0"},
        FormatCase{0, "0.0", "0.0"},
        FormatCase{-0.0, "0.0", "0.0"},
        FormatCase{-0.04, "0.0", "0.0"},       // never "-0.0"
        FormatCase{-0.004, "0.00", "0.00"},
        FormatCase{-0.05, "0.0", "-0.1"},
        FormatCase{0.0005, "0.000", "0.001"},
        FormatCase{0.00049, "0.000", "0.000"},
        FormatCase{9.96, "0.0", "10.0"},       // the carry adds a digit
        FormatCase{999.9999, "0.000", "1000.000"},
        FormatCase{0.123, "0.000", "0.123"},
        FormatCase{359.95, "0.0", "360.0"},
        FormatCase{7, "00", "07"},
        FormatCase{123, "00", "123"},
        FormatCase{1e20, "0.0", "100000000000000000000.0"},
        FormatCase{1.5e-300, "0.0", "0.0"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), "0.0", ""},
        FormatCase{std::numeric_limits<double>::infinity(), "0.0", ""}));

// The decimal mark stays "." under a German locale, both Qt's and the C library's.
TEST(FormatWithDotLocale, GermanLocaleKeepsThePoint)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale changes.
    const std::string cSaved = std::setlocale(LC_ALL, nullptr);
    // The C library's German locale, where this system has one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // EXPECT and not ASSERT, so that a failure still reaches the lines that restore both locales.
    EXPECT_EQ(modZRMConst::FormatWithDot(12.34, QStringLiteral("0.0")), QStringLiteral("12.3"));
    EXPECT_EQ(modZRMConst::FormatWithDot(-0.5, QStringLiteral("0.000")), QStringLiteral("-0.500"));
    std::setlocale(LC_ALL, cSaved.c_str());
    QLocale::setDefault(saved);
}

struct ChecksumCase {
    const char* text;
    const char* expected;
};

void PrintTo(const ChecksumCase& c, std::ostream* os) { *os << '"' << c.text << "\" -> \"" << c.expected << '"'; }

class AppendNmeaChecksum : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(AppendNmeaChecksum, Text)
{
    // fromUtf8 turns the two bytes c3 a4 of the last case into one character, U+00E4, and so its
    // checksum is E4 and not the XOR of two bytes.
    EXPECT_EQ(modZRMConst::AppendNmeaChecksum(QString::fromUtf8(GetParam().text)).toStdString(),
              GetParam().expected);
}

// The checksum is the XOR of the characters after "$", as two hex digits: A is 41, A with A
// cancels to 00, and A with B is 41 xor 42 = 03. With nothing after "$" it is 00.
INSTANTIATE_TEST_SUITE_P(Cases, AppendNmeaChecksum,
    ::testing::Values(
        ChecksumCase{"  $ECXTE,A,A,0.123,L,N  ", "$ECXTE,A,A,0.123,L,N*4F"},  // blanks removed
        ChecksumCase{"$ECWPL,5430.00,N,01015.00,E,042", "$ECWPL,5430.00,N,01015.00,E,042*6B"},
        ChecksumCase{"$A", "$A*41"},
        ChecksumCase{"$AA", "$AA*00"},                // a leading zero
        ChecksumCase{"$AB", "$AB*03"},
        ChecksumCase{"$", "$*00"},
        ChecksumCase{"ECXTE,A,A,0.123,L,N", ""},      // no "$": no sentence
        ChecksumCase{"", ""},
        ChecksumCase{"$\xc3\xa4", "$\xc3\xa4*E4"}));   // Latin-1 code of the character

}  // namespace
