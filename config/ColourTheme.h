// The colour theme of all windows: fixed per edition, no user setting. The sea and inland
// editions (client applications 0 and 2) use blue-grey windows with dark-blue texts; the further
// product variant (client application 1) a neutral grey.
#pragma once

#include "support/controls/OleColor.h"

class clsZRM3Cfg;

namespace ZRM3Cfg {

using helmui::OleColor;

struct ColourTheme {
    OleColor FormBackcolor;
    OleColor ButtonBackColor;
    OleColor ButtonForeColor;
    OleColor LabelForeColor;
    OleColor FlexGridBackColorFixed;
    OleColor FlexGridBackColorBkg;
    OleColor FlexGridBackColorSel;
    OleColor FlexGridGridColor;
    OleColor FlexGridGridColorFixed;
};

// Fixed values of the window formatting.
constexpr float kThemeFontSize = 12.0f;
constexpr OleColor kGridCellBackColor = helmui::RGB(255, 255, 255);
constexpr int kButtonFacePicture = 543;
constexpr int kWindowIcon = 101;

// The theme of a client application; only 1 selects the grey theme.
ColourTheme ColourThemeFor(int clientApp);
// The theme of the configuration object's edition (its AppTyp).
ColourTheme ColourThemeOf(const clsZRM3Cfg& cfg);

// The nine colour properties of the configuration object.
OleColor FormBackcolor(const clsZRM3Cfg& cfg);
OleColor ButtonBackColor(const clsZRM3Cfg& cfg);
OleColor ButtonForeColor(const clsZRM3Cfg& cfg);
OleColor LabelForeColor(const clsZRM3Cfg& cfg);
OleColor FlexGridBackColorFixed(const clsZRM3Cfg& cfg);
OleColor FlexGridBackColorBkg(const clsZRM3Cfg& cfg);
OleColor FlexGridBackColorSel(const clsZRM3Cfg& cfg);
OleColor FlexGridGridColor(const clsZRM3Cfg& cfg);
OleColor FlexGridGridColorFixed(const clsZRM3Cfg& cfg);

}  // namespace ZRM3Cfg
