/*
 * Starts the program as a separate process to check what an export or run does around itself:
 * which files it writes, how it shares a working directory with another run, and which processes
 * it leaves behind. Tests that need a run still in progress use Started, whose methods all add to
 * one buffer of standard error, so text taken in by one wait is still there for the next call. The
 * solver is a child of the program and not of the test, so its end is watched through /proc, which
 * ties these tests to Linux.
 */
#include "support/ScriptFixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <set>
#include <sqlite3.h>

namespace {

// ASSERT_TRUE leaves only this function when it fails: the calling test goes on, and its later
// checks then run on a file that may not exist.
void save_study(const QString& file, const QString& name, const QString& description = QString())
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto study = Study::new_(name, description);
    study->river()->init_default();
    study->set_filename(file);
    ASSERT_TRUE(study->save());
}

// Every file and folder under `dir`, hidden ones too.
std::set<QString> entries_under(const QString& dir)
{
    // Paths are kept relative to `dir`, so that they can be compared with prefixes such as
    // "rivers/deep/er/_TAVELO_/".
    std::set<QString> entries;
    QDirIterator it(
        dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.insert(QDir(dir).relativeFilePath(it.next()));
    return entries;
}

// A file that cannot be opened gives "(missing)" and not an empty array, which keeps it apart from
// an empty file. ended() relies on this exact text to see that a process has gone.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A program started in the background, whose log is read as it comes.
class Started {
public:
    Started(const QString& home, const QStringList& args)
    {
        // The environment must be set before start(), since the child receives it when it is
        // launched.
        _process.setProcessEnvironment(tavelo_environment(home));
        _process.start(QStringLiteral(TAVELO_EXE), args);
    }
    ~Started()
    {
        // A failed ASSERT leaves the test early and still comes through here, so the program does
        // not outlive its test.
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished();
        }
    }
    // Reads the log until `text` is in it; the log read so far.
    QByteArray wait_for(const QByteArray& text, int ms = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        // The loop also ends when the program stops or the time runs out, so callers must look for
        // `text` in the returned log. The waits are short because waitForReadyRead() follows
        // standard output by default, and data on standard error alone need not wake it.
        while (!_err.contains(text) && _process.state() != QProcess::NotRunning && clock.elapsed() < ms) {
            _process.waitForReadyRead(100);
            _err += _process.readAllStandardError();
        }
        return _err;
    }
    // The rest of the first whole log line that holds `text`; empty when
    // none came.
    QByteArray line_after(const QByteArray& text, int ms = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        int at = -1;
        // The newline is required too, because a read can stop in the middle of a line: with "pid
        // 12" read and "345" still to come, the caller would take 12 for the pid.
        while ((at = _err.indexOf(text)) < 0 || _err.indexOf('\n', at) < 0) {
            if (_process.state() == QProcess::NotRunning || clock.elapsed() > ms)
                return QByteArray();
            _process.waitForReadyRead(100);
            _err += _process.readAllStandardError();
        }
        const int start = at + text.size();
        return _err.mid(start, _err.indexOf('\n', at) - start);
    }
    TaveloRun finish()
    {
        _process.waitForFinished(60000);
        TaveloRun run;
        // An exit by signal has no exit code of its own; -1000 cannot be mistaken for one of the
        // program's statuses.
        run.status = _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1000;
        // What the waits have already read is no longer in the process, so the whole log is the
        // buffer followed by the remainder. Standard output is not collected.
        run.err = QString::fromUtf8(_err + _process.readAllStandardError());
        return run;
    }
    QProcess& process() { return _process; }

private:
    QProcess _process;
    QByteArray _err;
};

// Gone, or a zombie nobody reaps: either way it runs no more.
bool ended(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        const QByteArray stat = contents(QStringLiteral("/proc/%1/stat").arg(pid));
        // The command name stands in parentheses and may itself hold blanks or parentheses, so the
        // state letter is found from the last one. In "42 (orva) Z 1" the last ')' is at 8 and the
        // state at 10. Without any ')' the result is 1, which the test below rejects.
        const int state = stat.lastIndexOf(')') + 2;
        if (stat == "(missing)" || (state > 1 && stat.mid(state, 1) == "Z"))
            return true;
        QThread::msleep(50);
    } while (clock.elapsed() < ms);
    return false;
}

// The study's name made the solver's files and folder: it must not take
// them out of the study's "_TAVELO_" folder, nor reach the solver as an option.
TEST_F(Scripts, HostileStudyNamesWriteOnlyInsideTheStudysFolder)
{
    // The solver step prints the input name it was given, so the log shows what reached its
    // command line.
    declare(QString(), QStringLiteral("@path print @input"), QString());
    const QString folder = home.filePath(QStringLiteral("rivers/deep/er"));
    // Each study name with the folder and file name expected from it. Slashes and blanks become
    // underscores, as does a leading dash, while later dashes stay: "-h --help" gives "_h_--help".
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("../../../x"), QStringLiteral(".._.._.._x") },
        { home.filePath(QStringLiteral("elsewhere")), home.filePath(QStringLiteral("elsewhere")).replace('/', '_') },
        { QStringLiteral(".."), QStringLiteral("_") },
        { QStringLiteral("-h --help"), QStringLiteral("_h_--help") },
    };
    int i = 0;
    for (const auto& [name, safe] : cases) {
        const QString file = QStringLiteral("%1/%2.tavelo").arg(folder).arg(i++);
        save_study(file, name);
        // Taken after the save, so that the study file and the output of earlier cases do not
        // count as new.
        const std::set<QString> before = entries_under(home.path());
        const QString inside = QStringLiteral("rivers/deep/er/_TAVELO_/") + safe;
        for (const QString& command : { QStringLiteral("export"), QStringLiteral("run") }) {
            const TaveloRun run = tavelo({ command, QStringLiteral("child"), file });
            EXPECT_EQ(run.status, 0) << name.toStdString() << ' ' << run.err.toStdString();
            if (command == QLatin1String("run")) {
                EXPECT_TRUE(messages(run).contains(safe + QStringLiteral(".REP"))) << run.err.toStdString();
            }
        }
        EXPECT_TRUE(
            QFileInfo::exists(home.filePath(inside + QStringLiteral("/child/") + safe + QStringLiteral(".REP"))));
        for (const QString& entry : entries_under(home.path()))
            if (!before.count(entry) && !entry.startsWith(QStringLiteral(".cache/"))) {
                // The slash matters: for the name ".." the folder is "_", and a bare prefix would
                // also accept a sibling such as "_h_--help".
                EXPECT_TRUE(entry == inside || entry.startsWith(inside + QLatin1Char('/')))
                    << name.toStdString() << " wrote " << entry.toStdString();
            }
    }
}

// Holds the directory with a long first run, tries to enter it with a copy of the study, then
// kills the first run and enters again.
TEST_F(Scripts, ASecondRunInTheSameWorkingDirectoryFailsAtOnceAndLosesNothing)
{
    // Copies of one study keep its name, so they share the working directory.
    const QString copy = QFileInfo(study_file).absolutePath() + QStringLiteral("/copy.tavelo");
    // Only the description differs between the two studies, so the exported description file tells
    // which of them wrote last.
    save_study(copy, QStringLiteral("My study"), QStringLiteral("the copy"));
    declare(QString(), QStringLiteral("@path tick 1500"), QString());
    const QString description = work_dir(QStringLiteral("child")) + QStringLiteral("/tavelo-study-description.txt");

    Started first(home.path(), { QStringLiteral("run"), QStringLiteral("child"), study_file });
    // The solver's first line shows that the first run has finished its export and holds the
    // directory. Starting the second any earlier would leave open which one gets it.
    ASSERT_TRUE(first.wait_for("tick 0").contains("tick 0"));
    for (const QString& command : { QStringLiteral("run"), QStringLiteral("export") }) {
        const TaveloRun second = tavelo({ command, QStringLiteral("child"), copy });
        EXPECT_EQ(second.status, 6) << second.err.toStdString();
        EXPECT_TRUE(messages(second, QStringLiteral("ERROR"))
                        .contains(QStringLiteral("The working directory '%1' is in use by another export or run: "
                                                 "try again once it has ended")
                                      .arg(work_dir(QStringLiteral("child")))))
            << second.err.toStdString();
        // The refusal must come before the export begins, or files of the first run could already
        // be overwritten.
        EXPECT_FALSE(messages(second).contains(QStringLiteral("~Export~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~")));
        EXPECT_EQ(first.process().state(), QProcess::Running) << "the second did not wait for the first";
    }
    EXPECT_EQ(QString::fromUtf8(contents(description)), QStringLiteral("Étude d'été"));
    // On Unix this is SIGKILL, which leaves the program no chance to release the directory itself.
    first.process().kill();
    first.finish();

    // Once the first has ended, however it ended, the directory is free.
    const TaveloRun after = tavelo({ QStringLiteral("export"), QStringLiteral("child"), copy });
    EXPECT_EQ(after.status, 0) << after.err.toStdString();
    EXPECT_EQ(contents(description), QByteArray("the copy"));
}

// A stopped or killed run leaves no solver running on.
TEST_F(Scripts, ASignalledRunLeavesNoOrphanSolver)
{
    // Silent: a child that writes dies of the broken pipe anyway.
    declare(QString(), QStringLiteral("@path pid sleep 60000"), QStringLiteral("@path print out"));
    for (const int number : { SIGTERM, SIGINT, SIGKILL }) {
        Started run(home.path(), { QStringLiteral("run"), QStringLiteral("child"), study_file });
        const qint64 child_pid = run.line_after("] pid ").toLongLong();
        // An absent line converts to 0, and kill() with pid 0 would signal the test's own process
        // group.
        ASSERT_GT(child_pid, 0);
        ::kill(pid_t(run.process().processId()), number);
        const TaveloRun ended_run = run.finish();
        const bool child_ended = ended(child_pid, 5000);
        EXPECT_TRUE(child_ended) << "signal " << number;
        // The child sleeps for long, so a failed check must not leave it behind.
        if (!child_ended)
            ::kill(pid_t(child_pid), SIGKILL);
        // SIGKILL cannot be caught, so the program has no status or message of its own to check.
        if (number == SIGKILL)
            continue;
        EXPECT_EQ(ended_run.status, 7) << ended_run.err.toStdString();
        EXPECT_TRUE(
            messages(ended_run, QStringLiteral("ERROR"))
                .contains(QStringLiteral("The run was stopped by signal %1 during the solver step").arg(number)))
            << ended_run.err.toStdString();
        EXPECT_FALSE(messages(ended_run).contains(QStringLiteral("out"))) << "the chain went on";
    }
}

// A study file may hold any id SQLite stores.
TEST_F(Scripts, AReachIdWithNoFileNameFailsTheExport)
{
    // The id is written straight into the SQLite file. It is the largest signed 64-bit integer, so
    // the column can hold it although the export must refuse it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(study_file).constData(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "UPDATE river_reach SET id = 9223372036854775807", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the program opens the same file, so that the two do not hold it at once.
    sqlite3_close(db);
    const TaveloRun run = tavelo({ QStringLiteral("export"), QStringLiteral("default-orva"), study_file });
    EXPECT_EQ(run.status, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Reach id 9223372036854775807 cannot name a solver file")))
        << run.err.toStdString();
}

}
