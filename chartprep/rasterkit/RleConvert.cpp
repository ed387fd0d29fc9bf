// Conversion of 8-bit bitmaps to and from run-length coding.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "chartprep/rasterkit/BmpFileOps.h"
#include "chartprep/rasterkit/RasterKit4.h"
#include "support/tiles/Rle8.h"

using namespace rasterkit;

namespace {

// Closes both files on every return path of the two conversions. It must not be copied, because
// each copy would close the same handles.
struct Files {
    std::FILE* src = nullptr;
    std::FILE* dst = nullptr;
    ~Files()
    {
        if (src)
            std::fclose(src);
        if (dst)
            std::fclose(dst);
    }
};

// Where the pixel data of a source begins: at its data offset when that lies behind the
// palette and inside the file, otherwise right behind the palette.
int64_t pixelStart(const BmpFileRef& ref)
{
    // With a 40-byte info header and 256 colours this is 14 + 40 + 1024 = 1078.
    const int64_t behindPalette = 14 + int64_t(ref.h.infoSize) + 4 * int64_t(ref.h.colourCount);
    if (ref.h.dataOffset >= behindPalette && ref.h.dataOffset < ref.length)
        return ref.h.dataOffset;
    return behindPalette;
}

// The header written for a converted copy: a 40-byte info header, the palette right behind
// it and the pixels behind the palette.
BmpHeader outputHeader(const BmpHeader& in)
{
    // The remaining fields come from the source. Compression, image size and file size still
    // describe the source here, so the caller has to set them before writing.
    BmpHeader h = in;
    h.infoSize = tiles::kInfoHeaderSize;
    h.dataOffset = 54 + 4 * h.colourCount;
    return h;
}

// Run before the palette and the rows are touched, because the 1024-byte palette buffer and the
// row sizes depend on these limits.
bool headerUsable(const BmpHeader& h)
{
    return h.infoSize >= tiles::kInfoHeaderSize && h.colourCount >= 0 && h.colourCount <= 256
        && h.width >= 0 && h.width <= kMaxSide && absHeight(h) <= kMaxSide;
}

}  // namespace

// Works in two passes over the source. The first measures each coded row, which gives the sizes
// for the header and the length of the longest row; the second codes the rows again and writes
// them. Only one row at a time is held in memory.
extern "C" int32_t BmpToRle(const char* source, const char* destination)
{
    Files files;
    files.src = source ? std::fopen(source, "rb") : nullptr;
    if (!files.src)
        return -1;
    files.dst = destination ? std::fopen(destination, "wb") : nullptr;
    if (!files.dst)
        return -2;
    BmpFileRef src{files.src, {}, 0};
    if (ReadBmpHeader(src) != 0)
        return -3;
    const BmpHeader& h = src.h;
    if (h.type != tiles::kMagicBM)
        return -3;
    if (h.bitCount != 8)
        return -4;
    if (h.compression != 0)
        return -5;
    if (!headerUsable(h))
        return -7;

    uint8_t palette[1024] = {};
    ReadPalette(h, files.src, palette);
    const int64_t start = pixelStart(src);
    const int64_t rb = tiles::rowBytes8(h.width);
    // Always positive, also for a top-down source. With 3 rows stored top-down, output row 0 is
    // taken from stored row 2.
    const int64_t rows = absHeight(h);
    // Row i of the output (counted from the bottom) is stored row i of a bottom-up source and
    // stored row rows-1-i of a top-down one.
    auto rowAt = [&](int64_t i) { return start + rb * (h.height < 0 ? rows - 1 - i : i); };

    std::vector<uint8_t> row;
    try {
        row.resize(size_t(rb));
    } catch (const std::bad_alloc&) {
        return -6;
    }
    int64_t total = 0;
    int64_t largest = 0;
    for (int64_t i = 0; i < rows; ++i) {
        // Seeks for each row because a top-down source is read backwards. A failure at row 7 gives
        // -1007.
        if (!seekTo(files.src, rowAt(i)) || std::fread(row.data(), 1, row.size(), files.src) != row.size())
            return int32_t(-(1000 + i));
        // Only the width's pixels are measured and coded, not the bytes that pad the stored row.
        const int64_t n = tiles::rle8RowSize(row.data(), h.width);
        total += n;
        largest = std::max(largest, n);
    }
    std::vector<uint8_t> coded;
    try {
        coded.resize(size_t(2 * largest));
    } catch (const std::bad_alloc&) {
        return -11;
    }

    BmpHeader out = outputHeader(h);
    // The 2 extra bytes are the end-of-bitmap marker written after the last row. The check comes
    // before the sizes are narrowed to 32 bits.
    if (!sizeFieldsHold(out.dataOffset, total + 2))
        return -7;
    // The rows go out bottom-up, so a negative source height must not be carried over.
    out.height = int32_t(rows);
    out.compression = 1;
    out.imageSize = int32_t(total + 2);
    // Equals dataOffset + imageSize, since outputHeader puts the pixels at 54 + 4 * colourCount.
    out.fileSize = out.imageSize + 4 * out.colourCount + 54;
    WriteBmpHeader(out, files.dst);
    WritePalette(out, files.dst, palette);
    if (!seekTo(files.dst, out.dataOffset))
        return -2;
    for (int64_t i = 0; i < rows; ++i) {
        if (!seekTo(files.src, rowAt(i)) || std::fread(row.data(), 1, row.size(), files.src) != row.size())
            return -12;
        const int64_t n = tiles::encodeRle8Row(row.data(), h.width, coded.data());
        std::fwrite(coded.data(), 1, size_t(n), files.dst);
    }
    // The pair 0, 1 is the end-of-bitmap escape of run-length coded bitmaps.
    const uint8_t endOfBitmap[2] = {0, 1};
    std::fwrite(endOfBitmap, 1, 2, files.dst);
    return 0;
}

// Scans the coded data first to find the length of each row, then reads and decodes row by row.
// Data that ends too early is noticed in the scan, before the header is written.
extern "C" int32_t RleToBmp(const char* source, const char* destination)
{
    Files files;
    files.src = source ? std::fopen(source, "rb") : nullptr;
    if (!files.src)
        return 1;
    files.dst = destination ? std::fopen(destination, "wb") : nullptr;
    if (!files.dst)
        return 1;
    BmpFileRef src{files.src, {}, 0};
    if (ReadBmpHeader(src) != 0)
        return 1;
    const BmpHeader& h = src.h;
    // Run-length coded bitmaps are always stored bottom-up.
    if (h.type != tiles::kMagicBM || h.bitCount != 8 || h.compression != 1 || h.height < 0
        || !headerUsable(h))
        return 1;
    uint8_t palette[1024] = {};
    ReadPalette(h, files.src, palette);
    const int64_t start = pixelStart(src);
    const int64_t rows = h.height;

    // Row scan: the coded length of each row, end escape included.
    std::vector<int64_t> rowLength;
    try {
        rowLength.reserve(size_t(rows));
    } catch (const std::bad_alloc&) {
        return 1;
    }
    if (!seekTo(files.src, start))
        return 1;
    // The first counts all coded bytes consumed, the second those of the row being scanned.
    int64_t used = 0;
    int64_t current = 0;
    while (int64_t(rowLength.size()) < rows) {
        uint8_t pair[2];
        // The image size limits the scan, so bytes behind the pixel data are not taken for rows.
        // Read as unsigned, a size with the top bit set does not become negative.
        if (used + 2 > int64_t(uint32_t(h.imageSize)) || std::fread(pair, 1, 2, files.src) != 2)
            return 1;
        used += 2;
        current += 2;
        // End of line and end of bitmap both close a row, so the last row may end with either. The
        // scan stops as soon as it has all rows.
        if (pair[0] == 0 && (pair[1] == 0 || pair[1] == 1)) {
            rowLength.push_back(current);
            current = 0;
        } else if (pair[0] == 0 && pair[1] >= 3) {
            // A run of literal pixels is padded to an even length. The bytes 4 7, 0 3, 1 2 3 0, 0
            // 0 make one row: 2 + 2 + 4 + 2 = 10.
            const int64_t skip = pair[1] + (pair[1] & 1);
            if (std::fseek(files.src, long(skip), SEEK_CUR) != 0)
                return 1;
            used += skip;
            current += skip;
        }
    }
    int64_t largest = 0;
    for (int64_t n : rowLength)
        largest = std::max(largest, n);
    const int64_t rb = tiles::rowBytes8(h.width);
    std::vector<uint8_t> coded;
    std::vector<uint8_t> pixels;
    try {
        coded.resize(size_t(largest + 10));
        pixels.resize(size_t(rb));
    } catch (const std::bad_alloc&) {
        return 1;
    }

    BmpHeader out = outputHeader(h);
    // Coded data can be far smaller than the picture, so the uncompressed size is checked afresh
    // before it goes into 32 bits.
    if (!sizeFieldsHold(out.dataOffset, rb * rows))
        return 1;
    out.compression = 0;
    out.imageSize = int32_t(rb * rows);
    out.fileSize = out.imageSize + 4 * out.colourCount + 54;
    WriteBmpHeader(out, files.dst);
    WritePalette(out, files.dst, palette);
    if (!seekTo(files.dst, out.dataOffset))
        return 1;

    int32_t failures = 0;
    int64_t pos = start;
    for (int64_t r = 0; r < rows; ++r) {
        const int64_t n = rowLength[size_t(r)];
        // A picture of width 0 has empty rows (and an empty buffer without storage).
        std::fill(pixels.begin(), pixels.end(), uint8_t(0));
        // Stays -1 when the row cannot be read, so that case is handled like a row that fails to
        // decode.
        int64_t got = -1;
        if (seekTo(files.src, pos) && std::fread(coded.data(), 1, size_t(n), files.src) == size_t(n))
            got = tiles::decodeRle8Row(coded.data(), n, pixels.data(), rb);
        // Moves on by the scanned length, not by what the decoder used, so each row starts where
        // the scan found it.
        pos += n;
        // Clears pixels that were decoded before the error, so a damaged row is written as index 0
        // throughout.
        if (got < 0)
            std::fill(pixels.begin(), pixels.end(), uint8_t(0));
        if (!pixels.empty())
            std::fwrite(pixels.data(), 1, pixels.size(), files.dst);
        // A row that yields fewer or more pixels than the width counts as damaged. It has already
        // been written at this point, and the conversion ends with it.
        if (got != h.width) {
            ++failures;
            break;
        }
    }
    return failures;
}
