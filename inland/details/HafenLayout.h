// The row below the harbour window's panel, in twips: three frames of facility icons ("Im
// Hafen", "Hafennähe", "Am Steg") and the fuel-station button, spread over the window's width.
#pragma once

namespace zrm3kanal {

struct HafenLayout {
    // Inputs (twips): the outer window width, an icon's width, the fuel button's size and
    // whether it shows.
    int fensterBreite = 0;
    int iconBreite = 0;
    int tankBreite = 0;
    bool tankSichtbar = true;

    // Results: icon spacing d, frame widths, gap g between the frames, the icons' lefts inside
    // their frames (icon i: IconLeft(i)), the lefts of the frames and of the button.
    int d = 0;
    int breiteIH = 0, breiteIN = 0, breiteAS = 0;
    int g = 0;
    int leftIH = 0, leftIN = 0, leftAS = 0, leftTank = 0;

    // panelLeft: the frames' row starts there.
    void Berechne(int panelLeft);
    int IconLeft(int i) const;
};

}  // namespace zrm3kanal
