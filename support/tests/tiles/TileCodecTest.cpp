/*
 * Builds tile files in memory with the writer functions, alters or shortens them, and checks the
 * pixels, colour tables and status values that come back. The codec tests pass bytes to readTile
 * under two rule sets, Scene and Loader, while the scene tests go through readSceneTile or
 * ZRM3DTileReader and then ask ZRM3DLastError for the numeric code. That code lives outside the
 * returned picture, so it has to be fetched before the next read. The scene's key is shared state
 * as well: a test that changes it must put the default key back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/IniFile.h"
#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileCodec.h"
#include "support/tiles/TileSettings.h"
#include "support/tiles/TileWriter.h"
#include "tiles/TileTestHelpers.h"

using namespace tiles;
using tiletest::Picture8;

namespace {

// Built once on first use and kept until the program ends, because options() hands out its
// address.
const TileHeaderCipher& cipher()
{
    static const TileHeaderCipher c(defaultTileKey());
    return c;
}

// std::copy checks no length, so the picture's table must not be longer than PaletteTable; a
// shorter one leaves the remaining bytes 0.
PaletteTable paletteOf(const Picture8& p)
{
    PaletteTable t{};
    std::copy(p.table.begin(), p.table.end(), t.begin());
    return t;
}

// A "Q2" file with a header given field by field (enciphered here).
std::vector<uint8_t> q2File(uint32_t a, uint16_t b, uint16_t c, uint32_t size, int32_t w,
                            int32_t h, uint32_t check, const std::vector<uint8_t>& pixels)
{
    // 26 bytes are the two letters plus 24 header bytes: 4 + 2 + 2 + 4 + 4 + 4 + 4.
    std::vector<uint8_t> f(26);
    f[0] = 'Q';
    f[1] = '2';
    putU32(&f[2], a);
    putU16(&f[6], b);
    putU16(&f[8], c);
    putU32(&f[10], size);
    putU32(&f[14], uint32_t(w));
    putU32(&f[18], uint32_t(h));
    putU32(&f[22], check);
    // Must follow the last field, since it turns the 24 header bytes into cipher text in place.
    // The letters before them and the pixels after them stay plain.
    cipher().encipherBlocks(&f[2], 3);
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
}

TileReadResult readBytes(const std::vector<uint8_t>& bytes, const TileReadOptions& o,
                         int failOpen = 0)
{
    MemoryTileInput in(bytes.data(), bytes.size(), failOpen);
    return readTile(in, o);
}

// The palette is kept as a pointer, so it must outlive the options and each read made with them.
// Null means no palette, which is what makes the scene refuse a "Q2" file.
TileReadOptions options(TileReaderFlavour f, const PaletteTable* palette = nullptr)
{
    TileReadOptions o;
    o.flavour = f;
    o.cipher = &cipher();
    o.palette = palette;
    return o;
}

// Uses EXPECT because ASSERT cannot return from a function with a result. If the conversion fails,
// the picture is empty, so the caller's comparison fails too.
std::vector<uint32_t> decoded(const TileReadResult& r)
{
    RgbPicture out;
    EXPECT_EQ(dibToRgb(r.info, r.colourTable, r.pixels, out), DibStatus::Ok);
    return out.pixels;
}

// Every kind the writer makes reads back, with both readers' rules, to the source pixels.
TEST(TileCodec, EveryKindReadsBackToTheSourcePixels)
{
    // The fixed seed gives the same picture on each run, so a failure can be repeated.
    const Picture8 p = tiletest::randomPicture(512, 512, 7);
    const PaletteTable palette = paletteOf(p);
    const std::vector<uint8_t> rows = p.storedRows();
    const std::vector<uint8_t> rle = encodeRle8Picture(p.width, p.height, rows);
    BmpInfoHeader rleInfo = p.info();
    rleInfo.compression = kCompressionRle8;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"Q2", encodeQ2(p.width, p.height, rle, cipher())},
        {"Q3", encodeBitmapKind(TileKind::Q3, p.info(), p.table, rows, cipher())},
        {"Q3 RLE8", encodeBitmapKind(TileKind::Q3, rleInfo, p.table, rle, cipher())},
        {"Q4", encodeBitmapKind(TileKind::Q4, p.info(), p.table, rows, cipher())},
        {"BM", encodeBitmapKind(TileKind::BM, p.info(), p.table, rows, cipher())},
        {"BM RLE8", encodeBitmapKind(TileKind::BM, rleInfo, p.table, rle, cipher())},
    };
    for (const Case& c : cases) {
        for (TileReaderFlavour f : {TileReaderFlavour::Scene, TileReaderFlavour::Loader}) {
            // Only encodeQ2 is given no colour table, so "Q2" depends on this palette. It holds
            // the same colours as the tables inside the other kinds, which lets one expected
            // picture serve for them all.
            const TileReadResult r = readBytes(c.file, options(f, &palette));
            ASSERT_EQ(r.status, TileStatus::Ok) << c.name;
            EXPECT_EQ(decoded(r), p.rgb()) << c.name;
        }
    }
}

// One input for the scene reader and the code it must leave behind: 0 for a picture, a negative
// number for a refusal. With failOpen and faults at their defaults nothing is disturbed on
// purpose.
struct SceneCase {
    const char* name;
    std::vector<uint8_t> file;
    int expected;
    int failOpen = 0;
    SceneTileFaults faults = {};
};

std::vector<SceneCase> sceneCases()
{
    const Picture8 p = tiletest::randomPicture(16, 16, 1);
    const std::vector<uint8_t> rows = p.storedRows();
    const std::vector<uint8_t> q3 = encodeBitmapKind(TileKind::Q3, p.info(), p.table, rows, cipher());
    const std::vector<uint8_t> q4 = encodeBitmapKind(TileKind::Q4, p.info(), p.table, rows, cipher());
    const std::vector<uint8_t> bm = encodeBitmapKind(TileKind::BM, p.info(), p.table, rows, cipher());
    // Clamps n to the length of the file, so a cut beyond the end gives the whole file and not an
    // iterator past it.
    auto cut = [](const std::vector<uint8_t>& v, size_t n) {
        return std::vector<uint8_t>(v.begin(), v.begin() + std::min(n, v.size()));
    };
    BmpInfoHeader zero = p.info();
    std::vector<uint8_t> sizeZero = encodeBitmapKind(TileKind::BM, zero, p.table, rows, cipher());
    // Byte 34 is the image size: 14 bytes of file header plus offset 20 in the info header. It can
    // be patched directly because the headers of a plain bitmap are not enciphered.
    putU32(&sizeZero[34], 0);
    BmpInfoHeader huge = p.info();
    // Only the header claims this width; the rows are still those of the 16 x 16 picture.
    huge.width = 100000;
    std::vector<uint8_t> tooWide = encodeBitmapKind(TileKind::BM, huge, p.table, rows, cipher());
    std::vector<uint8_t> hugeSize = bm;
    // Read as a signed number this is -16, read as unsigned almost 4 GB; the reader has to end in
    // -116 for it.
    putU32(&hugeSize[34], 0xFFFFFFF0u);
    // A kind the bitmap transfer does not take (16 bits it takes since it converts them).
    BmpInfoHeader rle4 = p.info();
    rle4.bitCount = 4;
    rle4.compression = 2;
    // With 0 colours used the scene reads no colour table, which matches the empty table given to
    // the writer, so the 512 bytes count as pixels.
    rle4.clrUsed = 0;
    const std::vector<uint8_t> bmRle4 = encodeBitmapKind(TileKind::BM, rle4, {}, std::vector<uint8_t>(512, 1), cipher());
    // This and the next three cases use the intact bitmap, so only the injected fault can be the
    // reason for the code.
    SceneCase create{"bitmap not created", bm, -130};
    create.faults.failCreate = true;
    SceneCase set{"content not set", bm, -131};
    set.faults.failSetContent = true;
    SceneCase mem{"no memory", bm, -120};
    mem.faults.memory.failAlloc = true;
    SceneCase lock{"memory not locked", bm, -121};
    lock.faults.memory.failLock = true;
    // The cuts follow from the header sizes: 13 is one byte short of the 14-byte file header, 14 +
    // 39 one short of the 40-byte info header, and 54 + 1000 leaves 1000 of the 1024 table bytes.
    // "Q4" is still short at 14 + 47 = 61 bytes, although both plain headers would fit in 54.
    return {
        {"ok Q3", q3, 0},
        {"ok Q4", q4, 0},
        {"ok BM", bm, 0},
        {"one byte", {'Q'}, -104},
        {"palette file", {'Q', 'P', 1, 0, 0, 0, 1, 2, 3, 0}, -105},
        {"QG", {'Q', 'G', 0, 0}, -106},
        {"other", {'G', 'I', 'F', '8'}, -107},
        {"Q2 without palette", q2File(1, 2, 3, 4, 5, 6, 21, {1, 2, 3, 4}), -109},
        {"not opened again", q3, -110, 2},
        {"file header short", cut(q3, 13), -111},
        {"info header short", cut(q3, 14 + 39), -112},
        {"Q4 header short", cut(q4, 14 + 47), -112},
        {"colour table short", cut(q3, 54 + 1000), -114},
        {"image size 0", sizeZero, -115},
        {"pixels short", cut(bm, bm.size() - 1), -116},
        {"too wide to be a picture", tooWide, -116},
        {"image size beyond the limit", hugeSize, -116},
        mem,
        lock,
        create,
        {"4 bits run-length coded", bmRle4, -131},
        set,
    };
}

TEST(SceneTileReader, ErrorCodes)
{
    for (const SceneCase& c : sceneCases()) {
        MemoryTileInput in(c.file.data(), c.file.size(), c.failOpen);
        const auto bmp = readSceneTile(screenDevice(), in, c.faults);
        // Fetched directly after the read it belongs to; a success has to report 0 and not the
        // code of an earlier case.
        EXPECT_EQ(ZRM3DLastError(), c.expected) << c.name;
        EXPECT_EQ(bmp.has_value(), c.expected == 0) << c.name;
    }
}

// Wrong arguments have codes of their own: -100 for a missing device, -102 for an empty name and
// -103 for a file that is not there. The device is null in both entry points to show that they
// agree.
TEST(SceneTileReader, CallerErrors)
{
    const std::vector<uint8_t> bytes = {'B', 'M'};
    MemoryTileInput in(bytes.data(), bytes.size());
    EXPECT_FALSE(readSceneTile(nullptr, in));
    EXPECT_EQ(ZRM3DLastError(), -100);
    EXPECT_FALSE(ZRM3DTileReader(nullptr, "x.bmp"));
    EXPECT_EQ(ZRM3DLastError(), -100);
    EXPECT_FALSE(ZRM3DTileReader(screenDevice(), ""));
    EXPECT_EQ(ZRM3DLastError(), -102);
    EXPECT_FALSE(ZRM3DTileReader(screenDevice(), "/nonexistent/folder/tile.q3"));
    EXPECT_EQ(ZRM3DLastError(), -103);
}

// An invalid key setting leaves the scene without a key, as the picture loader: the enciphered
// kinds fail with -110, plain bitmaps are still read, and a valid key brings them back.
TEST(SceneTileReader, WithoutAValidKeyTheEncipheredKindsFail)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("Helm.ini");
    ASSERT_TRUE(IniFile::writeValue(ini, "QGF", "Schluessel", "geheim"));
    const Picture8 p = tiletest::randomPicture(8, 4, 5);
    const TileKind kinds[] = {TileKind::Q3, TileKind::Q4, TileKind::BM};
    // Enciphers the files afresh with the test's own cipher, so they are the same whatever key the
    // scene holds and only the reading side changes between calls.
    auto codesNow = [&] {
        std::vector<int> out;
        for (const TileKind kind : kinds) {
            const std::vector<uint8_t> f = encodeBitmapKind(kind, p.info(), p.table, p.storedRows(), cipher());
            MemoryTileInput in(f.data(), f.size());
            // The picture is dropped on purpose, as only the code left behind is collected.
            readSceneTile(screenDevice(), in);
            out.push_back(ZRM3DLastError());
        }
        return out;
    };
    // The ASSERTs all lie before this first change of the shared key, so none of them can leave
    // the test while the key is missing.
    SetSceneTileKey(readTileKeySetting(ini));
    EXPECT_FALSE(SceneTileKey());
    EXPECT_EQ(codesNow(), (std::vector<int>{-110, -110, 0}));
    TileKey weak;
    // This key has the right type and length and is still refused: SceneTileKey stays empty after
    // it is set.
    weak.fill(0x01);
    SetSceneTileKey(weak);
    EXPECT_FALSE(SceneTileKey());
    // Needed beyond this test, since later reads of enciphered tiles in the same process would
    // otherwise end in -110.
    SetSceneTileKey(defaultTileKey());
    EXPECT_EQ(SceneTileKey(), defaultTileKey());
    EXPECT_EQ(codesNow(), (std::vector<int>{0, 0, 0}));
}

// A name that is no regular file (a folder, a named pipe without a writer) is refused at once
// with -103; opening a pipe for reading would otherwise wait for a writer for ever.
TEST(SceneTileReader, NoRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pipe = QDir(dir.path()).filePath(QStringLiteral("tile.fifo")).toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& name : {dir.path().toStdString(), pipe}) {
        // The read runs on a thread of its own so that the test can give up waiting. The code is
        // fetched inside the lambda, on the thread that did the reading, and so stays correct even
        // if it is kept per thread.
        auto reading = std::async(std::launch::async, [name] {
            const bool read = ZRM3DTileReader(screenDevice(), name).has_value();
            return std::make_pair(read, ZRM3DLastError());
        });
        // Five seconds is only the upper limit; a reader that refuses at once is not held up.
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the waiting reader go before the test fails.
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            // Opening the write end releases a reader blocked in open. O_NONBLOCK makes this call
            // fail, not wait, if nobody is reading. Without the release both the wait below and
            // the destructor of the future would block for ever.
            if (fd >= 0)
                ::close(fd);
            ADD_FAILURE() << name << ": the reader waits";
            reading.wait();
            continue;
        }
        const auto [read, code] = reading.get();
        EXPECT_FALSE(read) << name;
        EXPECT_EQ(code, -103) << name;
    }
}

// With a palette given, the "Q2" path reaches its header checks: -111 and -113.
TEST(SceneTileReader, Q2HeaderChecksWithAPalette)
{
    // Only the presence of a palette matters here, as no colours are compared.
    const PaletteTable palette{};
    // The check value is the sum of the six fields before it: 1 + 2 + 3 + 4 + 5 + 6 = 21. The size
    // field, 4, is also the number of pixel bytes. With 22 the sum no longer agrees, which gives
    // -113.
    const std::vector<uint8_t> good = q2File(1, 2, 3, 4, 5, 6, 21, {2, 7, 0, 1});
    EXPECT_EQ(readBytes(good, options(TileReaderFlavour::Scene, &palette)).status, TileStatus::Ok);
    const std::vector<uint8_t> wrong = q2File(1, 2, 3, 4, 5, 6, 22, {2, 7, 0, 1});
    EXPECT_EQ(sceneErrorCode(readBytes(wrong, options(TileReaderFlavour::Scene, &palette)).status), -113);
    // 20 bytes hold the letters and 18 of the 24 header bytes.
    const std::vector<uint8_t> shortHeader(good.begin(), good.begin() + 20);
    EXPECT_EQ(sceneErrorCode(readBytes(shortHeader, options(TileReaderFlavour::Scene, &palette)).status), -111);
    const std::vector<uint8_t> one = {'Q', '2'};
    EXPECT_EQ(readBytes(one, options(TileReaderFlavour::Scene, &palette)).status, TileStatus::Q2HeaderShort);
}

// The scene sums the "Q2" check value unsigned with wrap-around; the loader sums B and C as
// signed numbers and counts an overflowing sum as damage.
TEST(TileCodec, Q2CheckValueRulesOfTheTwoReaders)
{
    // The first four numbers go into the header, check being the stored sum; the two flags tell
    // which reader must accept it.
    struct Case {
        const char* name;
        uint32_t a;
        uint16_t b, c;
        uint32_t check;
        bool sceneValid, loaderValid;
    };
    const uint32_t rest = 4 + 5 + 6;
    // Taken unsigned, 0xFFFF twice gives 1 + 65535 + 65535 + 15 = 131086; taken signed it gives 1
    // - 1 - 1 + 15 = 14, so each reader accepts just one of the two rows. 0xFFFFFFF0 + 15 is
    // 0xFFFFFFFF, or -16 + 15 = -1 when signed, and suits both. 0x7FFFFFFA + 15 goes past
    // 0x7FFFFFFF, which only the loader minds.
    const Case cases[] = {
        {"small values", 1, 2, 3, 1 + 2 + 3 + rest, true, true},
        {"B and C 0xFFFF, unsigned sum", 1, 0xFFFF, 0xFFFF, 1 + 0xFFFFu + 0xFFFFu + rest, true, false},
        {"B and C 0xFFFF, signed sum", 1, 0xFFFF, 0xFFFF, 1 - 2 + rest, false, true},
        {"wrap-around", 0xFFFFFFF0u, 0, 0, 0xFFFFFFF0u + rest, true, true},
        {"signed overflow", 0x7FFFFFFAu, 0, 0, 0x7FFFFFFAu + rest, true, false},
    };
    for (const Case& c : cases) {
        // The check works on the plain 24 bytes without the two letters, so offsets are 2 lower
        // than in q2File and nothing is enciphered.
        uint8_t h[24];
        putU32(h, c.a);
        putU16(h + 4, c.b);
        putU16(h + 6, c.c);
        putU32(h + 8, 4);
        putU32(h + 12, 5);
        putU32(h + 16, 6);
        putU32(h + 20, c.check);
        EXPECT_EQ(q2CheckValueValid(h, TileReaderFlavour::Scene), c.sceneValid) << c.name;
        EXPECT_EQ(q2CheckValueValid(h, TileReaderFlavour::Loader), c.loaderValid) << c.name;
    }
}

// When a colour table is read differs between the readers for plain bitmaps.
TEST(TileCodec, ColourTableRulesOfPlainBitmaps)
{
    const Picture8 p = tiletest::randomPicture(8, 4, 5);
    std::vector<uint8_t> withZero = encodeBitmapKind(TileKind::BM, p.info(), p.table, p.storedRows(), cipher());
    putU32(&withZero[46], 0);  // colours used 0
    const TileReadResult scene = readBytes(withZero, options(TileReaderFlavour::Scene));
    const TileReadResult loader = readBytes(withZero, options(TileReaderFlavour::Loader));
    ASSERT_EQ(loader.status, TileStatus::Ok);
    // For the loader, 0 colours used in an 8-bit bitmap means the full table: 256 entries of 4
    // bytes.
    EXPECT_EQ(loader.colourTable.size(), 1024u);
    EXPECT_EQ(decoded(loader), p.rgb());
    ASSERT_EQ(scene.status, TileStatus::Ok);
    EXPECT_TRUE(scene.colourTable.empty());  // takes the table bytes as pixels

    // 16 entries of 4 bytes. Both readers must return just these 64 bytes, although p.info() names
    // 256 colours.
    std::vector<uint8_t> table16(p.table.begin(), p.table.begin() + 64);
    const std::vector<uint8_t> bm16 = encodeBitmapKind(TileKind::BM, p.info(), table16, p.storedRows(), cipher());
    EXPECT_EQ(readBytes(bm16, options(TileReaderFlavour::Loader)).colourTable.size(), 64u);
    EXPECT_EQ(readBytes(bm16, options(TileReaderFlavour::Scene)).colourTable.size(), 64u);

    std::vector<uint8_t> many = withZero;
    // 300 is above the 256 entries that an 8-bit index can reach, and the loader refuses the file
    // for it.
    putU32(&many[46], 300);
    EXPECT_EQ(readBytes(many, options(TileReaderFlavour::Loader)).status, TileStatus::ColourCountTooLarge);

    // Pixels that are colours bring no table: the loader reads none.
    BmpInfoHeader rgb = p.info();
    rgb.bitCount = 24;
    // 8 x 4 pixels of 3 bytes need only 96 bytes; 384 are handed to the writer, and the loader has
    // to return them all.
    const std::vector<uint8_t> bm24 = encodeBitmapKind(TileKind::BM, rgb, {}, std::vector<uint8_t>(96 * 4), cipher());
    const TileReadResult loader24 = readBytes(bm24, options(TileReaderFlavour::Loader));
    ASSERT_EQ(loader24.status, TileStatus::Ok);
    EXPECT_TRUE(loader24.colourTable.empty());
    EXPECT_EQ(loader24.pixels.size(), 96u * 4);
    EXPECT_EQ(readBytes(bm24, options(TileReaderFlavour::Scene)).status, TileStatus::Ok);
    BmpInfoHeader rle4 = p.info();
    rle4.bitCount = 4;
    // The loader refuses this kind while reading, whereas the scene reads it and fails only when
    // the content is set, with -131.
    rle4.compression = 2;
    const std::vector<uint8_t> bmRle4 = encodeBitmapKind(TileKind::BM, rle4, {}, std::vector<uint8_t>(96), cipher());
    EXPECT_EQ(readBytes(bmRle4, options(TileReaderFlavour::Loader)).status, TileStatus::DepthUnreadable);

    // Enciphered kinds read a table only for 1..256 colours.
    std::vector<uint8_t> q3 = encodeBitmapKind(TileKind::Q3, p.info(), {}, p.storedRows(), cipher());
    // An empty table stays empty here, where the loader takes 1024 bytes from a plain bitmap with
    // 0 colours used. The stored rows must therefore come back complete, with none of them taken
    // for colours.
    const TileReadResult r = readBytes(q3, options(TileReaderFlavour::Loader));
    ASSERT_EQ(r.status, TileStatus::Ok);
    EXPECT_TRUE(r.colourTable.empty());
    EXPECT_EQ(r.pixels, p.storedRows());
}

TEST(TileCodec, MissingKeyFailsTheEncipheredKinds)
{
    const Picture8 p = tiletest::randomPicture(8, 4, 5);
    const std::vector<uint8_t> q4 = encodeBitmapKind(TileKind::Q4, p.info(), p.table, p.storedRows(), cipher());
    TileReadOptions o = options(TileReaderFlavour::Loader);
    // Only the reader loses its cipher. "Q4" then stops with NoKey, while a plain bitmap is read
    // as before.
    o.cipher = nullptr;
    EXPECT_EQ(readBytes(q4, o).status, TileStatus::NoKey);
    const std::vector<uint8_t> bm = encodeBitmapKind(TileKind::BM, p.info(), p.table, p.storedRows(), cipher());
    EXPECT_EQ(readBytes(bm, o).status, TileStatus::Ok);
}

TEST(TileCodec, PaletteFile)
{
    std::vector<uint8_t> entries = {1, 2, 3, 0, 4, 5, 6, 0};
    const std::vector<uint8_t> file = encodePaletteFile(entries);
    PaletteTable t{};
    // The 9 marks bytes that the reader has not written. Two entries fill t[0] to t[7], so t[8]
    // must still hold it.
    t.fill(9);
    MemoryTileInput in(file.data(), file.size());
    const PaletteReadResult r = readPaletteFile(in, t);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.entryCount, 2);
    EXPECT_EQ(r.entriesRead, 2);
    EXPECT_EQ(t[4], 4);
    EXPECT_EQ(t[8], 9);  // the rest stays

    std::vector<uint8_t> tooMany = file;
    // The entry count is the 16-bit number after the two letters; 257 is one more than the table
    // can hold.
    putU16(&tooMany[2], 257);
    MemoryTileInput in2(tooMany.data(), tooMany.size());
    EXPECT_FALSE(readPaletteFile(in2, t).ok);
    const std::vector<uint8_t> wrongMagic = {'B', 'M', 1, 0, 0, 0, 1, 2, 3, 0};
    MemoryTileInput in3(wrongMagic.data(), wrongMagic.size());
    EXPECT_FALSE(readPaletteFile(in3, t).ok);
    // Four bytes, where the head takes six.
    const std::vector<uint8_t> shortHead = {'Q', 'P', 1, 0};
    MemoryTileInput in4(shortHead.data(), shortHead.size());
    EXPECT_FALSE(readPaletteFile(in4, t).ok);
    std::vector<uint8_t> shortEntries = file;
    // Six bytes of head and five of entries: one whole entry and a single byte of the second. The
    // read still counts as ok, so callers learn of the shortage from entriesRead, not from ok.
    shortEntries.resize(6 + 5);
    MemoryTileInput in5(shortEntries.data(), shortEntries.size());
    const PaletteReadResult r5 = readPaletteFile(in5, t);
    EXPECT_TRUE(r5.ok);
    EXPECT_EQ(r5.entriesRead, 1);
}

}  // namespace
