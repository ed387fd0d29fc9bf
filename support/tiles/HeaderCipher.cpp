/*
 * Converts the 8-byte header key between hexadecimal text and bytes, and runs DES with it over
 * header blocks in place. The constructor expands the key into ctx_ once; the block methods only
 * read that schedule, so one cipher serves any number of blocks in either direction.
 */
#include "support/tiles/HeaderCipher.h"

#include <cctype>

namespace tiles {

namespace {

// The one place where the production key of the chart sets is written down.
constexpr TileKey kDefaultKey = {0x4B, 0x61, 0x72, 0x74, 0x65, 0x23, 0x34, 0x21};

// -1 marks a character that is no hexadecimal digit; 0 cannot, being the value of '0'.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

TileKey defaultTileKey() { return kDefaultKey; }

std::optional<TileKey> tileKeyFromHex(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.size() != 16)
        return std::nullopt;
    TileKey key{};
    // Two digits make one byte, high half first: "1F" gives 1 * 16 + 15 = 31.
    for (size_t i = 0; i < 8; ++i) {
        const int hi = hexValue(text[2 * i]);
        const int lo = hexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        key[i] = uint8_t(hi * 16 + lo);
    }
    // The probe schedule is thrown away; only the result of des_set_key matters here, which is 0
    // for a weak key.
    des_ctx probe;
    if (!des_set_key(&probe, key.data()))
        return std::nullopt;  // weak key
    return key;
}

std::string tileKeyToHex(const TileKey& key)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (uint8_t b : key) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

TileHeaderCipher::TileHeaderCipher(const TileKey& key)
{
    // Parity bits are ignored; a weak key still gives a working (if pointless) cipher.
    des_set_key(&ctx_, key.data());
}

void TileHeaderCipher::decipherBlock(uint8_t* block) const
{
    des_decrypt(&ctx_, DES_BLOCK_SIZE, block, block);
}

void TileHeaderCipher::decipherBlocks(uint8_t* data, int blocks) const
{
    // data must hold 8 * blocks bytes; a count of 0 or below leaves it untouched.
    for (int i = 0; i < blocks; ++i)
        decipherBlock(data + 8 * i);
}

void TileHeaderCipher::encipherBlocks(uint8_t* data, int blocks) const
{
    for (int i = 0; i < blocks; ++i)
        des_encrypt(&ctx_, DES_BLOCK_SIZE, data + 8 * i, data + 8 * i);
}

}  // namespace tiles
