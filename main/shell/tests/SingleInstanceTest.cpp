// One running copy: a second start hands over to the first and ends, also when the first does
// not answer.
#include "main/shell/QtStartupHost.h"
#include "main/shell/SingleInstance.h"
#include "testing/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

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
