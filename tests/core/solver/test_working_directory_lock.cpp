#include "core/solver/WorkingDirectoryLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A run window and a script of one program hold the same way as two programs.
TEST(WorkingDirectoryLock, OneHolderAtATimeAndFreeOnceItEnds)
{
    QTemporaryDir dir;
    // Held by pointer so that the test can end this lock early with reset, while the refused
    // second one still exists.
    auto first = std::make_unique<WorkingDirectoryLock>(dir.path());
    ASSERT_TRUE(first->held()) << first->error().toStdString();
    EXPECT_TRUE(first->error().isEmpty());

    const WorkingDirectoryLock second(dir.path());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.busy());
    EXPECT_EQ(second.error(),
        QStringLiteral("The working directory '%1' is in use by another export or run: try again once it has ended")
            .arg(dir.path()));

    first.reset();
    const WorkingDirectoryLock third(dir.path());
    EXPECT_TRUE(third.held());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "the lock is no file of the export";
}

// A missing directory is made; one that cannot be made says why (here a
// file stands where a folder should), not that the lock failed.
TEST(WorkingDirectoryLock, ADirectoryThatCannotBeMadeSaysWhyAndIsNotBusy)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing/deeper"));
    EXPECT_TRUE(WorkingDirectoryLock(missing).held());
    QFile in_the_way(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();
    const QString impossible = dir.filePath(QStringLiteral("file/sub"));
    const WorkingDirectoryLock lock(impossible);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.busy());
    EXPECT_EQ(lock.error(), QStringLiteral("Cannot create the working directory '%1': Not a directory").arg(impossible));
}

}
