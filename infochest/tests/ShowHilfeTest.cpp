// The reference pages of the menu: which page shows which picture, at which size and place,
// with which button and link, in each edition; pages without content show nothing.
#include "SchatztruheTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace chesttest;

namespace {

// The page table as the menu's pages are meant: file and size per edition column.
struct Seite {
    int page;
    const char* inland;  // client-application code 2
    bool inland800;
    const char* see;     // other codes; null: nothing shown
    bool see800;
    bool seeButton;      // warning-area paging in the sea column
};

const Seite kSeiten[] = {
    {1, "TonFeu.bmp", true, "trennung.bmp", false, false},
    {2, "VerGeb.bmp", true, "warn1.bmp", false, true},
    {3, "Hinweise.bmp", true, "fisch.bmp", false, false},
    {4, "wind.bmp", false, "wind.bmp", false, false},
    {5, "seegang.bmp", false, "seegang.bmp", false, false},
    {6, "flaggena.bmp", false, "flaggena.bmp", false, false},
    {7, "picmenu.bmp", true, "picmenu.bmp", true, false},
    {8, "pichafen.bmp", false, "pichafen.bmp", false, false},
    {10, "ZeiSym.bmp", true, "ZeiSym.bmp", true, false},
    {11, "SkipperWWW.bmp", true, nullptr, false, false},
};

const Seite* seiteZu(int page)
{
    for (const Seite& s : kSeiten)
        if (s.page == page)
            return &s;
    return nullptr;
}

const QByteArray kWeb = "[Schatztruhe]\r\nWebAdresse=https://www.elwis.de/\r\n";

class ShowHilfeTable : public ChestFixture, public ::testing::WithParamInterface<qint16> {};

}  // namespace

TEST_P(ShowHilfeTable, EveryPageNumberInTheEdition)
{
    const qint16 code = GetParam();
    for (int page = -1; page <= 12; ++page) {
        SCOPED_TRACE("page " + std::to_string(page) + ", code " + std::to_string(code));
        initChest(code, kWeb);  // a fresh component per page: bType starts at 0
        const Seite* s = seiteZu(page);
        const bool inland = code == 2;
        const char* file = s == nullptr ? nullptr : (inland ? s->inland : s->see);
        qint16 typ = static_cast<qint16>(page);
        EXPECT_FALSE(chest->ShowHilfe(typ));
        EXPECT_EQ(typ, page);
        if (file == nullptr) {
            EXPECT_TRUE(hilfeShows.empty());
            EXPECT_TRUE(rec.calls.isEmpty()) << rec.calls.join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(hilfeShows.size(), 1u);
        EXPECT_EQ(rec.calls, QStringList{loadCall(QString::fromUtf8(file))});
        const HilfeBild& b = hilfeShows[0];
        const bool big = inland ? s->inland800 : s->see800;
        const QSize size = big ? QSize(800, 600) : QSize(640, 480);
        EXPECT_EQ(b.geometry, QRect(placeBesideMenu(size), size));
        const bool paging = !inland && s->seeButton;
        EXPECT_EQ(b.bType, paging ? 1 : 0);
        EXPECT_EQ(b.button, paging);
        if (paging) {
            EXPECT_EQ(b.buttonCaption, QStringLiteral("->Weiter"));
            EXPECT_EQ(b.buttonRect, QRect((640 - 119) / 2, 480 - 27 - 5, 119, 27));
        }
        EXPECT_EQ(b.label0, page == 11);
        EXPECT_EQ(b.otherLabelsShown, 0);
        if (page == 11) {
            EXPECT_EQ(b.label0Caption, QStringLiteral("https://www.elwis.de/"));
            EXPECT_EQ(b.label0Pos, QPoint(210, 330));
            EXPECT_DOUBLE_EQ(b.label0Points, 20.0);
            EXPECT_TRUE(b.label0Underline);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ShowHilfeTable, ::testing::Values<qint16>(0, 1, 2));

class ShowHilfeTest : public ChestFixture {};

TEST_F(ShowHilfeTest, PictureAtItsOwnSizeInTheTopLeftCorner)
{
    initChest(2);
    qgf->setPicture(bilder() + "wind.bmp", filled(300, 200, Qt::red));
    qint16 typ = 4;
    chest->ShowHilfe(typ);
    ASSERT_EQ(hilfeShows.size(), 1u);
    EXPECT_EQ(hilfeShows[0].picHilfe, QRect(0, 0, 300, 200));
    EXPECT_EQ(hilfeShows[0].geometry.size(), QSize(640, 480));
}

TEST_F(ShowHilfeTest, PictureFolderIsTheOneOfInit)
{
    initChest(2);
    const QString atInit = bilder();
    cfg->strBilderpfad = tempPath("anders") + "/";
    qint16 typ = 5;
    chest->ShowHilfe(typ);
    EXPECT_EQ(rec.calls, QStringList{"LoadQGF(" + atInit + "seegang.bmp)"});
}

TEST_F(ShowHilfeTest, MenuPictogramsFallBackToThePlainReader)
{
    // The loader gives nothing for the file; the plain reader finds a bitmap there.
    const QString folder = tempPath("Bilder") + "/";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(filled(120, 90, Qt::blue).save(folder + "picmenu.bmp", "BMP"));
    initChest(2);
    cfg->strBilderpfad = folder;
    ASSERT_TRUE(chest->Init(*cfg, qgf.get()));
    qint16 typ = 7;
    chest->ShowHilfe(typ);
    ASSERT_EQ(hilfeShows.size(), 1u);
    EXPECT_EQ(hilfeShows[0].picture, QSize(120, 90));

    // Neither reader can read it: the page still opens, empty, at 800 x 600, without a message.
    ASSERT_TRUE(QFile::remove(folder + "picmenu.bmp"));
    chest->ShowHilfe(typ);
    ASSERT_EQ(hilfeShows.size(), 2u);
    EXPECT_TRUE(hilfeShows[1].picture.isEmpty());
    EXPECT_EQ(hilfeShows[1].geometry.size(), QSize(800, 600));
    EXPECT_TRUE(messagesShown.empty());
}

TEST_F(ShowHilfeTest, AMissingPictureShowsTheEmptyPageAtItsSize)
{
    initChest(2);
    qint16 typ = 10;  // no picture is set for ZeiSym.bmp
    chest->ShowHilfe(typ);
    ASSERT_EQ(hilfeShows.size(), 1u);
    EXPECT_TRUE(hilfeShows[0].picture.isEmpty());
    EXPECT_EQ(hilfeShows[0].geometry, QRect(placeBesideMenu({800, 600}), QSize(800, 600)));
    // The empty picture box fills the window, so labels laid on it stay visible.
    EXPECT_EQ(hilfeShows[0].picHilfe, QRect(0, 0, 800, 600));
    EXPECT_TRUE(messagesShown.empty());
}

TEST_F(ShowHilfeTest, WithoutInitOrLoaderNothingIsShown)
{
    ASSERT_TRUE(initConfig(2));
    makeChest();
    qint16 typ = 4;
    // Never initialised.
    EXPECT_FALSE(chest->ShowHilfe(typ));
    EXPECT_FALSE(chest->ShowHilfeWetterkarte(1, "Nord"));
    EXPECT_FALSE(chest->ShowHilfeSender(3, "Nord"));
    EXPECT_FALSE(chest->ShowAbout("01.01.2026", "1.0.0"));
    // Initialised without a loader: Init itself succeeds, the pages still show nothing.
    EXPECT_TRUE(chest->Init(*cfg, nullptr));
    EXPECT_FALSE(chest->ShowHilfe(typ));
    EXPECT_FALSE(chest->ShowHilfeWetterkarte(3, "Nord"));
    EXPECT_FALSE(chest->ShowAbout("01.01.2026", "1.0.0"));
    EXPECT_TRUE(hilfeShows.empty());
    EXPECT_TRUE(aboutShows.empty());
    EXPECT_TRUE(messagesShown.empty());
}

TEST_F(ShowHilfeTest, EachUseStartsFromFreshControlsAndKeepsBType)
{
    initChest(0);
    qint16 warn = 2, wind = 4;
    chest->ShowHilfe(warn);  // sea column: bType 1 and the page button
    chest->ShowHilfe(wind);
    ASSERT_EQ(hilfeShows.size(), 2u);
    EXPECT_TRUE(hilfeShows[0].button);
    EXPECT_FALSE(hilfeShows[1].button);
    EXPECT_EQ(hilfeShows[1].bType, 1);
    EXPECT_FALSE(chest->Hilfe().Geladen());
}

TEST_F(ShowHilfeTest, SeedSettingsCarryTheWebAddress)
{
    for (const char* name : {"ZRM3.ini", "ZRMKanal.ini"}) {
        SCOPED_TRACE(name);
        const QString value = modHVX::ReadIniString(helmtest::dataDir() + "/settings/" + name,
                                                    "Schatztruhe", "WebAdresse");
        const auto url = Schatztruhe::WebAdresseAusCaption(value);
        ASSERT_TRUE(url.has_value()) << value.toStdString();
        EXPECT_EQ(url->scheme(), QStringLiteral("https"));
        EXPECT_EQ(url->host(), QStringLiteral("www.elwis.de"));  // one of the page's addresses
    }
}

TEST_F(ShowHilfeTest, ModalWindowReturnsWhenEscClosesIt)
{
    ASSERT_TRUE(initConfig(2));
    qgf = std::make_unique<testfakes::FakeZRM3QGF>(rec);
    clsZRM3Schatztruhe real;  // the component's own modal show
    ASSERT_TRUE(real.Init(*cfg, qgf.get()));
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmHilfe*>(w) && w->isVisible()) {
                wasModal = QApplication::activeModalWidget() == w;
                QTest::keyClick(w, Qt::Key_Escape);
            }
        }
    });
    qint16 typ = 4;
    EXPECT_FALSE(real.ShowHilfe(typ));
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(real.Hilfe().Geladen());
}
