// The search view's radius search against a scripted optimiser: it finds over injected time,
// pumps (the animation's ticks arrive inside the search) and honours the stop.
#include "KanalinfoFixture.h"
#include "inland/browser/frmKISUmkreisSuche.h"
#include "optimiser/interfaces/testing/FakeZRM3KWS.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"

#include <QCloseEvent>
#include <QTest>

#include <gtest/gtest.h>

using zrm3kanal::frmKISUmkreisSuche;

// Puts the window, a scripted optimiser and a hand-set clock together. A test sets the fake's
// points and distances, chooses the dialog's answer in antwort, and clicks; everything then runs
// synchronously inside that click.
class UmkreisSucheTest : public KanalinfoFixture {
protected:
    void SetUp() override
    {
        KanalinfoFixture::SetUp();
        // The planner gets the fake optimiser before the window is opened on it.
        ASSERT_TRUE(kanal.Init(cfg, &kws, nullptr));
        oeffnen();
        // The stop only sets a flag, which the script reads at its next step.
        QObject::connect(&kanal, &zrm3kanal::clsZRM3Kanal::BreakOptimierer, [this] { gestoppt = true; });
        // A second harbour beside the fixture's 22, so that sorting by name and by distance can be
        // told apart. It is added after the window was opened; the searches read the list anew.
        exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, DokuKM, DokuKMOrig, TypenID)"
             " VALUES (7, 2, 9, 8.5, 52.5, 9, NULL, 0, 'H')");
        exec("INSERT INTO Haefen (PunkteID, Bezeichnung) VALUES (7, 'Beta-Marina')");
    }
    void TearDown() override
    {
        // The window goes first: its callbacks refer to this object and its search uses the
        // database that the base class takes down.
        f.reset();
        KanalinfoFixture::TearDown();
    }
    // Opens a fresh window with all callbacks set. A test may call it again to act as a second
    // opening over the same planner.
    void oeffnen()
    {
        neuesFenster();
        // The elapsed time comes from uhr, so a search of an hour takes no real time.
        f->uhrMs = [this] { return uhr; };
        f->zeigeModal = [this](QDialog& d) {
            auto* dlg = qobject_cast<frmKISUmkreisSuche*>(&d);
            ASSERT_NE(dlg, nullptr);
            ++dialoge;
            dlg->Form_Activate();
            // Read after activation and before the answer changes it, so it holds the dialog's own
            // preset.
            alleBeimStart = dlg->chkAlle->isChecked();
            if (!antwort.start) {
                emit dlg->pbCancel->Click();
                return;
            }
            dlg->optSuche[static_cast<size_t>(antwort.typ)]->setChecked(true);
            // A radius below 1 in the answer stands for "Alle", and the field is then left alone.
            dlg->chkAlle->setChecked(antwort.km < 1);
            if (antwort.km >= 1)
                dlg->fpUmkreis->setValue(antwort.km);
            emit dlg->pbStart->Click();
        };
        start({});
        f->fpSuche->SetCellIndex(0);
        f->fpSuche->SetValue(true);
    }
    // The optimiser finds one object each listed second (ms since the start), the UI thread's
    // pump delivering one animation tick per step; a stop ends the walk at the next yield.
    void skript(std::vector<qint64> zeiten, std::function<void(int)> beiSchritt = {})
    {
        // Times and callback are captured by copy, as the script runs only after skript has
        // returned.
        kws.onUmkreisSuche = [this, zeiten, beiSchritt](helmshell::KWSEvents& ev) {
            // The stop flag is tested before each step, so a stop during step i still lets that
            // step finish but no further one begin.
            for (size_t i = 0; i < zeiten.size() && !gestoppt; ++i) {
                uhr = zeiten[i];
                f->AnimationsSchritt();
                // The signal carries the running total, not the number of the object found.
                emit ev.KWSUmkreisSucheObjGefunden(static_cast<qint32>(i + 1));
                if (beiSchritt)
                    beiSchritt(static_cast<int>(i));
            }
        };
    }
    // What the simulated user enters in the next dialog. The defaults ask for harbours within 20
    // km.
    struct Antwort {
        bool start = true;
        int typ = 1;
        qint32 km = 20;
    } antwort;
    // Declared before the fake, which is built with it.
    testfakes::Recorder rec;
    testfakes::FakeZRM3KWS kws{rec};
    qint64 uhr = 0;
    // Stays true after a stop; a test that searches again has to clear it first.
    bool gestoppt = false;
    int dialoge = 0;
    bool alleBeimStart = false;
};

// Follows one search from inside the optimiser call, where the window is in its busy state, and
// then checks what remains after it. The hook is written out here because the checks lie between
// the single ticks.
TEST_F(UmkreisSucheTest, PanelFromTheFirstTickCountClockAndNoClosing)
{
    // The nearer harbour comes second, so the list is only right if it is sorted by distance.
    kws.umkreisPunkte = {22, 7};
    kws.umkreisStrecke = {3.4, 1.25};
    QStringList zeit, anzahl;
    bool schliessenVorDemTakt = true;
    kws.onUmkreisSuche = [&](helmshell::KWSEvents& ev) {
        // Before the first tick: no panel, yet the window may not close.
        EXPECT_TRUE(f->picSuche->isHidden());
        schliessenVorDemTakt = f->SchliessfeldGedrueckt();
        EXPECT_FALSE(f->pbUmkreisSuche->Enabled());
        EXPECT_FALSE(f->optSuche[0]->isEnabled());
        // The first tick brings up the panel and empties the old list.
        uhr = 1000;
        f->AnimationsSchritt();
        EXPECT_FALSE(f->picSuche->isHidden());
        EXPECT_EQ(f->grdErgebniss->Rows(), f->grdErgebniss->FixedRows());
        emit ev.KWSUmkreisSucheObjGefunden(1);
        uhr = 2400;   // ticks lost while the optimiser worked: the clock counts
        f->AnimationsSchritt();
        zeit << f->lblZeit->text();
        anzahl << f->lblGefunden->text();
        emit ev.KWSUmkreisSucheObjGefunden(2);
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which tests all three parts of the
        // clock text.
        uhr = 3725000;
        f->AnimationsSchritt();
        zeit << f->lblZeit->text();
        anzahl << f->lblGefunden->text();
        // Close event and Escape both arrive during the search and must leave the window open.
        QCloseEvent e;
        QCoreApplication::sendEvent(f.get(), &e);
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_TRUE(f->blnShow);
    };
    emit f->pbUmkreisSuche->Click();
    EXPECT_FALSE(schliessenVorDemTakt);
    EXPECT_EQ(zeit, QStringList({"00:00:02", "01:02:05"}));
    EXPECT_EQ(anzahl, QStringList({"1", "2"}));
    EXPECT_EQ(f->lblTitelSuche->text(), QString::fromUtf8("20 km - Umkreissuche läuft..."));
    EXPECT_EQ(f->lblGefundenTitel->text(), QString::fromUtf8("Häfen gefunden:"));
    EXPECT_EQ(rec.calls.filter("StartUmkreisSuche"), QStringList({"StartUmkreisSuche(5,H,20)"}));
    // The result: stored, nearest first, the combo with the radius.
    EXPECT_TRUE(f->picSuche->isHidden());
    EXPECT_TRUE(f->pbUmkreisSuche->Enabled());
    EXPECT_TRUE(kanal.blnUmkreisSuche);
    EXPECT_EQ(kanal.intSuchTyp, 1);
    // The filter keeps the optimiser's order, while the grid is sorted: 7 at 1.25 km stands before
    // 22 at 3.4 km.
    EXPECT_EQ(f->strSuchFilter.text(), "PunkteID IN (22, 7)");
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({7, 22}));
    // One decimal with a comma; 1.25 is rounded up to 1,3.
    EXPECT_EQ(spalte(f->grdErgebniss, 6), QStringList({"1,3", "3,4"}));
    EXPECT_FALSE(f->cmbUmkreis->isHidden());
    EXPECT_EQ(f->cmbUmkreis->currentText(), "20 km");
    EXPECT_TRUE(f->SchliessfeldGedrueckt());
}

TEST_F(UmkreisSucheTest, StopListsWhatWasFoundAndNothingFoundListsNothing)
{
    kws.umkreisPunkte = {7};
    kws.umkreisStrecke = {2.0};
    // The stop is pressed at the second of four steps, so the third and fourth must not run.
    skript({1000, 2000, 3000, 4000}, [this](int i) {
        if (i == 1)
            emit f->pbUmkreisSucheBreak->Click();
    });
    emit f->pbUmkreisSuche->Click();
    EXPECT_TRUE(gestoppt);
    EXPECT_EQ(f->lngAnimTakt, 2);   // the walk ended at the yield after the stop
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({7}));
    EXPECT_EQ(spalte(f->grdErgebniss, 6), QStringList({"2,0"}));

    kws.umkreisPunkte.clear();
    kws.umkreisStrecke.clear();
    gestoppt = false;
    // An empty script finds nothing and delivers no tick.
    skript({});
    emit f->pbUmkreisSuche->Click();
    // This condition is true for no row, which gives an empty list; an empty filter could have
    // listed everything.
    EXPECT_EQ(f->strSuchFilter.text(), "1=2");
    EXPECT_EQ(f->grdErgebniss->Rows(), f->grdErgebniss->FixedRows());
    EXPECT_EQ(f->cmbUmkreis->currentText(), "20 km");
    EXPECT_FALSE(refBackAn());
}

// With "Alle" no optimiser call is made. The harbours come in name order, and the distance column
// is hidden because there is nothing to measure from.
TEST_F(UmkreisSucheTest, AlleInTheDialogListsAllAndStoresNothing)
{
    antwort.km = 0;
    emit f->pbUmkreisSuche->Click();
    EXPECT_EQ(dialoge, 1);
    EXPECT_TRUE(rec.calls.filter("StartUmkreisSuche").isEmpty());
    EXPECT_FALSE(kanal.blnUmkreisSuche);
    EXPECT_TRUE(f->cmbUmkreis->isHidden());
    EXPECT_TRUE(f->optSuche[1]->isChecked());
    EXPECT_EQ(spalte(f->grdErgebniss, 0), QStringList({"Beta-Marina", "Hafen Drei"}));
    EXPECT_TRUE(f->grdErgebniss->ColHidden(6));
}

// Keeps one stored harbour result through several changes of type. The window has to tell "radius
// still active", where a change of type asks through the dialog, from "Alle chosen", where it just
// lists.
TEST_F(UmkreisSucheTest, AnotherTypeOpensTheDialogAndCancelRestoresTypeAndResult)
{
    kws.umkreisPunkte = {22};
    kws.umkreisStrecke = {3.4};
    emit f->pbUmkreisSuche->Click();
    ASSERT_EQ(ids(f->grdErgebniss), QList<int>({22}));
    // From here the dialog is cancelled, which must put back both the type button and the list.
    antwort.start = false;
    f->optSuche[0]->click();   // locks, while the harbours' radius result shows
    EXPECT_EQ(dialoge, 2);
    EXPECT_TRUE(f->optSuche[1]->isChecked());
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({22}));
    EXPECT_FALSE(f->cmbUmkreis->isHidden());
    // "Alle" in the dialog for the locks: back to the stored type's result.
    antwort = {true, 0, 0};
    f->optSuche[0]->click();
    EXPECT_TRUE(f->optSuche[1]->isChecked());
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({22}));
    EXPECT_EQ(f->cmbUmkreis->currentIndex(), 0);
    // "Alle" in the combo, then another type: the plain list; the next dialog starts with "Alle".
    f->cmbUmkreis->setCurrentIndex(1);   // as the user picks it
    // setCurrentIndex does not emit activated, the signal that a user's choice sends, so it is
    // emitted by hand.
    emit f->cmbUmkreis->activated(1);
    // Zero marks "Alle" as the current choice, while the stored result survives for the return to
    // the harbours at the end.
    EXPECT_EQ(kanal.lngUmkreis, 0);
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({7, 22}));
    f->optSuche[0]->click();
    EXPECT_TRUE(f->cmbUmkreis->isHidden());
    EXPECT_EQ(spalte(f->grdErgebniss, 0), QStringList({"Schleuse Beta", "Schleuse Eins"}));
    antwort.start = false;
    // Opened only to see its preset, and cancelled again.
    emit f->pbUmkreisSuche->Click();
    EXPECT_TRUE(alleBeimStart);
    // Back on the stored type: its result with the combo again.
    f->optSuche[1]->click();
    EXPECT_FALSE(f->cmbUmkreis->isHidden());
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({22}));
}

// The failing search asks for another type and radius and has other points ready, so anything
// taken over from it would show in the type, the radius or the list.
TEST_F(UmkreisSucheTest, ASearchThatCouldNotRunKeepsResultAndList)
{
    kws.umkreisPunkte = {22};
    kws.umkreisStrecke = {3.4};
    emit f->pbUmkreisSuche->Click();
    ASSERT_EQ(ids(f->grdErgebniss), QList<int>({22}));
    // The call now reports failure, in contrast to a search that ran and found nothing, which
    // would replace the old result.
    kws.umkreisResult = false;
    kws.umkreisPunkte = {7};
    kws.umkreisStrecke = {1.0};
    antwort = {true, 0, 50};
    skript({1000});   // a tick emptied the list
    emit f->pbUmkreisSuche->Click();
    EXPECT_EQ(meldungen.filter("Umkreissuche konnte nicht").size(), 1);
    EXPECT_TRUE(f->optSuche[1]->isChecked());
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({22}));
    EXPECT_EQ(kanal.intSuchTyp, 1);
    EXPECT_EQ(kanal.lngUmkreis, 20);
    EXPECT_EQ(f->cmbUmkreis->currentText(), "20 km");
    EXPECT_TRUE(f->pbUmkreisSuche->Enabled());
}

// The planner still holds the earlier result when the second window opens, but that window must
// start without it and list all harbours.
TEST_F(UmkreisSucheTest, AResultOfAnEarlierOpeningCountsAsNoneAndFindAsYouType)
{
    kws.umkreisPunkte = {22};
    kws.umkreisStrecke = {3.4};
    emit f->pbUmkreisSuche->Click();
    ASSERT_TRUE(kanal.blnUmkreisSuche);
    oeffnen();
    f->optSuche[1]->click();
    EXPECT_TRUE(f->cmbUmkreis->isHidden());
    EXPECT_EQ(ids(f->grdErgebniss), QList<int>({7, 22}));
    f->optSuche[0]->click();
    // Case does not matter, and the letter after "schleuse " decides between Beta and Eins.
    f->txtName->setText("schleuse e");
    EXPECT_EQ(f->grdErgebniss->TextMatrix(f->grdErgebniss->Row(), 0), "Schleuse Eins");
    // Text without a match leaves the selected row where it was.
    f->txtName->setText("xyz");
    EXPECT_EQ(f->grdErgebniss->TextMatrix(f->grdErgebniss->Row(), 0), "Schleuse Eins");
}

// Tests the animation without a window. ZeitText takes whole seconds, and the colours are asked by
// distance from the centre.
TEST(UmkreisAnimationTest, ClockTextAndRings)
{
    EXPECT_EQ(zrm3kanal::UmkreisAnimation::ZeitText(3725), "01:02:05");
    EXPECT_EQ(zrm3kanal::UmkreisAnimation::ZeitText(0), "00:00:00");
    zrm3kanal::UmkreisAnimation a;
    a.Basis(QSize(280, 280));
    EXPECT_EQ(a.Bild().pixelColor(140, 140), QColor(Qt::black));
    EXPECT_EQ(a.FarbeBeiRadius(1), QColor(255, 0, 0).rgb());
    EXPECT_EQ(a.FarbeBeiRadius(5), QColor(200, 200, 200).rgb());
    // A ring must restore the grey it leaves behind: step 4 colours radius 5, step 5 moves the
    // blue to 6. The steps therefore build on each other and are called in order.
    a.Schritt(4);   // the blue ring at radius 5
    EXPECT_EQ(a.FarbeBeiRadius(5), QColor(0, 0, 255).rgb());
    a.Schritt(5);   // moves to 6, 5 grey again
    EXPECT_EQ(a.FarbeBeiRadius(5), QColor(200, 200, 200).rgb());
    EXPECT_EQ(a.FarbeBeiRadius(6), QColor(0, 0, 255).rgb());
}
