// Geometry of the main window at the two screen sizes the layout is known for, with the
// rounding rule of the layout (edges to the nearest pixel, halves up).
#include "main/shell/MainLayout.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

using helmshell::ComputeMainLayout;
using helmshell::MainLayout;

namespace {

// Checks the computed layout of the main window as plain rectangles, without creating a widget.
// Each row of the two tables becomes one parameterised test that computes the layout for its
// screen size, looks the control up by name and compares the rounded rectangle. The separate tests
// cover what single rows cannot show: the exact fractions behind the pixels, neighbours that have
// to touch, rounding of halves, very small screens and the cell grids of the buttons. Places are
// relative to the parent's inner area, so equal coordinates under different parents do not mean
// the same spot on the screen.
struct PlaceCase {
    int screenW, screenH;
    const char* control;
    QRect expected;  // left, top, width, height in whole pixels of the parent's inner area
};

// Found by GoogleTest when it prints the parameter, so a failing row is named as "1024x768
// pbKarte" instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const PlaceCase& c)
{
    return os << c.screenW << "x" << c.screenH << " " << c.control;
}

class MainLayoutPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MainLayoutPlaces, MatchesTheKnownPlace)
{
    const PlaceCase& c = GetParam();
    // Computed afresh for each row, so the rows do not depend on each other or on their order.
    const MainLayout layout = ComputeMainLayout(QSize(c.screenW, c.screenH));
    const helmshell::LayoutPlace* p = layout.find(QString::fromLatin1(c.control));
    // An unknown name gives a null pointer, and the test has to stop before p is used.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rect, c.expected) << "got " << p->rect.x() << "," << p->rect.y() << " "
                                   << p->rect.width() << "x" << p->rect.height();
}

// 1024 x 768: menu column with a 2-pixel border, so w = 144 and s = 763; panels with borders
// of 2 pixels.
const PlaceCase k1024[] = {
    {1024, 768, "pbKarte", {0, 0, 876, 768}},
    {1024, 768, "pbMenu", {874, 0, 148, 767}},
    {1024, 768, "ucKurspilot", {5, 3, 150, 768}},
    {1024, 768, "cmdMob", {0, 0, 144, 35}},
    {1024, 768, "lblTopinfo", {0, 0, 144, 35}},
    {1024, 768, "cmdLogbuch", {0, 35, 72, 35}},
    {1024, 768, "cmdPlanung", {72, 35, 72, 35}},
    {1024, 768, "cmdPlanfkt", {0, 35, 144, 140}},
    {1024, 768, "cmdRouten", {0, 35, 144, 175}},
    {1024, 768, "cmdWegpunkte", {0, 35, 144, 140}},
    {1024, 768, "cmdPeilung", {0, 35, 144, 105}},
    {1024, 768, "ucJobStatus", {0, 220, 144, 89}},
    {1024, 768, "cmdKurspilot", {0, 70, 72, 35}},
    {1024, 768, "cmdKreuzpeilung", {72, 70, 72, 35}},
    {1024, 768, "cmdGPS", {0, 105, 72, 35}},
    {1024, 768, "cmdSchatztruhe", {72, 105, 72, 35}},
    {1024, 768, "cmdInfoFrms(0)", {0, 175, 144, 35}},
    {1024, 768, "cmdInfoFrms(1)", {0, 210, 144, 35}},
    {1024, 768, "cmdInfoFrms(2)", {0, 210, 144, 35}},
    {1024, 768, "cmdSchatztruheFkt(0)", {0, 0, 144, 245}},
    {1024, 768, "cmdSchatztruheFkt(1)", {0, 343, 144, 105}},
    {1024, 768, "cmdPlanort", {0, 413, 144, 105}},
    {1024, 768, "cmdEinstell", {0, 413, 144, 70}},
    {1024, 768, "cmdDrehen", {0, 483, 72, 35}},
    {1024, 768, "cmdRouteWPEdit", {72, 483, 72, 35}},
    {1024, 768, "pb3d", {0, 518, 144, 70}},
    {1024, 768, "cmdMassstab", {0, 588, 144, 105}},
    {1024, 768, "cmdStandby", {0, 693, 144, 35}},
    {1024, 768, "cmdKatalog", {0, 693, 144, 35}},
    {1024, 768, "cmdEnde", {0, 728, 144, 35}},
    // Info boxes in the chart window.
    {1024, 768, "pbGPSInfo", {147, 678, 584, 70}},
    {1024, 768, "lblGPSInfo", {0, 5, 584, 70}},
    {1024, 768, "pbMenueInfo", {160, 3, 292, 63}},
    {1024, 768, "lblMenueinfo", {2, 1, 284, 57}},
    // Floating panels.
    {1024, 768, "pbKreuzpeilung", {327, 3, 537, 113}},
    {1024, 768, "pbRouteEdit", {519, 5, 345, 81}},
    {1024, 768, "cmdRouteEdit", {0, 42, 341, 35}},
    {1024, 768, "pbKartenwarnung", {393, 5, 281, 97}},
    {1024, 768, "cmdCloseKartenwarnung", {137, 59, 138, 32}},
    {1024, 768, "pbFilm", {391, 5, 433, 65}},
    {1024, 768, "cmdFilm", {0, 27, 145, 33}},
    {1024, 768, "hscrFilmpos", {146, 27, 201, 33}},
    {1024, 768, "hscrFilmtakt", {347, 27, 81, 33}},
    {1024, 768, "fpFilmdatum", {0, 1, 145, 26}},
    {1024, 768, "lblFilmzeit", {146, 1, 105, 26}},
    // Plan data: exact left 268.5, fields 160.33 wide at 0, 162.33 and 324.67; rounded edges.
    {1024, 768, "pbPlandaten", {269, 682, 489, 81}},
    {1024, 768, "pbPlandatenfeld(0)", {0, 0, 160, 77}},
    {1024, 768, "pbPlandatenfeld(1)", {162, 0, 161, 77}},
    {1024, 768, "pbPlandatenfeld(2)", {325, 0, 160, 77}},
    {1024, 768, "lblMessfeld", {0, 0, 64, 81}},
    {1024, 768, "lblMessValue", {64, 0, 96, 81}},
    // Dead reckoning: centred on the whole window; the speed label ends at 144.67.
    {1024, 768, "pbKoppelNav", {221, 687, 582, 76}},
    {1024, 768, "prbKoppelnav", {0, 0, 432, 35}},
    {1024, 768, "cmdKoppelNav_Pos", {434, 0, 144, 35}},
    {1024, 768, "cmdKoppelNav_Ende", {434, 35, 144, 35}},
    {1024, 768, "lblKoppelNav_Vueg", {0, 45, 145, 20}},
    {1024, 768, "lblKoppelNav_Kueg", {145, 45, 289, 20}},
};
// Makes one test of each row, so one differing place does not hide the others.
INSTANTIATE_TEST_SUITE_P(Screen1024x768, MainLayoutPlaces, ::testing::ValuesIn(k1024));

// 800 x 600 (s = 595): the lower group starts at 245, where the upper group ends, and the lower
// chest button is held at 245 because 595 - 420 = 175 lies above the upper one's bottom.
const PlaceCase k800[] = {
    {800, 600, "pbKarte", {0, 0, 652, 600}},
    {800, 600, "pbMenu", {650, 0, 148, 599}},
    {800, 600, "cmdSchatztruheFkt(0)", {0, 0, 144, 245}},
    {800, 600, "cmdSchatztruheFkt(1)", {0, 245, 144, 105}},
    {800, 600, "cmdPlanort", {0, 245, 144, 105}},
    {800, 600, "cmdEinstell", {0, 245, 144, 70}},
    {800, 600, "cmdDrehen", {0, 315, 72, 35}},
    {800, 600, "cmdRouteWPEdit", {72, 315, 72, 35}},
    {800, 600, "pb3d", {0, 350, 144, 70}},
    {800, 600, "cmdMassstab", {0, 420, 144, 105}},
    {800, 600, "cmdStandby", {0, 525, 144, 35}},
    {800, 600, "cmdEnde", {0, 560, 144, 35}},
    {800, 600, "pbGPSInfo", {110, 510, 434, 70}},  // 652 * 2 / 3 = 434.67 wide, left 109.67
    {800, 600, "pbMenueInfo", {160, 3, 217, 63}},
    {800, 600, "pbKreuzpeilung", {103, 3, 537, 113}},
    {800, 600, "pbPlandaten", {157, 514, 489, 81}},  // exact left 156.5
    {800, 600, "pbKoppelNav", {109, 519, 582, 76}},
};
// Shares the test body with the larger screen; the first argument keeps the two sets of test names
// apart.
INSTANTIATE_TEST_SUITE_P(Screen800x600, MainLayoutPlaces, ::testing::ValuesIn(k800));

// The exact values have to stay available beside the rounded ones, because a place derived from a
// rounded parent or neighbour would add up the rounding errors.
TEST(MainLayout, KeepsTheExactFractionsBehindTheRoundedPlaces)
{
    const MainLayout layout = ComputeMainLayout(QSize(1024, 768));
    // The menu column is 148 x 767 outside, and its 2-pixel border on each side leaves 144 x 763.
    EXPECT_EQ(layout.menuInnerWidth, 144);
    EXPECT_EQ(layout.menuInnerHeight, 763);
    EXPECT_DOUBLE_EQ(layout.find(QStringLiteral("pbPlandaten"))->exact.left(), 268.5);
    // Three fields and two gaps of 2 pixels share the inner width 485: (485 - 4) / 3 = 160.333.
    // The second field then starts at 162.333 and the third at 324.667.
    EXPECT_NEAR(layout.find(QStringLiteral("pbPlandatenfeld(0)"))->exact.width(), 160.333, 1e-3);
    EXPECT_NEAR(layout.find(QStringLiteral("pbPlandatenfeld(1)"))->exact.left(), 162.333, 1e-3);
    EXPECT_NEAR(layout.find(QStringLiteral("pbPlandatenfeld(2)"))->exact.left(), 324.667, 1e-3);
    // This is 0.4 of the field width: 160.333 * 0.4 = 64.133.
    EXPECT_NEAR(layout.find(QStringLiteral("lblMessfeld"))->exact.width(), 64.133, 1e-3);
    // A third of the 434 pixels left of the position button: 434 / 3 = 144.667.
    EXPECT_NEAR(layout.find(QStringLiteral("lblKoppelNav_Vueg"))->exact.width(), 144.667, 1e-3);
}

TEST(MainLayout, RoundedNeighboursStillTouch)
{
    // An odd width split into two exact halves covers it without a gap or an overlap.
    const QRect left = helmshell::RoundRect(QRectF(0, 0, 71.5, 35));
    // The edges are rounded, not the width: 71.5 goes to 72 and 143 stays, which leaves 71.
    // Rounding the width by itself would give 72 again and reach one pixel too far.
    const QRect right = helmshell::RoundRect(QRectF(71.5, 0, 71.5, 35));
    EXPECT_EQ(left, QRect(0, 0, 72, 35));
    EXPECT_EQ(right, QRect(72, 0, 71, 35));
    // QRect::right() is the last pixel inside, left + width - 1, so the edge is one further. The
    // same + 1 appears in the checks below.
    EXPECT_EQ(left.right() + 1, right.left());

    // The three plan-data fields keep their 2-pixel gaps and end at the panel's inner edge.
    const MainLayout layout = ComputeMainLayout(QSize(1024, 768));
    const QRect f0 = layout.rect(QStringLiteral("pbPlandatenfeld(0)"));
    const QRect f1 = layout.rect(QStringLiteral("pbPlandatenfeld(1)"));
    const QRect f2 = layout.rect(QStringLiteral("pbPlandatenfeld(2)"));
    // The first field ends at 160.333, so at 160, and the second starts at 162.333, so at 162.
    EXPECT_EQ(f1.left() - (f0.right() + 1), 2);
    // The second field ends at 322.667, so at 323, and the third starts at 324.667, so at 325. The
    // gap stays 2 although the field itself is 161 wide and not 160.
    EXPECT_EQ(f2.left() - (f1.right() + 1), 2);
    EXPECT_EQ(f2.right() + 1, 485);
    // The two dead-reckoning labels meet under the border of the second and third pad cell.
    EXPECT_EQ(layout.rect(QStringLiteral("lblKoppelNav_Vueg")).right() + 1,
              layout.rect(QStringLiteral("lblKoppelNav_Kueg")).left());
    // 434 is also where the position and end buttons of this panel start, so the label fills the
    // space up to them.
    EXPECT_EQ(layout.rect(QStringLiteral("lblKoppelNav_Kueg")).right() + 1, 434);
}

// Halves go towards the larger number on both sides of zero, as floor(v + 0.5) does: -1.5 gives
// -1. std::round moves halves away from zero and would give -2, so an edge left of the origin
// would round differently from one right of it.
TEST(MainLayout, HalvesRoundUpIncludingNegativeOnes)
{
    EXPECT_EQ(helmshell::RoundHalfUpPixel(268.5), 269);
    EXPECT_EQ(helmshell::RoundHalfUpPixel(160.33), 160);
    EXPECT_EQ(helmshell::RoundHalfUpPixel(-0.5), 0);
    EXPECT_EQ(helmshell::RoundHalfUpPixel(-1.5), -1);
}

// The lower group hangs on the bottom edge s, while the lower chest button is also held below the
// upper one, which ends at 245. With s = 475 that button would start at 475 - 420 = 55 and is held
// at 245.
TEST(MainLayout, ALowWindowLetsTheLowerButtonsOverlapButNotTheLowerChestButton)
{
    const MainLayout layout = ComputeMainLayout(QSize(800, 480));  // s = 475
    EXPECT_EQ(layout.rect(QStringLiteral("cmdSchatztruheFkt(1)")).top(), 245);
    // 475 - 350 = 125: this button follows the bottom edge without a lower limit.
    EXPECT_EQ(layout.rect(QStringLiteral("cmdPlanort")).top(), 125);  // over the upper rows
    // The last button is 35 high and ends on the bottom edge: 475 - 35 = 440.
    EXPECT_EQ(layout.rect(QStringLiteral("cmdEnde")).top(), 440);
}

TEST(MainLayout, DegenerateScreensGiveEmptyPlacesNotFailures)
{
    // One size is empty, one is narrower than the menu column and one is negative. The places
    // still have to be listed by name, because callers look them up without knowing the size.
    for (const QSize size : {QSize(0, 0), QSize(100, 50), QSize(-5, -5)}) {
        const MainLayout layout = ComputeMainLayout(size);
        EXPECT_NE(layout.find(QStringLiteral("cmdEnde")), nullptr);
        // The menu column has a fixed width and does not shrink with the screen.
        EXPECT_EQ(layout.rect(QStringLiteral("pbMenu")).width(), 148);
    }
}

TEST(MainLayout, EveryMenuButtonHasItsGrid)
{
    const MainLayout layout = ComputeMainLayout(QSize(1280, 1024));
    // The product of columns and rows is the number of cells, so cmdRouten with 2 x 5 has the
    // cells 0 to 9. The last field is compared with autoRepeat, which is set for the four pads.
    struct Grid { const char* name; int columns, rows; bool pad; };
    const Grid grids[] = {
        {"cmdMob", 1, 1, false},        {"cmdPlanfkt", 1, 4, false},
        {"cmdRouten", 2, 5, false},     {"cmdWegpunkte", 2, 4, false},
        {"cmdPeilung", 2, 3, false},    {"cmdInfoFrms(0)", 2, 1, false},
        {"cmdSchatztruheFkt(0)", 2, 7, false}, {"cmdSchatztruheFkt(1)", 1, 3, false},
        {"cmdPlanort", 3, 3, true},     {"pb3d", 3, 2, true},
        {"cmdEinstell", 2, 2, false},   {"cmdMassstab", 1, 3, false},
        {"cmdKatalog", 3, 1, false},    {"cmdRouteEdit", 4, 1, false},
        {"prbKoppelnav", 6, 1, true},   {"cmdFilm", 2, 1, false},
    };
    for (const Grid& g : grids) {
        const helmshell::LayoutPlace* p = layout.find(QString::fromLatin1(g.name));
        // Ends the test at the first unknown name, since the checks below read through p.
        ASSERT_NE(p, nullptr) << g.name;
        EXPECT_EQ(p->columns, g.columns) << g.name;
        EXPECT_EQ(p->rows, g.rows) << g.name;
        EXPECT_EQ(p->autoRepeat, g.pad) << g.name;
    }
}

}  // namespace
