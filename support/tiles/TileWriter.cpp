/*
 * Builds tile and palette files in memory and returns them as byte vectors. A parsed bitmap enters
 * through encodeTileFromBmp, which passes the bitmap kinds on with their pixels unchanged and
 * brings 8-bit pictures into bottom-up, run-length coded form for encodeQ2. Enciphered headers are
 * first filled in plain form and then enciphered in place, so every field must be set before the
 * cipher runs. The magic bytes, colour table and pixels stay plain.
 */
#include "support/tiles/TileWriter.h"

#include <algorithm>
#include <cstring>

#include "support/tiles/Rle8.h"

namespace tiles {

std::vector<uint8_t> encodeRle8Picture(int32_t width, int32_t height,
                                       std::span<const uint8_t> rows)
{
    std::vector<uint8_t> out;
    // A coded picture holds at least the two end bytes, so an empty result can only mean refusal.
    if (width < 0 || height <= 0)
        return out;
    const int64_t stride = rowBytes8(width);
    if (int64_t(rows.size()) < stride * height)
        return out;
    std::vector<uint8_t> coded;
    for (int64_t r = 0; r < height; ++r) {
        const uint8_t* row = rows.data() + r * stride;
        // The row coder is given no buffer size, so the buffer must first be sized for this same
        // row and width.
        coded.resize(size_t(rle8RowSize(row, width)));
        encodeRle8Row(row, width, coded.data());
        out.insert(out.end(), coded.begin(), coded.end());
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

std::vector<uint8_t> encodeQ2(int32_t width, int32_t height, std::span<const uint8_t> rle8,
                              const TileHeaderCipher& cipher, const Q2Extras& x)
{
    std::vector<uint8_t> file(26 + rle8.size());
    file[0] = 'Q';
    file[1] = '2';
    uint8_t* h = file.data() + 2;
    const uint32_t size = uint32_t(rle8.size());
    putU32(h, x.a);
    putU16(h + 4, x.b);
    putU16(h + 6, x.c);
    putU32(h + 8, size);
    putU32(h + 12, uint32_t(width));
    putU32(h + 16, uint32_t(height));
    // Summed from the plain values, modulo 2^32. With the default extras, 100 coded bytes and a 16
    // x 8 picture it is 131073 + 512 + 512 + 100 + 16 + 8 = 132221.
    putU32(h + 20, x.a + x.b + x.c + size + uint32_t(width) + uint32_t(height));
    cipher.encipherBlocks(h, 3);
    if (!rle8.empty())
        std::memcpy(file.data() + 26, rle8.data(), rle8.size());
    return file;
}

std::vector<uint8_t> encodeBitmapKind(TileKind kind, BmpInfoHeader info,
                                      std::span<const uint8_t> colourTable,
                                      std::span<const uint8_t> pixels,
                                      const TileHeaderCipher& cipher, uint64_t q4Prefix)
{
    const size_t headerBytes = kind == TileKind::Q4 ? 48 : kInfoHeaderSize;
    info.size = kInfoHeaderSize;
    info.clrUsed = uint32_t(colourTable.size() / 4);
    info.imageSize = uint32_t(pixels.size());
    BmpFileHeader fh;
    // The first letter sits in the low byte because the number is stored little-endian.
    fh.type = kind == TileKind::Q3 ? uint16_t('Q' | ('3' << 8))
        : kind == TileKind::Q4     ? uint16_t('Q' | ('4' << 8))
                                   : kMagicBM;
    // With 256 colours this gives 14 + 40 + 1024 = 1078, or 1086 for the longer "Q4" header.
    fh.pixelOffset = uint32_t(kFileHeaderSize + headerBytes + colourTable.size());
    fh.fileSize = uint32_t(fh.pixelOffset + pixels.size());
    std::vector<uint8_t> file(fh.fileSize);
    fh.write(file.data());
    uint8_t* hdr = file.data() + kFileHeaderSize;
    if (kind == TileKind::Q4) {
        // Lowest byte first: the default prefix starts with 0x34.
        for (int i = 0; i < 8; ++i)
            hdr[i] = uint8_t(q4Prefix >> (8 * i));
        info.write(hdr + 8);
        // Six 8-byte blocks cover the prefix and the info header together.
        cipher.encipherBlocks(hdr, 6);
    } else {
        info.write(hdr);
        if (kind == TileKind::Q3)
            cipher.encipherBlocks(hdr, 5);
    }
    if (!colourTable.empty())
        std::memcpy(hdr + headerBytes, colourTable.data(), colourTable.size());
    if (!pixels.empty())
        std::memcpy(file.data() + fh.pixelOffset, pixels.data(), pixels.size());
    return file;
}

std::vector<uint8_t> encodeTileFromBmp(TileKind kind, const BmpFile& bmp,
                                       const TileHeaderCipher& cipher)
{
    const BmpInfoHeader& ih = bmp.info;
    if (kind == TileKind::Q3 || kind == TileKind::Q4 || kind == TileKind::BM)
        return encodeBitmapKind(kind, ih, bmp.colourTable, bmp.pixels, cipher);
    if (kind != TileKind::Q2 || ih.bitCount != 8)
        return {};
    // Pixels already coded are taken as they are; top-down ones are refused, since the row swap
    // below needs rows of fixed length.
    if (ih.compression == kCompressionRle8)
        return ih.height > 0 ? encodeQ2(ih.width, ih.height, bmp.pixels, cipher)
                             : std::vector<uint8_t>{};
    if (ih.compression != kCompressionNone)
        return {};
    // Widened before negating, because the lowest 32-bit height has no positive 32-bit
    // counterpart.
    const int64_t h = ih.height < 0 ? -int64_t(ih.height) : ih.height;
    const int64_t stride = rowBytes8(ih.width);
    if (int64_t(bmp.pixels.size()) < stride * h)
        return {};
    std::vector<uint8_t> rows(bmp.pixels.begin(), bmp.pixels.begin() + stride * h);
    if (ih.height < 0) {
        // Swaps rows from the outside inwards; of five rows, 0 and 4, then 1 and 3 change places
        // and row 2 stays.
        for (int64_t r = 0; r < h / 2; ++r)
            std::swap_ranges(rows.begin() + r * stride, rows.begin() + (r + 1) * stride,
                             rows.begin() + (h - 1 - r) * stride);
    }
    return encodeQ2(ih.width, int32_t(h), encodeRle8Picture(ih.width, int32_t(h), rows), cipher);
}

std::vector<uint8_t> encodePaletteFile(std::span<const uint8_t> entries)
{
    // An incomplete last entry is dropped: 10 bytes give 2 entries and a 14-byte file.
    const size_t n = std::min<size_t>(entries.size() / 4, 256);
    std::vector<uint8_t> file(6 + n * 4, 0);
    file[0] = 'Q';
    file[1] = 'P';
    putU16(file.data() + 2, uint16_t(n));
    if (n)
        std::memcpy(file.data() + 6, entries.data(), n * 4);
    return file;
}

}  // namespace tiles
