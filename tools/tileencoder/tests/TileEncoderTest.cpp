/*
 * Runs the built tileencoder as a separate process and checks its files with the readers that use
 * them. The fixture makes a chart picture in a temporary folder and keeps its indices and colour
 * table, from which the expected colour of a pixel is worked out. One test writes palettes and
 * tiles and compares the loaded pixels with those colours; the other checks the exit codes for
 * input that is refused. The loader's state and message sink are shared by the whole process, so
 * they are set anew for each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <random>

#include "pictures/QGFLoader.h"
#include "pictures/QGFMessages.h"
#include "pictures/clsZRM3QGF.h"
#include "support/IniFile.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/SceneTileReader.h"

namespace {

class TileEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QGFLoader::State() = QGFLoader::ModuleState{};
        // The sink holds `this`, so it must not stay in place longer than the fixture; TearDown
        // replaces it.
        QGFLoader::SetMessageSink([this](QGFLoader::MessageIcon, const QString&, const QString& t) {
            messages_ << t;
        });
        // A 512 x 512 chart picture with 8 bits per pixel and its own colour table.
        std::mt19937 rng(17);
        // The fixed seed gives the same picture in each run. About one pixel in five gets a random
        // index, the others follow stretches of 300 equal values, so run-length coding meets long
        // runs as well as single values.
        index_.resize(512 * 512);
        for (size_t i = 0; i < index_.size(); ++i)
            index_[i] = (rng() % 5 == 0) ? uint8_t(rng()) : uint8_t((i / 300) % 256);
        // Entries are blue, green, red and an unused byte that stays 0. Blue equals the index, so
        // no two entries share a colour and a wrong index shows up as a wrong colour.
        table_.resize(1024);
        for (int i = 0; i < 256; ++i) {
            table_[size_t(i) * 4] = uint8_t(i);
            table_[size_t(i) * 4 + 1] = uint8_t(i ^ 0x5A);
            table_[size_t(i) * 4 + 2] = uint8_t(255 - i);
        }
        std::vector<uint8_t> rows(512 * 512);
        // A bitmap with positive height stores its bottom row first, so picture row 0 goes to row
        // 511 of the file. Rows of 512 bytes need no padding, as their length is a multiple of 4.
        for (int y = 0; y < 512; ++y)
            std::copy_n(index_.begin() + y * 512, 512, rows.begin() + (511 - y) * 512);
        tiles::BmpInfoHeader ih;
        ih.width = 512;
        ih.height = 512;
        ih.bitCount = 8;
        ih.clrUsed = 256;
        write(dir_.filePath("chart.bmp"), tiles::buildBmpFile(ih, table_, rows));
    }
    void TearDown() override { QGFLoader::SetMessageSink({}); }

    static void write(const QString& path, const std::vector<uint8_t>& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    // Returns the tool's exit code, or -1 after a crash, a value the tool itself doesn't return.
    // `err` receives what it wrote to the error output.
    int run(const QStringList& args, QString* err = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(TILEENCODER_PATH), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        if (err)
            *err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The expected colour as 0xFFRRGGBB, with y counted from the top. Index 1 has the entry 01 5B
    // FE, which gives 0xFFFE5B01.
    uint32_t colour(int x, int y) const
    {
        const uint8_t* e = table_.data() + index_[size_t(y) * 512 + x] * 4;
        return 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }

    QTemporaryDir dir_;
    std::vector<uint8_t> index_;
    std::vector<uint8_t> table_;
    QStringList messages_;
};

// Every kind the tool makes, with the default or another key, reads back through the picture
// tile loader to the source pixels, and the scene's reader takes the kinds it reads.
TEST_F(TileEncoderTest, EveryKindReadsBackToTheSourcePixels)
{
    const QString charts = dir_.filePath("Karten");
    QDir().mkpath(charts);
    // Comes before the loop because Q2 tiles take their colours from these files. Without a second
    // source both palettes hold the same table.
    ASSERT_EQ(run({"palettes", dir_.filePath("chart.bmp"), charts}), 0);
    ASSERT_TRUE(QFile::exists(QDir(charts).filePath("DIZAD.QGP")));
    ASSERT_TRUE(QFile::exists(QDir(charts).filePath("DIZAD1.QGP")));

    struct Case {
        const char* kind;
        const char* key;  // nullptr: the default key
    };
    for (const Case c : {Case{"Q2", nullptr}, Case{"Q3", nullptr}, Case{"Q4", nullptr}, Case{"BM", nullptr},
                         Case{"Q3", "133457799BBCDFF1"}, Case{"Q2", "133457799BBCDFF1"}}) {
        const QString ini = dir_.filePath("Helm.ini");
        // Removes the key of an earlier case, so a case without a key really tests the default.
        QFile::remove(ini);
        if (c.key) {
            // The loader learns the key from this file and the tool from `--key`; both must get
            // the same one for the header to be readable.
            ASSERT_TRUE(IniFile::writeValue(ini, "QGF", "Schluessel", c.key));
        }
        clsZRM3QGF qgf;
        ASSERT_TRUE(qgf.Init(ini, charts, dir_.path()));
        const tiles::TileDevice dc{};
        qgf.InitDC(&dc);
        const QString tile = dir_.filePath(QString("tile.%1").arg(c.kind));
        QStringList args = {"tile", c.kind, dir_.filePath("chart.bmp"), tile};
        if (c.key)
            args << "--key" << c.key;
        ASSERT_EQ(run(args), 0) << c.kind;
        const QGFLoader::Picture pic = qgf.LoadQGF(tile);
        ASSERT_FALSE(pic.isEmpty()) << c.kind << " " << qgf.ErrorNumber();
        // The top byte is set on the loaded pixel, so only the colour is compared. ASSERT stops at
        // the first wrong pixel instead of reporting up to 262144 of them.
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                ASSERT_EQ(pic.bitmap.pixel(x, y) | 0xFF000000u, colour(x, y)) << c.kind << " " << x << "," << y;
        // This reader is given neither a key nor a palette folder, so it is tried with default-key
        // tiles of the other kinds. Its first pixel must be the top left one.
        if (QString(c.kind) != "Q2" && !c.key) {
            const auto bmp = tiles::ZRM3DTileReader(tiles::screenDevice(), QFile::encodeName(tile).toStdString());
            ASSERT_TRUE(bmp) << c.kind << " " << tiles::ZRM3DLastError();
            EXPECT_EQ(bmp->pixels[0], colour(0, 0));
        }
    }
    EXPECT_TRUE(messages_.isEmpty());
}

// Exit code 1 stands for input that can't be used, 2 for a call of the wrong form.
TEST_F(TileEncoderTest, RefusesWhatItCannotWrite)
{
    tiles::BmpInfoHeader ih;
    ih.width = 4;
    ih.height = 4;
    ih.bitCount = 24;
    // Four pixels of 3 bytes make rows of 12 bytes, already a multiple of 4, so four rows need 48
    // bytes. The picture has no colour table, which rules it out for Q2 and for palettes alike.
    write(dir_.filePath("rgb.bmp"), tiles::buildBmpFile(ih, {}, std::vector<uint8_t>(48, 7)));
    QString err;
    EXPECT_EQ(run({"tile", "Q2", dir_.filePath("rgb.bmp"), dir_.filePath("x.q2")}, &err), 1);
    EXPECT_TRUE(err.contains("8-Bit")) << err.toStdString();
    EXPECT_EQ(run({"tile", "Q5", dir_.filePath("chart.bmp"), dir_.filePath("x")}), 1);
    EXPECT_EQ(run({"tile", "Q3", dir_.filePath("chart.bmp"), dir_.filePath("x"), "--key", "12"}), 1);
    EXPECT_EQ(run({"tile", "Q3", dir_.filePath("missing.bmp"), dir_.filePath("x")}), 1);
    EXPECT_EQ(run({"palettes", dir_.filePath("rgb.bmp"), dir_.path()}), 1);
    EXPECT_EQ(run({}), 2);
    // The three refused calls that name this destination return before writing, so no file may
    // appear there.
    EXPECT_FALSE(QFile::exists(dir_.filePath("x")));
}

}  // namespace
