/*
 * Checks what Init, LoadPalette and InitDC leave in the shared QGFLoader::State(): key, palette
 * table and device. The tests write a setting or a palette file first, call Init and then look at
 * the state or try a tile. The table is already dimmed when stored, so expected values are scaled
 * too.
 */
#include "QGFTestSupport.h"

namespace {

using QGFLoader::State;

struct BrightnessCase {
    const char* value;
    float factor;
};

TEST_F(QGFTest, BrightnessScalesThePalette)
{
    // The factor is the percentage over 100, held between 0.05 and 1: "3" would be 0.03 and is
    // raised to 0.05, "250" would be 2.5 and is lowered to 1.
    const BrightnessCase cases[] = {
        {"100", 1.0f}, {"50", 0.5f}, {"0", 0.05f}, {"3", 0.05f}, {"250", 1.0f},
        {"abc", 1.0f},   // not a byte: full brightness, not nearly black tiles
        {"300", 1.0f},   // not a byte either
        {"", 1.0f},      // missing: the default 100
    };
    setIni("Allgemein", "Palette", "0");
    for (const BrightnessCase& c : cases) {
        setIni("Allgemein", "Helligkeit", c.value);
        ASSERT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
        ASSERT_TRUE(State().paletteLoaded) << c.value;
        const std::vector<uint8_t> want = scaled(c.factor);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), State().paletteTable.begin())) << c.value;
    }
}

TEST_F(QGFTest, HalfBrightnessRoundsHalvesToEven)
{
    setIni("Allgemein", "Helligkeit", "50");
    // The halves are 127.5, 0.5 and 1.5, which go to the even neighbours 128, 0 and 2. Rounding
    // halves up would turn the second into 1.
    std::vector<uint8_t> entries = {255, 1, 3, 0};
    writeBytes(chartPath("DIZAD.QGP"), tiles::encodePaletteFile(entries));
    ASSERT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
    EXPECT_EQ(State().paletteTable[0], 128);
    EXPECT_EQ(State().paletteTable[1], 0);
    EXPECT_EQ(State().paletteTable[2], 2);
    EXPECT_EQ(State().paletteTable[4], 0);  // the rest of the table stays zero
}

// A palette file that ends before its announced entries scales only what arrived; the entries
// left from an earlier palette are not dimmed once more.
TEST_F(QGFTest, ShortPaletteFileScalesOnlyTheEntriesRead)
{
    setIni("Allgemein", "Helligkeit", "50");
    ASSERT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
    // The table after the first, complete load. The short file must leave everything from its
    // third entry on like this.
    const std::vector<uint8_t> first = scaled(0.5f);
    const std::vector<uint8_t> entries = {200, 100, 50, 0, 10, 20, 30, 0, 1, 1, 1, 0, 2, 2, 2, 0};
    std::vector<uint8_t> truncated = tiles::encodePaletteFile(entries);
    // 6 bytes come before the entries, and 8 bytes are two entries of 4.
    truncated.resize(6 + 8);  // 4 entries announced, 2 there
    writeBytes(chartPath("DIZAD.QGP"), truncated);
    ASSERT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
    const auto& t = State().paletteTable;
    EXPECT_EQ(t[0], 100);
    EXPECT_EQ(t[6], 15);
    // Starts at byte 8, behind the two entries read. Dimming the whole table again would leave
    // these at a quarter.
    EXPECT_TRUE(std::equal(first.begin() + 8, first.end(), t.begin() + 8));
}

TEST_F(QGFTest, PaletteChoice)
{
    struct Case {
        const char* value;
        bool loaded;
        // Byte 1 of the table is the first entry's green; it differs between the two files and so
        // tells which one was loaded.
        uint8_t firstGreen;
    };
    const Case cases[] = {{"0", true, 255}, {"1", true, 128}, {"2", false, 0}, {"x", false, 0},
                          {"-1", false, 0}};
    for (const Case& c : cases) {
        // Cleared for each row, or the palette of an earlier row would pass for a loaded one.
        State() = QGFLoader::ModuleState{};
        setIni("Allgemein", "Palette", c.value);
        // True even where no palette was loaded, so callers cannot learn that from the result.
        EXPECT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path())) << c.value;
        EXPECT_EQ(State().paletteLoaded, c.loaded) << c.value;
        if (c.loaded) {
            EXPECT_EQ(State().paletteTable[1], c.firstGreen) << c.value;
        }
    }
    EXPECT_FALSE(qgf_.LoadPalette(2, 100));
    QFile::remove(chartPath("DIZAD1.QGP"));
    EXPECT_FALSE(qgf_.LoadPalette(1, 100));
    // One entry more than the table of 256 has room for.
    writeBytes(chartPath("DIZAD.QGP"), {'Q', 'P', 0x01, 0x01, 0, 0});  // 257 entries
    EXPECT_FALSE(qgf_.LoadPalette(0, 100));
    // The last row above left the state without a palette, and none of the failed loads may set
    // the flag.
    EXPECT_FALSE(State().paletteLoaded);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(QGFTest, InvalidKeyIsReportedAtInitAndFailsTheEncipheredKinds)
{
    setIni("QGF", "Schluessel", "0123");
    EXPECT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "QGFLoader Initialisierung");
    EXPECT_EQ(messages_[0].icon, QGFLoader::MessageIcon::Critical);
    EXPECT_TRUE(messages_[0].text.startsWith("Fehler:\n"));
    EXPECT_FALSE(messages_[0].text.contains("0123"));  // the key is never shown
    EXPECT_TRUE(State().paletteLoaded);                 // the rest of Init goes on

    writeBytes(path("t.q3"), kind(tiles::TileKind::Q3, table0_));
    EXPECT_FALSE(qgf_.DecodeQGF(path("t.q3"), path("out.bmp")));
    // The missing key ends in the same number as an incomplete Q2 header.
    EXPECT_EQ(qgf_.ErrorNumber(), -110);
    writeBytes(path("t.bmp"), kind(tiles::TileKind::BM, table0_));
    // A plain bitmap has no enciphered header, so it decodes without a key.
    EXPECT_TRUE(qgf_.DecodeQGF(path("t.bmp"), path("out.bmp")));
}

TEST_F(QGFTest, KeyFromTheSettingsIsUsed)
{
    setIni("QGF", "Schluessel", "133457799BBCDFF1");
    ASSERT_TRUE(qgf_.Init(ini_, chartFolder_, dir_.path()));
    const auto other = tiles::encodeBitmapKind(tiles::TileKind::Q4, info8(), table0_, rows_,
                                               tiles::TileHeaderCipher(*tiles::tileKeyFromHex("133457799BBCDFF1")));
    writeBytes(path("t.q4"), other);
    EXPECT_TRUE(qgf_.DecodeQGF(path("t.q4"), path("out.bmp")));
    // The counter-check: the key from the settings replaces the default one and is not merely
    // tried beside it.
    writeBytes(path("d.q4"), kind(tiles::TileKind::Q4, table0_));  // made with the default key
    EXPECT_FALSE(qgf_.DecodeQGF(path("d.q4"), path("out2.bmp")));
}

TEST_F(QGFTest, InitDCRecordsThePaletteCapability)
{
    qgf_.InitDC(&paletteDevice_);
    EXPECT_TRUE(State().device.has_value());
    EXPECT_TRUE(State().paletteDevice);
    // Follows the palette device on purpose, so the flag must be cleared and not just left unset.
    qgf_.InitDC(&device_);
    EXPECT_FALSE(State().paletteDevice);
    qgf_.InitDC(nullptr);
    EXPECT_FALSE(State().device.has_value());
}

TEST_F(QGFTest, LogicalPaletteTakesRedGreenBlueFromTheColourTable)
{
    // Colour tables run blue, green, red, so the bytes 1, 2, 3 become red 3, green 2, blue 1.
    // Entries beyond the given bytes stay zero.
    const QGFLoader::LogicalPalette p = QGFLoader::BuildLogicalPalette({1, 2, 3, 0, 4, 5, 6, 0});
    // The version number that Windows expects in a logical palette.
    EXPECT_EQ(p.version, 0x300);
    EXPECT_EQ(p.entries[0], (QGFLoader::PaletteEntry{3, 2, 1, 0}));
    EXPECT_EQ(p.entries[1], (QGFLoader::PaletteEntry{6, 5, 4, 0}));
    EXPECT_EQ(p.entries[2], (QGFLoader::PaletteEntry{0, 0, 0, 0}));
}

}  // namespace
