// Feeds arbitrary files to the palette file reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/tiles/TileCodec.h"

using namespace tiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PaletteTable table{};
    MemoryTileInput in(data, size);
    const PaletteReadResult r = readPaletteFile(in, table);
    if (r.ok && (r.entryCount > 256 || r.entriesRead > r.entryCount))
        std::abort();
    if (!r.ok && r.entriesRead != 0)
        std::abort();
    // A failed reopen must fail cleanly too.
    MemoryTileInput failing(data, size, 1);
    if (readPaletteFile(failing, table).ok)
        std::abort();
    return 0;
}
