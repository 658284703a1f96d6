/*
 * Runs the built program as a separate process and checks what it leaves behind: exit status,
 * standard error, log file and configuration. Commands that end by themselves go through
 * run_tavelo, and messages picks out the logged lines by level. The graphical interface does not
 * end by itself, so RunningGui keeps the process alive, polls its log and kills it. Each test gets
 * a new temporary home, but the runs inside one test share it: several tests depend on the files
 * or the open study that an earlier run left there, so the order of the runs matters.
 */
#include "core/model/study/StudyFixtures.h"
#include "support/OrvaExportStudies.h"
#include "support/RunTavelo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>
#include <vector>

namespace {

// One element stands for one logged message, the empty strings included, so callers can compare
// the whole list at once. The program argument must be the path the program was started with, as
// the usage line repeats it.
QStringList help_lines(const QString& program)
{
    return {
        QString(),
        QStringLiteral("Usage: ") + program + QStringLiteral(" <script> <args...>"),
        QString(),
        QStringLiteral("Available scripts:"),
        QStringLiteral("\thelp\t\tDisplay this message"),
        QStringLiteral("\tgui\t\tRun Tavelo graphics user interface (by default)"),
        QStringLiteral("\tdebug\t\tRun Tavelo graphics user interface as debug mode (for developers)"),
        QStringLiteral("\thello\t\tDisplay hello"),
        QStringLiteral("\tsolvers\t\tList configured solver(s) for Tavelo2"),
        QStringLiteral("\texport\t\tExport Tavelo2 study for solver"),
        QStringLiteral("\trun\t\tRun solver on Tavelo2 a study"),
        QStringLiteral("\t3DST\t\tDisplay a 3D view of an ST file"),
        QStringLiteral("\tmesh\t\tMesh ST file to M"),
        QStringLiteral("\tresults\t\tExport solver results of a study to CSV files"),
        QStringLiteral("\tgis\t\tExport a study and its results to GIS layers (GeoPackage, GeoJSON)"),
        QString(),
    };
}

class Entry : public ::testing::Test {
protected:
    // Deleted with its contents when the fixture is destroyed, which comes after the locals of the
    // test body: a RunningGui has stopped its process by then.
    QTemporaryDir home;
};

TEST_F(Entry, HelpPrintsBannerThenHelpAndSucceeds)
{
    const TaveloRun run = run_tavelo(home.path(), { QStringLiteral("help") });
    EXPECT_EQ(run.status, 0);
    const QStringList info = messages(run);
    // indexOf gives -1 when no line matches, and the bound of 1 below also refuses a version on
    // the very first line, since the banner has to come before it.
    const int version_line = info.indexOf(QRegularExpression(QStringLiteral("^version:  \\S+$")));
    ASSERT_GE(version_line, 1) << run.err.toStdString();
    // value() gives an empty string past the end, so a log that is too short fails here instead of
    // reading out of range.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(info.value(version_line + i).startsWith(QStringLiteral("license: ")));
    // The four licence lines put the start of the help at version_line + 5. mid() runs to the end
    // of the list, so any message logged after the help fails too.
    EXPECT_EQ(info.mid(version_line + 5), help_lines(QStringLiteral(TAVELO_EXE)));
    // Colours travel inside the message: the version is green, the word TAVELO blue.
    EXPECT_TRUE(run.err.contains(QStringLiteral("version:  \033[1m\033[32m")));
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("[\033[1m\033[34mTAVELO\033[0m][\033[1m\033[32mINFO\033[0m] ")));
}

TEST_F(Entry, HelloGreetsAndSucceeds)
{
    const TaveloRun run = run_tavelo(home.path(), { QStringLiteral("hello") });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(messages(run).last(), QStringLiteral("Hello from Tavelo2 script !"));
    EXPECT_FALSE(run.err.contains(QStringLiteral("Usage : ")));
}

// Programs started together on a new home all create or open the one
// configuration: none may fail on the others' lock or find it half made.
TEST_F(Entry, ProgramsStartedTogetherShareANewConfiguration)
{
    const int count = 8;
    // A QProcess can be neither copied nor moved, hence the pointers. If an assertion leaves the
    // test early, their destruction kills the programs still running.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < count; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(tavelo_environment(home.path()));
    }
    // start() does not wait for the program to end, and the environments are already set, so the
    // eight runs overlap. Waiting inside this loop would run them one after another and test
    // nothing shared.
    for (auto& process : processes)
        process->start(QStringLiteral(TAVELO_EXE), { QStringLiteral("hello") });
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(60000));
        const QString err = QString::fromUtf8(process->readAllStandardError());
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << err.toStdString();
        // SQLite reports a lock it could not get as "database is locked".
        EXPECT_FALSE(err.contains(QStringLiteral("locked"))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("ERROR"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("Hello from Tavelo2 script !")));
    }
    // Whole: one schema, the defaults once, and every program lists the solver.
    const TaveloRun solvers = run_tavelo(home.path(), { QStringLiteral("solvers") });
    EXPECT_EQ(solvers.out, QStringLiteral("default-orva     (orva8): Default Tavelo2 orva 8 version\n"));
    EXPECT_FALSE(solvers.err.contains(QStringLiteral("ERROR"))) << solvers.err.toStdString();
    RawFile file(home.path() + QStringLiteral("/.cache/tavelo/config.sqlite3"));
    // Four scalar subqueries make one row, so a single comparison covers them all. Defaults
    // written twice would show as counts of 2, 16 and 2 instead of 1, 8 and 1.
    const auto counts = file.execute(QStringLiteral("SELECT (SELECT count(*) FROM info), (SELECT count(*) FROM data), "
                                                    "(SELECT count(*) FROM solver), (SELECT value FROM info)"));
    ASSERT_TRUE(counts);
    EXPECT_EQ(*counts, SqlRow({ qlonglong(1), qlonglong(8), qlonglong(1), QStringLiteral("0.0.5") }));
}

TEST_F(Entry, ScriptKeysAreCaseSensitive)
{
    const TaveloRun run = run_tavelo(home.path(), { QStringLiteral("HELLO") });
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(messages(run, QStringLiteral("ERROR")), QStringList { QStringLiteral("Invalid script name 'HELLO'") });
    EXPECT_TRUE(run.err.contains(QStringLiteral("\033[1m\033[31mInvalid script name 'HELLO'\033[0m")));
    const QStringList info = messages(run);
    const QStringList help = help_lines(QStringLiteral(TAVELO_EXE));
    // Takes as many messages from the end as the help has, so the banner before it may have any
    // length but nothing may follow it at this level.
    EXPECT_EQ(info.mid(info.size() - help.size()), help);
}

// The graphical interface runs until its window is closed: the test starts
// it offscreen, reads its log while it runs, then stops it.
struct RunningGui {
    QProcess process;
    // All standard error read so far, colour codes included. Reading takes the bytes out of the
    // QProcess, so whatever is read must be appended here or later checks would miss it.
    QString err;

    // The environment has to be complete before start(), as later changes do not reach a running
    // process. LC_ALL overrides LANG and the other LC_ variables, so the language does not depend
    // on the machine. A program that fails to start is noticed in wait_for.
    RunningGui(const QString& home, const QStringList& args, const QString& locale)
    {
        QProcessEnvironment env = tavelo_environment(home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TAVELO_EXE), args);
    }
    // kill() gives the program no chance to close its window or study in the normal way. The wait
    // lets the process end before another one starts on the same home.
    ~RunningGui()
    {
        process.kill();
        process.waitForFinished(10000);
    }
    // Returns true as soon as the text is in the log, false at the timeout or when the process
    // ends without it. The whole log is searched each time because the text or a colour code may
    // be split between two reads.
    bool wait_for(const QString& text, int timeout_ms = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!strip_ansi(err).contains(text) && clock.elapsed() < timeout_ms
            && process.state() != QProcess::NotRunning) {
            // This watches standard output, the default read channel, so bytes on standard error
            // do not end the wait; the 200 ms slice limits how late they are seen. Reading after
            // the wait also collects the last lines of a program that has just ended.
            process.waitForReadyRead(200);
            err += QString::fromUtf8(process.readAllStandardError());
        }
        return strip_ansi(err).contains(text);
    }
    // A living program uses up the full time, one that ends returns sooner. What it logs meanwhile
    // is added to err, so checks for absent messages made afterwards cover that time too.
    bool still_running_after(int ms)
    {
        process.waitForFinished(ms);
        err += QString::fromUtf8(process.readAllStandardError());
        return process.state() == QProcess::Running;
    }
};

TEST_F(Entry, DebugInterfaceShowsItsWindowInTheSystemLanguage)
{
    const QString qm = QStringLiteral(TAVELO_DIST) + QStringLiteral("/tavelo/lang/fr.qm");
    const struct {
        const char* locale;
        bool french;
    } cases[] = { { "fr_CA.UTF-8", true }, { "fr_FR.UTF-8", true }, { "en_US.UTF-8", false }, { "C", false } };
    for (const auto& c : cases) {
        // Declared inside the loop, so each program is killed before the next locale starts.
        RunningGui gui(home.path(), { QStringLiteral("debug") }, QString::fromLatin1(c.locale));
        // Logged once the window is shown.
        ASSERT_TRUE(gui.wait_for(QStringLiteral("Qt LibExecPath: "))) << c.locale << gui.err.toStdString();
        EXPECT_TRUE(gui.err.contains(QStringLiteral("Qt PrefixPath: ")));
        // Compared with the flag, so the file must be loaded for both French regions and must not
        // be for the other two locales.
        EXPECT_EQ(gui.err.contains(QStringLiteral("Load lang file: ") + qm), c.french) << c.locale;
        EXPECT_FALSE(gui.err.contains(QStringLiteral("Failed to load translate file")));
        EXPECT_TRUE(gui.err.contains(QStringLiteral("Set logging level to DEBUG")));
        EXPECT_TRUE(gui.still_running_after(300)) << c.locale;
    }
}

TEST_F(Entry, GraphicalInterfaceIsTheDefault)
{
    for (const QStringList& args : { QStringList {}, QStringList { QStringLiteral("gui") } }) {
        // The debug line awaited in the test above is not logged here; a French locale gives
        // another line to wait for.
        RunningGui gui(home.path(), args, QStringLiteral("fr_BE.UTF-8"));
        ASSERT_TRUE(gui.wait_for(QStringLiteral("Load lang file: "))) << gui.err.toStdString();
        // The full second leaves time for late debug lines to arrive before their absence is
        // checked.
        EXPECT_TRUE(gui.still_running_after(1000)) << gui.err.toStdString();
        // Debug lines stay hidden outside debug mode.
        EXPECT_FALSE(gui.err.contains(QStringLiteral("Qt LibExecPath: ")));
        EXPECT_FALSE(gui.err.contains(QStringLiteral("Usage: ")));
        EXPECT_FALSE(gui.err.contains(QStringLiteral("Set logging level to DEBUG")));
    }
}

// The desktop starts the program with the study file as its only argument.
TEST_F(Entry, StudyFileArgumentOpensTheStudyInTheWindow)
{
    // The space and the capital extension are part of the test: the path must arrive as one
    // argument and still count as a study.
    const QString path = home.filePath(QStringLiteral("rivers/Upper Vire.TAVELO"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        auto study = orva_studies::full();
        study->set_name(QStringLiteral("Upper Vire"));
        study->set_filename(path);
        ASSERT_TRUE(study->save());
    }
    {
        // The end of this block kills the program with the study open, the state the second start
        // needs.
        RunningGui gui(home.path(), { path }, QStringLiteral("C"));
        ASSERT_TRUE(gui.wait_for(QStringLiteral("Open Study - Upper Vire"))) << gui.err.toStdString();
        EXPECT_TRUE(gui.still_running_after(500)) << gui.err.toStdString();
        EXPECT_FALSE(gui.err.contains(QStringLiteral("Invalid script name")));
        // Colour codes stand between the brackets of the raw log, so this text can only be found
        // once they are stripped.
        EXPECT_FALSE(strip_ansi(gui.err).contains(QStringLiteral("[TAVELO][ERROR]"))) << gui.err.toStdString();
    }
    // That window never closed: the next start with another study opens it
    // without asking to reopen the first.
    const QString other = home.filePath(QStringLiteral("Lower Vire.tavelo"));
    {
        auto study = orva_studies::full();
        study->set_name(QStringLiteral("Lower Vire"));
        study->set_filename(other);
        ASSERT_TRUE(study->save());
    }
    RunningGui gui(home.path(), { other }, QStringLiteral("C"));
    EXPECT_TRUE(gui.wait_for(QStringLiteral("Open Study - Lower Vire"))) << gui.err.toStdString();
}

// Only an existing file with the study extension opens. A name with that
// extension that is no study file says why and ends with status 5 (the run
// script's "study file not opened"); anything else is still a script key,
// unknown here.
TEST_F(Entry, ArgumentsThatAreNoStudyFileStayUnknownScripts)
{
    QDir(home.path()).mkpath(QStringLiteral("folder.tavelo"));
    // Begins like an SQLite database but lacks the study extension, so the content alone must not
    // make it a study.
    QFile text(home.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("SQLite format 3");
    text.close();
    // The target "gone" is never created, which leaves the link dangling.
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("gone")), home.filePath(QStringLiteral("broken.tavelo"))));
    // Opening a pipe for reading blocks until a writer comes, so the program has to refuse it by
    // its type or this run would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(home.filePath(QStringLiteral("pipe.tavelo"))).constData(), 0600), 0);
    const struct {
        QString name;
        QString reason;
    } studies[] = { { QStringLiteral("missing.tavelo"), QStringLiteral("no such file") },
        { QStringLiteral("folder.tavelo"), QStringLiteral("it is a folder") },
        { QStringLiteral("broken.tavelo"), QStringLiteral("it is a link to nothing (%1)").arg(home.filePath(QStringLiteral("gone"))) },
        { QStringLiteral("pipe.tavelo"), QStringLiteral("it is not a regular file") } };
    for (const auto& study : studies) {
        const QString arg = home.filePath(study.name);
        const TaveloRun run = run_tavelo(home.path(), { arg });
        EXPECT_EQ(run.status, 5) << arg.toStdString();
        // The two-argument arg() fills both places in one pass, so a percent sign in the path
        // cannot be taken for a place marker.
        EXPECT_EQ(messages(run, QStringLiteral("ERROR")),
            QStringList { QStringLiteral("Cannot open the study '%1': %2").arg(arg, study.reason) });
    }
    // The bare word "tavelo" is the extension without a dot or a file name, and must be read as a
    // script key.
    for (const QString& arg : { home.filePath(QStringLiteral("notes.txt")), QStringLiteral("tavelo") }) {
        const TaveloRun run = run_tavelo(home.path(), { arg });
        EXPECT_EQ(run.status, 255) << arg.toStdString();
        EXPECT_EQ(messages(run, QStringLiteral("ERROR")), QStringList { QStringLiteral("Invalid script name '%1'").arg(arg) });
    }
}

TEST_F(Entry, LogFileIsEmptiedAtEveryStart)
{
    const QString log = home.path() + QStringLiteral("/.cache/tavelo/log.txt");
    run_tavelo(home.path(), { QStringLiteral("HELLO") });
    QFile first(log);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString first_text = QString::fromUtf8(first.readAll());
    EXPECT_TRUE(first_text.contains(QStringLiteral("Invalid script name 'HELLO'")));
    first.close();

    run_tavelo(home.path(), { QStringLiteral("hello") });
    QFile second(log);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(second.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The search is case-sensitive, so the greeting "Hello" does not match; only text left from
    // the first run would.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("HELLO")));
    const QRegularExpression layout(QStringLiteral("^\\[\\d{4}-\\d{2}-\\d{2} "
                                                   "\\d{2}:\\d{2}:\\d{2},\\d{3}\\]\\[(INFO|ERROR|DEBUG|WARNING)\\] "));
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        // Only lines opening with a bracket are held to the layout, which leaves room for messages
        // that span several lines.
        if (line.startsWith(QLatin1Char('['))) {
            EXPECT_TRUE(layout.match(line).hasMatch()) << line.toStdString();
        }
    }
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Hello from Tavelo2 script !")));
}

TEST_F(Entry, UnwritableLogFileKeepsTheConsole)
{
    // A folder in the place of the log file makes opening it for writing fail whatever the user's
    // rights, which removing write permission would not do for root.
    QDir(home.path()).mkpath(QStringLiteral(".cache/tavelo/log.txt"));
    const TaveloRun run = run_tavelo(home.path(), { QStringLiteral("hello") });
    EXPECT_EQ(run.status, 0);
    const QStringList errors = messages(run, QStringLiteral("ERROR"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Failed to create logfile... ")));
    EXPECT_EQ(messages(run).last(), QStringLiteral("Hello from Tavelo2 script !"));
}

}
