/*
 * Checks the conversion of bitmap data to RGB pixels and the parsing of whole BMP files. The
 * parameterised test builds a picture for a given depth and compression, writes it to a temporary
 * file, and compares what dibToRgb makes of the parts in memory with what Qt reads from the file.
 * The remaining tests hand small, fixed inputs to dibToRgb or parseBmpFile, where the right pixels
 * or the reason for refusal can be worked out by hand. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

#include "support/tiles/Bmp.h"
#include "support/tiles/TileWriter.h"
#include "tiles/TileTestHelpers.h"

using namespace tiles;
using tiletest::Picture8;

namespace {

struct DepthCase {
    int bits;
    // 0 is uncompressed, 1 is RLE8 and 3 is bit fields, where masks say which bits hold each
    // channel.
    uint32_t compression;
    int height;  // negative: top-down
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DepthCase; without it a failing case is shown as raw bytes.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.bits << " bits, compression " << c.compression << ", height " << c.height; }

class DibConversion : public ::testing::TestWithParam<DepthCase> {};

// Our conversion and Qt's own bitmap reader agree on every pixel.
TEST_P(DibConversion, MatchesQtReader)
{
    const DepthCase dc = GetParam();
    // An odd width exercises partial bytes and row padding: 37 pixels end inside a byte at 1 and 4
    // bits, and at 24 bits take 111 bytes, padded to 112.
    const int w = 37;
    const int h = dc.height < 0 ? -dc.height : dc.height;
    // The seed depends only on the case, so a failure comes back with the same pixels; 24 bits and
    // 5 rows give 2405.
    std::mt19937 rng(uint32_t(dc.bits * 100 + h));
    BmpInfoHeader ih;
    ih.width = w;
    ih.height = dc.height;
    ih.bitCount = uint16_t(dc.bits);
    ih.compression = dc.compression;
    std::vector<uint8_t> table;
    if (dc.bits <= 8) {
        table = tiletest::distinctTable();
        // Four bytes for each possible index: 8 bytes at 1 bit, 1024 at 8 bits. No pixel value can
        // then fall outside the table.
        table.resize(size_t(4) << dc.bits);
        ih.clrUsed = uint32_t(1) << dc.bits;
    } else if (dc.compression == kCompressionBitfields) {
        // Red, green, blue masks: 5-6-5 for 16 bits, a layout other than the plain one for 32.
        const uint32_t m16[3] = {0xF800, 0x07E0, 0x001F}, m32[3] = {0x000000FF, 0xFF000000, 0x00FF0000};
        // The three masks travel in the place of the colour table, four bytes each.
        table.resize(12);
        for (int k = 0; k < 3; ++k)
            putU32(table.data() + 4 * k, dc.bits == 16 ? m16[k] : m32[k]);
    }
    std::vector<uint8_t> pixels;
    // Random bytes would not form a valid RLE8 stream, so this case encodes a real picture;
    // uncompressed pixels may hold any byte values.
    if (dc.compression == kCompressionRle8) {
        const Picture8 p = tiletest::randomPicture(w, h, 99);
        pixels = encodeRle8Picture(w, h, p.storedRows());
    } else {
        pixels.resize(size_t(rowBytes(w, dc.bits) * h));
        for (uint8_t& b : pixels)
            b = uint8_t(rng());
    }
    const std::vector<uint8_t> file = buildBmpFile(ih, table, pixels);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.bmp");
    ASSERT_TRUE(tiletest::writeFile(path, file));
    const QImage qt(path, "BMP");
    ASSERT_FALSE(qt.isNull());

    RgbPicture ours;
    ASSERT_EQ(dibToRgb(ih, table, pixels, ours), DibStatus::Ok);
    ASSERT_EQ(ours.width, w);
    ASSERT_EQ(ours.height, h);
    // Channels of fewer than 8 bits may differ in the bits they lack: Qt widens them by
    // shifting, the conversion by repeating their bits (white stays white).
    const int tolerance = dc.bits == 16 ? 7 : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Our pixels lie top row first and without padding, whatever the sign of the height,
            // so the index matches Qt's x and y.
            const uint32_t a = ours.pixels[size_t(y) * w + x];
            const QRgb b = qt.pixel(x, y);
            // The largest difference of the three colour channels counts; alpha is not compared.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            ASSERT_LE(d, tolerance) << "bits " << dc.bits << " at " << x << "," << y;
        }
}

// Negative heights appear only with uncompressed and bit-field pictures, because dibToRgb refuses
// top-down RLE8.
INSTANTIATE_TEST_SUITE_P(Depths, DibConversion,
                         ::testing::Values(DepthCase{1, 0, 9}, DepthCase{4, 0, 9},
                                           DepthCase{8, 0, 9}, DepthCase{24, 0, 9},
                                           DepthCase{32, 0, 9}, DepthCase{8, 1, 9},
                                           DepthCase{8, 0, -9}, DepthCase{24, 0, -5},
                                           DepthCase{16, 0, 9}, DepthCase{16, 3, 9},
                                           DepthCase{32, 3, 9}, DepthCase{16, 3, -5}));

TEST(Dib, RefusedPictures)
{
    struct Case {
        const char* name;
        int32_t w, h;
        uint16_t bits;
        uint32_t compression;
        // Except in the case of missing rows, the data is long enough for the 4 x 4 pictures: even
        // 32 bits need just 64 bytes. For 8 bits 16 bytes are needed, so 15 are one too few.
        size_t bytes;
        DibStatus expected;
    };
    const Case cases[] = {
        {"RLE4", 4, 4, 4, 2, 64, DibStatus::Unsupported},
        {"bit fields without their masks", 4, 4, 32, 3, 64, DibStatus::Unsupported},
        {"bit fields of 24 bits", 4, 4, 24, 3, 64, DibStatus::Unsupported},
        {"12 bits", 4, 4, 12, 0, 64, DibStatus::Unsupported},
        {"RLE8 top-down", 4, -4, 8, 1, 64, DibStatus::Unsupported},
        {"RLE8 with 4 bits", 4, 4, 4, 1, 64, DibStatus::Unsupported},
        {"rows missing", 4, 4, 8, 0, 15, DibStatus::RowsMissing},
        {"width 0", 0, 4, 8, 0, 64, DibStatus::BadSize},
        {"height 0", 4, 0, 8, 0, 64, DibStatus::BadSize},
        {"negative width", -4, 4, 8, 0, 64, DibStatus::BadSize},
        {"too wide", kMaxPictureSide + 1, 1, 8, 0, 70000, DibStatus::BadSize},
    };
    for (const Case& c : cases) {
        BmpInfoHeader ih;
        ih.width = c.w;
        ih.height = c.h;
        ih.bitCount = c.bits;
        ih.compression = c.compression;
        const std::vector<uint8_t> pixels(c.bytes, 1);
        RgbPicture out;
        // The empty table is what leaves the 32-bit bit-field case without masks.
        EXPECT_EQ(dibToRgb(ih, {}, pixels, out), c.expected) << c.name;
    }
}

// Channels narrower than 8 bits are widened over the whole range: white stays white.
TEST(Dib, NarrowChannelsReachFullBrightness)
{
    BmpInfoHeader ih;
    ih.width = 2;
    ih.height = 1;
    ih.bitCount = 16;
    const std::vector<uint8_t> pixels = {0xFF, 0x7F, 0x10, 0x42};   // 5-5-5: white; 16, 16, 16
    RgbPicture out;
    ASSERT_EQ(dibToRgb(ih, {}, pixels, out), DibStatus::Ok);
    EXPECT_EQ(out.pixels[0], 0xFFFFFFFFu);
    // Five bits 10000 are widened by repeating their top bits: 10000100, which is 0x84. Shifting
    // alone would give 0x80, and would turn white into 0xF8.
    EXPECT_EQ(out.pixels[1], 0xFF848484u);
}

TEST(Dib, IndicesBeyondTheColourTableAreBlack)
{
    BmpInfoHeader ih;
    ih.width = 2;
    ih.height = 1;
    ih.bitCount = 8;
    // A single entry, stored as blue, green, red and a spare byte, so index 0 becomes red 30,
    // green 20, blue 10. Index 5 has no entry and must give opaque black instead of reading past
    // the table.
    const std::vector<uint8_t> table = {10, 20, 30, 0};
    // Two pixels and two bytes of padding to fill the row to four bytes.
    const std::vector<uint8_t> pixels = {0, 5, 0, 0};
    RgbPicture out;
    ASSERT_EQ(dibToRgb(ih, table, pixels, out), DibStatus::Ok);
    EXPECT_EQ(out.pixels[0], 0xFF1E140Au);
    EXPECT_EQ(out.pixels[1], 0xFF000000u);
}

// Bitmaps from most tools carry a 108- or 124-byte info header and a pixel offset that leaves
// a gap; both are honoured.
TEST(BmpFileParse, LongInfoHeaderAndPixelOffset)
{
    const Picture8 p = tiletest::randomPicture(10, 6, 3);
    const std::vector<uint8_t> rows = p.storedRows();
    // File header, info header, 256 table entries and a gap of 6 bytes come before the rows. A
    // parser that assumed the rows follow the table would start at 1162 instead of 1168.
    std::vector<uint8_t> file(14 + 124 + 1024 + 6 + rows.size(), 0);
    BmpInfoHeader ih = p.info();
    ih.size = 124;
    ih.imageSize = 0;  // allowed for uncompressed pictures
    ih.write(file.data() + 14);
    std::copy(p.table.begin(), p.table.end(), file.begin() + 14 + 124);
    BmpFileHeader fh;
    fh.pixelOffset = uint32_t(14 + 124 + 1024 + 6);
    fh.fileSize = uint32_t(file.size());
    fh.write(file.data());
    std::copy(rows.begin(), rows.end(), file.begin() + fh.pixelOffset);

    BmpFile bmp;
    ASSERT_TRUE(parseBmpFile(file, bmp));
    EXPECT_EQ(bmp.colourTable, p.table);
    EXPECT_EQ(bmp.pixels, rows);
    // The header said 0, so the parser must have filled in the real length of the rows.
    EXPECT_EQ(bmp.info.imageSize, rows.size());

    file[0] = 'X';
    EXPECT_FALSE(parseBmpFile(file, bmp));
    EXPECT_FALSE(parseBmpFile(std::span<const uint8_t>(file.data(), 30), bmp));
}

}  // namespace
