/*
 * Computes a row of three icon frames and an optional button; Berechne must run before IconLeft,
 * which uses its spacing d.
 */
#include "inland/details/HafenLayout.h"

#include "inland/details/KanInfoLayout.h"

#include <cmath>

namespace zrm3kanal {

namespace {
// Rounded to the nearest whole number, halves to the even one.
int gerade(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void HafenLayout::Berechne(int panelLeft)
{
    // A hidden button gives a tenth of its width to the spacing: width 1000 makes d 205 instead of
    // 105.
    d = gerade((tankSichtbar ? 0.0 : tankBreite / 10.0) + Px(7));
    const int rand = Px(28);
    breiteAS = 2 * iconBreite + 1 * d + rand;
    breiteIN = 3 * iconBreite + 2 * d + rand;
    breiteIH = 9 * iconBreite + 8 * d + rand;
    // Three frames and the button leave three gaps, without it two; g turns negative when the
    // window is too narrow.
    g = gerade(double(fensterBreite - Px(20) - (breiteIN + breiteIH + breiteAS + (tankSichtbar ? tankBreite : 0)))
               / (tankSichtbar ? 3 : 2));
    leftIH = panelLeft;
    leftIN = leftIH + breiteIH + g;
    leftAS = leftIN + breiteIN + g;
    leftTank = leftAS + breiteAS + g;
}

int HafenLayout::IconLeft(int i) const
{
    return (d + iconBreite) * i + Px(14);
}

}  // namespace zrm3kanal
