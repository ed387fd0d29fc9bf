// The keys that close a window: Esc and, where the window has a default button, Return act on
// their release, and only when their press came to this window: not when an open drop-down list
// took the press, nor when a window above began the key stroke.
#include "support/EscBeimLoslassen.h"

#include "ListenTasten.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using helmtest::Tastendruck;

// A dialog with a drop-down list, a line edit and a memo; counts its closes and default-button
// runs.
class Fenster : public QDialog {
public:
    explicit Fenster(bool mitReturn = true)
    {
        liste = new QComboBox(this);
        liste->addItems({QStringLiteral("COM 1"), QStringLiteral("COM 2"), QStringLiteral("offen")});
        feld = new QLineEdit(this);
        feld->move(0, 40);
        memo = new QPlainTextEdit(this);
        memo->setGeometry(0, 80, 200, 60);
        resize(240, 160);
        tasten = new helmui::EscBeimLoslassen(this, [this] {
            ++geschlossen;
            reject();
        });
        if (mitReturn)
            tasten->setBestaetigen([this] { ++gespeichert; });
    }
    QComboBox* liste;
    QLineEdit* feld;
    QPlainTextEdit* memo;
    helmui::EscBeimLoslassen* tasten;
    int geschlossen = 0;
    int gespeichert = 0;
};

class EscBeimLoslassenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }
    Fenster fenster;
};

TEST_F(EscBeimLoslassenTest, EscClosesOnItsReleaseWhereverTheFocusIs)
{
    for (QWidget* fokus : std::initializer_list<QWidget*>{fenster.feld, fenster.memo, fenster.liste}) {
        fenster.show();
        fokus->setFocus();
        QTest::keyPress(fokus, Qt::Key_Escape);
        EXPECT_TRUE(fenster.isVisible()) << "closed on the press";
        QTest::keyRelease(fokus, Qt::Key_Escape);
        EXPECT_FALSE(fenster.isVisible());
    }
    EXPECT_EQ(fenster.geschlossen, 3);
    EXPECT_EQ(fenster.gespeichert, 0);
}

// With the list open, Esc and Return belong to the list: Esc closes it, Return picks the entry;
// the dialog stays and its default button does not run. The next Esc closes the dialog.
TEST_F(EscBeimLoslassenTest, KeysOfAnOpenListAreTheListsOwn)
{
    EXPECT_TRUE(helmtest::ListeNimmtIhreTasten(&fenster, fenster.liste, [&] { return fenster.gespeichert == 0; }));
    EXPECT_EQ(fenster.geschlossen, 0);
    Tastendruck(Qt::Key_Escape, &fenster);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(fenster.geschlossen, 1);
}

TEST_F(EscBeimLoslassenTest, ReturnAndEnterRunTheDefaultButtonOnTheirRelease)
{
    fenster.feld->setFocus();
    int erwartet = 0;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyPress(fenster.feld, key);
        EXPECT_EQ(fenster.gespeichert, erwartet) << "ran on the press";
        QTest::keyRelease(fenster.feld, key);
        EXPECT_EQ(fenster.gespeichert, ++erwartet);
    }
    EXPECT_EQ(fenster.gespeichert, 2);
    // A held key repeats its press: it still runs once, on the last release.
    QTest::keyPress(fenster.feld, Qt::Key_Return);
    for (QEvent::Type typ : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent wiederholt(typ, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(fenster.feld, &wiederholt);
    }
    EXPECT_EQ(fenster.gespeichert, 2);
    QTest::keyRelease(fenster.feld, Qt::Key_Return);
    EXPECT_EQ(fenster.gespeichert, 3);
    EXPECT_TRUE(fenster.isVisible());
}

// A window without a default button leaves Return to its controls: the memo takes a new line.
TEST(EscBeimLoslassen, WithoutDefaultButtonReturnStaysWithTheControl)
{
    Fenster fenster(false);
    fenster.show();
    fenster.memo->setFocus();
    QTest::keyClicks(fenster.memo, QStringLiteral("a"));
    QTest::keyClick(fenster.memo, Qt::Key_Return);
    QTest::keyClicks(fenster.memo, QStringLiteral("b"));
    EXPECT_EQ(fenster.memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_TRUE(fenster.isVisible());
}

// A release whose press this window never saw does nothing here: the stroke that closed a
// message box above on its press, or a lone release.
TEST_F(EscBeimLoslassenTest, ReleaseOfAStrokeBegunElsewhereIsSwallowed)
{
    fenster.feld->setFocus();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
        QTest::keyRelease(fenster.feld, key);
    EXPECT_TRUE(fenster.isVisible());

    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QMessageBox* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Hinweis"),
                                           QStringLiteral("Text"), QMessageBox::Ok, &fenster);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setEscapeButton(QMessageBox::Ok);
        box->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == box; }));
        Tastendruck(key, &fenster);
        EXPECT_FALSE(QApplication::activeModalWidget() == box) << "the message box stayed";
        EXPECT_TRUE(fenster.isVisible());
    }
    EXPECT_EQ(fenster.geschlossen, 0);
    EXPECT_EQ(fenster.gespeichert, 0);
}

TEST(EscBeimLoslassen, ConditionAndEveryKey)
{
    Fenster fenster;
    bool nimmt = false;
    fenster.tasten->setBestaetigen([&] { ++fenster.gespeichert; }, [&] { return nimmt; });
    fenster.show();
    fenster.feld->setFocus();
    QTest::keyClick(fenster.feld, Qt::Key_Return);
    EXPECT_EQ(fenster.gespeichert, 0);
    nimmt = true;
    QTest::keyClick(fenster.feld, Qt::Key_Return);
    EXPECT_EQ(fenster.gespeichert, 1);

    fenster.tasten->setJedeTaste(true);
    QTest::keyPress(fenster.feld, Qt::Key_A);
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_TRUE(fenster.feld->text().isEmpty()) << "the key went to the field";
    QTest::keyRelease(fenster.feld, Qt::Key_A);
    EXPECT_FALSE(fenster.isVisible());
}

// The window may unload itself in its close action, helper and all.
TEST(EscBeimLoslassen, TheWindowMayGoInItsCloseAction)
{
    auto* fenster = new QDialog;
    auto* feld = new QLineEdit(fenster);
    QPointer<QDialog> da(fenster);
    new helmui::EscBeimLoslassen(fenster, [fenster] { delete fenster; });
    fenster->show();
    QTest::keyClick(feld, Qt::Key_Escape);
    EXPECT_TRUE(da.isNull());
    // The application's keys go on without it.
    QLineEdit anderes;
    anderes.show();
    QTest::keyClicks(&anderes, QStringLiteral("x"));
    QTest::keyClick(&anderes, Qt::Key_Escape);
    EXPECT_EQ(anderes.text(), QStringLiteral("x"));
}

}  // namespace
