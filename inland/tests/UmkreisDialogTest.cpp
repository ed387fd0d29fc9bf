// The radius-search dialog: the position boxes, the radius presets and what the start gives back.
#include "inland/browser/frmKISUmkreisSuche.h"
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
    const Fall faelle[] = {
        {51.5, 7.25, "N|5|1|3|0|.|0|0|0|0|", "E|0|0|7|1|5|.|0|0|0|0|"},
        {-33.8, -70.125, "S|3|3|4|8|.|0|0|0|0|", "W|0|7|0|0|7|.|5|0|0|0|"},
        // Minutes that round to 60 go into the degrees.
        {53.99999999, 8.999999999, "N|5|4|0|0|.|0|0|0|0|", "E|0|0|9|0|0|.|0|0|0|0|"},
    };
    for (const Fall& f : faelle) {
        frmKISUmkreisSuche d(nullptr);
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
    const Fall faelle[] = {{-1, true, -1}, {0, true, -1}, {5, false, 5}};
    for (const Fall& c : faelle) {
        frmKISUmkreisSuche d(nullptr);
        ASSERT_TRUE(d.Init(1, 7.0, 51.0, c.preset));
        EXPECT_EQ(d.chkAlle->isChecked(), c.alle) << c.preset;
        EXPECT_EQ(d.fpUmkreis->isEnabled(), !c.alle);
        if (!c.alle) {
            EXPECT_EQ(d.fpUmkreis->value(), 5.0);
        }
        d.Form_Activate();
        EXPECT_TRUE(d.optSuche[1]->isChecked());
        EXPECT_TRUE(d.pbStart->Enabled());
        emit d.pbStart->Click();
        ASSERT_TRUE(d.Start());
        qint32 km = 0;
        int typ = -1;
        d.GetSuchParam(km, typ);
        EXPECT_EQ(km, c.ergebnis);
        EXPECT_EQ(typ, 1);
    }
}

TEST(UmkreisDialogTest, StartWaitsForATypeAndTheFieldAlwaysReads)
{
    frmKISUmkreisSuche d(nullptr);
    ASSERT_TRUE(d.Init(-1, 7.0, 51.0, 0));
    d.Form_Activate();
    EXPECT_FALSE(d.pbStart->Enabled());
    emit d.pbStart->Click();
    EXPECT_FALSE(d.Start());
    // Clearing "Alle" enables the field; an empty or too large text keeps the value held.
    d.chkAlle->setChecked(false);
    EXPECT_TRUE(d.fpUmkreis->isEnabled());
    d.fpUmkreis->setValue(12);
    d.fpUmkreis->setText(QString());
    d.optSuche[2]->click();
    EXPECT_TRUE(d.pbStart->Enabled());
    emit d.pbStart->Click();
    qint32 km = 0;
    int typ = -1;
    d.GetSuchParam(km, typ);
    EXPECT_EQ(km, 12);
    EXPECT_EQ(typ, 2);
    d.chkAlle->setChecked(true);
    EXPECT_FALSE(d.fpUmkreis->isEnabled());
}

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
