// File operations shared by the bitmap tools: the header record, the palette and partial rows
// of an open bitmap file. Each returns 0 on success and 1 on failure unless said otherwise.
// Rows are addressed by y counted from the top of the picture; x and counts are pixels, also
// for 4-bit pictures (whose neighbouring pixels in the same byte are kept).
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>

#include "support/tiles/Bmp.h"

namespace rasterkit {

using tiles::BmpHeader;

// Largest width and height the tools work on.
constexpr int32_t kMaxSide = 65536;

// Largest image size and file size that the signed 32-bit header fields hold.
constexpr int64_t kMaxFieldBytes = INT32_MAX;

// True when imageBytes of pixel data behind dataOffset bytes of headers and palette give an
// image size and a file size that the header fields hold (sides up to kMaxSide can reach
// 4 GiB and more).
inline bool sizeFieldsHold(int64_t dataOffset, int64_t imageBytes)
{
    return dataOffset >= 0 && imageBytes >= 0 && imageBytes <= kMaxFieldBytes - dataOffset;
}

// A file handle that closes itself.
struct OpenFile {
    std::FILE* f = nullptr;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (f)
            std::fclose(f);
    }
};

// An open bitmap file with its header and where its rows are.
struct BmpFileRef {
    std::FILE* f = nullptr;
    BmpHeader h;
    int64_t length = 0;   // file length when the header was read
};

int64_t rowBytesOf(const BmpHeader& h);  // RowBytes4 or RowBytes8 of the width
int64_t absHeight(const BmpHeader& h);

// Reads the sixteen header fields; a colour count of 0 becomes 256 (8 bits) or 16 (4 bits).
// Fails without an open file or when the 54 bytes are not there.
int ReadBmpHeader(BmpFileRef& file);
int WriteBmpHeader(const BmpHeader& h, std::FILE* f);
// Colour-count entries (at most 256) from offset 14 + info size. Always 0.
int ReadPalette(const BmpHeader& h, std::FILE* f, uint8_t* table1024);
int WritePalette(const BmpHeader& h, std::FILE* f, const uint8_t* table1024);

// Width, height, image size and file size (data offset + image size). Always 0.
int SetBmpSize8(BmpHeader& h, int32_t w, int32_t h2);
int SetBmpSize4(BmpHeader& h, int32_t w, int32_t h2);

// Writes height rows of RowBytes(width) bytes of value from the data offset on (4 bits: both
// halves of every byte carry the value).
int FillRows8(const BmpHeader& h, std::FILE* f, uint8_t value);
int FillRows4(const BmpHeader& h, std::FILE* f, uint8_t value);

// File position of pixel x of row y: from the data offset when the rows fit behind it,
// otherwise counted from the end of the file. -1 when the row does not exist.
int64_t rowPosition(const BmpFileRef& file, int64_t y);

// Reads min(count, width - x) pixels from pixel x of row y into buffer from its start.
int ReadRowPart8(const BmpFileRef& file, int32_t x, int32_t y, int32_t count, uint8_t* buffer);
int ReadRowPart4(const BmpFileRef& file, int32_t x, int32_t y, int32_t count, uint8_t* buffer);
// Writes count pixels of buffer (from its start) at pixel x of row y.
int WriteRowPart8(const BmpFileRef& file, int32_t x, int32_t y, int32_t count,
                  const uint8_t* buffer);
int WriteRowPart4(const BmpFileRef& file, int32_t x, int32_t y, int32_t count,
                  const uint8_t* buffer);

// 4-bit pixel access inside a packed row (left pixel in the high half).
inline uint8_t nibbleAt(const uint8_t* row, int64_t i)
{
    return (i & 1) ? (row[i >> 1] & 0x0F) : (row[i >> 1] >> 4);
}
inline void setNibble(uint8_t* row, int64_t i, uint8_t v)
{
    uint8_t& b = row[i >> 1];
    b = (i & 1) ? uint8_t((b & 0xF0) | (v & 0x0F)) : uint8_t((b & 0x0F) | (v << 4));
}

bool seekTo(std::FILE* f, int64_t pos);

}  // namespace rasterkit
