// The boat-data and sailing-parameter dialogs: what they show, what OK, Save, Cancel and Esc take
// over, the check of the sailing parameters field by field, and the polar diagram's lines.
// Pictures of the dialogs go to HELM_SHOTS when that folder is named.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/KursModulDef.h"
#include "logbook/window/SchiffsparamLogik.h"
#include "logbook/window/frmLogBootdaten.h"
#include "logbook/window/frmSchiffsparam.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/NumberField.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace logbuchtest;
using zrm3logbuch::SpFeld;

namespace {

// The dialogs read and write numbers with a decimal comma, so each test runs under the German
// default locale. That locale and KursModulDef::Werte belong to the whole process: the first is
// put back in TearDown, the second is reset in SetUp, so that no test sees what another left
// behind.
class Fenster : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        // Taken before setDefault, since afterwards the former default can no longer be asked for.
        alt_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Back to the default parameters, because the sailing-parameter dialog applies its input
        // to this shared object.
        zrm3logbuch::KursModulDef::Werte() = {};
    }
    // The configuration as the component's Init hands it to the library.
    bool konfig()
    {
        if (!initConfig(2))
            return false;
        // The fixture keeps ownership of cfg; the pointer is valid as long as that object lives,
        // so dialogs that use it must be gone before then.
        zrm3logbuch::Global().cfg = cfg.get();
        zrm3logbuch::Global().clientApp = 2;
        return true;
    }
    void TearDown() override
    {
        QLocale::setDefault(alt_);
        LogbuchFixture::TearDown();
    }
    // The default locale in force before the test.
    QLocale alt_;
};

TEST_F(Fenster, BootsdatenOkUebernimmtAllesUndSpeichert)
{
    // Code 2 is the inland edition with the ship parameters in the dialog, code 0 stands for an
    // edition without them. Both go through the same steps, and the expected values branch on the
    // code.
    for (qint16 code : {2, 0}) {
        SCOPED_TRACE(code);
        // Drops the logbook of the previous pass before starte builds one for the next code.
        log.reset();
        ASSERT_TRUE(starte(code));
        log->oBootdaten.sName = QStringLiteral("Kanalfee");
        log->oBootdaten.setMedium(1, true);
        ASSERT_TRUE(log->oBootdaten.Speichern(log->conLog));
        // Known starting values that differ from what is entered later, so that both a change and
        // its absence can be seen.
        cfg->dblDurchfHoehe = 4;
        cfg->dblTauchtiefe = 1.5;
        cfg->blnParamGesetzt = false;
        zrm3logbuch::frmLogBootdaten dlg;
        dlg.Init(*log);
        EXPECT_EQ(dlg.height(), code == 2 ? 690 : 490);
        // The dialog is not shown yet, so isVisible would be false for both codes; isVisibleTo
        // tells whether the frame would appear along with its dialog.
        EXPECT_EQ(dlg.fraFrame->isVisibleTo(&dlg), code == 2);
        EXPECT_EQ(dlg.dfInput[0]->text(), QStringLiteral("Kanalfee"));
        EXPECT_TRUE(dlg.cbMotor[1]->isChecked());
        EXPECT_EQ(dlg.gridTechnik->TextMatrix(6, 0), QStringLiteral("Zweitaktöl"));
        // The row is the index of the medium and column 1 holds the check: medium 1 was saved as
        // present, medium 0 was not.
        EXPECT_EQ(dlg.gridTechnik->CellCheck(1, 1), helmui::ZellenCheck::Ja);
        EXPECT_EQ(dlg.gridTechnik->CellCheck(0, 1), helmui::ZellenCheck::Nein);
        if (code == 2) {
            EXPECT_EQ(dlg.fpFeld[0]->text(), QStringLiteral("4,00"));
            EXPECT_EQ(dlg.fpFeld[0]->rules().maximum(), 50);
            EXPECT_EQ(dlg.fpFeld[0]->rules().minimum(), 0.1);
        }
        bild(dlg, code == 2 ? QStringLiteral("frmLogBootdaten_binnen") : QStringLiteral("frmLogBootdaten_see"));
        dlg.show();
        // A click on the name column toggles nothing, one on the check column does.
        const auto mitte = [&](int r, int c) {
            // visualRect gives viewport coordinates, which is why the clicks below go to the
            // viewport and not to the grid.
            return dlg.gridTechnik->visualRect(dlg.gridTechnik->Model()->index(r, c)).center();
        };
        QTest::mouseClick(dlg.gridTechnik->viewport(), Qt::LeftButton, {}, mitte(0, 0));
        QTest::mouseClick(dlg.gridTechnik->viewport(), Qt::LeftButton, {}, mitte(0, 1));
        EXPECT_EQ(dlg.gridTechnik->CellCheck(0, 1), helmui::ZellenCheck::Ja);
        dlg.dfInput[2]->setText(QStringLiteral("Police 4711"));
        // cbMotor[1] was checked for a boat with bNurMotor false; checking cbMotor[0] has to turn
        // the flag to true.
        dlg.cbMotor[0]->setChecked(true);
        dlg.fpFeld[0]->setText(QStringLiteral("3,5"));
        dlg.cmdOk_Click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(log->oBootdaten.bNurMotor);
        EXPECT_TRUE(log->oBootdaten.Medium(0));
        // Outside the inland edition the ship parameters stay as they were.
        EXPECT_EQ(cfg->dblDurchfHoehe, code == 2 ? 3.5 : 4.0);
        EXPECT_EQ(cfg->dblTauchtiefe, 1.5);
        EXPECT_EQ(cfg->blnParamGesetzt, code == 2);
        // Reads the table into a new object, since log->oBootdaten would show the input even if OK
        // had not saved it.
        zrm3logbuch::clsBootdaten gelesen;
        ASSERT_TRUE(gelesen.Einlesen(log->conLog));
        EXPECT_EQ(gelesen.sVersicherung, QStringLiteral("Police 4711"));
        // Medium 0 comes from the click, 1 from the earlier save, and 2 was left alone.
        EXPECT_TRUE(gelesen.Medium(0) && gelesen.Medium(1) && !gelesen.Medium(2));
    }
}

TEST_F(Fenster, BootsdatenEscNimmtNichtsUeber)
{
    ASSERT_TRUE(starte(2));
    cfg->dblLaenge = 12;
    zrm3logbuch::frmLogBootdaten dlg;
    dlg.Init(*log);
    dlg.show();
    dlg.dfInput[0]->setText(QStringLiteral("Neu"));
    dlg.fpFeld[3]->setText(QStringLiteral("20"));
    // The key goes to the input field, where the user would be typing; the dialog closes only if
    // the field lets Esc through.
    QTest::keyClick(dlg.dfInput[0], Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(log->oBootdaten.sName, QString());
    EXPECT_EQ(cfg->dblLaenge, 12);
    // OK would have inserted the row into the still empty table, so 0 shows that Esc saved
    // nothing.
    EXPECT_EQ(anzahl(QStringLiteral("Allgemein")), 0);
}

TEST_F(Fenster, ShowBootdatenErzwingtMotorBeiMotoryacht)
{
    ASSERT_TRUE(starte(2));
    log->oBootdaten.bNurMotor = true;
    log->oBootdaten.Speichern(log->conLog);
    log->sFahrtSM = QStringLiteral("S");
    // The dialog is shown modally; close it as soon as it is up.
    QTimer::singleShot(0, [] {
        // The timer fires in the event loop of the modal dialog, while ShowBootdaten has not
        // returned yet. The test has no pointer to that dialog, so it looks it up among the
        // top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<zrm3logbuch::frmLogBootdaten*>(w))
                d->cmdClose_Click();
    });
    EXPECT_TRUE(log->ShowBootdaten());
    // The dialog was closed without OK, so the change from S to M follows from the saved motor
    // flag and not from any input.
    EXPECT_EQ(log->sFahrtSM, QStringLiteral("M"));
}

// One case of the check: the fields as typed, then the message number and the field expected. The
// strings are UTF-8 and are converted with fromUtf8 because of the umlauts and the degree sign.
struct PruefFall {
    const char* name;
    const char* lwl;
    const char* wst;
    std::array<const char*, 4> alpha;
    const char* v1;
    // The expected message number; 0 means that the input is accepted, and then feld and wortlaut
    // are not looked at.
    qint32 text;
    SpFeld feld;
    const char* wortlaut;  // part of the message, "" when only the number counts
};

TEST_F(Fenster, SegelparameterPruefungFeldFuerFeld)
{
    ASSERT_TRUE(konfig());
    // An angle may equal its neighbour but not lie below it: 100, 100, 50 fails at the third,
    // whose lower limit is 100. An empty or unreadable angle gives 1405, except for the first,
    // which gives 1404 when empty and 1406 when not a number. The speed limit of 11,7 is twice the
    // hull speed of 5.852 for a length of 5,8.
    const PruefFall faelle[] = {
        {"Länge leer", " ", "4", {"45", "48", "90", "135"}, "6", 1398, SpFeld::LWL, ""},
        {"Länge Text", "5a", "4", {"45", "48", "90", "135"}, "6", 1399, SpFeld::LWL, ""},
        {"Länge 99,5", "99,5", "4", {"45", "48", "90", "135"}, "6", 1400, SpFeld::LWL, ""},
        {"Länge 0,5", "0,5", "4", {"45", "48", "90", "135"}, "6", 1400, SpFeld::LWL, ""},
        {"Wind leer", "5,8", "", {"45", "48", "90", "135"}, "6", 1401, SpFeld::Wst, ""},
        {"Wind Text", "5,8", "x", {"45", "48", "90", "135"}, "6", 1402, SpFeld::Wst, ""},
        {"Wind 0", "5,8", "0", {"45", "48", "90", "135"}, "6", 1403, SpFeld::Wst, ""},
        {"Wind 13", "5,8", "13", {"45", "48", "90", "135"}, "6", 1403, SpFeld::Wst, ""},
        {"Winkel 19", "5,8", "4", {"19", "48", "90", "135"}, "6", 1407, SpFeld::Alpha0, "zwischen 20,0° und 48,0°"},
        {"erster Winkel leer", "5,8", "4", {"", "48", "90", "135"}, "6", 1404, SpFeld::Alpha0, ""},
        {"Nachbar leer", "5,8", "4", {"45", "", "90", "135"}, "6", 1405, SpFeld::Alpha1, ""},
        {"Nachbar Text", "5,8", "4", {"45", "48", "9o", "135"}, "6", 1405, SpFeld::Alpha2, ""},
        {"Winkel Text", "5,8", "4", {"4x", "48", "90", "135"}, "6", 1406, SpFeld::Alpha0, ""},
        {"absteigend", "5,8", "4", {"100", "100", "50", "60"}, "6", 1407, SpFeld::Alpha2, "zwischen 100,0° und 180,0°"},
        {"Geschw. leer", "5,8", "4", {"45", "48", "90", "135"}, "", 1408, SpFeld::V1, ""},
        {"Geschw. hoch", "5,8", "4", {"45", "48", "90", "135"}, "12", 1409, SpFeld::V1, "zwischen 0 und 11,7"},
        {"gleiche Winkel", "99", "12", {"45", "45", "90", "90"}, "6", 0, SpFeld::LWL, ""},
    };
    const zrm3logbuch::SchiffsparamLogik logik;
    for (const PruefFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts from the displayed default values, so that the fields a case does not name hold
        // valid input.
        zrm3logbuch::SpEingaben e = logik.Anzeige(zrm3logbuch::Segelparameter{});
        e.lwl = QString::fromUtf8(f.lwl);
        e.wst = QString::fromUtf8(f.wst);
        for (int k = 0; k < 4; ++k)
            e.alpha[k] = QString::fromUtf8(f.alpha[k]);
        e.v[1] = QString::fromUtf8(f.v1);
        zrm3logbuch::Segelparameter p;
        // A length that no case enters. If it is still 1 after a failed check, the check did not
        // write the length before it found the error.
        p.LWL = 1;
        const auto r = logik.CheckAndApply(e, p);
        EXPECT_EQ(r.ok, f.text == 0);
        if (f.text == 0) {
            EXPECT_EQ(p.LWL, 99);
            // vWende comes out as half of v1: 6 gives 3 here, and 5 gives the 2,5 in the settings
            // file further down.
            EXPECT_EQ(p.vWende, 3);
            continue;
        }
        EXPECT_EQ(p.LWL, 1) << "nothing applied";
        EXPECT_EQ(r.textNummer, f.text);
        EXPECT_EQ(r.feld, f.feld);
        // An empty wortlaut is contained in every text, so such cases rest on number and field
        // alone.
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(f.wortlaut))) << r.text.toStdString();
    }
}

TEST_F(Fenster, PolarLinienDerStandardwerte)
{
    // The point passed in is the centre of the diagram, and a radius of 125 stands for the 6
    // knots.
    const zrm3logbuch::Segelparameter p;
    const auto polar = zrm3logbuch::SchiffsparamLogik::PolarLinien(p, {210, 290});
    // Scaled to 6 knots (above the hull speed of 5.85): 6 kn at 90 degrees lies R to the right.
    EXPECT_NEAR(polar.rumpfRadius, 125 * 5.852 / 6, 0.01);
    // At 45 degrees both offsets are 125 times 0.7071, that is 88.4, rounded to 88. The curve
    // begins on the right side and ends at the mirrored point on the left.
    EXPECT_EQ(polar.kurve.front(), QPoint(210 + 88, 290 - 88));
    EXPECT_EQ(polar.kurve.back(), QPoint(210 - 88, 290 - 88));
    // 210 plus 125 gives 335 at the height of the centre. The point is searched for, as its place
    // within the curve depends on the number of steps.
    EXPECT_NE(std::find(polar.kurve.begin(), polar.kurve.end(), QPoint(335, 290)), polar.kurve.end());
    EXPECT_EQ(polar.wendeEnden[0].y(), polar.wendeEnden[1].y());
    // The two ends mirror each other about x = 210, so their sum is twice the centre.
    EXPECT_EQ(polar.wendeEnden[0].x() + polar.wendeEnden[1].x(), 420);
}

TEST_F(Fenster, SegelparameterEscStelltWiederHerSpeichernSchreibt)
{
    ASSERT_TRUE(konfig());
    {
        zrm3logbuch::frmSchiffsparam dlg;
        dlg.show();
        // Lets the dialog finish showing before the focus is moved, since the steps below depend
        // on focus events.
        QApplication::processEvents();
        EXPECT_EQ(dlg.txtLWL->text(), QStringLiteral("5,8"));
        EXPECT_EQ(dlg.txtAlpha[4]->text(), QStringLiteral("180,0"));
        bild(dlg, QStringLiteral("frmSchiffsparam"));
        dlg.txtLWL->setFocus();
        dlg.txtLWL->setText(QStringLiteral("9"));
        dlg.txtv[2]->setFocus();  // the focus arriving checks and applies
        // The value is in the shared parameters before anything is saved, so Esc has to put the
        // old ones back and cannot just close.
        EXPECT_FLOAT_EQ(zrm3logbuch::KursModulDef::Werte().LWL, 9);
        QTest::keyClick(dlg.txtv[2], Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_FLOAT_EQ(zrm3logbuch::KursModulDef::Werte().LWL, 5.8f);
    // Applying on a change of focus must not reach the settings file; that is left to saving.
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "SchiffsParam", "LWL"), QString());
    {
        zrm3logbuch::frmSchiffsparam dlg;
        dlg.show();
        QApplication::processEvents();
        dlg.txtv[1]->setText(QStringLiteral("5"));
        // Enter moves on to the next field and presses no button.
        dlg.txtv[1]->setFocus();
        QTest::keyClick(dlg.txtv[1], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dlg.txtAlpha[2]);
        EXPECT_FALSE(dlg.gespeichert());
        dlg.pbSave_Click();
        EXPECT_TRUE(dlg.gespeichert());
    }
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "SchiffsParam", "vWende"), QStringLiteral("2,5"));
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "SchiffsParam", "Valid"), QStringLiteral("False"));
}

TEST_F(Fenster, SegelparameterFehlerMeldungSetztDenFokus)
{
    ASSERT_TRUE(konfig());
    zrm3logbuch::frmSchiffsparam dlg;
    dlg.show();
    QApplication::processEvents();
    // Drops messages from before, so that the count below covers this one check.
    meldungen.clear();
    dlg.txtWst->setText(QStringLiteral("13"));
    EXPECT_FALSE(dlg.CheckAndApply());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Die Bezugswindstärke muß eine Zahl zwischen 1 und 12 sein."));
    // The check itself moves the focus to the faulty field. If that arrival started another check,
    // the same error would be reported a second time.
    EXPECT_EQ(QApplication::focusWidget(), dlg.txtWst);
    EXPECT_EQ(meldungen.size(), 1u) << "the focus arriving after the message checks nothing";
}

}  // namespace
