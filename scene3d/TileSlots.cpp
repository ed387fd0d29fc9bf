/*
 * Keeps the textures of a field of tiles in step with what the field should show, reusing loaded
 * ones where it can. planTileField compares the wanted names with the current cells and picks a
 * code per cell: empty, keep, load or the index of a cell to copy. updateSlots carries such codes
 * out: it splits and checks the names, lets planSlotCodes work out the new cells on a copy, loads
 * and releases textures through the TextureStore and replaces the caller's cells last. A texture
 * may be shared by several cells, so it is released only when none holds it.
 */
#include "scene3d/TileSlots.h"

#include <algorithm>
#include <cstring>

namespace zrm3d {

namespace {
// Stands in for an empty name in the joined text, where splitTileNames would drop an empty item
// and shift all later names by one cell.
const std::string kNoTile = "NOTILE";

bool holds(const TileSlots& cells, uint32_t texture)
{
    return std::any_of(cells.begin(), cells.end(),
                       [&](const TileSlot& s) { return s.texture == texture; });
}
}  // namespace

// Empty items vanish: "A##B#" gives two names, not three. Null gives an empty list.
std::vector<std::string> splitTileNames(const char* names)
{
    std::vector<std::string> tokens;
    if (names == nullptr)
        return tokens;
    std::string current;
    for (const char* p = names; *p != '\0'; ++p) {
        if (*p == '#') {
            if (!current.empty())
                tokens.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    if (!current.empty())
        tokens.push_back(std::move(current));
    return tokens;
}

// Runs before anything is changed, so a refused call leaves the cells as they were. Once one cell
// loads, names for all cells are required, because names are found by cell index.
SlotCheck checkSlotCall(const int16_t* codes, const std::vector<std::string>& tokens)
{
    if (codes == nullptr)
        return SlotCheck::NoCodes;
    bool anyLoad = false;
    for (int i = 0; i < kCellCount; ++i) {
        if (codes[i] >= kCellCount)
            return SlotCheck::CodeAboveRange;
        if (codes[i] == kCodeLoad) {
            anyLoad = true;
            if (static_cast<int>(tokens.size()) > i && tokens[static_cast<size_t>(i)].size() > kMaxTileFileName)
                return SlotCheck::NameTooLong;
        }
    }
    if (anyLoad && tokens.size() < static_cast<size_t>(kCellCount))
        return SlotCheck::MissingNames;
    return SlotCheck::Ok;
}

// Works without a TextureStore, so planTileField can use it as a dry run. Sources are read from
// the old cells and results written to a copy; codes 1 and 0 in cells 0 and 1 therefore swap the
// two tiles.
SlotChange planSlotCodes(const TileSlots& old, const SlotCodes& codes,
                         const std::vector<std::string>& tokens)
{
    SlotChange change;
    change.cells = old;
    for (int i = 0; i < kCellCount; ++i) {
        TileSlot& cell = change.cells[static_cast<size_t>(i)];
        const int16_t code = codes[static_cast<size_t>(i)];
        if (code == kCodeEmpty) {
            cell = TileSlot{};
        } else if (code == kCodeLoad) {
            cell.fileName = tokens[static_cast<size_t>(i)];
            cell.texture = 0;   // made by the caller
            change.loadCells.push_back(i);
        } else if (code == kCodeKeep) {
            cell.shown = true;
        } else if (code >= 0 && code < kCellCount) {
            const TileSlot& from = old[static_cast<size_t>(code)];
            // A source that shows nothing leaves the target cell as it was.
            if (from.shown)
                cell = TileSlot{from.fileName, true, from.texture};
        }
    }
    // An old texture is released when its cell changed and no slot holds it any more. Cells
    // that shared one texture release it once.
    for (int j = 0; j < kCellCount; ++j) {
        const uint32_t texture = old[static_cast<size_t>(j)].texture;
        if (codes[static_cast<size_t>(j)] == kCodeKeep || texture == 0)
            continue;
        // A tile copied from cell 3 to cell 4 keeps its texture even when cell 3 gets a new one.
        if (holds(change.cells, texture))
            continue;
        if (std::find(change.released.begin(), change.released.end(), texture)
            == change.released.end()) {
            change.released.push_back(texture);
        }
    }
    return change;
}

// Returns false only when the check refuses the call. A tile that fails to load is reported
// through onLoadFailed and the result is still true.
bool updateSlots(TileSlots& cells, const int16_t* codes, const char* names, TextureStore& store,
                 void (*onLoadFailed)(const std::string& fileName))
{
    if (codes != nullptr && std::all_of(codes, codes + kCellCount,
                                        [](int16_t c) { return c == kCodeKeep; })) {
        // When all cells are kept, the names are not even looked at and may be null.
        return true;
    }
    const std::vector<std::string> tokens = splitTileNames(names);
    if (checkSlotCall(codes, tokens) != SlotCheck::Ok)
        return false;
    SlotCodes checked{};
    std::copy(codes, codes + kCellCount, checked.begin());
    SlotChange change = planSlotCodes(cells, checked, tokens);
    for (int cell : change.loadCells) {
        TileSlot& slot = change.cells[static_cast<size_t>(cell)];
        slot.texture = store.create();
        if (store.load(slot.texture, slot.fileName)) {
            slot.shown = true;
        } else if (onLoadFailed != nullptr) {
            onLoadFailed(slot.fileName);
        }
    }
    for (uint32_t texture : change.released)
        store.destroy(texture);
    cells = std::move(change.cells);
    return true;
}

TilePlan planTileField(const TileSlots& current, const std::array<std::string, kCellCount>& wanted,
                       const std::set<std::string>& reload)
{
    TilePlan plan;
    for (int i = 0; i < kCellCount; ++i) {
        const std::string& name = wanted[static_cast<size_t>(i)];
        const TileSlot& here = current[static_cast<size_t>(i)];
        int16_t code = kCodeLoad;
        if (name.empty() || name == kNoTile) {
            // The order of the cases matters: a name in the reload set is read from its file again
            // even if a cell already shows it.
            code = kCodeEmpty;
        } else if (reload.count(name) != 0) {
            code = kCodeLoad;
        } else if (here.shown && here.fileName == name) {
            code = kCodeKeep;
        } else {
            for (int j = 0; j < kCellCount; ++j) {
                const TileSlot& other = current[static_cast<size_t>(j)];
                if (other.shown && other.fileName == name) {
                    // The index of the first cell showing the tile is itself the code for copying
                    // it.
                    code = static_cast<int16_t>(j);
                    break;
                }
            }
        }
        plan.codes[static_cast<size_t>(i)] = code;
    }
    std::vector<std::string> tokens(wanted.begin(), wanted.end());
    for (auto& t : tokens) {
        if (t.empty())
            t = kNoTile;
    }
    // Cells to be loaded have texture 0 in this plan, so the list holds just the old textures that
    // lose their last cell.
    plan.released = planSlotCodes(current, plan.codes, tokens).released;
    return plan;
}

std::string joinTileNames(const std::array<std::string, kCellCount>& names)
{
    std::string text;
    for (const auto& n : names) {
        text += n.empty() ? kNoTile : n;
        text += '#';
    }
    return text;
}

// Lists a texture shared by several cells once, so that a caller deleting them does not delete one
// twice.
std::vector<uint32_t> heldTextures(const TileSlots& cells)
{
    std::vector<uint32_t> textures;
    for (const auto& s : cells) {
        if (s.texture != 0 && std::find(textures.begin(), textures.end(), s.texture) == textures.end())
            textures.push_back(s.texture);
    }
    return textures;
}

}  // namespace zrm3d
