// Feeds arbitrary files to the tile reader with the rules of both readers, and on to the
// bitmap conversion and the texture conversion. The first byte chooses whether the header
// blocks of the rest are enciphered first (so that the fuzzer controls the plain headers of
// the enciphered kinds too).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileCodec.h"

using namespace tiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool encipher = data[0] & 1;
    std::vector<uint8_t> file(data + 1, data + size);
    static const TileHeaderCipher cipher(defaultTileKey());
    if (encipher && file.size() >= 2) {
        size_t from = 0, blocks = 0;
        switch (tileKindOf(file[0], file[1])) {
        case TileKind::Q2: from = 2; blocks = 3; break;
        case TileKind::Q3: from = 14; blocks = 5; break;
        case TileKind::Q4: from = 14; blocks = 6; break;
        default: break;
        }
        for (size_t b = 0; b < blocks && from + 8 * (b + 1) <= file.size(); ++b)
            cipher.encipherBlocks(file.data() + from + 8 * b, 1);
    }

    {
        MemoryTileInput in(file.data(), file.size());
        if (const auto bmp = readSceneTile(screenDevice(), in)) {
            BmpInfoHeader info;
            const std::vector<uint8_t> tex = tileBitmapToRgb(*bmp, &info);
            if (tex.size() != info.imageSize)
                std::abort();
        }
    }
    static PaletteTable palette{};
    for (TileReaderFlavour flavour : {TileReaderFlavour::Scene, TileReaderFlavour::Loader}) {
        TileReadOptions o;
        o.flavour = flavour;
        o.cipher = &cipher;
        o.palette = &palette;
        MemoryTileInput in(file.data(), file.size());
        const TileReadResult r = readTile(in, o);
        if (r.status == TileStatus::Ok) {
            if (r.pixels.size() != r.info.imageSize)
                std::abort();
            RgbPicture pic;
            if (dibToRgb(r.info, r.colourTable, r.pixels, pic) == DibStatus::Ok
                && pic.pixels.size() != size_t(pic.width) * size_t(pic.height))
                std::abort();
        }
    }
    return 0;
}
