/*
 * Cuts bitmaps into tiles and sections, repairs their headers and collects several of them in one
 * larger picture. A test typically builds a picture in memory, writes it to a file, runs the call
 * on that file and reads the output back into indices to compare pixel by pixel with the source.
 * Error cases are made by patching single header bytes of an otherwise good file. The container
 * calls take no handle and share one open container, so a test must free it before the next
 * BmpContainer_Init can succeed.
 */
#include "RasterKitTestSupport.h"

#include <QDir>

namespace {

// A picture whose palette has a near-white entry at index 5, so the fill colour is known.
IndexedPicture chart(int w, int h, int bits, uint32_t seed)
{
    // Pixels that had index 5 move to 6, so a 5 found in a tile can only be fill and never a
    // copied chart pixel. Both values fit 4-bit pictures too.
    IndexedPicture p = makePicture(w, h, bits, seed);
    for (int c = 0; c < 3; ++c)
        p.table[5 * 4 + size_t(c)] = 248;
    for (uint8_t& i : p.index)
        if (i == 5)
            i = 6;
    return p;
}

// Reads a written 4- or 8-bit file back into indices (top row first).
IndexedPicture readIndexed(const std::vector<uint8_t>& file)
{
    // Only size, depth and indices are filled in; the palette stays empty. The header is taken at
    // its word, so the file must be complete, uncompressed and of positive height.
    IndexedPicture p;
    const tiles::BmpHeader h = tiles::BmpHeader::parse(file.data());
    p.width = h.width;
    p.height = h.height;
    p.bits = h.bitCount;
    const int64_t stride = tiles::rowBytes(p.width, p.bits);
    p.index.resize(size_t(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        // Rows are stored from the bottom up, each padded to the stride, so row y of the picture
        // is stored row height - 1 - y.
        const uint8_t* row = file.data() + h.dataOffset + (p.height - 1 - y) * stride;
        // With 4 bits the even column sits in the high half of the byte: x = 2 is row[1] >> 4 and
        // x = 3 is row[1] & 15.
        for (int x = 0; x < p.width; ++x)
            p.index[size_t(y) * p.width + x] = p.bits == 8 ? row[x] : uint8_t((x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4);
    }
    return p;
}

TEST_F(RasterKitTest, BitmapZerlegenCutsNumberedTilesWithFill)
{
    for (int bits : {8, 4}) {
        const IndexedPicture p = chart(500, 300, bits, 9);
        const std::string src = write("elbe.bmp", p);
        int32_t w = 0, h = 0, cols = 0, rows = 0;
        ASSERT_EQ(BitmapZerlegen(src.c_str(), 240, 240, &w, &h, &cols, &rows), 0) << bits;
        EXPECT_EQ(w, 500);
        EXPECT_EQ(h, 300);
        // Counts round up: 500 / 240 needs 3 columns and 300 / 240 needs 2 rows.
        EXPECT_EQ(cols, 3);
        EXPECT_EQ(rows, 2);
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 3; ++k) {
                // The number replaces the extension, row first and then column, both from 1: the
                // top right tile is elbe.0103.
                const std::string name = path("elbe") + QString::asprintf(".%02d%02d", j + 1, k + 1).toStdString();
                const std::vector<uint8_t> file = readBytes(name);
                ASSERT_FALSE(file.empty()) << name;
                const tiles::BmpHeader th = tiles::BmpHeader::parse(file.data());
                EXPECT_EQ(th.fileSize, int32_t(file.size()));
                const IndexedPicture t = readIndexed(file);
                // Edge tiles keep the full size. The last column has 500 - 480 = 20 chart columns
                // and the last row 300 - 240 = 60 chart rows; the rest is fill.
                ASSERT_EQ(t.width, 240);
                ASSERT_EQ(t.height, 240);
                for (int y = 0; y < 240; ++y) {
                    for (int x = 0; x < 240; ++x) {
                        const int sx = k * 240 + x, sy = j * 240 + y;
                        const uint8_t want = (sx < 500 && sy < 300) ? p.at(sx, sy) : 5;
                        ASSERT_EQ(t.index[size_t(y) * 240 + x], want) << name << " " << x << "," << y;
                    }
                }
            }
        }
    }
    IndexedPicture p = chart(20, 10, 8, 1);
    const std::string noDot = path("karte");
    writeBytes(noDot, p.file());
    // The tile number takes the place of the extension, so a name without a dot is refused before
    // any tile is written. A tile width of 0 gives the same result.
    EXPECT_EQ(BitmapZerlegen(noDot.c_str(), 8, 8, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(noDot + ".0101")));
    EXPECT_EQ(BitmapZerlegen(write("k.bmp", p).c_str(), 0, 8, nullptr, nullptr, nullptr, nullptr), 1);
}

// 4-bit cuts at odd columns and of odd widths keep every pixel in its place.
TEST_F(RasterKitTest, BitmapBereichAusschneidenIsPixelExact)
{
    struct Case {
        int bits, x1, y1, x2, y2;
    };
    // Corners are inclusive, so 3 to 17 is 15 columns. The 4-bit cuts from column 3 or 1 start in
    // the low half of a byte, so each pixel has to change halves on the way.
    for (const Case c : {Case{8, 3, 2, 17, 9}, Case{4, 3, 2, 17, 9}, Case{4, 1, 0, 2, 1},
                         Case{4, 4, 1, 10, 12}, Case{8, -5, -2, 6, 3}}) {
        const IndexedPicture p = chart(21, 13, c.bits, uint32_t(c.x1 + 40));
        const std::string src = write("s.bmp", p);
        ASSERT_EQ(BitmapBereichAusschneiden(src.c_str(), path("cut.bmp").c_str(), c.x1, c.y1, c.x2, c.y2), 0);
        const IndexedPicture t = readIndexed(readBytes(path("cut.bmp")));
        // Negative corners are moved to 0 and the far corner stays: -5 to 6 gives 7 columns, not
        // 12.
        const int x0 = std::max(c.x1, 0), y0 = std::max(c.y1, 0);
        ASSERT_EQ(t.width, c.x2 - x0 + 1);
        ASSERT_EQ(t.height, c.y2 - y0 + 1);
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                ASSERT_EQ(t.index[size_t(y) * t.width + x], p.at(x0 + x, y0 + y))
                    << c.bits << " bits, cut at " << c.x1 << " pixel " << x << "," << y;
    }
}

TEST_F(RasterKitTest, BitmapBereichAusschneidenResults)
{
    const IndexedPicture p = chart(20, 10, 8, 2);
    const std::string src = write("s.bmp", p);
    std::vector<uint8_t> rle = p.file();
    // Byte 30 holds the compression and byte 28 the bits per pixel; each copy differs from the
    // good file in one field.
    tiles::putU32(&rle[30], 1);
    writeBytes(path("c.bmp"), rle);
    std::vector<uint8_t> rgb = p.file();
    tiles::putU16(&rgb[28], 24);
    writeBytes(path("rgb.bmp"), rgb);
    std::vector<uint8_t> notBm = p.file();
    notBm[1] = 'A';
    writeBytes(path("x.bmp"), notBm);
    writeBytes(path("short.bmp"), {'B', 'M', 0});
    struct Case {
        const char* name;
        std::string src;
        int x1, y1, x2, y2;
        int32_t result;
    };
    // The far corner must lie inside the picture and right of the near one, so a cut one column
    // wide is refused although corners are inclusive. For a 20 x 10 picture, 19 and 9 are the
    // largest values that pass.
    const Case cases[] = {
        {"missing", path("none.bmp"), 0, 0, 5, 5, -1},
        {"header short", path("short.bmp"), 0, 0, 5, 5, -2},
        {"not BM", path("x.bmp"), 0, 0, 5, 5, -3},
        {"compressed", path("c.bmp"), 0, 0, 5, 5, -4},
        {"24 bits", path("rgb.bmp"), 0, 0, 5, 5, -5},
        {"x2 equal x1", src, 4, 0, 4, 5, -6},
        {"x2 equal width", src, 0, 0, 20, 5, -6},
        {"y2 equal height", src, 0, 0, 5, 10, -6},
        {"last column and row", src, 0, 0, 19, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BitmapBereichAusschneiden(c.src.c_str(), path("out.bmp").c_str(), c.x1, c.y1, c.x2, c.y2), c.result)
            << c.name;
    // A destination that cannot be created gives -6 as well, the same result as bad corners.
    EXPECT_EQ(BitmapBereichAusschneiden(src.c_str(), path("no/such/out.bmp").c_str(), 0, 0, 5, 5), -6);
}

TEST_F(RasterKitTest, BitmapCheckHeaderRepairsAMissingImageSize)
{
    IndexedPicture p = chart(256, 256, 8, 3);
    std::vector<uint8_t> file = p.file();
    // 14 + 40 bytes of headers, 1024 of palette and 256 * 256 pixels.
    ASSERT_EQ(file.size(), 66614u);
    // Byte 34 is the image size and byte 46 the colour count; both are cleared so that one call
    // has to complete both.
    tiles::putU32(&file[34], 0);
    tiles::putU32(&file[46], 0);
    writeBytes(path("h.bmp"), file);
    int32_t size = -1;
    EXPECT_EQ(BitmapCheckHeader(path("h.bmp").c_str(), &size), 1);
    // File size less data offset: 66614 - 1078.
    EXPECT_EQ(size, 65536);
    const std::vector<uint8_t> repaired = readBytes(path("h.bmp"));
    EXPECT_EQ(tiles::getU32(&repaired[34]), 65536u);
    EXPECT_EQ(tiles::getU32(&repaired[46]), 256u);  // the completed colour count
    // The repair was written to the file, so a second call finds nothing to do and returns 0
    // instead of 1.
    EXPECT_EQ(BitmapCheckHeader(path("h.bmp").c_str(), &size), 0);

    tiles::putU32(&file[30], 1);
    writeBytes(path("c.bmp"), file);
    EXPECT_EQ(BitmapCheckHeader(path("c.bmp").c_str(), &size), -2);
    EXPECT_EQ(BitmapCheckHeader(path("none.bmp").c_str(), &size), -1);
}

// A header whose sizes give no positive image size, or a file that is no bitmap, is not
// "repaired": the file stays as it was and the call fails.
TEST_F(RasterKitTest, BitmapCheckHeaderLeavesUnusableHeadersAlone)
{
    struct Case {
        const char* name;
        uint16_t type;
        uint32_t fileSize;
        uint32_t dataOffset;
    };
    // The image size comes from file size minus offset: 0 - 1078 and 1000 - 1078 are negative.
    // Read as signed, the third offset is -2147483648, so the difference is 4294967295 and would
    // wrap to -1 in 32-bit arithmetic.
    const Case cases[] = {
        {"file size field 0", 0x4D42, 0, 1078},
        {"file size below the offset", 0x4D42, 1000, 1078},
        {"difference beyond 32 bits", 0x4D42, 0x7FFFFFFF, 0x80000000u},
        {"no bitmap", 0x4B50, 66614, 1078},
    };
    IndexedPicture p = chart(256, 256, 8, 3);
    for (const Case& c : cases) {
        std::vector<uint8_t> file = p.file();
        tiles::putU16(&file[0], c.type);
        tiles::putU32(&file[2], c.fileSize);
        tiles::putU32(&file[10], c.dataOffset);
        tiles::putU32(&file[34], 0);
        writeBytes(path("u.bmp"), file);
        int32_t size = 7;
        EXPECT_EQ(BitmapCheckHeader(path("u.bmp").c_str(), &size), -1) << c.name;
        EXPECT_EQ(readBytes(path("u.bmp")), file) << c.name;
    }
}

TEST_F(RasterKitTest, ContainerCollectsBitmaps)
{
    const IndexedPicture a = chart(30, 20, 8, 4);
    const IndexedPicture b = chart(25, 15, 8, 5);
    IndexedPicture four = chart(8, 8, 4, 6);
    // A palette of nothing but 77 would show up in the saved file if the refused insert left any
    // trace.
    for (uint8_t& v : four.table)
        v = 77;
    const std::string fa = write("a.bmp", a), fb = write("b.bmp", b), f4 = write("f.bmp", four);
    const std::string work = path("work.dat");
    ASSERT_EQ(BmpContainer_Init(50, 40, work.c_str()), 0);
    // One container is open at a time; a second Init is refused until BmpContainer_Free.
    EXPECT_EQ(BmpContainer_Init(50, 40, work.c_str()), -1);
    EXPECT_EQ(BmpContainer_Save(path("out.bmp").c_str()), -2);  // nothing inserted
    EXPECT_EQ(BmpContainer_InsertBmp(f4.c_str(), 0, 0), -5);     // refused: gives no palette
    EXPECT_EQ(BmpContainer_Save(path("out.bmp").c_str()), -2);
    EXPECT_EQ(BmpContainer_InsertBmp(fa.c_str(), -1, 0), -7);
    EXPECT_EQ(BmpContainer_InsertBmp(path("none.bmp").c_str(), 0, 0), -2);
    EXPECT_EQ(BmpContainer_InsertBmp(fa.c_str(), 0, 0), 0);
    // From 35,30 only 15 of its 25 columns and 10 of its 15 rows fit into 50 x 40.
    EXPECT_EQ(BmpContainer_InsertBmp(fb.c_str(), 35, 30), 0);   // cut at the right and bottom edge
    EXPECT_EQ(BmpContainer_InsertBmp(fb.c_str(), 60, 0), 0);    // beyond the right edge: nothing
    ASSERT_EQ(BmpContainer_Save(path("out.bmp").c_str()), 0);

    const std::vector<uint8_t> out = readBytes(path("out.bmp"));
    // Rows of 50 pixels are padded to 52 bytes.
    ASSERT_EQ(out.size(), 1078u + 52u * 40u);
    EXPECT_TRUE(std::equal(a.table.begin(), a.table.end(), out.begin() + 54));  // the first taken palette
    const IndexedPicture c = readIndexed(out);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 50; ++x) {
            // Places no bitmap covers stay 0. Indices from b are copied as they are, although the
            // saved palette is that of a.
            uint8_t want = 0;
            if (x < 30 && y < 20)
                want = a.at(x, y);
            if (x >= 35 && y >= 30)
                want = b.at(x - 35, y - 30);
            ASSERT_EQ(c.index[size_t(y) * 50 + x], want) << x << "," << y;
        }
    }
    EXPECT_EQ(BmpContainer_Free(), 0);
    // Free empties the work file but does not delete it. Calling it again is harmless, and Init
    // may then use the same file.
    EXPECT_EQ(QFile(QString::fromStdString(work)).size(), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(work)));
    EXPECT_EQ(BmpContainer_InsertBmp(fa.c_str(), 0, 0), -1);
    EXPECT_EQ(BmpContainer_Free(), 0);
    ASSERT_EQ(BmpContainer_Init(10, 10, work.c_str()), 0);
    EXPECT_EQ(BmpContainer_Free(), 0);
}

// Sides up to 65536 are accepted, but a picture whose pixel data and headers would not fit the
// 32-bit image size and file size fields is refused before anything is written.
TEST_F(RasterKitTest, SizesTheHeaderFieldsCannotHoldAreRefused)
{
    const std::string work = path("work.dat");
    struct Case {
        const char* name;
        int32_t width, height;
        int32_t result;
    };
    // 65536 * 32768 is 2147483648, one more than INT32_MAX. 65532 * 32770 is 2147483640, which
    // fits until the 1078 bytes of headers and palette are added. 65536 * 65536 would wrap to 0 in
    // 32 bits.
    const Case containers[] = {
        {"2 GiB of pixels", 65536, 32768, -2},
        {"pixels fit, palette and headers do not", 65532, 32770, -2},
        {"4 GiB of pixels", 65536, 65536, -2},
        {"largest side, small picture", 65536, 1, 0},
    };
    for (const Case& c : containers) {
        EXPECT_EQ(BmpContainer_Init(c.width, c.height, work.c_str()), c.result) << c.name;
        if (c.result != 0) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(work))) << c.name;
        }
        // An accepted Init leaves the container open, and Free leaves an empty work file, so both
        // are cleared away before the next case checks that no file exists.
        BmpContainer_Free();
        QFile::remove(QString::fromStdString(work));
    }

    // A source whose header claims the largest sides (its rows need not be there to cut).
    struct Cut {
        const char* name;
        uint16_t bits;
        int32_t width, height;
    };
    // With 4 bits a row of 65536 pixels takes 32768 bytes, so twice as many rows are needed to
    // reach 2 GiB.
    const Cut cuts[] = {
        {"8 bits, 2 GiB", 8, 65536, 32768},
        {"4 bits, 2 GiB", 4, 65536, 65536},
    };
    for (const Cut& c : cuts) {
        const std::vector<uint8_t> table(size_t(4) << c.bits, 0);
        tiles::BmpInfoHeader ih;
        ih.width = 65536;
        ih.height = 65536;
        ih.bitCount = c.bits;
        ih.clrUsed = 1u << c.bits;
        writeBytes(path("big.bmp"), tiles::buildBmpFile(ih, table, {}));
        QFile::remove(QString::fromStdString(path("cut.bmp")));
        EXPECT_EQ(BitmapBereichAusschneiden(path("big.bmp").c_str(), path("cut.bmp").c_str(), 0, 0,
                                            c.width - 1, c.height - 1),
                  -4)
            << c.name;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path("cut.bmp")))) << c.name;
    }
}

}  // namespace
