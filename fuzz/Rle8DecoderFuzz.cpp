// Feeds arbitrary coded data to the run-length decoders (one row, and a whole picture of a
// size taken from the first bytes), and checks that coding the same bytes as a row of pixels
// decodes back to them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/tiles/Rle8.h"

using namespace tiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int64_t width = 1 + data[0] + 256 * (data[1] & 1);
    const int64_t height = 1 + data[2] % 64;
    const uint8_t* coded = data + 3;
    const size_t n = size - 3;

    std::vector<uint8_t> row(size_t(width), 0);
    const int64_t got = decodeRle8Row(coded, int64_t(n), row.data(), width);
    if (got < -1 || got > width)
        std::abort();

    std::vector<uint8_t> picture(size_t(width * height), 0);
    const int64_t rows = decodeRle8Image({coded, n}, width, height, picture.data());
    if (rows < 0 || rows > height)
        std::abort();

    std::vector<uint8_t> encoded(size_t(rle8RowSize(coded, int64_t(n))));
    if (encodeRle8Row(coded, int64_t(n), encoded.data()) != int64_t(encoded.size()))
        std::abort();
    std::vector<uint8_t> back(n + 1, 0);
    if (decodeRle8Row(encoded.data(), int64_t(encoded.size()), back.data(), int64_t(n)) != int64_t(n)
        || (n && std::memcmp(back.data(), coded, n) != 0))
        std::abort();
    return 0;
}
