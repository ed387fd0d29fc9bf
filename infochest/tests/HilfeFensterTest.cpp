// The help window: its load step, paging, closing keys and clicks, and the link labels.
#include "SchatztruheTestSupport.h"

#include <QScrollBar>
#include <QTest>

using namespace chesttest;

namespace {

// Drives one help window model, either directly or through a frmHilfe built on it, and checks what
// the window shows, what the fake loader was asked for and which links were opened. SetUp needs
// the configuration and loader that initChest creates, so the model is initialised after them. A
// test first brings the model into a state, then builds the window, then acts on it. Loading a
// page is recorded like any other load, so tests that count loads clear the recorder in between.
class HilfeFensterTest : public ChestFixture {
protected:
    void SetUp() override
    {
        ChestFixture::SetUp();
        initChest(2);
        modell.Init(qgf.get(), cfg.get());
        // The model is a separate object from the fixture's chest, so it needs its own link hook.
        // Addresses are collected in opened instead of going to a browser.
        modell.setLinkOeffner([this](const QUrl& url) { opened << url.toString(); });
        qgf->setPicture(bilder() + "warn1.bmp", filled(640, 480, Qt::red));
        qgf->setPicture(bilder() + "warn2.bmp", filled(500, 400, Qt::green));
        qgf->setPicture(bilder() + "sender.bmp", filled(640, 480, Qt::blue));
        qgf->setPicture(bilder() + "sender2.bmp", filled(600, 300, Qt::yellow));
    }

    // Loads the window for a two-picture page of this kind with its first picture.
    void loadPage(quint8 type, const QString& first, bool button = true)
    {
        // Unloading first keeps the controls of an earlier round out of this one, since the same
        // model serves all rows of a table.
        modell.Entladen();
        modell.bType = type;
        modell.SetPicture(modell.BildLaden(first));
        modell.Controls().pbWeiterVisible = button;
    }

    HilfeFenster modell;
};

struct PagingCase {
    quint8 bType;
    const char* first;
    const char* firstCaption;
    const char* second;
    const char* secondCaption;
    QSize secondSize;
    QRect button;  // at the load size 640 x 480
};

// Both buttons are 119 x 27 and sit 5 pixels above the lower edge: 480 - 27 - 5 = 448. Kind 1 is
// centred, (640 - 119) / 2 = 260 in whole numbers; kind 0 keeps 27 pixels to the right edge, 640 -
// 119 - 27 = 494.
const PagingCase kPaging[] = {
    {1, "warn1.bmp", "->Weiter", "warn2.bmp", "<-Zurück", {500, 400}, {260, 448, 119, 27}},
    {0, "sender.bmp", "11:00 - 24:00", "sender2.bmp", "00:00 - 11:00", {600, 300}, {494, 448, 119, 27}},
};

}  // namespace

TEST_F(HilfeFensterTest, BothPagingCyclesComeBackAfterTwoClicks)
{
    for (const PagingCase& c : kPaging) {
        SCOPED_TRACE(c.first);
        loadPage(c.bType, c.first);
        frmHilfe w(modell);
        EXPECT_EQ(w.pbWeiter()->geometry(), c.button);
        EXPECT_EQ(w.pbWeiter()->text(), QString::fromUtf8(c.firstCaption));
        // Drops the load made by loadPage, so the list holds only what the clicks load.
        rec.calls.clear();

        QTest::mouseClick(w.pbWeiter(), Qt::LeftButton);
        EXPECT_EQ(w.pbWeiter()->text(), QString::fromUtf8(c.secondCaption));
        EXPECT_EQ(rec.calls, QStringList{loadCall(c.second)});
        EXPECT_EQ(w.picHilfe()->geometry(), QRect(QPoint(0, 0), c.secondSize));
        // The window and the button keep their size and place.
        EXPECT_EQ(w.size(), QSize(640, 480));
        EXPECT_EQ(w.pbWeiter()->geometry(), c.button);

        QTest::mouseClick(w.pbWeiter(), Qt::LeftButton);
        EXPECT_EQ(w.pbWeiter()->text(), QString::fromUtf8(c.firstCaption));
        // The recorder was not cleared between the clicks, so both loads are listed. Going back
        // reads the first picture again instead of keeping it.
        EXPECT_EQ(rec.calls, (QStringList{loadCall(c.second), loadCall(c.first)}));
        EXPECT_EQ(w.picHilfe()->geometry(), QRect(0, 0, 640, 480));
    }
}

TEST_F(HilfeFensterTest, PagingReadsThePictureFolderAtTheClick)
{
    loadPage(1, "warn1.bmp");
    // The folder changes after Init and after the first load. The click must ask for the file in
    // the new folder, so the model may not keep a copy of the path. No picture is set there; only
    // the requested name matters.
    cfg->strBilderpfad = tempPath("neu") + "/";
    rec.calls.clear();
    modell.PbWeiterClick();
    EXPECT_EQ(rec.calls, QStringList{"LoadQGF(" + cfg->strBilderpfad + "warn2.bmp)"});
}

TEST_F(HilfeFensterTest, OtherButtonKindsAreNotLaidOutAndDoNotPage)
{
    // Kind 7 is neither of the two paging kinds 0 and 1. The caption is compared with its own
    // earlier value, so the test does not depend on what that text is.
    loadPage(7, "warn1.bmp");
    rec.calls.clear();
    const QString before = modell.Controls().pbWeiterCaption;
    modell.PbWeiterClick();
    EXPECT_EQ(modell.Controls().pbWeiterCaption, before);
    EXPECT_TRUE(rec.calls.isEmpty());
}

TEST_F(HilfeFensterTest, KeyTable)
{
    struct Case {
        bool button;
        int key;
        HilfeFenster::Taste expected;
    };
    using T = HilfeFenster::Taste;
    // Esc closes in both states. Return and Enter close only while the button is hidden; with the
    // button they are passed on, so that it can react to them. Other keys are passed on either
    // way.
    const Case cases[] = {
        {false, Qt::Key_Escape, T::Schliessen},  {true, Qt::Key_Escape, T::Schliessen},
        {false, Qt::Key_Return, T::Schliessen},  {false, Qt::Key_Enter, T::Schliessen},
        {true, Qt::Key_Return, T::Weitergeben},  {true, Qt::Key_Enter, T::Weitergeben},
        {false, Qt::Key_Space, T::Weitergeben},  {false, Qt::Key_A, T::Weitergeben},
        {true, Qt::Key_F1, T::Weitergeben},      {false, Qt::Key_Tab, T::Weitergeben},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.button ? " with button" : " without button"));
        loadPage(1, "warn1.bmp", c.button);
        EXPECT_EQ(modell.KeyDown(c.key), c.expected);
    }
}

TEST_F(HilfeFensterTest, WindowSeesKeysAndClicksBeforeItsControls)
{
    struct Case {
        const char* what;
        bool button;
        std::function<void(frmHilfe&)> act;
        bool closes;
    };
    // The last two rows belong together: a label lies on the picture box, yet a click on it must
    // not count as a click on the picture, which would close the window.
    const Case cases[] = {
        {"Esc on the focused button", true, [](frmHilfe& w) { QTest::keyClick(w.pbWeiter(), Qt::Key_Escape); }, true},
        {"Enter on the focused button", true, [](frmHilfe& w) { QTest::keyClick(w.pbWeiter(), Qt::Key_Return); }, false},
        {"Enter without button", false, [](frmHilfe& w) { QTest::keyClick(&w, Qt::Key_Return); }, true},
        {"a letter", false, [](frmHilfe& w) { QTest::keyClick(&w, Qt::Key_X); }, false},
        {"click on the picture", true, [](frmHilfe& w) { QTest::mouseClick(w.picHilfe(), Qt::LeftButton, {}, {100, 100}); }, true},
        {"click on a link label", false, [](frmHilfe& w) { QTest::mouseClick(w.lblInfo(0), Qt::LeftButton); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadPage(1, "warn1.bmp", c.button);
        // Set after loadPage, which unloads the old controls, and before the window is built from
        // the model. Otherwise the label row would click on a hidden label.
        modell.Controls().lblInfo[0].blnVisible = true;
        frmHilfe w(modell);
        w.show();
        c.act(w);
        EXPECT_EQ(w.isVisible(), !c.closes);
        w.close();
    }
}

TEST_F(HilfeFensterTest, LargePictureIsCutOffWithoutScrollBars)
{
    QImage big = filled(1000, 700, Qt::white);
    // Marks the last pixel that fits into 640 x 480. Finding it at the same place in the grabbed
    // window proves that the picture is neither scaled nor shifted, only cut off.
    big.setPixel(639, 479, qRgb(200, 0, 0));
    modell.Entladen();
    modell.SetPicture(big);
    frmHilfe w(modell);
    EXPECT_EQ(w.size(), QSize(640, 480));
    EXPECT_EQ(w.picHilfe()->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_TRUE(w.findChildren<QScrollBar*>().isEmpty());
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(640, 480));
    EXPECT_EQ(shot.pixel(639, 479), qRgb(200, 0, 0));
}

TEST_F(HilfeFensterTest, WindowHasNoFrameAndStaysOutOfTheTaskBar)
{
    // Nothing is loaded, so this also pins the starting state: all four labels and the button are
    // hidden.
    modell.Entladen();
    frmHilfe w(modell);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w.windowType(), Qt::Tool);
    EXPECT_TRUE(w.isModal());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w.lblInfo(i)->isHidden());
        EXPECT_EQ(w.lblInfo(i)->parentWidget(), w.picHilfe());
    }
    EXPECT_TRUE(w.pbWeiter()->isHidden());
}

TEST_F(HilfeFensterTest, LinkTable)
{
    struct Case {
        QString caption;
        bool opens;
    };
    const Case cases[] = {
        {"http://www.elwis.de/", true},
        {"HTTP://WWW.ELWIS.DE/", true},
        {"https://www.elwis.de/", true},
        {"ftp://ftp.elwis.de/", false},
        {"http:", false},
        {"http:www.elwis.de", false},
        {"http:///pfad", false},
        {"javascript:alert(1)", false},
        {"www.elwis.de", false},
        {HilfeFenster::EntwurfsCaption(0), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        opened.clear();
        modell.Entladen();
        modell.Controls().lblInfo[2].strCaption = c.caption;
        modell.LblInfoClick(2);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        if (c.opens) {
            // Compared as QUrl because it turns scheme and host into lower case. As plain text,
            // the row in capitals would differ from the address that was opened.
            EXPECT_EQ(QUrl(opened.value(0)), QUrl(c.caption));
        }
    }
}
