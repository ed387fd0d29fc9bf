// The settings dialog and the colour dialog on the configuration object of a started program:
// the load and OK mappings in all three length units, km/h and knots, the sliders that write
// while they move and Cancel that gives their values back, and the colours and widths through
// the settings file.
#include "main/shell/frmFarbauswahl.h"
#include "main/shell/frmKonfig.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "support/IniFile.h"
#include "support/controls/ucZRMButton.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// A chart automat that converts between nautical miles and the chart set's unit.
class UnitAutomat : public FakeKartenautomat {
public:
    // The factor is the number of units in one nautical mile: 1.0 for einheit 0, 1.852
    // (kilometres) for 1 and 1852.0 (metres) for anything else. Speed has two cases, so km/h goes
    // with kilometres and metres alike.
    UnitAutomat(Recorder& rec, int einheit) : FakeKartenautomat(rec), f_(einheit == 0 ? 1.0 : einheit == 1 ? 1.852 : 1852.0), kmh_(einheit != 0) {}
    double SmInLaengenwert(double v, QString* = nullptr) override { return v * f_; }
    // Inverse of SmInLaengenwert, so a length that goes out and back is changed by the dialog's
    // rounding and not by the automat: 5 sm become 9.26 km and 9.26 km become 5 sm.
    double LaengenwertInSm(double v) override { return v / f_; }
    double KnInGeschwindigkeitswert(double v, QString* = nullptr) override { return kmh_ ? v * 1.852 : v; }

private:
    double f_;
    bool kmh_;
};

class KonfigDialogTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so it has to be asked for
        // here; otherwise start() would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        start();
        cfg = win->state.objConfig;
        ASSERT_NE(cfg, nullptr);
    }
    QString ini(const char* key) const
    {
        IniFile f(cfg->strIniDatei);
        return f.readString(QStringLiteral("Allgemein"), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    // Borrowed from win->state: usable after SetUp() and not deleted here.
    clsZRM3Cfg* cfg = nullptr;
};

// The ring slider counts tenths of a mile or kilometre, or steps of 100 metres, and the converted
// value is rounded to it. 1 sm is 1.852 km, so 18.52 becomes 19 and reads "1.9 km"; as 1852 m it
// is again 18.52 steps, shown as 19 and "1900 m".
TEST_F(KonfigDialogTest, LoadShowsTheStoredValuesInTheChartSetsUnit)
{
    struct Case {
        int einheit;
        // True makes the ring slider a distance, false makes it a time in minutes.
        bool distanzArt;
        double distanz;   // nautical miles
        int zeit;
        int bezug;        // knots
        int ringSlider;
        const char* ringLabel;
        int vueg;
    };
    const Case cases[] = {
        {0, true, 1.0, 5, 1, 10, "1 sm", 1},
        {0, true, 2.54, 5, 12, 25, "2.5 sm", 12},
        {1, true, 1.0, 5, 1, 19, "1.9 km", 2},        // 1 kn is 2 km/h
        {1, true, 5.0, 5, 10, 93, "9.3 km", 19},
        {2, true, 1.0, 5, 1, 19, "1900 m", 2},        // metres in 100 m steps: the ring is kept
        {2, true, 0.1, 5, 1, 2, "200 m", 2},
        {0, true, 12.0, 5, 1, 0, "0 sm", 1},          // beyond the slider: shown as 0
        {0, false, 1.0, 30, 1, 30, "30 min", 1},
        {2, false, 1.0, 120, 1, 0, "0 min", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.einheit << " " << c.distanz << " " << c.zeit);
        // Declared before dlg, which is given its address, so it is destroyed after the dialog.
        UnitAutomat automat(rec, c.einheit);
        cfg->setSystemEinheit(static_cast<qint16>(c.einheit));
        cfg->blnDistanzArt = c.distanzArt;
        cfg->dblDistanzgroesse = c.distanz;
        cfg->intDistanzZeit = static_cast<qint16>(c.zeit);
        cfg->intBezug = static_cast<qint16>(c.bezug);
        // The constructor loads the controls, so the cfg values of the row have to be set before
        // this line.
        frmKonfig dlg(*cfg, &automat);
        EXPECT_EQ(dlg.hscDistanzGroesse->value(), c.ringSlider);
        EXPECT_EQ(dlg.lblDistanzGroesse->text(), QString::fromLatin1(c.ringLabel));
        // The speed slider runs in whole knots or whole km/h: 10 kn are 18.52 km/h and show as 19.
        EXPECT_EQ(dlg.hscVueG->value(), c.vueg);
        // Opening the dialog writes nothing.
        EXPECT_DOUBLE_EQ(cfg->dblDistanzgroesse, c.distanz);
        // This matters for the values the slider cannot show: 120 minutes appear as 0, yet the
        // stored 120 has to survive the opening.
        EXPECT_EQ(cfg->intDistanzZeit, c.zeit);
        dlg.pbCancel_Click();
    }
}

// Stores the way back from the slider: 37 tenths are 3.7 km, or about 1.998 sm, and 19 steps are
// 1900 m, or about 1.026 sm. The value of the mode that is not active keeps what was set before,
// 1.0 sm or 7 minutes.
TEST_F(KonfigDialogTest, OkStoresTheActiveModeAndConvertsBack)
{
    struct Case {
        int einheit;
        bool distanzArt;
        int ringSlider;
        int vueg;
        double distanzNach;   // nautical miles
        int zeitNach;
        int bezugNach;        // knots
    };
    const Case cases[] = {
        {0, true, 25, 12, 2.5, 7, 12},
        {1, true, 37, 2, 3.7 / 1.852, 7, 1},       // 2 km/h is 1 kn (halves to even)
        {1, true, 10, 19, 1.0 / 1.852, 7, 10},
        {2, true, 19, 50, 1900 / 1852.0, 7, 27},
        {0, false, 45, 5, 1.0, 45, 5},            // time mode: the ring size stays
        {2, false, 60, 3, 1.0, 60, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.einheit << " " << c.distanzArt << " " << c.ringSlider);
        UnitAutomat automat(rec, c.einheit);
        cfg->setSystemEinheit(static_cast<qint16>(c.einheit));
        cfg->blnDistanzArt = c.distanzArt;
        cfg->dblDistanzgroesse = 1.0;
        cfg->intDistanzZeit = 7;
        frmKonfig dlg(*cfg, &automat);
        // The spies are attached before the sliders move, so the counts below cover the moves and
        // OK together.
        QSignalSpy distanz(cfg, &clsZRM3Cfg::ChangeDistanz);
        QSignalSpy vpeil(cfg, &clsZRM3Cfg::ChangeVPeilung);
        QSignalSpy schiff(cfg, &clsZRM3Cfg::ChangeSchiffsparam);
        if (!c.distanzArt)
            cfg->intDistanzZeit = 7;   // the slider may have moved the time already
        dlg.hscDistanzGroesse->setValue(c.ringSlider);
        // The speed goes back to whole knots: 50 km/h are 26.998 kn and store 27, 3 km/h are 1.62
        // kn and store 2.
        dlg.hscVueG->setValue(c.vueg);
        dlg.cbZeit[2]->setChecked(true);
        dlg.cbToolTip->setChecked(true);
        dlg.hscSchiffGroesse->setValue(150);
        dlg.pbOk_Click();
        EXPECT_NEAR(cfg->dblDistanzgroesse, c.distanzNach, 1e-9);
        EXPECT_EQ(cfg->intDistanzZeit, c.distanzArt ? 7 : c.zeitNach);
        EXPECT_EQ(cfg->intBezug, c.bezugNach);
        EXPECT_EQ(cfg->Zeitzone(), 2);
        EXPECT_TRUE(cfg->blnToolTip);
        EXPECT_EQ(cfg->intSchiffScale, 150);
        // One signal although the ring slider already writes while it moves: the notice belongs to
        // OK, not to the live changes.
        EXPECT_EQ(distanz.count(), 1);
        EXPECT_EQ(vpeil.count(), 1);
        EXPECT_EQ(schiff.count(), 1);
        // The file holds knots whatever unit the slider used, so 19 km/h are written as "10".
        EXPECT_EQ(ini("Bezug"), QString::number(c.bezugNach));
        EXPECT_EQ(ini("Zeitzone"), QStringLiteral("2"));
        EXPECT_EQ(ini("SchiffScale"), QStringLiteral("150"));
    }
}

// Guards against a speed that creeps each time the dialog is confirmed. 1 kn is 1.852 km/h and
// shows as 2, and 2 / 1.852 = 1.08 rounds to 1 again. Rounding to whole km/h is off by at most
// 0.5, which is 0.27 kn and too little to reach the next knot.
TEST_F(KonfigDialogTest, OneKnotWithKilometresShowsTwoAndStoresOneAgain)
{
    UnitAutomat automat(rec, 1);
    cfg->setSystemEinheit(1);
    cfg->intBezug = 1;
    frmKonfig dlg(*cfg, &automat);
    EXPECT_EQ(dlg.hscVueG->value(), 2);
    dlg.pbOk_Click();
    EXPECT_EQ(cfg->intBezug, 1);
}

TEST_F(KonfigDialogTest, CancelGivesBackWhatTheSlidersWrote)
{
    UnitAutomat automat(rec, 0);
    cfg->setSystemEinheit(0);
    cfg->blnDistanzArt = true;
    cfg->dblDistanzgroesse = 1.0;
    cfg->intDistanzZeit = 12;
    cfg->intScroll = 0;
    // Taken before the dialog opens, so the test compares the file with itself and need not know
    // whether the key is there.
    const QString before = ini("Scroll");
    frmKonfig dlg(*cfg, &automat);
    EXPECT_EQ(dlg.hsVScroll->value(), 1);   // 0 is shown as 1
    QSignalSpy distanz(cfg, &clsZRM3Cfg::ChangeDistanz);
    dlg.hscDistanzGroesse->setValue(40);
    EXPECT_DOUBLE_EQ(cfg->dblDistanzgroesse, 4.0);   // live while moving
    dlg.obDistanzArt[1]->click();                    // time mode shows the stored time
    EXPECT_EQ(dlg.hscDistanzGroesse->value(), 12);
    // In time mode the same slider counts minutes. Both ring values have now been changed, 4.0 sm
    // and 20 minutes, and Cancel has to restore both, not just the one of the active mode.
    dlg.hscDistanzGroesse->setValue(20);
    EXPECT_EQ(cfg->intDistanzZeit, 20);
    dlg.hsVScroll->setValue(60);
    EXPECT_EQ(cfg->intScroll, 60);
    dlg.pbCancel_Click();
    EXPECT_DOUBLE_EQ(cfg->dblDistanzgroesse, 1.0);
    EXPECT_EQ(cfg->intDistanzZeit, 12);
    // The stored 0 comes back, not the 1 that the slider showed in its place.
    EXPECT_EQ(cfg->intScroll, 0);
    EXPECT_EQ(distanz.count(), 0);
    EXPECT_EQ(ini("Scroll"), before);   // nothing written
}

TEST_F(KonfigDialogTest, ColourButtonsEditThePendingLinesUntilOk)
{
    cfg->lngGeisselColor = 255;
    cfg->lngGeisselDicke = 0;
    // No automat is given: the dialog has to open without one, and colours and widths need no unit
    // conversion.
    frmKonfig dlg(*cfg, nullptr);
    EXPECT_EQ(dlg.linBSP[1]->height(), 1);   // width 0 draws 1 wide
    std::vector<std::pair<qint32, qint32>> seen;
    // Answers in place of a user: it records the width and colour it is handed, then overwrites
    // both through the references, which is how a choice gets back to the dialog.
    dlg.chooseColour = [&](int, qint32& dicke, qint32& farbe) {
        seen.push_back({dicke, farbe});
        dicke = 4;
        farbe = 65280;
    };
    dlg.sscChange_Click(1);
    // Exactly one call, and it carries the stored width 0, not the width 1 that is drawn for it.
    EXPECT_EQ(seen, (std::vector<std::pair<qint32, qint32>>{{0, 255}}));
    EXPECT_EQ(dlg.linBSP[1]->height(), 4);
    EXPECT_EQ(cfg->lngGeisselColor, 255);   // pending only
    dlg.pbOk_Click();
    EXPECT_EQ(cfg->lngGeisselColor, 65280);
    EXPECT_EQ(cfg->lngGeisselDicke, 4);
    EXPECT_EQ(ini("Geissel"), QStringLiteral("65280"));
    EXPECT_EQ(ini("Geisselstrich"), QStringLiteral("4"));
}

TEST_F(KonfigDialogTest, EightColoursAndFiveWidthsRoundTripThroughTheSettingsFile)
{
    // The position is the index of the option button in obColor, the value is the colour that
    // button returns.
    const qint32 palette[8] = {0, 12582912, 65280, 255, 65535, 16711935, 16776960, 12632256};
    for (int i = 0; i < 8; ++i) {
        for (int w = 1; w <= 5; ++w) {
            SCOPED_TRACE(testing::Message() << i << " " << w);
            frmFarbauswahl dlg(cfg);
            // Init takes the width first and the colour second. From the second pass on, the
            // dialog opens on the result of the pass before.
            dlg.Init(cfg->lngKursDicke, cfg->lngKursColor);
            dlg.obColor[i]->setChecked(true);
            dlg.hscDicke->setValue(w);
            dlg.pbOk_Click();
            EXPECT_EQ(dlg.lFarbe, palette[i]);
            EXPECT_EQ(dlg.lDicke, w);
            cfg->lngKursColor = dlg.lFarbe;
            cfg->lngKursDicke = dlg.lDicke;
            // Stops here on a failed write, since ini() would then read the values of an earlier
            // pass.
            ASSERT_TRUE(cfg->Write_INIFile(cfg->strIniDatei));
            EXPECT_EQ(ini("Kurslinie"), QString::number(palette[i]));
            EXPECT_EQ(ini("KursStrich"), QString::number(w));
            // Opened again on the stored values, the dialog shows them.
            frmFarbauswahl again(cfg);
            // Takes the values from the file and not from cfg, which closes the circle of dialog,
            // configuration, file and dialog.
            again.Init(ini("KursStrich").toInt(), ini("Kurslinie").toInt());
            EXPECT_TRUE(again.obColor[i]->isChecked());
            EXPECT_EQ(again.hscDicke->value(), w);
        }
    }
}

// Init brings the width into the range 1 to 5, so 0 becomes 1 and 9 becomes 5, and Cancel returns
// that width together with the colour exactly as given.
TEST_F(KonfigDialogTest, ColourDialogCancelKeepsWhatInitSet)
{
    struct Case {
        qint32 dicke, farbe;
        int checked;              // the option shown
        qint32 cancelDicke, cancelFarbe, okFarbe;
    };
    const Case cases[] = {
        {0, 255, 3, 1, 255, 255},           // width 0 shows and returns 1
        {3, 1234567, 0, 3, 1234567, 0},     // outside the palette: black shown, kept on Cancel
        {9, 12582912, 1, 5, 12582912, 12582912},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farbe);
        frmFarbauswahl dlg(cfg);
        dlg.Init(c.dicke, c.farbe);
        EXPECT_TRUE(dlg.obColor[c.checked]->isChecked());
        // Picks the next option, with the remainder keeping the index below 8, so that Cancel has
        // a change to drop.
        dlg.obColor[(c.checked + 1) % 8]->setChecked(true);
        dlg.hscDicke->setValue(2);
        dlg.pbCancel_Click();
        EXPECT_EQ(dlg.lDicke, c.cancelDicke);
        EXPECT_EQ(dlg.lFarbe, c.cancelFarbe);
        // OK with nothing touched takes the colour from the checked option. That is why 1234567
        // turns into 0 here, while Cancel above keeps it.
        frmFarbauswahl ok(cfg);
        ok.Init(c.dicke, c.farbe);
        ok.pbOk_Click();
        EXPECT_EQ(ok.lFarbe, c.okFarbe);
    }
    frmFarbauswahl blau(cfg);
    blau.Init(1, 0);
    blau.obColor[1]->setChecked(true);
    blau.hscDicke->setValue(3);
    blau.pbOk_Click();
    EXPECT_EQ(blau.lFarbe, 12582912);
    EXPECT_EQ(blau.lDicke, 3);
}

// Screenshots of both dialogs (offscreen) into the folder named by HELM_SHOTS, when set.
TEST_F(KonfigDialogTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("HELM_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "HELM_SHOTS not set";
    QDir().mkpath(dir);
    cfg->setSystemEinheit(0);
    cfg->blnDistanzArt = true;
    cfg->dblDistanzgroesse = 1.5;
    cfg->lngKursColor = 255;
    cfg->lngKursDicke = 3;
    cfg->lngGeisselColor = 12582912;
    cfg->lngGeisselDicke = 2;
    cfg->lngDistanzringeColor = 12632256;
    cfg->lngDistanzringeDicke = 1;
    frmKonfig k(*cfg, nullptr);
    k.show();
    // Lets the pending show and layout events run before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(k.grab().save(dir + QStringLiteral("/frmKonfig.png")));
    frmFarbauswahl f(cfg);
    f.Init(2, 12582912);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/frmFarbauswahl.png")));
}

}  // namespace
