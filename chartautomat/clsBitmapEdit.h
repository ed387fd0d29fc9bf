// The tile bitmap editor of the covered-area marking: up to four tile files open at a time in
// numbered slots, read and written pixel by pixel as palette indices, and saved back in the
// file's own kind.
//
// Tile kinds: plain bitmaps ("BM") and the enciphered kinds "Q3" and "Q4", 8 bits per pixel,
// uncompressed or run-length coded; "Q2" (run-length coded, colours in a palette file). The
// enciphered kinds need the tile key. A saved tile keeps its kind and compression; its colour
// table stays as it was.
//
// Pixels: x to the right and y downwards from the tile's top-left pixel. Saving writes a new
// file beside the tile and renames it over the tile, so a failed save leaves the old tile
// whole. Tile names are file names in the folder: a name with a path separator or ".." is
// never opened.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileCodec.h"

class clsBitmapEdit {
public:
    static constexpr int kSlots = 4;

    // key: the tile key of the chart set; without it enciphered tiles do not load.
    explicit clsBitmapEdit(std::optional<tiles::TileKey> key = std::nullopt);

    // The folder of the tiles: trimmed, with "/" appended when it does not end with one.
    void setPath(const QString& vNewValue);
    QString Path() const { return ordner_; }

    // Reads the tile file into the slot (a slot in use is freed first). false for a slot
    // outside 0..3, a name that is no plain file name, or a file that is no readable 8-bit
    // tile.
    bool BmpEdit_Load(const QString& strDatei, int intSlot);
    // true at once for a free slot; otherwise frees it.
    bool BmpEdit_Unload(int intSlot);
    // true at once for a free slot; otherwise writes the slot back under the name it was
    // loaded from. false when the file could not be written (the old file stays;
    // SpeicherFehler() says why).
    bool BmpEdit_Save(int intSlot);
    QString SpeicherFehler() const { return speicherFehler_; }
    // The palette index of the pixel; -1 for a free slot or a pixel outside the tile.
    int16_t BmpEdit_GetPixel(int intSlot, int32_t x, int32_t y) const;
    // false for a free slot, a pixel outside the tile or a value outside 0..255.
    bool BmpEdit_SetPixel(int intSlot, int32_t x, int32_t y, int16_t intWert);
    // Every slot in use: saved first when blnSave, then freed. true when every call succeeded.
    bool BmpEdit_CloseAll(bool blnSave);

    // The file name held by the slot (empty when free), and the tile's size.
    QString Dateiname(int intSlot) const;
    int32_t Breite(int intSlot) const;
    int32_t Hoehe(int intSlot) const;

private:
    struct Slot {
        QString datei;                  // empty: free
        tiles::TileKind art = tiles::TileKind::Unknown;
        tiles::BmpInfoHeader info;
        std::vector<uint8_t> farbtabelle;
        bool rle = false;
        int32_t breite = 0, hoehe = 0;  // hoehe > 0
        bool vonUnten = true;           // rows stored bottom-up
        std::vector<uint8_t> index;     // breite * hoehe palette indices, top row first
    };

    static bool SlotGueltig(int slot) { return slot >= 0 && slot < kSlots; }
    static bool SichererName(const QString& name);
    bool Lesen(const QByteArray& bytes, Slot& s) const;
    bool Schreiben(const Slot& s, std::vector<uint8_t>& datei) const;

    QString ordner_;
    QString speicherFehler_;
    std::optional<tiles::TileKey> key_;
    std::array<Slot, kSlots> slots_;
};
