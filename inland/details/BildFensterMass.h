// The sizing of the picture window on its first activation, in twips: the window takes the
// picture's size plus its frame, up to the screen less 15 px; a picture larger than that gets
// scroll bars (whose ranges include the other bar's thickness) and starts at its top left.
#pragma once

#include "inland/details/KanInfoLayout.h"

namespace zrm3kanal {

struct ScrollMass {
    bool visible = false;
    int max = 0;
    int smallChange = 0;
    int largeChange = 0;
    TwipRect rect;
};

struct BildFensterMass {
    // Inputs (twips): screen, picture, the frame (border and title bar) of the window and the
    // scroll bars' thickness.
    int bildschirmBreite = 0, bildschirmHoehe = 0;
    int bildBreite = 0, bildHoehe = 0;
    int rahmenBreite = Px(10), rahmenHoehe = Px(30);
    int scrollDicke = 255;

    // Results: the window's outer place and size, its inner size, the picture's place, the
    // bars and the corner box.
    TwipRect fenster;
    int innenBreite = 0, innenHoehe = 0;
    int bildLeft = 0, bildTop = 0;
    ScrollMass hScroll, vScroll;
    bool leerVisible = false;
    TwipRect leer;

    void Berechne();
};

}  // namespace zrm3kanal
