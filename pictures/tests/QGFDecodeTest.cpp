#include "QGFTestSupport.h"

#include <QImage>

namespace {

using tiles::TileKind;

class QGFDecodeTest : public QGFTest {
protected:
    void SetUp() override
    {
        QGFTest::SetUp();
        setIni("Allgemein", "Helligkeit", "50");
        ASSERT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
        qgf_.InitDC(&device_);
        messages_.clear();
    }
    static std::vector<uint8_t> cut(std::vector<uint8_t> v, size_t n)
    {
        v.resize(n);
        return v;
    }
    // The message shown since messages_ was last cleared: one starting with message (in the
    // module's title), or none.
    void expectMessage(const char* name, const char* message, const char* call)
    {
        if (message) {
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
    int number;
    const char* message;  // start of the expected message, or nullptr for none
};

TEST_F(QGFDecodeTest, ErrorNumbersAndMessages)
{
    std::vector<uint8_t> wrongCheck = q2();
    {
        // Change the image size in the plain header: the check value no longer matches.
        tiles::TileHeaderCipher c(tiles::defaultTileKey());
        std::vector<uint8_t> h(wrongCheck.begin() + 2, wrongCheck.begin() + 26);
        c.decipherBlocks(h.data(), 3);
        tiles::putU32(&h[8], tiles::getU32(&h[8]) - 1);
        c.encipherBlocks(h.data(), 3);
        std::copy(h.begin(), h.end(), wrongCheck.begin() + 2);
    }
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
        const std::vector<RecordedMessage> loaded = messages_;
        // Another number (-102, no message) before decoding: the decoder sets its own.
        qgf_.LoadQGF(QString());
        ASSERT_EQ(qgf_.ErrorNumber(), -102);
        messages_.clear();
        EXPECT_FALSE(qgf_.DecodeQGF(path("f"), path("out.bmp"))) << c.name;
        EXPECT_EQ(qgf_.ErrorNumber(), c.number) << c.name;
        expectSameMessages(loaded, c.name);
    }
    EXPECT_TRUE(messages_.back().text.endsWith("' ist beschädigt und kann nicht geladen werden!"));
    EXPECT_EQ(messages_.back().icon, QGFLoader::MessageIcon::Critical);
}

TEST_F(QGFDecodeTest, CallerAndPreconditionNumbers)
{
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
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains("'InitGlobalhDC'"));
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
    std::vector<uint8_t> sizeZero = kind(TileKind::BM, table0_);
    tiles::putU32(&sizeZero[34], 0);
    const std::vector<uint8_t> q3 = kind(TileKind::Q3, table0_);
    const std::vector<uint8_t> q4 = kind(TileKind::Q4, table0_);
    const std::vector<uint8_t> bm = kind(TileKind::BM, table0_);
    tiles::BmpInfoHeader rgb = info8();
    rgb.bitCount = 24;
    const std::vector<uint8_t> bm24 = tiles::encodeBitmapKind(
        TileKind::BM, rgb, {}, std::vector<uint8_t>(size_t(kW * kH * 3)), tiles::TileHeaderCipher(tiles::defaultTileKey()));
    const NumberCase cases[] = {
        {"Q3 file header short", cut(q3, 10), 0, "Der BitmapFileHeader konnte nicht komplett gelesen werden (10 von 14 Bytes)!"},
        {"Q3 info header short", cut(q3, 24), 0, "Der BitmapInfoHeader konnte nicht komplett gelesen werden (10 von 40 Bytes)!"},
        {"Q4 header short", cut(q4, 14 + 40), 0, "Der QG4Header konnte nicht komplett gelesen werden (40 von 48 Bytes)!"},
        {"Q3 colour table short", cut(q3, 54 + 100), 0, "Die Palette konnte nicht komplett gelesen werden (100 von 1024 Bytes)!"},
        {"image size 0", sizeZero, 0, "In der Datei '"},
        {"BM header short", cut(bm, 30), 0, nullptr},
        {"BM colour table short", cut(bm, 60), 0, nullptr},
        {"BM of 24 bits", bm24, 0, nullptr},
        {"pixels short", cut(bm, bm.size() - 1), 0, nullptr},
    };
    for (const NumberCase& c : cases) {
        messages_.clear();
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
        EXPECT_EQ(qgf_.ErrorNumber(), -102) << c.name;
        expectSameMessages(loaded, c.name);
    }
    // No memory for the pixels (an injected failure).
    messages_.clear();
    writeBytes(path("f"), bm);
    QGFLoader::State().faults.failAlloc = true;
    EXPECT_TRUE(qgf_.LoadQGF(path("f")).isEmpty());
    QGFLoader::State().faults.failAlloc = false;
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Nicht genügend Speicher zum Einlesen der Bilddaten verfügbar!");
}

TEST_F(QGFDecodeTest, PicturesOfEveryKind)
{
    const std::vector<uint8_t> palette = scaled(0.5f);
    writeBytes(path("t.q2"), q2());
    writeBytes(path("t.q3"), kind(TileKind::Q3, table0_));
    writeBytes(path("t.q4"), kind(TileKind::Q4, table0_));
    writeBytes(path("t.bmp"), kind(TileKind::BM, table0_));
    struct Case {
        const char* file;
        const std::vector<uint8_t>* colours;
    };
    for (const Case& c : {Case{"t.q2", &palette}, Case{"t.q3", &table0_}, Case{"t.q4", &table0_},
                          Case{"t.bmp", &table0_}}) {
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
    ASSERT_EQ(out.size(), 14 + 40 + 1024 + imageSize);
    EXPECT_EQ(out[0], 'B');
    EXPECT_EQ(out[1], 'M');
    EXPECT_EQ(tiles::getU32(&out[2]), out.size());    // file size
    EXPECT_EQ(tiles::getU32(&out[10]), 1078u);        // pixel offset
    EXPECT_EQ(tiles::getU32(&out[30]), 1u);           // compression
    EXPECT_EQ(tiles::getU32(&out[46]), 256u);         // colours used
    const std::vector<uint8_t> palette = scaled(0.5f);
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), out.begin() + 54));
    EXPECT_TRUE(std::equal(out.begin() + 1078, out.end(), rle().begin()));
    // Any bitmap reader takes the file.
    const QImage qt(path("out.bmp"), "BMP");
    expectPicture(qt, palette);
}

// The source's file header is replaced where the written layout differs from the source's.
TEST_F(QGFDecodeTest, WrittenHeaderDescribesTheWrittenLayout)
{
    std::vector<uint8_t> table16(table0_.begin(), table0_.begin() + 64);
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i] &= 15;
    std::vector<uint8_t> q4 = kind(TileKind::Q4, table16);
    tiles::putU32(&q4[2], 12345);   // file size of the source
    tiles::putU32(&q4[10], 999);    // pixel offset of the source
    tiles::putU16(&q4[6], 0xABCD);  // reserved fields are kept
    writeBytes(path("t.q4"), q4);
    ASSERT_TRUE(qgf_.DecodeQGF(path("t.q4"), path("out.bmp")));
    const std::vector<uint8_t> out = readBytes(path("out.bmp"));
    ASSERT_EQ(out.size(), 14 + 40 + 64 + rows_.size());
    EXPECT_EQ(tiles::getU32(&out[2]), out.size());
    EXPECT_EQ(tiles::getU32(&out[10]), 14u + 40u + 64u);
    EXPECT_EQ(tiles::getU16(&out[6]), 0xABCD);
    expectPicture(QImage(path("out.bmp"), "BMP"), table16);

    // A destination that cannot be created.
    EXPECT_FALSE(qgf_.DecodeQGF(path("t.q4"), path("no/such/folder/out.bmp")));
}

TEST_F(QGFDecodeTest, PlainBitmapColourTableRules)
{
    std::vector<uint8_t> bm = kind(TileKind::BM, table0_);
    tiles::putU32(&bm[46], 0);  // colours used 0: 1024 bytes of colour table are read
    writeBytes(path("t.bmp"), bm);
    ASSERT_TRUE(qgf_.DecodeQGF(path("t.bmp"), path("out.bmp")));
    EXPECT_EQ(readBytes(path("out.bmp")).size(), 1078 + rows_.size());
    std::vector<uint8_t> table16(table0_.begin(), table0_.begin() + 64);
    writeBytes(path("t16.bmp"), kind(TileKind::BM, table16));
    ASSERT_TRUE(qgf_.DecodeQGF(path("t16.bmp"), path("out16.bmp")));
    EXPECT_EQ(readBytes(path("out16.bmp")).size(), 14 + 40 + 64 + rows_.size());
    std::vector<uint8_t> many = bm;
    tiles::putU32(&many[46], 257);
    writeBytes(path("many.bmp"), many);
    EXPECT_FALSE(qgf_.DecodeQGF(path("many.bmp"), path("outm.bmp")));
}

}  // namespace
