// The data archive on a fixture data folder with a fixed clock: archive, the same second twice,
// an empty data folder, cancelled copies, loading back with the replace question, read-only
// files, the comparison of folders, and the archive window itself.
#include "main/shell/DatenArchiv.h"
#include "main/shell/frmArchiv.h"
#include "support/controls/ucZRMButton.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "config/testing/CfgTestFixture.h"
#include "support/controls/VolumeFolderView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

using namespace shelltest;

namespace {

// Creates or truncates the file, so a second call for the same path replaces its content. The
// folder must exist already. ASSERT_TRUE leaves only this helper when the open fails: the failure
// is recorded, but the calling test runs on.
void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Gives the marker "<missing>" when the file cannot be opened, so a comparison tells a file that
// is not there from an empty one.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Drives DatenArchiv through hooks instead of a real clock, message box, progress window and
// replace question. The hooks capture this and read clock, cancelAt and replace when they are
// called, so a test may change these between two runs of the same DatenArchiv; what was reported
// or asked collects in messages and asked until the test clears it.
class DatenArchivTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        QDir().mkpath(root + "/Nord");
        write(root + "/Nord/wp.db", "wegpunkte");
        write(root + "/Nord/routen.db", "routen");
        hooks.now = [this] { return clock; };
        // A message is kept as its number, followed by a colon and the argument if there is one:
        // 98 with a path becomes "98:<path>", 99 without an argument just "99".
        hooks.message = [this](int nr, const QString& arg) {
            messages << (arg.isEmpty() ? QString::number(nr) : QStringLiteral("%1:%2").arg(nr).arg(arg));
        };
        // Returning false cancels. With cancelAt = 1 a call with done = 0 goes on and one with
        // done = 1 stops; a negative cancelAt never stops a run.
        hooks.progress = [this](int done, int, const QString&) { return cancelAt < 0 || done < cancelAt; };
        hooks.askReplace = [this](const QString& file) {
            asked << file;
            return replace;
        };
    }
    // Hands over the hooks as they are at this moment, so a test that needs a further one, such as
    // replaceFile, sets it before calling this.
    DatenArchiv archiv() { return DatenArchiv(&automat, root, QStringLiteral("Nord"), hooks); }
    // Picks the ChangeDatabaseState calls out of everything the recorder holds, in their order, so
    // the tests can check the false/true pair around each run without depending on other calls.
    QStringList dbStates()
    {
        QStringList s;
        for (const QString& c : rec.calls)
            if (c.startsWith(QLatin1String("ChangeDatabaseState")))
                s << c;
        return s;
    }

    QTemporaryDir tmp;
    QString root;
    Recorder rec;
    // Built from rec, which must stay declared above it: members are initialised in the order of
    // their declaration.
    FakeKartenautomat automat{rec};
    DatenArchiv::Hooks hooks;
    QDateTime clock{QDate(2024, 5, 17), QTime(14, 30, 5)};
    QStringList messages;
    QStringList asked;
    int cancelAt = -1;
    DatenArchiv::Replace replace = DatenArchiv::Replace::Yes;
};

TEST_F(DatenArchivTest, ArchiveIntoATimeStampedFolderAndTheSameSecondTwice)
{
    DatenArchiv a = archiv();
    EXPECT_EQ(a.archiveRoot(), QDir::cleanPath(root));   // no "Archiv" folder: the data root
    QDir().mkpath(root + "/Archiv");
    EXPECT_EQ(a.archiveRoot(), QDir::cleanPath(root + "/Archiv"));
    QString pfad;
    ASSERT_TRUE(a.ArchiveData(a.archiveRoot(), pfad));
    // The folder name is the data folder's name followed by the clock as yyMMdd_HHmmss: 17 May
    // 2024, 14:30:05 gives Nord240517_143005.
    EXPECT_EQ(pfad, QDir::cleanPath(root + "/Archiv/Nord240517_143005"));
    EXPECT_EQ(read(pfad + "/wp.db"), "wegpunkte");
    EXPECT_EQ(read(pfad + "/routen.db"), "routen");
    EXPECT_EQ(messages, QStringList{"98:" + QDir::toNativeSeparators(pfad)});
    EXPECT_EQ(dbStates(), QStringList({"ChangeDatabaseState(false)", "ChangeDatabaseState(true)"}));

    // The same second again: refused, the first archive stays as it was.
    write(root + "/Nord/wp.db", "geaendert");
    messages.clear();
    EXPECT_FALSE(a.ArchiveData(a.archiveRoot(), pfad));
    EXPECT_EQ(messages, QStringList{"99"});
    EXPECT_EQ(read(root + "/Archiv/Nord240517_143005/wp.db"), "wegpunkte");
    // Two calls from the first run and two from the refused one: a refusal goes through the
    // database switch as well.
    EXPECT_EQ(dbStates().size(), 4);
    // One second later the name ends in 143006 and is free again, so the changed wp.db goes into
    // an archive of its own.
    clock = clock.addSecs(1);
    messages.clear();
    EXPECT_TRUE(a.ArchiveData(a.archiveRoot(), pfad));
    EXPECT_EQ(read(root + "/Archiv/Nord240517_143006/wp.db"), "geaendert");
}

TEST_F(DatenArchivTest, EmptyOrCancelledArchivesAreReportedAndLeaveNoFolder)
{
    // SetUp has filled the folder with two files; it is removed and made anew to get one that
    // exists but is empty.
    QDir(root + "/Nord").removeRecursively();
    QDir().mkpath(root + "/Nord");
    DatenArchiv a = archiv();
    QString pfad;
    EXPECT_FALSE(a.ArchiveData(root, pfad));
    EXPECT_EQ(messages, QStringList{"103:" + QDir::toNativeSeparators(QDir::cleanPath(root + "/Nord"))});
    EXPECT_FALSE(QFileInfo::exists(pfad));

    write(root + "/Nord/a.db", "a");
    write(root + "/Nord/b.db", "b");
    // With two files to copy, the progress call with done = 1 stops the run part way. The folder
    // begun for the archive must then be gone again.
    cancelAt = 1;
    messages.clear();
    EXPECT_FALSE(a.ArchiveData(root, pfad));
    EXPECT_EQ(messages, QStringList{"106"});
    EXPECT_FALSE(QFileInfo::exists(pfad));
    // Both runs fail, one for want of files and one by the cancel, and still each false is
    // followed by its true: the database must not stay switched off after a failure.
    EXPECT_EQ(dbStates(), QStringList({"ChangeDatabaseState(false)", "ChangeDatabaseState(true)",
                                       "ChangeDatabaseState(false)", "ChangeDatabaseState(true)"}));
}

TEST_F(DatenArchivTest, LoadAsksBeforeReplacingAndMakesFilesWritable)
{
    const QString arch = root + "/Nord240101_000000";
    QDir().mkpath(arch);
    write(arch + "/wp.db", "alt-wegpunkte");
    write(arch + "/neu.db", "neu");
    // Read-only in the archive, as a copy that keeps the permissions would leave it in the data
    // folder too; the check with isWritable below rules that out.
    QFile::setPermissions(arch + "/neu.db", QFileDevice::ReadOwner);
    write(root + "/Nord/eigen.db", "bleibt");
    DatenArchiv a = archiv();
    ASSERT_TRUE(a.LoadArchive(arch));
    // Only wp.db is on both sides. neu.db is new to the data folder, and eigen.db and routen.db
    // are not in the archive, so one question is all that may come.
    EXPECT_EQ(asked, QStringList{"wp.db"});
    EXPECT_EQ(read(root + "/Nord/wp.db"), "alt-wegpunkte");
    EXPECT_EQ(read(root + "/Nord/neu.db"), "neu");
    EXPECT_EQ(read(root + "/Nord/eigen.db"), "bleibt");
    EXPECT_TRUE(QFileInfo(root + "/Nord/neu.db").isWritable());
    EXPECT_EQ(messages, QStringList{"101:" + QDir::toNativeSeparators(arch)});
    // Nord.laden beside the data folder must not outlast the load, neither here nor after a
    // cancelled one.
    EXPECT_FALSE(QFileInfo::exists(root + "/Nord.laden"));
    EXPECT_EQ(dbStates(), QStringList({"ChangeDatabaseState(false)", "ChangeDatabaseState(true)"}));

    // "No" keeps the file of the data base.
    write(arch + "/wp.db", "noch-aelter");
    replace = DatenArchiv::Replace::No;
    messages.clear();
    // "No" decides about one file and does not cancel: the load still counts as done.
    ASSERT_TRUE(a.LoadArchive(arch));
    EXPECT_EQ(read(root + "/Nord/wp.db"), "alt-wegpunkte");
}

TEST_F(DatenArchivTest, ACancelledOrImpossibleLoadLeavesTheDataFolderAsItWas)
{
    const QString arch = root + "/Nord240101_000000";
    QDir().mkpath(arch);
    write(arch + "/a.db", "a");
    // The one name the data folder holds already, so the replace question comes up for it. a.db
    // and z.db are new and would show in the list of names if a cancelled load had let them in.
    write(arch + "/routen.db", "archiv-routen");
    write(arch + "/z.db", "z");
    DatenArchiv a = archiv();
    // Reads the folder anew at each call; files keeps the names from before the first load for
    // comparison.
    const auto before = [&] { return QDir(root + "/Nord").entryList(QDir::Files); };
    const QStringList files = before();

    struct Case {
        const char* name;
        int cancelAt;
        DatenArchiv::Replace answer;
    };
    // The first case stops in the progress hook at done = 2 of three files and would answer Yes to
    // the question; the second lets the progress run and stops at the question. Both must end in
    // message 107 with the data folder unchanged.
    for (const Case& c : {Case{"progress cancelled", 2, DatenArchiv::Replace::Yes},
                          Case{"replace question cancelled", -1, DatenArchiv::Replace::Cancel}}) {
        SCOPED_TRACE(c.name);
        cancelAt = c.cancelAt;
        replace = c.answer;
        messages.clear();
        EXPECT_FALSE(a.LoadArchive(arch));
        EXPECT_EQ(messages, QStringList{"107"});
        EXPECT_EQ(before(), files);
        EXPECT_EQ(read(root + "/Nord/routen.db"), "routen");
        EXPECT_FALSE(QFileInfo::exists(root + "/Nord/a.db"));
        EXPECT_FALSE(QFileInfo::exists(root + "/Nord.laden"));
    }
    cancelAt = -1;
    messages.clear();
    EXPECT_FALSE(a.LoadArchive(root + "/gibtsnicht"));
    QDir().mkpath(root + "/leer");
    EXPECT_FALSE(a.LoadArchive(root + "/leer"));
    // A folder that does not exist gives 102, one that exists but is empty gives 103 with its
    // path. The messages are not cleared between the two loads, so the list also proves their
    // order.
    EXPECT_EQ(messages, QStringList({"102", "103:" + QDir::toNativeSeparators(root + "/leer")}));
}

// Every file (name and bytes) of a folder, and what lies beside it.
QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> m;
    // Hidden entries and folders are listed too, so a leftover of any kind shows up. A folder
    // cannot be read as a file and enters the map with the "<missing>" marker.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        m[name] = read(folder + QLatin1Char('/') + name);
    return m;
}

// A load that fails while the files go in, at each file in turn: afterwards the data folder is
// exactly the old one; without a failure exactly the new one. Nothing is left beside it.
TEST_F(DatenArchivTest, AFailureWhileTheFilesGoInPutsBackWhatWasMoved)
{
    const QString arch = root + "/Archiv/Nord240101_000000";
    QDir().mkpath(arch);
    write(arch + "/a.db", "archiv-a");               // new
    write(arch + "/routen.db", "archiv-routen");     // replaces
    write(arch + "/wp.db", "archiv-wegpunkte");      // replaces
    write(arch + "/z.db", "archiv-z");               // new
    write(root + "/Nord/eigen.db", "bleibt");        // not in the archive
    const QMap<QString, QByteArray> old = contents(root + "/Nord");
    // The expected result is the old content with the archive laid over it: eigen.db stays,
    // routen.db and wp.db take the archive's bytes, a.db and z.db are added, five files in all.
    QMap<QString, QByteArray> loaded = old;
    for (const QString& name : QDir(arch).entryList(QDir::Files))
        loaded[name] = read(arch + QLatin1Char('/') + name);
    // Taken before the first load, so anything a load leaves beside the data folder makes the
    // later comparisons fail.
    const QStringList beside = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The question must not stop a file here; the only failures are those the replaceFile hook
    // makes.
    replace = DatenArchiv::Replace::YesAll;

    int call = 0;
    int failAt = -1;
    QStringList tried;
    // Does the move itself unless this is the call chosen to fail. call++ compares the count
    // before raising it: with failAt = 2 the files 0 and 1 are moved and the third is refused,
    // while -1 matches no call. The three variables are captured by reference, so the test steers
    // the hook from outside.
    hooks.replaceFile = [&](const QString& from, const QString& to) {
        tried << QFileInfo(to).fileName();
        if (call++ == failAt)
            return false;
        // On POSIX std::rename replaces an existing target, which routen.db and wp.db need;
        // QFile::rename would refuse.
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    // The loop variable is the very failAt the hook reads. Each round must restore the old state,
    // which is also the starting point of the next one.
    for (failAt = 0; failAt < 4; ++failAt) {
        SCOPED_TRACE(testing::Message() << "failure at file " << failAt);
        call = 0;
        tried.clear();
        messages.clear();
        DatenArchiv a = archiv();
        EXPECT_FALSE(a.LoadArchive(arch));
        // The load stops at the first refusal, and the files are put back without this hook:
        // failAt = 2 gives three tries, not more.
        EXPECT_EQ(tried.size(), failAt + 1);
        EXPECT_EQ(messages, QStringList{"102"});
        EXPECT_EQ(contents(root + "/Nord"), old);
        EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
    }
    failAt = -1;
    messages.clear();
    DatenArchiv a = archiv();
    EXPECT_TRUE(a.LoadArchive(arch));
    // tried was not cleared after the loop, so it still holds the four names of the last failing
    // round before these four; mid takes the last four, which also fixes the order in which the
    // files go in.
    EXPECT_EQ(tried.mid(tried.size() - 4), QStringList({"a.db", "routen.db", "wp.db", "z.db"}));
    EXPECT_EQ(contents(root + "/Nord"), loaded);
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
}

TEST_F(DatenArchivTest, SameFolderComparesCanonicalPaths)
{
    EXPECT_TRUE(DatenArchiv::SameFolder(root + "/Nord", root + "/Nord/"));
    // Archiv is not created in this test, so the ".." has to be worked out without that folder
    // being on the disk.
    EXPECT_TRUE(DatenArchiv::SameFolder(root + "/Nord", root + "/Archiv/../Nord"));
    // A symbolic link has a different path text but the same target, so comparing cleaned texts
    // would not be enough.
    ASSERT_TRUE(QFile::link(root + "/Nord", root + "/Verweis"));
    EXPECT_TRUE(DatenArchiv::SameFolder(root + "/Nord", root + "/Verweis"));
    EXPECT_FALSE(DatenArchiv::SameFolder(root + "/Nord", root));
}

class ArchivWindowTest : public MainWindowFixture {};

TEST_F(ArchivWindowTest, ModesSetTheSidesAndTheSameFolderIsRefused)
{
    start();
    clsZRM3Cfg& cfg = *win->state.objConfig;
    const QString data = QDir::cleanPath(cfg.ApplDaten_Pfad() + "/Nord");
    QDir().mkpath(data);
    write(data + "/wp.db", "x");
    Recorder r;
    FakeKartenautomat automat{r};
    frmArchiv dlg(cfg, &automat);
    QStringList messages;
    dlg.Init(QStringLiteral("Nordsee"), QStringLiteral("Nord"), QStringLiteral("A"));
    dlg.hooks.message = [&](int nr, const QString&) { messages << QString::number(nr); };
    dlg.hooks.now = [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5)); };
    // Mode "A" fixes the source on the data folder and offers its parent as the target, which the
    // user may change.
    EXPECT_EQ(dlg.von->path(), data);
    EXPECT_EQ(dlg.nach->path(), QDir::cleanPath(cfg.ApplDaten_Pfad()));
    EXPECT_EQ(dlg.cmdStart->FontSize(), dlg.cmdCancel->FontSize());   // one font for both
    EXPECT_FALSE(dlg.von->isEnabled());
    EXPECT_TRUE(dlg.nach->isEnabled());
    // Names the data folder itself by a detour, so the refusal with 529 cannot rest on comparing
    // the texts of the paths.
    dlg.nach->setPath(data + "/../Nord");
    dlg.cmdStart_Click();
    EXPECT_EQ(messages, QStringList{"529"});
    EXPECT_TRUE(r.calls.isEmpty());   // nothing copied, the database untouched
    dlg.nach->setPath(cfg.ApplDaten_Pfad());
    dlg.cmdStart_Click();
    EXPECT_EQ(messages.last(), QStringLiteral("98"));
    EXPECT_TRUE(QFileInfo::exists(cfg.ApplDaten_Pfad() + "/Nord240517_143005/wp.db"));

    // Saves a picture only when HELM_SHOTS names a folder; the window is shown for that alone, and
    // the checks do not depend on it.
    const QString dir = qEnvironmentVariable("HELM_SHOTS");
    if (!dir.isEmpty()) {
        dlg.show();
        QApplication::processEvents();
        dlg.grab().save(dir + "/frmArchiv.png");
    }
    // A second Init on the same window turns the sides round: mode "L" fixes the target on the
    // data folder and frees the source.
    dlg.Init(QStringLiteral("Nordsee"), QStringLiteral("Nord"), QStringLiteral("L"));
    EXPECT_EQ(dlg.nach->path(), data);
    EXPECT_TRUE(dlg.von->isEnabled());
    EXPECT_FALSE(dlg.nach->isEnabled());
}

}  // namespace

namespace {

// The archive window in the edition that has it (its grey theme, whose buttons draw a raised
// frame): "Zurück" is as large as its face, and each side shows its chosen folder, whose long
// name stands whole in view, also on the greyed side that cannot be scrolled.
class ArchivFensterAusgabe1 : public cfgtest::CfgFixture {};

TEST_F(ArchivFensterAusgabe1, ZurueckOhneLeerenRahmenUndDieOrdnerGanzImBlick)
{
    ASSERT_TRUE(initConfig(1)) << messageLog().toStdString();
    const QString data = QDir::cleanPath(cfg->ApplDaten_Pfad() + "/NOK261228_061401");
    QDir().mkpath(data);
    Recorder r;
    FakeKartenautomat automat{r};
    const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
    ASSERT_FALSE(face.isNull());
    for (const char* modus : {"A", "L"}) {
        SCOPED_TRACE(modus);
        frmArchiv dlg(*cfg, &automat);
        dlg.Init(QStringLiteral("NOK"), QStringLiteral("NOK261228_061401"), QString::fromLatin1(modus));
        dlg.show();
        EXPECT_EQ(dlg.cmdCancel->size(), face.size());
        // QRect::right() is x + width - 1, so 631 is the last column of pixels the button covers.
        EXPECT_EQ(dlg.cmdCancel->geometry().right(), 631) << "at the right edge of its place";
        // True once the chosen folder is the current row, its siblings are loaded, and the row
        // lies inside the viewport from top to bottom. The width is measured from the name's own
        // text, since the row's rectangle does not tell whether the name fits.
        const auto ganz = [](helmui::VolumeFolderView* v) {
            const QModelIndex i = v->folderModel()->index(v->path());
            QTreeView* t = v->folderTree();
            const QRect rr = t->visualRect(i);
            const int breite = t->fontMetrics().horizontalAdvance(v->folderModel()->fileName(i));
            return i.isValid() && t->currentIndex() == i && v->folderModel()->rowCount(i.parent()) > 0
                && rr.top() >= 0 && rr.bottom() < t->viewport()->height() && rr.left() >= 0
                && rr.left() + breite < t->viewport()->width();
        };
        // QFileSystemModel reads folders in the background, so the trees fill only while events
        // run. qWaitFor keeps them running and returns as soon as both sides fit, at the latest
        // after 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ganz(dlg.von) && ganz(dlg.nach); }, 20000))
            << "a chosen folder is not whole in view";
        const QString dir = qEnvironmentVariable("HELM_SHOTS");
        if (!dir.isEmpty())
            dlg.grab().save(dir + QStringLiteral("/frmArchiv-1-%1.png").arg(QLatin1String(modus)));
    }
}

// Loading an archive over a file that is there already: the replace question belongs to the
// progress window, which is shown then (it shows itself on a timer of its own, and would come
// up over a question that belonged to the archive window), and takes the answer.
TEST_F(ArchivFensterAusgabe1, DieErsetzenFrageLiegtVorDemFortschritt)
{
    ASSERT_TRUE(initConfig(1)) << messageLog().toStdString();
    const QString data = QDir::cleanPath(cfg->ApplDaten_Pfad() + "/Nord");
    const QString archiv = QDir::cleanPath(cfg->ApplDaten_Pfad() + "/Nord240517_143005");
    QDir().mkpath(data);
    QDir().mkpath(archiv);
    write(data + "/wp.db", "alt");
    write(archiv + "/wp.db", "neu");
    Recorder r;
    FakeKartenautomat automat{r};
    frmArchiv dlg(*cfg, &automat);
    dlg.Init(QStringLiteral("Nordsee"), QStringLiteral("Nord"), QStringLiteral("L"));
    QStringList messages;
    dlg.hooks.message = [&](int nr, const QString&) { messages << QString::number(nr); };
    dlg.show();
    dlg.von->setPath(archiv);

    // Stays empty until the question has been seen, which keeps "no question came" apart from a
    // question without a parent, noted as "<keins>".
    std::optional<QString> frageEltern;   // the object name of the question's parent
    bool fortschrittSichtbar = false;
    QTimer antwort;
    // Runs inside the event loop of the open question, because cmdStart_Click does not return
    // before the answer. Other modal windows are passed over by their object name. Parent and
    // visibility are noted before the click, as the progress window is gone once the run ends.
    QObject::connect(&antwort, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("ErsetzenFrage"))
            return;
        frageEltern = box->parentWidget() ? box->parentWidget()->objectName() : QStringLiteral("<keins>");
        fortschrittSichtbar = dlg.fortschritt() && dlg.fortschritt()->isVisible();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QLatin1String("&Ja"))
                b->click();
    });
    // Started before the click and repeated every 20 ms, since the moment the question appears is
    // not known.
    antwort.start(20);
    dlg.cmdStart_Click();
    antwort.stop();
    // Must stop the test here: the next line dereferences the optional.
    ASSERT_TRUE(frageEltern) << "no replace question";
    EXPECT_EQ(*frageEltern, QStringLiteral("Fortschritt")) << "the question belongs to the progress window";
    EXPECT_TRUE(fortschrittSichtbar);
    EXPECT_EQ(messages, QStringList{"101"});
    EXPECT_EQ(read(data + "/wp.db"), QByteArray("neu"));
    EXPECT_EQ(dlg.fortschritt(), nullptr) << "the progress window is gone after the run";
}

}  // namespace
