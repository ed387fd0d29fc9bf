/*
 * Works out every result from the input fields in one pass, so the inputs must be set before
 * Berechne() is called. The window is sized first, then the space left around the picture decides
 * which bars are needed. A single bar enlarges the window again, and only after that are the bars
 * placed.
 */
#include "inland/details/BildFensterMass.h"

#include <algorithm>

namespace zrm3kanal {

void BildFensterMass::Berechne()
{
    fenster.width = std::min(bildschirmBreite - Px(15), bildBreite + Px(10));
    fenster.height = std::min(bildschirmHoehe - Px(15), bildHoehe + Px(30));
    auto innen = [this] {
        innenBreite = fenster.width - rahmenBreite;
        innenHoehe = fenster.height - rahmenHoehe;
    };
    innen();
    bildTop = (innenHoehe - bildHoehe) / 2;
    bildLeft = (innenBreite - bildBreite) / 2;
    hScroll = {};
    vScroll = {};
    hScroll.rect = {0, 0, 0, scrollDicke};
    vScroll.rect = {0, 0, scrollDicke, 0};
    leerVisible = false;
    // A negative offset means the picture is larger than the inner area in that direction.
    if (bildTop < 0 || bildLeft < 0) {
        if (bildLeft >= 0) {
            vScroll.visible = true;
            vScroll.max = bildHoehe - innenHoehe;
            vScroll.rect.height = innenHoehe;
            fenster.width += Px(10);
        } else if (bildTop >= 0) {
            hScroll.visible = true;
            hScroll.max = bildBreite - innenBreite;
            hScroll.rect.width = innenBreite;
            fenster.height += Px(10);
        } else {
            hScroll.visible = vScroll.visible = true;
            // Each bar covers part of the picture: 20000 wide in 15000 with a bar of 255 gives a
            // range of 5255 and a track of 14745.
            hScroll.max = bildBreite - innenBreite + vScroll.rect.width;
            hScroll.rect.width = innenBreite - vScroll.rect.width;
            vScroll.max = bildHoehe - innenHoehe + hScroll.rect.height;
            vScroll.rect.height = innenHoehe - hScroll.rect.height;
        }
        // Repeated because a single bar has enlarged the window, and the bars are placed by the
        // inner size.
        innen();
        if (vScroll.visible)
            vScroll.smallChange = 150, vScroll.largeChange = 300;
        if (hScroll.visible)
            hScroll.smallChange = 200, hScroll.largeChange = 400;
        leerVisible = hScroll.visible && vScroll.visible;
        bildLeft = 0, bildTop = 0;
        vScroll.rect.left = innenBreite - vScroll.rect.width;
        hScroll.rect.top = innenHoehe - hScroll.rect.height;
        leer = {vScroll.rect.left, hScroll.rect.top, vScroll.rect.width, hScroll.rect.height};
    }
    fenster.left = bildschirmBreite - fenster.width >= Px(10) ? Px(10) : 0;
    fenster.top = bildschirmHoehe - fenster.height >= Px(10) ? Px(10) : 0;
}

}  // namespace zrm3kanal
