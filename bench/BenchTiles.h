// The 5 x 5 field of plain 24-bit tiles the scene benchmarks draw: land and water stripes with a
// grid every 64 pixels, written into a temporary folder.
#pragma once

#include "support/tiles/Bmp.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

namespace benchtiles {

// The tile's pixels as a bottom-up 24-bit BMP stores them (blue, green, red).
inline std::vector<uint8_t> tilePixels(int cell)
{
    const int w = 512, h = 512, rowBytes = w * 3;
    std::vector<uint8_t> px(static_cast<size_t>(rowBytes) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px.data() + static_cast<size_t>(y) * rowBytes + x * 3;
            const bool land = (x + y + cell * 97) % 700 < 260;
            p[0] = land ? 150 : 223;
            p[1] = land ? 220 : 211;
            p[2] = land ? 245 : 170;
            if ((x % 64) == 0 || (y % 64) == 0)
                p[0] = p[1] = p[2] = 120;
        }
    }
    return px;
}

inline bool writeTile(const QString& path, int cell)
{
    const std::vector<uint8_t> px = tilePixels(cell);
    tiles::BmpInfoHeader info;
    info.width = 512;
    info.height = 512;
    info.bitCount = 24;
    info.imageSize = static_cast<uint32_t>(px.size());
    const auto bytes = tiles::buildBmpFile(info, {}, px);
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
           && f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()))
                  == qint64(bytes.size());
}

// Writes the 25 tiles into the folder; the scene's list of names ("name#" each), empty when a
// tile could not be written.
inline std::string writeTileField(const QTemporaryDir& dir)
{
    std::string names;
    for (int i = 0; i < 25; ++i) {
        const QString p = dir.filePath(QStringLiteral("t%1.bmp").arg(i));
        if (!writeTile(p, i))
            return {};
        names += p.toStdString() + "#";
    }
    return names;
}

}  // namespace benchtiles
