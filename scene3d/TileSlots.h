// The 25 map and 25 layer slots of the tile field and the rules by which a call of
// zrgSetMapTiles / zrgSetLayerTiles changes them. Plain functions without OpenGL: the scene hands
// them a texture interface, tests a spy.
//
// Slot codes, one per cell (cell = row * 5 + column, row 0 north, column 0 west):
//   -3       empty the cell (no texture, no name, not shown)
//   -2       load the cell's tile file from its token of the names text
//   -1       keep the cell and mark it shown
//   0 .. 24  take over texture and name that cell n had before the call (when it was shown)
//   other negative codes leave the cell unchanged; codes above 24 are refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zrm3d {

inline constexpr int kCellCount = 25;
inline constexpr int kTileSize = 512;
inline constexpr size_t kMaxTileFileName = 499;   // names of 500 characters or more are refused

enum : int16_t { kCodeEmpty = -3, kCodeLoad = -2, kCodeKeep = -1 };

struct TileSlot {
    std::string fileName;
    bool shown = false;
    uint32_t texture = 0;   // 0: none
};
using TileSlots = std::array<TileSlot, kCellCount>;
using SlotCodes = std::array<int16_t, kCellCount>;

// The texture side as the slot rules need it.
class TextureStore {
public:
    virtual ~TextureStore() = default;
    // A new texture name (0 when none can be made).
    virtual uint32_t create() = 0;
    // Fills the texture from the tile file; false when the file cannot be read.
    virtual bool load(uint32_t texture, const std::string& fileName) = 0;
    virtual void destroy(uint32_t texture) = 0;
};

// Splits the names text at "#"; runs of "#" count as one separator.
std::vector<std::string> splitTileNames(const char* names);

// Why a call is refused (nothing is changed then).
enum class SlotCheck { Ok, NoCodes, CodeAboveRange, MissingNames, NameTooLong };
SlotCheck checkSlotCall(const int16_t* codes, const std::vector<std::string>& tokens);

// The outcome of a call, before any texture is made.
struct SlotChange {
    TileSlots cells;                   // the cells after the call; cells to load have texture 0
    std::vector<int> loadCells;        // cells with code -2, in cell order
    std::vector<uint32_t> released;    // old textures that no slot holds any more, each once
};

// Applies checked codes to the old slots (pure).
SlotChange planSlotCodes(const TileSlots& old, const SlotCodes& codes,
                         const std::vector<std::string>& tokens);

// The whole call: plan, make and load the new textures (a failed load is reported through
// onLoadFailed and leaves the new, empty texture in the cell with its shown flag as before),
// release the textures no longer used. Returns false (and changes nothing) for a refused call.
bool updateSlots(TileSlots& cells, const int16_t* codes, const char* names, TextureStore& store,
                 void (*onLoadFailed)(const std::string& fileName));

// The chart automat's side: from the names the cells hold now (with their shown flags), the
// names the new field needs ("NOTILE" or empty for a cell without tile) and the tile files that
// must be read again (changed on disk), the codes that reuse every texture still wanted.
struct TilePlan {
    SlotCodes codes{};
    std::vector<uint32_t> released;   // textures the call will delete
};
TilePlan planTileField(const TileSlots& current, const std::array<std::string, kCellCount>& wanted,
                       const std::set<std::string>& reload = {});

// The names text for a field: every name followed by "#".
std::string joinTileNames(const std::array<std::string, kCellCount>& names);

// Textures held by the slots (each once), for releasing them all.
std::vector<uint32_t> heldTextures(const TileSlots& cells);

}  // namespace zrm3d
