/*
 * Codes and decodes 8-bit pixels as run-length pairs. The encoder asks at each position for the
 * stretch without equal neighbours and, when that is under 3, for the repeat length. rle8RowSize
 * takes the same decisions as encodeRle8Row, so the two must change together or the output buffer
 * gets the wrong size. The row decoder answers irregular data with -1, while the picture decoder
 * clips and carries on.
 */
#include "support/tiles/Rle8.h"

#include <algorithm>
#include <cstring>

namespace tiles {

namespace {

// Length of the stretch from p on without two equal neighbours (both inside the row), at most
// 255.
int64_t stretchWithoutRepeats(const uint8_t* row, int64_t p, int64_t n)
{
    const int64_t limit = std::min<int64_t>(n - p, 255);
    int64_t l = 0;
    while (l < limit) {
        const int64_t i = p + l;
        // The first pixel of an equal pair is left to the repeat that follows: 1 2 3 4 4 gives a
        // stretch of 3. The last pixel of the row has no right neighbour and counts.
        if (i + 1 < n && row[i] == row[i + 1])
            break;
        ++l;
    }
    return l;
}

int64_t repeatLength(const uint8_t* row, int64_t p, int64_t n)
{
    const int64_t limit = std::min<int64_t>(n - p, 255);
    int64_t r = 1;
    while (r < limit && row[p + r] == row[p])
        ++r;
    return r;
}

}  // namespace

int64_t rle8RowSize(const uint8_t* row, int64_t n)
{
    int64_t size = 0;
    int64_t p = 0;
    while (p < n) {
        const int64_t l = stretchWithoutRepeats(row, p, n);
        if (l >= 3) {
            // Two prefix bytes, the pixels, and a pad byte when l is odd. The row 1 2 3 4 4 costs
            // 6 for the run, 2 for the repeat and 2 for the end, 10 bytes in all.
            size += 2 + l + (l & 1);
            p += l;
        } else {
            size += 2;
            p += repeatLength(row, p, n);
        }
    }
    return size + 2;
}

int64_t encodeRle8Row(const uint8_t* row, int64_t n, uint8_t* out)
{
    uint8_t* o = out;
    int64_t p = 0;
    while (p < n) {
        const int64_t l = stretchWithoutRepeats(row, p, n);
        // Counts 0 to 2 after a zero byte are escapes, so shorter stretches have to go out as
        // repeats.
        if (l >= 3) {
            *o++ = 0;
            *o++ = uint8_t(l);
            std::memcpy(o, row + p, size_t(l));
            o += l;
            if (l & 1)
                *o++ = 0;
            p += l;
        } else {
            const int64_t r = repeatLength(row, p, n);
            *o++ = uint8_t(r);
            *o++ = row[p];
            p += r;
        }
    }
    *o++ = 0;
    *o++ = 0;
    return o - out;
}

int64_t decodeRle8Row(const uint8_t* coded, int64_t count, uint8_t* pixels, int64_t capacity)
{
    int64_t i = 0;
    int64_t written = 0;
    while (i + 1 < count) {
        const uint8_t c = coded[i];
        const uint8_t v = coded[i + 1];
        i += 2;
        if (c != 0) {
            if (written + c > capacity)
                return -1;
            std::memset(pixels + written, v, c);
            written += c;
            continue;
        }
        if (v == 0 || v == 1)
            return i == count ? written : -1;  // the end escape must close the row
        if (v == 2)
            return -1;  // delta escapes have no place in a single row
        const int64_t padded = v + (v & 1);
        if (i + padded > count || written + v > capacity)
            return -1;
        std::memcpy(pixels + written, coded + i, v);
        written += v;
        i += padded;
    }
    return -1;  // bytes ran out without an end escape
}

int64_t decodeRle8Image(std::span<const uint8_t> coded, int64_t width, int64_t height,
                        uint8_t* out)
{
    if (width <= 0 || height <= 0)
        return 0;
    const uint8_t* d = coded.data();
    const size_t n = coded.size();
    size_t i = 0;
    int64_t x = 0;
    int64_t y = 0;
    while (i + 1 < n && y < height) {
        const uint8_t c = d[i];
        const uint8_t v = d[i + 1];
        i += 2;
        if (c != 0) {
            // x may stand at or past the width after a long run or a delta; it still counts on,
            // but nothing is written until an end of line resets it.
            if (x < width) {
                const int64_t k = std::min<int64_t>(c, width - x);
                std::memset(out + y * width + x, v, size_t(k));
            }
            x += c;
            continue;
        }
        switch (v) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return std::min<int64_t>(y + 1, height);
        case 2: {  // delta: move right dx and up dy rows
            if (i + 1 >= n)
                return std::min<int64_t>(y + 1, height);
            x += d[i];
            const int64_t dy = d[i + 1];
            i += 2;
            // y may now lie past the last row; the loop condition then ends the decoding before
            // anything is written there.
            y += dy;
            break;
        }
        default: {  // absolute run
            // A run cut short by the end of the data yields the bytes that are left; i then passes
            // n and the loop ends.
            const size_t avail = std::min<size_t>(v, n - i);
            if (x < width) {
                const int64_t k = std::min<int64_t>(int64_t(avail), width - x);
                std::memcpy(out + y * width + x, d + i, size_t(k));
            }
            x += v;
            i += size_t(v) + (v & 1);
            break;
        }
        }
    }
    // The row being filled counts as reached, so even empty data gives 1.
    return std::min<int64_t>(y + 1, height);
}

}  // namespace tiles
