// The windows and platform services that the start-up sequence drives. The program passes the
// real windows; the tests pass recording fakes.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class clsZRM3Cfg;

namespace helmshell {

class modZRM3;
class IZRM3Gps;
class IZRM3Logbuch;
class IZRM3KWS;

enum class MsgIcon { Information, Warning, Critical, Question };

// Message boxes and the message-pumping waits.
class IStartupUi {
public:
    virtual ~IStartupUi() = default;
    // A modal message with an OK button. An empty title shows the program's title.
    virtual void MessageBox(MsgIcon icon, const QString& title, const QString& text) = 0;
    // Waits while the window keeps working (named wait, see modHVX::WaitPumping).
    virtual void WaitPumping(qint32 milliseconds, const QString& label) = 0;
    // Lets pending window messages be processed once.
    virtual void DoEvents() = 0;
};

// The start screen frmStart.
class IStartScreen {
public:
    virtual ~IStartScreen() = default;
    virtual void Load() = 0;      // loaded, not shown
    virtual void Disable() = 0;   // takes no input
    virtual void Init(clsZRM3Cfg& cfg) = 0;
    virtual void Show() = 0;      // shown without waiting
    virtual void Refresh() = 0;   // repainted at once
    virtual void setProgressValue(float percent) = 0;
    virtual void Unload() = 0;
};

// The components the main window holds in its own fields (its events are handled there).
struct MainWindowComponents {
    std::unique_ptr<IZRM3Gps> objGPS;
    std::unique_ptr<IZRM3Logbuch> objLog;
    std::unique_ptr<IZRM3KWS> objKWS;
    MainWindowComponents();
    ~MainWindowComponents();
};

// The main window frmMain as the start-up uses it.
class IMainWindowStart {
public:
    virtual ~IMainWindowStart() = default;
    virtual void Load() = 0;                      // its load handler
    virtual void Load_Init(modZRM3& modul) = 0;   // its initialisation
    virtual void Show() = 0;                      // shown without waiting
    virtual MainWindowComponents& Komponenten() = 0;
    // Unloads the window at shut-down: its close request (timers stopped, settings written)
    // and its unload handler (the components it holds released). No window is left after it.
    virtual void Unload() {}
};

// The shut-down window frmBeenden: shown without waiting, then its progress runs once to its
// end and the window unloads itself.
class IShutdownScreen {
public:
    virtual ~IShutdownScreen() = default;
    virtual void Show() = 0;
    virtual void ShowProgress() = 0;
};

// The evaluation and archive windows that the data-basis choice opens (further product
// variant only).
class IStartDialogs {
public:
    virtual ~IStartDialogs() = default;
    virtual void Auswertung(const QString& strDatenbasis) = 0;
    virtual void Archiv(const QString& strDatenbasis, const QString& strSubDir,
                        const QString& strModus) = 0;
};

// The single-instance rule: true when another copy runs (it has been asked to come to the
// front) and this copy must end.
class IPrevInstance {
public:
    virtual ~IPrevInstance() = default;
    virtual bool CheckPrevInstance() = 0;
};

struct StartupHost {
    IStartupUi* ui = nullptr;
    IStartScreen* startScreen = nullptr;
    IMainWindowStart* mainWindow = nullptr;
    IStartDialogs* dialogs = nullptr;
    IPrevInstance* instance = nullptr;
    IShutdownScreen* shutdownScreen = nullptr;   // null: the shut-down shows no progress
    // Whether the program runs as a built program (registration runs only then).
    std::function<bool()> isCompiledRun;
    // Registers a component library (no counterpart on this system: true by default).
    std::function<bool(const QString& fileName)> registerLibrary;
    // The regular end with the shut-down routine (charts-missing path).
    std::function<void(modZRM3&)> shutdownProgram;
    // Told every step label as it is set (for the log and the tests).
    std::function<void(const QString& label)> stepObserver;
    // Whether an end from outside (a termination signal) came during the start. The start's
    // boxes are closed unanswered then; a start that ends rather than runs ends through the
    // shut-down routine.
    std::function<bool()> endRequested;
};

}  // namespace helmshell
