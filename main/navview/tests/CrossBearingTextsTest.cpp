// The cross-bearing panel of the real main window shows its texts whole and readable: the
// angle warnings (longer than the line beside the title) wrapped inside the panel, which grows to
// hold them, the chosen bearing marked by a white ground under its own dark letters instead of
// white letters on the panel's light blue.
#include "main/navview/NavPlanFields.h"
#include "main/navview/NavToolsWindow.h"
#include "main/navview/NavTools.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "support/controls/TextRaum.h"
#include "support/controls/fpBtn.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace shelltest;

class CrossBearingTextsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        start();
        win->state.blnGPSFix = true;
        helmui::fpBtn* kreuz = win->controls.button(QStringLiteral("cmdKreuzpeilung"));
        ASSERT_NE(kreuz, nullptr);
        kreuz->SetValue(true);
        QTest::qWait(20);
        ASSERT_TRUE(win->state.blnKreuzpeilung);
        panel = win->controls.widget(QStringLiteral("pbKreuzpeilung"));
        ASSERT_NE(panel, nullptr);
    }
    QWidget* control(const char* name) { return win->controls.widget(QString::fromLatin1(name)); }
    // The panel's texts as the screen shows them.
    std::vector<helmui::TextImRaum> texte()
    {
        QApplication::processEvents();
        std::vector<helmui::TextImRaum> v;
        for (const helmui::TextImRaum& t : helmui::TexteImFenster(win.get()))
            if (t.ort.startsWith(QLatin1String("pbKreuzpeilung/")))
                v.push_back(t);
        return v;
    }

    QWidget* panel = nullptr;
};

TEST_F(CrossBearingTextsTest, WinkelwarnungSteht_ganzImFeld)
{
    for (int nummer : {542, 543}) {
        SCOPED_TRACE(nummer);
        helmnav::CrossBearingView v;
        v.scrollEnabled = v.opt2Enabled = true;
        v.peil[0] = QStringLiteral("E 009° 02,2912' \nN 53° 55,3797' \nrwP: 180 °");
        v.peil[1] = QStringLiteral("E 009° 14,5380' \nN 53° 55,4068' \nrwP: 180 °");
        v.peilVisible[0] = v.peilVisible[1] = true;
        v.meldung = helmnav::FrmMainText(win->state, nummer);
        ASSERT_GT(v.meldung.size(), 60);
        helmnav::ApplyCrossBearing(v, win->controls);
        bool meldung = false;
        for (const helmui::TextImRaum& t : texte()) {
            EXPECT_TRUE(t.Passt()) << helmui::TextraumZeile(win.get(), t).toStdString();
            meldung = meldung || t.text == v.meldung;
        }
        EXPECT_TRUE(meldung);
        auto* l = qobject_cast<QLabel*>(control("lblKPMeldung"));
        EXPECT_TRUE(panel->contentsRect().contains(l->geometry()));
        EXPECT_GT(panel->height(), 115);
        // Below the bearing boxes, not over them.
        EXPECT_GE(l->y(), control("lblPeil(0)")->geometry().bottom());
    }
    // Without a message (a fix) the panel has its own height again and the line its place.
    helmnav::CrossBearingView fix;
    fix.fixShown = true;
    fix.meldungVisible = false;
    fix.labelHeight = 78;
    fix.panelHeight = 132;
    helmnav::ApplyCrossBearing(fix, win->controls);
    EXPECT_EQ(panel->height(), 132);
    EXPECT_EQ(control("lblKPMeldung")->geometry(), helmnav::kCrossBearingMessageLine);
}

// With the fix each bearing's label holds four lines, the last its distance to the fix: all of
// them whole inside the label's border, the descender of the distance's comma too.
TEST_F(CrossBearingTextsTest, StandortMitDistanzenSteht_ganzInDenPeilungen)
{
    helmnav::CrossBearingView v;
    v.scrollEnabled = v.opt2Enabled = true;
    v.fixShown = true;
    v.meldungVisible = false;
    v.labelHeight = 78;
    v.panelHeight = 132;
    const QString dist = QLatin1Char('\n') + helmnav::FrmMainText(win->state, 508) + QStringLiteral(" 15,29 sm");
    v.peil[0] = QStringLiteral("E 009° 01,3739' \nN 53° 55,5621' \nrwP: 180 °") + dist;
    v.peil[1] = QStringLiteral("E 009° 14,4012' \nN 53° 55,5634' \nrwP: 150 °") + dist;
    v.peilVisible[0] = v.peilVisible[1] = true;
    v.peilPos = QStringLiteral("E 009° 01,3782' N 54° 08,8085'");
    helmnav::ApplyCrossBearing(v, win->controls);
    int peilungen = 0;
    for (const helmui::TextImRaum& t : texte()) {
        EXPECT_TRUE(t.Passt()) << helmui::TextraumZeile(win.get(), t).toStdString();
        peilungen += t.ort.contains(QLatin1String("lblPeil(")) && t.text.endsWith(QLatin1String("15,29 sm")) ? 1 : 0;
    }
    EXPECT_EQ(peilungen, 2);
}

TEST_F(CrossBearingTextsTest, GewaehltePeilungSteht_dunkelAufWeiss)
{
    auto* o1 = qobject_cast<QRadioButton*>(control("optPeilPkt(0)"));
    auto* o2 = qobject_cast<QRadioButton*>(control("optPeilPkt(1)"));
    ASSERT_TRUE(o1 && o2);
    o2->setEnabled(true);
    const struct {
        QRadioButton* waehle;
        QRadioButton* gewaehlt;
        QRadioButton* anderer;
        QColor farbe;
    } faelle[] = {{o2, o2, o1, QColor(255, 0, 0)}, {o1, o1, o2, QColor(0, 13, 132)}};
    for (const auto& f : faelle) {
        f.waehle->click();
        QApplication::processEvents();
        EXPECT_TRUE(f.gewaehlt->autoFillBackground());
        EXPECT_EQ(f.gewaehlt->palette().color(f.gewaehlt->backgroundRole()), QColor(Qt::white));
        EXPECT_EQ(f.gewaehlt->palette().color(QPalette::WindowText), f.farbe);
        EXPECT_FALSE(f.anderer->autoFillBackground());
        EXPECT_NE(f.anderer->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
}

}  // namespace
