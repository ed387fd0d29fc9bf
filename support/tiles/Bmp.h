// The Windows bitmap layout shared by every reader and writer of pictures in this system:
// little-endian helpers, the 14-byte file header, the 40-byte info header, the combined
// sixteen-field header record of the chart preparation tools, row sizes, and the conversion of
// a device-independent bitmap (info header, colour table, pixel bytes) into 32-bit pixels.
//
// Plain C++ without Qt, so that the conversion can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tiles {

// ---- little-endian access ----------------------------------------------------------------
inline uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t getI32(const uint8_t* p) { return int32_t(getU32(p)); }
inline int16_t getI16(const uint8_t* p) { return int16_t(getU16(p)); }
inline void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void putU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

constexpr uint16_t kMagicBM = 0x4D42;  // "BM"
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionBitfields = 3;  // 16 or 32 bits, colour masks instead of a table

// The 14-byte bitmap file header.
struct BmpFileHeader {
    uint16_t type = kMagicBM;
    uint32_t fileSize = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint32_t pixelOffset = 0;

    static BmpFileHeader parse(const uint8_t* p14);
    void write(uint8_t* p14) const;
};

// The 40-byte bitmap information header.
struct BmpInfoHeader {
    uint32_t size = kInfoHeaderSize;
    int32_t width = 0;
    int32_t height = 0;  // > 0 rows stored bottom-up, < 0 top-down
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = kCompressionNone;
    uint32_t imageSize = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;

    static BmpInfoHeader parse(const uint8_t* p40);
    void write(uint8_t* p40) const;
};

// The sixteen header fields as the chart preparation tools keep them (2-byte fields as 16-bit
// numbers, all others as signed 32-bit numbers), in file order.
struct BmpHeader {
    uint16_t type = 0;
    int32_t fileSize = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    int32_t dataOffset = 0;
    int32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    int32_t compression = 0;
    int32_t imageSize = 0;
    int32_t xResolution = 0;
    int32_t yResolution = 0;
    int32_t colourCount = 0;
    int32_t importantColours = 0;

    static constexpr int kBytes = 54;
    static BmpHeader parse(const uint8_t* p54);
    void write(uint8_t* p54) const;
};

// Bytes of one stored row, padded to a multiple of 4.
constexpr int64_t rowBytes(int64_t width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}
constexpr int64_t rowBytes8(int64_t w) { return ((w + 3) / 4) * 4; }
constexpr int64_t rowBytes4(int64_t w) { return (((w + 1) / 2 + 3) / 4) * 4; }
constexpr int64_t rowBytes24(int64_t w) { return rowBytes(w, 24); }

// Largest picture side and pixel data this system reads. Chart tiles are 512 x 512 pixels; the
// help, inland and catalogue pictures are at most a few thousand pixels a side.
constexpr int32_t kMaxPictureSide = 8192;
constexpr uint32_t kMaxImageBytes = 64u * 1024u * 1024u;
#ifndef HELM_MAX_PICTURE_PIXELS
#define HELM_MAX_PICTURE_PIXELS (int64_t(4096) * 4096)
#endif
constexpr int64_t kMaxPicturePixels = HELM_MAX_PICTURE_PIXELS;

// Whether a plain bitmap of this depth and compression is one dibToRgb converts.
bool dibKindReadable(uint16_t bitCount, uint32_t compression);

// Whether width and height lie within the limits above (height may be negative = top-down).
bool pictureSizeAllowed(int64_t width, int64_t height);

// Result of turning a device-independent bitmap into pixels.
enum class DibStatus {
    Ok,
    BadSize,         // width or height 0, negative width, beyond the limits, or no memory
    Unsupported,     // bit depth / compression pair not handled (for example RLE4)
    RowsMissing,     // uncompressed pixel data shorter than the rows need
};

// Pixels as 0xAARRGGBB (alpha 255), top row first, width * height values.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Converts a device-independent bitmap into pixels, as the system's conversion of such bitmaps
// into a display bitmap does: 1, 4, 8 bits with colour table, 16 (5-5-5), 24 and 32 bits
// uncompressed, 16 and 32 bits with colour masks, and 8 bits run-length coded. colourTable
// holds blue, green, red, 0 per entry; pixels whose index lies beyond the table come out black,
// as do pixels that run-length data leaves unset. For colour masks it holds the red, green and
// blue masks (three 32-bit numbers) as a bitmap file keeps them behind a 40-byte info header.
DibStatus dibToRgb(const BmpInfoHeader& info, std::span<const uint8_t> colourTable,
                   std::span<const uint8_t> pixels, RgbPicture& out);

// A whole bitmap file parsed from memory (a writer's input: the tile tool and the tests).
// Honours info headers longer than 40 bytes and the pixel offset of the file header.
struct BmpFile {
    BmpFileHeader fileHeader;
    BmpInfoHeader info;          // the first 40 bytes of the info header; size as in the file
    std::vector<uint8_t> colourTable;  // entries of 4 bytes
    std::vector<uint8_t> pixels;       // image-size bytes (computed for uncompressed files
                                       // whose image size field is 0)
};
// false for anything that is not a readable "BM" file.
bool parseBmpFile(std::span<const uint8_t> bytes, BmpFile& out);
// Writes a plain bitmap file with a 40-byte info header, colour table and pixels; file size
// and pixel offset are computed.
std::vector<uint8_t> buildBmpFile(BmpInfoHeader info, std::span<const uint8_t> colourTable,
                                  std::span<const uint8_t> pixels);

}  // namespace tiles
