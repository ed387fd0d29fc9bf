// The header cipher of the tile and picture files: every enciphered 8-byte header block is
// deciphered by itself with DES (FIPS 46-3) in electronic-codebook mode, one key for all blocks
// of all files. The key is a setting of each edition; its default is the key the chart sets
// of this system are produced with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nettle/des.h>

namespace tiles {

using TileKey = std::array<uint8_t, 8>;

// Where the key is kept in the per-edition settings file: section "QGF", key "Schluessel",
// 16 hexadecimal digits.
inline constexpr const char* kTileKeySection = "QGF";
inline constexpr const char* kTileKeyName = "Schluessel";

// The key the chart sets of this system are made with (used when the setting is missing).
TileKey defaultTileKey();

// 16 hexadecimal digits (blanks around them allowed) to a key; std::nullopt for any other
// text and for the weak DES keys, which no chart set uses.
std::optional<TileKey> tileKeyFromHex(std::string_view text);
std::string tileKeyToHex(const TileKey& key);

class TileHeaderCipher {
public:
    explicit TileHeaderCipher(const TileKey& key);

    // Deciphers one 8-byte block in place.
    void decipherBlock(uint8_t* block) const;
    // Deciphers n consecutive 8-byte blocks in place, each by itself.
    void decipherBlocks(uint8_t* data, int blocks) const;
    // The opposite direction, for the tools that make tiles for tests and demo chart sets.
    void encipherBlocks(uint8_t* data, int blocks) const;

private:
    des_ctx ctx_{};
};

}  // namespace tiles
