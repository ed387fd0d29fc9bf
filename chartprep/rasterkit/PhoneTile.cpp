// Phone tiles: a 240 x 240 square of a 4-bit chart bitmap as 2-bit grey levels ("SBM1").
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chartprep/rasterkit/BmpFileOps.h"
#include "chartprep/rasterkit/RasterKit4.h"

using namespace rasterkit;

namespace {


// Used for the tile grid as well as for the size of the piece, so both stay in step.
constexpr int32_t kPhoneTileSide = 240;

// Grey levels of palette indices 0..3: the rank of each brightness (blue + green + red) among
// the four, equal brightnesses ranked by index; pure white is always level 3.
void greyLevels(const uint8_t* palette, uint8_t levels[4])
{
    // Brightnesses 765, 300, 0, 300 give levels 3, 1, 0, 2: the second 300 ranks above the first
    // because of its higher index. Without white the four levels are all different.
    int b[4];
    for (int p = 0; p < 4; ++p)
        b[p] = palette[p * 4] + palette[p * 4 + 1] + palette[p * 4 + 2];
    for (int p = 0; p < 4; ++p) {
        int rank = 0;
        for (int q = 0; q < 4; ++q)
            if (b[q] < b[p] || (b[q] == b[p] && q < p))
                ++rank;
        levels[p] = b[p] >= 765 ? 3 : uint8_t(rank);
    }
}

}  // namespace

namespace rasterkit {

// Expects a source path that is not null and leaves the checks of type, depth and compression to
// the caller.
int32_t ExtractPhoneTile(const char* source, const char* tilePath, int32_t x, int32_t y,
                         int32_t w, int32_t h)
{
    OpenFile in;
    in.f = std::fopen(source, "rb");
    if (!in.f)
        return 1;
    BmpFileRef src{in.f, {}, 0};
    if (ReadBmpHeader(src) != 0)
        return 1;
    // Room for 16 entries, of which the first four are used. The read goes past ReadPalette, which
    // may store up to 1024 bytes.
    uint8_t palette[64] = {};
    if (seekTo(in.f, 14 + int64_t(src.h.infoSize)))
        std::fread(palette, 1, sizeof palette, in.f);
    uint8_t levels[4];
    greyLevels(palette, levels);

    OpenFile out;
    out.f = tilePath ? std::fopen(tilePath, "wb") : nullptr;
    if (!out.f)
        return 1;
    // Clearing the lowest bit rounds down to an even number, 241 to 240. An even x starts on a
    // whole byte of the 4-bit row.
    x &= ~1;
    y &= ~1;
    w &= ~1;
    h &= ~1;
    uint8_t head[60] = {};
    head[0] = 'S';
    head[1] = 'B';
    head[2] = 'M';
    head[3] = '1';
    // For 240 x 240 pixels this is 60 * 240 + 20 = 14420, with four pixels to a byte.
    tiles::putU32(head + 4, uint32_t(((w + 3) / 4) * h + 20));
    tiles::putU16(head + 8, uint16_t(w));
    tiles::putU16(head + 10, uint16_t(h));
    tiles::putU32(head + 16, 20);
    std::fwrite(head, 1, sizeof head, out.f);

    std::vector<uint8_t> buffer(size_t((w + 1) / 2));
    std::vector<uint8_t> grey(size_t((w + 3) / 4));
    int32_t result = 0;
    for (int32_t r = 0; r < h && result == 0; ++r) {
        // Sets each pixel to index 3, so whatever lies right of or below the picture takes the
        // grey level of that index.
        std::memset(buffer.data(), 0x33, buffer.size());
        // Rows below the picture are skipped because ReadRowPart4 reports a missing row as an
        // error.
        if (int64_t(y) + r < absHeight(src.h)) {
            if (ReadRowPart4(src, x, y + r, w, buffer.data()) != 0)
                result = 1;
        }
        // Has to be cleared for each row, since the levels are added with OR.
        std::memset(grey.data(), 0, grey.size());
        for (int32_t i = 0; i < w; ++i) {
            // Only four indices have a level; higher ones are treated as index 3.
            const uint8_t index = std::min<uint8_t>(nibbleAt(buffer.data(), i), 3);
            // The leftmost pixel takes the top two bits. Levels 3, 0, 1, 2 give 0xC0 + 0 + 4 + 2 =
            // 0xC6.
            grey[size_t(i / 4)] |= uint8_t(levels[index] << (6 - 2 * (i % 4)));
        }
        std::fwrite(grey.data(), 1, grey.size(), out.f);
    }
    return result;
}

}  // namespace rasterkit

extern "C" int32_t BenefonTileExtrahieren(const char* source, const char* tilePath,
                                          int32_t tileColumn, int32_t tileRow)
{
    // Only the header leaves the inner block, which closes the file before ExtractPhoneTile opens
    // it again.
    BmpHeader h;
    {
        OpenFile in;
        in.f = source ? std::fopen(source, "rb") : nullptr;
        if (!in.f)
            return 1;
        BmpFileRef ref{in.f, {}, 0};
        if (ReadBmpHeader(ref) != 0)
            return 2;
        h = ref.h;
    }
    if (h.type != tiles::kMagicBM || h.compression != 0)
        return 3;
    if (h.bitCount != 4)
        return 4;
    // Rounded up, so a partly covered tile can be asked for: width 500 gives 3 columns, numbered 0
    // to 2. An empty picture has no tile and gives 5.
    const int64_t columns = (int64_t(h.width) + kPhoneTileSide - 1) / kPhoneTileSide;
    const int64_t rows = (absHeight(h) + kPhoneTileSide - 1) / kPhoneTileSide;
    if (tileColumn < 0 || tileRow < 0 || tileColumn >= columns || tileRow >= rows)
        return 5;
    // The grid check above keeps both products inside the picture, so they cannot overflow.
    return rasterkit::ExtractPhoneTile(source, tilePath, tileColumn * kPhoneTileSide,
                                       tileRow * kPhoneTileSide, kPhoneTileSide, kPhoneTileSide);
}
