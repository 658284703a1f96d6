/*
 * Checks that paths are opened and read only when they are regular files. Each special kind from
 * the support header is refused by the path check and by the open call, then a plain file is
 * opened and read whole. The last test covers the line reader built for text files.
 */
#include "support/NotRegularFiles.h"

#include "core/tools/RegularFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RegularFile, OnlyARegularFileOpensAndReadsUpToItsSize)
{
    QTemporaryDir dir;
    for (const NotRegularFile& kind : not_regular_files()) {
        const QString path = dir.filePath(QString::fromLatin1(kind.what));
        ASSERT_TRUE(kind.make(path)) << kind.what;
        EXPECT_EQ(not_regular_file(path), QStringLiteral("it is not a regular file")) << kind.what;
        // Opening a FIFO for reading normally blocks until a writer appears, so the time limit
        // turns a hang into a failure.
        within_seconds(10, kind.what, [&] {
            QFile file(path);
            EXPECT_EQ(open_regular_file(file), QStringLiteral("it is not a regular file")) << kind.what;
            EXPECT_FALSE(file.isOpen()) << kind.what;
        });
    }

    const QString missing = dir.filePath(QStringLiteral("missing"));
    // A missing path is not reported as the wrong kind of file. The reason comes from the open
    // call, with the system's own text.
    EXPECT_EQ(not_regular_file(missing), std::nullopt);
    QFile absent(missing);
    EXPECT_EQ(open_regular_file(absent), QStringLiteral("No such file or directory"));

    const QString path = dir.filePath(QStringLiteral("plain.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("first line\nsecond\n");
    out.close();
    QFile in(path);
    ASSERT_EQ(open_regular_file(in, QIODevice::Unbuffered), std::nullopt);
    QByteArray bytes;
    ASSERT_EQ(read_regular_file(in, bytes), std::nullopt);
    EXPECT_EQ(bytes, QByteArray("first line\nsecond\n"));
}

TEST(RegularFile, TextLinesAsALineReaderGivesThem)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        { "", {} },
        { "one", { "one" } },
        { "one\n", { "one" } },
        { "one\r\ntwo\r\n", { "one", "two" } },
        { "\n\nthree \n", { "", "", "three " } },
        { "caf\xc3\xa9\n", { QStringLiteral("caf\u00e9") } },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("text"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        EXPECT_EQ(text_lines_of(path), c.lines) << c.bytes.toStdString();
    }
    // The line reader has no way to report an error: a missing file and a FIFO both give the same
    // empty list as an empty file.
    EXPECT_EQ(text_lines_of(dir.filePath(QStringLiteral("missing"))), QStringList());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(not_regular_files()[0].make(fifo));
    within_seconds(10, "FIFO", [&] { EXPECT_EQ(text_lines_of(fifo), QStringList()); });
}
