// Reading the tile and picture file family of this system:
//
//   "Q2"  run-length coded 8-bit picture; 24-byte enciphered header (three blocks), no colour
//         table of its own (its colours come from a palette file)
//   "Q3"  bitmap file whose 40-byte info header is enciphered (five blocks)
//   "Q4"  bitmap file with a 48-byte enciphered header: 8 unused bytes, then the info header
//   "BM"  plain Windows bitmap file
//   "QG"  not a picture; "QP" a palette file; anything else not a picture
//
// All numbers little-endian. For the enciphered kinds the pixel data follow the colour table
// directly (the pixel offset of the file header is not used) and are exactly image-size bytes;
// the picture loader reads a plain bitmap as any bitmap file is read (see Loader below).
//
// Two readers use this code with different rules: the 3D scene's tile reader and the picture
// tile loader. They differ in their error numbers, in how the "Q2" check value is summed, in
// when a colour table is read and in which plain bitmaps they take; TileRules selects one set.
// The reader returns a neutral status; sceneErrorCode() and the loader map it to their numbers.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"

namespace tiles {

// Byte source of one file. A reader opens it, reads, closes it and opens it again from the
// start, as the file format's readers do.
class TileInput {
public:
    virtual ~TileInput() = default;
    virtual bool open() = 0;
    // Reads up to n bytes; returns the number read (0 at the end or after a failure).
    virtual size_t read(void* dst, size_t n) = 0;
    // Bytes left from the current position, or SIZE_MAX when not known.
    virtual size_t remaining() const = 0;
    virtual void close() = 0;
};

// A file on disk (path in the system's 8-bit encoding, UTF-8 on Linux).
class FileTileInput final : public TileInput {
public:
    explicit FileTileInput(std::string path) : path_(std::move(path)) {}
    ~FileTileInput() override { close(); }
    bool open() override;
    size_t read(void* dst, size_t n) override;
    size_t remaining() const override;
    void close() override;

private:
    std::string path_;
    std::FILE* f_ = nullptr;
    long size_ = 0;
};

// Bytes in memory (fuzzing, tests). failOpenNumber makes the n-th open fail (1 = the first).
class MemoryTileInput final : public TileInput {
public:
    MemoryTileInput(const uint8_t* data, size_t size, int failOpenNumber = 0)
        : data_(data), size_(size), failOpen_(failOpenNumber) {}
    bool open() override;
    size_t read(void* dst, size_t n) override;
    size_t remaining() const override { return isOpen_ ? size_ - pos_ : 0; }
    void close() override { isOpen_ = false; }

private:
    const uint8_t* data_;
    size_t size_;
    int failOpen_;
    int opens_ = 0;
    size_t pos_ = 0;
    bool isOpen_ = false;
};

enum class TileKind { Unknown, Q2, Q3, Q4, BM, QG, QP };

// What went wrong, independent of the reader's numbers.
enum class TileStatus {
    Ok,
    OpenFailed,          // the file does not open
    MagicShort,          // fewer than 2 bytes at the start
    KindQG,              // "QG"
    KindQP,              // "QP", a palette file
    KindUnknown,         // anything else
    NoDevice,            // "Q2" while no drawing device is recorded (loader's pictures only)
    NoPalette,           // "Q2" while no palette is loaded
    NoKey,               // enciphered kind while no valid key is set
    ReopenFailed,        // the file does not open a second time
    Q2MagicShort,        // "Q2": the repeated 2 magic bytes not read
    Q2HeaderShort,       // "Q2": header shorter than 24 bytes
    Q2CheckMismatch,     // "Q2": check value wrong (or, for the loader, the sum overflows)
    FileHeaderShort,     // 14-byte file header not read completely
    InfoHeaderShort,     // 40-byte info header not read completely
    Qg4HeaderShort,      // 48-byte "Q4" header not read completely
    ColourTableShort,    // colour table not read completely
    ColourCountTooLarge, // plain bitmap announcing more than 256 colours (loader)
    DepthUnreadable,     // plain bitmap of a depth or compression no reader converts (loader)
    ImageSizeZero,       // image size 0
    TooLarge,            // width, height or image size beyond what the system reads
    PixelDataShort,      // fewer pixel bytes than the image size
    NoMemory,            // the pixel buffer cannot be reserved
    LockFailed,          // the pixel buffer cannot be locked
};

enum class TileReaderFlavour {
    Scene,   // the 3D scene: "Q2" check sum unsigned with wrap-around; colour table of a plain
             // bitmap only when 1..256 colours are used; every bit depth
    Loader,  // the picture tile loader: "Q2" check sum signed, overflow counts as damage; plain
             // bitmaps of every depth (1, 4, 8, 16, 24, 32 bits, colour masks, 8-bit run-length
             // coding), a colour table for index pixels only (all entries of the depth when
             // the file names no count), the file header's pixel offset honoured, and an image
             // size of 0 for uncompressed rows taken as the rows' size
};

// Failures a test can inject where the real ones are hard to cause.
struct TileFaults {
    bool failAlloc = false;
    bool failLock = false;
};

using PaletteTable = std::array<uint8_t, 1024>;  // 256 entries blue, green, red, 0

struct TileReadOptions {
    TileReaderFlavour flavour = TileReaderFlavour::Scene;
    const TileHeaderCipher* cipher = nullptr;   // nullptr: no valid key set
    const PaletteTable* palette = nullptr;      // colours of "Q2" files; nullptr: none loaded
    bool q2NeedsDevice = false;                 // the loader's pictures need a recorded device
    bool deviceRecorded = false;
    TileFaults faults;
};

struct TileReadResult {
    TileStatus status = TileStatus::Ok;
    TileKind kind = TileKind::Unknown;
    // For short reads: how many bytes came and how many were expected.
    size_t bytesRead = 0;
    size_t bytesExpected = 0;
    // The picture (valid when status is Ok; headers also as far as they were read).
    BmpFileHeader fileHeader;
    BmpInfoHeader info;
    std::vector<uint8_t> colourTable;  // the colour-table bytes read (palette byte count)
    std::vector<uint8_t> pixels;       // image-size bytes, unchanged (run-length data stays coded)
};

TileKind tileKindOf(uint8_t b0, uint8_t b1);

// Reads one file of the family with the given rules. Every path closes the input before it
// returns.
TileReadResult readTile(TileInput& in, const TileReadOptions& options);

// The "Q2" check value: A + B + C + image size + width + height (header bytes 0..19 after
// deciphering). Scene: unsigned with wrap-around. Loader: B and C signed, a sum outside the
// signed 32-bit range counts as damage. True when the header is valid.
bool q2CheckValueValid(const uint8_t* header24, TileReaderFlavour flavour);

// The 3D scene's number for a status (-103 .. -131; 0 for Ok).
int sceneErrorCode(TileStatus status);

// Palette file ("QP", 16-bit entry count, 2 unused bytes, entries blue, green, red, 0). Reads
// the entries into the table from its start; entries beyond those read stay as they were.
// False when the file does not open, is shorter than 6 bytes, does not start with "QP" or
// announces more than 256 entries. entriesRead tells how many whole entries arrived.
struct PaletteReadResult {
    bool ok = false;
    uint16_t entryCount = 0;
    int entriesRead = 0;
};
PaletteReadResult readPaletteFile(TileInput& in, PaletteTable& table);

}  // namespace tiles
