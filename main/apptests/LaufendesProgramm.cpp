/*
 * Runs the built Helmstation program for a test on a virtual X display of its own, with copied
 * demo folders and a replayed receiver, and operates it from outside through xdotool and screen
 * pictures. DemoVorlage makes the demo folders once per state of the build; Starten copies them
 * into the test's folder, adapts the settings and then brings up display, receiver and program in
 * that order, because each one needs what came before. The later calls share the display name, the
 * folders and the child processes kept in the object, so they make sense only after a successful
 * start. Calls that start something leave the reason for a failure in fehler_. The destructor ends
 * the children.
 */
#include "LaufendesProgramm.h"

#include "support/IniFile.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <csignal>

#include <sched.h>
#include <sys/types.h>
#include <unistd.h>

namespace apptest {

namespace {

QString binOrdner() { return QCoreApplication::applicationDirPath(); }
QString quelle() { return QStringLiteral(HELM_SOURCE_DIR); }

// What the folders are made from: the tools of this build, the script and the seed files. The
// folders are made again when any of them changed.
QByteArray vorlagenStand()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* tool : {"demochart", "demowp", "demokanal", "democd", "logbookdemo"}) {
        const QFileInfo f(binOrdner() + QLatin1Char('/') + QLatin1String(tool));
        h.addData(f.fileName().toUtf8());
        // The tools count by their time of change and not by their content, so a tool that is
        // linked again makes the folders anew even if it came out the same.
        h.addData(QByteArray::number(f.lastModified().toMSecsSinceEpoch()));
    }
    for (const QString& datei : {QStringLiteral("/tools/demo-folders.sh"),
                                 QStringLiteral("/data/settings/ZRMKanal.ini"),
                                 QStringLiteral("/data/demo/nord-ostsee-kanal.nmea")}) {
        QFile f(quelle() + datei);
        // A file that cannot be opened adds nothing, and the digest is still formed from the rest.
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    return h.result().toHex();
}

// A file that is absent or unreadable gives the same empty array as an empty file. DemoVorlage
// relies on this: without a stamp the result cannot equal the 40 hex digits of vorlagenStand.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content of the file. A write that takes fewer bytes than were given counts as
// a failure, too.
bool schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// True only if the program ended by itself within ms, without a crash and with exit code 0. A
// program that overruns is killed and waited for, and what it wrote until then still reaches
// ausgabe, so that the caller can show it.
bool laufe(const QString& programm, const QStringList& args, int ms, QString* ausgabe = nullptr,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, args);
    const bool fertig = p.waitForFinished(ms);
    if (!fertig)
        p.kill(), p.waitForFinished(5000);
    if (ausgabe)
        *ausgabe = QString::fromUtf8(p.readAll());
    return fertig && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// The condition is asked before the clock, so it is tested at least once even with ms = 0. The
// time is looked at only between two tests: a condition that itself takes long, such as one that
// starts a tool, can make the wait longer than ms.
bool WarteBis(const std::function<bool()>& bedingung, int ms, int schritt)
{
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(static_cast<unsigned long>(schritt));
    }
    return true;
}

// Gives the path of the finished demo folders, or an empty string with the reason in fehler if a
// pointer was passed. Callers copy from this folder and must not change it, since other tests
// share it.
QString DemoVorlage(QString* fehler)
{
    // The folder lies beside the folder of the test programs, and the lock file beside that folder
    // rather than in it, because the folder is removed below while the lock is held.
    const QString ordner = QDir(binOrdner() + QStringLiteral("/../apptest-demo")).absolutePath();
    // Test programs that ctest runs side by side make the folders once, one after the other.
    QLockFile sperre(ordner + QStringLiteral(".lock"));
    // The age at which a lock counts as left behind is longer than the 10 minutes the script may
    // take, so a slow but living builder does not lose its lock in the middle of the script.
    sperre.setStaleLockTime(15 * 60 * 1000);
    if (!sperre.tryLock(15 * 60 * 1000)) {
        if (fehler)
            *fehler = QStringLiteral("no lock on %1").arg(ordner);
        return QString();
    }
    const QString stempel = ordner + QStringLiteral("/stand");
    const QByteArray stand = vorlagenStand();
    // Read again under the lock: a process that waited for another one finds the new stamp here
    // and returns at once. The lock is given back when sperre goes out of scope, on each way out.
    if (lies(stempel) == stand)
        return ordner + QStringLiteral("/demo");
    // The old stamp goes with the old folders, so a run that breaks off halfway leaves no stamp
    // and the next caller starts from scratch.
    QDir(ordner).removeRecursively();
    QDir().mkpath(ordner);
    // The script takes a build folder with the tools in bin/ and makes demo/ beside it.
    QFile::link(binOrdner(), ordner + QStringLiteral("/bin"));
    QString ausgabe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tools get a home and a runtime folder inside the template, which keeps their files out
    // of the user's own home. With the offscreen platform they need no display, as none has been
    // started at this point.
    env.insert(QStringLiteral("HOME"), ordner + QStringLiteral("/home"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), ordner + QStringLiteral("/run"));
    QDir().mkpath(ordner + QStringLiteral("/run"));
    // A runtime folder has to belong to the user alone (mode 0700); Qt complains about one with
    // wider rights.
    QFile::setPermissions(ordner + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The script file only defines what is called after it, so it is sourced and the function is
    // run in the same shell. The single quotes keep a path with spaces in one piece.
    const QString skript = QStringLiteral("source '%1/tools/demo-folders.sh' && helm_demo_folders '%2'")
                               .arg(quelle(), ordner);
    // The exit code alone is not enough: the user's settings file must be there as well, because
    // Starten reads and rewrites its copy.
    if (!laufe(QStringLiteral("bash"), {QStringLiteral("-c"), skript}, 10 * 60 * 1000, &ausgabe, env)
        || !QFileInfo::exists(ordner + QStringLiteral("/demo/Dokumente/DO_Vuraduvade/ZRMKanal.Ini"))) {
        if (fehler)
            *fehler = QStringLiteral("the demo folders could not be made: ") + ausgabe;
        return QString();
    }
    // Written last, so that a stamp stands for complete folders. It holds the state taken before
    // the build: if a seed file changed in the meantime, the next comparison differs and the
    // folders are made again. A stamp that could not be written only costs another build.
    schreibe(stempel, stand);
    return ordner + QStringLiteral("/demo");
}

LaufendesProgramm::LaufendesProgramm() = default;

// The busy loops go first, so that they no longer take processor time from the program while it
// ends. Then program, receiver and display follow in the reverse order of their start, so the
// program does not lose its display first. Each kill is waited for, since a QProcess should not be
// destroyed while its child runs.
LaufendesProgramm::~LaufendesProgramm()
{
    for (const std::unique_ptr<QProcess>& b : bremsen_) {
        b->kill();
        b->waitForFinished(10000);
    }
    for (QProcess* p : {&programm_, &empfaenger_, &xvfb_}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->kill();
        p->waitForFinished(10000);
    }
}

// Gives the name of the first thing that is absent, or an empty string if the test can run. Under
// CI it also records a test failure, so that an incomplete machine does not pass unnoticed;
// ADD_FAILURE does not leave the method, and the name is returned all the same.
QString LaufendesProgramm::Fehlt()
{
    const QString was = FehltOhneCi();
    if (!was.isEmpty() && helmtest::UnterCi())
        ADD_FAILURE() << "the running program cannot be tested under CI=true: it needs " << was.toStdString();
    return was;
}

// The programs of the build are looked for beside the test program, the tools of the system in the
// PATH.
QString LaufendesProgramm::FehltOhneCi()
{
    if (!QFileInfo::exists(binOrdner() + QStringLiteral("/Helmstation")))
        return QStringLiteral("the program Helmstation");
    for (const char* tool : {"nmea_replay", "demochart", "demokanal", "democd", "demowp", "logbookdemo"})
        if (!QFileInfo::exists(binOrdner() + QLatin1Char('/') + QLatin1String(tool)))
            return QString::fromLatin1(tool);
    for (const char* werkzeug : {"Xvfb", "xdpyinfo", "xdotool", "import", "bash"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(werkzeug)).isEmpty())
            return QString::fromLatin1(werkzeug);
    return QString();
}

// Works in two stages: first the server has to report its number, then xdpyinfo has to reach it.
// bildschirm_ must be set before, as it gives the size of the screen. On false the server may
// still be running; the caller ends it before the next try.
bool LaufendesProgramm::StarteAnzeige()
{
    // The server picks a free display number and writes it to its standard output.
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    // By default an X server resets itself when its last client leaves. Here xdpyinfo comes and
    // goes before the program connects, hence -noreset. The value 1 after -displayfd is the
    // standard output, which is read below.
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"),
                 QStringLiteral("%1x%2x24").arg(bildschirm_.width()).arg(bildschirm_.height()),
                 QStringLiteral("-nolisten"),
                 QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("+extension"), QStringLiteral("GLX")});
    if (!xvfb_.waitForStarted(20000))
        return false;
    QByteArray nummer;
    // The number may arrive in pieces, so it is complete only with the line end: "1" followed by
    // "03\n" is display 103 and not 1. A server that has ended stops the wait early.
    const bool da = WarteBis(
        [&] {
            xvfb_.waitForReadyRead(100);
            nummer += xvfb_.readAllStandardOutput();
            return nummer.contains('\n') || xvfb_.state() == QProcess::NotRunning;
        },
        60000, 10);
    nummer = nummer.trimmed();
    if (!da || nummer.isEmpty())
        return false;
    // "103\n" becomes ":103". It has to be set before the next wait, because Umgebung passes it on
    // as DISPLAY.
    anzeige_ = QStringLiteral(":") + QString::fromLatin1(nummer);
    // The server answers on its display (and is still the one that got the number).
    return WarteBis(
        [&] {
            // True here only ends the wait without using up the 30 seconds; the state is asked
            // again after the wait and turns this case into a failure.
            if (xvfb_.state() == QProcess::NotRunning)
                return true;
            QProcess info;
            info.setProcessEnvironment(Umgebung());
            info.setStandardOutputFile(QProcess::nullDevice());
            info.setStandardErrorFile(QProcess::nullDevice());
            info.start(QStringLiteral("xdpyinfo"));
            return info.waitForFinished(10000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
        },
        30000, 200) && xvfb_.state() != QProcess::NotRunning;
}

// The environment for the program and for the tools that look at or operate its display. It is
// built anew on each call from the current anzeige_, so a copy taken earlier does not follow a
// change of display. The test's own variables in umgebung_ are not in it; StarteProgramm adds
// them.
QProcessEnvironment LaufendesProgramm::Umgebung() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All the user folders point into the test's folder, so that the program neither reads nor
    // changes the files of the person who runs the test. Logdatei and Ansichtsdatei build their
    // paths on the same places and have to change along with them.
    const QString home = dir_.filePath(QStringLiteral("home"));
    env.insert(QStringLiteral("DISPLAY"), anzeige_);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // The machine's locale is C: the program speaks German all the same.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    // LC_ALL goes before LANG and the single LC_ variables, so whatever the machine sets for those
    // has no effect.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.remove(QStringLiteral("LANGUAGE"));
    // An inherited offscreen setting would keep the windows off the X display, and an inherited
    // Wayland display could draw them into the desktop of the person at the machine.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The chart automat writes the views it draws, so that a test finds the boat on the screen.
    env.insert(QStringLiteral("HELM_KA_DEBUG"), QStringLiteral("1"));
    // A sanitizer build looks for leaks in tests without a display; the program draws with
    // OpenGL on its own, and Mesa and the X libraries leave memory behind at exit that no
    // suppression can name (as for the GL tests).
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    return env;
}

// Gives the standard output of the tool whatever its exit code, and an empty string if it did not
// start or overran. Callers therefore read an empty answer as nothing found.
QString LaufendesProgramm::Werkzeug(const QString& name, const QStringList& args, int ms) const
{
    QProcess p;
    p.setProcessEnvironment(Umgebung());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(name, args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Depends on dokumente_, which Starten sets; before that the path leads nowhere useful.
QString LaufendesProgramm::Benutzerini() const
{
    return dokumente_ + QStringLiteral("/DO_Vuraduvade/ZRMKanal.Ini");
}

QString LaufendesProgramm::Logdatei() const
{
    return dir_.filePath(QStringLiteral("home/.local/share/Helmstation/log/ZRM-Navigation.log"));
}

QString LaufendesProgramm::Ansichtsdatei() const
{
    return dir_.filePath(QStringLiteral("home/.local/share/Helmstation/log/KA_Debug.txt"));
}

bool LaufendesProgramm::Starten(const std::vector<Einstellung>& einstellungen)
{
    Optionen o;
    o.einstellungen = einstellungen;
    return Starten(o);
}

// The order matters: the folders are copied before the settings are adapted, and the settings are
// complete before the receiver enters its port in them and the program reads them. Each step that
// fails ends the start with its reason in fehler_, and what already runs is left to the
// destructor.
bool LaufendesProgramm::Starten(const Optionen& optionen)
{
    // A folder given by the test is made absolute, since it goes into the settings file and onto
    // the command line of the program.
    dokumente_ = optionen.dokumente.isEmpty() ? dir_.filePath(QStringLiteral("Dokumente"))
                                              : QDir(optionen.dokumente).absolutePath();
    bildschirm_ = optionen.bildschirm;
    umgebung_ = optionen.umgebung;
    QString warum;
    const QString vorlage = DemoVorlage(&warum);
    if (vorlage.isEmpty()) {
        fehler_ = warum;
        return false;
    }
    for (const char* d : {"home", "run"})
        QDir().mkpath(dir_.filePath(QString::fromLatin1(d)));
    QFile::setPermissions(dir_.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(dokumente_);
    // The first copy creates Programm inside the test's folder. The second one ends in "/." and so
    // copies the content of Dokumente, which lets the target folder have another name.
    if (!laufe(QStringLiteral("cp"), {QStringLiteral("-a"), vorlage + QStringLiteral("/Programm"), dir_.path()}, 120000)
        || !laufe(QStringLiteral("cp"), {QStringLiteral("-a"), vorlage + QStringLiteral("/Dokumente/."), dokumente_},
                  120000)) {
        fehler_ = QStringLiteral("copying the demo folders failed");
        return false;
    }
    // The user's settings name the folders they were made in.
    QByteArray ini = lies(Benutzerini());
    // For example, a value that begins with the template's path and goes on with /Programm/x then
    // names /Programm/x in the test's folder. Without this the program would work in the shared
    // template.
    ini.replace((vorlage + QStringLiteral("/Programm")).toUtf8(), dir_.filePath(QStringLiteral("Programm")).toUtf8());
    ini.replace((vorlage + QStringLiteral("/Dokumente")).toUtf8(), dokumente_.toUtf8());
    if (!schreibe(Benutzerini(), ini)) {
        fehler_ = QStringLiteral("the user's settings could not be written");
        return false;
    }
    // The test's settings come after the rewritten file, which would otherwise replace them with
    // the text read before.
    for (const Einstellung& e : optionen.einstellungen)
        IniFile::writeValue(Benutzerini(), e.sektion, e.schluessel, e.wert);
    // A negative langsamCpu_ means that no processor has been chosen; once one is, a further start
    // keeps it and adds no more busy loops.
    if (optionen.langsam && langsamCpu_ < 0) {
        // The last processor this test may use, for the program and two busy loops.
        cpu_set_t erlaubt;
        CPU_ZERO(&erlaubt);
        // The loop runs on after a hit, so the highest number stays: with 0, 2 and 5 allowed it is
        // 5. The mask of the process is asked because a container or ctest may leave it only some
        // of the processors.
        if (::sched_getaffinity(0, sizeof erlaubt, &erlaubt) == 0)
            for (int c = 0; c < CPU_SETSIZE; ++c)
                if (CPU_ISSET(c, &erlaubt))
                    langsamCpu_ = c;
        if (langsamCpu_ < 0) {
            fehler_ = QStringLiteral("no processor for a slow run");
            return false;
        }
        // Two endless loops and the program share one processor, which leaves the program about a
        // third of it when it has work to do. taskset replaces itself with the shell, and the
        // shell runs the loop without children, so killing the QProcess ends the loop itself.
        for (int i = 0; i < 2; ++i) {
            auto b = std::make_unique<QProcess>();
            b->start(QStringLiteral("taskset"), {QStringLiteral("-c"), QString::number(langsamCpu_), QStringLiteral("sh"),
                                                 QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (!b->waitForStarted(20000)) {
                fehler_ = QStringLiteral("taskset did not start");
                return false;
            }
            bremsen_.push_back(std::move(b));
        }
    }

    bool anzeige = false;
    // Up to three tries. A server that runs but gave no number or no answer is ended first,
    // because a QProcess cannot be started again while its child lives.
    for (int versuch = 0; versuch < 3 && !anzeige; ++versuch) {
        anzeige = StarteAnzeige();
        if (!anzeige && xvfb_.state() != QProcess::NotRunning) {
            xvfb_.kill();
            xvfb_.waitForFinished(10000);
        }
    }
    if (!anzeige) {
        fehler_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    // The receiver: the recorded canal trip (or the test's log) in a pseudo-terminal, set as port 1,
    // played as today's trip, as in the demo.
    const QString link = dir_.filePath(QStringLiteral("gps"));
    empfaenger_.setProcessChannelMode(QProcess::MergedChannels);
    empfaenger_.setStandardOutputFile(dir_.filePath(QStringLiteral("nmea_replay.log")));
    QStringList empfaengerArgs{QStringLiteral("--loop"), QStringLiteral("--now"), QStringLiteral("--link"), link, QStringLiteral("--ini"),
                               Benutzerini(), QStringLiteral("--port"), QStringLiteral("1")};
    // The test's options come after the fixed ones, and the log to be played stands last.
    empfaengerArgs << optionen.empfaengerOptionen
                   << (optionen.empfaengerLog.isEmpty() ? quelle() + QStringLiteral("/data/demo/nord-ostsee-kanal.nmea")
                                                        : optionen.empfaengerLog);
    empfaenger_.start(binOrdner() + QStringLiteral("/nmea_replay"), empfaengerArgs);
    // The link is the sign that the pseudo-terminal is ready: exists follows it and is true only
    // when the device behind it is there.
    if (!empfaenger_.waitForStarted(20000) || !WarteBis([&] { return QFileInfo::exists(link); }, 60000)) {
        fehler_ = QStringLiteral("the receiver did not start");
        return false;
    }
    // The settings point at the device before the program reads them.
    WarteBis([&] { return IniFile::readValue(Benutzerini(), QStringLiteral("Schnittstellen"), QStringLiteral("COM1")) == link; },
             30000);
    return StarteProgramm();
}

bool LaufendesProgramm::StartenRuhend(double lg, double bg) { return StartenRuhend(lg, bg, Optionen{}); }

// Replaces the log in optionen with one of a boat at a fixed place (lg is the longitude, bg the
// latitude) and adds to the receiver's options; the other options stay as the caller set them. The
// log is written before Starten, which hands its path to the receiver.
bool LaufendesProgramm::StartenRuhend(double lg, double bg, Optionen optionen)
{
    optionen.empfaengerLog = dir_.filePath(QStringLiteral("ruhend.nmea"));
    optionen.empfaengerOptionen << QStringLiteral("--rate") << QStringLiteral("3");
    if (!SchreibeRuhendenEmpfaenger(optionen.empfaengerLog, lg, bg, 37.5, 3.0)) {
        fehler_ = QStringLiteral("the receiver's log could not be written");
        return false;
    }
    return Starten(optionen);
}

// Starts the program again on the same folders, settings, display and receiver, so a test can see
// what the program kept from its last run. The old one must have ended, for instance through
// WarteAufEnde or Signal.
bool LaufendesProgramm::Neustart()
{
    if (Laeuft()) {
        fehler_ = QStringLiteral("the program still runs");
        return false;
    }
    return StarteProgramm();
}

// Returns as soon as the process exists and does not wait for a window, for starts in which
// something else comes up first or the program ends by itself. It takes Umgebung as it is, without
// the variables in umgebung_, and does not bind the program to the slow processor.
bool LaufendesProgramm::NeustartOhneHauptfenster()
{
    if (Laeuft()) {
        fehler_ = QStringLiteral("the program still runs");
        return false;
    }
    programm_.setProcessEnvironment(Umgebung());
    programm_.setProcessChannelMode(QProcess::MergedChannels);
    programm_.setStandardOutputFile(dir_.filePath(QStringLiteral("Helmstation.out")));
    programm_.start(binOrdner() + QStringLiteral("/Helmstation"),
                    {QStringLiteral("--program-folder"), dir_.filePath(QStringLiteral("Programm")),
                     QStringLiteral("--documents-folder"), dokumente_});
    if (!programm_.waitForStarted(30000)) {
        fehler_ = QStringLiteral("the program did not start");
        return false;
    }
    return true;
}

bool LaufendesProgramm::StarteProgramm()
{
    QProcessEnvironment env = Umgebung();
    // Splits at the first equals sign, so "A=b=c" sets A to "b=c". The entries come last and
    // replace those of Umgebung with the same name.
    for (const QString& v : umgebung_)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    for (int versuch = 0;; ++versuch) {
        programm_.setProcessEnvironment(env);
        programm_.setProcessChannelMode(QProcess::MergedChannels);
        // The file is emptied at each start, so Ausgabe shows the last run only.
        programm_.setStandardOutputFile(dir_.filePath(QStringLiteral("Helmstation.out")));
        const QStringList args{QStringLiteral("--program-folder"), dir_.filePath(QStringLiteral("Programm")),
                               QStringLiteral("--documents-folder"), dokumente_};
        if (langsamCpu_ >= 0)
            programm_.start(QStringLiteral("taskset"), QStringList{QStringLiteral("-c"), QString::number(langsamCpu_),
                                                                   binOrdner() + QStringLiteral("/Helmstation")}
                                                           + args);
        else
            programm_.start(binOrdner() + QStringLiteral("/Helmstation"), args);
        if (!programm_.waitForStarted(30000)) {
            fehler_ = QStringLiteral("the program did not start");
            return false;
        }
        // The wait also ends when the program does, which saves the three minutes after an early
        // crash; the second look at Laeuft tells the two cases apart.
        if (WarteBis([&] { return HauptfensterDa() || !Laeuft(); }, 180000, 250) && Laeuft())
            return true;
        // A display that went away under the program (the machine's other servers come and go)
        // is made anew, once or twice; any other early end is the program's own.
        fehler_ = QStringLiteral("no main window: ") + Ausgabe();
        if (Laeuft() || versuch >= 2 || !Ausgabe().contains(QLatin1String("could not connect to display")))
            return false;
        xvfb_.kill();
        xvfb_.waitForFinished(10000);
        if (!StarteAnzeige())
            return false;
    }
}

// Asks xdotool for the visible windows directly below the root window and then for each one's name
// and place. The answers come one after the other, so the list is no snapshot: a window may close
// or move while it is made.
std::vector<Fenster> LaufendesProgramm::Fensterliste() const
{
    std::vector<Fenster> liste;
    const QStringList ids = Werkzeug(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--maxdepth"), QStringLiteral("1"),
                                      QStringLiteral("--name"), QString()})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        Fenster f;
        f.id = id.trimmed().toULongLong();
        // One call for the name and the geometry.
        const QStringList zeilen =
            Werkzeug(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id.trimmed(),
                                                 QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                                 id.trimmed()})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (zeilen.isEmpty())
            continue;   // gone meanwhile
        // A window without a caption has only the geometry lines.
        f.name = zeilen.first().startsWith(QLatin1String("WINDOW=")) ? QString() : zeilen.first();
        // A line such as "WIDTH=800" gives 800 after its first 6 characters. The name line passes
        // through here too, but a caption like "X=5" does no harm, as the real geometry lines
        // follow and overwrite it.
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString& z : zeilen) {
            if (z.startsWith(QLatin1String("X="))) x = z.mid(2).toInt();
            if (z.startsWith(QLatin1String("Y="))) y = z.mid(2).toInt();
            if (z.startsWith(QLatin1String("WIDTH="))) w = z.mid(6).toInt();
            if (z.startsWith(QLatin1String("HEIGHT="))) h = z.mid(7).toInt();
        }
        f.rect = QRect(x, y, w, h);
        liste.push_back(f);
    }
    return liste;
}

// The whole caption must match, so a dialog whose title only begins with the same words does not
// count as the main window.
bool LaufendesProgramm::HauptfensterDa() const
{
    for (const Fenster& f : Fensterliste())
        if (f.name == QLatin1String(kHauptfenster))
            return true;
    return false;
}

// With -f xdotool names the very window that has the focus instead of climbing to a parent with a
// window class. 0 means that no answer came.
qulonglong LaufendesProgramm::Fokus() const
{
    return Werkzeug(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")})
        .trimmed()
        .toULongLong();
}

// Takes the whole display, so a point in the picture has the same coordinates as in Fenster::rect
// and Klick. A null image means that the tool failed or overran.
QImage LaufendesProgramm::Bild() const
{
    QProcess p;
    p.setProcessEnvironment(Umgebung());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!p.waitForFinished(60000))
        return QImage();
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

bool LaufendesProgramm::Klick(QPoint p) const
{
    QProcess x;
    x.setProcessEnvironment(Umgebung());
    // The pointer goes back where it was, so that no tool tip opens over the button.
    x.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                                        QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1"),
                                        QStringLiteral("mousemove"), QStringLiteral("restore")});
    return x.waitForFinished(20000) && x.exitCode() == 0;
}

// Unlike Klick, this leaves the pointer at p, so that whatever reacts to a resting pointer can
// appear.
bool LaufendesProgramm::Zeige(QPoint p) const
{
    QProcess x;
    x.setProcessEnvironment(Umgebung());
    x.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                                        QString::number(p.y())});
    return x.waitForFinished(20000) && x.exitCode() == 0;
}

// Holds the left button down at p until bis is true or ms have passed. True needs both the
// condition in time and a successful release.
bool LaufendesProgramm::Halte(QPoint p, const std::function<bool()>& bis, int ms) const
{
    const auto xdotool = [this](const QStringList& args) {
        QProcess x;
        x.setProcessEnvironment(Umgebung());
        x.start(QStringLiteral("xdotool"), args);
        return x.waitForFinished(20000) && x.exitCode() == 0;
    };
    if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                  QString::number(p.y()), QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    // The result is kept and not returned at once: the button has to be released after a vain wait
    // as well, or it would stay pressed on the display for all later steps.
    const bool gehalten = WarteBis(bis, ms, 200);
    const bool los = xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    return gehalten && los;
}

bool LaufendesProgramm::RechtsKlick(QPoint p) const
{
    QProcess x;
    x.setProcessEnvironment(Umgebung());
    x.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                                        QString::number(p.y()), QStringLiteral("click"), QStringLiteral("3"),
                                        QStringLiteral("mousemove"), QStringLiteral("restore")});
    return x.waitForFinished(20000) && x.exitCode() == 0;
}

// The key goes to the window that has the focus. A fenster other than 0 is given the focus first;
// with 0 the focus stays where it is. The result tells only whether the key was sent.
bool LaufendesProgramm::Taste(const QString& taste, qulonglong fenster) const
{
    if (fenster) {
        QProcess f;
        f.setProcessEnvironment(Umgebung());
        f.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(fenster)});
        f.waitForFinished(20000);
    }
    QProcess x;
    x.setProcessEnvironment(Umgebung());
    x.start(QStringLiteral("xdotool"), {QStringLiteral("key"), taste});
    return x.waitForFinished(20000) && x.exitCode() == 0;
}

bool LaufendesProgramm::Laeuft() const { return programm_.state() != QProcess::NotRunning; }

// The state is asked first, because waitForFinished returns false for a process that has already
// ended.
bool LaufendesProgramm::WarteAufEnde(int ms)
{
    return !Laeuft() || programm_.waitForFinished(ms);
}

// True means that the program is gone, also if it was gone before; a signal that it survives for
// ms gives false. In a slow run the number is still that of the program, as taskset replaces
// itself with it.
bool LaufendesProgramm::Signal(int nummer, int ms)
{
    if (!Laeuft())
        return true;
    ::kill(static_cast<pid_t>(programm_.processId()), nummer);
    return programm_.waitForFinished(ms);
}

// Only the last 4000 characters, which keeps the messages in fehler_ readable and still shows the
// end, where a reason for stopping usually stands.
QString LaufendesProgramm::Ausgabe()
{
    return QString::fromUtf8(lies(dir_.filePath(QStringLiteral("Helmstation.out")))).right(4000);
}

// Ends the running receiver and plays another log under the same link. The settings already name
// this link as the port, so they are not touched and the program can go on running.
bool LaufendesProgramm::EmpfaengerWechseln(const QString& log, const QStringList& optionen)
{
    const QString link = dir_.filePath(QStringLiteral("gps"));
    if (empfaenger_.state() != QProcess::NotRunning) {
        empfaenger_.terminate();
        if (!empfaenger_.waitForFinished(10000)) {
            empfaenger_.kill();
            empfaenger_.waitForFinished(10000);
        }
    }
    empfaenger_.setProcessChannelMode(QProcess::MergedChannels);
    // Appended, so that the messages of the former receiver are kept.
    empfaenger_.setStandardOutputFile(dir_.filePath(QStringLiteral("nmea_replay.log")), QIODevice::Append);
    empfaenger_.start(binOrdner() + QStringLiteral("/nmea_replay"),
                      QStringList{QStringLiteral("--loop"), QStringLiteral("--link"), link} << optionen << log);
    // A link left over from the former receiver points to a device that is gone; exists follows
    // the link and does not accept it.
    if (!empfaenger_.waitForStarted(20000)
        || !WarteBis([&] { return QFileInfo(link).isSymLink() && QFileInfo::exists(link); }, 60000)) {
        fehler_ = QStringLiteral("the new receiver did not start");
        return false;
    }
    return true;
}

// Tells whether the program holds the receiver's device open, by comparing the targets of its open
// file descriptors with the device behind the link.
bool LaufendesProgramm::EmpfaengerOffen() const
{
    // The link leads to a terminal such as /dev/pts/5, and the kernel shows that name for an open
    // descriptor, not the link. An empty path means that the link is absent or its device is gone.
    const QString geraet = QFileInfo(dir_.filePath(QStringLiteral("gps"))).canonicalFilePath();
    if (geraet.isEmpty() || !Laeuft())
        return false;
    // Without QDir::System the list would leave out device files, and so the very terminal that is
    // looked for.
    QDirIterator it(QStringLiteral("/proc/%1/fd").arg(programm_.processId()), QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().symLinkTarget() == geraet)
            return true;
    }
    return false;
}

// The result is a share of one processor: 0 is idle and about 1 is busy all the time. The call
// itself takes at least ms.
double LaufendesProgramm::Beschaeftigt(int ms) const
{
    // The processor time the program's main thread (the window's thread) used over the span:
    // user and system time, fields 14 and 15 of its stat line (after the command's name in
    // brackets). A thread waiting for a processor on a loaded machine uses none.
    const auto zeit = [this]() -> std::optional<double> {
        QFile f(QStringLiteral("/proc/%1/task/%1/stat").arg(programm_.processId()));
        if (!Laeuft() || !f.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray zeile = f.readAll();
        // The last bracket is taken because the command's name may itself contain brackets and
        // spaces.
        const int klammer = zeile.lastIndexOf(')');
        // The text after the bracket and one space begins with field 3, the state. Field n is
        // therefore at index n - 3: 14 at 11 and 15 at 12.
        const QList<QByteArray> felder = zeile.mid(klammer + 2).split(' ');
        if (klammer < 0 || felder.size() < 13)
            return std::nullopt;
        // The kernel counts in clock ticks: 30 + 20 ticks at 100 per second are 0.5 seconds.
        return (felder[11].toDouble() + felder[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
    };
    QElapsedTimer t;
    t.start();
    const std::optional<double> vorher = zeit();
    QThread::msleep(ms);
    const std::optional<double> nachher = zeit();
    // A program that has ended or cannot be read counts as fully busy, so that WarteAufRuhe does
    // not take it for one at rest.
    if (!vorher || !nachher)
        return 1.0;
    // Divides by the time that really passed, since the sleep may last longer than ms: 0.1 s of
    // processor time in 500 ms is 0.2.
    return (*nachher - *vorher) / (double(t.elapsed()) / 1000.0);
}

namespace {

// Whether two pictures of the display are the same but for a few pixels: the receiver's clock
// goes on while the boat lies still (the time of the status box changes every second, a few
// hundred pixels), whereas a window, panel or chart that comes or moves changes far more.
bool FastGleich(const QImage& a, const QImage& b)
{
    // Two null images are equal; a null image and a real one are not.
    if (a.size() != b.size() || a.isNull())
        return a.size() == b.size() && a.isNull() == b.isNull();
    // In one common format a pixel is a 32-bit value, so the lines can be compared as QRgb
    // whatever format the pictures came in.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 anders = 0;
    for (int zeile = 0; zeile < x.height(); ++zeile) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(zeile));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(zeile));
        for (int spalte = 0; spalte < x.width(); ++spalte)
            anders += p[spalte] != q[spalte];
    }
    // With 1280 x 800 = 1024000 pixels, 1023 different ones still pass and 1024 do not. The 64-bit
    // product leaves room for large displays.
    return anders * 1000 < qint64(x.width()) * x.height();   // under 0.1 %
}

}  // namespace

// At rest means that for haltenMs no window came or went, the picture stayed nearly the same and
// the main thread used on average at most a fifth of a processor. The limit is tested only at the
// start of a round, and a round takes over half a second, so the call can last somewhat longer
// than hoechstensMs.
bool LaufendesProgramm::WarteAufRuhe(int haltenMs, int hoechstensMs) const
{
    QElapsedTimer gesamt, still;
    gesamt.start();
    still.start();
    const auto liste = [this] {
        QStringList l;
        for (const Fenster& f : Fensterliste())
            l << QStringLiteral("%1 %2").arg(f.id).arg(f.name);
        // Sorted, because only which windows exist matters here and not the order in which xdotool
        // lists them.
        l.sort();
        return l;
    };
    QStringList fenster = liste();
    QImage bild = Bild();
    double summe = 0;
    int proben = 0;
    while (gesamt.elapsed() < hoechstensMs) {
        const double b = Beschaeftigt(500);
        const QStringList f = liste();
        const QImage i = Bild();
        // Compared with the picture from the start of the quiet span and not with the previous
        // one, so a slow movement adds up and is noticed even if each step is below the limit.
        if (f != fenster || !FastGleich(i, bild)) {
            fenster = f;
            bild = i;
            summe = 0;
            proben = 0;
            still.restart();
            continue;
        }
        summe += b;
        ++proben;
        if (still.elapsed() < haltenMs)
            continue;
        // The mean allows a short peak: 0.1, 0.3 and 0.1 give about 0.17 and pass.
        if (summe / proben <= 0.2)
            return true;
        summe = 0;   // still busy: the next span counts afresh
        proben = 0;
        still.restart();
    }
    return false;
}

// Writes one second of receiver output, three NMEA sentences. However often it is looped the
// position stays the same, although RMC carries the given course and speed.
bool SchreibeRuhendenEmpfaenger(const QString& pfad, double lg, double bg, double kurs, double fahrt)
{
    // Written as negated comparisons so that NaN is refused too; each comparison with NaN is
    // false.
    if (!(std::abs(bg) <= 90.0) || !(std::abs(lg) <= 180.0))
        return false;
    // Turns degrees into the NMEA form of whole degrees followed by minutes, with a letter for the
    // sign: 54.5 with 2 digits gives "5430.0000,N", and -9.25 with 3 digits gives "00915.0000,W".
    // The leading zeros are needed because a reader separates degrees and minutes by position.
    const auto winkel = [](double grad, int stellen, char plus, char minus) {
        const double a = std::abs(grad);
        const int g = int(a);
        const double minuten = (a - g) * 60.0;
        return QStringLiteral("%1%2,%3")
            .arg(g, stellen, 10, QLatin1Char('0'))
            .arg(minuten, 7, 'f', 4, QLatin1Char('0'))
            .arg(QLatin1Char(grad < 0 ? minus : plus));
    };
    // The checksum is the exclusive or of the characters between "$" and "*", as two upper-case
    // hex digits: for the content "AB" it is 0x41 ^ 0x42 = 03.
    const auto satz = [](const QString& inhalt) {
        quint8 summe = 0;
        for (const QChar c : inhalt)
            summe ^= quint8(c.toLatin1());
        return QStringLiteral("$%1*%2\r\n").arg(inhalt, QString::number(summe, 16).rightJustified(2, QLatin1Char('0')).toUpper());
    };
    // The latitude has two digits for the degrees and the longitude three, as NMEA wants it.
    const QString breite = winkel(bg, 2, 'N', 'S'), laenge = winkel(lg, 3, 'E', 'W');
    const QString text =
        satz(QStringLiteral("GPRMC,060000.00,A,%1,%2,%3,%4,200626,1.9,E,A")
                 .arg(breite, laenge, QString::number(fahrt, 'f', 1), QString::number(kurs, 'f', 1)))
        + satz(QStringLiteral("GPGGA,060000.00,%1,%2,1,09,0.9,2.0,M,41.5,M,,").arg(breite, laenge))
        + satz(QStringLiteral("GPGSA,A,3,02,05,07,09,13,16,20,27,30,,,,1.6,0.9,1.3"));
    return schreibe(pfad, text.toLatin1());
}

}  // namespace apptest
