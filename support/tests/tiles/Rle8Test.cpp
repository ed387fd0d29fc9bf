/*
 * Checks the RLE8 coder and decoders, first on single rows and then on whole pictures. Row tests
 * compare exact bytes, send random rows through encode and decodeRle8Row and back, and feed
 * damaged data. The row decoder is strict and answers -1 for damage, while the picture decoder
 * follows position escapes and clips what does not fit.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/tiles/Rle8.h"

using namespace tiles;

namespace {

std::vector<uint8_t> encode(const std::vector<uint8_t>& row)
{
    // The buffer has exactly the size rle8RowSize predicts, so prediction and encoder must agree
    // to the byte; every test that encodes a row checks this.
    std::vector<uint8_t> out(size_t(rle8RowSize(row.data(), int64_t(row.size()))));
    const int64_t n = encodeRle8Row(row.data(), int64_t(row.size()), out.data());
    EXPECT_EQ(n, int64_t(out.size()));
    return out;
}

struct RowCase {
    const char* name;
    std::vector<uint8_t> row;
    std::vector<uint8_t> coded;
};

// Values repeat after 256 pixels, so n must not exceed 256 for them to be distinct.
std::vector<uint8_t> distinct(int n)
{
    std::vector<uint8_t> r(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        r[size_t(i)] = uint8_t(i);
    return r;
}

std::vector<RowCase> rowCases()
{
    // A pair is a count and a value; 0 followed by 3 or more starts an absolute run, padded to an
    // even length, and 0, 0 ends the row. Two distinct pixels become repeats of 1 because 0, 2 is
    // the delta escape. 300 equal pixels split into 255 and 45, or 0xFF and 0x2D.
    std::vector<RowCase> c = {
        {"absolute run with pad", {7, 8, 9}, {0x00, 0x03, 0x07, 0x08, 0x09, 0x00, 0x00, 0x00}},
        {"single then repeat", {5, 6, 6, 6}, {0x01, 0x05, 0x03, 0x06, 0x00, 0x00}},
        {"short stretch as repeats", {1, 2, 3, 3}, {0x01, 0x01, 0x01, 0x02, 0x02, 0x03, 0x00, 0x00}},
        {"300 equal pixels", std::vector<uint8_t>(300, 4), {0xFF, 0x04, 0x2D, 0x04, 0x00, 0x00}},
        {"empty row", {}, {0x00, 0x00}},
        {"two distinct pixels", {1, 2}, {0x01, 0x01, 0x01, 0x02, 0x00, 0x00}},
        {"even absolute run", {1, 2, 3, 4}, {0x00, 0x04, 1, 2, 3, 4, 0x00, 0x00}},
    };
    // 256 distinct pixels: an absolute run of 255 (with its pad byte) and a repeat of 1.
    RowCase d{"256 distinct", distinct(256), {0x00, 0xFF}};
    for (int i = 0; i < 255; ++i)
        d.coded.push_back(uint8_t(i));
    // In order: the pad after 255 literal bytes, one pixel of value 255, and the end of the row.
    d.coded.insert(d.coded.end(), {0x00, 0x01, 0xFF, 0x00, 0x00});
    c.push_back(d);
    return c;
}

TEST(Rle8, RowCodingIsByteExact)
{
    for (const RowCase& c : rowCases()) {
        EXPECT_EQ(encode(c.row), c.coded) << c.name;
        // Four spare bytes show that the decoder returns the number of pixels it decoded, not the
        // capacity.
        std::vector<uint8_t> back(c.row.size() + 4, 0xEE);
        EXPECT_EQ(decodeRle8Row(c.coded.data(), int64_t(c.coded.size()), back.data(),
                                int64_t(back.size())),
                  int64_t(c.row.size()))
            << c.name;
        back.resize(c.row.size());
        EXPECT_EQ(back, c.row) << c.name;
    }
}

// Rows built of runs of the lengths that sit on the coder's boundaries.
TEST(Rle8, RandomRowsRoundTrip)
{
    // The fixed seed makes every run use the same rows, so a reported trial number can be
    // reproduced.
    std::mt19937 rng(4711);
    const int runLengths[] = {1, 2, 3, 254, 255, 256, 257, 510, 511};
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<uint8_t> row;
        const int parts = int(rng() % 8) + 1;
        for (int p = 0; p < parts; ++p) {
            const int len = runLengths[rng() % std::size(runLengths)];
            if (rng() % 2) {
                row.insert(row.end(), size_t(len), uint8_t(rng()));
            } else {
                for (int i = 0; i < len; ++i)
                    row.push_back(uint8_t(rng() % 4));  // distinct and equal neighbours mixed
            }
        }
        const std::vector<uint8_t> coded = encode(row);
        // The capacity is exactly the row length, so the decoder must accept a row that fills its
        // buffer completely.
        std::vector<uint8_t> back(row.size());
        ASSERT_EQ(decodeRle8Row(coded.data(), int64_t(coded.size()), back.data(),
                                int64_t(back.size())),
                  int64_t(row.size()));
        ASSERT_EQ(back, row) << "trial " << trial;
        // The coded form never holds a run longer than 255 or an absolute run below 3.
        for (size_t i = 0; i + 1 < coded.size();) {
            // Steps over the escape, the literal bytes and the pad of an odd count: a run of 3
            // takes 2 + 3 + 1 = 6 bytes. Without the pad the walk would lose step and read pixels
            // as counts.
            if (coded[i] == 0 && coded[i + 1] >= 3) {
                i += 2 + coded[i + 1] + (coded[i + 1] & 1);
            } else {
                // 0, 2 would be read as a delta, not as two literal pixels.
                ASSERT_FALSE(coded[i] == 0 && coded[i + 1] == 2);
                i += 2;
            }
        }
    }
}

TEST(Rle8, DamagedRowsAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> coded;
        int64_t capacity;
    };
    // Each row breaks one rule: the end escape must be there and come last, a run must fit the
    // data and the capacity, and deltas are not allowed within a row. Empty input is refused for
    // its missing end, whereas 0, 0 is a valid row of no pixels.
    const Case cases[] = {
        {"no end escape", {0x03, 0x05}, 8},
        {"bytes after the end", {0x01, 0x05, 0x00, 0x00, 0x01, 0x05}, 8},
        {"delta escape", {0x00, 0x02, 0x01, 0x01, 0x00, 0x00}, 8},
        {"absolute run beyond the data", {0x00, 0x05, 1, 2, 3}, 8},
        {"too many pixels", {0x09, 0x05, 0x00, 0x00}, 8},
        {"odd byte left", {0x01, 0x05, 0x00}, 8},
        {"empty", {}, 8},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(size_t(c.capacity));
        EXPECT_EQ(decodeRle8Row(c.coded.data(), int64_t(c.coded.size()), out.data(), c.capacity),
                  -1)
            << c.name;
    }
    // The end-of-bitmap escape 0, 1 closes a row as well as 0, 0 does; two pixels come before it.
    const std::vector<uint8_t> endOfBitmap = {0x02, 0x07, 0x00, 0x01};
    std::vector<uint8_t> out(4);
    EXPECT_EQ(decodeRle8Row(endOfBitmap.data(), 4, out.data(), 4), 2);
}

TEST(Rle8, ImageDecoderFollowsEscapesAndClips)
{
    // 4 x 3 picture: row 0 "1 1 1 1" (5 pixels given, one dropped), delta to (1, 2), run, end.
    const std::vector<uint8_t> coded = {0x05, 0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x01,
                                        0x02, 0x09, 0x00, 0x01};
    // Starts at zero because the delta skips pixels: after row 0 it moves one right and one down
    // from the start of row 1, and the two nines land in columns 1 and 2 of row 2.
    std::vector<uint8_t> out(12, 0);
    EXPECT_EQ(decodeRle8Image(coded, 4, 3, out.data()), 3);
    const std::vector<uint8_t> expected = {1, 1, 1, 1, 0, 0, 0, 0, 0, 9, 9, 0};
    EXPECT_EQ(out, expected);
    // Data that runs out, or rows beyond the height, never write outside the picture.
    const std::vector<uint8_t> many = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x07, 0x00, 0x02, 0xFF, 0xFF, 0x03, 0x03};
    // Three row ends already lead below this picture of two rows, so the runs after them have no
    // place; the result stays at the height, 2.
    std::vector<uint8_t> small(8, 0);
    EXPECT_EQ(decodeRle8Image(many, 4, 2, small.data()), 2);
    const std::vector<uint8_t> truncatedAbsolute = {0x00, 0x09, 1, 2};
    // The run promises 9 pixels but 2 are present. Those are kept and the rest stays 0, where the
    // row decoder would refuse the data.
    std::vector<uint8_t> one(4, 0);
    decodeRle8Image(truncatedAbsolute, 4, 1, one.data());
    EXPECT_EQ(one, (std::vector<uint8_t>{1, 2, 0, 0}));
}

}  // namespace
