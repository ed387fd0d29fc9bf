// The main window: a borderless window over the whole screen with the chart window on the
// left and the menu column on the right. The shell side (this class) sets it up and drives it:
// initialisation, the periodic timers, the keyboard (man-over-board point, NMEA protocol),
// standby and the close and unload steps of the shut-down. The navigation view's side works on
// the same fields (frmMainState).
#pragma once

#include "main/navview/NavAids.h"
#include "main/navview/NavGuidance.h"
#include "main/navview/NavPositionEvents.h"
#include "main/navview/ucKurspilot.h"
#include "main/navview/frmMainNavView.h"
#include "main/routes/RouteDialog.h"
#include "main/routes/RouteObjectEnv.h"
#include "main/shell/CommandDispatcher.h"
#include "main/shell/KeepOnTop.h"
#include "main/shell/MainControls.h"
#include "main/shell/MainLayout.h"
#include "main/shell/ManOverBoard.h"
#include "main/shell/ShutdownSignals.h"
#include "main/shell/StartupHost.h"
#include "main/shell/frmMainState.h"
#include "scene3d/interfaces/IZRM3DStart.h"
#include "support/clsGeoTransform.h"
#include "support/controls/PictureBox.h"
#include "support/controls/PulseClock.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace helmui {
class PictureBox;
class fpBln;
}  // namespace helmui

namespace routes {
class frmRouteEdit;
}
namespace helmnav {
class NavToolsWindow;
}

namespace helmshell {

class frmStandby;

// What the window makes through the build (tests put fakes in): its timers, the 3D scene, the
// route and waypoint objects (none while this build has no such component) and the yes/no
// question of the quit command.
struct MainWindowParts {
    std::function<std::unique_ptr<helmui::PulseClock>()> makeTimer;
    std::function<std::unique_ptr<IZRM3DStart>()> makeScene;
    // The route and waypoint objects get the window's configuration object, chart automat and
    // questions.
    std::function<std::unique_ptr<IRoute>(const routes::RouteObjectEnv&)> makeRoute;
    std::function<std::unique_ptr<IWegpunkt>(const routes::RouteObjectEnv&)> makeWegpunkt;
    // Asks a question with Yes and No; true for Yes.
    std::function<bool(const QString& title, const QString& text)> askYesNo;
    // The end of the program after a confirmed "Ende" (the start-up module's shut-down).
    std::function<void()> shutdownProgram;
    // The route and waypoint dialogs and the bearing entry of the menu commands.
    CommandDialogs dialogs;
    // The settings dialog frmKonfig, modal (settings button cell 0).
    std::function<void(clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent)> showKonfig;
};

// Releases every cell of a multi-cell button (the last cell stays selected).
void ClearButtonCells(helmui::fpBtn& b);

// The parts of this build: Qt timers, the scene library when it is built, the route and
// waypoint objects when the chart automat's library is built, a message box for the question.
MainWindowParts BuiltMainWindowParts();

class frmMain : public QWidget, public IMainWindowStart, private IMobTarget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    explicit frmMain(MainWindowParts parts, QWidget* parent = nullptr);
    ~frmMain() override;

    void setParts(MainWindowParts parts) { parts_ = std::move(parts); }
    MainWindowParts& parts() { return parts_; }

    // IMainWindowStart
    void Load() override;
    void Load_Init(modZRM3& modul) override;
    void Show() override;
    void Unload() override;
    MainWindowComponents& Komponenten() override { return state.komponenten; }

    // Brings the window to the front (a later start of the program asks for it).
    void Aktivieren();

    // Without a value: whether the program rests in standby. With a value: switches standby
    // on or off (GPS port, GPS standby mode, window state, caption: the application title
    // with " [Standby]", then the window's own again) and answers false.
    bool Standby(std::optional<bool> blnStandby = std::nullopt);

    // The quit command of the menu column: asks, then ends the program.
    void KommandoEnde();
    // The standby command: shows the standby dialog and waits until it is done.
    void KommandoStandby();
    // Sets and stores the man-over-board point (the M key and the command "MOB").
    void SetMobWaypoint();
    // The one road of every menu command (the pressed cell's command, MenuCommands.h).
    void ExecuteCommand(const QString& strCommand, const QVariant& vntArg = {});
    CommandDispatcher& dispatcher() { return *dispatcher_; }
    // The press handlers of the menu column (a click on a button calls them with its cell).
    void MenuButtonPress(const QString& button, int cell);
    void cmdKreuzpeilung_Click();
    void cmdPlanort_Proceed(int cell, double factor, bool& cancel);
    void cmdEinstell_Click(int cell);
    void cmdRouteEdit_Click(int cell);
    // The route information follows the button's pressed state at once; switched on, it comes
    // in front of the panels opened before it (the cross bearing shares its place).
    void cmdRouteWPEdit_Click();
    // The end of the program asked from outside (a termination signal, the window system):
    // the regular shut-down without the question of "Ende". A second request while the end
    // runs changes nothing.
    void EndeVonAussen();
    // Runs UpdateMenuState over the window's mode fields.
    void UpdateMenuState();

    // The timers' handlers (the navigation view does the refresh pass).
    void oEventTimerRefresh_Timer();
    void oEventTimerSendGPS_Timer();

    // The GPS component's events go to the navigation view's position events (navEvents);
    // a receiver status also brings the menu state up to date.
    void objGPS_GPSDatenStatus(bool blnNeuerStatus, qint16 intSignal);

    // The close request and the unload handler of the shut-down.
    void CloseRequest();
    void UnloadHandler();
    // Whether the close request could not write the settings file (the program then ends with
    // a non-zero exit code).
    bool EinstellungenVerloren() const { return einstellungenVerloren_; }

    frmMainState state;
    helmnav::frmMainNavView navView{state};
    helmnav::NavPositionEvents navEvents{state, navView};
    helmnav::NavGuidance navGuidance{state};
    helmnav::NavAids navAids{state, navView};
    helmnav::ucKurspilot* ucKurspilot = nullptr;
    // The navigation view's tools: chart mouse, cross bearing, plan fields, panels, relay, wind.
    std::unique_ptr<helmnav::NavToolsWindow> navTools;
    MainControls controls;
    MainLayout layout;
    std::unique_ptr<clsGeoTransform> oGeoTransform;
    std::unique_ptr<helmui::PulseClock> oEventTimerRefresh;
    std::unique_ptr<helmui::PulseClock> oEventTimerSendGPS;

    helmui::PictureBox* pbKarte = nullptr;
    helmui::PictureBox* pbMenu = nullptr;
    helmui::PictureBox* pbGPSInfo = nullptr;
    QLabel* lblGPSInfo = nullptr;
    helmui::fpBln* fpBlnTT = nullptr;
    frmStandby* standbyDialog() const { return standby_; }
    // The route window, made with the sea route at the set-up and destroyed at the shut-down.
    routes::frmRouteEdit* routeEdit() const { return routeEdit_.get(); }
    // What the route and waypoint dialogs get: the window's configuration object, chart
    // automat, GPS component, database, messages, question and automatic sending fields.
    routes::RouteDialogEnv routeDialogEnv();
    // Makes the program's route and waypoint dialogs the menu commands' dialog entries (the
    // program's window does so when it is made; tests of the window choose).
    void fillRouteDialogs();
    bool sceneStarted() const { return sceneStarted_; }
    // Keeps the chart window's boxes (GPS signal, menu info) above the scene's surface.
    KeepOnTop* chartBoxes() const { return chartBoxes_; }

signals:
    // The first activation happened (the periodic timers start here).
    void ersteAktivierung();
    // A menu command reached ExecuteCommand.
    void kommandoGesendet(const QString& strCommand);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A close from outside (the window system, the session's end) takes the regular end of
    // the program, so that the settings are written and every component is released.
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void Form_Activate();
    void connectGps();
    void connectNavEvents();
    void connectMenuButtons();
    void message(MsgIcon icon, const QString& title, const QString& text);
    void waitPumping(qint32 ms, const QString& label);
    void doEvents();
    QString text(int number) const;

    // IMobTarget: the waypoint object and the course pilot.
    bool SetPoint(double lg, double bg, const QString& name) override;
    bool Save(const QString& name, int katalogNr, const QString& kartenfeld, bool mob) override;
    void ShowCoursePilot() override;
    void NotStored() override;

    friend class MainCommandHost;
    void refreshCommandComponents();

    MainWindowParts parts_;
    std::unique_ptr<ICommandHost> commandHost_;
    std::unique_ptr<CommandDispatcher> dispatcher_;
    modZRM3* modul_ = nullptr;
    IStartupUi* ui_ = nullptr;
    std::unique_ptr<IZRM3DStart> scene_;
    bool sceneStarted_ = false;
    MobController mob_;
    GeoPoint mobPunkt_;   // the point being set (for the log when it cannot be stored)
    frmStandby* standby_ = nullptr;
    std::unique_ptr<routes::frmRouteEdit> routeEdit_;
    KeepOnTop* chartBoxes_ = nullptr;
    bool unloaded_ = false;
    QString titelVorStandby_;   // the caption the standby replaced
    bool endeLaeuft_ = false;   // the program is on its way to its end
    bool einstellungenVerloren_ = false;   // the close request could not save the settings
    bool mobNichtGespeichertGesagt_ = false;   // said once per run
    // Closes every box of the end once an end from outside came while it ran.
    std::unique_ptr<EndDuringStart> boxenSchliessen_;

    // Closes every other window of the program (hart: dialogs end unanswered even where they
    // would refuse to close).
    void CloseOtherWindows(bool hart);
    // The end after EndeVonAussen, once no command and no window of one is left (try number).
    void EndeNachFenstern(int versuch);
};

}  // namespace helmshell
