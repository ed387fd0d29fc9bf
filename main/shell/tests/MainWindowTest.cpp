// The main window as the start-up brings it up on recording fakes: its initialisation, the
// timers of the first activation, the quit command with the shut-down (release order, the
// configuration object last, the settings file), standby with the GPS component, and the
// keys of the man-over-board point and the NMEA protocol.
#include "main/shell/MenuCommands.h"
#include "main/shell/frmStandby.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "scene3d/interfaces/testing/FakeZRM3DStart.h"
#include "support/AppTitle.h"
#include "support/DateiErsatz.h"
#include "support/IniFile.h"
#include "support/ProgrammEnde.h"
#include "support/modHVX.h"
#include "support/controls/ucZRMButton.h"
#include "support/controls/fpBtn.h"
#include "support/controls/PressButton.h"
#include "support/tiles/SceneTileReader.h"
#include "testing/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

using namespace shelltest;

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    int at(const QString& call) const { return rec.indexOf(call); }

    // The value of a key in a section of an INI text (first match, case-insensitive).
    static QString iniValue(const QString& path, const QString& section, const QString& key)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<no file>");
        bool inSection = false;
        for (const QString& raw : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('[')))
                inSection = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
            else if (inSection && line.section(QLatin1Char('='), 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return line.section(QLatin1Char('='), 1).trimmed();
        }
        return QStringLiteral("<no key>");
    }
};

TEST_F(MainWindowTest, InitialisationTiesTheWindowToTheComponents)
{
    start();
    // Scene on the chart window without inland data (no inland database in this set-up).
    EXPECT_GE(at(QStringLiteral("zrgInitialize(obj,,)")), 0) << callLog().toStdString();
    EXPECT_LT(at(QStringLiteral("InitDC(obj)")), at(QStringLiteral("zrgInitialize(obj,,)")));
    // The waypoint object gets the route database, then the GPS component comes (code 2).
    EXPECT_LT(at(QStringLiteral("Wegpunkt.conDB=obj")), at(QStringLiteral("Wegpunkt.Create(true)")));
    EXPECT_LT(at(QStringLiteral("Wegpunkt.Create(true)")), at(QStringLiteral("clsZRM3Gps.Init(2)")));
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_EQ(win->windowTitle(), QStringLiteral("VH Brightware: Kanal Wavelore"));
    EXPECT_FALSE(win->pbMenu->isEnabled());
    EXPECT_TRUE(win->state.blnMenueGesperrt);
    EXPECT_EQ(win->state.intKoordinatensystem, 6);
    EXPECT_EQ(win->state.udtNavDaten.strStatus, QStringLiteral("V"));
    // No catalogue: the first chart load is asked for scale 1000000 at 0, 0 in 300 ms.
    const helmnav::ChartLoadRequest& load = win->navView.pendingLoad();
    EXPECT_TRUE(load.pending);
    EXPECT_EQ(load.mode, QStringLiteral("MOPT"));
    EXPECT_EQ(win->state.lngSollMassstab, 1000000);
    EXPECT_DOUBLE_EQ(load.lg, 0.0);
    EXPECT_DOUBLE_EQ(load.bg, 0.0);
    // The wind instrument's settings are taken over.
    EXPECT_EQ(win->state.ucWindlupe.size, cfg->lngWindSize);

    // The first GPS status frees the menu column.
    win->objGPS_GPSDatenStatus(true, 1);
    EXPECT_TRUE(win->pbMenu->isEnabled());
    EXPECT_FALSE(win->state.blnMenueGesperrt);
}

// Chart sets made with another key: the scene deciphers with the key of the settings file.
TEST_F(MainWindowTest, TheSceneTakesTheTileKeyOfTheSettings)
{
    const tiles::TileKey key = *tiles::tileKeyFromHex("3A1F5C7D9B2E4F61");
    ASSERT_TRUE(IniFile::writeValue(cfg->strIniDatei, QStringLiteral("QGF"),
                                    QStringLiteral("Schluessel"), QStringLiteral("3A1F5C7D9B2E4F61")));
    start();
    EXPECT_EQ(tiles::SceneTileKey(), key);
    tiles::SetSceneTileKey(tiles::defaultTileKey());
}

TEST_F(MainWindowTest, SceneFailureIsReportedAndTheStartGoesOn)
{
    sceneResult = 1;
    start();
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(ui.messages[0].title.isEmpty());
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Initialisierung der TileScene.dll ist fehlgeschlagen!"));
}

TEST_F(MainWindowTest, GpsFailureEndsTheStartWithItsOwnMessageOnly)
{
    beh[klasse::Gps].initResult = false;
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Fehler bei der Initialisierung [Objekt GPS]!"));
    EXPECT_FALSE(win->isVisible());
}

TEST_F(MainWindowTest, TimersStartAtTheFirstActivationOnly)
{
    // After the initialisation (step 19) and before the window shows, nothing runs yet.
    int runningBeforeShow = -1;
    const auto observer = host.stepObserver;
    host.stepObserver = [&, observer](const QString& label) {
        observer(label);
        if (label == QLatin1String("20")) {
            runningBeforeShow = 0;
            for (auto* t : timers)
                runningBeforeShow += t->IsRunning() ? 1 : 0;
        }
    };
    start();
    ASSERT_EQ(timers.size(), 2U);
    EXPECT_EQ(runningBeforeShow, 0);
    QTest::qWait(700);   // the window is up: its first activation has happened
    ASSERT_TRUE(timers[0]->IsRunning());
    EXPECT_EQ(timers[0]->Interval(), 100);
    EXPECT_EQ(timers[1]->Interval(), 1000);
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(win.get(), &activation);
    win->hide();
    win->show();
    QTest::qWait(700);
    EXPECT_EQ(timers[0]->StartCount(), 1);
    EXPECT_EQ(timers[1]->StartCount(), 1);
}

TEST_F(MainWindowTest, EndeAnsweredNoChangesNothing)
{
    start();
    answerYes = false;
    win->KommandoEnde();
    EXPECT_EQ(rec.count(QStringLiteral("Frage(Programm beenden|Wollen Sie das Programm beenden ?)")), 1);
    EXPECT_LT(at(QStringLiteral("ShutdownProgram")), 0);
    EXPECT_LT(at(QStringLiteral("FahrtBeenden")), 0);
    EXPECT_TRUE(win->isEnabled());
    EXPECT_TRUE(win->isVisible());
}

TEST_F(MainWindowTest, EndeOutsideNavigationAsksNothing)
{
    start();
    win->state.intBetriebsart = 1;
    win->KommandoEnde();
    win->state.intBetriebsart = 0;
    win->state.intNavStatus = 5;
    win->KommandoEnde();
    EXPECT_LT(rec.calls.indexOf(QRegularExpression("Frage.*")), 0);
}

TEST_F(MainWindowTest, ShutdownReleasesEverythingInOrderWithTheConfigurationLast)
{
    start();
    QTest::qWait(700);
    // The user enlarged the wind instrument and its digits meanwhile.
    win->state.ucWindlupe.size = 187;
    win->state.ucWindlupe.fontSize = 11;
    const QString ini = cfg->strIniDatei;
    const int before = rec.calls.size();

    win->KommandoEnde();

    const QStringList order = {
        "Frage(Programm beenden|Wollen Sie das Programm beenden ?)",
        "FahrtBeenden",   // a trip being recorded ends before anything goes
        "ShutdownProgram",
        "frmBeenden.Show",
        "frmBeenden.ShowProgress",
        "WaitPumping(200,MainUnload1)",
        "WaitPumping(800,MainUnload2)",
        "Koppelnavigation_Beenden",
        "~clsZRM3Gps",
        "FilmBeenden",
        "~clsZRM3Logbuch",
        "~clsZRM3KWS",
        "Wegpunkt.Delete",
        "~clsWegpunkt",
        "zrgRelease",
        "~clsKartenautomat",
        "~clsChartImport",
        "~clsZRM3QGF",
        "~clsPosEntry",
        "~clsZRM3Schatztruhe",
        "~clsZRM3Kanal",
        "~clsZRM3Cfg",
    };
    int last = before - 1;
    for (const QString& call : order) {
        const int i = static_cast<int>(rec.calls.indexOf(call, before));
        EXPECT_GT(i, last) << call.toStdString() << "\n" << callLog().toStdString();
        if (i > last)
            last = i;
    }
    EXPECT_EQ(rec.calls.back(), QStringLiteral("~clsZRM3Cfg"));
    for (const QString& call : order)
        EXPECT_LE(rec.count(call), 1) << call.toStdString();

    // The timers are gone; the settings file holds the wind instrument's new size and digits.
    EXPECT_FALSE(win->oEventTimerRefresh);
    EXPECT_FALSE(win->oEventTimerSendGPS);
    EXPECT_EQ(iniValue(ini, QStringLiteral("Wind"), QStringLiteral("Size")), QStringLiteral("187"));
    EXPECT_EQ(iniValue(ini, QStringLiteral("Wind"), QStringLiteral("Digit")), QStringLiteral("11"));

    // No window is left.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(modul->objZRM3Cfg);
    EXPECT_FALSE(modul->conWPundRoutenDB);
}

// An end from outside (a termination signal, the window manager's close): an open dialog is
// closed unanswered, the trip being recorded ends in the logbook, then the regular shut-down
// runs; no question is asked. A second request while the end runs changes nothing.
TEST_F(MainWindowTest, EndFromOutsideEndsTheTripThenShutsDown)
{
    start();
    QTest::qWait(50);
    const int before = rec.calls.size();
    QDialog open(win.get());
    // Work that waits in a window of its own learns, when the window closes, that the end closed
    // it (an installation then stops instead of taking it for an answer).
    bool endeBeimSchliessen = false;
    QObject::connect(&open, &QDialog::finished, [&] { endeBeimSchliessen = modHVX::EndeVonAussen(); });
    EXPECT_FALSE(modHVX::EndeVonAussen()) << "a new main window starts without the mark";
    QTimer::singleShot(0, win.get(), [&] {
        win->EndeVonAussen();
        win->EndeVonAussen();
    });
    open.exec();   // returns when the end closes it
    EXPECT_FALSE(open.isVisible());
    EXPECT_TRUE(endeBeimSchliessen);
    QTest::qWait(50);
    const QStringList calls = rec.calls.mid(before);
    const int fahrt = static_cast<int>(calls.indexOf(QStringLiteral("FahrtBeenden")));
    const int shutdown = static_cast<int>(calls.indexOf(QStringLiteral("ShutdownProgram")));
    ASSERT_GE(fahrt, 0) << calls.join(' ').toStdString();
    EXPECT_GT(shutdown, fahrt) << calls.join(' ').toStdString();
    EXPECT_EQ(calls.count(QStringLiteral("FahrtBeenden")), 1);
    EXPECT_EQ(calls.count(QStringLiteral("ShutdownProgram")), 1);
    EXPECT_LT(calls.indexOf(QRegularExpression(QStringLiteral("Frage.*"))), 0);
    EXPECT_EQ(calls.back(), QStringLiteral("~clsZRM3Cfg"));
}

// Settings that cannot be saved at the end (a full disk): the file stays as it was, the log says
// so, the user who ended the program is told in a box, an end from outside (nobody to answer a
// box) only logs; either way the window reports it, so that the program ends with a failure.
class SettingsNotSavedTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsNotSavedTest, AreSaidAtTheEndAndTheFileStays)
{
    const bool vonAussen = GetParam();
    start();
    QTest::qWait(50);
    const QString ini = cfg->strIniDatei;
    const QByteArray vorher = helmtest::readFileBytes(ini);
    const QString logDatei = modHVX::LogFolder() + QLatin1Char('/') + modHVX::ApplTitle() + QStringLiteral(".log");
    const qint64 logVorher = QFileInfo(logDatei).size();
    DateiErsatz::SetFehlerEinspeisung(
        [](DateiErsatz::Schritt s, const QString&) { return s == DateiErsatz::Schritt::Schreiben ? ENOSPC : 0; });
    win->state.ucWindlupe.size = 187;   // a change that would have been saved
    EXPECT_FALSE(win->EinstellungenVerloren());
    if (vonAussen) {
        win->EndeVonAussen();
        for (int i = 0; i < 100 && !rec.calls.contains(QStringLiteral("~clsZRM3Cfg")); ++i)
            QTest::qWait(20);
    } else {
        win->KommandoEnde();
    }
    DateiErsatz::SetFehlerEinspeisung({});
    ASSERT_TRUE(rec.calls.contains(QStringLiteral("~clsZRM3Cfg"))) << callLog().toStdString();

    EXPECT_TRUE(win->EinstellungenVerloren());
    EXPECT_EQ(helmtest::readFileBytes(ini), vorher);
    QFile log(logDatei);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    ASSERT_TRUE(log.seek(logVorher));
    const QString neu = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(neu.contains(QStringLiteral("\tWrite_INIFile\t0\tDie Einstellungen konnten nicht in ")
                             + QDir::toNativeSeparators(ini)
                             + QStringLiteral(" gespeichert werden (der Datenträger ist voll).")))
        << neu.toStdString();
    const QString box = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\n") + QDir::toNativeSeparators(ini)
                        + QStringLiteral("\n(der Datenträger ist voll).\nBitte schaffen Sie Platz auf dem Datenträger. "
                                         "Änderungen aus dieser Sitzung gehen verloren; die "
                                         "Datei bleibt, wie sie war.");
    int boxes = 0;
    for (const ShownMessage& m : ui.messages)
        boxes += m.text == box && m.icon == MsgIcon::Critical && m.title == QStringLiteral("Kanal Wavelore");
    EXPECT_EQ(boxes, vonAussen ? 0 : 1) << callLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ende, SettingsNotSavedTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "VonAussen" : "DurchDenBenutzer"; });

TEST_F(MainWindowTest, StandbyClosesThePortAndIdlesTheHandlers)
{
    start();
    win->objGPS_GPSDatenStatus(true, 1);
    const int before = rec.calls.size();

    EXPECT_FALSE(win->Standby(true));
    EXPECT_TRUE(win->Standby());
    EXPECT_EQ(rec.calls.mid(before), QStringList({"StandByModus=true", "CloseCommPort"}));
    EXPECT_EQ(win->windowTitle(), modHVX::ApplTitle() + QStringLiteral(" [Standby]"));
    EXPECT_TRUE(win->isMinimized());

    // A due chart load, a tick and a fix change nothing while the program rests.
    const int loads = win->navView.loadsDone();
    win->oEventTimerRefresh_Timer();
    helmshell::NavDaten fix;
    fix.strStatus = QStringLiteral("A");
    fix.dblLaenge = 9.5;
    fix.dblBreite = 54.0;
    win->navEvents.objGPS_GPSDaten(fix);
    win->objGPS_GPSDatenStatus(false, 1);
    EXPECT_EQ(win->navView.loadsDone(), loads);
    EXPECT_FALSE(win->state.letzterGpsFix);
    EXPECT_TRUE(win->state.blnGPSFix);

    const int mid = rec.calls.size();
    EXPECT_FALSE(win->Standby(false));
    EXPECT_FALSE(win->Standby());
    EXPECT_EQ(rec.calls.mid(mid), QStringList({"StandByModus=false", "OpenCommPort"}));
    // The main window's own caption comes back (the chart installations rest in standby).
    EXPECT_EQ(win->windowTitle(), QStringLiteral("VH Brightware: Kanal Wavelore"));
    EXPECT_FALSE(win->isMinimized());
}

// The standby command's wait loop with the user's presses scripted into its waits.
class ScriptedUi : public FakeUi {
public:
    using FakeUi::FakeUi;
    void WaitPumping(qint32 ms, const QString& label) override
    {
        FakeUi::WaitPumping(ms, label);
        if (label == QLatin1String("LoopDeactivate") && !script.empty()) {
            auto step = script.front();
            script.erase(script.begin());
            step();
        }
    }
    std::vector<std::function<void()>> script;
};

class StandbyDialogTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        host.ui = &scripted;
    }
    ScriptedUi scripted{rec};
};

TEST_F(StandbyDialogTest, DeactivateThenEscWakesTheProgram)
{
    start();
    const int before = rec.calls.size();
    bool disabledMeanwhile = false;
    scripted.script = {
        [&] {
            disabledMeanwhile = !win->isEnabled();
            win->standbyDialog()->pbJa_Click();
        },
        [&] { win->standbyDialog()->pbJa_Click(); },   // a second press switches nothing
        [&] {
            EXPECT_TRUE(win->Standby());
            EXPECT_TRUE(win->standbyDialog()->blnStandby);
            // Closing through the frame is refused.
            EXPECT_FALSE(win->standbyDialog()->close());
            // A whole Esc key stroke: the release wakes the program.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(win->standbyDialog(), &druck);
            QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(win->standbyDialog(), &esc);
        },
    };
    win->KommandoStandby();
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(win->isEnabled());
    EXPECT_FALSE(win->Standby());
    EXPECT_EQ(win->standbyDialog(), nullptr);
    QStringList gps;
    for (const QString& c : rec.calls.mid(before))
        if (!c.startsWith(QLatin1String("WaitPumping")))
            gps << c;
    EXPECT_EQ(gps, QStringList({"StandByModus=true", "CloseCommPort", "StandByModus=false", "OpenCommPort"}));
}

// A later start of the program asks the running copy to come to the front. In standby the
// main window is disabled and idle: what has to come up is the (minimised) standby dialog,
// the only way to wake the program.
TEST_F(StandbyDialogTest, ActivationFromALaterStartBringsUpTheStandbyDialog)
{
    start();
    bool dialogShown = false, dialogMinimisedBefore = false, stillResting = false;
    scripted.script = {
        [&] { win->standbyDialog()->pbJa_Click(); },
        [&] {
            dialogMinimisedBefore = win->standbyDialog()->isMinimized();
            win->Aktivieren();
            dialogShown = win->standbyDialog()->isVisible() && !win->standbyDialog()->isMinimized();
            stillResting = win->Standby();
            win->standbyDialog()->pbNein_Click();
        },
    };
    win->KommandoStandby();
    EXPECT_TRUE(dialogMinimisedBefore);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(stillResting);
    EXPECT_FALSE(win->Standby());
}

TEST_F(StandbyDialogTest, ActivateRightAwayChangesNothing)
{
    start();
    const QString title = win->windowTitle();
    const int before = rec.calls.size();
    scripted.script = {[&] {
        EXPECT_EQ(win->standbyDialog()->pbJa->Text(), QStringLiteral("&Deaktivieren"));
        EXPECT_EQ(win->standbyDialog()->pbNein->Text(), QStringLiteral("&Aktivieren"));
        win->standbyDialog()->pbNein_Click();
    }};
    win->KommandoStandby();
    EXPECT_EQ(rec.calls.mid(before), QStringList({"WaitPumping(20,LoopDeactivate)"}));
    EXPECT_EQ(win->windowTitle(), title);
    EXPECT_TRUE(win->isEnabled());
}

// ---- keys ----------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int betriebsart;
    int navStatus;
    bool gpsFix;       // a fix at 9.1, 54.2 was received
    bool koppel;       // a dead-reckoning position at 9.3, 54.4
    bool inTextField;  // the key goes to a focused text field
    int key;
    Qt::KeyboardModifiers mods;
    bool set;
    double lg, bg;
};

const KeyCase kKeyCases[] = {
    {"plain M with a fix", 0, 0, true, false, false, Qt::Key_M, Qt::NoModifier, true, 9.1, 54.2},
    {"signal lost: last fix", 0, 4, true, false, false, Qt::Key_M, Qt::NoModifier, true, 9.1, 54.2},
    {"dead reckoning: its position", 0, 1, true, true, false, Qt::Key_M, Qt::NoModifier, true, 9.3, 54.4},
    {"never a position: plan location", 0, 0, false, false, false, Qt::Key_M, Qt::NoModifier, true, 8.5, 53.5},
    {"planning", 1, 0, true, false, false, Qt::Key_M, Qt::NoModifier, false, 0, 0},
    {"replay", 0, 3, true, false, false, Qt::Key_M, Qt::NoModifier, false, 0, 0},
    {"Shift+M", 0, 0, true, false, false, Qt::Key_M, Qt::ShiftModifier, false, 0, 0},
    {"Ctrl+M", 0, 0, true, false, false, Qt::Key_M, Qt::ControlModifier, false, 0, 0},
    {"M typed into a text field", 0, 0, true, false, true, Qt::Key_M, Qt::NoModifier, false, 0, 0},
    {"another key", 0, 0, true, false, false, Qt::Key_N, Qt::NoModifier, false, 0, 0},
};

TEST_F(MainWindowTest, MobKeyTable)
{
    start();
    auto* edit = new QLineEdit(win.get());
    edit->setGeometry(10, 10, 100, 20);
    win->activateWindow();
    (void)QTest::qWaitForWindowActive(win.get());
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        win->state.intBetriebsart = static_cast<qint16>(c.betriebsart);
        win->state.intNavStatus = static_cast<qint16>(c.navStatus);
        win->state.letzterGpsFix.reset();
        win->state.letzteKoppelPosition.reset();
        if (c.gpsFix)
            win->state.letzterGpsFix = std::make_pair(9.1, 54.2);
        if (c.koppel)
            win->state.letzteKoppelPosition = std::make_pair(9.3, 54.4);
        win->state.dblPlanortLg = 8.5;
        win->state.dblPlanortBg = 53.5;
        QWidget* target = win.get();
        if (c.inTextField) {
            edit->show();
            edit->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), edit);
            target = edit;
        } else {
            edit->hide();
            win->setFocus();
        }
        const int before = rec.calls.size();
        QKeyEvent up(QEvent::KeyRelease, c.key, c.mods);
        QApplication::sendEvent(target, &up);
        const QStringList calls = rec.calls.mid(before);
        if (c.set) {
            EXPECT_EQ(calls, QStringList({QStringLiteral("Wegpunkt.SetPoint(%1,%2,Anker / MOB)").arg(c.lg).arg(c.bg),
                                          QStringLiteral("Wegpunkt.Save(Anker / MOB,0,MOB-Funktion,true)")}));
        } else {
            EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(MainWindowTest, ProtocolWindowOnlyWithCtrlF7)
{
    start();
    const struct {
        Qt::KeyboardModifiers mods;
        int opens;
    } cases[] = {{Qt::ControlModifier, 1}, {Qt::NoModifier, 0}, {Qt::ControlModifier | Qt::ShiftModifier, 0}};
    for (const auto& c : cases) {
        const int before = rec.count(QStringLiteral("OpenProtokoll"));
        QKeyEvent down(QEvent::KeyPress, Qt::Key_F7, c.mods);
        QApplication::sendEvent(win.get(), &down);
        EXPECT_EQ(rec.count(QStringLiteral("OpenProtokoll")) - before, c.opens);
    }
}

TEST_F(MainWindowTest, KeysDoNothingInStandby)
{
    start();
    win->state.letzterGpsFix = std::make_pair(9.1, 54.2);
    win->Standby(true);
    const int before = rec.calls.size();
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier);
    QApplication::sendEvent(win.get(), &up);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F7, Qt::ControlModifier);
    QApplication::sendEvent(win.get(), &down);
    EXPECT_EQ(rec.calls.size(), before);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, CloseFromOutsideTakesTheRegularEnd)
{
    start();
    EXPECT_FALSE(win->close());
    QTest::qWait(50);
    EXPECT_EQ(rec.count(QStringLiteral("ShutdownProgram")), 1);
    EXPECT_LT(rec.calls.indexOf(QRegularExpression("Frage.*")), 0);
    EXPECT_EQ(rec.calls.back(), QStringLiteral("~clsZRM3Cfg"));
    EXPECT_FALSE(win->isVisible());
}

}  // namespace

// ---- menu commands, the chart window's boxes, the man-over-board point without a waypoint ----

namespace {

QString logText()
{
    return QString::fromUtf8(helmtest::readFileBytes(modHVX::LogFolder() + QLatin1Char('/')
                                                     + modHVX::ApplTitle() + QStringLiteral(".log")));
}

// What each cell of the menu column runs, as the menu's description has it: button, cell,
// command (null: the cell runs no command; the settings, stepper and route-information buttons
// act themselves).
struct Wire {
    const char* button;
    int cell;
    const char* command;
};

const Wire kWires[] = {
    {"cmdMob", 0, "Kanalinfo"}, {"cmdLogbuch", 0, "Logbuch"}, {"cmdPlanung", 0, "Planungsbetrieb"},
    {"cmdKurspilot", 0, "Kurspilot"}, {"cmdKreuzpeilung", 0, "Kreuzpeilung"},
    {"cmdGPS", 0, "Koppelnavigation"}, {"cmdSchatztruhe", 0, "Schatztruhe"}, {"cmdStandby", 0, "Standby"},
    {"cmdEnde", 0, "Ende"},
    {"cmdPlanfkt", 0, "KanalRoutenplanung"}, {"cmdPlanfkt", 1, "Routenplanung"},
    {"cmdPlanfkt", 2, "Positionseingabe"}, {"cmdPlanfkt", 3, "PlanungReferenzWechsel"},
    {"cmdMassstab", 0, "Massstab-"}, {"cmdMassstab", 1, "Massstab0"}, {"cmdMassstab", 2, "Massstab+"},
    {"cmdKatalog", 0, "Katalog-Karte"}, {"cmdKatalog", 1, "Katalog-Auswahl"}, {"cmdKatalog", 2, "Massstab_Min"},
    {"cmdRouten", 0, "Routen_WPVerschieben"}, {"cmdRouten", 1, "Routen_WPAnhaengen"},
    {"cmdRouten", 2, "Routen_WPLoeschen"}, {"cmdRouten", 3, "Routen_WPEinfuegen"},
    {"cmdRouten", 4, "Routen_WPPositionseingabe"}, {"cmdRouten", 5, "Routen_Abschalten"},
    {"cmdRouten", 6, "Routen_Speichern"}, {"cmdRouten", 7, "Routen_Laden"},
    {"cmdRouten", 8, "Routen_WPLaden"}, {"cmdRouten", 9, "Routen_Anzeigen"},
    {"cmdWegpunkte", 0, nullptr}, {"cmdWegpunkte", 1, "Wegpunkte_Setzen"}, {"cmdWegpunkte", 2, nullptr},
    {"cmdWegpunkte", 3, "Wegpunkte_Abschalten"}, {"cmdWegpunkte", 4, "Wegpunkte_Positionseingabe"},
    {"cmdWegpunkte", 5, "PlanungReferenzWechsel"}, {"cmdWegpunkte", 6, "Wegpunkte_Laden"},
    {"cmdWegpunkte", 7, "Wegpunkte_Speichern"},
    {"cmdPeilung", 0, "Peilung_Setzen"}, {"cmdPeilung", 1, "Peilung_Winkeleingabe"}, {"cmdPeilung", 2, nullptr},
    {"cmdPeilung", 3, "Peilung_Abschalten"}, {"cmdPeilung", 4, "Peilung_Positionseingabe"},
    {"cmdPeilung", 5, "PlanungReferenzWechsel"},
    {"cmdInfoFrms(1)", 0, "KanalVektordaten"}, {"cmdInfoFrms(2)", 0, "KanalMDB"},
    {"cmdSchatztruheFkt(0)", 0, "Schatztruhe_Trennungsgebiete"}, {"cmdSchatztruheFkt(0)", 1, "Schatztruhe_Warngebiete"},
    {"cmdSchatztruheFkt(0)", 2, "Schatztruhe_Fischerei"}, {"cmdSchatztruheFkt(0)", 3, "Schatztruhe_Sender"},
    {"cmdSchatztruheFkt(0)", 4, "Schatztruhe_Wetterkarte"}, {"cmdSchatztruheFkt(0)", 5, "Schatztruhe_Windstaerken"},
    {"cmdSchatztruheFkt(0)", 6, "Schatztruhe_Seegang"}, {"cmdSchatztruheFkt(0)", 7, "Schatztruhe_Flaggen"},
    {"cmdSchatztruheFkt(0)", 8, "Schatztruhe_MenuPictogramme"}, {"cmdSchatztruheFkt(0)", 9, "Schatztruhe_Skipperinfo"},
    {"cmdSchatztruheFkt(0)", 10, "Schatztruhe_About"}, {"cmdSchatztruheFkt(0)", 11, "Schatztruhe_Yachtdaten"},
    {"cmdSchatztruheFkt(0)", 12, "Schatztruhe_Segelparameter"},
    {"cmdSchatztruheFkt(0)", 13, "Schatztruhe_DatenImportExport"},
    {"cmdSchatztruheFkt(1)", 0, "Schatztruhe_KartenImport"}, {"cmdSchatztruheFkt(1)", 1, "Schatztruhe_KanaldatenImport"},
    {"cmdSchatztruheFkt(1)", 2, "Schatztruhe_GPSEinstellungen"},
    {"cmdPlanort", 0, "Planort_OL"}, {"cmdPlanort", 1, "Planort_OM"}, {"cmdPlanort", 2, "Planort_OR"},
    {"cmdPlanort", 3, "Planort_ML"}, {"cmdPlanort", 4, "Planort_MM"}, {"cmdPlanort", 5, "Planort_MR"},
    {"cmdPlanort", 6, "Planort_UL"}, {"cmdPlanort", 7, "Planort_UM"}, {"cmdPlanort", 8, "Planort_UR"},
    {"cmdEinstell", 0, nullptr}, {"cmdEinstell", 1, nullptr}, {"cmdEinstell", 2, nullptr}, {"cmdEinstell", 3, nullptr},
    {"cmdRouteWPEdit", 0, nullptr},
};

// The modes of the window and the wired buttons each one shows.
struct MenuMode {
    const char* name;
    qint16 betriebsart, navStatus, planModus;
    bool schatztruhe;
    std::vector<const char*> buttons;
};

const MenuMode kModes[] = {
    {"navigation", 0, 0, 0, false,
     {"cmdMob", "cmdLogbuch", "cmdPlanung", "cmdKurspilot", "cmdKreuzpeilung", "cmdGPS", "cmdSchatztruhe",
      "cmdStandby", "cmdEnde", "cmdMassstab", "cmdInfoFrms(1)", "cmdEinstell", "cmdRouteWPEdit"}},
    {"information chest", 0, 0, 0, true,
     {"cmdSchatztruheFkt(0)", "cmdSchatztruheFkt(1)", "cmdInfoFrms(2)", "cmdStandby", "cmdEnde"}},
    {"dead-reckoning start pick", 0, 5, 0, false, {"cmdMob", "cmdPlanort", "cmdStandby", "cmdEnde", "cmdMassstab"}},
    {"planning functions", 1, 0, 0, false,
     {"cmdPlanfkt", "cmdKatalog", "cmdPlanort", "cmdMob", "cmdMassstab", "cmdInfoFrms(1)", "cmdEnde"}},
    {"bearing line", 1, 0, 1, false, {"cmdPeilung", "cmdKatalog", "cmdPlanort", "cmdEnde"}},
    {"waypoint", 1, 0, 2, false, {"cmdWegpunkte", "cmdKatalog", "cmdPlanort", "cmdEnde"}},
    {"route editing", 1, 0, 3, false, {"cmdRouten", "cmdKatalog", "cmdPlanort", "cmdEnde"}},
    {"inland route point pick", 1, 0, 4, false, {"cmdPlanfkt", "cmdKatalog", "cmdPlanort", "cmdEnde"}},
};

// Every wired cell of every mode, pressed on the real window: the dispatcher runs exactly the
// cell's command (or none), and no dialog is left waiting.
TEST_F(StandbyDialogTest, EveryWiredCellOfEveryModeRunsItsCommand)
{
    start();
    win->objGPS_GPSDatenStatus(true, 1);   // frees the menu column
    win->state.letzterGpsFix = std::make_pair(9.1, 54.2);
    answerYes = false;
    // A dialog that a command opened and nobody closes would stop the test: it is closed and
    // named as a failure.
    QStringList leftOpen;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            leftOpen << m->objectName() + QLatin1Char('/') + m->windowTitle();
            m->close();
        }
    });
    watchdog.start(200);

    const auto setMode = [&](const MenuMode& m) {
        win->state.intBetriebsart = m.betriebsart;
        win->state.intNavStatus = m.navStatus;
        win->state.intPlanModus = m.planModus;
        win->state.blnSchatztruheMenue = m.schatztruhe;
        win->state.blnPlanortGueltig = true;
        win->state.intRoutenAktion = win->state.intWegpunktAktion = win->state.intPeilungAktion = 0;
        win->UpdateMenuState();
    };
    std::set<std::pair<std::string, int>> pressed;
    for (const MenuMode& mode : kModes) {
        for (const char* name : mode.buttons) {
            for (const Wire& w : kWires) {
                if (QLatin1String(w.button) != QLatin1String(name))
                    continue;
                SCOPED_TRACE(testing::Message() << mode.name << ": " << w.button << " cell " << w.cell);
                const QString button = QString::fromLatin1(w.button);
                // Cells left pressed by an earlier press are released first (a release by code
                // raises its click too, and may run a command: that is not this press's).
                if (helmui::fpBtn* b = win->controls.button(button))
                    helmshell::ClearButtonCells(*b);
                QTest::qWait(5);
                setMode(mode);
                const int before = static_cast<int>(win->dispatcher().ranCommands().size());
                if (QLatin1String(w.command ? w.command : "") == QLatin1String("Standby"))
                    scripted.script = {[&] { win->standbyDialog()->pbJa_Click(); },
                                       [&] { win->standbyDialog()->pbNein_Click(); }};
                bool cellEnabled = true;
                if (helmui::PressButton* pad = win->controls.pad(button)) {
                    ASSERT_TRUE(pad->isVisible());
                    bool cancel = true;
                    emit pad->Proceed(w.cell, 1.0, cancel);
                } else {
                    helmui::fpBtn* b = win->controls.button(button);
                    ASSERT_NE(b, nullptr);
                    ASSERT_TRUE(b->isVisible());
                    ASSERT_LT(w.cell, b->CellCount());
                    // A cell that the menu shows disabled takes no press.
                    b->SetCellIndex(w.cell);
                    cellEnabled = b->Enabled();
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->CellRect(w.cell).center());
                }
                QTest::qWait(5);
                const QStringList ran = win->dispatcher().ranCommands().mid(before);
                if (w.command && cellEnabled) {
                    ASSERT_FALSE(ran.isEmpty());
                    EXPECT_EQ(ran.front(), QString::fromLatin1(w.command)) << ran.join(' ').toStdString();
                } else {
                    EXPECT_TRUE(ran.isEmpty()) << ran.join(' ').toStdString();
                }
                pressed.insert({w.button, w.cell});
            }
        }
    }
    watchdog.stop();
    EXPECT_TRUE(leftOpen.isEmpty()) << leftOpen.join(", ").toStdString();
    // Every cell of the table was pressed in at least one mode.
    for (const Wire& w : kWires)
        EXPECT_TRUE(pressed.count({w.button, w.cell})) << w.button << " " << w.cell;
    win->state.intBetriebsart = 0;
    win->state.blnSchatztruheMenue = false;

    // The dispatcher's "MOB" is still the man-over-board point.
    const int before = rec.calls.size();
    win->ExecuteCommand(QStringLiteral("MOB"));
    EXPECT_EQ(rec.calls.mid(before),
              QStringList({"Wegpunkt.SetPoint(9.1,54.2,Anker / MOB)", "Wegpunkt.Save(Anker / MOB,0,MOB-Funktion,true)"}));
}


TEST_F(MainWindowTest, MobKeyWithoutWaypointObjectLogsThatThePointWasNotStored)
{
    win->parts().makeWegpunkt = nullptr;
    start();
    win->state.letzterGpsFix = std::make_pair(9.25, 54.125);
    win->activateWindow();
    win->setFocus();
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier);
    QApplication::sendEvent(win.get(), &up);
    EXPECT_TRUE(logText().contains(QStringLiteral(
        "Der Mann-über-Bord-Punkt (Länge 9.250000, Breite 54.125000) konnte nicht gespeichert werden: "
        "es gibt kein Wegpunktobjekt.")))
        << logText().right(400).toStdString();
}

// Every child of the chart window lies above the scene's surface: after the start, after the
// surface is raised, and after another surface joins.
TEST_F(MainWindowTest, EveryChartWindowChildStaysAboveTheSceneSurface)
{
    // The scene puts a drawing surface of its own into the chart window, as the real one does.
    testfakes::FakeZRM3DStart* scene = nullptr;
    win->parts().makeScene = [this, &scene] {
        auto s = std::make_unique<testfakes::FakeZRM3DStart>(rec);
        s->eigeneFlaeche = true;
        scene = s.get();
        return s;
    };
    start();
    ASSERT_TRUE(scene && scene->surface);
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QObjectList children = win->pbKarte->children();
        const qsizetype surfaceAt = children.indexOf(scene->surface.data());
        ASSERT_GE(surfaceAt, 0);
        int widgets = 0;
        for (qsizetype i = 0; i < children.size(); ++i) {
            if (!children[i]->isWidgetType() || children[i] == scene->surface)
                continue;
            ++widgets;
            EXPECT_GT(i, surfaceAt) << children[i]->objectName().toStdString() << " lies below the scene";
        }
        EXPECT_GE(widgets, 2);   // the GPS-signal box and the menu info box
    };
    check("after the start");
    scene->surface->raise();
    check("after the scene raised its surface");
    auto* second = new QWidget(win->pbKarte);
    second->show();
    EXPECT_EQ(win->pbKarte->children().indexOf(second) < win->pbKarte->children().indexOf(win->pbGPSInfo), true);
    delete second;
    check("after another surface joined");
}

}  // namespace

// The cross bearing and the route information share their place beside the menu column: the
// one opened last lies in front of the other and nothing visible covers it.
TEST_F(MainWindowTest, ThePanelOpenedLastIsInFrontAndWhole)
{
    start();
    win->objGPS_GPSDatenStatus(true, 1);   // frees the menu column; a signal for the cross bearing
    QWidget* kreuz = win->controls.widget(QStringLiteral("pbKreuzpeilung"));
    QWidget* route = win->controls.widget(QStringLiteral("pbRouteEdit"));
    helmui::fpBtn* info = win->controls.button(QStringLiteral("cmdRouteWPEdit"));
    helmui::fpBtn* peilung = win->controls.button(QStringLiteral("cmdKreuzpeilung"));
    ASSERT_TRUE(kreuz && route && info && peilung);
    ASSERT_TRUE(kreuz->geometry().intersects(route->geometry()));
    // A press, then what follows it anyway within a second: the receiver's next status and the
    // navigation update.
    const auto druecke = [&](helmui::fpBtn* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->CellRect(0).center());
        QTest::qWait(20);
        win->objGPS_GPSDatenStatus(true, 1);
        win->navGuidance.UpdateNavigation();
    };
    // Whether the panel is in front: no visible sibling after it in the stacking order overlaps it.
    const auto vorne = [&](QWidget* panel) {
        const QObjectList kinder = win->children();
        for (qsizetype i = kinder.indexOf(panel) + 1; i < kinder.size(); ++i) {
            auto* w = qobject_cast<QWidget*>(kinder[i]);
            if (w && !w->isHidden() && w->geometry().intersects(panel->geometry()))
                return ::testing::AssertionFailure() << w->objectName().toStdString() << " covers "
                                                     << panel->objectName().toStdString();
        }
        return ::testing::AssertionSuccess();
    };
    const struct {
        const char* was;
        helmui::fpBtn* knopf;
        QWidget* vorn;
    } schritte[] = {
        {"route information on", info, route},
        {"cross bearing on", peilung, kreuz},
        {"route information off", info, kreuz},
        {"route information on again", info, route},
        {"cross bearing off", peilung, route},
        {"cross bearing on again", peilung, kreuz},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.was);
        druecke(s.knopf);
        ASSERT_FALSE(s.vorn->isHidden());
        EXPECT_TRUE(vorne(s.vorn));
    }
}

// A press on "Ende" that a command's common tail hands on (the skipper pressed while the window
// was busy refreshing after the inland information window) is not lost: once that command has
// ended, the quit question comes.
TEST_F(MainWindowTest, EndePressedWhileACommandRefreshesAsksAfterIt)
{
    start();
    win->objGPS_GPSDatenStatus(true, 1);   // frees the menu column
    answerYes = false;
    helmui::fpBtn* ende = win->controls.button(QStringLiteral("cmdEnde"));
    ASSERT_TRUE(ende && ende->isVisible());
    int paesse = 0;
    ui.onDoEvents = [&] {
        if (paesse++ == 0)
            QTest::mouseClick(ende, Qt::LeftButton, {}, ende->CellRect(0).center());
    };
    const int vorher = rec.calls.size();
    win->ExecuteCommand(QStringLiteral("Kanalinfo"));
    ui.onDoEvents = nullptr;
    const QStringList danach = rec.calls.mid(vorher);
    EXPECT_EQ(danach.filter(QStringLiteral("Frage(")).size(), 1) << danach.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(win->dispatcher().busy());
}

// The cross bearing pressed while the previous command still refreshes: once that command has
// ended, the panel opens and stays open (the button's own state change is no second press).
TEST_F(MainWindowTest, CrossBearingPressedWhileACommandRefreshesOpensAfterIt)
{
    start();
    win->objGPS_GPSDatenStatus(true, 1);
    helmui::fpBtn* peilung = win->controls.button(QStringLiteral("cmdKreuzpeilung"));
    QWidget* kreuz = win->controls.widget(QStringLiteral("pbKreuzpeilung"));
    ASSERT_TRUE(peilung && peilung->isVisible() && kreuz);
    int paesse = 0;
    ui.onDoEvents = [&] {
        if (paesse++ == 0)
            QTest::mouseClick(peilung, Qt::LeftButton, {}, peilung->CellRect(0).center());
    };
    win->ExecuteCommand(QStringLiteral("Kanalinfo"));
    ui.onDoEvents = nullptr;
    EXPECT_TRUE(win->state.blnKreuzpeilung);
    EXPECT_FALSE(kreuz->isHidden());
    EXPECT_TRUE(peilung->Value());
    // And the next press closes it again, as always.
    QTest::mouseClick(peilung, Qt::LeftButton, {}, peilung->CellRect(0).center());
    QTest::qWait(20);
    EXPECT_FALSE(win->state.blnKreuzpeilung);
    EXPECT_TRUE(kreuz->isHidden());
}
