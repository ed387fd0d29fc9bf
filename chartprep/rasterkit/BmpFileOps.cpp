/*
 * Moves headers, palettes and parts of pixel rows between memory and an open bitmap file.
 * ReadBmpHeader comes first for an existing file, because it supplies the header and the file
 * length from which rowPosition finds each row; for a new file the caller sets both. The row
 * functions go through rowPosition and seekTo, so they can be called in any row order, but they
 * move the file pointer of the shared handle. The 4-bit versions also shift pixels between the
 * file's bytes and a buffer that starts on a whole byte.
 */
#include "chartprep/rasterkit/BmpFileOps.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace rasterkit {

bool seekTo(std::FILE* f, int64_t pos)
{
    // The test for negative values matters because rowPosition can count back past the start of a
    // file that is shorter than its rows.
    return pos >= 0 && std::fseek(f, long(pos), SEEK_SET) == 0;
}

int64_t rowBytesOf(const BmpHeader& h)
{
    return h.bitCount == 4 ? tiles::rowBytes4(h.width) : tiles::rowBytes8(h.width);
}

// Widened before the sign is changed: the smallest 32-bit value has no positive counterpart in 32
// bits.
int64_t absHeight(const BmpHeader& h) { return h.height < 0 ? -int64_t(h.height) : h.height; }

int ReadBmpHeader(BmpFileRef& file)
{
    if (!file.f)
        return 1;
    uint8_t raw[BmpHeader::kBytes];
    if (!seekTo(file.f, 0) || std::fread(raw, 1, sizeof raw, file.f) != sizeof raw)
        return 1;
    file.h = BmpHeader::parse(raw);
    // Callers compute the palette size and the pixel offset from this count, so the implied number
    // is put in here once. At other depths a 0 stays 0.
    if (file.h.colourCount == 0) {
        if (file.h.bitCount == 8)
            file.h.colourCount = 256;
        else if (file.h.bitCount == 4)
            file.h.colourCount = 16;
    }
    // Leaves the file pointer at the end; later reads have to seek.
    if (std::fseek(file.f, 0, SEEK_END) == 0)
        file.length = std::ftell(file.f);
    return 0;
}

int WriteBmpHeader(const BmpHeader& h, std::FILE* f)
{
    if (!f)
        return 1;
    uint8_t raw[BmpHeader::kBytes];
    h.write(raw);
    if (!seekTo(f, 0))
        return 1;
    std::fwrite(raw, 1, sizeof raw, f);
    return 0;
}

int ReadPalette(const BmpHeader& h, std::FILE* f, uint8_t* table)
{
    // Keeps the read within the caller's table of 1024 bytes whatever the header says.
    const int32_t n = std::clamp(h.colourCount, 0, 256);
    // Entries the file does not supply keep what the caller put in the table, so callers preset
    // it.
    if (f && seekTo(f, 14 + int64_t(h.infoSize)))
        std::fread(table, 1, size_t(n) * 4, f);
    return 0;
}

int WritePalette(const BmpHeader& h, std::FILE* f, const uint8_t* table)
{
    const int32_t n = std::clamp(h.colourCount, 0, 256);
    if (!f || !seekTo(f, 14 + int64_t(h.infoSize)))
        return 1;
    std::fwrite(table, 1, size_t(n) * 4, f);
    return 0;
}

int SetBmpSize8(BmpHeader& h, int32_t w, int32_t h2)
{
    h.width = w;
    h.height = h2;
    // The product must fit 32 bits; callers check it with sizeFieldsHold beforehand. dataOffset
    // must be final too, as the next line uses it.
    h.imageSize = int32_t(tiles::rowBytes8(w) * h2);
    h.fileSize = h.dataOffset + h.imageSize;
    return 0;
}

int SetBmpSize4(BmpHeader& h, int32_t w, int32_t h2)
{
    h.width = w;
    h.height = h2;
    h.imageSize = int32_t(tiles::rowBytes4(w) * h2);
    h.fileSize = h.dataOffset + h.imageSize;
    return 0;
}

namespace {

int fillRows(const BmpHeader& h, std::FILE* f, uint8_t byte, int64_t rb)
{
    if (!f || !seekTo(f, h.dataOffset))
        return 1;
    // The lower limit of 0 keeps a negative row size from turning into a huge unsigned one. The
    // bytes that pad a row get the value as well.
    std::vector<uint8_t> row(size_t(std::max<int64_t>(rb, 0)), byte);
    for (int64_t r = 0; r < absHeight(h); ++r)
        if (std::fwrite(row.data(), 1, row.size(), f) != row.size())
            return 1;
    return 0;
}

}  // namespace

int FillRows8(const BmpHeader& h, std::FILE* f, uint8_t value)
{
    return fillRows(h, f, value, tiles::rowBytes8(h.width));
}

int FillRows4(const BmpHeader& h, std::FILE* f, uint8_t value)
{
    // Only the low four bits count, and they go into both halves: index 7 gives the byte 0x77.
    const uint8_t v = value & 0x0F;
    return fillRows(h, f, uint8_t((v << 4) | v), tiles::rowBytes4(h.width));
}

int64_t rowPosition(const BmpFileRef& file, int64_t y)
{
    const BmpHeader& h = file.h;
    const int64_t rows = absHeight(h);
    if (y < 0 || y >= rows)
        return -1;
    const int64_t rb = rowBytesOf(h);
    // In a bottom-up picture of 100 rows, y = 0 is stored row 99. The fallback below then gives
    // length - rb, the last row of the file.
    const int64_t stored = h.height < 0 ? y : rows - 1 - y;  // index of the row in the file
    const int64_t minOffset = 14 + int64_t(h.infoSize);
    // The offset is used only if it lies behind the info header and all rows fit between it and
    // the end of the file.
    if (h.dataOffset >= minOffset && h.dataOffset + rb * rows <= file.length)
        return h.dataOffset + stored * rb;
    // Rows without a usable offset are the last bytes of the file.
    return file.length - rb * (rows - stored);
}

int ReadRowPart8(const BmpFileRef& file, int32_t x, int32_t y, int32_t count, uint8_t* buffer)
{
    const int64_t pos = rowPosition(file, y);
    if (pos < 0 || x < 0 || !seekTo(file.f, pos + x))
        return 1;
    // A row that reaches past the right edge is cut short. An x beyond the edge reads nothing and
    // still succeeds, so the caller's buffer keeps its contents there.
    const int64_t n = std::min<int64_t>(count, int64_t(file.h.width) - x);
    if (n > 0)
        std::fread(buffer, 1, size_t(n), file.f);
    return 0;
}

int ReadRowPart4(const BmpFileRef& file, int32_t x, int32_t y, int32_t count, uint8_t* buffer)
{
    const int64_t pos = rowPosition(file, y);
    if (pos < 0 || x < 0 || !seekTo(file.f, pos + x / 2))
        return 1;
    const int64_t n = std::min<int64_t>(count, int64_t(file.h.width) - x);
    if (n <= 0)
        return 0;
    const int64_t first = x / 2;
    // For x = 3 and n = 4 the pixels 3 to 6 lie in bytes 1 to 3, so three bytes are read and shift
    // is 1.
    const int64_t last = (int64_t(x) + n - 1) / 2;
    std::vector<uint8_t> bytes(size_t(last - first + 1), 0);
    std::fread(bytes.data(), 1, bytes.size(), file.f);
    const int64_t shift = x & 1;  // pixel x is the low half of its byte when x is odd
    // Pixel x always lands in the high half of buffer[0]. With an odd n the low half of the last
    // buffer byte keeps the caller's value.
    for (int64_t i = 0; i < n; ++i)
        setNibble(buffer, i, nibbleAt(bytes.data(), i + shift));
    return 0;
}

int WriteRowPart8(const BmpFileRef& file, int32_t x, int32_t y, int32_t count,
                  const uint8_t* buffer)
{
    const int64_t pos = rowPosition(file, y);
    if (pos < 0 || x < 0 || !seekTo(file.f, pos + x))
        return 1;
    if (count > 0)
        std::fwrite(buffer, 1, size_t(count), file.f);
    return 0;
}

int WriteRowPart4(const BmpFileRef& file, int32_t x, int32_t y, int32_t count,
                  const uint8_t* buffer)
{
    const int64_t pos = rowPosition(file, y);
    if (pos < 0 || x < 0 || !seekTo(file.f, pos + x / 2))
        return 1;
    if (count <= 0)
        return 0;
    const int64_t first = x / 2;
    const int64_t last = (int64_t(x) + count - 1) / 2;
    std::vector<uint8_t> bytes(size_t(last - first + 1), 0);
    const int64_t shift = x & 1;
    // The halves of the first and last byte that lie outside the pixels keep their value.
    if (shift || ((int64_t(x) + count) & 1)) {
        // With x = 0 and count = 5 the low half of byte 2 belongs to pixel 5 and has to survive,
        // which needs a handle that can read. The seek afterwards goes back to the first byte, and
        // C requires one between reading and writing.
        std::fread(bytes.data(), 1, bytes.size(), file.f);
        if (!seekTo(file.f, pos + first))
            return 1;
    }
    for (int64_t i = 0; i < count; ++i)
        setNibble(bytes.data(), i + shift, nibbleAt(buffer, i));
    std::fwrite(bytes.data(), 1, bytes.size(), file.f);
    return 0;
}

}  // namespace rasterkit
