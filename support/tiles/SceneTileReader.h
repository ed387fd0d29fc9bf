// The 3D scene's own tile reader and the conversion of a tile into the RGB data of a texture.
//
// ZRM3DTileReader reads one file of the tile family into a bitmap for a drawing device and
// leaves its code in the calling thread's last-error value (0 on success):
//   -100 no device, -102 empty file name, -103 file does not open, -104 first 2 bytes (or the
//   repeated "Q2" magic) not read, -105 palette file ("QP"), -106 "QG", -107 any other start,
//   -109 "Q2" without a loaded palette (the scene loads none, so every "Q2" tile ends here),
//   -110 file does not open again (or an enciphered kind while no valid key is set), -111 file header or "Q2" header short, -112 info header or
//   48-byte "Q4" header short, -113 "Q2" check value wrong, -114 colour table short, -115 image
//   size 0, -116 pixel data short (or sizes beyond what a picture of this system can have),
//   -120 memory not available, -121 memory cannot be locked, -130 bitmap cannot be created,
//   -131 bitmap content cannot be set (a bit depth or compression the conversion does not
//   take, or fewer rows than the height).
//
// TileToRgb gives the texture data of a tile: 24-bit rows from bottom to top, each padded to a
// multiple of 4 bytes, every pixel red, green, blue. Pictures smaller than 512 x 512 are put in
// the top-left corner of a 512 x 512 texture whose other pixels are light grey (204); rows and
// columns beyond 512 of such a picture are cut off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileCodec.h"

namespace tiles {

// Stand-in for a drawing device context: the raster capabilities of the device. Bit 0x100 says
// the device works with a hardware palette.
struct TileDevice {
    uint32_t rasterCaps = 0;
};
inline constexpr uint32_t kRasterCapsPalette = 0x100;

// The device a tile is read for when the caller has none of its own (the screen).
const TileDevice* screenDevice();

// The key the scene deciphers tile headers with; the default key until set. std::nullopt
// (what readTileKeySetting gives for a setting that is no valid key) leaves the scene without
// a key (so does a weak key): the enciphered kinds then fail with -110, plain bitmaps are
// still read.
void SetSceneTileKey(const std::optional<TileKey>& key);
std::optional<TileKey> SceneTileKey();

// The calling thread's last-error value as the scene's reader left it.
int ZRM3DLastError();

// Failures a test can inject where the real ones are hard to cause.
struct SceneTileFaults {
    TileFaults memory;
    bool failCreate = false;
    bool failSetContent = false;
};

// The reader on any input (files, memory for tests and fuzzing); sets the last-error value.
std::optional<RgbPicture> readSceneTile(const TileDevice* dc, TileInput& in,
                                        const SceneTileFaults& faults = {});

// The bitmap of a tile file for the device, or none with the code in ZRM3DLastError().
std::optional<RgbPicture> ZRM3DTileReader(const TileDevice* dc, const std::string& fileName);

// RGB texture data of the tile (empty: the tile could not be read); info receives width,
// height (at least 512 each), 24 bits per pixel and the image size of the data.
std::vector<uint8_t> TileToRgb(const std::string& fileName, BmpInfoHeader* info);
// The same for a bitmap already read (used by TileToRgb; tests and fuzzing call it directly).
std::vector<uint8_t> tileBitmapToRgb(const RgbPicture& bitmap, BmpInfoHeader* info);

}  // namespace tiles
