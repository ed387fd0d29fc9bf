// Small pictures and files for the tests of the tile codec.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"

namespace tiletest {

// An 8-bit picture: indices top row first, and a colour table of 256 entries.
struct Picture8 {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;  // width * height
    std::vector<uint8_t> table;  // 1024 bytes, blue, green, red, 0

    // Rows as a bitmap stores them: bottom-up, padded to 4 bytes.
    std::vector<uint8_t> storedRows() const
    {
        const int64_t stride = tiles::rowBytes8(width);
        std::vector<uint8_t> rows(size_t(stride * height), 0);
        for (int y = 0; y < height; ++y)
            std::copy_n(index.begin() + int64_t(y) * width, width,
                        rows.begin() + (height - 1 - y) * stride);
        return rows;
    }
    uint32_t colour(int x, int y) const
    {
        const uint8_t* e = table.data() + index[size_t(y) * width + x] * 4;
        return 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
    std::vector<uint32_t> rgb() const
    {
        std::vector<uint32_t> out(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out[size_t(y) * width + x] = colour(x, y);
        return out;
    }
    tiles::BmpInfoHeader info() const
    {
        tiles::BmpInfoHeader ih;
        ih.width = width;
        ih.height = height;
        ih.bitCount = 8;
        ih.clrUsed = 256;
        return ih;
    }
};

inline std::vector<uint8_t> distinctTable()
{
    std::vector<uint8_t> t(1024);
    for (int i = 0; i < 256; ++i) {
        t[i * 4] = uint8_t(i);            // blue
        t[i * 4 + 1] = uint8_t(255 - i);  // green
        t[i * 4 + 2] = uint8_t(i * 7);    // red
        t[i * 4 + 3] = 0;
    }
    return t;
}

// Random picture made of runs of random length (1..maxRun), so both repeats and absolute runs
// occur.
inline Picture8 randomPicture(int w, int h, uint32_t seed, int maxRun = 20)
{
    Picture8 p{w, h, std::vector<uint8_t>(size_t(w) * h), distinctTable()};
    std::mt19937 rng(seed);
    size_t i = 0;
    while (i < p.index.size()) {
        const int run = int(rng() % maxRun) + 1;
        const uint8_t v = uint8_t(rng());
        for (int k = 0; k < run && i < p.index.size(); ++k)
            p.index[i++] = (rng() % 3 == 0) ? uint8_t(rng()) : v;
    }
    return p;
}

inline bool writeFile(const QString& path, std::span<const uint8_t> bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()))
        == qint64(bytes.size());
}

inline std::vector<uint8_t> readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::vector<uint8_t>(b.begin(), b.end());
}

inline std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace tiletest
