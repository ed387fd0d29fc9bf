/*
 * Turns a client application number into a full set of window colours. ColourThemeFor holds the
 * values, and ColourThemeOf feeds it the number from the configuration object. The single-colour
 * functions each build a whole theme and return one field of it. Nothing is stored between calls,
 * so a changed AppTyp shows at the next call.
 */
#include "config/ColourTheme.h"

#include "config/clsZRM3Cfg.h"

namespace ZRM3Cfg {

using helmui::RGB;

ColourTheme ColourThemeFor(int clientApp)
{
    // The braces zero the fields, so a field added to the struct but not set here reads as 0.
    ColourTheme t{};
    if (clientApp == 1) {
        t.FormBackcolor = RGB(180, 180, 180);
        t.ButtonBackColor = RGB(180, 180, 180);
        t.ButtonForeColor = RGB(10, 10, 10);
    } else {
        t.FormBackcolor = RGB(136, 161, 212);
        t.ButtonBackColor = RGB(136, 161, 212);
        t.ButtonForeColor = RGB(0, 13, 132);
    }
    // From here on both themes share their values; only the three fields above differ.
    t.LabelForeColor = RGB(0, 13, 132);
    t.FlexGridBackColorFixed = RGB(105, 163, 241);
    t.FlexGridBackColorBkg = RGB(124, 144, 195);
    t.FlexGridBackColorSel = RGB(49, 106, 197);
    t.FlexGridGridColor = RGB(49, 106, 197);
    t.FlexGridGridColorFixed = RGB(49, 106, 197);
    return t;
}

ColourTheme ColourThemeOf(const clsZRM3Cfg& cfg) { return ColourThemeFor(cfg.AppTyp()); }

OleColor FormBackcolor(const clsZRM3Cfg& cfg) { return ColourThemeOf(cfg).FormBackcolor; }
OleColor ButtonBackColor(const clsZRM3Cfg& cfg) { return ColourThemeOf(cfg).ButtonBackColor; }
OleColor ButtonForeColor(const clsZRM3Cfg& cfg) { return ColourThemeOf(cfg).ButtonForeColor; }
OleColor LabelForeColor(const clsZRM3Cfg& cfg) { return ColourThemeOf(cfg).LabelForeColor; }
OleColor FlexGridBackColorFixed(const clsZRM3Cfg& cfg)
{
    return ColourThemeOf(cfg).FlexGridBackColorFixed;
}
OleColor FlexGridBackColorBkg(const clsZRM3Cfg& cfg) { return ColourThemeOf(cfg).FlexGridBackColorBkg; }
OleColor FlexGridBackColorSel(const clsZRM3Cfg& cfg) { return ColourThemeOf(cfg).FlexGridBackColorSel; }
OleColor FlexGridGridColor(const clsZRM3Cfg& cfg) { return ColourThemeOf(cfg).FlexGridGridColor; }
OleColor FlexGridGridColorFixed(const clsZRM3Cfg& cfg)
{
    return ColourThemeOf(cfg).FlexGridGridColorFixed;
}

}  // namespace ZRM3Cfg
