// The nine colours of the theme per edition.
#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"

#include <gtest/gtest.h>

using helmui::RGB;
using ZRM3Cfg::ColourTheme;

namespace {

// Pairs an edition number with the complete theme expected for it. GetParam() hands one such pair
// to each run of the parameterised test, which looks the edition up and compares field by field.
struct ThemeCase {
    int clientApp;
    ColourTheme expected;
};

// GoogleTest finds this overload through the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) { *os << "client " << c.clientApp; }

// The colours are matched to the fields by position, and they share one type, so a swapped pair
// would still compile.
const ColourTheme kBlue{RGB(136, 161, 212), RGB(136, 161, 212), RGB(0, 13, 132), RGB(0, 13, 132),
                        RGB(105, 163, 241), RGB(124, 144, 195), RGB(49, 106, 197),
                        RGB(49, 106, 197),  RGB(49, 106, 197)};
// Differs from kBlue in the first three colours only; the label colour stays at RGB(0, 13, 132).
const ColourTheme kGrey{RGB(180, 180, 180), RGB(180, 180, 180), RGB(10, 10, 10), RGB(0, 13, 132),
                        RGB(105, 163, 241), RGB(124, 144, 195), RGB(49, 106, 197),
                        RGB(49, 106, 197),  RGB(49, 106, 197)};

}  // namespace

class ColourThemeTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ColourThemeTest, NineColoursOfTheEdition)
{
    const ThemeCase c = GetParam();
    const ColourTheme t = ZRM3Cfg::ColourThemeFor(c.clientApp);
    EXPECT_EQ(t.FormBackcolor, c.expected.FormBackcolor);
    EXPECT_EQ(t.ButtonBackColor, c.expected.ButtonBackColor);
    EXPECT_EQ(t.ButtonForeColor, c.expected.ButtonForeColor);
    EXPECT_EQ(t.LabelForeColor, c.expected.LabelForeColor);
    EXPECT_EQ(t.FlexGridBackColorFixed, c.expected.FlexGridBackColorFixed);
    EXPECT_EQ(t.FlexGridBackColorBkg, c.expected.FlexGridBackColorBkg);
    EXPECT_EQ(t.FlexGridBackColorSel, c.expected.FlexGridBackColorSel);
    EXPECT_EQ(t.FlexGridGridColor, c.expected.FlexGridGridColor);
    EXPECT_EQ(t.FlexGridGridColorFixed, c.expected.FlexGridGridColorFixed);
}

// Only edition 1 is grey. Edition 7 stands for a number outside 0 to 2 and is expected to get the
// blue theme.
INSTANTIATE_TEST_SUITE_P(Editions, ColourThemeTest,
                         ::testing::Values(ThemeCase{0, kBlue}, ThemeCase{1, kGrey},
                                           ThemeCase{2, kBlue}, ThemeCase{7, kBlue}));

TEST(ColourTheme, ValuesKeepRedInTheLowByte)
{
    // Literal values pin the packing itself, which comparing RGB() with RGB() could not. In the
    // next check 136, 161, 212 are 0x88, 0xA1, 0xD4, with red lowest.
    EXPECT_EQ(ZRM3Cfg::ColourThemeFor(2).ButtonForeColor, 0x00840D00u);
    EXPECT_EQ(ZRM3Cfg::ColourThemeFor(2).FormBackcolor, 0x00D4A188u);
}

TEST(ColourTheme, ConfigurationObjectAnswersByItsEdition)
{
    clsZRM3Cfg cfg;  // AppTyp 0 before Init
    EXPECT_EQ(ZRM3Cfg::FormBackcolor(cfg), RGB(136, 161, 212));
    EXPECT_EQ(ZRM3Cfg::ButtonForeColor(cfg), RGB(0, 13, 132));
    EXPECT_EQ(ZRM3Cfg::FlexGridGridColorFixed(cfg), RGB(49, 106, 197));
}
