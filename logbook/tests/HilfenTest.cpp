// The logbook's helpers in a German and in the C locale: position texts both ways, the
// flat-earth step, numbers with a point, the null-safe field text.
#include "logbook/engine/modLogTool.h"
#include "support/FormatWithDot.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>

using namespace zrm3logbuch;

namespace {

// The parameter is a locale name. Running the same expectations under German and C shows which
// helpers keep the point whatever the default locale is, and that NullToEmpty follows it.
class Hilfen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // QLocale() copies the default in force now, so it has to be taken before setDefault. The
        // default belongs to the whole process, so TearDown puts it back for later tests.
        alt_ = QLocale();
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override { QLocale::setDefault(alt_); }
    QLocale alt_;
};

TEST_P(Hilfen, PositionstexteDerBeispiele)
{
    const struct {
        double wert;
        bool breite;
        const char* text;
    } faelle[] = {
        {53.5, true, "N5330.0000"},   {-0.25, true, "S0015.0000"},   {0.0, true, "N0000.0000"},
        {9.7, false, "E00942.0000"},  {-180, false, "W18000.0000"},
        // Minutes that round to 60 carry into the degrees.
        {53.9999999, true, "N5400.0000"},
    };
    for (const auto& f : faelle) {
        const QString t = f.breite ? LatToText(f.wert) : LonToText(f.wert);
        EXPECT_EQ(t, QString::fromLatin1(f.text)) << f.wert;
        // 600000 is 60 minutes times the 10000 steps of four decimals, so the expected value is
        // the input rounded to what the text can hold. 53.9999999 gives 32399999.94, rounded
        // 32400000, which is 54.0.
        EXPECT_NEAR(f.breite ? LatFromText(t) : LonFromText(t), std::round(f.wert * 600000) / 600000, 1e-9);
    }
}

TEST_P(Hilfen, PositionstexteLesen)
{
    // Reading is lenient. A small "s" does not negate, missing minutes and unreadable degrees
    // count as 0, and 60 minutes make a degree. In "E0094-2.000" the degrees are "009" and the
    // minutes stop at the minus, leaving 4.
    const struct {
        const char* text;
        bool breite;
        double wert;
    } faelle[] = {
        {"S5330.0000", true, -53.5},   {"s5330.0000", true, 53.5},  {"", true, 0.0},
        {"N53", true, 53.0},           {"W00942.0000", false, -9.7}, {"N5360.0000", true, 54.0},
        // Only the 7 characters of the minutes count; a longer number is cut there.
        {"N5330.12345678901234567890", true, 53 + 30.1234 / 60},
        {"NXX30.0000", true, 0.5},     {"N 5 30.000", true, 5 + 30.0 / 60},
        {"E0094-2.000", false, 9 + 4.0 / 60},
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(f.breite ? LatFromText(QString::fromLatin1(f.text)) : LonFromText(QString::fromLatin1(f.text)),
                    f.wert, 1e-12)
            << f.text;
}

TEST_P(Hilfen, TextGradTextUeberEinGitter)
{
    for (int i = -900; i <= 900; i += 7) {
        const double bg = i / 10.0 + 0.0123456;
        if (std::fabs(bg) > 90)
            continue;
        const QString t = LatToText(bg);
        ASSERT_EQ(t.size(), 10);
        // The tolerance is half of the last digit, 0.00005 minutes, turned into degrees. The next
        // check asks that a text read and written again stays the same, so repeated saving cannot
        // make a position drift.
        EXPECT_NEAR(LatFromText(t), bg, 0.00005 / 60 + 1e-12) << t.toStdString();
        EXPECT_EQ(LatToText(LatFromText(t)), t);
    }
    for (int i = -1800; i <= 1800; i += 11) {
        const double lg = i / 10.0 - 0.0065432;
        // The first step, i = -1800, gives -180.0065432 and is skipped here, because the offset
        // pushes it past the meridian.
        if (std::fabs(lg) > 180)
            continue;
        const QString t = LonToText(lg);
        ASSERT_EQ(t.size(), 11);
        EXPECT_NEAR(LonFromText(t), lg, 0.00005 / 60 + 1e-12);
        EXPECT_EQ(LonToText(LonFromText(t)), t);
    }
}

TEST_P(Hilfen, ZahlenMitPunkt)
{
    // 0.15 lies slightly below that value in binary and must still round up to 0.2. -0.04 loses
    // its minus sign, and 359.96 becomes 360.0 without wrapping to 0.
    const struct {
        double wert;
        const char* text;
    } faelle[] = {{12.34, "12.3"}, {-1, "-1.0"}, {0.15, "0.2"}, {-0.04, "0.0"}, {359.96, "360.0"}};
    for (const auto& f : faelle)
        EXPECT_EQ(modZRMConst::FormatWithDot(f.wert, QStringLiteral("0.0")), QString::fromLatin1(f.text)) << f.wert;
}

TEST_P(Hilfen, NullToEmptyUndFlacheDistanz)
{
    EXPECT_EQ(NullToEmpty(QVariant()), QString());
    EXPECT_EQ(NullToEmpty(QVariant(2.5)), QLocale().toString(2.5));
    // Both start at 1, so the zeros expected below prove that the function writes them. Points are
    // given as longitude, latitude: one degree north is 60 nautical miles, one degree east at 54
    // degrees is 60 * cos(54°) = 35.267.
    double dx = 1, dy = 1;
    FlatDistanceNm({9.0, 54.0}, {9.0, 55.0}, dx, dy);
    EXPECT_DOUBLE_EQ(dx, 0);
    EXPECT_DOUBLE_EQ(dy, 60);
    FlatDistanceNm({9.0, 54.0}, {10.0, 54.0}, dx, dy);
    EXPECT_NEAR(dx, 35.267, 0.001);
    EXPECT_DOUBLE_EQ(dy, 0);
    // Across the 180th meridian the short way round: 0.0002 degrees east, about 22 m.
    FlatDistanceNm({179.9999, 0.0}, {-179.9999, 0.0}, dx, dy);
    EXPECT_NEAR(dx, 0.012, 1e-6);
    FlatDistanceNm({-179.9999, 0.0}, {179.9999, 0.0}, dx, dy);
    EXPECT_NEAR(dx, -0.012, 1e-6);
    EXPECT_NEAR(FlatDistanceMeter({179.9999, 0.0}, {-179.9999, 0.0}), 22.224, 0.001);
}

// The first letter tells the two locales apart. GoogleTest wants unique names, so a further locale
// needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Logbuch, Hilfen, ::testing::Values("de_DE", "C"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "Deutsch"); });

}  // namespace
