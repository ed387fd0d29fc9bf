// Colours as the windows of the system keep them: a 32-bit value with red in the lowest byte,
// then green, then blue. Values with the top bit set (0x80000000 + n) name a system colour
// (window background, button face, ...) that is resolved against the current palette.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace helmui {

using OleColor = std::uint32_t;

constexpr OleColor RGB(int r, int g, int b)
{
    return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// System colours used by the controls.
constexpr OleColor kSysButtonFace = 0x8000000F;
constexpr OleColor kSysButtonText = 0x80000012;
constexpr OleColor kSysWindow = 0x80000005;       // window background
constexpr OleColor kSysWindowText = 0x80000008;
constexpr OleColor kSysInfoBackground = 0x80000018;
constexpr OleColor kSysInfoText = 0x80000017;

constexpr bool IsSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }

// The colour a value stands for; system colours come from the palette (the application's when
// none is given). An unknown system colour gives the palette's window colour.
QColor ToQColor(OleColor c, const QPalette* palette = nullptr);
// The value of a plain colour (alpha dropped).
OleColor FromQColor(const QColor& c);

}  // namespace helmui
