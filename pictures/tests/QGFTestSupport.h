// Fixture of the picture tile loader tests: a settings file, a chart folder with palette
// files, tile files, and a recorder in place of the message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>
#include <vector>

#include "pictures/QGFLoader.h"
#include "pictures/QGFMessages.h"
#include "pictures/clsZRM3QGF.h"
#include "support/IniFile.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/TileWriter.h"

// Sets up a temporary folder with two palette files and a path for the settings file, plus one
// picture in rows_ that the encoders and checks share. SetUp also resets the loader's state and
// routes its messages into messages_; TearDown takes that hook away again. The encoders turn rows_
// into tile bytes, and expectPicture works out the colours from the same rows_ and a given table,
// so an image loaded from such a tile can be compared pixel by pixel.
struct RecordedMessage {
    QGFLoader::MessageIcon icon;
    QString title;
    QString text;
};

class QGFTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The state outlives a single fixture object, so it is overwritten here to keep one test
        // from seeing what another left behind.
        QGFLoader::State() = QGFLoader::ModuleState{};
        QGFLoader::SetMessageSink([this](QGFLoader::MessageIcon icon, const QString& title,
                                         const QString& text) {
            messages_.push_back({icon, title, text});
        });
        QDir(dir_.path()).mkpath("Karten");
        chartFolder_ = dir_.filePath("Karten");
        ini_ = dir_.filePath("Helm.ini");
        // Palette 0: entry i = (blue i, green 255 - i, red 2i); palette 1 all mid grey.
        table0_.resize(1024);
        for (int i = 0; i < 256; ++i) {
            table0_[size_t(i) * 4] = uint8_t(i);
            table0_[size_t(i) * 4 + 1] = uint8_t(255 - i);
            // The cast keeps the low byte, so red wraps from i = 128 on: i = 200 gives 400 - 256 =
            // 144. The fourth byte of each entry stays 0 from the resize.
            table0_[size_t(i) * 4 + 2] = uint8_t(2 * i);
        }
        writeBytes(chartPath("DIZAD.QGP"), tiles::encodePaletteFile(table0_));
        writeBytes(chartPath("DIZAD1.QGP"), tiles::encodePaletteFile(std::vector<uint8_t>(1024, 128)));
        // A random 8-bit picture.
        std::mt19937 rng(11);
        rows_.resize(size_t(tiles::rowBytes8(kW) * kH));
        // Three random bytes alternate with four taken from i / 40, so the run-length encoder
        // meets both mixed and repeated bytes: i = 80 to 83 all give 2. The fixed seed repeats the
        // same picture on each run.
        for (size_t i = 0; i < rows_.size(); ++i)
            rows_[i] = (i % 7 < 3) ? uint8_t(rng()) : uint8_t(i / 40);
    }
    // The sink captured this fixture's address, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { QGFLoader::SetMessageSink({}); }

    static constexpr int kW = 40;
    static constexpr int kH = 24;

    QString chartPath(const QString& name) const { return QDir(chartFolder_).filePath(name); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    static void writeBytes(const QString& path, const std::vector<uint8_t>& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    // A file that cannot be opened and an empty file both give an empty vector.
    static std::vector<uint8_t> readBytes(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll();
        return {b.begin(), b.end()};
    }
    void setIni(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(IniFile::writeValue(ini_, section, key, value));
    }

    tiles::BmpInfoHeader info8() const
    {
        tiles::BmpInfoHeader ih;
        ih.width = kW;
        ih.height = kH;
        ih.bitCount = 8;
        return ih;
    }
    std::vector<uint8_t> rle() const { return tiles::encodeRle8Picture(kW, kH, rows_); }
    std::vector<uint8_t> q2() const
    {
        return tiles::encodeQ2(kW, kH, rle(), tiles::TileHeaderCipher(tiles::defaultTileKey()));
    }
    std::vector<uint8_t> kind(tiles::TileKind k, const std::vector<uint8_t>& table) const
    {
        return tiles::encodeBitmapKind(k, info8(), table, rows_,
                                       tiles::TileHeaderCipher(tiles::defaultTileKey()));
    }
    // Expected colour of pixel (x, y) (y from the top) with a colour table.
    uint32_t expected(const std::vector<uint8_t>& table, int x, int y) const
    {
        // Rows are stored bottom up: y = 0 reads stored row 23, y = 23 reads row 0.
        const uint8_t idx = rows_[size_t((kH - 1 - y) * tiles::rowBytes8(kW) + x)];
        const uint8_t* e = table.data() + idx * 4;
        return 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
    void expectPicture(const QImage& img, const std::vector<uint8_t>& table) const
    {
        // The size is checked first because the loop below reads pixels by the fixed kW and kH.
        ASSERT_EQ(img.width(), kW);
        ASSERT_EQ(img.height(), kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(img.pixel(x, y) | 0xFF000000u, expected(table, x, y)) << x << "," << y;
    }
    // The palette of palette file 0 scaled by a brightness factor.
    std::vector<uint8_t> scaled(float factor) const
    {
        std::vector<uint8_t> t = table0_;
        // The fourth byte of an entry is not a colour and is copied unscaled. Halves round to the
        // even number in the default rounding mode: 5 * 0.5 = 2.5 becomes 2.
        for (size_t i = 0; i < t.size(); ++i)
            if (i % 4 != 3)
                t[i] = uint8_t(std::nearbyint(float(t[i]) * factor));
        return t;
    }

    // Declared first and so destroyed last: the folder is removed only after the other members are
    // gone.
    QTemporaryDir dir_;
    QString chartFolder_;
    QString ini_;
    std::vector<uint8_t> table0_;
    std::vector<uint8_t> rows_;
    std::vector<RecordedMessage> messages_;
    clsZRM3QGF qgf_;
    const tiles::TileDevice device_{};
    const tiles::TileDevice paletteDevice_{tiles::kRasterCapsPalette};
};
