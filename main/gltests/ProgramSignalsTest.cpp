// The program itself, started on demo-like folders and ended by a termination signal: it takes
// its regular end (the settings file is written, the program exits normally) instead of
// dying on the spot. The program draws its chart through the 3D scene, so it runs on a display.
#include "support/Database.h"
#include "support/IniFile.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <sys/types.h>

namespace {

// The program folder of every case: the seed settings and pictures of the repository and a
// demo chart set, made once.
class ProgramSignalsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        program_ = new QTemporaryDir;
        const QString bin = QCoreApplication::applicationDirPath();
        const QString prog = program_->filePath(QStringLiteral("Programm"));
        QDir().mkpath(prog + QStringLiteral("/Bilder"));
        const QString data = QStringLiteral(HELM_SOURCE_DIR "/data");
        for (const QString& ini : QDir(data + QStringLiteral("/settings")).entryList({QStringLiteral("*.ini")}))
            QFile::copy(data + QStringLiteral("/settings/") + ini, prog + QLatin1Char('/') + ini);
        QDirIterator pics(data + QStringLiteral("/pictures/Bilder"), QDir::Files);
        while (pics.hasNext()) {
            const QString f = pics.next();
            QFile::copy(f, prog + QStringLiteral("/Bilder/") + QFileInfo(f).fileName());
        }
        // No receiver: the GPS component neither tests nor opens a port. The wind instrument's
        // size is left out of the seed, so only the written settings file has it.
        const QString seed = prog + QStringLiteral("/ZRMKanal.ini");
        IniFile::writeValue(seed, QStringLiteral("Allgemein"), QStringLiteral("Port"), QStringLiteral("-1"));
        QString text = QString::fromUtf8(helmtest::readFileBytes(seed));
        text.replace(QRegularExpression(QStringLiteral("(\\[Wind\\][^\\[]*?)\\r?\\nSize=[^\\r\\n]*")),
                     QStringLiteral("\\1"));
        helmtest::writeTextFile(seed, text.toUtf8());
        QProcess charts;
        charts.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        charts.start(bin + QStringLiteral("/demochart"), {prog});
        chartsMade_ = charts.waitForFinished(120000) && charts.exitCode() == 0;
    }
    static void TearDownTestSuite()
    {
        delete program_;
        program_ = nullptr;
    }

    static QTemporaryDir* program_;
    static bool chartsMade_;
};

QTemporaryDir* ProgramSignalsTest::program_ = nullptr;
bool ProgramSignalsTest::chartsMade_ = false;

// Waits while the events go on; true when the condition held in time.
template <class F>
bool waitFor(F condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Whether the display shows the main window (its caption), asked of the X server.
bool mainWindowShown()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(5000))
        return false;
    return tree.readAllStandardOutput().contains("VH Brightware: Kanal Wavelore");
}

TEST_F(ProgramSignalsTest, TerminationSignalsTakeTheRegularEnd)
{
    const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/Helmstation");
    if (!QFile::exists(bin) || qEnvironmentVariableIsEmpty("DISPLAY"))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs the program and a display");
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs xwininfo (x11-utils)");
    ASSERT_TRUE(chartsMade_) << "the demo chart set could not be made";
    const QString prog = program_->filePath(QStringLiteral("Programm"));

    // A signal to the running program, and one while it still starts (it is kept until the
    // main window runs).
    const struct {
        int number;
        const char* name;
        bool windowUp;
    } cases[] = {{SIGTERM, "SIGTERM", true}, {SIGINT, "SIGINT", true}, {SIGHUP, "SIGHUP during the start", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The user's own folders of this run: documents, home (logs), runtime (the lock).
        QTemporaryDir user;
        const QString docs = user.filePath(QStringLiteral("Dokumente"));
        const QString home = user.filePath(QStringLiteral("home"));
        const QString run = user.filePath(QStringLiteral("run"));
        for (const QString& d : {docs, home, run})
            ASSERT_TRUE(QDir().mkpath(d));
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));

        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(bin, {QStringLiteral("--program-folder"), prog, QStringLiteral("--documents-folder"), docs});
        ASSERT_TRUE(program.waitForStarted(10000));
        // The settings file appears when the configuration object starts (the handlers are in
        // place by then); the signal comes once the main window is up or while it comes up.
        const QString ini = docs + QStringLiteral("/DO_Vuraduvade/ZRMKanal.Ini");
        ASSERT_TRUE(waitFor([&] { return QFile::exists(ini) || program.state() == QProcess::NotRunning; }, 30000));
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();
        EXPECT_EQ(IniFile::readValue(ini, QStringLiteral("Wind"), QStringLiteral("Size"), QStringLiteral("<none>")),
                  QStringLiteral("<none>"));
        if (c.windowUp) {
            ASSERT_TRUE(waitFor([] { return mainWindowShown(); }, 30000)) << "no main window";
        }
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), c.number), 0);

        const bool ended = program.waitForFinished(30000);
        if (!ended)
            program.kill();
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
        // The close request wrote every setting, the wind instrument's size with them.
        EXPECT_NE(IniFile::readValue(ini, QStringLiteral("Wind"), QStringLiteral("Size"), QStringLiteral("<none>")),
                  QStringLiteral("<none>"));
        const QString log = QString::fromUtf8(helmtest::readFileBytes(
            home + QStringLiteral("/.local/share/Helmstation/log/ZRM-Navigation.log")));
        EXPECT_TRUE(log.contains(QStringLiteral("\tSignal\t%1\t").arg(c.number))) << log.toStdString();
    }
}

// The remarks of the logbook's nautical rows, in their order.
QStringList nautikBemerkungen(const QString& logbuch)
{
    modHVX::ConnectionPtr con;
    QStringList out;
    if (!modHVX::AdoOpenConnection(logbuch, con, QString(), QString(), QString(), true))
        return {QStringLiteral("<kein Logbuch>")};
    modHVX::RecordsetPtr rs;
    if (modHVX::ADO_Open_RecordsetExt(con, rs, QStringLiteral("SELECT Bemerkung FROM Nautik ORDER BY rowid"), true)
        && rs) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->Value(0).toString();
    }
    return out;
}

// Clicks a point of the screen (the program runs full screen on the test's own display).
bool klick(int x, int y)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                        QStringLiteral("click"), QStringLiteral("1")});
    return p.waitForFinished(5000) && p.exitCode() == 0;
}

// Whether a window of that name (a regular expression) is shown on the display.
bool sichtbar(const QString& name)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), name});
    return p.waitForFinished(5000) && !p.readAllStandardOutput().trimmed().isEmpty();
}

void taste(const QString& key)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    p.waitForFinished(5000);
}

// A trip being recorded when the end comes from outside: the recording ends in the logbook
// ("Aufzeichnung beendet" after "Aufzeichnung gestartet") before the program goes. The trip
// is started as the skipper does it: a receiver on a pseudo-terminal, the logbook button of the
// menu column, the logbook's record button.
TEST_F(ProgramSignalsTest, ASignalEndsTheTripBeingRecorded)
{
    const QString bin = QCoreApplication::applicationDirPath();
    if (!QFile::exists(bin + QStringLiteral("/Helmstation")) || qEnvironmentVariableIsEmpty("DISPLAY")
        || !QFile::exists(bin + QStringLiteral("/nmea_replay")))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs the program, the NMEA replay and a display");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs xdotool and xwininfo");
    ASSERT_TRUE(chartsMade_) << "the demo chart set could not be made";
    // The clicks below are the places of the buttons on the 1920 x 1200 screen of the tests.
    {
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
        ASSERT_TRUE(info.waitForFinished(5000));
        const QByteArray o = info.readAllStandardOutput();
        if (!o.contains("Width: 1920") || !o.contains("Height: 1200"))
            HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("the button places are those of a 1920 x 1200 screen");
    }
    const QString prog = program_->filePath(QStringLiteral("Programm"));
    QTemporaryDir user;
    const QString docs = user.filePath(QStringLiteral("Dokumente"));
    const QString home = user.filePath(QStringLiteral("home"));
    const QString run = user.filePath(QStringLiteral("run"));
    for (const QString& d : {docs, home, run})
        ASSERT_TRUE(QDir().mkpath(d));
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The receiver: the recorded canal trip played into a pseudo-terminal, and the user's
    // settings (made before the first start) pointing the GPS at it.
    const QString link = user.filePath(QStringLiteral("gps"));
    QProcess replay;
    replay.setProcessChannelMode(QProcess::MergedChannels);
    replay.start(bin + QStringLiteral("/nmea_replay"),
                 {QStringLiteral("--loop"), QStringLiteral("--now"), QStringLiteral("--link"), link,
                  QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea")});
    ASSERT_TRUE(replay.waitForStarted(5000));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(link); }, 10000));
    const QString family = docs + QStringLiteral("/DO_Vuraduvade");
    ASSERT_TRUE(QDir().mkpath(family));
    const QString ini = family + QStringLiteral("/ZRMKanal.Ini");
    ASSERT_TRUE(QFile::copy(prog + QStringLiteral("/ZRMKanal.ini"), ini));
    IniFile::writeValue(ini, QStringLiteral("Allgemein"), QStringLiteral("Port"), QStringLiteral("1"));
    IniFile::writeValue(ini, QStringLiteral("Schnittstellen"), QStringLiteral("COM1"), link);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(bin + QStringLiteral("/Helmstation"),
                  {QStringLiteral("--program-folder"), prog, QStringLiteral("--documents-folder"), docs});
    ASSERT_TRUE(program.waitForStarted(10000));
    const auto stop = [&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        replay.terminate();
        replay.waitForFinished(5000);
    };
    if (!waitFor([] { return mainWindowShown(); }, 30000)) {
        stop();
        FAIL() << "no main window";
    }
    // The logbook button takes presses once the first fixes have freed the menu column: it
    // is pressed until the logbook window shows.
    const QString logbuch = family + QStringLiteral("/ZRMKanal/Logbuch/Log_Standard.mdb");
    const bool offen = waitFor([&] {
        if (!sichtbar(QStringLiteral("^Logbuch$")))
            klick(1805, 52);
        QThread::msleep(1500);
        return sichtbar(QStringLiteral("^Logbuch$"));
    }, 90000);
    if (!offen) {
        stop();
        FAIL() << "the logbook window did not open";
    }
    // The record button: pressed until the recording runs (before a valid fix the logbook
    // says so in a box, which is closed).
    const auto gestartet = [&] {
        return nautikBemerkungen(logbuch).contains(QStringLiteral("Aufzeichnung gestartet"));
    };
    const bool recording = waitFor([&] {
        if (gestartet())
            return true;
        if (sichtbar(QStringLiteral("^Information$")))
            taste(QStringLiteral("Return"));
        else if (sichtbar(QStringLiteral("^Logbuch$")))
            klick(1844, 72);
        QThread::msleep(2500);
        return gestartet();
    }, 90000);
    if (!recording) {
        stop();
        FAIL() << "the recording did not start: " << nautikBemerkungen(logbuch).join(" | ").toStdString();
    }
    QThread::msleep(2000);
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = program.waitForFinished(30000);
    stop();
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    const QStringList rows = nautikBemerkungen(logbuch);
    const qsizetype start = rows.lastIndexOf(QStringLiteral("Aufzeichnung gestartet"));
    const qsizetype end = rows.lastIndexOf(QStringLiteral("Aufzeichnung beendet"));
    EXPECT_GE(start, 0) << rows.join(" | ").toStdString();
    EXPECT_GT(end, start) << rows.join(" | ").toStdString();
}

// A termination signal while a box of the start waits for its answer (here: the chart
// database cannot be opened): the box closes unanswered, so does the failure message after
// it, and the program ends through its shut-down instead of waiting for the user.
TEST_F(ProgramSignalsTest, ASignalWhileAStartBoxIsOpenEndsTheProgram)
{
    const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/Helmstation");
    if (!QFile::exists(bin) || qEnvironmentVariableIsEmpty("DISPLAY"))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs the program and a display");
    ASSERT_TRUE(chartsMade_) << "the demo chart set could not be made";
    const QString prog = program_->filePath(QStringLiteral("Programm"));

    QTemporaryDir user;
    const QString docs = user.filePath(QStringLiteral("Dokumente"));
    const QString home = user.filePath(QStringLiteral("home"));
    const QString run = user.filePath(QStringLiteral("run"));
    for (const QString& d : {docs, home, run})
        ASSERT_TRUE(QDir().mkpath(d));
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The user's chart database is no database.
    const QString data = docs + QStringLiteral("/DO_Vuraduvade/ZRMKanal");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(helmtest::writeTextFile(data + QStringLiteral("/zrm3.mdb"), QByteArray(4096, '\x5a')));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));

    const QString logs = home + QStringLiteral("/.local/share/Helmstation/log");
    const auto allLogs = [&] {
        QString text;
        for (const QString& f : QDir(logs).entryList({QStringLiteral("*.log")}, QDir::Files))
            text += QString::fromUtf8(helmtest::readFileBytes(logs + QLatin1Char('/') + f));
        return text;
    };
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(bin, {QStringLiteral("--program-folder"), prog, QStringLiteral("--documents-folder"), docs});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The chart automat logs the failure, then shows its box and waits.
    ASSERT_TRUE(waitFor([&] {
        return allLogs().contains(QStringLiteral("Die Kartendatenbank kann nicht geöffnet werden"))
               || program.state() == QProcess::NotRunning;
    }, 30000));
    QThread::msleep(1500);
    ASSERT_EQ(program.state(), QProcess::Running) << "the box does not wait: " << program.readAll().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = program.waitForFinished(30000);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended) << "the program waits for an answer";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "killed by the signal";
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    EXPECT_TRUE(allLogs().contains(QStringLiteral("\tSignal\t%1\t").arg(SIGTERM))) << allLogs().toStdString();
    // The bad file is left as it was.
    EXPECT_EQ(helmtest::readFileBytes(data + QStringLiteral("/zrm3.mdb")), QByteArray(4096, '\x5a'));
}

}  // namespace
