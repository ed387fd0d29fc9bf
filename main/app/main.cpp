// The main program Helmstation.
//
//   Helmstation [--program-folder DIR] [--documents-folder DIR]
//
// The program folder holds the installation's data (pictures, seed settings file); it is the
// program file's own folder unless given. The documents folder is where the family folder of
// the user's settings and data lives; the system's documents folder unless given.
#include "main/shell/ComponentRegistry.h"
#include "main/shell/ProgramLocale.h"
#include "main/shell/QtStartupHost.h"
#include "main/shell/ShutdownSignals.h"
#include "main/shell/SingleInstance.h"
#include "main/shell/frmMain.h"
#include "main/shell/frmBeenden.h"
#include "main/shell/frmStart.h"
#include "main/shell/modZRM3.h"
#include "config/clsZRM3Cfg.h"
#include "support/AppTitle.h"
#include "support/modHVX.h"
#include "support/controls/ResPicture.h"
#include "support/controls/TextRaum.h"
#ifdef HELM_HAVE_ZRM3D
#include "scene3d/ModelFile.h"
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Helmstation"));
    // German numbers, dates and dialogs, whatever the machine's locale.
    helmshell::SetProgramLocale(app);
    modHVX::SetApplTitle(QStringLiteral("ZRM-Navigation"));
    // The program ends through its shut-down routine, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // Button faces come from the program's own picture table.
    helmui::SetResPictureLoader([](long id) { return clsZRM3Cfg::PictureByNumber(id); });
    // For tests from outside: the texts of the shown windows and their room, into the file that
    // HELM_TEXTRAUM names (off without it).
    helmui::StarteTextraumBericht(&app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kartenplotter und Navigation"));
    parser.addHelpOption();
    const QCommandLineOption programOption(
        QStringLiteral("program-folder"),
        QStringLiteral("Programmordner mit Bildern und Vorlage der Einstellungen."),
        QStringLiteral("ordner"));
    const QCommandLineOption documentsOption(
        QStringLiteral("documents-folder"),
        QStringLiteral("Ordner der eigenen Dateien (statt des Dokumente-Ordners)."),
        QStringLiteral("ordner"));
    parser.addOption(programOption);
    parser.addOption(documentsOption);
    parser.process(app);

    QString programFolder = parser.value(programOption);
    if (programFolder.isEmpty())
        programFolder = QCoreApplication::applicationDirPath();
    programFolder = QDir(programFolder).absolutePath();
    QString documentsFolder = parser.value(documentsOption);
    if (!documentsFolder.isEmpty())
        documentsFolder = QDir(documentsFolder).absolutePath();
#ifdef HELM_HAVE_ZRM3D
    zrm3d::SetProgramDataFolder(programFolder);
#endif

    helmshell::SingleInstance instance(helmshell::SingleInstance::defaultFolder(),
                                       QStringLiteral("Helmstation"));
    helmshell::InstanceCheck check(instance);
    helmshell::QtStartupUi ui;
    helmshell::WindowStartDialogs dialogs;
    helmshell::frmStart start;
    helmshell::frmMain mainWindow;

    QObject::connect(&instance, &helmshell::SingleInstance::activationRequested, &mainWindow, [&] {
        if (mainWindow.isVisible())
            mainWindow.Aktivieren();
        else if (start.isVisible()) {
            start.raise();
            start.activateWindow();
        }
    });

    helmshell::ComponentRegistry registry;
    helmshell::ComponentOptions options;
    options.documentsFolder = documentsFolder;
    helmshell::registerBuiltComponents(registry, options);

    helmshell::StartupHost host;
    host.ui = &ui;
    host.startScreen = &start;
    host.mainWindow = &mainWindow;
    host.dialogs = &dialogs;
    host.instance = &check;
    // The shut-down window is made when the program ends (it takes its text and colours from
    // the configuration object then).
    struct ShutdownScreen : helmshell::IShutdownScreen {
        helmshell::IStartupUi* ui = nullptr;
        std::function<const clsZRM3Cfg*()> cfg;
        std::unique_ptr<helmshell::frmBeenden> window;
        void Show() override
        {
            window = std::make_unique<helmshell::frmBeenden>(ui, cfg ? cfg() : nullptr);
            window->Show();
        }
        void ShowProgress() override
        {
            if (window)
                window->ShowProgress();
            window.reset();
        }
    } beenden;
    beenden.ui = &ui;
    host.shutdownScreen = &beenden;
    const auto shutdown = [](helmshell::modZRM3& modul) { modul.ShutdownProgram(); };
    host.shutdownProgram = shutdown;
    helmshell::EndDuringStart endDuringStart;
    host.endRequested = [&endDuringStart] { return endDuringStart.requested(); };

    helmshell::modZRM3 modul(registry, host, programFolder);
    beenden.cfg = [&modul]() -> const clsZRM3Cfg* { return modul.cfg(); };
    dialogs.cfg = [&modul] { return modul.cfg(); };
    dialogs.automat = [&modul] { return modul.objKartenautomat.get(); };
    mainWindow.parts().shutdownProgram = [&] {
        shutdown(modul);
        // Settings that could not be saved end the program with a failure.
        QCoreApplication::exit(mainWindow.EinstellungenVerloren() ? 1 : 0);
    };
    // SIGTERM, SIGINT and SIGHUP take the regular end, without the question of "Ende". One that
    // comes during the start closes the start's boxes unanswered and is kept until the main
    // window runs (a start that ends instead takes the shut-down routine).
    helmshell::ShutdownSignals endSignals;
    bool running = false;
    QObject::connect(&endSignals, &helmshell::ShutdownSignals::endRequested, &mainWindow, [&](int number) {
        modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("Signal"), number,
                                  QStringLiteral("Beenden von außen angefordert: das Programm endet "
                                                 "auf dem üblichen Weg."));
        if (running)
            mainWindow.EndeVonAussen();
        else
            endDuringStart.request();
    });
    const helmshell::StartErgebnis result = modul.Main();
    int rc = 0;
    if (result == helmshell::StartErgebnis::Laeuft) {
        running = true;
        if (endDuringStart.requested())
            QTimer::singleShot(0, &mainWindow, [&] { mainWindow.EndeVonAussen(); });
        rc = QApplication::exec();
    } else if (result == helmshell::StartErgebnis::Beendet
               && check.lastLock() != helmshell::SingleInstance::Lock::Running) {
        rc = 1;   // the start failed (its message was shown)
    }
    // The components go before the windows, the configuration object last.
    modul.ReleaseComponents();
    return rc;
}
