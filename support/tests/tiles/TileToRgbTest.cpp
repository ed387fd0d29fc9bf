/*
 * Writes pictures to files in a temporary folder and checks the texture that TileToRgb returns for
 * them: three bytes per pixel in the order red, green, blue, rows bottom-up, with a header
 * describing the result. Expected colours come from the source picture, so codec results are not
 * compared with themselves. A picture that goes beyond 512 on at most one side must come back as
 * 512 x 512, one that does so on both sides in its own size.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileWriter.h"
#include "tiles/TileTestHelpers.h"

using namespace tiles;
using tiletest::Picture8;

namespace {

class TileToRgbTest : public ::testing::Test {
protected:
    // The file name is always the same, so a second call in one test replaces the picture of the
    // first. The kind has no influence on the name: a "Q3" file is called t.bmp too.
    std::string tileFile(const Picture8& p, TileKind kind = TileKind::BM)
    {
        const TileHeaderCipher cipher(defaultTileKey());
        const std::string path = tiletest::local(dir_.filePath("t.bmp"));
        EXPECT_TRUE(tiletest::writeFile(QString::fromStdString(path),
                                        encodeBitmapKind(kind, p.info(), p.table, p.storedRows(), cipher)));
        return path;
    }
    // Texture pixel (x, y), y counted from the top.
    static std::array<uint8_t, 3> texel(const std::vector<uint8_t>& tex, int w, int h, int x, int y)
    {
        const size_t stride = size_t(rowBytes24(w));
        // The texture holds its bottom row first, so y = 0 lies in the last row, h - 1.
        const uint8_t* p = tex.data() + size_t(h - 1 - y) * stride + size_t(x) * 3;
        return {p[0], p[1], p[2]};
    }
    static std::array<uint8_t, 3> rgbOf(const Picture8& p, int x, int y)
    {
        const uint32_t c = p.colour(x, y);
        return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
    }
    QTemporaryDir dir_;
};

TEST_F(TileToRgbTest, FullTileOf24BitsIsReturnedAsRedGreenBlue)
{
    BmpInfoHeader ih;
    ih.width = 512;
    ih.height = 512;
    ih.bitCount = 24;
    // A row takes 512 * 3 = 1536 bytes, already a multiple of 4, so there is no padding to allow
    // for.
    std::vector<uint8_t> pixels(size_t(512 * 512 * 3));
    // i / 1536 is the row number. Without it all rows would be equal, since 1536 is a multiple of
    // 256, and exchanged rows would go unnoticed.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 31 + i / 1536);
    const std::string path = tiletest::local(dir_.filePath("rgb.bmp"));
    ASSERT_TRUE(tiletest::writeFile(QString::fromStdString(path),
                                    encodeBitmapKind(TileKind::BM, ih, {}, pixels, TileHeaderCipher(defaultTileKey()))));
    BmpInfoHeader out;
    const std::vector<uint8_t> tex = TileToRgb(path, &out);
    ASSERT_EQ(tex.size(), 786432u);
    EXPECT_EQ(out.width, 512);
    EXPECT_EQ(out.height, 512);
    EXPECT_EQ(out.imageSize, 786432u);
    // Only the order within a pixel changes; rows stay where they were, as file and texture are
    // both bottom-up.
    for (size_t i = 0; i < tex.size(); i += 3) {
        ASSERT_EQ(tex[i], pixels[i + 2]);
        ASSERT_EQ(tex[i + 1], pixels[i + 1]);
        ASSERT_EQ(tex[i + 2], pixels[i]);
    }
}

// Small, narrow-and-tall and wide-and-short pictures go into the top-left corner of a grey
// 512 x 512 texture; what lies beyond 512 rows or columns is cut off.
TEST_F(TileToRgbTest, SmallerPicturesArePlacedTopLeftAndClipped)
{
    struct Case {
        int w, h;
    };
    // 513 x 511 goes one over the limit on one side and stays one under it on the other; 301 is a
    // width whose stored rows need padding.
    for (const Case c : {Case{256, 256}, Case{301, 600}, Case{700, 100}, Case{1, 1}, Case{513, 511}}) {
        const Picture8 p = tiletest::randomPicture(c.w, c.h, uint32_t(c.w + c.h));
        BmpInfoHeader out;
        const std::vector<uint8_t> tex = TileToRgb(tileFile(p, TileKind::Q3), &out);
        ASSERT_EQ(tex.size(), 786432u) << c.w << "x" << c.h;
        EXPECT_EQ(out.width, 512);
        EXPECT_EQ(out.height, 512);
        EXPECT_EQ(out.imageSize, 786432u);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                const auto expected = (x < c.w && y < c.h) ? rgbOf(p, x, y)
                                                           : std::array<uint8_t, 3>{204, 204, 204};
                ASSERT_EQ(texel(tex, 512, 512, x, y), expected) << c.w << "x" << c.h << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(TileToRgbTest, LargerPicturesAreReturnedWhole)
{
    // Both sides exceed 512 here, unlike 700 x 100 above, which is clipped.
    const Picture8 p = tiletest::randomPicture(600, 520, 2);
    BmpInfoHeader out;
    const std::vector<uint8_t> tex = TileToRgb(tileFile(p), &out);
    ASSERT_EQ(out.width, 600);
    ASSERT_EQ(out.height, 520);
    ASSERT_EQ(tex.size(), size_t(rowBytes24(600) * 520));
    // Two opposite corners are enough to show a flipped picture or a wrong row length.
    EXPECT_EQ(texel(tex, 600, 520, 599, 519), rgbOf(p, 599, 519));
    EXPECT_EQ(texel(tex, 600, 520, 0, 0), rgbOf(p, 0, 0));
}

TEST_F(TileToRgbTest, UnreadableTileGivesNoData)
{
    BmpInfoHeader out;
    const std::string path = tiletest::local(dir_.filePath("t.q2"));
    const Picture8 p = tiletest::randomPicture(8, 8, 2);
    ASSERT_TRUE(tiletest::writeFile(QString::fromStdString(path),
                                    encodeQ2(8, 8, encodeRle8Picture(8, 8, p.storedRows()), TileHeaderCipher(defaultTileKey()))));
    EXPECT_TRUE(TileToRgb(path, &out).empty());
    // Has to be asked before the next call, which may leave a code of its own.
    EXPECT_EQ(ZRM3DLastError(), -109);  // the scene loads no palette
    EXPECT_TRUE(TileToRgb("", &out).empty());
}

}  // namespace
