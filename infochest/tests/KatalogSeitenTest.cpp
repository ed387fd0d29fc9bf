// The weather and radio pages of a chart catalogue, the message for catalogues without them,
// and the about box.
#include "SchatztruheTestSupport.h"

#include <QMessageBox>
#include <QTest>

using namespace chesttest;

namespace {

// Calls the chest as the menu would and checks afterwards what the fixture's hooks kept: a
// snapshot of each window, each message and each picture load. initChest starts a round, because
// it empties these records and builds a new component. The snapshot is taken before onHilfe or
// onAbout runs, so a test action can close the window without changing it. By the time the call
// returns, the window is unloaded and only the snapshots can be checked.
struct KatalogCase {
    bool sender;
    qint16 katalog;
    const char* file;  // null: the message of text 138
    bool button;
};

// Only catalogues 1 and 2 have pages; 0 and 3 test the numbers on either side of them. The radio
// page of catalogue 1 is the only one with a paging button.
const KatalogCase kKataloge[] = {
    {false, 0, nullptr, false}, {false, 1, "wetter.bmp", false},
    {false, 2, "ij_wett1.bmp", false}, {false, 3, nullptr, false},
    {true, 0, nullptr, false}, {true, 1, "sender.bmp", true},
    {true, 2, "ij_send.bmp", false}, {true, 3, nullptr, false},
};

class KatalogSeitenTest : public ChestFixture {};

}  // namespace

TEST_F(KatalogSeitenTest, WeatherAndRadioPagesPerCatalogue)
{
    const QString name = QStringLiteral("Ostsee %1 Nord");
    for (const KatalogCase& c : kKataloge) {
        SCOPED_TRACE((c.sender ? "Sender " : "Wetter ") + std::to_string(c.katalog));
        initChest(2);
        const bool result = c.sender ? chest->ShowHilfeSender(c.katalog, name)
                                     : chest->ShowHilfeWetterkarte(c.katalog, name);
        // The result is false for a shown page as well as for the message, so callers cannot tell
        // the two apart by it.
        EXPECT_FALSE(result);
        EXPECT_FALSE(chest->Hilfe().Geladen());
        if (c.file == nullptr) {
            EXPECT_TRUE(hilfeShows.empty());
            EXPECT_TRUE(rec.calls.isEmpty());
            ASSERT_EQ(messagesShown.size(), 1u);
            EXPECT_EQ(messagesShown[0].icon, int(QMessageBox::Information));
            EXPECT_EQ(messagesShown[0].title, cfg->ApplTitle());
            // The name's own "%1" stays as it is.
            EXPECT_EQ(messagesShown[0].text,
                      QStringLiteral("Zum Katalog Ostsee %1 Nord liegen keine Informationen vor!"));
            continue;
        }
        EXPECT_TRUE(messagesShown.empty());
        ASSERT_EQ(hilfeShows.size(), 1u);
        EXPECT_EQ(rec.calls, QStringList{loadCall(c.file)});
        const HilfeBild& b = hilfeShows[0];
        // On a screen of 1920 x 1080 starting at 0,0 this gives x = (1920 - 640 - 150) / 2 = 565
        // and y = (1080 - 480) / 2 = 300.
        EXPECT_EQ(b.geometry, QRect(placeBesideMenu({640, 480}), QSize(640, 480)));
        EXPECT_EQ(b.button, c.button);
        EXPECT_FALSE(b.label0);
        if (c.button) {
            EXPECT_EQ(b.bType, 0);
            EXPECT_EQ(b.buttonCaption, QStringLiteral("11:00 - 24:00"));
            EXPECT_EQ(b.buttonRect, QRect(640 - 119 - 27, 480 - 27 - 5, 119, 27));
        }
    }
}

TEST_F(KatalogSeitenTest, RadioPageSetsBTypeForLaterLoads)
{
    // An edition other than 2 is needed: only there is page 2 the warning page with paging, which
    // sets bType to 1.
    initChest(0);
    qint16 warn = 2;
    chest->ShowHilfe(warn);            // bType 1
    chest->ShowHilfeSender(3, "X");    // sets bType 0 before it decides on the message
    EXPECT_EQ(chest->Hilfe().bType, 0);
    chest->ShowHilfeWetterkarte(1, "X");
    // The warning page and the weather page; the radio call in between brought only the message.
    // The weather page leaves bType at 0, so its hidden button still carries the radio caption.
    ASSERT_EQ(hilfeShows.size(), 2u);
    EXPECT_EQ(hilfeShows[1].buttonCaption, QStringLiteral("11:00 - 24:00"));
    EXPECT_FALSE(hilfeShows[1].button);
}

TEST_F(KatalogSeitenTest, EnterClosesTheRadioPageOnlyWithoutItsButton)
{
    for (const qint16 katalog : {qint16(1), qint16(2)}) {
        SCOPED_TRACE(katalog);
        initChest(2);
        bool stillOpen = false;
        // Runs inside ShowHilfeSender in place of the modal loop. It must show the window itself,
        // and it must read the visibility before the final close.
        onHilfe = [&](frmHilfe& w) {
            w.show();
            // The key goes to the control that has the focus: the button when it is shown.
            QWidget* target = w.pbWeiter()->isHidden() ? static_cast<QWidget*>(&w) : w.pbWeiter();
            QTest::keyClick(target, Qt::Key_Return);
            stillOpen = w.isVisible();
            w.close();
        };
        chest->ShowHilfeSender(katalog, "Nord");
        ASSERT_EQ(hilfeShows.size(), 1u);
        // With catalogue 1 the key goes to the button and the window stays open; catalogue 2 has
        // no button, so the key closes it.
        EXPECT_EQ(stillOpen, katalog == 1);
    }
}

class AboutTest : public ChestFixture {};

TEST_F(AboutTest, ShowsVersionChartStatusAndDataFolder)
{
    initChest(2);
    // Comes after initChest, which makes a new fake loader and would drop a picture set earlier.
    qgf->setPicture(bilder() + "copy.bmp", filled(640, 400, Qt::white));
    EXPECT_FALSE(chest->ShowAbout("12.03.2026", "3.1.7"));
    ASSERT_EQ(aboutShows.size(), 1u);
    const AboutBild& b = aboutShows[0];
    EXPECT_EQ(rec.calls, QStringList{loadCall("copy.bmp")});
    EXPECT_EQ(b.geometry, QRect(placeBesideMenu({800, 600}), QSize(800, 600)));
    EXPECT_EQ(b.picture, QSize(640, 400));
    EXPECT_EQ(b.version, QStringLiteral("Version 3.1.7   Stand Karten:12.03.2026"));
    EXPECT_EQ(b.versionRect, QRect(10, 10, 399, 23));
    EXPECT_EQ(b.pfad, "Datenpfad: " + cfg->ApplDaten_Pfad());
    // The path label follows the picture's height of 400, not the window's 600, and so lands at y
    // = 370.
    EXPECT_EQ(b.pfadPos, QPoint(10, 400 - 30));
    EXPECT_FALSE(chest->About().Geladen());
}

TEST_F(AboutTest, SecondCallShowsItsOwnTextsAndAnEmptyStatusEndsTheLine)
{
    initChest(2);
    chest->ShowAbout("01.01.2025", "1.0.0");
    cfg->strBilderpfad = tempPath("neu") + "/";  // the about box reads the folder at each load
    chest->ShowAbout("", "2.0.1");
    ASSERT_EQ(aboutShows.size(), 2u);
    EXPECT_EQ(aboutShows[1].version, QStringLiteral("Version 2.0.1   Stand Karten:"));
    // value(1) is the load of the second call. It gives an empty string if that load is absent, so
    // the check fails instead of reading past the end.
    EXPECT_EQ(rec.calls.value(1), "LoadQGF(" + cfg->strBilderpfad + "copy.bmp)");
    // Without a picture the labels still lie inside the window.
    EXPECT_EQ(aboutShows[1].pfadPos, QPoint(10, 600 - 30));
}

TEST_F(AboutTest, AnyKeyOrAClickOnThePictureCloses)
{
    initChest(2);
    qgf->setPicture(bilder() + "copy.bmp", filled(640, 400, Qt::white));
    const std::vector<std::pair<const char*, std::function<void(frmAbout&)>>> actions = {
        {"Enter", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }},
        {"Esc", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
        {"letter", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Q); }},
        {"F5", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_F5); }},
        {"click", [](frmAbout& a) { QTest::mouseClick(a.picCopy(), Qt::LeftButton, {}, {300, 200}); }},
    };
    for (const auto& [what, action] : actions) {
        SCOPED_TRACE(what);
        // Starts as true, so the test also fails if the about window is never shown.
        bool stillOpen = true;
        const auto& act = action;   // clang before 16 lets no lambda capture a structured binding
        onAbout = [&](frmAbout& a) {
            a.show();
            act(a);
            stillOpen = a.isVisible();
            a.close();
        };
        chest->ShowAbout("01.01.2025", "1.0.0");
        EXPECT_FALSE(stillOpen);
    }
}
