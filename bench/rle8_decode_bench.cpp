// Decodes the same 512 x 512 8-bit run-length coded tile with our codec and with Qt's
// QImageReader and prints both times per tile and their ratio. Both produce an 8-bit indexed
// QImage from the file bytes in memory.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "support/tiles/Bmp.h"
#include "support/tiles/Rle8.h"
#include "support/tiles/TileWriter.h"

namespace {

// A chart-like tile: large areas of one colour (water, land) with depth lines, text and
// detail.
std::vector<uint8_t> chartRows()
{
    std::vector<uint8_t> rows(512 * 512);
    std::mt19937 rng(2026);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            uint8_t v = (x + y / 2 < 400) ? 12 : 200;          // water and land
            if ((x * 7 + y * 3) % 97 < 2)
                v = 30;                                          // depth lines
            if (y % 64 < 10 && x % 128 < 60 && rng() % 3 == 0)
                v = uint8_t(rng());                              // text and symbols
            rows[size_t(511 - y) * 512 + size_t(x)] = v;
        }
    }
    return rows;
}

QImage decodeOurs(const QByteArray& file)
{
    const auto* d = reinterpret_cast<const uint8_t*>(file.constData());
    const tiles::BmpFileHeader fh = tiles::BmpFileHeader::parse(d);
    const tiles::BmpInfoHeader ih = tiles::BmpInfoHeader::parse(d + 14);
    QImage img(ih.width, ih.height, QImage::Format_Indexed8);
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = d + 54 + i * 4;
        colours[i] = qRgb(e[2], e[1], e[0]);
    }
    img.setColorTable(colours);
    img.fill(0);
    // Rows are stored bottom-up; decoding into a buffer of the same order, then one copy per
    // row into the image.
    static std::vector<uint8_t> idx;
    idx.assign(size_t(ih.width) * size_t(ih.height), 0);
    tiles::decodeRle8Image({d + fh.pixelOffset, ih.imageSize}, ih.width, ih.height, idx.data());
    for (int y = 0; y < ih.height; ++y)
        std::memcpy(img.scanLine(y), idx.data() + size_t(ih.height - 1 - y) * size_t(ih.width), size_t(ih.width));
    return img;
}

QImage decodeQt(const QByteArray& file)
{
    QBuffer buf;
    buf.setData(file);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, "BMP");
    return reader.read();
}

template <typename F>
double microsecondsPerCall(F&& f, int rounds)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<uint8_t> rle = tiles::encodeRle8Picture(512, 512, chartRows());
    std::vector<uint8_t> table(1024);
    for (int i = 0; i < 256; ++i) {
        table[size_t(i) * 4] = uint8_t(i);
        table[size_t(i) * 4 + 1] = uint8_t(255 - i);
        table[size_t(i) * 4 + 2] = uint8_t(i / 2);
    }
    tiles::BmpInfoHeader ih;
    ih.width = 512;
    ih.height = 512;
    ih.bitCount = 8;
    ih.compression = tiles::kCompressionRle8;
    ih.clrUsed = 256;
    const std::vector<uint8_t> bytes = tiles::buildBmpFile(ih, table, rle);
    const QByteArray file(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));

    const QImage a = decodeOurs(file);
    const QImage b = decodeQt(file);
    if (b.isNull() || a.convertToFormat(QImage::Format_RGB32) != b.convertToFormat(QImage::Format_RGB32)) {
        std::fprintf(stderr, "rle8_decode_bench: the two decoders disagree\n");
        return 1;
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    // Warm-up, then the measured rounds, interleaved twice to even out cache effects.
    microsecondsPerCall([&] { decodeOurs(file); }, 20);
    microsecondsPerCall([&] { decodeQt(file); }, 20);
    double ours = 0, qt = 0;
    for (int pass = 0; pass < 2; ++pass) {
        ours += microsecondsPerCall([&] { decodeOurs(file); }, rounds);
        qt += microsecondsPerCall([&] { decodeQt(file); }, rounds);
    }
    ours /= 2;
    qt /= 2;
    std::printf("RLE8 tile 512 x 512, %zu coded bytes, %d rounds x 2\n", rle.size(), rounds);
    std::printf("our codec     : %9.1f us per tile\n", ours);
    std::printf("QImageReader  : %9.1f us per tile\n", qt);
    std::printf("ratio Qt/ours : %9.2f\n", qt / ours);
    return 0;
}
