// The picture window: its sizing as a table of picture sizes, the scroll steps, one sizing per
// Init, closing by double click, refused and case-blind picture names, and the loader's kinds;
// the text window.
#include "inland/details/BildFensterMass.h"
#include "inland/details/KISBilder.h"
#include "inland/details/frmBild.h"
#include "pictures/clsZRM3QGF.h"
#include "pictures/interfaces/testing/FakeZRM3QGF.h"
#include "support/IniFile.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/SceneTileReader.h"
#include "support/tiles/TileWriter.h"
#include "testing/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zrm3kanal;

namespace {

// Checks the picture window from two sides. The sizing rules run alone on a BildFensterMass, which
// takes screen and picture size in twips and works out bars, positions and outer window size
// without any widget. The windows themselves run on a temporary folder with one small bitmap,
// where frmBild gets its title, file name and folder through Init and is sized in Form_Activate.
// Most of these windows draw on a fake loader that notes its calls, while the last picture test
// uses the real one on real files. One further test covers the text window, which needs neither
// folder nor loader.
struct MassFall {
    const char* name;
    int bildB, bildH;      // px
    bool h, v;             // bars
    int fensterB, fensterH; // px, outer
};
using helmtest::PrintTo;   // the cases print as their names

// The sizing alone, one run per row of the table below, with no window and no loader involved.
class BildFensterMassTest : public ::testing::TestWithParam<MassFall> {};

// The sizes of a row are given in px and turned into twips by Px() on the way in, and the expected
// values the same way on the way out. Only the scroll steps, 150 and 200, stand in twips directly.
TEST_P(BildFensterMassTest, SizesOnASmallScreen)
{
    const MassFall& f = GetParam();
    BildFensterMass m;
    m.bildschirmBreite = Px(1024), m.bildschirmHoehe = Px(768);
    m.bildBreite = Px(f.bildB), m.bildHoehe = Px(f.bildH);
    // Screen and picture size have to be set before this call, as all values read below are
    // results of it.
    m.Berechne();
    EXPECT_EQ(m.hScroll.visible, f.h) << f.name;
    EXPECT_EQ(m.vScroll.visible, f.v) << f.name;
    // The blank corner belongs to the place where two bars meet, so it shows with both bars and
    // with neither one alone.
    EXPECT_EQ(m.leerVisible, f.h && f.v) << f.name;
    EXPECT_EQ(m.fenster.width, Px(f.fensterB)) << f.name;
    EXPECT_EQ(m.fenster.height, Px(f.fensterH)) << f.name;
    EXPECT_EQ(m.fenster.left, Px(10)) << f.name;
    EXPECT_EQ(m.fenster.top, Px(10)) << f.name;
    // Without bars there are no steps or limits to compare, so these rows end here.
    if (!f.h && !f.v) {
        EXPECT_EQ(m.bildLeft, 0);
        EXPECT_EQ(m.bildTop, 0);
        return;
    }
    EXPECT_EQ(m.bildLeft, 0) << "starts at its top left";
    EXPECT_EQ(m.bildTop, 0);
    const int dicke = m.scrollDicke;
    // The limit is the part of the picture that does not fit. A horizontal bar covers one bar
    // thickness of the inner height, and the vertical limit has to grow by that much, or the
    // lowest strip of the picture could not be reached.
    if (f.v) {
        EXPECT_EQ(m.vScroll.smallChange, 150);
        EXPECT_EQ(m.vScroll.largeChange, 300);
        EXPECT_EQ(m.vScroll.rect.left, m.innenBreite - dicke);
        EXPECT_EQ(m.vScroll.max, Px(f.bildH) - (m.innenHoehe - (f.h ? dicke : 0)));
    }
    // The same rule turned round: here the vertical bar, if there is one, takes its thickness from
    // the inner width. One page is two steps, 400 against 200.
    if (f.h) {
        EXPECT_EQ(m.hScroll.smallChange, 200);
        EXPECT_EQ(m.hScroll.largeChange, 400);
        EXPECT_EQ(m.hScroll.rect.top, m.innenHoehe - dicke);
        EXPECT_EQ(m.hScroll.max, Px(f.bildB) - (m.innenBreite - (f.v ? dicke : 0)));
    }
}

// The small row shows the frame: 200 x 100 px become 210 x 130 outside, 10 more in width and 30 in
// height. A picture that is too high also needs room for its bar, so 300 px become 320, and its
// height stops at 753, which is 15 less than the screen's 768. In the same way the width stops at
// 1009 of 1024. The tests are named by index because gtest allows no spaces in such names, as "too
// high" would bring.
INSTANTIATE_TEST_SUITE_P(Bilder, BildFensterMassTest,
                         ::testing::Values(MassFall{"small", 200, 100, false, false, 210, 130},
                                           MassFall{"too high", 300, 1000, false, true, 320, 753},
                                           MassFall{"too wide", 1500, 200, true, false, 1009, 240},
                                           MassFall{"both", 2400, 1600, true, true, 1009, 753}),
                         [](const auto& info) { return std::to_string(info.index); });

// At 15 twips to the pixel a picture of 4000 px is 60000 twips wide. Even less a whole screen
// width of 1024 px, or 15360 twips, more than 32767 remain to scroll, so the limit must be held in
// a type wider than 16 bits.
TEST(BildFensterMassTest2, LargerThanSixteenBitsOfTwips)
{
    BildFensterMass m;
    m.bildschirmBreite = Px(1024), m.bildschirmHoehe = Px(768);
    m.bildBreite = Px(4000), m.bildHoehe = Px(300);
    m.Berechne();
    EXPECT_GT(m.hScroll.max, 32767);
}

// Gives each window test a fresh folder with schleuse.bmp in it and a fake loader that knows a
// picture under that same path. Tests that need further pictures add the file and the fake's
// picture themselves.
class BildFensterTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since path() is used right after it.
        TempDirTest::SetUp();
        ordner = path("KISBilder");
        QDir().mkpath(ordner);
        // An 8-bit plain bitmap of 200 x 100 px, as the data sets hold them.
        tiles::BmpInfoHeader info;
        info.width = 200, info.height = 100, info.bitCount = 8;
        // Every pixel has the value 7, so the whole picture takes its colour from entry 7 of the
        // 256 entries. A row of 200 one-byte pixels is already a multiple of four bytes, as bitmap
        // rows have to be.
        std::vector<uint8_t> farben(256 * 4, 0), pixel(size_t(tiles::rowBytes8(200) * 100), 7);
        // An entry is four bytes in the order blue, green, red and a spare one, so byte 7 * 4 + 1
        // = 29 is the green of entry 7.
        farben[7 * 4 + 1] = 128;
        const std::vector<uint8_t> datei = tiles::buildBmpFile(info, farben, pixel);
        QFile f(ordner + "/schleuse.bmp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(datei.data()), qint64(datei.size()));
        // Closing writes out what is still buffered, so that the file is complete when a window or
        // the loader reads it.
        f.close();
        QImage bild(200, 100, QImage::Format_RGB32);
        bild.fill(Qt::darkCyan);
        // The key is the full path in the spelling on the disk. A window asked for another letter
        // case has to find that spelling first, or the fake has no picture for it.
        qgf.setPicture(ordner + "/schleuse.bmp", bild);
    }
    QString ordner;
    testfakes::Recorder rec;
    // Stands after rec because members are built in the order of their declaration and the fake is
    // handed rec.
    testfakes::FakeZRM3QGF qgf{rec};
};

TEST_F(BildFensterTest, SmallPictureCentredWithoutBarsAndSizedOncePerInit)
{
    frmBild f(nullptr, &qgf);
    f.SetBildschirm(QSize(1024, 768));
    // The name comes in capitals while the file is in small letters, so a plain comparison of
    // names would miss it on a file system that tells them apart.
    ASSERT_TRUE(f.Init(QStringLiteral("Schleuse"), QStringLiteral("SCHLEUSE.BMP"), ordner));
    EXPECT_TRUE(f.BildGeladen()) << "found without regard to letter case";
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Schleuse"));
    f.Form_Activate();
    // Qt's size leaves out the frame: 200 x 100 here is the outer 210 x 130 of the sizing table.
    EXPECT_EQ(f.size(), QSize(200, 100));
    EXPECT_EQ(f.pos(), QPoint(10, 10));
    EXPECT_TRUE(f.HScroll()->isHidden());
    EXPECT_TRUE(f.VScroll()->isHidden());
    EXPECT_TRUE(f.pbLeer()->isHidden());
    // A smaller screen and a resize come between the two activations, and neither may leave a
    // trace in the size.
    f.SetBildschirm(QSize(640, 480));
    f.resize(300, 300);
    f.Form_Activate();
    EXPECT_EQ(f.size(), QSize(200, 100)) << "a later activation changes nothing";
}

TEST_F(BildFensterTest, ScrollValuesMoveThePictureInTwips)
{
    QImage gross(2400, 1600, QImage::Format_RGB32);
    gross.fill(Qt::white);
    qgf.setPicture(ordner + "/plan.bmp", gross);
    // An empty file is enough: it only has to be there to be found, as the pixels come from the
    // fake. The unnamed QFile closes at the end of the statement.
    QFile(ordner + "/plan.bmp").open(QIODevice::WriteOnly);
    frmBild f(nullptr, &qgf);
    f.SetBildschirm(QSize(1024, 768));
    f.Init(QStringLiteral("Plan"), QStringLiteral("plan.bmp"), ordner);
    // Bars and steps are read after this call because it applies the sizing to the widgets.
    f.Form_Activate();
    ASSERT_FALSE(f.HScroll()->isHidden());
    ASSERT_FALSE(f.VScroll()->isHidden());
    EXPECT_FALSE(f.pbLeer()->isHidden());
    EXPECT_EQ(f.VScroll()->singleStep(), 150);
    EXPECT_EQ(f.VScroll()->pageStep(), 300);
    EXPECT_EQ(f.HScroll()->singleStep(), 200);
    EXPECT_EQ(f.HScroll()->pageStep(), 400);
    EXPECT_EQ(f.picBild()->pos(), QPoint(0, 0));
    // The bars count in twips and the picture is placed in pixels, so a value of Px(100) moves it
    // by 100 px. It moves to the left and upwards, hence the minus signs.
    f.HScroll()->setValue(Px(100));
    f.VScroll()->setValue(Px(50));
    EXPECT_EQ(f.picBild()->pos(), QPoint(-100, -50));
}

// A name with a path in it, or a dot name, is turned away before the loader is asked, and a plain
// name without a file gets as far as the loader. Init returns true in both cases, so its result
// does not tell whether a picture is there; BildGeladen() does.
TEST_F(BildFensterTest, RefusedNamesAreNeverReadAndMissingFilesStillOpen)
{
    for (const char* name : {"..\\x.bmp", "/etc/passwd", "a/b.bmp", "..", "."}) {
        frmBild f(nullptr, &qgf);
        // The recorder is shared by all windows of the test, so it is emptied before each name.
        rec.calls.clear();
        EXPECT_TRUE(f.Init(QStringLiteral("x"), QString::fromLatin1(name), ordner));
        EXPECT_FALSE(f.BildGeladen()) << name;
        EXPECT_TRUE(f.picBild()->pixmap().isNull()) << name;
        EXPECT_EQ(f.picBild()->text(), QStringLiteral("Das Bild „%1“ ist nicht vorhanden.").arg(QString::fromLatin1(name)));
        EXPECT_TRUE(rec.calls.isEmpty()) << name;
    }
    frmBild f(nullptr, &qgf);
    EXPECT_TRUE(f.Init(QStringLiteral("x"), QStringLiteral("fehlt.bmp"), ordner));
    EXPECT_FALSE(f.BildGeladen());
    // The last refused name left the list empty, so the one entry comes from this window and shows
    // that it asked the loader exactly once.
    EXPECT_EQ(rec.calls, QStringList{"LoadQGF(" + ordner + "/fehlt.bmp)"});
}

// A picture the window cannot show gives the window all the same, every time and whatever was
// shown before: the object's name as title, the empty picture in the picture's place (white
// on the window's ground, saying why), the window's size of the empty picture area, and a
// double click on it ends the window as on a picture. The window runs modally, as the detail
// windows show it.
TEST_F(BildFensterTest, AMissingPictureShowsItsWindowWithAnEmptyPictureEveryTime)
{
    // A file of no bytes is found like any other, but the loader has no picture for it. That leads
    // to the second of the two messages.
    QFile(ordner + "/kaputt.bmp").open(QIODevice::WriteOnly);   // there, but no picture
    // What was seen while the window was open. It has to be kept apart, because after the modal
    // run the window is hidden and can no longer be asked.
    struct Gezeigt {
        bool sichtbar = false, bildSichtbar = false, weiss = false, perDoppelklick = false;
        QString titel, text;
        QSize groesse;
        QPoint ort;
    };
    // Opens the window modally and looks at it from within. The caller owns the window, so it can
    // be looked at again afterwards or used for another picture.
    const auto zeige = [this](frmBild& f, const QString& name) {
        Gezeigt g;
        f.Init(QStringLiteral("Eisenbahnhochbrücke Hochdonn"), name, ordner);
        // Has to be set up before exec(), which does not return until the window closes; the timer
        // then fires inside the modal loop. Capturing by reference holds because g and name
        // outlive that loop.
        QTimer::singleShot(0, &f, [&] {
            QCoreApplication::processEvents();
            g.sichtbar = f.isVisible();
            g.bildSichtbar = f.picBild()->isVisible();
            g.titel = f.windowTitle();
            g.text = f.picBild()->text();
            g.groesse = f.size();
            g.ort = f.pos();
            // The empty picture is white in a dark frame: it stands out from any ground.
            const QImage bild = f.grab().toImage();
            const QRect r = f.picBild()->geometry();
            // The first point lies in the middle but only 3 px below the top, clear of the text,
            // and must be white. The second lies on the left edge at half height and must be part
            // of the dark frame.
            g.weiss = bild.pixelColor(r.center().x(), r.top() + 3) == QColor(Qt::white)
                      && bild.pixelColor(r.left(), r.center().y()).lightness() < 128;
            QTest::mouseDClick(f.picBild(), Qt::LeftButton);
            g.perDoppelklick = !f.isVisible();
            f.hide();   // ends the modal run also when the double click did not
        });
        f.exec();
        return g;
    };
    // The orders put a missing picture first, after a good one, after an unreadable one and after
    // another missing one. The windows are new each time but share the loader, so anything carried
    // over in it would show.
    const QStringList folgen[] = {
        {"fehlt.bmp", "schleuse.bmp", "fehlt.bmp", "fehlt.bmp"},
        {"schleuse.bmp", "fehlt.bmp", "kaputt.bmp", "fehlt.bmp"},
    };
    for (const QStringList& folge : folgen)
        for (int i = 0; i < folge.size(); ++i) {
            const QString& name = folge[i];
            SCOPED_TRACE((folge.join(QLatin1Char(' ')) + QStringLiteral(" #%1").arg(i)).toStdString());
            frmBild f(nullptr, &qgf);
            const Gezeigt g = zeige(f, name);
            EXPECT_TRUE(g.sichtbar);
            EXPECT_TRUE(g.bildSichtbar);
            EXPECT_EQ(g.titel, QStringLiteral("Eisenbahnhochbrücke Hochdonn"));
            EXPECT_EQ(g.ort, QPoint(10, 10));
            EXPECT_TRUE(g.perDoppelklick);
            if (name == QLatin1String("schleuse.bmp")) {
                EXPECT_EQ(g.groesse, QSize(200, 100));
                continue;
            }
            // With no picture to go by the size is fixed, and it is the same for a missing file
            // and an unreadable one.
            EXPECT_EQ(g.groesse, QSize(361, 201)) << "the empty picture area of the design size";
            EXPECT_TRUE(g.weiss);
            EXPECT_EQ(g.text, name == QLatin1String("kaputt.bmp")
                                  ? QStringLiteral("Das Bild „kaputt.bmp“ kann nicht gelesen werden.")
                                  : QStringLiteral("Das Bild „fehlt.bmp“ ist nicht vorhanden."));
        }
    // One window given a picture and then a missing one forgets the picture and its size.
    frmBild f(nullptr, &qgf);
    // Here the window object itself is used twice, unlike in the loop above, so a picture or size
    // kept in its own members would come to light.
    ASSERT_TRUE(zeige(f, QStringLiteral("schleuse.bmp")).sichtbar);
    const Gezeigt g = zeige(f, QStringLiteral("fehlt.bmp"));
    EXPECT_TRUE(f.picBild()->pixmap().isNull());
    EXPECT_EQ(g.groesse, QSize(361, 201));
    EXPECT_TRUE(g.weiss);
}

TEST_F(BildFensterTest, DoubleClickHidesTheWindow)
{
    frmBild f(nullptr, &qgf);
    f.SetBildschirm(QSize(1024, 768));
    f.Init(QStringLiteral("Schleuse"), QStringLiteral("schleuse.bmp"), ordner);
    f.show();
    ASSERT_TRUE(f.isVisible());
    // The click goes to the picture and not to the window, as the picture covers the window's
    // inside.
    QTest::mouseDClick(f.picBild(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(BildFensterTest, PlainBitmapAndQ3ThroughTheLoader)
{
    const QString ini = path("Helm.ini");
    // The key is written before the loader gets the ini file, and the tile below is enciphered
    // with the same key. With two different keys the loader could not make sense of the tile's
    // header.
    ASSERT_TRUE(IniFile::writeValue(ini, QStringLiteral("QGF"), QStringLiteral("Schluessel"),
                                    QString::fromStdString(tiles::tileKeyToHex(tiles::defaultTileKey()))));
    clsZRM3QGF loader;
    loader.Init(ini, path(), path());
    loader.InitDC(tiles::screenDevice());
    QFile bmp(ordner + "/schleuse.bmp");
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray bytes = bmp.readAll();
    tiles::BmpFile datei;
    ASSERT_TRUE(tiles::parseBmpFile({reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())}, datei));
    // Built from the bitmap the fixture wrote, so both files hold the same picture and one
    // expected size serves for both.
    const std::vector<uint8_t> q3 = tiles::encodeTileFromBmp(tiles::TileKind::Q3, datei,
                                                             tiles::TileHeaderCipher(tiles::defaultTileKey()));
    ASSERT_FALSE(q3.empty());
    // The Q3 tile also gets a name ending in .bmp, so the loader has to tell the kind from the
    // content and not from the name.
    QFile out(ordner + "/bruecke.bmp");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char*>(q3.data()), qint64(q3.size()));
    out.close();
    for (const char* name : {"schleuse.bmp", "bruecke.bmp"}) {
        frmBild f(nullptr, &loader);
        f.Init(QStringLiteral("x"), QString::fromLatin1(name), ordner);
        EXPECT_TRUE(f.BildGeladen()) << name << " " << loader.ErrorNumber();
        // The picture already has its full size after Init, without any activation.
        EXPECT_EQ(f.picBild()->size(), QSize(200, 100)) << name;
    }
}

TEST(InfoTextFensterTest, TextFillsTheWindow)
{
    frmInfoText f(nullptr);
    EXPECT_TRUE(f.Init(QStringLiteral("Tankstelle"), QStringLiteral("Zweite Einfahrt links.")));
    // The size is changed before the window is first shown, and the text box has to follow it
    // without a margin.
    f.resize(400, 200);
    f.show();
    // The window offers its text but not the box, so the box is looked up by its object name.
    auto* box = f.findChild<QPlainTextEdit*>(QStringLiteral("txtInfoText"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(0, 0, 400, 200));
    EXPECT_EQ(f.Text(), QStringLiteral("Zweite Einfahrt links."));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tankstelle"));
    EXPECT_EQ(f.pos(), QPoint(10, 10));
}

}  // namespace
