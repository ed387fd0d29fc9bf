/*
 * Checks the default program title and that the log folder exists as a writable folder.
 */
#include "support/AppTitle.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(AppTitle, DefaultsToProgramTitleAndLogFolderIsWritable)
{
    EXPECT_EQ(modHVX::ApplTitle(), QStringLiteral("ZRM-Navigation"));
    const QFileInfo log(modHVX::LogFolder());
    EXPECT_TRUE(log.isDir());
    EXPECT_TRUE(log.isWritable());
}
