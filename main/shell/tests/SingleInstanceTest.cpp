// One running copy: a second start hands over to the first and ends, also when the first does
// not answer; a lock that cannot be taken for another reason lets the program start.
#include "main/shell/QtStartupHost.h"
#include "main/shell/SingleInstance.h"
#include "support/AppTitle.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDataStream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace helmshell;

class SingleInstanceTest : public helmtest::TempDirTest {};

TEST_F(SingleInstanceTest, SecondCopyAsksTheFirstToComeToTheFrontAndEnds)
{
    SingleInstance first(path(), QStringLiteral("Helmstation"));
    ASSERT_TRUE(first.tryBecomeFirst());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    SingleInstance second(path(), QStringLiteral("Helmstation"));
    InstanceCheck check(second);
    EXPECT_TRUE(check.CheckPrevInstance());   // this copy ends
    EXPECT_TRUE(check.lastActivationAnswered());
    EXPECT_EQ(activated.count(), 1);
    EXPECT_FALSE(second.isFirst());

    // The first copy keeps running and answers again.
    SingleInstance third(path(), QStringLiteral("Helmstation"));
    EXPECT_FALSE(third.tryBecomeFirst());
    EXPECT_TRUE(third.activateRunning());
    EXPECT_EQ(activated.count(), 2);
}

TEST_F(SingleInstanceTest, FirstCopyGoesOnAndTheLockIsFreeAfterItEnds)
{
    {
        SingleInstance first(path(), QStringLiteral("Helmstation"));
        InstanceCheck check(first);
        EXPECT_FALSE(check.CheckPrevInstance());
        EXPECT_TRUE(first.isFirst());
    }
    SingleInstance next(path(), QStringLiteral("Helmstation"));
    EXPECT_TRUE(next.tryBecomeFirst());
}

TEST_F(SingleInstanceTest, SecondCopyEndsAlsoWhenTheRunningOneDoesNotAnswer)
{
    // A running copy that holds the lock but has no listening socket (hung or still starting).
    QLockFile held(path(QStringLiteral("Helmstation.lock")));
    ASSERT_TRUE(held.tryLock(0));
    SingleInstance second(path(), QStringLiteral("Helmstation"));
    InstanceCheck check(second);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(check.CheckPrevInstance());
    EXPECT_FALSE(check.lastActivationAnswered());
    EXPECT_LT(t.elapsed(), 10000);
}

TEST_F(SingleInstanceTest, LockOfACopyThatNoLongerRunsIsTakenOver)
{
    // A lock file left by a process that has ended (its number is not in use).
    ASSERT_TRUE(helmtest::writeTextFile(path(QStringLiteral("Helmstation.lock")),
                                        "4194000\nHelmstation\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    // A socket file left with it.
    ASSERT_TRUE(helmtest::writeTextFile(path(QStringLiteral("Helmstation.sock")), ""));
    SingleInstance first(path(), QStringLiteral("Helmstation"));
    EXPECT_TRUE(first.tryBecomeFirst());
    SingleInstance second(path(), QStringLiteral("Helmstation"));
    EXPECT_FALSE(second.tryBecomeFirst());
    EXPECT_TRUE(second.activateRunning());
}

}  // namespace

namespace {

QString logText()
{
    return QString::fromUtf8(helmtest::readFileBytes(modHVX::LogFolder() + QLatin1Char('/')
                                                     + modHVX::ApplTitle() + QStringLiteral(".log")));
}

// Only a lock held by a running copy ends the start; every other failure to take the lock
// lets the program start and logs why.
struct LockCase {
    const char* name;
    // Prepares the lock folder below the test folder and returns its path; may hold a lock.
    std::function<QString(const QString& base, std::unique_ptr<QLockFile>& held)> prepare;
    SingleInstance::Lock lock;
    bool programEnds;
    const char* reason;   // part of the logged reason; empty: nothing logged
    // The check runs as a user who may not write into the lock folder (as root: in a child
    // process that has given up root for the owner of the folder, "nobody").
    bool readOnlyFolder = false;
};

constexpr uid_t kNobody = 65534;

// What one start's check saw.
struct CheckOutcome {
    bool programEnds = false;
    SingleInstance::Lock lock = SingleInstance::Lock::Failed;
    bool isFirst = false;
    QString reason;
    QString log;
};

CheckOutcome runCheck(const QString& folder)
{
    SingleInstance instance(folder, QStringLiteral("Helmstation"));
    InstanceCheck check(instance);
    CheckOutcome o;
    o.programEnds = check.CheckPrevInstance();
    o.lock = check.lastLock();
    o.isFirst = instance.isFirst();
    o.reason = instance.failureReason();
    o.log = logText();
    return o;
}

// The same check in a child process of user "nobody", who owns the folder; its home (and so
// its log) is `home`. The outcome comes back through a pipe.
CheckOutcome runCheckAsNobody(const QString& folder, const QString& home)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        int rc = 1;
        if (::setenv("HOME", QFile::encodeName(home).constData(), 1) == 0 && ::setgid(kNobody) == 0
            && ::setuid(kNobody) == 0) {
            const CheckOutcome o = runCheck(folder);
            QByteArray out;
            QDataStream s(&out, QIODevice::WriteOnly);
            s << o.programEnds << static_cast<int>(o.lock) << o.isFirst << o.reason << o.log;
            rc = ::write(fds[1], out.constData(), static_cast<size_t>(out.size())) == out.size() ? 0 : 1;
        }
        ::_exit(rc);
    }
    ::close(fds[1]);
    QByteArray in;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        in.append(buf, static_cast<int>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    CheckOutcome o;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check as nobody failed";
    QDataStream s(in);
    int lock = 0;
    s >> o.programEnds >> lock >> o.isFirst >> o.reason >> o.log;
    o.lock = static_cast<SingleInstance::Lock>(lock);
    return o;
}

const LockCase kLockCases[] = {
    {"free folder",
     [](const QString& base, auto&) { return base + QStringLiteral("/neu"); },
     SingleInstance::Lock::First, false, ""},
    {"lock held by a running copy",
     [](const QString& base, std::unique_ptr<QLockFile>& held) {
         const QString dir = base + QStringLiteral("/laeuft");
         SingleInstance::PrepareLockFolder(dir, ::getuid(), nullptr);
         held = std::make_unique<QLockFile>(dir + QStringLiteral("/Helmstation.lock"));
         held->tryLock(0);
         return dir;
     },
     SingleInstance::Lock::Running, true, ""},
    {"lock left by a copy that ended",
     [](const QString& base, auto&) {
         const QString dir = base + QStringLiteral("/alt");
         SingleInstance::PrepareLockFolder(dir, ::getuid(), nullptr);
         helmtest::writeTextFile(dir + QStringLiteral("/Helmstation.lock"),
                                 "4194000\nHelmstation\n" + QSysInfo::machineHostName().toUtf8() + "\n");
         return dir;
     },
     SingleInstance::Lock::First, false, ""},
    {"folder cannot be made (a file in its way)",
     [](const QString& base, auto&) {
         helmtest::writeTextFile(base + QStringLiteral("/datei"), "x");
         return base + QStringLiteral("/datei/sperre");
     },
     SingleInstance::Lock::Failed, false, "lässt sich nicht anlegen"},
    {"lock folder is a file",
     [](const QString& base, auto&) {
         helmtest::writeTextFile(base + QStringLiteral("/sperrdatei"), "x");
         return base + QStringLiteral("/sperrdatei");
     },
     SingleInstance::Lock::Failed, false, "ist kein Ordner"},
    {"lock file cannot be written (a folder in its place)",
     [](const QString& base, auto&) {
         const QString dir = base + QStringLiteral("/blockiert");
         SingleInstance::PrepareLockFolder(dir, ::getuid(), nullptr);
         QDir().mkpath(dir + QStringLiteral("/Helmstation.lock/inhalt"));
         return dir;
     },
     SingleInstance::Lock::Failed, false, "Helmstation.lock"},
    {"lock left by a copy that ended, in a folder this user cannot write",
     [](const QString& base, auto&) {
         const QString dir = base + QStringLiteral("/schreibgeschuetzt");
         SingleInstance::PrepareLockFolder(dir, ::getuid(), nullptr);
         helmtest::writeTextFile(dir + QStringLiteral("/Helmstation.lock"),
                                 "4194000\nHelmstation\n" + QSysInfo::machineHostName().toUtf8() + "\n");
         QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return dir;
     },
     SingleInstance::Lock::Failed, false, "stammt von einem beendeten Programm (Prozess 4194000)", true},
};

TEST_F(SingleInstanceTest, OnlyARunningCopyEndsTheStart)
{
    for (const LockCase& c : kLockCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QLockFile> held;
        const QString folder = c.prepare(path(), held);
        CheckOutcome o;
        if (c.readOnlyFolder && ::getuid() == 0) {
            // Root writes everywhere: the folder goes to nobody, who runs the check.
            const QString home = path(QStringLiteral("nobody-home"));
            ASSERT_TRUE(QDir().mkpath(home));
            for (const QString& p : {folder, folder + QStringLiteral("/Helmstation.lock"), home})
                ASSERT_EQ(::chown(QFile::encodeName(p).constData(), kNobody, kNobody), 0);
            ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions(0x7755)));
            o = runCheckAsNobody(folder, home);
        } else {
            o = runCheck(folder);
        }
        EXPECT_EQ(o.programEnds, c.programEnds);
        EXPECT_EQ(o.lock, c.lock);
        EXPECT_EQ(o.isFirst, c.lock == SingleInstance::Lock::First);
        if (*c.reason) {
            EXPECT_TRUE(o.reason.contains(QString::fromUtf8(c.reason))) << o.reason.toStdString();
            EXPECT_TRUE(o.log.contains(QStringLiteral("Das Programm startet trotzdem")));
            EXPECT_TRUE(o.log.contains(o.reason)) << o.log.toStdString();
        } else {
            EXPECT_TRUE(o.reason.isEmpty()) << o.reason.toStdString();
        }
        if (c.readOnlyFolder) {
            // The left lock is still there (nothing could replace it), and nothing said that
            // another copy runs.
            EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Helmstation.lock")));
            EXPECT_FALSE(o.log.contains(QStringLiteral("antwortet nicht")));
            QFile::setPermissions(folder, QFileDevice::Permissions(0x7700));
        }
    }
}

TEST_F(SingleInstanceTest, LockFolderIsTheUsersOwn)
{
    // Made for its owner only; a folder of ours with wider access is narrowed.
    const QString made = path(QStringLiteral("eigener"));
    ASSERT_TRUE(SingleInstance::PrepareLockFolder(made, ::getuid(), nullptr));
    EXPECT_EQ(QFileInfo(made).permissions().toInt() & 0x0077, 0);
    const QString open = path(QStringLiteral("offen"));
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(SingleInstance::PrepareLockFolder(open, ::getuid(), nullptr));
    EXPECT_EQ(QFileInfo(open).permissions().toInt() & 0x0077, 0);

    // A folder that belongs to someone else is refused, whoever may write into it.
    QString reason;
    EXPECT_FALSE(SingleInstance::PrepareLockFolder(made, ::getuid() + 1, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("gehört einem anderen Benutzer"))) << reason.toStdString();
    // A link in the folder's place (to a folder of ours) is no lock folder either.
    ASSERT_TRUE(QFile::link(made, path(QStringLiteral("link"))));
    EXPECT_FALSE(SingleInstance::PrepareLockFolder(path(QStringLiteral("link")), ::getuid(), &reason));
}

}  // namespace
