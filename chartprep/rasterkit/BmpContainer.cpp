// The bitmap container: small 8-bit bitmaps collected into one large 8-bit bitmap whose pixel
// rows live in a working file until the container is saved. One container at a time.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chartprep/rasterkit/BmpFileOps.h"
#include "chartprep/rasterkit/RasterKit4.h"

using namespace rasterkit;

namespace {

// State kept between the exported calls: Init opens it, InsertBmp may follow as often as needed,
// Save writes a copy and leaves it open, and Free closes it. The work handle stays open from Init
// to Free.
struct Container {
    bool open = false;
    // Set by the first bitmap that is accepted; Save refuses a container without a palette.
    bool paletteTaken = false;
    std::string workPath;
    std::FILE* work = nullptr;
    BmpHeader header;
    uint8_t palette[1024];
};

// Created at the first call and shared by the exported functions without a lock, so callers on
// several threads have to take turns.
Container& container()
{
    static Container c;
    return c;
}

}  // namespace

extern "C" int32_t BmpContainer_Init(int32_t width, int32_t height, const char* workFile)
{
    Container& c = container();
    if (c.open)
        return -1;
    // 1078 is 54 header bytes plus 256 palette entries of 4 bytes, the place where the pixels
    // start in the saved file.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !workFile
        || !sizeFieldsHold(1078, tiles::rowBytes8(width) * int64_t(height)))
        return -2;
    c.workPath = workFile;
    BmpHeader& h = c.header;
    h = BmpHeader{};
    h.type = tiles::kMagicBM;
    h.dataOffset = 1078;
    h.infoSize = 40;
    h.width = width;
    // Positive, so the rows are kept bottom-up; InsertBmp turns its row numbers round accordingly.
    h.height = height;
    h.planes = 1;
    h.bitCount = 8;
    h.compression = 0;
    h.imageSize = int32_t(tiles::rowBytes8(width) * height);
    h.fileSize = h.imageSize + 1078;
    h.colourCount = 256;
    h.importantColours = 256;
    // White until a bitmap supplies its colours. Entries that a shorter palette does not cover
    // stay white.
    for (int i = 0; i < 256; ++i) {
        c.palette[i * 4] = 255;
        c.palette[i * 4 + 1] = 255;
        c.palette[i * 4 + 2] = 255;
        c.palette[i * 4 + 3] = 0;
    }
    // The working file holds bare rows without a header, all of index 0 at first. Giving it the
    // full size now lets InsertBmp overwrite at any row, and places that no bitmap covers keep
    // index 0.
    std::vector<uint8_t> row(size_t(tiles::rowBytes8(width)), 0);
    std::FILE* f = std::fopen(workFile, "wb");
    if (!f)
        return -3;
    for (int32_t r = 0; r < height; ++r) {
        if (std::fwrite(row.data(), 1, row.size(), f) != row.size()) {
            std::fclose(f);
            return -4;
        }
    }
    std::fclose(f);
    // Reopened without truncation for both directions: InsertBmp writes through this handle and
    // Save reads through it.
    c.work = std::fopen(workFile, "r+b");
    if (!c.work)
        return -5;
    c.paletteTaken = false;
    // Set last, so an Init that failed on the way leaves the container closed and can be called
    // again.
    c.open = true;
    return 0;
}

extern "C" int32_t BmpContainer_InsertBmp(const char* bitmap, int32_t x, int32_t y)
{
    Container& c = container();
    if (!c.open)
        return -1;
    OpenFile in;
    in.f = bitmap ? std::fopen(bitmap, "rb") : nullptr;
    if (!in.f)
        return -2;
    BmpFileRef src{in.f, {}, 0};
    if (ReadBmpHeader(src) != 0)
        return -3;
    // The checks run on, and the last one that fails decides the code: a 4-bit bitmap at a
    // negative x gives -7, not -5.
    int32_t code = 0;
    if (src.h.type != tiles::kMagicBM)
        code = -4;
    if (src.h.bitCount != 8)
        code = -5;
    if (src.h.compression != 0)
        code = -6;
    if (x < 0 || y < 0)
        code = -7;
    if (code != 0)
        return code;
    if (src.h.width < 0 || src.h.width > kMaxSide || absHeight(src.h) > kMaxSide)
        return -5;
    // Only a bitmap that is taken gives the container its palette.
    if (!c.paletteTaken) {
        // Later bitmaps are copied as plain indices with no colour matching, so they show the
        // right colours only if they share this palette.
        ReadPalette(src.h, in.f, c.palette);
        c.paletteTaken = true;
    }
    std::vector<uint8_t> row;
    try {
        row.resize(size_t(tiles::rowBytes8(src.h.width)));
    } catch (const std::bad_alloc&) {
        return -8;
    }
    // Clips at the lower and right edge: 240 rows at y = 900 in a container 1000 high leave 100. A
    // bitmap wholly outside counts as success, although it may have supplied the palette.
    const int64_t rows = std::min<int64_t>(absHeight(src.h), int64_t(c.header.height) - y);
    const int64_t columns = std::min<int64_t>(src.h.width, int64_t(c.header.width) - x);
    if (rows <= 0 || columns <= 0)
        return 0;
    const int64_t rb = tiles::rowBytes8(c.header.width);
    for (int64_t r = 0; r < rows; ++r) {
        if (ReadRowPart8(src, 0, int32_t(r), src.h.width, row.data()) != 0)
            code = -9;
        // Picture row y + r counted from the bottom. In a container 1000 high, row 0 is stored as
        // row 999, the last in the file.
        const int64_t pos = (int64_t(c.header.height) - 1 - (y + r)) * rb + x;
        if (!seekTo(c.work, pos)) {
            code = -10;
            continue;
        }
        // Writes just the visible columns, so pixels to the left and right from earlier bitmaps
        // remain.
        std::fwrite(row.data(), 1, size_t(columns), c.work);
    }
    // Hands the rows to the file. C also requires a flush or a seek between writing and reading on
    // one handle, and Save reads from this one.
    std::fflush(c.work);
    return code;
}

extern "C" int32_t BmpContainer_Save(const char* destination)
{
    Container& c = container();
    if (!c.open)
        return -1;
    if (!c.paletteTaken)
        return -2;
    OpenFile out;
    out.f = destination ? std::fopen(destination, "wb") : nullptr;
    if (!out.f)
        return -3;
    // A failure does not end the saving at once; the code returned is that of the last step that
    // failed.
    int32_t code = 0;
    if (WriteBmpHeader(c.header, out.f) != 0)
        code = -4;
    if (WritePalette(c.header, out.f, c.palette) != 0)
        code = -5;
    std::vector<uint8_t> row;
    try {
        row.resize(size_t(tiles::rowBytes8(c.header.width)));
    } catch (const std::bad_alloc&) {
        return -6;
    }
    if (!seekTo(out.f, 1078))
        return -7;
    if (!seekTo(c.work, 0))
        return -8;
    // The rows can be copied in file order, padding included, because the working file already has
    // the layout of the bitmap's pixel data.
    for (int32_t r = 0; r < c.header.height; ++r) {
        if (std::fread(row.data(), 1, row.size(), c.work) != row.size())
            code = -9;
        if (std::fwrite(row.data(), 1, row.size(), out.f) != row.size())
            code = -10;
    }
    return code;
}

extern "C" int32_t BmpContainer_Free()
{
    Container& c = container();
    if (!c.open)
        return 0;
    // Closed before the path is opened again below, so that no buffered rows are written after the
    // file has been emptied.
    if (c.work)
        std::fclose(c.work);
    c.work = nullptr;
    if (std::FILE* f = std::fopen(c.workPath.c_str(), "wb"))  // truncated; the file stays
        std::fclose(f);
    c.open = false;
    c.paletteTaken = false;
    return 0;
}
