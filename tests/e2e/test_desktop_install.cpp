/*
 * Installs the built program once into a temporary prefix with CMake and checks what a desktop
 * would find there. The suite set-up stores the outcome of that installation, and each test first
 * asserts that it succeeded before looking at the installed files. The tests cover the launcher
 * entry, the icons and the file type of studies, with small readers for desktop entries and PNG
 * headers. Where an outside tool is needed and absent, the test is skipped from that point on.
 */
#include "support/RunTavelo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSize>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    // A value other than 0 until a program has run, so an installation that never took place
    // cannot pass for a success.
    int status = -1;
    QString output;
};

// An empty environment means that the child inherits the one of the test process.
ProgramRun run_program(const QString& program, const QStringList& args, const QProcessEnvironment& env = {})
{
    QProcess process;
    if (!env.isEmpty())
        process.setProcessEnvironment(env);
    // Error text is merged into the output so that failure messages and searches see both streams
    // in one string.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    process.waitForFinished(300000);
    ProgramRun run;
    // After a crash the exit code has no meaning; -1000 keeps that case apart from a regular exit.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1000;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

// Width and height from a PNG file's header chunk.
QSize png_size(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The 24 bytes are the 8-byte signature, a 4-byte chunk length, the type at offset 12, the
    // width at 16 and the height at 20, both big-endian. A file that fails the check yields an
    // invalid QSize, which equals none of the expected sizes.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    return QSize(int(qFromBigEndian<quint32>(bytes + 16)), int(qFromBigEndian<quint32>(bytes + 20)));
}

// The value of a key of a desktop entry file ("Key=value" lines; a ';'
// ends list items, it is no comment as in other key files).
QString entry_value(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The match is anchored at the line start and includes the '=', so "Exec" does not pick up a
    // "TryExec=" line. For "Exec" the value starts at index 5, and the first matching line wins.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// One installation for every test of the suite: it copies the whole program.
class DesktopInstall : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = new QTemporaryDir;
        install = run_program(QStringLiteral(TAVELO_CMAKE),
            { QStringLiteral("--install"), QStringLiteral(TAVELO_BUILD), QStringLiteral("--prefix"), prefix->path() });
    }
    static void TearDownTestSuite()
    {
        delete prefix;
        prefix = nullptr;
    }
    static QString installed(const QString& relative) { return prefix->filePath(relative); }

    // Static because Google Test makes a new fixture object for each test, while the installation
    // has to outlast them; deleting the pointer after the last test removes the directory.
    static QTemporaryDir* prefix;
    static ProgramRun install;
};
QTemporaryDir* DesktopInstall::prefix = nullptr;
ProgramRun DesktopInstall::install;

TEST_F(DesktopInstall, LauncherStartsTheInstalledProgramWithTheChosenFile)
{
    ASSERT_EQ(install.status, 0) << install.output.toStdString();
    const QString desktop = installed(QStringLiteral("share/applications/tavelo.desktop"));
    ASSERT_TRUE(QFileInfo(desktop).isFile());
    const QString program = installed(QStringLiteral("tavelo/tavelo"));
    EXPECT_EQ(entry_value(desktop, QStringLiteral("TryExec")), program);
    // Exec quotes the path, so a prefix with spaces stays one word, and "%f" stands for the chosen
    // file; TryExec above holds the bare path.
    EXPECT_EQ(entry_value(desktop, QStringLiteral("Exec")), QLatin1Char('"') + program + QStringLiteral("\" %f"));
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_EQ(entry_value(desktop, QStringLiteral("Icon")), QStringLiteral("tavelo"));
    EXPECT_EQ(entry_value(desktop, QStringLiteral("MimeType")), QStringLiteral("application/x-tavelo;"));

    // Looked up after the direct checks, so those still run on machines without the validator.
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const ProgramRun check = run_program(validate, { desktop });
    EXPECT_EQ(check.status, 0) << check.output.toStdString();
    EXPECT_FALSE(check.output.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << check.output.toStdString();
}

TEST_F(DesktopInstall, IconHasEverySizeOfTheTheme)
{
    ASSERT_EQ(install.status, 0) << install.output.toStdString();
    QFile svg(installed(QStringLiteral("share/icons/hicolor/scalable/apps/tavelo.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        // arg() replaces both "%1" markers: size 16 gives "hicolor/16x16".
        const QString png
            = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/tavelo.png").arg(size));
        EXPECT_EQ(png_size(png), QSize(size, size)) << png.toStdString();
    }
}

// The type database built from the installed package names study files by
// their extension, as one kind of SQLite file.
TEST_F(DesktopInstall, StudyFilesHaveTheirOwnType)
{
    ASSERT_EQ(install.status, 0) << install.output.toStdString();
    const QString share = installed(QStringLiteral("share"));
    ASSERT_TRUE(QFileInfo(share + QStringLiteral("/mime/packages/tavelo.xml")).isFile());
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed (shared-mime-info)";
    const ProgramRun built = run_program(update, { share + QStringLiteral("/mime") });
    ASSERT_EQ(built.status, 0) << built.output.toStdString();
    // The tool's output naming the package file is taken as a complaint about it, even when the
    // exit code is 0.
    EXPECT_FALSE(built.output.contains(QStringLiteral("tavelo.xml"))) << built.output.toStdString();

    // Read before any other use of the database in this process.
    qputenv("XDG_DATA_DIRS", (share + QStringLiteral(":/usr/share")).toLocal8Bit());
    QFile study(installed(QStringLiteral("river.tavelo")));
    ASSERT_TRUE(study.open(QIODevice::WriteOnly));
    // The first of the 100 zero bytes completes the 16-byte SQLite signature. The file is only a
    // header with padding, not a usable database, which is enough for type detection.
    study.write(QByteArray("SQLite format 3") + QByteArray(100, '\0'));
    study.close();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(study.fileName());
    EXPECT_EQ(type.name(), QStringLiteral("application/x-tavelo"));
    EXPECT_TRUE(type.inherits(QStringLiteral("application/vnd.sqlite3")));
    EXPECT_EQ(type.iconName(), QStringLiteral("tavelo"));
}

}
