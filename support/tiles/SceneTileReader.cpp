/*
 * Turns a tile file into a picture and then into bottom-up 24-bit texture data. TileToRgb calls
 * ZRM3DTileReader, which hands a file input to readSceneTile; there readTile delivers headers,
 * table and pixel bytes, and dibToRgb makes 32-bit pixels of them. The outcome code is kept per
 * thread, so it has to be read on the thread that made the call. The key is shared by all threads
 * and guarded by a mutex.
 */
#include "support/tiles/SceneTileReader.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace tiles {

namespace {

thread_local int tLastError = 0;

std::mutex& keyMutex()
{
    static std::mutex m;
    return m;
}

// Hold keyMutex while using the returned reference; the function itself does not lock.
std::optional<TileKey>& sceneKeyStore()
{
    static std::optional<TileKey> key = defaultTileKey();
    return key;
}

constexpr int kTextureSide = 512;
constexpr uint8_t kTextureGrey = 204;

}  // namespace

const TileDevice* screenDevice()
{
    static const TileDevice screen{};
    return &screen;
}

void SetSceneTileKey(const std::optional<TileKey>& key)
{
    // A key that its own text does not give back (a weak key) is no valid key either.
    const bool valid = key && tileKeyFromHex(tileKeyToHex(*key));
    std::lock_guard lock(keyMutex());
    // An invalid key clears the stored one instead of leaving the previous key in force.
    sceneKeyStore() = valid ? key : std::nullopt;
}

std::optional<TileKey> SceneTileKey()
{
    std::lock_guard lock(keyMutex());
    return sceneKeyStore();
}

int ZRM3DLastError() { return tLastError; }

std::optional<RgbPicture> readSceneTile(const TileDevice* dc, TileInput& in,
                                        const SceneTileFaults& faults)
{
    if (!dc) {
        tLastError = -100;
        return std::nullopt;
    }
    // A copy taken once, so a key set by another thread meanwhile affects only later reads.
    const std::optional<TileKey> key = SceneTileKey();
    std::optional<TileHeaderCipher> cipher;
    if (key)
        cipher.emplace(*key);
    TileReadOptions opt;
    opt.flavour = TileReaderFlavour::Scene;
    // Points into the local optional above, which outlives the readTile call.
    opt.cipher = cipher ? &*cipher : nullptr;   // none: the enciphered kinds fail (-110)
    opt.palette = nullptr;  // the scene loads no palette file
    opt.faults = faults.memory;
    TileReadResult r = readTile(in, opt);
    if (r.status != TileStatus::Ok) {
        tLastError = sceneErrorCode(r.status);
        return std::nullopt;
    }
    if (faults.failCreate) {
        tLastError = -130;
        return std::nullopt;
    }
    RgbPicture bmp;
    const DibStatus ds = dibToRgb(r.info, r.colourTable, r.pixels, bmp);
    // Only a bad size counts as failing to create the bitmap; an unsupported depth or missing rows
    // count as failing to set its content and give -131.
    if (ds == DibStatus::BadSize) {
        tLastError = -130;
        return std::nullopt;
    }
    if (ds != DibStatus::Ok || faults.failSetContent) {
        tLastError = -131;
        return std::nullopt;
    }
    tLastError = 0;
    return bmp;
}

std::optional<RgbPicture> ZRM3DTileReader(const TileDevice* dc, const std::string& fileName)
{
    if (!dc) {
        tLastError = -100;
        return std::nullopt;
    }
    if (fileName.empty()) {
        tLastError = -102;
        return std::nullopt;
    }
    FileTileInput in(fileName);
    return readSceneTile(dc, in);
}

std::vector<uint8_t> tileBitmapToRgb(const RgbPicture& bmp, BmpInfoHeader* info)
{
    const int64_t w = bmp.width;
    const int64_t h = bmp.height;
    if (w <= 0 || h <= 0 || int64_t(bmp.pixels.size()) < w * h)
        return {};
    // The bitmap's content as a 24-bit device-independent bitmap, rows bottom-up, padded, each
    // pixel turned to red, green, blue.
    const int64_t stride = rowBytes24(w);
    // Zero-filled so that the padding is defined: a row of 3 pixels takes 9 bytes and is padded to
    // 12.
    std::vector<uint8_t> data(size_t(stride * h), 0);
    for (int64_t r = 0; r < h; ++r) {
        const uint32_t* src = bmp.pixels.data() + (h - 1 - r) * w;
        uint8_t* dst = data.data() + r * stride;
        for (int64_t x = 0; x < w; ++x) {
            const uint32_t c = src[x];
            dst[3 * x] = uint8_t(c >> 16);
            dst[3 * x + 1] = uint8_t(c >> 8);
            dst[3 * x + 2] = uint8_t(c);
        }
    }
    BmpInfoHeader ih;
    ih.size = kInfoHeaderSize;
    ih.width = int32_t(w);
    ih.height = int32_t(h);
    ih.planes = 1;
    ih.bitCount = 24;
    ih.compression = kCompressionNone;
    ih.imageSize = uint32_t(data.size());
    // One side under 512 is enough to take the texture path below: a 600 x 400 picture keeps its
    // 400 rows but loses the right 88 columns.
    if (w >= kTextureSide && h >= kTextureSide) {
        if (info)
            *info = ih;
        return data;
    }
    // Smaller pictures go into the top-left corner of a grey 512 x 512 texture. Source rows are
    // stepped by their padded length; rows and columns beyond 512 are cut off.
    constexpr int64_t outStride = kTextureSide * 3;
    std::vector<uint8_t> tex(size_t(outStride * kTextureSide), kTextureGrey);
    const int64_t rows = std::min<int64_t>(h, kTextureSide);
    const int64_t copyBytes = std::min<int64_t>(w, kTextureSide) * 3;
    for (int64_t i = 0; i < rows; ++i) {
        // Both buffers are bottom-up, so counting back from their last rows lines up the top
        // edges: a 300 x 200 picture fills the first 900 bytes of texture rows 511 down to 312.
        const uint8_t* src = data.data() + (h - 1 - i) * stride;
        uint8_t* dst = tex.data() + (kTextureSide - 1 - i) * outStride;
        std::memcpy(dst, src, size_t(copyBytes));
    }
    ih.width = kTextureSide;
    ih.height = kTextureSide;
    ih.imageSize = uint32_t(tex.size());
    if (info)
        *info = ih;
    return tex;
}

std::vector<uint8_t> TileToRgb(const std::string& fileName, BmpInfoHeader* info)
{
    const std::optional<RgbPicture> bmp = ZRM3DTileReader(screenDevice(), fileName);
    if (!bmp)
        return {};
    return tileBitmapToRgb(*bmp, info);
}

}  // namespace tiles
