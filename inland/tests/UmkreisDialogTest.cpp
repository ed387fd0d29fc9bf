// The radius-search dialog: the position boxes, the radius presets and what the start gives back.
#include "inland/browser/frmKISUmkreisSuche.h"
#include "inland/planning/KanalFensterBasis.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using zrm3kanal::frmKISUmkreisSuche;

namespace {
// Joins the boxes into one string with a bar behind each character, so that a shifted or empty box
// shows in the comparison. It also checks that no box can be edited. The size is a template
// parameter because the latitude has 10 boxes and the longitude 11, with its three-digit degrees.
template <size_t N>
QString zeichen(const std::array<QLineEdit*, N>& boxen)
{
    QString s;
    for (const QLineEdit* e : boxen) {
        EXPECT_FALSE(e->isEnabled());
        s += e->text() + QLatin1Char('|');
    }
    return s;
}
}  // namespace

TEST(UmkreisDialogTest, PositionBoxes)
{
    struct Fall {
        double bg, lg;
        const char* breite;
        const char* laenge;
    };
    // The boxes show a hemisphere letter, whole degrees and minutes with four decimals. For
    // -70.125 that is W, 070 and 0.125 * 60 = 7.5 minutes, thus 07.5000. In the last row
    // 0.99999999 * 60 rounds to 60.0000 minutes, which must appear as 54 degrees 00.0000.
    const Fall faelle[] = {
        {51.5, 7.25, "N|5|1|3|0|.|0|0|0|0|", "E|0|0|7|1|5|.|0|0|0|0|"},
        {-33.8, -70.125, "S|3|3|4|8|.|0|0|0|0|", "W|0|7|0|0|7|.|5|0|0|0|"},
        // Minutes that round to 60 go into the degrees.
        {53.99999999, 8.999999999, "N|5|4|0|0|.|0|0|0|0|", "E|0|0|9|0|0|.|0|0|0|0|"},
    };
    for (const Fall& f : faelle) {
        frmKISUmkreisSuche d(nullptr);
        // Init takes the longitude before the latitude, the reverse of the order in Fall.
        ASSERT_TRUE(d.Init(-1, f.lg, f.bg, 5));
        EXPECT_EQ(zeichen(d.dfBreite), QString::fromLatin1(f.breite)) << f.bg;
        EXPECT_EQ(zeichen(d.dfLaenge), QString::fromLatin1(f.laenge)) << f.lg;
    }
}

TEST(UmkreisDialogTest, PresetsAndStart)
{
    struct Fall {
        qint32 preset;
        bool alle;
        qint32 ergebnis;
    };
    // Both -1 and 0 open with "Alle" checked and come back as -1, so 0 never leaves the dialog as
    // a radius. A preset of 5 fills the field and returns unchanged.
    const Fall faelle[] = {{-1, true, -1}, {0, true, -1}, {5, false, 5}};
    for (const Fall& c : faelle) {
        frmKISUmkreisSuche d(nullptr);
        ASSERT_TRUE(d.Init(1, 7.0, 51.0, c.preset));
        EXPECT_EQ(d.chkAlle->isChecked(), c.alle) << c.preset;
        EXPECT_EQ(d.fpUmkreis->isEnabled(), !c.alle);
        if (!c.alle) {
            EXPECT_EQ(d.fpUmkreis->value(), 5.0);
        }
        // Called directly because the dialog is not shown in this test; the type and the start
        // button are checked after it.
        d.Form_Activate();
        EXPECT_TRUE(d.optSuche[1]->isChecked());
        EXPECT_TRUE(d.pbStart->Enabled());
        emit d.pbStart->Click();
        ASSERT_TRUE(d.Start());
        // Neither start value is an expected result, so GetSuchParam has to write both.
        qint32 km = 0;
        int typ = -1;
        d.GetSuchParam(km, typ);
        EXPECT_EQ(km, c.ergebnis);
        EXPECT_EQ(typ, 1);
    }
}

// Covers the start's two conditions, a chosen type and a readable radius, and what remains in the
// dialog when one is missing.
TEST(UmkreisDialogTest, StartWaitsForATypeAndTheFieldAlwaysReads)
{
    frmKISUmkreisSuche d(nullptr);
    ASSERT_TRUE(d.Init(-1, 7.0, 51.0, 0));
    d.Form_Activate();
    EXPECT_FALSE(d.pbStart->Enabled());
    // Emitting the signal reaches the handler although the button is disabled, so the handler
    // itself must refuse a start without a type.
    emit d.pbStart->Click();
    EXPECT_FALSE(d.Start());
    // Clearing "Alle" enables the field. Five digits and more are a radius; a text that is no
    // radius (empty, beyond the Long range) is said, and the dialog stays open for another one.
    d.chkAlle->setChecked(false);
    EXPECT_TRUE(d.fpUmkreis->isEnabled());
    d.fpUmkreis->setValue(12);
    d.optSuche[2]->click();
    EXPECT_TRUE(d.pbStart->Enabled());
    // Static, so that the hook's lambda can use it without a capture; it is cleared because it
    // outlives a repeated run of the test.
    static QStringList gesagt;
    gesagt.clear();
    // Collects the message texts instead of showing a box. The former hook is kept and put back at
    // the end, so other tests get their own behaviour again.
    const auto alt = zrm3kanal::KanalDialoge::setHook([](zrm3kanal::KanalDialoge::Art, const QString&, const QString& t) {
        gesagt << t;
        return true;
    });
    struct Fall {
        const char* getippt;
        bool fokusWeg;     // the field lost the focus before the start (a click on the button)
        qint32 ergebnis;   // -2: said, no start
    };
    d.show();
    // 2147483647 is the largest 32-bit value and still a radius, one more is refused. The cases
    // with fokusWeg show that leaving the field neither shortens nor corrects the typed text
    // before the start reads it.
    for (const Fall f : {Fall{"99999", false, 99999}, Fall{"99999", true, 99999}, Fall{"2147483647", true, 2147483647},
                         Fall{"", false, -2}, Fall{"2147483648", false, -2}, Fall{"9999999999", true, -2}}) {
        d.show();
        // Clears the success of the case before, which Start could otherwise still report.
        d.blnOK = false;
        gesagt.clear();
        d.fpUmkreis->setFocus();
        d.fpUmkreis->selectAll();
        // The text is typed through key events, since setValue takes a number and could not
        // produce an empty or oversized entry.
        QTest::keyClick(d.fpUmkreis, Qt::Key_Delete);
        QTest::keyClicks(d.fpUmkreis, QString::fromLatin1(f.getippt));
        // Emitting the button's signal does not move the focus as a real click would, so it is
        // moved by hand.
        if (f.fokusWeg)
            d.optSuche[2]->setFocus();
        emit d.pbStart->Click();
        if (f.ergebnis == -2) {
            EXPECT_FALSE(d.Start()) << f.getippt;
            EXPECT_TRUE(d.isVisible()) << f.getippt;
            ASSERT_EQ(gesagt.size(), 1) << f.getippt;
            EXPECT_TRUE(gesagt[0].startsWith(QStringLiteral("Der Umkreis „%1“").arg(f.getippt))) << gesagt[0].toStdString();
            EXPECT_EQ(d.fpUmkreis->text(), QString::fromLatin1(f.getippt)) << "the typed text stays to be mended";
        } else {
            EXPECT_TRUE(d.Start()) << f.getippt;
            EXPECT_TRUE(gesagt.isEmpty()) << f.getippt;
            qint32 km = 0;
            int typ = -1;
            d.GetSuchParam(km, typ);
            EXPECT_EQ(km, f.ergebnis) << f.getippt;
            EXPECT_EQ(typ, 2);
        }
    }
    zrm3kanal::KanalDialoge::setHook(alt);
    d.chkAlle->setChecked(true);
    EXPECT_FALSE(d.fpUmkreis->isEnabled());
}

// Takes the close box, Escape and the cancel button in turn; each must hide the dialog and leave
// Start false.
TEST(UmkreisDialogTest, CloseBoxAndEscapeCancelWithoutDeleting)
{
    for (int weg = 0; weg < 3; ++weg) {
        frmKISUmkreisSuche d(nullptr);
        ASSERT_TRUE(d.Init(0, 7.0, 51.0, 5));
        d.show();
        ASSERT_TRUE(d.optSuche[0]->isChecked());   // the preset at the first display
        if (weg == 0) {
            QCloseEvent e;
            QCoreApplication::sendEvent(&d, &e);
            // The event is sent straight to the dialog, so Qt hides nothing by itself. Ignoring it
            // and hiding is the dialog's own work, and the object stays usable for the caller to
            // ask.
            EXPECT_FALSE(e.isAccepted());
        } else if (weg == 1) {
            QTest::keyClick(&d, Qt::Key_Escape);
        } else {
            emit d.pbCancel->Click();
        }
        EXPECT_FALSE(d.isVisible()) << weg;
        EXPECT_FALSE(d.Start()) << weg;
    }
}
