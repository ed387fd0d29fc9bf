/*
 * Checks the DES cipher for tile headers against known answers, then the reading of its key from
 * text and from an ini file. Keys pass through tileKeyFromHex, which yields an empty optional for
 * text it refuses; the cipher is built from the key and works on the caller's buffer in place.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/IniFile.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileSettings.h"

using namespace tiles;

namespace {

// Turns each pair of digits into one byte, so "4E6F" gives 0x4E, 0x6F; an odd last digit is
// dropped.
std::vector<uint8_t> hexBytes(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Published DES known-answer vectors (FIPS 81 appendix B, and the classic worked example).
struct DesVector {
    const char* key;
    const char* plain;
    const char* cipher;
};
const DesVector kVectors[] = {
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},  // "Now is t"
    {"0123456789ABCDEF", "68652074696D6520", "6A271787AB8883F9"},  // "he time "
    {"0123456789ABCDEF", "666F7220616C6C20", "893D51EC4B563B53"},  // "for all "
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
};

TEST(HeaderCipher, DecipherMatchesKnownAnswers)
{
    for (const DesVector& v : kVectors) {
        const auto key = tileKeyFromHex(v.key);
        ASSERT_TRUE(key) << v.key;
        TileHeaderCipher c(*key);
        std::vector<uint8_t> block = hexBytes(v.cipher);
        c.decipherBlock(block.data());
        EXPECT_EQ(block, hexBytes(v.plain)) << v.key << " " << v.cipher;
        // The block now holds the plain text, so enciphering it must bring back the vector's
        // cipher text; this covers the other direction with the same data.
        c.encipherBlocks(block.data(), 1);
        EXPECT_EQ(block, hexBytes(v.cipher));
    }
}

TEST(HeaderCipher, BlocksAreDecipheredEachByItself)
{
    TileHeaderCipher c(*tileKeyFromHex("0123456789ABCDEF"));
    std::vector<uint8_t> data = hexBytes("3FA40E8A984D48156A271787AB8883F9893D51EC4B563B53");
    // The three blocks are the first three vectors joined. With chaining, the second and third
    // would depend on the block before and not come out as plain text.
    c.decipherBlocks(data.data(), 3);
    EXPECT_EQ(std::string(data.begin(), data.end()), "Now is the time for all ");
}

TEST(HeaderCipher, KeyTexts)
{
    EXPECT_TRUE(tileKeyFromHex(" 0123456789abcdef "));
    EXPECT_FALSE(tileKeyFromHex("0123456789ABCDE"));     // 15 digits
    EXPECT_FALSE(tileKeyFromHex("0123456789ABCDEF0"));   // 17 digits
    EXPECT_FALSE(tileKeyFromHex("0123456789ABCDEG"));    // not hexadecimal
    EXPECT_FALSE(tileKeyFromHex(""));
    // With a key like this or the next, DES enciphering is its own inverse: applying it twice
    // gives back the plain text. Both are refused although their 16 digits are well formed.
    EXPECT_FALSE(tileKeyFromHex("0101010101010101"));    // weak key
    EXPECT_FALSE(tileKeyFromHex("FEFEFEFEFEFEFEFE"));    // weak key
    const TileKey def = defaultTileKey();
    // An empty optional never equals a key, so this also shows that the default passes the checks
    // on key texts.
    EXPECT_EQ(tileKeyFromHex(tileKeyToHex(def)), def);
}

TEST(HeaderCipher, KeySettingWithDefault)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Helm.ini");
    EXPECT_EQ(readTileKeySetting(ini), defaultTileKey());  // no file
    ASSERT_TRUE(IniFile::writeValue(ini, "Allgemein", "Palette", "0"));
    EXPECT_EQ(readTileKeySetting(ini), defaultTileKey());  // no key
    ASSERT_TRUE(IniFile::writeValue(ini, "QGF", "Schluessel", "133457799BBCDFF1"));
    EXPECT_EQ(readTileKeySetting(ini), tileKeyFromHex("133457799BBCDFF1"));
    ASSERT_TRUE(IniFile::writeValue(ini, "QGF", "Schluessel", "geheim"));
    // Text that is present but not a key gives an empty result, not the default, so a caller can
    // tell a bad setting from an absent one.
    EXPECT_FALSE(readTileKeySetting(ini));
}

}  // namespace
