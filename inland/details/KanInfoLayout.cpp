/*
 * Turns the visibility flags, the width and the text length into rectangles. Full works downwards,
 * taking each row's top from the row above, and ends with Buttons. Buttons reads the info box's
 * top and height, so SetInfoTextLaenge has to come before it.
 */
#include "inland/details/KanInfoLayout.h"

#include <algorithm>
#include <cmath>

namespace zrm3kanal {

namespace {
int rund(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

KanInfoLayout::KanInfoLayout()
{
    teil[Bezeichnung] = {120, 240, 8175, 375};
    teil[TitelTelefon] = {120, 720, 915, 270};
    teil[Telefon1] = {2280, 720, 2895, 375};
    teil[Telefon2] = {5400, 720, 2895, 375};
    teil[TitelUKWKanal] = {840, 1800, 1380, 270};
    teil[UKWKanal] = {2280, 1800, 1095, 375};
    teil[TitelInfoText] = {120, 2280, 1455, 255};
    teil[InfoText] = {2280, 2280, 4815, 1335};
    teil[Bild1] = {120, 3720, 1455, 495};
    teil[Bild2] = {1920, 3720, 1455, 495};
    teil[Button] = {5640, 3720, 1455, 495};
}

int KanInfoLayout::InfoZeilen(int zeichen)
{
    // 49 characters give 1 line, 50 give 2, and 100 or more give 3.
    return std::min(zeichen / 50 + 1, 3);
}

void KanInfoLayout::SetInfoTextLaenge(int zeichen)
{
    teil[InfoText].height = (teil[Bezeichnung].height - Px(3)) * InfoZeilen(zeichen);
}

void KanInfoLayout::Full()
{
    const int w = breite;
    const int schritt = teil[Bezeichnung].height + Px(4);
    maxHeight_ = hoehe;
    auto& bez = teil[Bezeichnung];
    bez.left = 0, bez.width = w, bez.top = Px(10);
    auto& tt = teil[TitelTelefon];
    tt.left = 0, tt.width = rund(w / 2.0) - Px(1), tt.top = bez.top + schritt;
    auto& t1 = teil[Telefon1];
    t1.width = rund(3.0 * w / 8.0), t1.left = rund(w / 4.0) - Px(1), t1.top = tt.top;
    auto& t2 = teil[Telefon2];
    t2.width = rund(3.0 * w / 8.0), t2.left = w - t2.width, t2.top = t1.top;
    auto& tu = teil[TitelUKWKanal];
    tu.left = 0, tu.width = rund(w / 2.0) - Px(1);
    // With both phones hidden this row takes over their top, which closes the gap.
    tu.top = (visibleTelefon1 || visibleTelefon2) ? t2.top + schritt : t2.top;
    auto& u = teil[UKWKanal];
    u.left = rund(w / 4.0) - Px(1), u.top = tu.top;
    auto& ti = teil[TitelInfoText];
    ti.left = 0, ti.width = rund(w / 2.0) - Px(1);
    ti.top = visibleUKWKanal ? u.top + schritt : u.top;
    auto& info = teil[InfoText];
    info.left = rund(w / 4.0) - Px(1), info.width = rund(3.0 * w / 4.0), info.top = ti.top;
    // The titles are centred only now, because the rows below were placed from their unshifted
    // tops.
    tt.top = t1.top + (t1.height - tt.height) / 2;
    tu.top = u.top + (u.height - tu.height) / 2;
    ti.top = info.top + Px(2);
    Buttons();
}

void KanInfoLayout::Buttons()
{
    const auto& info = teil[InfoText];
    const int y = info.top + (visibleInfoText ? info.height : teil[Bezeichnung].height) + Px(15);
    const bool flags[3] = {visibleBild1, visibleBild2, visibleButton};
    int n = 0;
    tag_ = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (flags[i])
            tag_[static_cast<size_t>(i)] = n++;
    int gap = 0;
    if (n >= 2) {
        // Below the cap of 140 pixels the gap comes to 1/(2n) of a button's width: with breite
        // 6000 and three buttons, 36000 / 20 = 1800 wide and (6000 - 5400) / 2 = 300 apart.
        const double soll = std::min<double>(Px(140), double(breite) * 2 * n / (2.0 * n * n + n - 1));
        if (!buttonsFesteGroesse)
            teil[Bild1].width = rund(soll);
        gap = rund(double(breite - n * teil[Bild1].width) / (n - 1));
    }
    for (int i = 0; i < 3; ++i) {
        auto& b = teil[static_cast<size_t>(Bild1 + i)];
        // Bild1's width serves all three buttons, even when Bild1 itself is hidden. Hidden buttons
        // have tag 0 and so lie at the left edge.
        b.width = teil[Bild1].width;
        b.left = (b.width + gap) * tag_[static_cast<size_t>(i)];
        b.top = y;
    }
    maxHeight_ = y + ((flags[0] || flags[1] || flags[2]) ? teil[Button].height + Px(10) : 0);
}

}  // namespace zrm3kanal
