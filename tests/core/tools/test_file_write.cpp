/*
 * Checks how parts of bytes reach a file and how a failure comes back. Paths that cannot be
 * written go through both entry points: write_file returns the reason as an optional text,
 * write_file_or_throw puts the same reason into a FileWriteError. The second test overwrites an
 * existing file and reads it back.
 */
#include "core/tools/FileWrite.h"

#include "core/tools/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Qt said "Unknown error" for most of these.
TEST(FileWrite, AFailedWriteGivesTheSystemsReason)
{
    QTemporaryDir dir;
    QFile regular(dir.filePath(QStringLiteral("regular")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    const QString read_only = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(read_only));
    ASSERT_TRUE(QFile::setPermissions(read_only, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Permissions do not stop root; sysfs refuses new files to root as well.
    const QString denied
        = ::geteuid() == 0 ? QStringLiteral("/sys/tavelo-test.txt") : read_only + QStringLiteral("/file.txt");
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("/dev/full"), QStringLiteral("No space left on device") },
        { regular.fileName() + QStringLiteral("/sub/file.txt"), QStringLiteral("Not a directory") },
        { denied, QStringLiteral("Permission denied") },
        { dir.path(), QStringLiteral("Is a directory") },
    };
    for (const auto& [path, reason] : cases) {
        // 70000 bytes test a large write after a short first part. The call below sends a single
        // byte, so on /dev/full the failure must be reported even for data small enough to wait in
        // a buffer.
        EXPECT_EQ(write_file(path, { QByteArray("head\n"), QByteArray(70000, 'x') }), reason) << path.toStdString();
        try {
            write_file_or_throw(path, { QByteArray("x") });
            ADD_FAILURE() << path.toStdString() << " written";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Cannot write '%1': %2").arg(path, reason));
            EXPECT_EQ(error.reason(), reason);
        }
    }
}

TEST(FileWrite, WritesThePartsInOrderOverTheOldContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a longer old content");
    old.close();
    // The old content is 20 bytes and the new 7, so leftovers would show up behind "two". The
    // empty part in the middle must neither end the write nor count as an error.
    EXPECT_EQ(write_file(path, { QByteArray("one "), QByteArray(), QByteArray("two") }), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one two"));
}

}
