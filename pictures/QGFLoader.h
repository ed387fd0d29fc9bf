// The picture tile loader's module: the state shared by every loader object of the process
// (palette, brightness, drawing device, header key) and the decoding of one file of the tile
// family into a picture or a plain bitmap file.
//
// Error numbers of the decoding (0 after success; failures without a number leave the number
// as it was):
//   -101 no file name, -102 empty file name, -103 the file does not open, -104 fewer than 2
//   bytes at the start (for "Q2" also the repeated magic), -105 "QG", -106 "QP" (a palette
//   file), -107 any other start, -108 "Q2" while no drawing device is recorded (pictures only),
//   -109 "Q2" while no palette is loaded, -110 a "Q2", "Q3" or "Q4" file does not open a second
//   time, its header cannot be deciphered because no valid key is set, or a "Q2" header is
//   shorter than 24 bytes, -111 the check value of a "Q2" header does not match.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/tiles/HeaderCipher.h"
#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileCodec.h"

namespace QGFLoader {

// One entry of a logical palette: red, green, blue, flags.
struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
    bool operator==(const PaletteEntry&) const = default;
};

// A logical palette as the drawing device takes it: version 0x300, always 256 entries.
struct LogicalPalette {
    uint16_t version = 0x300;
    std::array<PaletteEntry, 256> entries{};
};

// A picture object: the bitmap and, on palette devices, the logical palette it owns. An empty
// picture (no bitmap) is what every failure gives.
struct Picture {
    static constexpr int kTypeBitmap = 1;
    int type = kTypeBitmap;
    QImage bitmap;
    std::optional<LogicalPalette> palette;
    bool isEmpty() const { return bitmap.isNull(); }
};

// The module state, one per process.
struct ModuleState {
    tiles::PaletteTable paletteTable{};
    uint16_t entryCount = 0;
    bool paletteLoaded = false;
    float brightnessFactor = 0.0f;
    std::optional<tiles::TileDevice> device;   // recorded by InitGlobalhDC
    bool paletteDevice = false;
    std::optional<tiles::TileKey> key;          // set by the loader's Init
    tiles::TileFaults faults;                   // injected failures (tests)
};
ModuleState& State();

// Reads a palette file into the table and scales the read entries by the brightness (percent,
// clamped to 5..100). True when the palette was read.
bool LoadQGFPalette(const QString& file, std::optional<int> brightness = std::nullopt);

// Records the drawing device (nullptr: none).
void InitGlobalhDC(const tiles::TileDevice* hDC);

// The logical palette built from a colour table (entries blue, green, red, 0; missing entries
// count as black).
LogicalPalette BuildLogicalPalette(const std::vector<uint8_t>& colourTable);

// The decoding. errorNumber receives the number of the failure when it has one, 0 on success.
Picture LoadQGF(const std::optional<QString>& fileName, int& errorNumber);
bool DecodeQGF(const QString& sourceFile, const QString& destinationFile, int& errorNumber);

}  // namespace QGFLoader
