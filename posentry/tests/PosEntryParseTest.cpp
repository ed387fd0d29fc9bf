/*
 * Checks the readers for latitude, longitude, course and speed against tables of texts, result
 * codes and values. Each of the two parameterised suites picks its function by the bool in the
 * case. They differ in what a refusal leaves behind: the position readers must not touch the out
 * value, while the course and speed readers write it in any case. Both suites run under the German
 * locale; the last test, for overlong digit strings, does without it.
 */
#include "posentry/PosEntryParse.h"

#include "PosEntryTestSupport.h"

#include <cmath>

using namespace modPosEntry;

namespace {

struct PosCase {
    bool laenge;        // ParseLongitude instead of ParseLatitude
    const char* text;
    const char* letter;
    // 0 is accepted. In the table, 1 is a wrong letter or text length, 2 and 4 are degrees or
    // minutes that are no number, 3 and 5 are degrees or minutes out of range, and 8 is a sum
    // beyond the limit.
    int code;
    double value;       // expected out value for code 0
};

void PrintTo(const PosCase& c, std::ostream* os)
{
    *os << (c.laenge ? "Lon(" : "Lat(") << '"' << c.text << "\", \"" << c.letter << "\")";
}

class ParsePosition : public posentrytest::DeutschTestP<PosCase> {};

TEST_P(ParsePosition, CodeAndValue)
{
    const PosCase& c = GetParam();
    double out = 1234.5;   // left alone unless the code is 0
    const auto code = c.laenge ? ParseLongitude(QString::fromUtf8(c.text), QString::fromUtf8(c.letter), out)
                               : ParseLatitude(QString::fromUtf8(c.text), QString::fromUtf8(c.letter), out);
    EXPECT_EQ(code, c.code);
    // On a refusal the start value must come back exactly, so a partial result written before a
    // failed check is caught.
    if (c.code == 0)
        EXPECT_NEAR(out, c.value, 1e-12);
    else
        EXPECT_EQ(out, 1234.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParsePosition, ::testing::Values(
    // 60 minutes are accepted and carry into the degrees
    PosCase{false, "5360.0000", "N", 0, 54.0},
    PosCase{false, "9000.0001", "N", 8, 0},
    PosCase{false, "9100.0000", "N", 3, 0},
    PosCase{false, "4530.5000", "s", 0, -(45.0 + 30.5 / 60.0)},
    PosCase{false, "4530.500", "N", 1, 0},
    PosCase{false, "5330.0000", "X", 1, 0},
    PosCase{false, "abcdefghi", "X", 1, 0},      // the letter is tested first
    PosCase{false, "5330.0000", "", 1, 0},
    PosCase{false, "5330.0000", "NS", 1, 0},
    PosCase{false, "9000.0000", "S", 0, -90.0},
    PosCase{false, "0000.0000", "n", 0, 0.0},
    PosCase{false, "5x30.0000", "N", 2, 0},
    PosCase{false, "5360.0001", "N", 5, 0},
    PosCase{false, "53a0.0000", "N", 4, 0},
    PosCase{false, "53-1.0000", "N", 5, 0},      // "-1.0000" is a number, below 0
    PosCase{false, "53,0.0000", "N", 4, 0},      // a comma is no decimal mark here
    PosCase{false, "-5-0.0000", "N", 3, 0},      // "-5" is a number, below 0
    PosCase{true, "17960.0000", "E", 0, 180.0},
    PosCase{true, "18000.0001", "E", 8, 0},
    PosCase{true, "00730.0000", "w", 0, -7.5},
    PosCase{true, "18100.0000", "E", 3, 0},
    PosCase{true, "18000.0000", "W", 0, -180.0},
    PosCase{true, "0073.00000", "E", 0, 7.0 + 3.0 / 60.0},
    PosCase{true, "00730.0000", "N", 1, 0},
    PosCase{true, "0073.0000", "E", 1, 0},
    PosCase{true, "00760.5000", "E", 5, 0}));

struct ZahlCase {
    bool fahrt;      // ParseSpeed instead of ParseCourse
    const char* text;
    int code;
    // Compared for refused texts too: "360.1" gives code 1 and still 360.1.
    double value;
};

void PrintTo(const ZahlCase& c, std::ostream* os)
{
    *os << (c.fahrt ? "Speed(\"" : "Course(\"") << c.text << "\")";
}

class ParseZahl : public posentrytest::DeutschTestP<ZahlCase> {};

TEST_P(ParseZahl, CodeAndValueAlwaysWritten)
{
    const ZahlCase& c = GetParam();
    // A start value other than 0 shows that unreadable texts such as "abc" really write their 0.
    double out = 1234.5;
    const auto code = c.fahrt ? ParseSpeed(QString::fromUtf8(c.text), out)
                              : ParseCourse(QString::fromUtf8(c.text), out);
    EXPECT_EQ(code, c.code);
    EXPECT_NEAR(out, c.value, 1e-12);
}

// Leading blanks are skipped and reading stops at the first character that does not fit, so
// "1.2.3" gives 1.2. A text without a number counts as 0 and is accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ParseZahl, ::testing::Values(
    ZahlCase{false, ".", 0, 0.0},
    ZahlCase{false, "360.0", 0, 360.0},
    ZahlCase{false, "360.1", 1, 360.1},
    ZahlCase{false, "15.", 0, 15.0},
    ZahlCase{false, "045.0", 0, 45.0},
    ZahlCase{false, "", 0, 0.0},
    ZahlCase{false, "abc", 0, 0.0},
    ZahlCase{false, "12,5", 0, 12.0},            // reading stops at the comma
    ZahlCase{false, "  7.5x", 0, 7.5},
    ZahlCase{false, "-1.0", 1, -1.0},
    ZahlCase{false, ".5", 0, 0.5},
    ZahlCase{false, "1.2.3", 0, 1.2},
    ZahlCase{true, "99.9", 0, 99.9},
    ZahlCase{true, "100.0", 1, 100.0},
    ZahlCase{true, ".", 0, 0.0},
    ZahlCase{true, "00.0", 0, 0.0},
    ZahlCase{true, "-0.1", 1, -0.1}));

// 400 nines exceed the range of a double, which ends near 1.8e308. Only the code is checked, once
// above the upper limit and once below zero.
TEST(ParseZahlGrenzen, EndlessDigitsAreRefusedNotCrashed)
{
    double out = 0.0;
    EXPECT_EQ(ParseCourse(QString(400, QLatin1Char('9')), out), 1);
    EXPECT_EQ(ParseSpeed(QStringLiteral("-") + QString(400, QLatin1Char('9')), out), 1);
}

}  // namespace
