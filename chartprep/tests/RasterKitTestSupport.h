// Pictures and files for the tests of the bitmap tools.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

#include "chartprep/rasterkit/RasterKit4.h"
#include "support/tiles/Bmp.h"

// A palette picture with 4 or 8 bits per pixel: indices top row first.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    int bits = 8;
    std::vector<uint8_t> index;
    // Each entry takes four bytes: blue, green, red and a fourth that colour() does not read.
    std::vector<uint8_t> table;  // (1 << bits) entries

    uint8_t at(int x, int y) const { return index[size_t(y) * width + x]; }
    // The alpha byte is forced to FF, so the result compares directly with a QImage pixel. An
    // entry 10, 20, 30, 0 gives 0xFF1E140A.
    uint32_t colour(uint8_t i) const
    {
        const uint8_t* e = table.data() + i * 4;
        return 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
    // Packs the indices into bitmap rows, bottom row first. With a height of 3, picture row 0
    // lands in stored row 2.
    std::vector<uint8_t> storedRows() const
    {
        const int64_t stride = tiles::rowBytes(width, bits);
        // The zero fill matters: the 4-bit branch only ORs bits in, and row bytes beyond the
        // pixels keep this value.
        std::vector<uint8_t> rows(size_t(stride * height), 0);
        for (int y = 0; y < height; ++y) {
            uint8_t* row = rows.data() + (height - 1 - y) * stride;
            for (int x = 0; x < width; ++x) {
                // With 4 bits the even x takes the high half of the byte: indices 10 and 5 at x =
                // 0 and 1 give 0xA5.
                if (bits == 8)
                    row[x] = at(x, y);
                else
                    row[x / 2] |= uint8_t(at(x, y) << ((x & 1) ? 0 : 4));
            }
        }
        return rows;
    }
    std::vector<uint8_t> file() const
    {
        tiles::BmpInfoHeader ih;
        ih.width = width;
        ih.height = height;
        ih.bitCount = uint16_t(bits);
        ih.clrUsed = uint32_t(table.size() / 4);
        return tiles::buildBmpFile(ih, table, storedRows());
    }
};

// The same seed gives the same picture everywhere, because the raw generator numbers are used and
// no library distribution. maxRun must be at least 1, since it is a divisor.
inline IndexedPicture makePicture(int w, int h, int bits, uint32_t seed, int maxRun = 12)
{
    IndexedPicture p{w, h, bits, std::vector<uint8_t>(size_t(w) * h), {}};
    const int colours = 1 << bits;
    p.table.resize(size_t(colours) * 4);
    for (int i = 0; i < colours; ++i) {
        // The values wrap at 256 (entry 24 has blue 264 - 256 = 8). As 11 is odd, no two entries
        // share a blue value, so a wrong index always shows as a wrong colour.
        p.table[size_t(i) * 4] = uint8_t(i * 11);
        p.table[size_t(i) * 4 + 1] = uint8_t(i * 5);
        p.table[size_t(i) * 4 + 2] = uint8_t(255 - i * 3);
    }
    std::mt19937 rng(seed);
    size_t i = 0;
    while (i < p.index.size()) {
        const int run = int(rng() % maxRun) + 1;
        const uint8_t v = uint8_t(rng() % colours);
        // Runs may cross row ends. About one pixel in four draws a fresh index, which breaks the
        // runs up.
        for (int k = 0; k < run && i < p.index.size(); ++k)
            p.index[i++] = (rng() % 4 == 0) ? uint8_t(rng() % colours) : v;
    }
    return p;
}

class RasterKitTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return QFile::encodeName(dir_.filePath(name)).toStdString(); }
    // ASSERT_TRUE needs a void function and leaves only this one; the caller carries on.
    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    // A file that cannot be opened gives the same empty result as an empty file.
    static std::vector<uint8_t> readBytes(const std::string& path)
    {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll();
        return {b.begin(), b.end()};
    }
    std::string write(const char* name, const IndexedPicture& p)
    {
        const std::string f = path(name);
        writeBytes(f, p.file());
        return f;
    }
    // The picture as Qt's own bitmap reader sees it equals the indices through the table.
    static void expectQtReads(const std::string& file, const IndexedPicture& p)
    {
        const QImage img(QString::fromStdString(file), "BMP");
        ASSERT_FALSE(img.isNull()) << file;
        ASSERT_EQ(img.width(), p.width);
        ASSERT_EQ(img.height(), p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                ASSERT_EQ(img.pixel(x, y) | 0xFF000000u, p.colour(p.at(x, y))) << x << "," << y;
    }
    // The folder is deleted with the fixture, and every test has its own, so tests can reuse file
    // names.
    QTemporaryDir dir_;
};
