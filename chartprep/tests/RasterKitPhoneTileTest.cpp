/*
 * Turns one 240 x 240 tile of a 4-bit chart into a file with four grey levels, packed four pixels
 * to a byte. The palettes here get known greys, so that the level of every index can be worked out
 * by hand and compared with the packed bits. Further cases pin down the result codes.
 */
#include "RasterKitTestSupport.h"

namespace {

// 4-bit chart whose first four palette entries are light grey, black, white and dark grey.
IndexedPicture phoneChart()
{
    IndexedPicture p = makePicture(500, 300, 4, 12);
    const uint8_t greys[4] = {170, 0, 255, 85};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            p.table[size_t(i) * 4 + size_t(c)] = greys[i];
    return p;
}

// Levels rank the greys by brightness: 0 is level 0, 85 is 1, 170 is 2 and 255 is 3. Indices above
// 3 count as index 3, dark grey.
uint8_t level(uint8_t index)
{
    const uint8_t levels[4] = {2, 0, 3, 1};
    return levels[std::min<uint8_t>(index, 3)];
}

TEST_F(RasterKitTest, PhoneTileBytes)
{
    const IndexedPicture p = phoneChart();
    const std::string src = write("chart.bmp", p);
    ASSERT_EQ(BenefonTileExtrahieren(src.c_str(), path("t.sbm").c_str(), 2, 1), 0);
    const std::vector<uint8_t> t = readBytes(path("t.sbm"));
    // 60 bytes come before the pixels, then 240 rows of 240 / 4 = 60 bytes.
    ASSERT_EQ(t.size(), 14460u);
    const std::vector<uint8_t> head = {'S', 'B', 'M', '1', 0x54, 0x38, 0, 0, 240, 0, 240, 0,
                                       0, 0, 0, 0, 20, 0, 0, 0};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), t.begin()));
    EXPECT_TRUE(std::all_of(t.begin() + 20, t.begin() + 60, [](uint8_t b) { return b == 0; }));
    // Tile column 2, row 1: 20 columns and 60 rows of chart, the rest the level of index 3.
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 240; ++x) {
            const uint8_t byte = t[60 + size_t(y) * 60 + size_t(x / 4)];
            // The leftmost pixel takes the top two bits: shifts run 6, 4, 2, 0. Rows are stored
            // from the top down, unlike in the bitmap.
            const uint8_t got = (byte >> (6 - 2 * (x % 4))) & 3;
            const int sx = 480 + x, sy = 240 + y;
            const uint8_t want = (sx < 500 && sy < 300) ? level(p.at(sx, sy)) : level(3);
            ASSERT_EQ(got, want) << x << "," << y;
        }
    }
}

TEST_F(RasterKitTest, PhoneTileResults)
{
    const std::string src = write("chart.bmp", phoneChart());
    const std::string eight = write("eight.bmp", makePicture(300, 300, 8, 1));
    std::vector<uint8_t> rle = phoneChart().file();
    tiles::putU32(&rle[30], 2);
    writeBytes(path("rle.bmp"), rle);
    writeBytes(path("short.bmp"), {'B', 'M'});
    struct Case {
        const char* name;
        std::string src;
        int col, row;
        int32_t result;
    };
    // A 500 x 300 chart has columns 0 to 2 and rows 0 to 1, partly filled tiles included, so
    // column 3 and row 2 are the first refused.
    const Case cases[] = {
        {"missing", path("none.bmp"), 0, 0, 1},
        {"header short", path("short.bmp"), 0, 0, 2},
        {"coded", path("rle.bmp"), 0, 0, 3},
        {"8 bits", eight, 0, 0, 4},
        {"column 3", src, 3, 0, 5},
        {"row 2", src, 0, 2, 5},
        {"negative column", src, -1, 0, 5},
        {"negative row", src, 0, -1, 5},
        {"first tile", src, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BenefonTileExtrahieren(c.src.c_str(), path("t.sbm").c_str(), c.col, c.row), c.result) << c.name;
    // A destination that cannot be created shares result 1 with a missing source.
    EXPECT_EQ(BenefonTileExtrahieren(src.c_str(), path("no/such/t.sbm").c_str(), 0, 0), 1);
}

TEST_F(RasterKitTest, PhoneTileGreyLevelsWithTwoWhites)
{
    IndexedPicture p = makePicture(240, 240, 4, 3);
    const uint8_t greys[4] = {255, 40, 255, 90};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            p.table[size_t(i) * 4 + size_t(c)] = greys[i];
    // The first four pixels of the top row use indices 0 to 3 in turn, so the first pixel byte
    // shows all four levels at once.
    for (int x = 0; x < 4; ++x)
        p.index[size_t(x)] = uint8_t(x);
    ASSERT_EQ(BenefonTileExtrahieren(write("w.bmp", p).c_str(), path("w.sbm").c_str(), 0, 0), 0);
    const std::vector<uint8_t> t = readBytes(path("w.sbm"));
    // Levels of indices 0..3: white 3, darkest 0, white 3, 90 ranks 1 after 40.
    EXPECT_EQ(t[60], uint8_t((3 << 6) | (0 << 4) | (3 << 2) | 1));
}

}  // namespace
