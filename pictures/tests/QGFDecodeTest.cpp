/*
 * Runs LoadQGF and DecodeQGF over files built in memory and checks pictures, written bytes, error
 * numbers and recorded messages. The fixture initialises the component with half brightness and a
 * device before each test. Broken files go through both calls, which must fail with the same
 * number and the same messages. Plain bitmaps are compared with what Qt's own BMP reader makes of
 * the same file.
 */
#include "QGFTestSupport.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

using tiles::TileKind;

// Fixture with an initialised component; tests change its device, its palette state or the files
// in its folder from there.
class QGFDecodeTest : public QGFTest {
protected:
    void SetUp() override
    {
        QGFTest::SetUp();
        // At 50 percent the loaded palette differs from table0_, so a test can tell a picture
        // coloured by the loaded palette from one coloured by the table in its own file. The value
        // must be written before Init, which reads it.
        setIni("Allgemein", "Helligkeit", "50");
        ASSERT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
        qgf_.InitDC(&device_);
        // Tests count messages from zero, so nothing shown during setup may remain.
        messages_.clear();
    }
    static std::vector<uint8_t> cut(std::vector<uint8_t> v, size_t n)
    {
        // Works on a copy, so the source file stays whole. n must not exceed the size, or resize
        // would append zeros instead of cutting.
        v.resize(n);
        return v;
    }
    // The message shown since messages_ was last cleared: one starting with message (in the
    // module's title), or none.
    void expectMessage(const char* name, const char* message, const char* call)
    {
        if (message) {
            // ASSERT leaves this helper at once, so messages_[0] is not read when the list is
            // empty.
            ASSERT_EQ(messages_.size(), 1u) << name << " " << call;
            EXPECT_TRUE(messages_[0].text.startsWith(QString::fromUtf8(message)))
                << name << " " << call << ": " << messages_[0].text.toStdString();
            EXPECT_EQ(messages_[0].title, "Fehler im Modul LOADQGF:") << name << " " << call;
        } else {
            EXPECT_TRUE(messages_.empty()) << name << " " << call;
        }
    }
    // The decoder shows what the loader showed for the same file.
    void expectSameMessages(const std::vector<RecordedMessage>& loaded, const char* name)
    {
        // The equal count is what makes indexing messages_ by the loader's list valid in the loop.
        ASSERT_EQ(messages_.size(), loaded.size()) << name;
        for (size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(messages_[i].icon, loaded[i].icon) << name;
            EXPECT_EQ(messages_[i].title, loaded[i].title) << name;
            EXPECT_EQ(messages_[i].text, loaded[i].text) << name;
        }
    }
};

struct NumberCase {
    const char* name;
    std::vector<uint8_t> file;
    // Compared in ErrorNumbersAndMessages only; FailuresWithoutANumber fills in 0 and expects the
    // earlier -102 to remain.
    int number;
    const char* message;  // start of the expected message, or nullptr for none
};

TEST_F(QGFDecodeTest, ErrorNumbersAndMessages)
{
    std::vector<uint8_t> wrongCheck = q2();
    {
        // Change the image size in the plain header: the check value no longer matches.
        tiles::TileHeaderCipher c(tiles::defaultTileKey());
        // The header is the 24 bytes after the two-byte mark, offsets 2 to 25, enciphered as 3
        // blocks of 8 bytes.
        std::vector<uint8_t> h(wrongCheck.begin() + 2, wrongCheck.begin() + 26);
        c.decipherBlocks(h.data(), 3);
        // The edit is made between deciphering and enciphering, so the header still deciphers
        // properly and only the check value disagrees. The file thus gets past -110 and reaches
        // -111.
        tiles::putU32(&h[8], tiles::getU32(&h[8]) - 1);
        c.encipherBlocks(h.data(), 3);
        std::copy(h.begin(), h.end(), wrongCheck.begin() + 2);
    }
    // The rows get further into the reader one after another: no room for a mark, marks that
    // belong to no picture, then a Q2 mark with a bad header. Cutting Q2 to 22 bytes leaves 2 of
    // the mark and 20 of the header, hence "20 von 24" in the message.
    const NumberCase cases[] = {
        {"one byte", {'Q'}, -104, nullptr},
        {"QG", {'Q', 'G', 1, 2}, -105, nullptr},
        {"QP", tiles::encodePaletteFile(table0_), -106, nullptr},
        {"other", {'P', 'K', 3, 4}, -107, nullptr},
        {"Q2 header short", cut(q2(), 22), -110, "Der Header konnte nicht komplett gelesen werden (20 von 24 Bytes)!"},
        {"Q2 check value", wrongCheck, -111, "Die Datei '"},
    };
    for (const NumberCase& c : cases) {
        messages_.clear();
        writeBytes(path("f"), c.file);
        const QGFLoader::Picture pic = qgf_.LoadQGF(path("f"));
        EXPECT_TRUE(pic.isEmpty()) << c.name;
        EXPECT_EQ(qgf_.ErrorNumber(), c.number) << c.name;
        expectMessage(c.name, c.message, "LoadQGF");
        // Copied before the list is cleared, as the reference for the decoder's messages.
        const std::vector<RecordedMessage> loaded = messages_;
        // Another number (-102, no message) before decoding: the decoder sets its own.
        qgf_.LoadQGF(QString());
        ASSERT_EQ(qgf_.ErrorNumber(), -102);
        messages_.clear();
        EXPECT_FALSE(qgf_.DecodeQGF(path("f"), path("out.bmp"))) << c.name;
        EXPECT_EQ(qgf_.ErrorNumber(), c.number) << c.name;
        expectSameMessages(loaded, c.name);
    }
    // The last row was the wrong check value, so messages_ still holds the decoder's message for
    // it. The loop compared only its start, because the file path stands in the middle.
    EXPECT_TRUE(messages_.back().text.endsWith("' ist beschädigt und kann nicht geladen werden!"));
    EXPECT_EQ(messages_.back().icon, QGFLoader::MessageIcon::Critical);
}

TEST_F(QGFDecodeTest, CallerAndPreconditionNumbers)
{
    // No argument leaves the optional empty, which gives -101. QString() in the next call fills it
    // with a null name, which counts as given but unusable and gives -102.
    qgf_.LoadQGF();
    EXPECT_EQ(qgf_.ErrorNumber(), -101);
    qgf_.LoadQGF(QString());
    EXPECT_EQ(qgf_.ErrorNumber(), -102);
    qgf_.LoadQGF(path("missing.q3"));
    EXPECT_EQ(qgf_.ErrorNumber(), -103);
    EXPECT_FALSE(qgf_.DecodeQGF(path("missing.q3"), path("out.bmp")));
    EXPECT_EQ(qgf_.ErrorNumber(), -103);

    writeBytes(path("t.q2"), q2());
    // No device: -108 before the palette is looked at.
    QGFLoader::State().paletteLoaded = false;
    qgf_.InitDC(nullptr);
    EXPECT_TRUE(qgf_.LoadQGF(path("t.q2")).isEmpty());
    EXPECT_EQ(qgf_.ErrorNumber(), -108);
    // A count of one also shows that the calls ending in -101, -102 and -103 above put up no
    // message.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains("'InitGlobalhDC'"));
    // With the device back, the missing palette is the only obstacle left, so the same file now
    // gives -109.
    qgf_.InitDC(&device_);
    EXPECT_TRUE(qgf_.LoadQGF(path("t.q2")).isEmpty());
    EXPECT_EQ(qgf_.ErrorNumber(), -109);
    EXPECT_TRUE(messages_.back().text.contains("'LoadQGFPalette'"));
    // Decoding to a file needs no device, but the palette.
    qgf_.InitDC(nullptr);
    EXPECT_FALSE(qgf_.DecodeQGF(path("t.q2"), path("out.bmp")));
    EXPECT_EQ(qgf_.ErrorNumber(), -109);
}

// Failures without a number show their message (or none) and leave the number as it was.
TEST_F(QGFDecodeTest, FailuresWithoutANumber)
{
    // Run-length coded pixels have no size of their own: 0 stays refused.
    tiles::BmpInfoHeader coded = info8();
    coded.compression = tiles::kCompressionRle8;
    std::vector<uint8_t> sizeZero = tiles::encodeBitmapKind(TileKind::BM, coded, table0_, rle(),
                                                            tiles::TileHeaderCipher(tiles::defaultTileKey()));
    // Offset 34 is the image size in the BMP header (14 bytes of file header plus 20).
    // Uncompressed pixels can be measured from width, height and depth, but coded ones cannot.
    tiles::putU32(&sizeZero[34], 0);
    const std::vector<uint8_t> q3 = kind(TileKind::Q3, table0_);
    const std::vector<uint8_t> q4 = kind(TileKind::Q4, table0_);
    const std::vector<uint8_t> bm = kind(TileKind::BM, table0_);
    tiles::BmpInfoHeader rle4 = info8();
    rle4.bitCount = 4;
    // 2 is the BMP code for 4-bit run-length pixels. The table of 64 bytes holds 16 colours of 4
    // bytes, so the header and table are in order and the coding is what gets refused.
    rle4.compression = 2;
    const std::vector<uint8_t> bmRle4 = tiles::encodeBitmapKind(
        TileKind::BM, rle4, std::vector<uint8_t>(64), std::vector<uint8_t>(100), tiles::TileHeaderCipher(tiles::defaultTileKey()));
    // Each cut is the length of the whole parts before it plus what is left of the broken part: 24
    // = 14 + 10 for the info header, 54 = 14 + 40 for the Q4 header, 154 = 54 + 100 for the colour
    // table. Plain bitmaps that are cut short or coded in 4 bits fail silently, while the image
    // size of 0 is reported for them too.
    const NumberCase cases[] = {
        {"Q3 file header short", cut(q3, 10), 0, "Der BitmapFileHeader konnte nicht komplett gelesen werden (10 von 14 Bytes)!"},
        {"Q3 info header short", cut(q3, 24), 0, "Der BitmapInfoHeader konnte nicht komplett gelesen werden (10 von 40 Bytes)!"},
        {"Q4 header short", cut(q4, 14 + 40), 0, "Der QG4Header konnte nicht komplett gelesen werden (40 von 48 Bytes)!"},
        {"Q3 colour table short", cut(q3, 54 + 100), 0, "Die Palette konnte nicht komplett gelesen werden (100 von 1024 Bytes)!"},
        {"image size 0", sizeZero, 0, "In der Datei '"},
        {"BM header short", cut(bm, 30), 0, nullptr},
        {"BM colour table short", cut(bm, 60), 0, nullptr},
        {"BM of 4 bits run-length coded", bmRle4, 0, nullptr},
        {"pixels short", cut(bm, bm.size() - 1), 0, nullptr},
    };
    for (const NumberCase& c : cases) {
        messages_.clear();
        // A marker: success would set 0 and a numbered failure its own number, so a remaining -102
        // proves that the call left the number alone.
        qgf_.LoadQGF(QString());  // number -102 before the call
        writeBytes(path("f"), c.file);
        EXPECT_TRUE(qgf_.LoadQGF(path("f")).isEmpty()) << c.name;
        EXPECT_EQ(qgf_.ErrorNumber(), -102) << c.name;
        expectMessage(c.name, c.message, "LoadQGF");
        if (c.message) {
            EXPECT_EQ(messages_[0].icon, QGFLoader::MessageIcon::Critical) << c.name;
        }
        const std::vector<RecordedMessage> loaded = messages_;
        messages_.clear();
        EXPECT_FALSE(qgf_.DecodeQGF(path("f"), path("out.bmp"))) << c.name;
        // No new marker is needed before decoding, since the load above has just been shown to
        // keep -102.
        EXPECT_EQ(qgf_.ErrorNumber(), -102) << c.name;
        expectSameMessages(loaded, c.name);
    }
    // No memory for the pixels (an injected failure).
    messages_.clear();
    writeBytes(path("f"), bm);
    // The file itself is intact, so the injected fault is the only possible cause of the failure.
    QGFLoader::State().faults.failAlloc = true;
    EXPECT_TRUE(qgf_.LoadQGF(path("f")).isEmpty());
    // Switched off before the ASSERT below, which would otherwise leave the test with the fault
    // still set in the shared state.
    QGFLoader::State().faults.failAlloc = false;
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Nicht genügend Speicher zum Einlesen der Bilddaten verfügbar!");
}

TEST_F(QGFDecodeTest, PicturesOfEveryKind)
{
    // The factor matches the brightness of 50 set by the fixture.
    const std::vector<uint8_t> palette = scaled(0.5f);
    writeBytes(path("t.q2"), q2());
    writeBytes(path("t.q3"), kind(TileKind::Q3, table0_));
    writeBytes(path("t.q4"), kind(TileKind::Q4, table0_));
    writeBytes(path("t.bmp"), kind(TileKind::BM, table0_));
    struct Case {
        const char* file;
        const std::vector<uint8_t>* colours;
    };
    // Q2 takes its colours from the loaded palette, already dimmed. The other three bring their
    // own table, which brightness does not touch.
    for (const Case& c : {Case{"t.q2", &palette}, Case{"t.q3", &table0_}, Case{"t.q4", &table0_},
                          Case{"t.bmp", &table0_}}) {
        // Sets -102 first, so the 0 checked below must come from the successful load.
        qgf_.LoadQGF(QString());
        const QGFLoader::Picture pic = qgf_.LoadQGF(path(c.file));
        ASSERT_FALSE(pic.isEmpty()) << c.file;
        EXPECT_EQ(qgf_.ErrorNumber(), 0);
        EXPECT_FALSE(pic.palette.has_value());
        expectPicture(pic.bitmap, *c.colours);
    }
    qgf_.InitDC(&paletteDevice_);
    const QGFLoader::Picture pic = qgf_.LoadQGF(path("t.q2"));
    ASSERT_TRUE(pic.palette.has_value());
    // Entry 7 starts at byte 7 * 4 = 28 of the colour table. The table runs blue, green, red, so
    // red is byte 30, green 29 and blue 28.
    EXPECT_EQ(pic.palette->entries[7], (QGFLoader::PaletteEntry{palette[30], palette[29], palette[28], 0}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(QGFDecodeTest, Q2DecodesToARunLengthBitmapWithTheLoadedPalette)
{
    writeBytes(path("t.q2"), q2());
    ASSERT_TRUE(qgf_.DecodeQGF(path("t.q2"), path("out.bmp")));
    EXPECT_EQ(qgf_.ErrorNumber(), 0);
    const std::vector<uint8_t> out = readBytes(path("out.bmp"));
    const size_t imageSize = rle().size();
    // File header, info header, 256 colours of 4 bytes, then the coded pixels. The parts before
    // the pixels add up to 1078, the pixel offset checked below.
    ASSERT_EQ(out.size(), 14 + 40 + 1024 + imageSize);
    EXPECT_EQ(out[0], 'B');
    EXPECT_EQ(out[1], 'M');
    EXPECT_EQ(tiles::getU32(&out[2]), out.size());    // file size
    EXPECT_EQ(tiles::getU32(&out[10]), 1078u);        // pixel offset
    EXPECT_EQ(tiles::getU32(&out[30]), 1u);           // compression
    EXPECT_EQ(tiles::getU32(&out[46]), 256u);         // colours used
    const std::vector<uint8_t> palette = scaled(0.5f);
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), out.begin() + 54));
    // The coded pixels pass through unchanged; decoding a Q2 file rebuilds what stands before them
    // and does not unpack the runs.
    EXPECT_TRUE(std::equal(out.begin() + 1078, out.end(), rle().begin()));
    // Any bitmap reader takes the file.
    const QImage qt(path("out.bmp"), "BMP");
    expectPicture(qt, palette);
}

// The source's file header is replaced where the written layout differs from the source's.
TEST_F(QGFDecodeTest, WrittenHeaderDescribesTheWrittenLayout)
{
    // 64 bytes are the first 16 colours. The row values are masked to 0..15 to match, as a higher
    // index would have no colour in this table, and this happens before the tile is made.
    std::vector<uint8_t> table16(table0_.begin(), table0_.begin() + 64);
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i] &= 15;
    std::vector<uint8_t> q4 = kind(TileKind::Q4, table16);
    // The file header of a Q4 tile is not enciphered, so its fields can be overwritten in place.
    tiles::putU32(&q4[2], 12345);   // file size of the source
    tiles::putU32(&q4[10], 999);    // pixel offset of the source
    tiles::putU16(&q4[6], 0xABCD);  // reserved fields are kept
    writeBytes(path("t.q4"), q4);
    ASSERT_TRUE(qgf_.DecodeQGF(path("t.q4"), path("out.bmp")));
    const std::vector<uint8_t> out = readBytes(path("out.bmp"));
    ASSERT_EQ(out.size(), 14 + 40 + 64 + rows_.size());
    EXPECT_EQ(tiles::getU32(&out[2]), out.size());
    // 118 replaces the 999 of the source. The source's 48-byte header is written as one of 40
    // bytes, so its own offset would not fit even if it were right.
    EXPECT_EQ(tiles::getU32(&out[10]), 14u + 40u + 64u);
    EXPECT_EQ(tiles::getU16(&out[6]), 0xABCD);
    expectPicture(QImage(path("out.bmp"), "BMP"), table16);

    // A destination that cannot be created.
    EXPECT_FALSE(qgf_.DecodeQGF(path("t.q4"), path("no/such/folder/out.bmp")));
}

TEST_F(QGFDecodeTest, PlainBitmapColourTableRules)
{
    std::vector<uint8_t> bm = kind(TileKind::BM, table0_);
    // Offset 46 is the number of colours used. 0 stands for all 256 of an 8-bit picture, so the
    // pixels begin at 54 + 1024 = 1078, just as with 256 named outright.
    tiles::putU32(&bm[46], 0);  // colours used 0: 1024 bytes of colour table are read
    writeBytes(path("t.bmp"), bm);
    ASSERT_TRUE(qgf_.DecodeQGF(path("t.bmp"), path("out.bmp")));
    EXPECT_EQ(readBytes(path("out.bmp")).size(), 1078 + rows_.size());
    std::vector<uint8_t> table16(table0_.begin(), table0_.begin() + 64);
    writeBytes(path("t16.bmp"), kind(TileKind::BM, table16));
    ASSERT_TRUE(qgf_.DecodeQGF(path("t16.bmp"), path("out16.bmp")));
    EXPECT_EQ(readBytes(path("out16.bmp")).size(), 14 + 40 + 64 + rows_.size());
    std::vector<uint8_t> many = bm;
    // One more than 8-bit indices can address, so the file is refused rather than read with an
    // oversized table.
    tiles::putU32(&many[46], 257);
    writeBytes(path("many.bmp"), many);
    EXPECT_FALSE(qgf_.DecodeQGF(path("many.bmp"), path("outm.bmp")));
}

// ---- plain bitmaps of every depth ----------------------------------------------------------

// Pixel for pixel the same; channels of fewer than 8 bits may differ in the bits they lack
// (Qt widens 5 bits by shifting, the loader by repeating them so that white stays white).
void expectSame(const QImage& ours, const QImage& qt, const char* what, int tolerance = 0)
{
    // A null reference picture would mean that the test built a file Qt cannot read, which says
    // nothing about the loader.
    ASSERT_FALSE(qt.isNull()) << what;
    ASSERT_EQ(ours.size(), qt.size()) << what;
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x) {
            // pixel() gives a full colour for indexed formats too, so pictures of different
            // formats can be compared. Alpha is left out of the difference.
            const QRgb a = ours.pixel(x, y), b = qt.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            // ASSERT stops at the first differing pixel instead of reporting each one.
            ASSERT_LE(d, tolerance) << what << " at " << x << "," << y << ": " << std::hex << a << " " << b;
        }
}

struct PlainCase {
    const char* name;
    int bits;
    uint32_t compression;
    int height;            // negative: rows top-down
    int colours = 0;       // colours used as the header names them (0: all of the depth)
    // Plain leaves the built file as it is; file() applies the other forms to the finished bytes.
    enum Form { Plain, SizeZero, Gap, LongHeader } form = Plain;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlainCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

// Adds the case parameter to the initialised fixture, so each case starts with a fresh setup.
class PlainBitmapTest : public QGFDecodeTest, public ::testing::WithParamInterface<PlainCase> {
protected:
    // A bitmap file as a picture tool writes it, with random pixels.
    static std::vector<uint8_t> file(const PlainCase& c)
    {
        // 21 pixels leave rows that need padding to a multiple of 4 bytes in every depth used here
        // but 32: at 24 bits, 63 bytes become 64. h is the count of rows, while the header keeps
        // the sign.
        const int w = 21, h = c.height < 0 ? -c.height : c.height;
        // Seeded from the case itself, so the pixels are the same in every run and a failure can
        // be repeated.
        std::mt19937 rng(uint32_t(c.bits * 31 + h));
        tiles::BmpInfoHeader ih;
        ih.width = w;
        ih.height = c.height;
        ih.bitCount = uint16_t(c.bits);
        ih.compression = c.compression;
        ih.clrUsed = uint32_t(c.colours);
        std::vector<uint8_t> table;
        if (c.bits <= 8) {
            // Without a named count the table covers the whole depth: 2 colours for 1 bit, 16 for
            // 4 bits, 256 for 8 bits. Five named colours give 20 bytes.
            table.resize(size_t(c.colours ? c.colours : 1 << c.bits) * 4);
            for (size_t i = 0; i < table.size(); ++i)
                table[i] = i % 4 == 3 ? 0 : uint8_t(rng());
        } else if (c.compression == tiles::kCompressionBitfields) {
            // Both sets differ from the layouts used without masks (5-5-5 bits, and blue in the
            // lowest byte), so a reader that ignored them would show wrong colours.
            const uint32_t m16[3] = {0xF800, 0x07E0, 0x001F}, m32[3] = {0x0000FF00, 0x00FF0000, 0xFF000000};
            table.resize(12);
            for (int k = 0; k < 3; ++k)
                tiles::putU32(table.data() + 4 * k, c.bits == 16 ? m16[k] : m32[k]);
        }
        std::vector<uint8_t> pixels(size_t(tiles::rowBytes(w, c.bits) * h));
        for (uint8_t& b : pixels)
            b = uint8_t(rng());
        if (c.bits <= 8 && c.colours) {
            // Indices within the named colours.
            const int perByte = 8 / c.bits;
            // Each byte is rebuilt from valid indices, the first pixel in the high bits: at 4
            // bits, the indices 3 and 1 give 0x31. A purely random byte could name a colour beyond
            // a short table.
            for (uint8_t& b : pixels) {
                uint8_t v = 0;
                for (int k = 0; k < perByte; ++k)
                    v = uint8_t((v << c.bits) | (rng() % uint32_t(c.colours)));
                b = v;
            }
        }
        std::vector<uint8_t> f = tiles::buildBmpFile(ih, table, pixels);
        switch (c.form) {
        case PlainCase::Plain: break;
        // Allowed for uncompressed pixels, unlike the coded ones in FailuresWithoutANumber.
        case PlainCase::SizeZero: tiles::putU32(&f[34], 0); break;
        case PlainCase::Gap:
            // Two bytes between the table and the pixels, as the file header says.
            f.insert(f.begin() + ptrdiff_t(tiles::getU32(&f[10])), {0xEE, 0xEE});
            // Raised after the insertion, which needed the old offset: at 24 bits the pixels move
            // from 54 to 56.
            tiles::putU32(&f[10], tiles::getU32(&f[10]) + 2);
            tiles::putU32(&f[2], uint32_t(f.size()));
            break;
        case PlainCase::LongHeader: {
            // A 124-byte header that holds the masks itself; the table follows it.
            std::vector<uint8_t> lang(f.begin(), f.begin() + 54);
            tiles::putU32(&lang[14], 124);
            // The header grows from 40 to 124 bytes, 138 with the file header. The added fields
            // are zero until the masks are filled in.
            lang.resize(14 + 124, 0);
            const bool masks = c.compression == tiles::kCompressionBitfields;
            if (masks)
                std::copy(table.begin(), table.end(), lang.begin() + 54);
            // Masks now stand inside the header, so their 12 bytes are skipped here; a colour
            // table is kept and follows the long header.
            const std::vector<uint8_t> rest(f.begin() + 54 + (masks ? 12 : 0), f.end());
            lang.insert(lang.end(), rest.begin(), rest.end());
            // Everything before the pixels counts: 138 with masks, 138 + 64 = 202 for the 4-bit
            // case with its 16 colours.
            tiles::putU32(&lang[10], uint32_t(lang.size() - pixels.size()));
            tiles::putU32(&lang[2], uint32_t(lang.size()));
            f = std::move(lang);
            break;
        }
        }
        return f;
    }
};

// Every plain bitmap a data set may carry shows as any bitmap reader shows it, and decodes to a
// bitmap file that shows the same.
TEST_P(PlainBitmapTest, ReadAsAnyBitmapReaderReadsIt)
{
    const PlainCase& c = GetParam();
    writeBytes(path("p.bmp"), file(c));
    const QImage qt(path("p.bmp"), "BMP");
    qgf_.LoadQGF(QString());
    const QGFLoader::Picture pic = qgf_.LoadQGF(path("p.bmp"));
    EXPECT_EQ(qgf_.ErrorNumber(), 0);
    ASSERT_FALSE(pic.isEmpty());
    // A full 5-bit channel, 31, becomes 248 by shifting and 255 by repeating, 7 apart. The 6-bit
    // green differs by at most 3.
    const int tolerance = c.bits == 16 ? 7 : 0;
    expectSame(pic.bitmap, qt, "LoadQGF", tolerance);
    ASSERT_TRUE(qgf_.DecodeQGF(path("p.bmp"), path("out.bmp")));
    // No tolerance here: Qt reads both files, so widening is the same on both sides and the stored
    // pixels must match exactly.
    expectSame(QImage(path("out.bmp"), "BMP"), qt, "DecodeQGF");
    EXPECT_TRUE(messages_.empty());
}

// What a picture tool or Qt itself writes: the demo data set's pictures are such files.
TEST_F(QGFDecodeTest, PicturesWrittenByQt)
{
    // An odd width again calls for row padding. x * 7 stays within 224 and y * 15 within 240; only
    // x * y needs wrapping.
    QImage bild(33, 17, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb(x * 7, y * 15, (x * y) % 256));
    const std::pair<const char*, QImage> bilder[] = {
        {"RGB32", bild},
        {"ARGB32", bild.convertToFormat(QImage::Format_ARGB32)},
        {"RGB888", bild.convertToFormat(QImage::Format_RGB888)},
        {"Indexed8", bild.convertToFormat(QImage::Format_Indexed8)},
        {"Mono", bild.convertToFormat(QImage::Format_Mono)},
    };
    for (const auto& [name, b] : bilder) {
        ASSERT_TRUE(b.save(path("q.bmp"), "BMP")) << name;
        // The saved file is the reference rather than b, so whatever Qt changes on saving does not
        // count as a difference.
        const QImage qt(path("q.bmp"), "BMP");
        const QGFLoader::Picture pic = qgf_.LoadQGF(path("q.bmp"));
        EXPECT_EQ(qgf_.ErrorNumber(), 0) << name;
        ASSERT_FALSE(pic.isEmpty()) << name;
        expectSame(pic.bitmap, qt, name);
    }
    EXPECT_TRUE(messages_.empty());
}

// The values are name, bits, compression (3: masks), height, colours and form; the later rows give
// 0 colours only to reach the form. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Depths, PlainBitmapTest,
    ::testing::Values(PlainCase{"bits1_all_colours", 1, 0, 7}, PlainCase{"bits4_all_colours", 4, 0, 7},
                      PlainCase{"bits4_five_colours", 4, 0, 7, 5}, PlainCase{"bits8_all_colours", 8, 0, 7},
                      PlainCase{"bits8_twelve_colours", 8, 0, 7, 12}, PlainCase{"bits8_top_down", 8, 0, -7},
                      PlainCase{"bits16", 16, 0, 7}, PlainCase{"bits16_masks", 16, 3, 7},
                      PlainCase{"bits24", 24, 0, 7}, PlainCase{"bits24_top_down", 24, 0, -7},
                      PlainCase{"bits32", 32, 0, 7}, PlainCase{"bits32_masks", 32, 3, 7},
                      PlainCase{"bits24_image_size_0", 24, 0, 7, 0, PlainCase::SizeZero},
                      PlainCase{"bits8_image_size_0", 8, 0, 7, 0, PlainCase::SizeZero},
                      PlainCase{"bits24_gap_before_pixels", 24, 0, 7, 0, PlainCase::Gap},
                      PlainCase{"bits8_gap_before_pixels", 8, 0, 7, 0, PlainCase::Gap},
                      PlainCase{"bits32_masks_in_long_header", 32, 3, 7, 0, PlainCase::LongHeader},
                      PlainCase{"bits4_long_header", 4, 0, 7, 0, PlainCase::LongHeader}),
    [](const ::testing::TestParamInfo<PlainCase>& i) { return std::string(i.param.name); });

}  // namespace
