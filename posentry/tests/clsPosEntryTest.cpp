// The component class: choice of window by coordinate system, what it writes back, and the
// speed unit by edition. A driver stands in for the user on the modal window.
#include "posentry/clsPosEntry.h"
#include "posentry/frmPosEntry.h"
#include "posentry/frmPosEntryGK.h"
#include "posentry/frmStartKoppelNav.h"
#include "posentry/frmStartKoppelNavGK.h"
#include "posentry/GkZahlfeld.h"

#include "PosEntryTestSupport.h"
#include "TestSupport.h"

#include "config/clsZRM3Cfg.h"
#include "support/controls/ucZRMButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace modPosEntry;

namespace {

// Tests derive from this fixture to get a configuration per edition; each test owns its
// configuration and passes a plain pointer to Init.
class PosEntryKlasse : public posentrytest::DeutschTest {
protected:
    // A configuration object of the given edition.
    std::unique_ptr<clsZRM3Cfg> Konfiguration(qint16 appTyp)
    {
        return posentrytest::NeueKonfiguration(tmp_, appTyp);
    }
    // The folder belongs to the fixture and so outlives the configurations, which are locals of
    // the test bodies.
    QTemporaryDir tmp_;
};

// The system text is compared exactly: lower case or a trailing blank is enough to be refused.
// Both entry calls must then report failure and leave the caller's four values bit for bit as they
// were.
TEST_F(PosEntryKlasse, UnknownSystemTextsOpenNoWindowAndChangeNothing)
{
    auto cfg = Konfiguration(2);
    clsPosEntry p;
    p.Init(cfg.get());
    int fenster = 0;
    // The callback takes the place of showing the window, so counting its calls counts the
    // windows. The total is checked after the loop, over all texts and both calls.
    p.setAnzeige([&fenster](QDialog&) { ++fenster; });
    for (const char* system : {"gk", "Grad", "", "GRAD ", "grad"}) {
        double lg = 7.0, bg = 53.0, v = 5.0, k = 90.0;
        EXPECT_FALSE(p.Positionseingabe(true, QString::fromLatin1(system), lg, bg));
        EXPECT_EQ(p.PositionseingabeExt(true, QString::fromLatin1(system), lg, bg, v, k), 0);
        EXPECT_EQ(lg, 7.0);
        EXPECT_EQ(bg, 53.0);
        EXPECT_EQ(v, 5.0);
        EXPECT_EQ(k, 90.0);
    }
    EXPECT_EQ(fenster, 0);
}

// "GRAD" is a valid system text, so the failure here can come only from the missing Init.
TEST_F(PosEntryKlasse, WithoutInitTheCallFailsWithoutAWindow)
{
    clsPosEntry p;
    int fenster = 0;
    p.setAnzeige([&fenster](QDialog&) { ++fenster; });
    double lg = 1, bg = 2, v = 3, k = 4;
    EXPECT_FALSE(p.Positionseingabe(true, QStringLiteral("GRAD"), lg, bg));
    EXPECT_EQ(p.PositionseingabeExt(true, QStringLiteral("GRAD"), lg, bg, v, k), 0);
    EXPECT_EQ(fenster, 0);
}

// Latitude -53.5 is shown as S 53 degrees 30 minutes. Box 2 holds the second degree digit; typing
// 4 over the 3 gives S 54 degrees 30 minutes, which returns as -54.5.
TEST_F(PosEntryKlasse, GradConfirmedWritesThePositionCancelledKeepsIt)
{
    auto cfg = Konfiguration(2);
    clsPosEntry p;
    p.Init(cfg.get());
    QString typ;
    p.setAnzeige([&typ](QDialog& d) {
        typ = d.objectName();
        // The cast to a reference throws if another window class was opened, so a wrong choice of
        // window fails the test instead of being used.
        auto& f = dynamic_cast<frmPosEntry&>(d);
        // the window shows the caller's values; a typed change goes back
        EXPECT_EQ(f.box(Feld::Breite, 0)->text(), QStringLiteral("S"));
        f.box(Feld::Breite, 2)->setFocus();
        QTest::keyClick(f.box(Feld::Breite, 2), '4');
        QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    });
    double lg = 7.25, bg = -53.5;
    EXPECT_TRUE(p.Positionseingabe(true, QStringLiteral("GRAD"), lg, bg));
    EXPECT_EQ(typ, QStringLiteral("frmPosEntry"));
    EXPECT_NEAR(bg, -54.5, 1e-12);
    EXPECT_NEAR(lg, 7.25, 1e-12);

    // The second call starts from the values the first one wrote, so a cancelled window has to
    // leave -54.5 standing.
    p.setAnzeige([](QDialog& d) { d.reject(); });
    EXPECT_FALSE(p.Positionseingabe(true, QStringLiteral("GRAD"), lg, bg));
    EXPECT_NEAR(bg, -54.5, 1e-12);
}

// Without pre-fill the fields start at "0,00" and not at the caller's values. Confirming them
// untouched is a valid entry, and it overwrites the caller's position with zeros.
TEST_F(PosEntryKlasse, GkWindowWithoutPrefillReturnsZeros)
{
    auto cfg = Konfiguration(0);
    clsPosEntry p;
    p.Init(cfg.get());
    p.setAnzeige([](QDialog& d) {
        auto& f = dynamic_cast<frmPosEntryGK&>(d);
        EXPECT_EQ(f.fpRXLg()->text(), QStringLiteral("0,00"));
        QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    });
    double lg = 3500000.0, bg = 5900000.0;
    EXPECT_TRUE(p.Positionseingabe(false, QStringLiteral("GK"), lg, bg));
    EXPECT_EQ(lg, 0.0);
    EXPECT_EQ(bg, 0.0);
}

// One edition with what its start window should show; the expected return value is worked out in
// the test from the edition number.
struct EditionCase {
    qint16 appTyp;
    const char* anzeige;   // speed boxes for a pre-fill of 10 knots
    const char* label;
};

// GoogleTest finds this by argument type and uses it to name the case in failure messages instead
// of dumping its bytes.
void PrintTo(const EditionCase& c, std::ostream* os) { *os << "edition " << c.appTyp << ": " << c.anzeige << ", " << c.label; }

// Joins the configuration helper of the fixture with the parameter access that TEST_P needs.
class PosEntryEdition : public PosEntryKlasse, public ::testing::WithParamInterface<EditionCase> {};

// The caller passes and receives knots in every edition; only the window may convert. In edition
// 2, 10 knots are 18.52 km/h, shown as 18.5, and reading that back gives about 9.989 knots. The
// loss comes from the single decimal in the boxes, so the expected value is built from 18.5 and
// not from 10.
TEST_P(PosEntryEdition, DegreeStartWindowUnitAndKnotsAtTheInterface)
{
    const EditionCase& c = GetParam();
    auto cfg = Konfiguration(c.appTyp);
    clsPosEntry p;
    p.Init(cfg.get());
    p.setAnzeige([&c](QDialog& d) {
        auto& f = dynamic_cast<frmStartKoppelNav&>(d);
        QString v;
        // The decimal point has a box of its own, so four boxes give the whole text "18.5".
        for (int i = 0; i < 4; ++i)
            v += f.box(Feld::VueG, i)->text();
        EXPECT_EQ(v, QString::fromLatin1(c.anzeige));
        EXPECT_EQ(f.lbl(1)->text(), QString::fromUtf8(c.label));
        QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    });
    double lg = 7.0, bg = 53.0, v = 10.0, k = 45.0;
    // 1 stands for a confirmed window with a typed position. ASSERT stops here, since the values
    // below mean nothing after a failed call.
    ASSERT_EQ(p.PositionseingabeExt(true, QStringLiteral("GRAD"), lg, bg, v, k), 1);
    const double erwartet = c.appTyp == 2 ? 18.5 * kKnotenProKmh : 10.0;
    EXPECT_NEAR(v, erwartet, 1e-9);
    EXPECT_NEAR(k, 45.0, 1e-12);
    EXPECT_NEAR(lg, 7.0, 1e-12);
    EXPECT_NEAR(bg, 53.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Editionen, PosEntryEdition, ::testing::Values(
    EditionCase{0, "10.0", "VüG [kn] :"}, EditionCase{1, "10.0", "VüG [kn] :"},
    EditionCase{2, "18.5", "VüG [km/h] :"}));

// The position is compared with EXPECT_EQ on purpose. Passing through minutes with four decimals
// would turn 7.123456789 into about 7.12345667, so equality shows that the boxes were not read
// back. The course still comes from the window.
TEST_F(PosEntryKlasse, PositionFromChartLeavesTheCallersPositionExactly)
{
    auto cfg = Konfiguration(2);
    clsPosEntry p;
    p.Init(cfg.get());
    for (const char* system : {"GRAD", "GK"}) {
        p.setAnzeige([](QDialog& d) {
            // The two systems open different window classes, so the controls are looked up by
            // object name and one callback serves both.
            auto* cb = d.findChild<QCheckBox*>(QStringLiteral("cbPosAusKarte"));
            // ASSERT leaves only the callback, not the test; the result check after the call still
            // runs.
            ASSERT_NE(cb, nullptr);
            cb->setChecked(true);
            auto* ok = d.findChild<helmui::ucZRMButton*>(QStringLiteral("pbOk"));
            QTest::mouseClick(ok->fpb(), Qt::LeftButton);
        });
        double lg = 7.123456789, bg = 53.987654321, v = 10.0, k = 45.0;
        ASSERT_EQ(p.PositionseingabeExt(true, QString::fromLatin1(system), lg, bg, v, k), 2) << system;
        EXPECT_EQ(lg, 7.123456789);
        EXPECT_EQ(bg, 53.987654321);
        EXPECT_NEAR(k, 45.0, 1e-12);
    }
}

// Unlike the degree window, the GK start window shows knots in edition 2 as well: 10 appears as
// 10.0, not 18.5, and comes back without a conversion loss.
TEST_F(PosEntryKlasse, GkStartInTheInlandEditionStaysInKnots)
{
    auto cfg = Konfiguration(2);
    clsPosEntry p;
    p.Init(cfg.get());
    p.setAnzeige([](QDialog& d) {
        auto& f = dynamic_cast<frmStartKoppelNavGK&>(d);
        QString v;
        for (int i = 0; i < 4; ++i)
            v += f.box(Feld::VueG, i)->text();
        EXPECT_EQ(v, QStringLiteral("10.0"));
        QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    });
    double lg = 3512345.0, bg = 5912345.0, v = 10.0, k = 45.0;
    ASSERT_EQ(p.PositionseingabeExt(true, QStringLiteral("GK"), lg, bg, v, k), 1);
    EXPECT_DOUBLE_EQ(v, 10.0);
    EXPECT_DOUBLE_EQ(lg, 3512345.0);
    EXPECT_DOUBLE_EQ(bg, 5912345.0);
}

// The same component object is used for both calls, since it is the one place where a typed digit
// could survive. Pre-fill is off, so an empty box in the second window shows a fresh start.
TEST_F(PosEntryKlasse, NothingTypedSurvivesToTheNextCall)
{
    auto cfg = Konfiguration(0);
    clsPosEntry p;
    p.Init(cfg.get());
    p.setAnzeige([](QDialog& d) {
        auto& f = dynamic_cast<frmPosEntry&>(d);
        QTest::keyClick(f.box(Feld::Breite, 1), '5');
        d.reject();
    });
    double lg = 0, bg = 0;
    EXPECT_FALSE(p.Positionseingabe(false, QStringLiteral("GRAD"), lg, bg));
    p.setAnzeige([](QDialog& d) {
        auto& f = dynamic_cast<frmPosEntry&>(d);
        EXPECT_TRUE(f.box(Feld::Breite, 1)->text().isEmpty());
        d.reject();
    });
    EXPECT_FALSE(p.Positionseingabe(false, QStringLiteral("GRAD"), lg, bg));
}

}  // namespace
