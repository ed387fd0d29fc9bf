/*
 * Exercises the modHVX helpers for paths, numbers, files, windows, waits and the error log. The
 * path and number tests pass fixed values in and compare what comes back, while the file tests
 * work on small files that SetUp lays out before the test body runs. The window and wait tests
 * need a running Qt application with a screen, because they create widgets and rely on timers
 * firing while a wait is in progress. The log tests write into the folder that LogFolder returns,
 * so their file names carry the process id and they clear away what they made.
 */
#include "support/modHVX.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <vector>

namespace {

// --- paths -------------------------------------------------------------------------------

struct SplitCase {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
};
using helmtest::PrintTo;   // the cases print as their names

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsFolderNameAndExtension)
{
    const SplitCase& c = GetParam();
    // All three outputs start as "old", so a part that the path lacks has to be emptied by the
    // call and not just left alone. "Liste", for instance, must clear both folder and extension.
    QString folder = QStringLiteral("old");
    QString name = QStringLiteral("old");
    QString extension = QStringLiteral("old");
    modHVX::SplitPath(QString::fromUtf8(c.path), folder, name, extension);
    EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.path;
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.path;
    EXPECT_EQ(extension, QString::fromUtf8(c.extension)) << c.path;
}

// Slash and backslash both end the folder, and the separator between folder and name is dropped. A
// colon ends it when no slash follows, so "C:Datei.txt" gives folder "C", while "C:\Daten" keeps
// its colon. The extension starts at the last dot of the name: "archiv.tar.gz" splits into
// "archiv.tar" and "gz". "Daten/" ends in its separator and so has an empty name.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitPathTest,
    ::testing::Values(SplitCase{"C:\\Daten\\Liste.txt", "C:\\Daten", "Liste", "txt"},
                      SplitCase{"Liste", "", "Liste", ""},
                      // A "." in a folder is no extension of the file.
                      SplitCase{"C:\\Ordner.alt\\Datei", "C:\\Ordner.alt", "Datei", ""},
                      SplitCase{"/home/skipper/Routen.2024/Elbe", "/home/skipper/Routen.2024",
                                "Elbe", ""},
                      SplitCase{"/home/skipper/Routen/Elbe.rte", "/home/skipper/Routen", "Elbe",
                                "rte"},
                      SplitCase{"archiv.tar.gz", "", "archiv.tar", "gz"},
                      SplitCase{"C:Datei.txt", "C", "Datei", "txt"},
                      SplitCase{"Daten/", "Daten", "", ""},
                      SplitCase{"", "", "", ""}));

// --- numbers -----------------------------------------------------------------------------

TEST(Numbers, RoundHalfUp)
{
    // A half goes up towards positive infinity, not away from zero, which is what floor(x + 0.5)
    // gives: 2.5 becomes 3, but -2.5 becomes -2 and -7.5 becomes -7. -2.6 is no half and goes to
    // its nearest whole number, -3.
    struct Case {
        double x;
        double expected;
    };
    for (const Case c : {Case{2.5, 3.0}, Case{-2.5, -2.0}, Case{-2.6, -3.0}, Case{2.4999, 2.0},
                         Case{-0.5, 0.0}, Case{0.0, 0.0}, Case{7.0, 7.0}, Case{-7.5, -7.0},
                         Case{123456.5, 123457.0}}) {
        // An exact comparison works here because the expected values are whole numbers that a
        // double holds exactly. For -0.5 either zero passes, since 0.0 and -0.0 compare equal.
        EXPECT_EQ(modHVX::RoundHalfUp(c.x), c.expected) << c.x;
    }
}

TEST(Numbers, MaxOfAndKleinererWertReturnTheSecondOfEqualValues)
{
    // 0.0 and -0.0 compare equal but can be told apart by their sign.
    EXPECT_TRUE(std::signbit(modHVX::MaxOf(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(modHVX::MaxOf(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(modHVX::KleinererWert(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(modHVX::KleinererWert(-0.0, 0.0)));
    // The arguments may differ in type, and the result takes the common one: for 2 and 2.5 an int
    // result would be cut to 2 and fail the check.
    EXPECT_EQ(modHVX::MaxOf(3, 2), 3);
    EXPECT_EQ(modHVX::MaxOf(2, 2.5), 2.5);
    EXPECT_EQ(modHVX::KleinererWert(3, 2), 2);
    EXPECT_EQ(modHVX::KleinererWert(-1L, 2), -1L);
    EXPECT_EQ(modHVX::MaxOf(QStringLiteral("Elbe"), QStringLiteral("Weser")),
              QStringLiteral("Weser"));
}

// --- files -------------------------------------------------------------------------------

class FileHelperTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since path() is used from the next line on. A failed ASSERT
        // in here keeps the test body from running on a half-prepared folder. The contents "neu"
        // and "alt" differ so that a copy can later be told from an untouched target.
        helmtest::TempDirTest::SetUp();
        ASSERT_TRUE(helmtest::writeTextFile(path(QStringLiteral("quelle.mdb")), "neu"));
        ASSERT_TRUE(helmtest::writeTextFile(path(QStringLiteral("ziel.mdb")), "alt"));
        ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("Ordner")));
    }
};

TEST_F(FileHelperTest, FileAndFolderTests)
{
    EXPECT_TRUE(modHVX::FileExists(path(QStringLiteral("quelle.mdb"))));
    EXPECT_FALSE(modHVX::FileExists(path(QStringLiteral("Ordner"))));
    EXPECT_FALSE(modHVX::FileExists(path(QStringLiteral("fehlt.mdb"))));
    // An empty path counts as a file that does not exist.
    EXPECT_FALSE(modHVX::FileExists(QString()));
    EXPECT_TRUE(modHVX::DirExists(path(QStringLiteral("Ordner"))));
    // DirExists also answers true for a plain file, so it tells whether the name is taken at all.
    // FileExists is the stricter one and says no to a folder.
    EXPECT_TRUE(modHVX::DirExists(path(QStringLiteral("quelle.mdb"))));
    EXPECT_FALSE(modHVX::DirExists(path(QStringLiteral("fehlt"))));

    // A folder is refused and must still be there afterwards.
    EXPECT_FALSE(modHVX::DeleteFileIfExists(path(QStringLiteral("Ordner"))));
    EXPECT_TRUE(QDir(path(QStringLiteral("Ordner"))).exists());
    EXPECT_TRUE(modHVX::DeleteFileIfExists(path(QStringLiteral("ziel.mdb"))));
    // The result tells whether something was deleted, not whether the name is free now: the second
    // call finds nothing and returns false.
    EXPECT_FALSE(modHVX::DeleteFileIfExists(path(QStringLiteral("ziel.mdb"))));
}

TEST_F(FileHelperTest, CopyFileOver)
{
    struct Case {
        const char* what;
        const char* source;
        const char* target;
        bool overwrite;
        // True does not mean that bytes were copied. With overwrite off, an existing target stays
        // as it was and the call still reports success, as the first row shows.
        bool result;
        QByteArray targetAfter;  // empty: the target must not exist
    };
    // The source has to prove usable before an old target is given up: the row with a missing
    // source has overwrite on and still expects "alt" in ziel.mdb.
    const std::vector<Case> cases = {
        {"existing target without overwrite stays", "quelle.mdb", "ziel.mdb", false, true, "alt"},
        {"existing target with overwrite is replaced", "quelle.mdb", "ziel.mdb", true, true,
         "neu"},
        {"new target", "quelle.mdb", "neu.mdb", false, true, "neu"},
        {"missing source keeps the target", "fehlt.mdb", "ziel.mdb", true, false, "alt"},
        {"missing source, no target", "fehlt.mdb", "neu.mdb", false, false, ""},
        {"folder as source", "Ordner", "neu.mdb", true, false, ""},
        {"target in a missing folder", "quelle.mdb", "fehlt/neu.mdb", true, false, ""},
    };
    for (const Case& c : cases) {
        // Each row starts from the same state, because earlier rows overwrite ziel.mdb and create
        // neu.mdb. Otherwise the row that expects no target after a missing source would find the
        // neu.mdb of the "new target" row.
        QFile::remove(path(QStringLiteral("neu.mdb")));
        ASSERT_TRUE(helmtest::writeTextFile(path(QStringLiteral("ziel.mdb")), "alt"));
        const QString target = path(QString::fromUtf8(c.target));
        EXPECT_EQ(modHVX::CopyFileOver(path(QString::fromUtf8(c.source)), target, c.overwrite),
                  c.result)
            << c.what;
        // Because empty bytes stand for "no file", a row of this table cannot expect a target that
        // exists with zero length.
        if (c.targetAfter.isEmpty())
            EXPECT_FALSE(QFile::exists(target)) << c.what;
        else
            EXPECT_EQ(helmtest::readFileBytes(target), c.targetAfter) << c.what;
    }
}

// --- windows -----------------------------------------------------------------------------

TEST(Windows, CenterFormTruncatesHalvesTowardZero)
{
    // The expected places are offsets from this rectangle's top left corner, which need not be at
    // 0,0 when several screens are joined.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        int width;
        int height;
        bool besideMenu;
        int left;  // relative to the screen
        int top;
    };
    const int sw = screen.width();
    const int sh = screen.height();
    // Beside the menu the window is placed as if it were 150 pixels wider, 451 for 301, which
    // moves it about 75 to the left. On a screen 1920 wide, left is 1619 / 2 = 809 without the
    // menu and 1469 / 2 = 734 with it. C++ integer division drops the fraction towards zero, so
    // the last row's height gives -3 / 2 = -1.
    for (const Case c : {Case{301, 201, false, (sw - 301) / 2, (sh - 201) / 2},
                         Case{301, 201, true, (sw - 451) / 2, (sh - 201) / 2},
                         // Larger than the screen: -50.5 becomes -50, not -51.
                         Case{sw + 101, sh + 3, false, -50, -1}}) {
        QWidget w;
        w.resize(c.width, c.height);
        if (c.besideMenu)
            modHVX::CenterFormBesideMenu(&w);
        else
            modHVX::CenterForm(&w);
        EXPECT_EQ(w.pos(), screen.topLeft() + QPoint(c.left, c.top)) << c.width;
    }
}

TEST(Windows, FormMindestgroesse)
{
    // The result is true when the window already had the minimum in both directions, with equality
    // counting as enough. Otherwise it is false and just the side that falls short grows: 200 x
    // 500 with a minimum of 300 x 450 ends as 300 x 500, keeping its height.
    struct Case {
        QSize start;
        QSize minimum;
        bool result;
        QSize after;
    };
    for (const Case& c :
         {Case{{600, 500}, {300, 450}, true, {600, 500}},
          Case{{300, 450}, {300, 450}, true, {300, 450}},
          Case{{200, 500}, {300, 450}, false, {300, 500}},
          Case{{600, 100}, {550, 200}, false, {600, 200}},
          Case{{100, 100}, {550, 200}, false, {550, 200}}}) {
        QWidget w;
        w.resize(c.start);
        EXPECT_EQ(modHVX::FormMindestgroesse(&w, c.minimum.width(), c.minimum.height()),
                  c.result);
        EXPECT_EQ(w.size(), c.after);
    }
    // A minimised window keeps its size although 100 x 100 is below the minimum, and the answer is
    // false. A null window gives false as well.
    QWidget minimised;
    minimised.resize(100, 100);
    minimised.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(modHVX::FormMindestgroesse(&minimised, 300, 450));
    EXPECT_EQ(minimised.size(), QSize(100, 100));
    EXPECT_FALSE(modHVX::FormMindestgroesse(nullptr, 300, 450));
}

TEST(Windows, SafeSetFocusIgnoresControlsThatCannotTakeIt)
{
    modHVX::SafeSetFocus(nullptr);
    QWidget hidden;
    // A widget that was not shown cannot hold the focus, so the call must come back without
    // effect, as it must for null.
    modHVX::SafeSetFocus(&hidden);
    EXPECT_FALSE(hidden.hasFocus());
}

TEST(Windows, SetTopMostKeepsPlaceAndSizeAndShows)
{
    QWidget w;
    w.setGeometry(40, 50, 320, 240);
    // Qt hides a widget when its window flags change, so the helper has to show it again after
    // setting or clearing the flag. That is why visibility is checked after both calls.
    modHVX::SetTopMost(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().size(), QSize(320, 240));
    modHVX::SetTopMost(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().size(), QSize(320, 240));
    // A null window has to be tolerated.
    modHVX::SetTopMost(nullptr, true);
}

TEST(Windows, HourglassOnTwiceOffOnce)
{
    // Qt keeps override cursors on a stack, where two pushes need two pops. The helpers must act
    // as a plain switch instead: one HideHourglass has to undo both calls, or the wait cursor
    // would stay.
    modHVX::ShowHourglass();
    modHVX::ShowHourglass();
    // This is an ASSERT because the next line dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    modHVX::HideHourglass();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// --- timing ------------------------------------------------------------------------------

TEST(Timing, StopwatchAndTickCount)
{
    const qint64 start = modHVX::PerfCounterStart();
    modHVX::WaitPumping(30, QStringLiteral("Stopwatch"));
    const double seconds = modHVX::PerfSecondsSince(start);
    // The lower bound lies 5 ms under the requested 30 to allow for coarse timers. The upper one
    // is wide so that a busy machine does not fail the test.
    EXPECT_GE(seconds, 0.025);
    EXPECT_LT(seconds, 5.0);
    const qint32 t1 = modHVX::TickCount();
    modHVX::WaitPumping(30, QStringLiteral("Tick"));
    const qint32 t2 = modHVX::TickCount();
    // The tick count is a signed 32-bit number that can wrap, so the difference is taken unsigned
    // and then turned back. From 2147483640 to -2147483640 this yields 16, where signed
    // subtraction would overflow.
    EXPECT_GE(static_cast<qint32>(static_cast<quint32>(t2) - static_cast<quint32>(t1)), 25);
}

// Milliseconds since the clock started.
qint64 since(const QElapsedTimer& clock) { return clock.elapsed(); }

TEST(WaitPumping, ZeroOrNegativeReturnsAtOnce)
{
    QElapsedTimer clock;
    clock.start();
    modHVX::WaitPumping(0, QStringLiteral("Null"));
    // A negative time must count as no wait at all, not turn into a huge unsigned one.
    modHVX::WaitPumping(-500, QStringLiteral("Negativ"));
    EXPECT_LT(since(clock), 50);
}

TEST(WaitPumping, EventsRunDuringTheWait)
{
    bool fired = false;
    // The timer can fire only if the wait runs the event loop; a plain sleep would leave fired at
    // false.
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    modHVX::WaitPumping(150, QStringLiteral("Startup"));
    EXPECT_TRUE(fired);
    EXPECT_GE(since(clock), 140);
    EXPECT_LT(since(clock), 3000);
}

TEST(WaitPumping, SameLabelReturnsAtOnceAndIsFreeAgainAfterwards)
{
    // The value -1 marks that the inner wait has not run, so a timer that did not fire is not
    // mistaken for a quick return.
    qint64 innerMs = -1;
    // The timer fires from the event loop of the outer wait, so the inner call is made while the
    // label is still taken. It asks for 1000 ms and must be back within 50. The outer wait staying
    // under 900 ms confirms that those 1000 ms were not spent inside it.
    QTimer::singleShot(20, [&] {
        QElapsedTimer inner;
        inner.start();
        modHVX::WaitPumping(1000, QStringLiteral("ADO_Open_Recordset"));
        innerMs = inner.elapsed();
    });
    QElapsedTimer clock;
    clock.start();
    modHVX::WaitPumping(200, QStringLiteral("ADO_Open_Recordset"));
    const qint64 outerMs = since(clock);
    ASSERT_GE(innerMs, 0) << "the timer did not fire during the wait";
    EXPECT_LT(innerMs, 50);
    EXPECT_GE(outerMs, 190);
    EXPECT_LT(outerMs, 900);

    // The name is released when the wait ends: the next wait waits again.
    clock.restart();
    modHVX::WaitPumping(60, QStringLiteral("ADO_Open_Recordset"));
    EXPECT_GE(since(clock), 55);

    // Another module's wait of the same label is another wait.
    qint64 otherMs = -1;
    // The label and the third argument together identify a wait. This one begins about 10 ms into
    // the outer 200 ms and needs 60, so it fits inside and must last its full time.
    QTimer::singleShot(10, [&] {
        QElapsedTimer other;
        other.start();
        modHVX::WaitPumping(60, QStringLiteral("ADO_Open_Recordset"), QStringLiteral("ZRM3Kanal"));
        otherMs = other.elapsed();
    });
    modHVX::WaitPumping(200, QStringLiteral("ADO_Open_Recordset"));
    EXPECT_GE(otherMs, 55);
}

TEST(WaitPumping, AnotherLabelNestsAndEndsFirst)
{
    QElapsedTimer clock;
    clock.start();
    qint64 innerEnd = -1;
    // The inner wait starts at about 20 ms and ends at about 320. The outer one is due at 100 ms,
    // but it sits below the inner call on the stack and cannot return until that is done, so it
    // ends last.
    QTimer::singleShot(20, [&] {
        modHVX::WaitPumping(300, QStringLiteral("MainUnload2"));
        innerEnd = clock.elapsed();
    });
    modHVX::WaitPumping(100, QStringLiteral("MainUnload1"));
    const qint64 outerEnd = since(clock);
    ASSERT_GE(innerEnd, 0) << "the inner wait did not run";
    // This is 20 + 300 less 10 ms of tolerance.
    EXPECT_GE(innerEnd, 310);
    EXPECT_GE(outerEnd, innerEnd);
    EXPECT_LT(outerEnd, 3000);
}

// --- error log ---------------------------------------------------------------------------

TEST(ErrorLog, AppendsOneTabSeparatedLinePerCall)
{
    // The process id keeps test runs at the same time from writing into one log.
    const QString component =
        QStringLiteral("HelmTestLog%1").arg(QCoreApplication::applicationPid());
    const QString file = modHVX::LogFolder() + QLatin1Char('/') + component + QStringLiteral(".log");
    // The log is appended to, so lines left from an earlier run would come first and break the
    // pattern, which is anchored at the start.
    QFile::remove(file);
    modHVX::LogZeileSchreiben(component, QStringLiteral("frmKatalog.FillGrid"), -2147217900,
                              QStringLiteral("Datei nicht gefunden: Übung"));
    // Error number 0 and an empty text still get their fields, so the line ends in a tab before
    // the line break and keeps its four columns.
    modHVX::LogZeileSchreiben(component, QStringLiteral("clsKartenautomat.Init"), 0, QString());
    const QString text = QString::fromUtf8(helmtest::readFileBytes(file));
    QFile::remove(file);
    // The pattern checks the shape of the time stamp, not its value. The day is compared further
    // down, where yesterday is accepted too in case midnight passes between writing and checking.
    const QRegularExpression line(QStringLiteral(
        "^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\tfrmKatalog\\.FillGrid\\t-2147217900\\t"
        "Datei nicht gefunden: Übung\\r\\n"
        "\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\tclsKartenautomat\\.Init\\t0\\t\\r\\n$"));
    EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
    // The date is today's, day first.
    EXPECT_TRUE(text.startsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yy")))
                || text.startsWith(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yy"))));
}

// Entries of a folder (with subfolders when deep) whose names contain one of the words.
QStringList entriesNamed(const QString& folder, const QStringList& words, bool deep)
{
    QStringList out;
    // Hidden entries are included so that a stray dot file is found as well. A name that contains
    // two of the words is listed twice.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        for (const QString& w : words)
            if (it.fileName().contains(w))
                out << it.filePath();
    }
    return out;
}

// The list is static because a Qt message handler is a plain function and cannot carry state of
// its own.
QStringList& capturedQtMessages()
{
    static QStringList messages;
    return messages;
}

void captureQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedQtMessages() << text;
}

// A log file that cannot be opened is skipped: no message (neither a window nor a Qt message),
// no file anywhere else, and the caller goes on, also with later lines to a writable log.
TEST(ErrorLog, UnwritableLogIsIgnored)
{
    const QString folder = modHVX::LogFolder();
    const QString busy = QStringLiteral("HelmTestBusy%1").arg(QCoreApplication::applicationPid());
    // A folder cannot be opened as a file for writing, so this blocks the log whatever rights the
    // user has, even root.
    ASSERT_TRUE(QDir(folder).mkpath(busy + QStringLiteral(".log")));  // a folder by the log's name
    const QString good = QStringLiteral("HelmTestGood%1").arg(QCoreApplication::applicationPid());
    const QString goodFile = folder + QLatin1Char('/') + good + QStringLiteral(".log");
    QFile::remove(goodFile);
    // A message box would add a top-level widget, so the count before and after reveals one.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());

    capturedQtMessages().clear();
    // The handler is in place just for the two failing calls and is put back before the checks, so
    // that messages from elsewhere do not count.
    const QtMessageHandler previous = qInstallMessageHandler(captureQtMessage);
    const QString components[] = {QStringLiteral("fehlt/gibtsnicht"), busy};
    for (const QString& component : components)
        modHVX::LogZeileSchreiben(component, QStringLiteral("x"), 1, QStringLiteral("y"));
    qInstallMessageHandler(previous);

    EXPECT_TRUE(capturedQtMessages().isEmpty()) << capturedQtMessages().join('\n').toStdString();
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore);
    // Nothing written: no folder made for the missing one, no file beside or inside the
    // folder that blocks the log, nothing in the working folder.
    const QStringList words = {QStringLiteral("fehlt"), QStringLiteral("gibtsnicht"), busy};
    // The blocking folder is the one permitted hit. The search goes into subfolders, so a file
    // written inside it would show up too.
    EXPECT_EQ(entriesNamed(folder, words, true),
              QStringList{folder + QLatin1Char('/') + busy + QStringLiteral(".log")});
    EXPECT_TRUE(entriesNamed(QDir::currentPath(), words, false).isEmpty());

    // The earlier failures must leave nothing behind that stops a later line.
    modHVX::LogZeileSchreiben(good, QStringLiteral("danach"), 2, QStringLiteral("weiter"));
    const QString text = QString::fromUtf8(helmtest::readFileBytes(goodFile));
    QFile::remove(goodFile);
    QDir(folder).rmdir(busy + QStringLiteral(".log"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\tdanach\t2\tweiter\r\n"))) << text.toStdString();
}

}  // namespace
