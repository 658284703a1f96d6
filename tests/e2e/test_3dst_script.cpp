/*
 * Runs the program's 3DST command as a child process on Qt's offscreen platform and judges it by
 * its exit code and standard error. One test feeds it a valid file, polls the log until the
 * coordinates show, checks that the process stays alive, then terminates it and expects a normal
 * exit. The other passes unusable arguments and expects exit code 1, a fitting error and the usage
 * line. Input files and the sanitizer settings live in a temporary home that each test gets anew.
 */
#include "support/RunTavelo.h"
#include "support/TwoSectionsSt.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class Script3DST : public ::testing::Test {
protected:
    // Returns the path even if opening fails, because EXPECT_TRUE records the failure without
    // leaving the function. The local QFile closes on return, so a child started afterwards reads
    // the complete content.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = home.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The offscreen platform plugin never frees its screen; a sanitizer
    // build of the program is told so, and still reports our own leaks.
    QProcessEnvironment offscreen()
    {
        QProcessEnvironment env = tavelo_environment(home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString suppressions = write(QStringLiteral("lsan.supp"), "leak:libqoffscreen.so\n");
        env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions);
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("fast_unwind_on_malloc=0"));
        return env;
    }

    QTemporaryDir home;
};

TEST_F(Script3DST, ShowsTheReachUntilItsWindowIsClosed)
{
    const QString st = write(QStringLiteral("reach.ST"), two_sections_st);
    QProcess process;
    process.setProcessEnvironment(offscreen());
    process.start(QStringLiteral(TAVELO_EXE), { QStringLiteral("3DST"), st });
    const QString coordinates = QStringLiteral("[[0.0, 10.0, 20.0], [0.0, 12.5, 20.0]]");
    QString err;
    QElapsedTimer clock;
    clock.start();
    // Ends when the text has arrived, when 60 seconds have passed or when the program has stopped.
    // A read may end in the middle of a line, so the search covers everything gathered so far.
    while (!err.contains(coordinates) && clock.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        err += QString::fromUtf8(process.readAllStandardError());
    }
    ASSERT_TRUE(err.contains(coordinates)) << err.toStdString();
    // The view waits for its user: the program is still there.
    EXPECT_FALSE(process.waitForFinished(1500)) << err.toStdString();

    // A termination request closes the window, as a user would.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    TaveloRun run;
    // Output drained by the loop is not delivered twice, so the remainder is appended to give
    // messages() the whole log.
    run.err = err + QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << run.err.toStdString();
    const QStringList info = messages(run);
    const int used = info.indexOf(QStringLiteral("Use ST file: ") + st);
    ASSERT_GE(used, 0) << run.err.toStdString();
    // The coordinates must directly follow the file message; value() gives an empty string past
    // the end, so a missing line fails the comparison instead of the access.
    EXPECT_EQ(info.value(used + 1), coordinates);
    EXPECT_TRUE(messages(run, QStringLiteral("ERROR")).isEmpty()) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Usage : ")));
}

TEST_F(Script3DST, FailsWithoutAReadableStFile)
{
    // The binary case states its length of 5 because its third byte is a NUL, which would
    // otherwise end the literal; repeated 50 times it makes 250 bytes.
    const struct {
        const char* label;
        QStringList args;
        const char* error;
    } cases[] = {
        { "no argument", {}, "Arguments parcing: " },
        { "missing file", { home.filePath(QStringLiteral("none.ST")) }, "no cross-section read from " },
        { "binary file", { write(QStringLiteral("binary.ST"), QByteArray("\xff\xfe\x00\x01\x80", 5).repeated(50)) },
            "no cross-section read from " },
        { "truncated file", { write(QStringLiteral("cut.ST"), QByteArray(two_sections_st).left(120)) },
            "no cross-section read from " },
    };
    for (const auto& c : cases) {
        QProcess process;
        process.setProcessEnvironment(offscreen());
        process.start(QStringLiteral(TAVELO_EXE), QStringList { QStringLiteral("3DST") } + c.args);
        ASSERT_TRUE(process.waitForFinished(60000)) << c.label;
        TaveloRun run;
        run.status = process.exitCode();
        run.err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(run.status, 1) << c.label;
        const QStringList errors = messages(run, QStringLiteral("ERROR"));
        // Only the start of the message is compared, so what follows it, such as a path, is free
        // to differ.
        EXPECT_TRUE(std::any_of(
            errors.begin(), errors.end(), [&](const QString& e) { return e.startsWith(QString::fromLatin1(c.error)); }))
            << c.label << ": " << run.err.toStdString();
        EXPECT_TRUE(messages(run).contains(QStringLiteral("Usage : " TAVELO_EXE " 3DST <INPUT_ST_FILE>"))) << c.label;
    }
}

}
