/*
 * Converts between 32-bit colour values and QColor. A plain value is split into its bytes, while a
 * system colour is looked up in a palette. FromQColor yields plain values only, so a system colour
 * sent through both functions comes back fixed.
 */
#include "support/controls/OleColor.h"

#include <QApplication>

namespace helmui {

QColor ToQColor(OleColor c, const QPalette* palette)
{
    if (!IsSystemColor(c))
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    const QPalette pal = palette ? *palette : QApplication::palette();
    // Only the low byte picks the entry: 0x8000000F gives 0x0F, the button colour.
    switch (c & 0xFF) {
    case 0x05: return pal.color(QPalette::Base);
    case 0x08: return pal.color(QPalette::Text);
    case 0x0F: return pal.color(QPalette::Button);
    case 0x10: return pal.color(QPalette::Dark);
    case 0x11: return pal.color(QPalette::Disabled, QPalette::ButtonText);
    case 0x12: return pal.color(QPalette::ButtonText);
    case 0x14: return pal.color(QPalette::Light);
    case 0x17: return pal.color(QPalette::ToolTipText);
    case 0x18: return pal.color(QPalette::ToolTipBase);
    case 0x0D: return pal.color(QPalette::Highlight);
    case 0x0E: return pal.color(QPalette::HighlightedText);
    default: return pal.color(QPalette::Window);
    }
}

OleColor FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

}  // namespace helmui
