#include "RasterKitTestSupport.h"

#include "support/tiles/Rle8.h"

namespace {

TEST_F(RasterKitTest, BmpToRleWritesTheCodedRowsByteExact)
{
    IndexedPicture p{4, 2, 8, {7, 8, 9, 9, 5, 6, 6, 6}, {}};
    p.table.assign(256 * 4, 0);
    const std::string src = write("a.bmp", p);
    ASSERT_EQ(BmpToRle(src.c_str(), path("a.rle").c_str()), 0);
    const std::vector<uint8_t> out = readBytes(path("a.rle"));
    // Bottom row first: 5 6 6 6, then 7 8 9 9, then the end of the bitmap.
    const std::vector<uint8_t> coded = {0x01, 0x05, 0x03, 0x06, 0x00, 0x00,
                                        0x01, 0x07, 0x01, 0x08, 0x02, 0x09, 0x00, 0x00,
                                        0x00, 0x01};
    ASSERT_EQ(out.size(), 54 + 1024 + coded.size());
    EXPECT_TRUE(std::equal(coded.begin(), coded.end(), out.begin() + 1078));
    const tiles::BmpHeader h = tiles::BmpHeader::parse(out.data());
    EXPECT_EQ(h.compression, 1);
    EXPECT_EQ(h.imageSize, int32_t(coded.size()));
    EXPECT_EQ(h.fileSize, int32_t(out.size()));  // not two bytes more than the file holds
    EXPECT_EQ(h.dataOffset, 1078);
    EXPECT_EQ(h.colourCount, 256);
}

// Random pictures with runs of 1, 2, 255, 256 and 257 pixels: the coded file reads back to the
// same pixels through RleToBmp and through Qt's own bitmap reader.
TEST_F(RasterKitTest, RoundTripsAndQtReadsOurRunLengthFiles)
{
    const int runs[] = {1, 2, 255, 256, 257};
    std::mt19937 rng(5);
    for (int trial = 0; trial < 4; ++trial) {
        const int w = 600 + trial * 7;
        const int h = 20 + trial;
        IndexedPicture p = makePicture(w, h, 8, uint32_t(trial));
        for (size_t i = 0; i < p.index.size();) {
            const int len = runs[rng() % std::size(runs)];
            const bool repeat = rng() % 2;
            const uint8_t v = uint8_t(rng());
            for (int k = 0; k < len && i < p.index.size(); ++k, ++i)
                p.index[i] = repeat ? v : uint8_t(k + v);  // no two neighbours equal
        }
        const std::string src = write("r.bmp", p);
        ASSERT_EQ(BmpToRle(src.c_str(), path("r.rle").c_str()), 0);
        expectQtReads(path("r.rle"), p);
        ASSERT_EQ(RleToBmp(path("r.rle").c_str(), path("back.bmp").c_str()), 0);
        const std::vector<uint8_t> back = readBytes(path("back.bmp"));
        const std::vector<uint8_t> orig = p.file();
        ASSERT_EQ(back.size(), orig.size());
        EXPECT_TRUE(std::equal(orig.begin() + 1078, orig.end(), back.begin() + 1078));
        const tiles::BmpHeader bh = tiles::BmpHeader::parse(back.data());
        EXPECT_EQ(bh.fileSize, int32_t(back.size()));
        EXPECT_EQ(bh.compression, 0);
        EXPECT_EQ(bh.imageSize, int32_t(tiles::rowBytes8(w) * h));
    }
}

// Most tools write a 124-byte info header and may leave a gap before the pixels; pictures
// stored top-down come out bottom-up.
TEST_F(RasterKitTest, BmpToRleHonoursLongHeadersOffsetsAndTopDownRows)
{
    const IndexedPicture p = makePicture(33, 9, 8, 21);
    const std::vector<uint8_t> rows = p.storedRows();
    std::vector<uint8_t> file(14 + 124 + 1024 + 10 + rows.size(), 0);
    tiles::BmpInfoHeader ih;
    ih.size = 124;
    ih.width = p.width;
    ih.height = p.height;
    ih.bitCount = 8;
    ih.imageSize = uint32_t(rows.size());
    ih.write(file.data() + 14);
    std::copy(p.table.begin(), p.table.end(), file.begin() + 138);
    tiles::BmpFileHeader fh;
    fh.pixelOffset = 14 + 124 + 1024 + 10;
    fh.fileSize = uint32_t(file.size());
    fh.write(file.data());
    std::copy(rows.begin(), rows.end(), file.begin() + fh.pixelOffset);
    writeBytes(path("v5.bmp"), file);
    ASSERT_EQ(BmpToRle(path("v5.bmp").c_str(), path("v5.rle").c_str()), 0);
    expectQtReads(path("v5.rle"), p);

    // The same picture stored top-down.
    std::vector<uint8_t> topDown = p.file();
    tiles::putU32(&topDown[22], uint32_t(-p.height));
    const int64_t stride = tiles::rowBytes8(p.width);
    for (int r = 0; r < p.height; ++r)
        std::copy_n(rows.begin() + (p.height - 1 - r) * stride, stride, topDown.begin() + 1078 + r * stride);
    writeBytes(path("td.bmp"), topDown);
    ASSERT_EQ(BmpToRle(path("td.bmp").c_str(), path("td.rle").c_str()), 0);
    expectQtReads(path("td.rle"), p);
    EXPECT_EQ(tiles::getI32(&readBytes(path("td.rle"))[22]), p.height);
}

TEST_F(RasterKitTest, BmpToRleResults)
{
    const IndexedPicture p8 = makePicture(8, 4, 8, 1);
    const std::string good = write("g.bmp", p8);
    const std::string four = write("f.bmp", makePicture(8, 4, 4, 1));
    ASSERT_EQ(BmpToRle(good.c_str(), path("g.rle").c_str()), 0);

    std::vector<uint8_t> notBm = p8.file();
    notBm[0] = 'X';
    writeBytes(path("x.bmp"), notBm);
    std::vector<uint8_t> many = p8.file();
    tiles::putU32(&many[46], 300);
    writeBytes(path("m.bmp"), many);
    std::vector<uint8_t> truncated = p8.file();
    truncated.resize(1078 + 8 * 2 + 3);  // rows 0 and 1 (from the bottom) complete
    writeBytes(path("t.bmp"), truncated);
    std::vector<uint8_t> zeroColours = p8.file();
    tiles::putU32(&zeroColours[46], 0);
    writeBytes(path("z.bmp"), zeroColours);

    struct Case {
        const char* name;
        std::string src, dst;
        int32_t result;
    };
    const Case cases[] = {
        {"missing source", path("none.bmp"), path("o1"), -1},
        {"destination not created", good, path("no/such/o2"), -2},
        {"not a bitmap", path("x.bmp"), path("o3"), -3},
        {"4 bits", four, path("o4"), -4},
        {"already coded", path("g.rle"), path("o5"), -5},
        {"more than 256 colours", path("m.bmp"), path("o6"), -7},
        {"row 2 missing", path("t.bmp"), path("o7"), -1002},
        {"colour count 0 counts as 256", path("z.bmp"), path("o8"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BmpToRle(c.src.c_str(), c.dst.c_str()), c.result) << c.name;
    EXPECT_EQ(tiles::getI32(&readBytes(path("o8"))[46]), 256);
}

TEST_F(RasterKitTest, RleToBmpRefusesWhatItCannotDecode)
{
    const IndexedPicture p = makePicture(8, 2, 8, 3);
    const std::string src = write("p.bmp", p);
    EXPECT_EQ(RleToBmp(src.c_str(), path("o1").c_str()), 1);  // not coded
    EXPECT_EQ(RleToBmp(path("none").c_str(), path("o2").c_str()), 1);
    // A coded row with a delta escape, and one with too many pixels.
    struct Case {
        const char* name;
        std::vector<uint8_t> coded;
        int32_t result;
    };
    const Case cases[] = {
        {"delta escape", {0x00, 0x02, 0x01, 0x00, 0x08, 0x01, 0x00, 0x00, 0x08, 0x02, 0x00, 0x01}, 1},
        {"row too long", {0x09, 0x01, 0x00, 0x00, 0x08, 0x02, 0x00, 0x01}, 1},
        {"row too short", {0x07, 0x01, 0x00, 0x00, 0x08, 0x02, 0x00, 0x01}, 1},
        {"fewer row ends than rows", {0x08, 0x01, 0x00, 0x00}, 1},
        {"good", {0x08, 0x01, 0x00, 0x00, 0x00, 0x03, 1, 2, 3, 0x00, 0x05, 0x09, 0x00, 0x01}, 0},
    };
    for (const Case& c : cases) {
        tiles::BmpInfoHeader ih;
        ih.width = 8;
        ih.height = 2;
        ih.bitCount = 8;
        ih.compression = 1;
        ih.clrUsed = 256;
        writeBytes(path("c.rle"), tiles::buildBmpFile(ih, p.table, c.coded));
        EXPECT_EQ(RleToBmp(path("c.rle").c_str(), path("c.bmp").c_str()), c.result) << c.name;
    }
    const std::vector<uint8_t> out = readBytes(path("c.bmp"));
    ASSERT_EQ(out.size(), 1078u + 16u);
    const std::vector<uint8_t> rows = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 9, 9, 9, 9, 9};
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), out.begin() + 1078));
}

// A picture of width 0 has empty rows: each codes as the end of the line alone, and the
// uncompressed copy holds no pixel bytes (the row buffer then has no storage at all).
TEST_F(RasterKitTest, PicturesOfWidthZeroRoundTrip)
{
    const IndexedPicture empty = makePicture(0, 3, 8, 1);
    const std::string src = write("w0.bmp", empty);
    ASSERT_EQ(BmpToRle(src.c_str(), path("w0.rle").c_str()), 0);
    const std::vector<uint8_t> coded = readBytes(path("w0.rle"));
    ASSERT_EQ(coded.size(), 1078u + 8u);
    const std::vector<uint8_t> rows = {0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), coded.begin() + 1078));
    ASSERT_EQ(RleToBmp(path("w0.rle").c_str(), path("w0.out").c_str()), 0);
    const std::vector<uint8_t> out = readBytes(path("w0.out"));
    ASSERT_EQ(out.size(), 1078u);
    EXPECT_EQ(tiles::getI32(&out[18]), 0);
    EXPECT_EQ(tiles::getI32(&out[22]), 3);
    EXPECT_EQ(tiles::getI32(&out[34]), 0);
}

// A coded picture of 65536 x 32768 pixels would need 2 GiB of pixel data, more than the image
// size and file size fields hold: it is refused before a header with wrapped sizes is written.
TEST_F(RasterKitTest, RleToBmpRefusesSizesTheHeaderCannotHold)
{
    struct Case {
        const char* name;
        int32_t width, height;
        int32_t result;
    };
    const Case cases[] = {
        {"2 GiB of pixels", 65536, 32768, 1},
        {"pixels fit, palette and headers do not", 65532, 32770, 1},
        {"4 GiB of pixels", 65536, 65536, 1},
    };
    const std::vector<uint8_t> table(1024, 0);
    for (const Case& c : cases) {
        // Every row empty: the header is read and the row scan succeeds.
        std::vector<uint8_t> codedRows(size_t(c.height) * 2, 0);
        codedRows.back() = 1;
        tiles::BmpInfoHeader ih;
        ih.width = c.width;
        ih.height = c.height;
        ih.bitCount = 8;
        ih.compression = 1;
        ih.clrUsed = 256;
        writeBytes(path("big.rle"), tiles::buildBmpFile(ih, table, codedRows));
        QFile::remove(QString::fromStdString(path("big.bmp")));
        EXPECT_EQ(RleToBmp(path("big.rle").c_str(), path("big.bmp").c_str()), c.result) << c.name;
        EXPECT_TRUE(readBytes(path("big.bmp")).empty()) << c.name;
    }
}

}  // namespace
