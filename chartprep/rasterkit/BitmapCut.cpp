// Cutting uncompressed 4- and 8-bit bitmaps into rectangles and tiles, and repairing a missing
// image size.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chartprep/rasterkit/BmpFileOps.h"
#include "chartprep/rasterkit/RasterKit4.h"

using namespace rasterkit;

namespace {


// The palette index nearest to RGB(250, 250, 250); the lowest index among equal distances.
uint8_t fillIndex(const uint8_t* palette, int32_t entries)
{
    // An index found so far is marked by a bestDistance of 0 or more. The strict comparison below
    // keeps the earlier of two equal entries, and a palette of no entries gives index 0.
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < entries; ++i) {
        // Palette entries are four bytes in the order blue, green, red, reserved. White gives 3 *
        // 5 * 5 = 75 and RGB(240, 240, 240) gives 3 * 10 * 10 = 300, so white wins between the
        // two.
        const long db = palette[i * 4] - 250;
        const long dg = palette[i * 4 + 1] - 250;
        const long dr = palette[i * 4 + 2] - 250;
        const long d = db * db + dg * dg + dr * dr;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return uint8_t(best);
}

// Has to pass before the palette and the row sizes are used: 256 entries are what the 1024-byte
// palette buffer holds. A negative height is accepted, because it marks a picture stored top-down.
bool sizesUsable(const BmpHeader& h)
{
    return h.infoSize >= tiles::kInfoHeaderSize && h.width >= 0 && h.width <= kMaxSide
        && absHeight(h) <= kMaxSide && h.colourCount >= 0 && h.colourCount <= 256;
}

}  // namespace

namespace rasterkit {

// Writes the w x h rectangle at (x, y) of the source as a new bitmap; pixels outside the source
// get the fill colour.
int32_t CutBitmapRect(const char* source, const char* destination, int32_t x, int32_t y,
                      int32_t w, int32_t h)
{
    OpenFile in;
    in.f = source ? std::fopen(source, "rb") : nullptr;
    if (!in.f)
        return -1;
    // The length starts at 0 and is filled in by ReadBmpHeader together with the header;
    // rowPosition needs both.
    BmpFileRef src{in.f, {}, 0};
    if (ReadBmpHeader(src) != 0)
        return -2;
    if (src.h.compression != 0)
        return -3;
    if (src.h.bitCount != 4 && src.h.bitCount != 8)
        return -4;
    if (!sizesUsable(src.h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return -4;
    const bool four = src.h.bitCount == 4;
    // Computed in 64 bits and checked before the destination is opened, so a size that is refused
    // does not truncate an existing file. An 8-bit cut of 65536 x 65536 needs 4294967296 bytes,
    // more than the 2147483647 a field holds, and gives -4.
    const int64_t cutBytes = (four ? tiles::rowBytes4(w) : tiles::rowBytes8(w)) * int64_t(h);
    if (!sizeFieldsHold(54 + 4 * int64_t(src.h.colourCount), cutBytes))
        return -4;
    // Zeroed because ReadPalette leaves the entries untouched that a short file does not supply.
    uint8_t palette[1024] = {};
    ReadPalette(src.h, in.f, palette);

    OpenFile out;
    // Opened for reading as well as writing: WriteRowPart4 reads bytes back when the width is odd.
    out.f = destination ? std::fopen(destination, "w+b") : nullptr;
    if (!out.f)
        return -6;
    // The remaining header fields are taken over from the source. The info header size is reset
    // because the palette is written at 14 + infoSize, and a longer source header is not copied.
    BmpFileRef dst{out.f, src.h, 0};
    dst.h.infoSize = tiles::kInfoHeaderSize;
    dst.h.dataOffset = 54 + 4 * src.h.colourCount;
    // Needs dataOffset to be set already, since the file size is computed from it. The height
    // stored is positive, so the cut is written bottom-up even when the source is top-down.
    if (four)
        SetBmpSize4(dst.h, w, h);
    else
        SetBmpSize8(dst.h, w, h);
    // Set by hand to the length the file has once it is filled. With a length of 0, rowPosition
    // would count back from the file end to negative positions and the row writes would fail.
    dst.length = int64_t(dst.h.dataOffset) + dst.h.imageSize;

    // A 4-bit pixel can only name the first 16 entries, so a longer palette is searched no further
    // than that.
    const uint8_t fill = fillIndex(palette, four ? std::min(src.h.colourCount, 16) : src.h.colourCount);
    // The whole picture is filled first. Rows that lie below the source are therefore complete
    // without another write, and the row writes below find existing bytes to replace.
    if (WriteBmpHeader(dst.h, out.f) != 0 || WritePalette(dst.h, out.f, palette) != 0
        || (four ? FillRows4(dst.h, out.f, fill) : FillRows8(dst.h, out.f, fill)) != 0)
        return -1;

    const int64_t rb = rowBytesOf(dst.h);
    std::vector<uint8_t> row(static_cast<size_t>(rb));
    const uint8_t fillByte = four ? uint8_t((fill << 4) | fill) : fill;
    int32_t code = 0;
    // Ends at the bottom of the source. When y lies below the source the loop does not run, and
    // the result is a bitmap of fill colour with code 0. A negative y has no source row and ends
    // in an error.
    for (int32_t r = 0; r < h && int64_t(y) + r < absHeight(src.h) && code == 0; ++r) {
        // Renewed for each row because the read stores only the pixels the source has. With a
        // source 300 wide, x = 200 and w = 200, 100 pixels are read and the other 100 keep the
        // fill colour.
        std::memset(row.data(), fillByte, row.size());
        const int ok = four ? ReadRowPart4(src, x, y + r, w, row.data())
                            : ReadRowPart8(src, x, y + r, w, row.data());
        if (ok != 0)
            code = -1;
        const int wr = four ? WriteRowPart4(dst, 0, r, w, row.data())
                            : WriteRowPart8(dst, 0, r, w, row.data());
        // Adds to a read failure in the same row, so -2 means that both the read and the write
        // failed.
        if (wr != 0)
            code -= 1;
    }
    return code;
}

}  // namespace rasterkit

// Reads the header once to work out the grid, then has CutBitmapRect write one file per tile, row
// by row from the top. The inner block closes the source before the cuts open it again. Width and
// height are handed out as soon as the header is accepted, the tile counts only after the loop,
// also when a tile failed.
extern "C" int32_t BitmapZerlegen(const char* source, int32_t tileWidth, int32_t tileHeight,
                                  int32_t* width, int32_t* height, int32_t* tileColumns,
                                  int32_t* tileRows)
{
    BmpHeader h;
    {
        OpenFile in;
        in.f = source ? std::fopen(source, "rb") : nullptr;
        if (!in.f)
            return 1;
        BmpFileRef ref{in.f, {}, 0};
        if (ReadBmpHeader(ref) != 0)
            return 1;
        h = ref.h;
    }
    if (h.type != tiles::kMagicBM || h.compression != 0 || (h.bitCount != 4 && h.bitCount != 8)
        || !sizesUsable(h) || tileWidth <= 0 || tileHeight <= 0)
        return 1;
    const int64_t rows = absHeight(h);
    if (width)
        *width = h.width;
    if (height)
        *height = int32_t(rows);
    // Rounded up, so a partly covered tile counts: width 500 with tiles of 240 gives (500 + 239) /
    // 240 = 3. An empty picture still gets one tile.
    const int32_t columns = std::max<int32_t>(1, int32_t((int64_t(h.width) + tileWidth - 1) / tileWidth));
    const int32_t tileRowCount = std::max<int32_t>(1, int32_t((rows + tileHeight - 1) / tileHeight));

    // The tile names replace the extension of the file name (a "." in a folder name does not
    // count).
    const std::string path(source);
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    // In "charts.v2/map" the dot at 6 comes before the slash at 9, so the name has no extension to
    // replace and is refused.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return 1;
    const std::string base = path.substr(0, dot);

    int32_t code = 0;
    for (int32_t j = 0; j < tileRowCount && code == 0; ++j) {
        for (int32_t k = 0; k < columns && code == 0; ++k) {
            char suffix[32];
            // Both numbers start at 1 with at least two digits: j = 0, k = 11 gives ".0112".
            std::snprintf(suffix, sizeof suffix, ".%02d%02d", j + 1, k + 1);
            // Tiles at the right and lower edge keep the full tile size; CutBitmapRect fills what
            // the picture does not cover.
            code = CutBitmapRect(source, (base + suffix).c_str(), k * tileWidth, j * tileHeight,
                                 tileWidth, tileHeight);
        }
    }
    if (tileColumns)
        *tileColumns = columns;
    if (tileRows)
        *tileRows = tileRowCount;
    return code;
}

extern "C" int32_t BitmapBereichAusschneiden(const char* source, const char* destination,
                                             int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    BmpHeader h;
    {
        OpenFile in;
        in.f = source ? std::fopen(source, "rb") : nullptr;
        if (!in.f)
            return -1;
        BmpFileRef ref{in.f, {}, 0};
        if (ReadBmpHeader(ref) != 0)
            return -2;
        h = ref.h;
    }
    if (h.type != tiles::kMagicBM)
        return -3;
    if (h.compression != 0)
        return -4;
    if (h.bitCount != 4 && h.bitCount != 8)
        return -5;
    // Only the upper left corner is pulled into the picture. x1 = -5 with x2 = 3 becomes columns 0
    // to 3, while a lower right corner outside the picture is refused.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    if (!(x2 > x1 && y2 > y1 && x2 < h.width && y2 < absHeight(h)))
        return -6;
    // Both corners belong to the rectangle, hence the + 1: x1 = 10 and x2 = 19 give a width of 10.
    return CutBitmapRect(source, destination, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

extern "C" int32_t BitmapCheckHeader(const char* path, int32_t* imageSize)
{
    BmpHeader h;
    {
        OpenFile in;
        in.f = path ? std::fopen(path, "rb") : nullptr;
        if (!in.f)
            return -1;
        BmpFileRef ref{in.f, {}, 0};
        if (ReadBmpHeader(ref) != 0)
            return -1;
        h = ref.h;
    }
    // Handed out before the checks, so the caller also sees the stored value when the repair is
    // refused.
    if (imageSize)
        *imageSize = h.imageSize;
    if (h.imageSize > 0)
        return 0;
    // Only a bitmap is written back, and only with an image size that its header can give:
    // a file size field of 0 or below the pixel offset would be "repaired" into a negative size.
    if (h.type != tiles::kMagicBM)
        return -1;
    if (h.compression != 0)
        return -2;
    // A file size of 10078 with the pixels at 1078 gives an image size of 9000. The subtraction is
    // done in 64 bits because damaged fields could overflow 32 bits.
    const int64_t repaired = int64_t(h.fileSize) - int64_t(h.dataOffset);
    if (repaired <= 0 || repaired > INT32_MAX)
        return -1;
    h.imageSize = int32_t(repaired);
    if (imageSize)
        *imageSize = h.imageSize;
    // The mode "r+b" keeps the contents, and only the header record at the start is rewritten. The
    // path cannot be null here, as the first open would have failed.
    OpenFile io;
    io.f = std::fopen(path, "r+b");
    if (!io.f)
        return -1;
    WriteBmpHeader(h, io.f);
    return 1;
}
