// Writing the tile and palette files of this system. The program itself never writes the
// enciphered kinds (they come with the chart sets); the tile tool that makes the demo chart sets
// and the tests do.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileCodec.h"

namespace tiles {

// Run-length codes an uncompressed 8-bit picture (rows as stored, RowBytes8 each, height > 0):
// each row coded, then the end of bitmap (0, 1).
std::vector<uint8_t> encodeRle8Picture(int32_t width, int32_t height,
                                       std::span<const uint8_t> rows);

// The values A, B and C of a "Q2" header only enter its check value.
struct Q2Extras {
    uint32_t a = 0x00020001;
    uint16_t b = 512;
    uint16_t c = 512;
};

// "Q2": magic, enciphered 24-byte header, the run-length coded pixels.
std::vector<uint8_t> encodeQ2(int32_t width, int32_t height, std::span<const uint8_t> rle8,
                              const TileHeaderCipher& cipher, const Q2Extras& extras = {});

// "Q3", "Q4" or "BM" from an info header, colour table and pixels. clrUsed is set to the
// number of table entries, the image size to the pixel bytes, file size and pixel offset are
// computed. The first 8 bytes of a "Q4" header are q4Prefix.
std::vector<uint8_t> encodeBitmapKind(TileKind kind, BmpInfoHeader info,
                                      std::span<const uint8_t> colourTable,
                                      std::span<const uint8_t> pixels,
                                      const TileHeaderCipher& cipher,
                                      uint64_t q4Prefix = 0x5A524D3451474634ull);

// The tile of the given kind ("Q2", "Q3", "Q4" or "BM") for a parsed bitmap file. "Q2" needs
// an 8-bit picture (uncompressed ones are run-length coded here, top-down ones turned
// bottom-up); its colours go to a palette file of their own. Empty when the picture cannot be
// written as that kind.
std::vector<uint8_t> encodeTileFromBmp(TileKind kind, const BmpFile& bmp,
                                       const TileHeaderCipher& cipher);

// A palette file ("QP") with the given entries (at most 256 of 4 bytes).
std::vector<uint8_t> encodePaletteFile(std::span<const uint8_t> entries);

}  // namespace tiles
