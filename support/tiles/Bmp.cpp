/*
 * Translates bitmap headers between bytes and fields, turns stored pixel rows into top-down
 * 0xFFRRGGBB pictures, and takes whole bitmap files apart or puts them together. The header
 * functions check no lengths, so their callers must supply enough bytes. parseBmpFile yields the
 * header, colour table and pixels in the form dibToRgb takes; it leaves the bit depth and the
 * number of rows present for dibToRgb to check. Nothing is kept between calls.
 */
#include "support/tiles/Bmp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdlib>
#include <new>

#include "support/tiles/Rle8.h"

namespace tiles {

// Needs 14 readable bytes. Fields are fetched one by one because the 32-bit values lie at offsets
// 2 and 10, where an ordinary struct would have padding.
BmpFileHeader BmpFileHeader::parse(const uint8_t* p)
{
    BmpFileHeader h;
    h.type = getU16(p);
    h.fileSize = getU32(p + 2);
    h.reserved1 = getU16(p + 6);
    h.reserved2 = getU16(p + 8);
    h.pixelOffset = getU32(p + 10);
    return h;
}

void BmpFileHeader::write(uint8_t* p) const
{
    putU16(p, type);
    putU32(p + 2, fileSize);
    putU16(p + 6, reserved1);
    putU16(p + 8, reserved2);
    putU32(p + 10, pixelOffset);
}

// Needs 40 readable bytes. Width and height are signed, since a negative height marks rows stored
// top-down.
BmpInfoHeader BmpInfoHeader::parse(const uint8_t* p)
{
    BmpInfoHeader h;
    h.size = getU32(p);
    h.width = getI32(p + 4);
    h.height = getI32(p + 8);
    h.planes = getU16(p + 12);
    h.bitCount = getU16(p + 14);
    h.compression = getU32(p + 16);
    h.imageSize = getU32(p + 20);
    h.xPelsPerMeter = getI32(p + 24);
    h.yPelsPerMeter = getI32(p + 28);
    h.clrUsed = getU32(p + 32);
    h.clrImportant = getU32(p + 36);
    return h;
}

void BmpInfoHeader::write(uint8_t* p) const
{
    putU32(p, size);
    putU32(p + 4, uint32_t(width));
    putU32(p + 8, uint32_t(height));
    putU16(p + 12, planes);
    putU16(p + 14, bitCount);
    putU32(p + 16, compression);
    putU32(p + 20, imageSize);
    putU32(p + 24, uint32_t(xPelsPerMeter));
    putU32(p + 28, uint32_t(yPelsPerMeter));
    putU32(p + 32, clrUsed);
    putU32(p + 36, clrImportant);
}

// Covers both headers in one run of 54 bytes, so info fields sit 14 further on than in
// BmpInfoHeader: the width is at 18, not 4. Sizes are signed here; a stored 0xFFFFFFF0 becomes
// -16.
BmpHeader BmpHeader::parse(const uint8_t* p)
{
    BmpHeader h;
    h.type = getU16(p);
    h.fileSize = getI32(p + 2);
    h.reserved1 = getU16(p + 6);
    h.reserved2 = getU16(p + 8);
    h.dataOffset = getI32(p + 10);
    h.infoSize = getI32(p + 14);
    h.width = getI32(p + 18);
    h.height = getI32(p + 22);
    h.planes = getU16(p + 26);
    h.bitCount = getU16(p + 28);
    h.compression = getI32(p + 30);
    h.imageSize = getI32(p + 34);
    h.xResolution = getI32(p + 38);
    h.yResolution = getI32(p + 42);
    h.colourCount = getI32(p + 46);
    h.importantColours = getI32(p + 50);
    return h;
}

// The casts keep the bit pattern, so parsing and writing again gives the same 54 bytes, negative
// values included.
void BmpHeader::write(uint8_t* p) const
{
    putU16(p, type);
    putU32(p + 2, uint32_t(fileSize));
    putU16(p + 6, reserved1);
    putU16(p + 8, reserved2);
    putU32(p + 10, uint32_t(dataOffset));
    putU32(p + 14, uint32_t(infoSize));
    putU32(p + 18, uint32_t(width));
    putU32(p + 22, uint32_t(height));
    putU16(p + 26, planes);
    putU16(p + 28, bitCount);
    putU32(p + 30, uint32_t(compression));
    putU32(p + 34, uint32_t(imageSize));
    putU32(p + 38, uint32_t(xResolution));
    putU32(p + 42, uint32_t(yResolution));
    putU32(p + 46, uint32_t(colourCount));
    putU32(p + 50, uint32_t(importantColours));
}

bool pictureSizeAllowed(int64_t width, int64_t height)
{
    // In 64 bits even the lowest 32-bit height can be negated. A height of 0 stays 0 and is
    // refused below.
    const int64_t h = height < 0 ? -height : height;
    // The sides are tested first, so the product is formed only from values already within the
    // limit.
    return width >= 1 && width <= kMaxPictureSide && h >= 1 && h <= kMaxPictureSide
        && width * h <= kMaxPicturePixels;
}

namespace {

uint32_t tableColour(std::span<const uint8_t> table, size_t index)
{
    // An index beyond the table gives opaque black: with 64 table bytes, index 15 is the last real
    // entry.
    if ((index + 1) * 4 > table.size())
        return 0xFF000000u;
    const uint8_t* e = table.data() + index * 4;
    return 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
}

// One colour of a pixel through its mask, widened to 8 bits by repeating its bits (a 5-bit 31
// becomes 255); masks wider than 8 bits keep their top 8.
struct MaskChannel {
    uint32_t mask = 0;
    // Number of zero bits below the lowest set bit; the mask 0x03E0 has shift 5 and bits 5.
    int shift = 0;
    int bits = 0;
    explicit MaskChannel(uint32_t m) : mask(m)
    {
        // An empty mask has no lowest set bit, and the search below would never end properly.
        if (!m)
            return;
        while (!((m >> shift) & 1))
            ++shift;
        // The limit keeps shift + bits below 32, as shifting a 32-bit value by 32 is undefined.
        // Counting stops at the first gap in the mask.
        while (bits < 32 - shift && ((m >> (shift + bits)) & 1))
            ++bits;
    }
    uint32_t operator()(uint32_t px) const
    {
        // A colour without a mask reads as 0. The loop below would not end with bits at 0, because
        // filled would never grow.
        if (!bits)
            return 0;
        uint32_t v = (px & mask) >> shift;
        if (bits >= 8)
            return (v >> (bits - 8)) & 0xFF;
        uint32_t out = 0;
        int filled = 0;
        while (filled < 8) {
            // Traced for the 5-bit value 16: s = 3 gives 128, then s = -2 adds 16 >> 2 = 4,
            // together 132.
            const int s = 8 - bits - filled;
            out |= s >= 0 ? v << s : v >> -s;
            filled += bits;
        }
        return out & 0xFF;
    }
};

}  // namespace

// Judges depth and compression only. Run-length coded rows stored top-down pass here and are
// refused in convertDib.
bool dibKindReadable(uint16_t bc, uint32_t compression)
{
    switch (compression) {
    case kCompressionNone: return bc == 1 || bc == 4 || bc == 8 || bc == 16 || bc == 24 || bc == 32;
    case kCompressionRle8: return bc == 8;
    case kCompressionBitfields: return bc == 16 || bc == 32;
    default: return false;
    }
}

namespace {

// Size, kind and length are checked before out is touched, so a refusal leaves it as it was.
DibStatus convertDib(const BmpInfoHeader& info, std::span<const uint8_t> colourTable,
                     std::span<const uint8_t> pixels, RgbPicture& out)
{
    if (!pictureSizeAllowed(info.width, info.height))
        return DibStatus::BadSize;
    const int64_t w = info.width;
    const bool bottomUp = info.height > 0;
    const int64_t h = bottomUp ? info.height : -int64_t(info.height);
    const int bc = info.bitCount;

    // All 256 entries are filled, so each index a pixel can hold finds a colour and the row loops
    // need no check.
    std::array<uint32_t, 256> lut{};
    for (size_t i = 0; i < lut.size(); ++i)
        lut[i] = tableColour(colourTable, i);

    // For a bottom-up picture of 4 rows, stored row 0 becomes output row 3.
    auto outRow = [&](int64_t stored) { return bottomUp ? h - 1 - stored : stored; };

    if (info.compression == kCompressionRle8) {
        if (bc != 8 || !bottomUp)
            return DibStatus::Unsupported;
        // Starts as index 0, which remains for any pixel the decoder does not write.
        std::vector<uint8_t> idx(size_t(w * h), 0);
        decodeRle8Image(pixels, w, h, idx.data());
        out.width = int(w);
        out.height = int(h);
        out.pixels.resize(size_t(w * h));
        for (int64_t r = 0; r < h; ++r) {
            const uint8_t* src = idx.data() + r * w;
            uint32_t* dst = out.pixels.data() + outRow(r) * w;
            for (int64_t x = 0; x < w; ++x)
                dst[x] = lut[src[x]];
        }
        return DibStatus::Ok;
    }
    if (!dibKindReadable(info.bitCount, info.compression))
        return DibStatus::Unsupported;
    // Colour masks of 16- and 32-bit pixels: given with the pixels, or the plain layouts
    // (5-5-5 for 16 bits; blue, green, red bytes for 32 bits).
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bc == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (info.compression == kCompressionBitfields) {
        // With bit fields the colour table argument carries three 4-byte masks for red, green and
        // blue.
        if (colourTable.size() < 12)
            return DibStatus::Unsupported;
        for (int k = 0; k < 3; ++k)
            masks[k] = getU32(colourTable.data() + 4 * k);
    }
    const MaskChannel red(masks[0]), green(masks[1]), blue(masks[2]);

    const int64_t stride = rowBytes(w, bc);
    // One check for all rows together; the loops below read without any further test. Extra bytes
    // are accepted.
    if (int64_t(pixels.size()) < stride * h)
        return DibStatus::RowsMissing;

    out.width = int(w);
    out.height = int(h);
    out.pixels.resize(size_t(w * h));
    for (int64_t r = 0; r < h; ++r) {
        const uint8_t* src = pixels.data() + r * stride;
        uint32_t* dst = out.pixels.data() + outRow(r) * w;
        switch (bc) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            for (int64_t x = 0; x < w; ++x)
                dst[x] = lut[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            // Two pixels share a byte, the even x in its upper half.
            for (int64_t x = 0; x < w; ++x)
                dst[x] = lut[(x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4)];
            break;
        case 8:
            for (int64_t x = 0; x < w; ++x)
                dst[x] = lut[src[x]];
            break;
        case 24:
            for (int64_t x = 0; x < w; ++x) {
                const uint8_t* p = src + x * 3;
                dst[x] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            }
            break;
        case 16:
            for (int64_t x = 0; x < w; ++x) {
                const uint32_t v = getU16(src + x * 2);
                dst[x] = 0xFF000000u | (red(v) << 16) | (green(v) << 8) | blue(v);
            }
            break;
        // The fourth byte of a pixel is not taken as transparency; the result is always opaque.
        case 32:
            for (int64_t x = 0; x < w; ++x) {
                const uint32_t v = getU32(src + x * 4);
                dst[x] = 0xFF000000u | (red(v) << 16) | (green(v) << 8) | blue(v);
            }
            break;
        }
    }
    return DibStatus::Ok;
}

}  // namespace

DibStatus dibToRgb(const BmpInfoHeader& info, std::span<const uint8_t> colourTable,
                   std::span<const uint8_t> pixels, RgbPicture& out)
{
    out = RgbPicture{};
    try {
        return convertDib(info, colourTable, pixels, out);
    } catch (const std::bad_alloc&) {
        // Memory may run out after width and height were set, so they are cleared again to match
        // the missing pixels.
        out = RgbPicture{};
        return DibStatus::BadSize;  // no memory for a bitmap of this size
    }
}

// Each length is checked before the bytes behind it are read. A false result can leave out partly
// filled, so it may be used only after true.
bool parseBmpFile(std::span<const uint8_t> bytes, BmpFile& out)
{
    out = BmpFile{};
    if (bytes.size() < size_t(kFileHeaderSize + kInfoHeaderSize))
        return false;
    out.fileHeader = BmpFileHeader::parse(bytes.data());
    if (out.fileHeader.type != kMagicBM)
        return false;
    const uint32_t infoSize = getU32(bytes.data() + kFileHeaderSize);
    // Subtracting on the right avoids a wrap in infoSize + 14; the size test above keeps the
    // difference positive. Headers longer than 40 bytes are accepted and their further fields
    // skipped.
    if (infoSize < uint32_t(kInfoHeaderSize) || infoSize > bytes.size() - kFileHeaderSize)
        return false;
    out.info = BmpInfoHeader::parse(bytes.data() + kFileHeaderSize);
    const BmpInfoHeader& ih = out.info;
    if (!pictureSizeAllowed(ih.width, ih.height))
        return false;
    // Bit fields are refused here although dibToRgb can convert them when it is given the masks.
    if (ih.compression != kCompressionNone && ih.compression != kCompressionRle8)
        return false;
    uint32_t colours = ih.clrUsed;
    // No count means as many colours as the depth allows: 16 for 4 bits, 256 for 8.
    if (colours == 0 && ih.bitCount <= 8)
        colours = 1u << ih.bitCount;
    if (colours > 256)
        return false;
    const size_t tableAt = size_t(kFileHeaderSize) + infoSize;
    const size_t tableBytes = size_t(colours) * 4;
    if (tableAt + tableBytes > bytes.size())
        return false;
    out.colourTable.assign(bytes.begin() + tableAt, bytes.begin() + tableAt + tableBytes);

    size_t pixelsAt = out.fileHeader.pixelOffset;
    // An offset that points into the headers or the table, or past the end, is replaced by the
    // position right after the table, 54 + 1024 = 1078 for a full one.
    if (pixelsAt < tableAt + tableBytes || pixelsAt >= bytes.size())
        pixelsAt = tableAt + tableBytes;
    const int64_t h = ih.height < 0 ? -int64_t(ih.height) : ih.height;
    size_t length = ih.imageSize;
    // Without a stored size, plain rows are computed from width and depth, while run-length data,
    // whose length cannot be computed, takes the rest of the file.
    if (length == 0) {
        length = ih.compression == kCompressionNone ? size_t(rowBytes(ih.width, ih.bitCount) * h)
                                                    : bytes.size() - pixelsAt;
    }
    if (length == 0 || length > kMaxImageBytes || pixelsAt + length > bytes.size())
        return false;
    out.pixels.assign(bytes.begin() + pixelsAt, bytes.begin() + pixelsAt + length);
    // Stores the length really used, so the header agrees with the pixels even if the file said 0.
    out.info.imageSize = uint32_t(length);
    return true;
}

// Overwrites only the two sizes in its own copy of the header. The colour count is written as
// given, so the caller must make it fit the table. A table of 1024 bytes and 32 pixel bytes give
// offset 1078 and file size 1110.
std::vector<uint8_t> buildBmpFile(BmpInfoHeader info, std::span<const uint8_t> colourTable,
                                  std::span<const uint8_t> pixels)
{
    info.size = kInfoHeaderSize;
    info.imageSize = uint32_t(pixels.size());
    BmpFileHeader fh;
    fh.pixelOffset = uint32_t(kFileHeaderSize + kInfoHeaderSize + colourTable.size());
    fh.fileSize = uint32_t(fh.pixelOffset + pixels.size());
    std::vector<uint8_t> file(fh.fileSize);
    fh.write(file.data());
    info.write(file.data() + kFileHeaderSize);
    // An empty span may hold a null pointer, which memcpy must not be given even for a length of
    // 0.
    if (!colourTable.empty())
        std::memcpy(file.data() + kFileHeaderSize + kInfoHeaderSize, colourTable.data(),
                    colourTable.size());
    if (!pixels.empty())
        std::memcpy(file.data() + fh.pixelOffset, pixels.data(), pixels.size());
    return file;
}

}  // namespace tiles
