/*
 * Runs the program's start as a fixed sequence of labelled steps and takes everything down again
 * at the end. Main calls runSteps, which creates the components one after another through the Init
 * methods; these share the template create, which turns failures into a message and a false
 * result. The configuration object comes first because the others are initialised from it, and it
 * is released last. Some components live in this object, others in the main window's component
 * struct. Before each step its label goes into strSchritt, which the error message at the end of
 * runSteps quotes.
 */
#include "main/shell/modZRM3.h"

#include "config/clsZRM3Cfg.h"
#include "main/shell/KanalUpdate.h"
#include "main/shell/ShellError.h"
#include "support/AppTitle.h"
#include "support/modHVX.h"

#include <utility>

namespace helmshell {

// A ShellError brings its own number and description; every other exception is reported under
// kFehlerLaufzeit with its what() text.
ErrorInfo errorInfo(const std::exception& e)
{
    if (const auto* shell = dynamic_cast<const ShellError*>(&e))
        return {shell->number(), shell->description()};
    return {kFehlerLaufzeit, QString::fromLocal8Bit(e.what())};
}

MainWindowComponents::MainWindowComponents() = default;
MainWindowComponents::~MainWindowComponents() = default;

namespace {

const QString kKomponente = QStringLiteral("ZRM3");
const QString kModul = QStringLiteral("modZRM3");
const QString kKritisch = QStringLiteral("Krititischer Fehler");

}  // namespace

// "/opt/zrm//" becomes "/opt/zrm". A path of one character, such as the root "/", is left alone,
// as it would otherwise become empty.
modZRM3::modZRM3(const ComponentRegistry& registry, StartupHost host, QString programFolder)
    : registry_(registry), host_(std::move(host)), programFolder_(std::move(programFolder))
{
    // The program folder is kept without a trailing separator.
    while (programFolder_.size() > 1
           && (programFolder_.endsWith(QLatin1Char('/')) || programFolder_.endsWith(QLatin1Char('\\'))))
        programFolder_.chop(1);
}

modZRM3::~modZRM3() = default;

// Null until InitConfigObject has succeeded in creating the object, and again after the release.
// The other Init methods dereference the result unchecked, so they may run only in between.
clsZRM3Cfg* modZRM3::cfg() const
{
    return objZRM3Cfg ? &objZRM3Cfg->cfg() : nullptr;
}

QString modZRM3::text(qint32 id) const
{
    if (const clsZRM3Cfg* c = cfg())
        return c->ResourceString(kKomponente, kModul, id, QStringLiteral("x?x"));
    return QStringLiteral("?? ID=%1 ??").arg(id);
}

bool modZRM3::endRequested() const
{
    return host_.endRequested && host_.endRequested();
}

void modZRM3::setStep(const QString& label)
{
    // Stored before the observer is called, so an exception thrown from the observer is already
    // reported under the new step.
    strSchritt = label;
    if (host_.stepObserver)
        host_.stepObserver(label);
}

void modZRM3::progress(float value)
{
    if (host_.startScreen)
        host_.startScreen->setProgressValue(value);
}

void modZRM3::failure(const QString& text)
{
    if (host_.ui)
        host_.ui->MessageBox(MsgIcon::Critical, kKritisch, text);
}

// blnCompiled has to be set before the first call, which runSteps does in step 1. A false result
// does not stop the start, since neither create nor runSteps looks at it; an exception does.
bool modZRM3::RegisterComponent(const QString& fileName)
{
    if (!blnCompiled)
        return true;
    // The component libraries of this system need no registration: their classes are in the
    // registry of the program. The step stays so that the start-up keeps its order and labels.
    if (host_.registerLibrary)
        return host_.registerLibrary(fileName);
    return true;
}

// Creates an object by class name, puts it into the slot, initialises it with init and then runs
// after. True does not guarantee a filled slot: a class the registry does not have also counts as
// success and leaves the slot empty, so users of the slot must check for null. False means that
// init refused or something threw, and the user has already been told.
template <class I, class InitFn, class AfterFn>
bool modZRM3::create(std::unique_ptr<I>& slot, const QString& className, const QString& library,
                     const QString& failureText, InitFn&& init, AfterFn&& after)
{
    try {
        if (!library.isEmpty())
            RegisterComponent(library);
        std::unique_ptr<I> object = registry_.template create<I>(className);
        // The name is noted once only, even when the same class is asked for repeatedly, as the
        // loop around steps 5 and 6 does. Resetting the slot also drops an object left from an
        // earlier call.
        if (!object) {
            // Not part of this build: left out, every call into it is skipped.
            if (!missing_.contains(className))
                missing_ << className;
            slot.reset();
            return true;
        }
        // The object is owned by the slot before init runs. If init fails, it stays there until
        // the regular release.
        slot = std::move(object);
        if (!init(*slot)) {
            failure(failureText);
            return false;
        }
        after(*slot);
        return true;
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        failure(failureText + QString::number(info.number) + QLatin1Char(' ') + info.description);
        return false;
    } catch (...) {
        failure(failureText + QString::number(kFehlerLaufzeit) + QLatin1Char(' ')
                + QStringLiteral("Unbekannter Fehler"));
        return false;
    }
}

namespace {
// For components that need no work after their Init.
constexpr auto nothing = [](auto&) {};
}

bool modZRM3::InitConfigObject()
{
    const QString text = QStringLiteral("Fehler bei der Initialisierung [Config-Objekt]!");
    const bool ok = create(
        objZRM3Cfg, klasse::ZRM3Cfg, QString(), text,
        [&](IZRM3CfgObjekt& c) { return c.Init(kClientApp, programFolder_); }, nothing);
    // create reports a missing class as success, so the empty slot has to be tested separately
    // here.
    if (ok && !objZRM3Cfg) {
        // Every later step needs the configuration object: a build without it cannot start.
        failure(text);
        return false;
    }
    return ok;
}

bool modZRM3::InitChartAutomat()
{
    clsZRM3Cfg& c = *cfg();
    return create(
        objKartenautomat, klasse::Kartenautomat, QStringLiteral("ZRM3Dll_KA.dll"),
        QStringLiteral("Fehler bei der Initialisierung [Objekt Kartenautomat]!"),
        [&](IKartenautomat& ka) {
            return ka.Init(c.strDBKarten, c.strArbeitsgruppendatei, c.DatenbankUser(),
                           c.DatenbankPwd(), true, &c, kClientApp);
        },
        [&](IKartenautomat& ka) { ka.setKartenpfad(c.Kartenpfad()); });
}

// Must come before the chart import, the Schatztruhe and the Kanal object: they are given the raw
// pointer from this slot, which is null when the class is not in the registry.
bool modZRM3::InitTileLoader()
{
    clsZRM3Cfg& c = *cfg();
    return create(objZRM3QGF, klasse::ZRM3QGF, QString(),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt QGFLoader]!"),
                  [&](IZRM3QGF& q) { return q.Init(c.strIniDatei, c.Kartenpfad(), programFolder_); },
                  nothing);
}

bool modZRM3::InitPosEntryObject()
{
    clsZRM3Cfg& c = *cfg();
    return create(objPosEntry, klasse::PosEntry, QString(),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt PosEntry]!"),
                  [&](IPosEntry& p) {
                      // This Init returns nothing, so only an exception can make the step fail.
                      p.Init(&c);
                      return true;
                  },
                  nothing);
}

bool modZRM3::InitChartImport()
{
    clsZRM3Cfg& c = *cfg();
    return create(objChartImport, klasse::ChartImport, QString(),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt ChartImport]!"),
                  [&](IChartImport& ci) { return ci.Init(c, objZRM3QGF.get()); }, nothing);
}

bool modZRM3::InitInfoChest()
{
    clsZRM3Cfg& c = *cfg();
    return create(objZRM3Schatztruhe, klasse::Schatztruhe, QString(),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt Schatztruhe]!"),
                  [&](IZRM3Schatztruhe& s) { return s.Init(c, objZRM3QGF.get()); }, nothing);
}

// The object goes straight into the main window's component struct, which then owns it.
// host_.mainWindow must therefore be set.
bool modZRM3::InitLogbookObject()
{
    clsZRM3Cfg& c = *cfg();
    return create(host_.mainWindow->Komponenten().objLog, klasse::Logbuch, QString(),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt Logbuch]!"),
                  [&](IZRM3Logbuch& l) { return l.Init(c, kClientApp); }, nothing);
}

bool modZRM3::InitRouteOptimiser()
{
    clsZRM3Cfg& c = *cfg();
    return create(host_.mainWindow->Komponenten().objKWS, klasse::KWS, QString(),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt KWS]!"),
                  [&](IZRM3KWS& k) { return k.Init(c, intClientApp); },
                  [](IZRM3KWS& k) { k.InitNetzwerk(); });
}

bool modZRM3::InitKanalObject()
{
    clsZRM3Cfg& c = *cfg();
    // Read from the main window's slot, so InitRouteOptimiser must have run before. Null is passed
    // on if that class is absent.
    IZRM3KWS* kws = host_.mainWindow->Komponenten().objKWS.get();
    return create(objZRM3Kanal, klasse::Kanal, QString(),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt Kanal]!"),
                  [&](IZRM3Kanal& k) { return k.Init(c, kws, objZRM3QGF.get()); }, nothing);
}

bool modZRM3::InitGpsObject()
{
    clsZRM3Cfg& c = *cfg();
    return create(host_.mainWindow->Komponenten().objGPS, klasse::Gps,
                  QStringLiteral("ZRM3Gps.dll"),
                  QStringLiteral("Fehler bei der Initialisierung [Objekt GPS]!"),
                  [&](IZRM3Gps& g) { return g.Init(c, kClientApp); }, nothing);
}

// A refused open is shown to the user with the database name, while an exception gives false
// without a box. runSteps ends the start in both cases.
bool modZRM3::OpenRouteDatabase(const QString& strDatabase, const QString& strWorkgroup,
                                const QString& strUser, const QString& strPassword)
{
    try {
        if (modHVX::AdoOpenConnection(strDatabase, conWPundRoutenDB, strWorkgroup, strUser,
                                      strPassword, false, false))
            return true;
        if (host_.ui)
            host_.ui->MessageBox(MsgIcon::Critical, QString(),
                                 QStringLiteral("Die Wegpunkt- und Routendatenbank ") + strDatabase
                                     + QStringLiteral("\r\nkann nicht geöffnet werden!"));
        return false;
    } catch (...) {
        return false;
    }
}

// Releases without showing anything or unloading the window; Main and runSteps use it when the
// host supplies no shutdownProgram. The configuration object goes last because the others were
// initialised with it. Slots that are already empty do no harm.
void modZRM3::ReleaseComponents()
{
    if (host_.mainWindow) {
        MainWindowComponents& m = host_.mainWindow->Komponenten();
        m.objGPS.reset();
        m.objLog.reset();
        m.objKWS.reset();
    }
    objZRM3Kanal.reset();
    conWPundRoutenDB.reset();
    objZRM3Schatztruhe.reset();
    objChartImport.reset();
    objPosEntry.reset();
    objZRM3QGF.reset();
    objKartenautomat.reset();
    objZRM3Cfg.reset();
}

namespace {

template <class F>
void ignoringErrors(F&& step)
{
    try {
        step();
    } catch (...) {
        // A step of the shut-down that fails does not stop the next one.
    }
}

}  // namespace

// Every action is wrapped on its own, so one that throws cannot keep later objects from being
// released. The window is unloaded while the components and the database connection still exist.
void modZRM3::ShutdownProgram()
{
    ignoringErrors([&] {
        if (host_.shutdownScreen) {
            host_.shutdownScreen->Show();
            host_.shutdownScreen->ShowProgress();
        }
    });
    ignoringErrors([&] {
        if (host_.mainWindow)
            host_.mainWindow->Unload();
    });
    ignoringErrors([&] {
        if (conWPundRoutenDB)
            conWPundRoutenDB->Close();
    });
    // Kept apart from Close, so the connection object is released even if closing it threw.
    ignoringErrors([&] { conWPundRoutenDB.reset(); });
    ignoringErrors([&] { objKartenautomat.reset(); });
    ignoringErrors([&] { objChartImport.reset(); });
    ignoringErrors([&] { objZRM3QGF.reset(); });
    ignoringErrors([&] { objPosEntry.reset(); });
    ignoringErrors([&] { objZRM3Schatztruhe.reset(); });
    ignoringErrors([&] { objZRM3Kanal.reset(); });
    // Whatever the main window could not release goes before the configuration object.
    ignoringErrors([&] {
        if (host_.mainWindow) {
            MainWindowComponents& m = host_.mainWindow->Komponenten();
            m.objGPS.reset();
            m.objLog.reset();
            m.objKWS.reset();
        }
    });
    ignoringErrors([&] { objZRM3Cfg.reset(); });
}

// BeendetNachShutdown tells the caller that the release has already been done. Plain Beendet means
// that no shut-down ran here, and objects made so far may still be held.
StartErgebnis modZRM3::Main()
{
    const StartErgebnis result = runSteps();
    // The start ended (a box it showed was closed by an end from outside, or a failure came
    // after that): whatever was made goes through the regular shut-down, as the end asked.
    if (result == StartErgebnis::Beendet && endRequested()) {
        if (host_.shutdownProgram)
            host_.shutdownProgram(*this);
        else
            ReleaseComponents();
        return StartErgebnis::BeendetNachShutdown;
    }
    return result;
}

// ui, startScreen and mainWindow are dereferenced at once and must be set. The host's other
// members used here are tested first and may be absent.
StartErgebnis modZRM3::runSteps()
{
    intClientApp = kClientApp;
    IStartupUi& ui = *host_.ui;
    IStartScreen& start = *host_.startScreen;
    IMainWindowStart& main = *host_.mainWindow;

    try {
        // Comes before anything is shown or created, so a second instance ends with nothing to
        // release.
        if (host_.instance && host_.instance->CheckPrevInstance())
            return StartErgebnis::Beendet;

        setStep(QStringLiteral("1"));
        start.Load();
        start.Disable();
        blnCompiled = host_.isCompiledRun ? host_.isCompiledRun() : true;

        setStep(QStringLiteral("2.1"));
        RegisterComponent(QStringLiteral("PulseClock.dll"));
        setStep(QStringLiteral("2.2"));
        RegisterComponent(QStringLiteral("ZRM3Cfg.dll"));
        if (!InitConfigObject())
            return StartErgebnis::Beendet;
        // This reference is valid only as long as objZRM3Cfg holds its object; the branches below
        // that release it return without using c again.
        clsZRM3Cfg& c = *cfg();

        setStep(QStringLiteral("3"));
        start.Init(c);
        start.Show();
        start.Refresh();
        progress(5);
        ui.WaitPumping(100, QStringLiteral("Startup"));

        setStep(QStringLiteral("4"));
        {
            KanalUpdateHooks hooks;
            hooks.applTitle = c.ApplTitle();
            hooks.text = [this](qint32 id) { return text(id); };
            hooks.message = [&ui](const QString& title, const QString& message) {
                ui.MessageBox(MsgIcon::Critical, title, message);
            };
            hooks.doEvents = [&ui] { ui.DoEvents(); };
            ApplyKanalDatabaseUpdate(c.strDBKanal, c.blnKanalMDB, hooks);
        }

        qint16 choice = 0;
        // Asks until the answer is 1. Answers 2 to 4 open a dialog and then ask again, -1 ends the
        // start, and other values simply repeat the question. With the answers 3 and then 1 the
        // chart object is created twice, and the second one stays for the rest of the run.
        do {
            setStep(QStringLiteral("5"));
            choice = objZRM3Cfg->AuswahlDatenbasis();
            // The object from the previous pass is taken off its database and released before a
            // new one is made for the database chosen now.
            if (objKartenautomat) {
                objKartenautomat->ChangeDatabaseState(false);
                objKartenautomat.reset();
            }
            progress(10);
            setStep(QStringLiteral("6"));
            if (!InitChartAutomat())
                return StartErgebnis::Beendet;
            switch (choice) {
            case 2:
                if (host_.dialogs)
                    host_.dialogs->Auswertung(c.strDatenbasis);
                break;
            case 3:
                if (host_.dialogs)
                    host_.dialogs->Archiv(c.strDatenbasis, c.strSubDir, QStringLiteral("A"));
                break;
            case 4:
                if (host_.dialogs)
                    host_.dialogs->Archiv(c.strDatenbasis, c.strSubDir, QStringLiteral("L"));
                break;
            // Step 6 has already created a chart object for this pass, so it is released here,
            // ahead of the configuration.
            case -1:
                objKartenautomat.reset();
                objZRM3Cfg.reset();
                start.Unload();
                return StartErgebnis::Beendet;
            default:
                break;
            }
        } while (choice != 1);

        const std::pair<const char*, const char*> libraries[] = {
            {"7.1", "ZRM3QGF.dll"},        {"7.2", "PosEntry.dll"},
            {"7.5", "Chart_Import.dll"},   {"7.6", "ZRM3Schatztruhe.dll"},
            {"7.7", "ZRM3LogBuch.dll"},    {"7.8", "ZRM3KWS.dll"},
            {"7.9", "ZRM3Kanal.dll"},
        };
        // The matching Init methods pass an empty library name to create, so these libraries are
        // registered here and not there. The label is set first, so a registration that throws is
        // reported with its own number, such as 7.5.
        for (const auto& [label, library] : libraries) {
            setStep(QString::fromLatin1(label));
            RegisterComponent(QString::fromLatin1(library));
        }

        setStep(QStringLiteral("8"));
        progress(15);
        if (!InitTileLoader())
            return StartErgebnis::Beendet;

        setStep(QStringLiteral("9"));
        progress(20);
        if (!InitPosEntryObject())
            return StartErgebnis::Beendet;

        setStep(QStringLiteral("10"));
        progress(25);
        // Steps 10 and 11 create nothing; they only move the label and the bar.
        setStep(QStringLiteral("11"));
        progress(30);

        setStep(QStringLiteral("12"));
        progress(35);
        if (!InitChartImport())
            return StartErgebnis::Beendet;

        setStep(QStringLiteral("13"));
        progress(40);
        if (!InitInfoChest())
            return StartErgebnis::Beendet;

        setStep(QStringLiteral("14"));
        progress(40);
        try {
            main.Load();
        } catch (...) {
            // A failed load is not looked at here; a later step that needs the window fails.
        }

        setStep(QStringLiteral("15"));
        progress(45);
        if (!InitLogbookObject())
            return StartErgebnis::Beendet;

        setStep(QStringLiteral("16"));
        if (!InitRouteOptimiser())
            return StartErgebnis::Beendet;
        progress(60);

        setStep(QStringLiteral("17"));
        if (!InitKanalObject())
            return StartErgebnis::Beendet;
        strDBKanal = c.strDBKanal;

        setStep(QStringLiteral("18"));
        progress(75);
        if (!OpenRouteDatabase(c.strDBWPRouten, c.strArbeitsgruppendatei, c.DatenbankUser(),
                               c.DatenbankPwd()))
            return StartErgebnis::Beendet;

        setStep(QStringLiteral("19"));
        // By now the components of the earlier steps are set up and the route database is open, so
        // the window can take them from this object.
        main.Load_Init(*this);

        setStep(QStringLiteral("20"));
        // Without charts the user is offered an import, and the program ends afterwards whether or
        // not it brought any; the main window is not shown in this run. The chart object is
        // switched off its database during the import and on again before the second check.
        if (objKartenautomat && !objKartenautomat->KartenVorhanden()) {
            const QString title = c.ApplTitle();
            ui.MessageBox(MsgIcon::Information, title,
                          text(115).replace(QLatin1Char('#'), QStringLiteral("\r\n")));
            objKartenautomat->ChangeDatabaseState(false);
            if (objChartImport)
                objChartImport->CDImport();
            objKartenautomat->ChangeDatabaseState(true);
            if (objKartenautomat->KartenVorhanden())
                ui.MessageBox(MsgIcon::Information, title,
                              text(116).replace(QStringLiteral("%1"), title));
            if (host_.shutdownProgram)
                host_.shutdownProgram(*this);
            else
                ReleaseComponents();
            // Main reacts only to Beendet, so this value keeps the shut-down from running a second
            // time.
            return StartErgebnis::BeendetNachShutdown;
        }

        progress(100);
        ui.WaitPumping(100, QStringLiteral("Startup"));
        // The start screen goes before the main window appears, so it cannot cover it.
        start.Unload();

        setStep(QStringLiteral("21"));
        main.Show();
        return StartErgebnis::Laeuft;
    } catch (const StartAbbruch&) {
        // Ends without a message box; Main then decides from endRequested whether a shut-down
        // follows.
        return StartErgebnis::Beendet;
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        // The title comes from modHVX because the configuration object may not exist yet. An
        // exception while opening the route database step's window set-up, for instance, names
        // "Schritt 19", the last label set.
        ui.MessageBox(MsgIcon::Critical, modHVX::ApplTitle(),
                      QStringLiteral("Fehler ") + QString::number(info.number)
                          + QStringLiteral(" beim Programmstart, Schritt ") + strSchritt
                          + QStringLiteral("\r\n") + info.description + QStringLiteral("\r\n"));
        return StartErgebnis::Beendet;
    } catch (...) {
        ui.MessageBox(MsgIcon::Critical, modHVX::ApplTitle(),
                      QStringLiteral("Fehler ") + QString::number(kFehlerLaufzeit)
                          + QStringLiteral(" beim Programmstart, Schritt ") + strSchritt
                          + QStringLiteral("\r\nUnbekannter Fehler\r\n"));
        return StartErgebnis::Beendet;
    }
}

}  // namespace helmshell
