// The start-up module of the main program: the entry procedure Main with its numbered steps,
// one creation procedure per component, and the module's references to the components and the
// waypoint and route database connection.
//
// Main brings the system up in a fixed order while the start screen shows the progress. Any
// failure ends the start on the spot: the creation procedures show their own message; every
// other error shows "Fehler <n> beim Programmstart, Schritt <label>" with its description.
// Components that this build does not contain (no entry in the registry) are left out and
// every call into them is skipped.
#pragma once

#include "main/shell/ComponentRegistry.h"
#include "main/shell/StartupHost.h"
#include "support/Database.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "chartimport/interfaces/IChartImportShell.h"
#include "config/interfaces/IZRM3CfgObjekt.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "infochest/interfaces/IZRM3SchatztruheShell.h"
#include "inland/interfaces/IZRM3KanalShell.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "pictures/interfaces/IZRM3QGFShell.h"
#include "posentry/interfaces/IPosEntryShell.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace helmshell {

// Thrown by a step that has shown its own message when the program must end at once.
struct StartAbbruch {};

// How Main ended.
enum class StartErgebnis {
    Laeuft,    // the main window is shown; the program lives in its event loop
    Beendet,   // the start ended (a failure, a second copy, the data-basis choice -1)
    BeendetNachShutdown,   // ended through the shut-down routine: the charts-missing path, or
                           // a start that ended after an end from outside
};

class modZRM3 {
public:
    // The client-application code of the main program.
    static constexpr qint16 kClientApp = 2;

    modZRM3(const ComponentRegistry& registry, StartupHost host, QString programFolder);
    ~modZRM3();
    modZRM3(const modZRM3&) = delete;
    modZRM3& operator=(const modZRM3&) = delete;

    StartErgebnis Main();

    // --- creation procedures (true when the component exists and its Init succeeded, or when
    // this build has no such component) -----------------------------------------------------
    bool InitConfigObject();
    bool InitChartAutomat();
    bool InitTileLoader();
    bool InitPosEntryObject();
    bool InitChartImport();
    bool InitInfoChest();
    bool InitLogbookObject();
    bool InitRouteOptimiser();
    bool InitKanalObject();
    bool InitGpsObject();
    bool OpenRouteDatabase(const QString& strDatabase, const QString& strWorkgroup,
                           const QString& strUser, const QString& strPassword);

    // Registers a component library of the program folder; does nothing in a development run.
    bool RegisterComponent(const QString& fileName);

    // Releases every component, the configuration object last.
    void ReleaseComponents();

    // The regular end of the program: the shut-down window with its progress, the main window
    // unloaded (timers stopped, settings written, its components released), the waypoint and
    // route connection closed, then the chart automat, the chart-set installation, the picture
    // tile loader, the position entry, the information chest, the inland component and the
    // configuration object released in this order. Every step goes on past a failure. No
    // window is left afterwards; the process itself is not ended here.
    void ShutdownProgram();

    // --- module state --------------------------------------------------------------------
    qint16 intClientApp = 0;
    bool blnCompiled = true;
    QString strDBKanal;
    QString strSchritt;    // the current step label

    std::unique_ptr<IZRM3CfgObjekt> objZRM3Cfg;
    std::unique_ptr<IKartenautomat> objKartenautomat;
    std::unique_ptr<IZRM3QGF> objZRM3QGF;
    std::unique_ptr<IPosEntry> objPosEntry;
    std::unique_ptr<IChartImport> objChartImport;
    std::unique_ptr<IZRM3Schatztruhe> objZRM3Schatztruhe;
    std::unique_ptr<IZRM3Kanal> objZRM3Kanal;
    modHVX::ConnectionPtr conWPundRoutenDB;

    // The configuration object (null before InitConfigObject).
    clsZRM3Cfg* cfg() const;
    const QString& programFolder() const { return programFolder_; }
    const StartupHost& host() const { return host_; }
    // Classes that were left out because this build does not contain them.
    const QStringList& fehlendeKomponenten() const { return missing_; }

    // Text of the start-up module ("ZRM3", "modZRM3", id, "x?x").
    QString text(qint32 id) const;

private:
    template <class I, class InitFn, class AfterFn>
    bool create(std::unique_ptr<I>& slot, const QString& className, const QString& library,
                const QString& failureText, InitFn&& init, AfterFn&& after);
    StartErgebnis runSteps();
    bool endRequested() const;
    void setStep(const QString& label);
    void progress(float value);
    void failure(const QString& text);

    const ComponentRegistry& registry_;
    StartupHost host_;
    QString programFolder_;
    QStringList missing_;
};

}  // namespace helmshell
