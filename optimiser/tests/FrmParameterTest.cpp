// The optimiser's parameter window: texts, the fields' values, Start and its refusal of a value of
// 0 or less, Cancel, the minimum size, and a picture of the window.
#include "KWSFixture.h"

#include "optimiser/component/frmParameter.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using zrm3kws::frmParameter;

// Drives the parameter window through its public fields and click handlers, without a modal loop.
// The fixture's configuration supplies the shown values, and its length of 0 makes the first Start
// fail. Each test then compares three places: the window, the configuration and the ship values
// held by the optimiser. A successful Start changes the latter two, while a refusal or Cancel must
// leave both as they were.
class FrmParameterTest : public KWSFixture {
protected:
    void SetUp() override
    {
        // Must come first: the base sets dblMarschV to 10, which is replaced by 12 below.
        KWSFixture::SetUp();
        cfg.dblDurchfHoehe = 2.5;
        cfg.dblTauchtiefe = 1.2;
        cfg.dblBreite = 3.4;
        cfg.dblLaenge = 0;   // not set
        cfg.dblMarschV = 12;
        cfg.dblVerbrauch = 4.5;
    }
    // Replaces the whole content by key events, so the field's own input rules apply, then calls
    // takeText so that the checks need no change of focus.
    static void tippe(helmui::NumberField* f, const QString& text)
    {
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
        f->takeText();
    }
    // Hides the base fixture's pointer of the same name. It is a fresh object for each test and is
    // never initialised, so Schiff() starts out equal to Schiffswerte{}.
    zrm3kws::clsZRM3KWS kws;
};

TEST_F(FrmParameterTest, ShowsTheConfigurationsValuesAndTheStartTime)
{
    frmParameter f(cfg, kws);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parameter"));
    EXPECT_EQ(f.titel[0]->text(), QStringLiteral("Durchfahrtshöhe"));
    EXPECT_EQ(f.titel[5]->text(), QStringLiteral("durchschn. Verbrauch pro h"));
    const QStringList erwartet = {"2,5", "1,2", "3,4", "0,0", "12,0", "4,5"};
    // Turning a point into a comma lets the check pass under either decimal separator.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f.felder[i]->text().replace('.', ','), erwartet[i]) << i;
    EXPECT_EQ(f.felder[3]->rules().maximum(), 200.0);
    EXPECT_EQ(f.felder[4]->rules().maximum(), 500.0);
    EXPECT_EQ(f.felder[0]->rules().decimals(), 1);
    const QString start = f.fpStartDateTime->text();
    // Only the form is checked here, since the test has not set a start time yet.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(Mo|Di|Mi|Do|Fr|Sa|So) \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(start)
                    .hasMatch())
        << start.toStdString();
    f.fpStartDateTime->setDateTime(QDateTime(QDate(2026, 12, 20), QTime(9, 30, 5)));
    EXPECT_EQ(f.fpStartDateTime->text(), QStringLiteral("So 20.12.2026 09:30:05"));

    f.show();
    QApplication::processEvents();
    const QImage bild = f.grab().toImage();
    EXPECT_TRUE(helmtest::saveShot(bild, QStringLiteral("frmParameter.png")));
    // Asks for less than the minimum, so the window has to stay at 550 by 200 or more.
    f.resize(300, 100);
    QApplication::processEvents();
    EXPECT_GE(f.width(), 550);
    EXPECT_GE(f.height(), 200);
}

TEST_F(FrmParameterTest, StartRefusesAValueOfZeroAndKeepsTheWindowOpen)
{
    frmParameter f(cfg, kws);
    QStringList meldungen;
    f.setMessageHook([&](const QString& t) { meldungen << t; });
    f.show();
    f.pbStart_Click();   // the length is not set
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Länge über alles!!!!")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(kws.Schiff(), zrm3kws::Schiffswerte{});
    EXPECT_EQ(cfg.dblLaenge, 0.0);

    tippe(f.felder[3], QStringLiteral("11,5"));
    // The length is now valid and the depth is not, so the message must move from field 3 to field
    // 1.
    tippe(f.felder[1], QStringLiteral("0"));
    meldungen.clear();
    f.pbStart_Click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Tauchtiefe!!!!")});
    EXPECT_EQ(f.felder[3]->value(), 11.5);   // what was typed stays

    // Typed with a point, where 11,5 had a comma; both must be read as decimals.
    tippe(f.felder[1], QStringLiteral("1.3"));
    const QDateTime start(QDate(2026, 7, 1), QTime(6, 15, 30));
    f.fpStartDateTime->setDateTime(start);
    meldungen.clear();
    f.pbStart_Click();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_FALSE(f.isVisible());
    // Order: height, depth, width, length, speed, consumption. Only depth and length differ from
    // the configuration set up at the start.
    EXPECT_EQ(kws.Schiff(), (zrm3kws::Schiffswerte{2.5, 1.3, 3.4, 11.5, 12, 4.5}));
    EXPECT_EQ(kws.Startzeit(), start);
    EXPECT_EQ(cfg.dblTauchtiefe, 1.3);
    EXPECT_EQ(cfg.dblLaenge, 11.5);
}

TEST_F(FrmParameterTest, CancelTakesNothingOver)
{
    frmParameter f(cfg, kws);
    f.show();
    tippe(f.felder[0], QStringLiteral("9"));
    f.pbCancel_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(cfg.dblDurchfHoehe, 2.5);
    EXPECT_EQ(kws.Schiff(), zrm3kws::Schiffswerte{});
    // The last three checks call PruefeStart directly, without a window; -1 means that no field is
    // invalid.
    EXPECT_TRUE(zrm3kws::PruefeStart({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}).ungueltigesFeld == -1);
    EXPECT_FALSE(zrm3kws::PruefeStart({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}).konfigSchreiben);
    // The sixth value differs, 2 against 1, so the configuration is to be written; equal sets
    // above need no write.
    EXPECT_TRUE(zrm3kws::PruefeStart({1, 1, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 1}).konfigSchreiben);
    // Both index 1 (-1) and index 2 (0) are invalid; the lower index is reported.
    EXPECT_EQ(zrm3kws::PruefeStart({1, -1, 0, 1, 1, 2}, {1, 1, 1, 1, 1, 1}).ungueltigesFeld, 1);
}
