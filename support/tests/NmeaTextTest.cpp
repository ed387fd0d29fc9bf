/*
 * Checks the texts built from a latitude or longitude in degrees: a hemisphere letter, the degrees
 * padded to two or three digits, then minutes with four decimals. Tables of values and expected
 * texts drive one parameterised test per axis. Plain tests add non-finite input and a sweep over
 * the longitudes.
 */
#include "support/NmeaText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct NmeaCase {
    double value;
    const char* expected;
};

void PrintTo(const NmeaCase& c, std::ostream* os) { *os << c.value << " -> " << c.expected; }

class NmeaLatitude : public ::testing::TestWithParam<NmeaCase> {};
class NmeaLongitude : public ::testing::TestWithParam<NmeaCase> {};

TEST_P(NmeaLatitude, Text)
{
    EXPECT_EQ(modZRMConst::NmeaLatitudeText(GetParam().value).toStdString(), GetParam().expected);
}

TEST_P(NmeaLongitude, Text)
{
    EXPECT_EQ(modZRMConst::NmeaLongitudeText(GetParam().value).toStdString(), GetParam().expected);
}

// 0.1173 degrees are 7.038 minutes, padded to 07.0380. Zero counts as positive and takes N.
INSTANTIATE_TEST_SUITE_P(Cases, NmeaLatitude,
    ::testing::Values(NmeaCase{48.1173, "N4807.0380"}, NmeaCase{-0.5, "S0030.0000"},
        NmeaCase{0.0, "N0000.0000"}, NmeaCase{90.0, "N9000.0000"}, NmeaCase{-90.0, "S9000.0000"},
        NmeaCase{53.99999999, "N5400.0000"},      // minutes round to 60: carry into the degrees
        NmeaCase{-53.999999999, "S5400.0000"},
        NmeaCase{89.999999999, "N9000.0000"},
        NmeaCase{53.5, "N5330.0000"}, NmeaCase{9.00001, "N0900.0006"},
        NmeaCase{59.9999 / 60.0, "N0059.9999"}));   // just below the carry

// 59.99999 minutes would print as 60.0000, so 13 degrees step on to 14 and the minutes restart at
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, NmeaLongitude,
    ::testing::Values(NmeaCase{-123.185333, "W12311.1200"}, NmeaCase{7.25, "E00715.0000"},
        NmeaCase{0.0, "E00000.0000"}, NmeaCase{180.0, "E18000.0000"},
        NmeaCase{-180.0, "W18000.0000"}, NmeaCase{179.999999999, "E18000.0000"},
        NmeaCase{-7.5, "W00730.0000"}, NmeaCase{13.0 + 59.99999 / 60.0, "E01400.0000"}));

TEST(NmeaText, NotANumberGivesEmptyText)
{
    EXPECT_TRUE(modZRMConst::NmeaLatitudeText(std::numeric_limits<double>::quiet_NaN()).isEmpty());
    EXPECT_TRUE(modZRMConst::NmeaLongitudeText(std::numeric_limits<double>::infinity()).isEmpty());
}

// Across the whole range every text has its fixed length, "." at its place, and reads back to
// the value within half a ten-thousandth of a minute.
TEST(NmeaText, EveryValueHasFixedLayoutAndReadsBack)
{
    for (int i = -1800000; i <= 1800000; i += 7) {
        // The offset is 0.000738 minutes, which gives the samples figures beyond the fourth
        // decimal, so rounding is at work.
        const double lon = i / 10000.0 + 0.0000123;
        if (std::fabs(lon) > 180.0)
            continue;
        const QString t = modZRMConst::NmeaLongitudeText(lon);
        ASSERT_EQ(t.size(), 11) << lon;
        ASSERT_EQ(t[6], QLatin1Char('.')) << lon;
        const double back = (t.mid(1, 3).toDouble() + t.mid(4).toDouble() / 60.0)
                            * (t[0] == QLatin1Char('W') ? -1.0 : 1.0);
        ASSERT_NEAR(back, lon, 0.00005 / 60.0 + 1e-12) << t.toStdString();
        // A text with 60 minutes would still read back to the right value, so a missing carry
        // shows up here and not in the check above.
        ASSERT_LT(t.mid(4, 2).toInt(), 60) << t.toStdString();
    }
}

}  // namespace
