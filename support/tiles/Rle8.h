// Run-length coding of 8-bit pixels as the Windows bitmap format defines it (compression 1):
// pairs (count, value) for repeats, (0, n >= 3) followed by n pixels and a pad byte to an even
// length for absolute runs, (0, 0) end of line, (0, 1) end of bitmap, (0, 2, dx, dy) delta.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tiles {

// Coded size of one row of n pixels, end of line included (what encodeRle8Row writes).
int64_t rle8RowSize(const uint8_t* row, int64_t n);

// Codes one row of n pixels into out, which must hold rle8RowSize(row, n) bytes; returns the
// number of bytes written. Stretches of at least 3 pixels without two equal neighbours become
// absolute runs (at most 255 pixels each), everything else repeats (at most 255 each); the row
// ends with (0, 0).
int64_t encodeRle8Row(const uint8_t* row, int64_t n, uint8_t* out);

// Decodes the coded bytes of exactly one row into pixels (at most capacity of them). The bytes
// must end with an end of line or end of bitmap and hold nothing after it; delta escapes are
// not allowed. Returns the number of pixels written, or -1 for damaged data.
int64_t decodeRle8Row(const uint8_t* coded, int64_t count, uint8_t* pixels, int64_t capacity);

// Decodes a whole run-length coded picture as the system's bitmap conversion does: rows in
// stored order (the first coded row is row 0 of out), width bytes per row, no padding. Pixels
// beyond the width are dropped, rows beyond the height end the decoding, delta escapes move the
// position, pixels that the data never sets keep the value they had in out. Decoding ends at
// the end of bitmap or when the data runs out. Returns the number of rows reached (0..height).
int64_t decodeRle8Image(std::span<const uint8_t> coded, int64_t width, int64_t height,
                        uint8_t* out);

}  // namespace tiles
