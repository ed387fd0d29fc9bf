// The tile bitmap editor: pixel access in every tile kind, saving in the tile's own kind, and
// the refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestSupport.h"
#include "chartautomat/clsBitmapEdit.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/TileWriter.h"

namespace {

using tiles::BmpInfoHeader;
using tiles::TileKind;

// The index of pixel (x, y) of the test picture (x right, y down).
uint8_t Muster(int x, int y) { return uint8_t((x * 7 + y * 13) % 90); }

// A BMP colour table of 256 entries with four bytes each: blue, green, red and a reserved zero.
// Entry 10 is 10, 245, 5, 0. Since blue equals the index, a shifted or reordered table cannot
// compare equal.
std::vector<uint8_t> Farbtabelle()
{
    std::vector<uint8_t> t(1024);
    for (int i = 0; i < 256; ++i) {
        t[size_t(i) * 4] = uint8_t(i);
        t[size_t(i) * 4 + 1] = uint8_t(255 - i);
        t[size_t(i) * 4 + 2] = uint8_t(i / 2);
    }
    return t;
}

// Stored rows of an 8-bit picture (bottom-up unless topDown).
std::vector<uint8_t> Zeilen(int w, int h, bool topDown)
{
    // The stored row length includes padding; the padding bytes stay 0 and belong to no pixel.
    const int64_t stride = tiles::rowBytes8(w);
    std::vector<uint8_t> rows(size_t(stride * h), 0);
    for (int r = 0; r < h; ++r) {
        // In a bottom-up picture of height 9 the stored row 0 is picture row 8; in a top-down one
        // it is row 0.
        const int y = topDown ? r : h - 1 - r;
        for (int x = 0; x < w; ++x)
            rows[size_t(r * stride + x)] = Muster(x, y);
    }
    return rows;
}

// One way of storing the same picture, so that every case can be checked against Muster.
struct Art {
    const char* name;
    TileKind kind;
    bool rle;
    bool topDown;
};
using helmtest::PrintTo;   // the cases print as their names

// Builds the bytes of a whole tile file without using the editor, so that loading is tested
// against independent data.
std::vector<uint8_t> Kachel(const Art& a, int w, int h, const tiles::TileHeaderCipher& c)
{
    std::vector<uint8_t> rows = Zeilen(w, h, a.topDown);
    // This kind is built from the size and the run-length stream alone, without info header or
    // colour table. It leaves before the rle flag is looked at, so that flag has no effect here.
    if (a.kind == TileKind::Q2)
        return tiles::encodeQ2(w, h, tiles::encodeRle8Picture(w, h, rows), c);
    BmpInfoHeader info;
    info.width = w;
    // A negative height is how the BMP format marks rows stored from the top down.
    info.height = a.topDown ? -h : h;
    info.bitCount = 8;
    std::vector<uint8_t> pixel = rows;
    if (a.rle) {
        info.compression = tiles::kCompressionRle8;
        pixel = tiles::encodeRle8Picture(w, h, rows);
    }
    return tiles::encodeBitmapKind(a.kind, info, Farbtabelle(), pixel, c);
}

// The parameter serves the TEST_P cases only. The refusal tests further down share the fixture
// through TEST_F and must not call GetParam().
class BitmapEditTest : public helmtest::TempDirTest, public ::testing::WithParamInterface<Art> {
protected:
    void Schreibe(const QString& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(helmtest::writeTextFile(
            path(name), QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))));
    }
    // Must stay declared before cipher_, which is built from it: members are initialised in the
    // order of their declaration.
    tiles::TileKey key_ = tiles::defaultTileKey();
    tiles::TileHeaderCipher cipher_{key_};
};

// Takes one picture through load, edit, save and reload for each storage kind. Width and height
// differ, so exchanged coordinates would show.
TEST_P(BitmapEditTest, PixelsReadEditedAndSavedInTheTilesOwnKind)
{
    const Art& a = GetParam();
    const int w = 13, h = 9;   // rows padded to 16 bytes
    Schreibe(QStringLiteral("K.bmp"), Kachel(a, w, h, cipher_));

    clsBitmapEdit ed(key_);
    // The path is trimmed and gets its closing slash, as the next check shows.
    ed.setPath(QStringLiteral("  ") + path() + QStringLiteral("  "));
    EXPECT_EQ(ed.Path(), path() + QStringLiteral("/"));
    ASSERT_TRUE(ed.BmpEdit_Load(QStringLiteral("K.bmp"), 2));
    EXPECT_EQ(ed.Breite(2), w);
    EXPECT_EQ(ed.Hoehe(2), h);
    EXPECT_EQ(ed.Dateiname(2), QStringLiteral("K.bmp"));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(ed.BmpEdit_GetPixel(2, x, y), Muster(x, y)) << x << "," << y;
    // -1 cannot be mistaken for a colour index, which lies between 0 and 255.
    EXPECT_EQ(ed.BmpEdit_GetPixel(2, w, 0), -1);
    EXPECT_EQ(ed.BmpEdit_GetPixel(2, 0, -1), -1);
    EXPECT_FALSE(ed.BmpEdit_SetPixel(2, -1, 0, 5));
    EXPECT_FALSE(ed.BmpEdit_SetPixel(2, 0, h, 5));
    // 256 does not fit into the one byte of a pixel; it must be refused, not cut down to 0.
    EXPECT_FALSE(ed.BmpEdit_SetPixel(2, 0, 0, 256));

    // Muster stays below 90, so 200 and 207 cannot occur by chance. Opposite corners reveal a
    // picture saved upside down, and the right one lies next to the row padding.
    ASSERT_TRUE(ed.BmpEdit_SetPixel(2, 0, 0, 200));       // top-left
    ASSERT_TRUE(ed.BmpEdit_SetPixel(2, w - 1, h - 1, 207));  // bottom-right
    ASSERT_TRUE(ed.BmpEdit_Save(2));
    ASSERT_TRUE(ed.BmpEdit_Unload(2));
    EXPECT_EQ(ed.BmpEdit_GetPixel(2, 0, 0), -1);

    // The saved file is of the same kind and reads back with the change.
    const QByteArray bytes = helmtest::readFileBytes(path(QStringLiteral("K.bmp")));
    ASSERT_GE(bytes.size(), 2);
    // The first two bytes of the file name its kind.
    EXPECT_EQ(tiles::tileKindOf(uint8_t(bytes[0]), uint8_t(bytes[1])), a.kind);
    // Only the plain kind is taken apart here, since parseBmpFile is given no cipher. For the
    // others, the kind above and the pixels below have to do.
    if (a.kind == TileKind::BM) {
        tiles::BmpFile bmp;
        ASSERT_TRUE(tiles::parseBmpFile({reinterpret_cast<const uint8_t*>(bytes.constData()),
                                         size_t(bytes.size())}, bmp));
        EXPECT_EQ(bmp.info.compression, a.rle ? tiles::kCompressionRle8 : tiles::kCompressionNone);
        // The sign is compared too: saving must not turn a top-down picture into a bottom-up one.
        EXPECT_EQ(bmp.info.height, a.topDown ? -h : h);
        EXPECT_EQ(bmp.colourTable, Farbtabelle());
    }
    // Loaded into another slot, so the pixels must come from the file and not from what slot 2
    // held.
    ASSERT_TRUE(ed.BmpEdit_Load(QStringLiteral("K.bmp"), 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int soll = (x == 0 && y == 0) ? 200 : (x == w - 1 && y == h - 1) ? 207 : Muster(x, y);
            ASSERT_EQ(ed.BmpEdit_GetPixel(0, x, y), soll) << x << "," << y;
        }
    }
    // No temporary file is left beside the tile.
    EXPECT_EQ(QDir(path()).entryList(QDir::Files), QStringList{QStringLiteral("K.bmp")});
}

// The last argument names each case after its Art. Google Test needs these names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BitmapEditTest,
    ::testing::Values(Art{"BmUnten", TileKind::BM, false, false},
                      Art{"BmOben", TileKind::BM, false, true},
                      Art{"BmRle", TileKind::BM, true, false},
                      Art{"Q3", TileKind::Q3, false, false},
                      Art{"Q3Rle", TileKind::Q3, true, false},
                      Art{"Q4", TileKind::Q4, false, false},
                      Art{"Q2", TileKind::Q2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

using BitmapEditRefusalTest = BitmapEditTest;

TEST_F(BitmapEditRefusalTest, RefusesWhatIsNoEditableTile)
{
    const Art bm{"", TileKind::BM, false, false};
    const Art q3{"", TileKind::Q3, false, false};
    Schreibe(QStringLiteral("gut.bmp"), Kachel(bm, 4, 4, cipher_));
    Schreibe(QStringLiteral("geheim.bmp"), Kachel(q3, 4, 4, cipher_));
    // The right two letters, but the file ends long before a header is complete.
    Schreibe(QStringLiteral("kaputt.bmp"), {'B', 'M', 1, 2, 3});
    BmpInfoHeader info;
    info.width = 4;
    info.height = 4;
    // Four pixels of three bytes make rows of 12 bytes, which need no padding, and four rows make
    // the 48 bytes below. The file is well formed and differs from an editable tile in its colour
    // depth.
    info.bitCount = 24;
    Schreibe(QStringLiteral("farbig.bmp"),
             tiles::encodeBitmapKind(TileKind::BM, info, {}, std::vector<uint8_t>(48, 9), cipher_));
    // A good tile in a subfolder: loading it must fail because of the separator in the name, not
    // because of its content.
    QDir(path()).mkdir(QStringLiteral("sub"));
    Schreibe(QStringLiteral("sub/gut.bmp"), Kachel(bm, 4, 4, cipher_));

    // Without a key, plain tiles still load, while the Q3 tile is refused.
    clsBitmapEdit ohneSchluessel;
    ohneSchluessel.setPath(path());
    EXPECT_TRUE(ohneSchluessel.BmpEdit_Load(QStringLiteral("gut.bmp"), 0));
    EXPECT_FALSE(ohneSchluessel.BmpEdit_Load(QStringLiteral("geheim.bmp"), 1));
    const char* falsch[] = {"fehlt.bmp", "kaputt.bmp", "farbig.bmp", "sub/gut.bmp",
                            "../gut.bmp", "sub\\gut.bmp", "", "sub"};
    for (const char* name : falsch)
        EXPECT_FALSE(ohneSchluessel.BmpEdit_Load(QString::fromLatin1(name), 1)) << name;
    // Valid slots run from 0 to 3; slot 3 is used below, and the numbers on either side of the
    // range are refused.
    EXPECT_FALSE(ohneSchluessel.BmpEdit_Load(QStringLiteral("gut.bmp"), 4));
    EXPECT_FALSE(ohneSchluessel.BmpEdit_Load(QStringLiteral("gut.bmp"), -1));
    // Free slots: unloading and saving succeed at once, reading answers -1.
    EXPECT_TRUE(ohneSchluessel.BmpEdit_Unload(3));
    EXPECT_TRUE(ohneSchluessel.BmpEdit_Save(3));
    EXPECT_EQ(ohneSchluessel.BmpEdit_GetPixel(3, 0, 0), -1);
    EXPECT_FALSE(ohneSchluessel.BmpEdit_SetPixel(3, 0, 0, 1));
}

// Uses the first and the last slot with free ones between, so closing must pass over gaps and
// reach the end.
TEST_F(BitmapEditRefusalTest, CloseAllSavesEverySlotInUse)
{
    const Art bm{"", TileKind::BM, false, false};
    Schreibe(QStringLiteral("a.bmp"), Kachel(bm, 4, 4, cipher_));
    Schreibe(QStringLiteral("b.bmp"), Kachel(bm, 4, 4, cipher_));
    clsBitmapEdit ed;
    ed.setPath(path() + QStringLiteral("/"));
    ASSERT_TRUE(ed.BmpEdit_Load(QStringLiteral("a.bmp"), 0));
    ASSERT_TRUE(ed.BmpEdit_Load(QStringLiteral("b.bmp"), 3));
    ed.BmpEdit_SetPixel(0, 1, 1, 201);
    ed.BmpEdit_SetPixel(3, 2, 2, 202);
    EXPECT_TRUE(ed.BmpEdit_CloseAll(true));
    // An empty file name marks a slot as free again.
    EXPECT_TRUE(ed.Dateiname(0).isEmpty());
    EXPECT_TRUE(ed.Dateiname(3).isEmpty());
    // A second editor can see the changes only through the files.
    clsBitmapEdit neu;
    neu.setPath(path());
    ASSERT_TRUE(neu.BmpEdit_Load(QStringLiteral("a.bmp"), 0));
    ASSERT_TRUE(neu.BmpEdit_Load(QStringLiteral("b.bmp"), 1));
    EXPECT_EQ(neu.BmpEdit_GetPixel(0, 1, 1), 201);
    EXPECT_EQ(neu.BmpEdit_GetPixel(1, 2, 2), 202);
    // Without saving the change is dropped.
    neu.BmpEdit_SetPixel(0, 1, 1, 5);
    // The slots are freed without writing, so the reload below finds 201 from the earlier save and
    // not 5.
    EXPECT_TRUE(neu.BmpEdit_CloseAll(false));
    ASSERT_TRUE(neu.BmpEdit_Load(QStringLiteral("a.bmp"), 0));
    EXPECT_EQ(neu.BmpEdit_GetPixel(0, 1, 1), 201);
}

// A save that cannot put the tile in place fails and leaves no half-written file behind.
TEST_F(BitmapEditRefusalTest, SaveThatCannotReplaceTheTileFails)
{
    const Art bm{"", TileKind::BM, false, false};
    Schreibe(QStringLiteral("a.bmp"), Kachel(bm, 4, 4, cipher_));
    clsBitmapEdit ed;
    ed.setPath(path());
    ASSERT_TRUE(ed.BmpEdit_Load(QStringLiteral("a.bmp"), 0));
    ed.BmpEdit_SetPixel(0, 0, 0, 203);
    // The tile's place is taken by a folder now: nothing can be renamed over it.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("a.bmp"))));
    // The pixels are already in memory, so losing the file does not matter to the edit; only the
    // final step of putting the new file in place can fail.
    ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("a.bmp")));
    EXPECT_FALSE(ed.BmpEdit_Save(0));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("a.bmp"))).isDir());
    // QDir::Files leaves folders out, so an empty list means that the temporary file was removed
    // as well.
    EXPECT_EQ(QDir(path()).entryList(QDir::Files), QStringList{});
}

}  // namespace
