/*
 * Drives the "solvers", "export" and "run" commands from the command line and judges them by exit
 * status, log and written files. Most tests of "run" first declare a solver named "child" from
 * command lines for the steps before, at and after the solver, then look for what those steps
 * printed in the log. The statuses tell the failures apart: 1 for missing arguments, 2 for an
 * unknown solver, 3 for a failed export, 4 for a failed step and 5 for a study path that does not
 * exist.
 */
#include "support/ScriptFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST_F(Scripts, SolversListsTheDefaultSolverOnStandardOutput)
{
    const TaveloRun run = tavelo({ QStringLiteral("solvers") });
    EXPECT_EQ(run.status, 0);
    // The whole of standard output is compared, padding included, so a log message straying into
    // it would fail the test.
    EXPECT_EQ(run.out, QStringLiteral("default-orva     (orva8): Default Tavelo2 orva 8 version\n"));
}

TEST_F(Scripts, MissingArgumentsAndUnknownSolversFailWithTheUsage)
{
    const QString usage
        = QStringLiteral("Usage : ") + QStringLiteral(TAVELO_EXE) + QStringLiteral(" run <SOLVER> <STUDY>");
    TaveloRun run = tavelo({ QStringLiteral("run"), QStringLiteral("default-orva") });
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(messages(run).contains(usage)) << run.err.toStdString();

    run = tavelo({ QStringLiteral("run"), QStringLiteral("nobody"), study_file });
    EXPECT_EQ(run.status, 2);
    // An ASSERT, because the next line takes the first element and an empty list has none.
    ASSERT_EQ(messages(run, QStringLiteral("ERROR")).size(), 1);
    EXPECT_TRUE(messages(run, QStringLiteral("ERROR"))[0].startsWith(QStringLiteral("No solver found: ")));
    EXPECT_TRUE(messages(run).contains(usage));

    // The solver exists here, so the failure can only come from the study path.
    run = tavelo(
        { QStringLiteral("export"), QStringLiteral("default-orva"), home.path() + QStringLiteral("/none.tavelo") });
    EXPECT_EQ(run.status, 5);
}

TEST_F(Scripts, ExportWritesIntoTheStudysWorkingDirectory)
{
    // A relative study path is taken from the program's current directory.
    QProcess process;
    // The process is set up by hand because the test has to choose its current directory.
    process.setProcessEnvironment(tavelo_environment(home.path()));
    process.setWorkingDirectory(QFileInfo(study_file).absolutePath());
    process.start(QStringLiteral(TAVELO_EXE),
        { QStringLiteral("export"), QStringLiteral("default-orva"), QStringLiteral("s.tavelo") });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    TaveloRun exported;
    // Wrapped in a TaveloRun so that messages() can pick the log lines out of it.
    exported.err = QString::fromUtf8(process.readAllStandardError());
    const QStringList info = messages(exported);
    const QString dir = work_dir(QStringLiteral("default-orva"));
    // The log gives the absolute path although the argument was just "s.tavelo".
    EXPECT_TRUE(info.contains(QStringLiteral("Run default-orva (orva8) on study 'My study' (%1)")
                                  .arg(QFileInfo(study_file).absoluteFilePath())));
    EXPECT_TRUE(info.contains(QStringLiteral("Set working dir to ") + dir));
    EXPECT_TRUE(info.contains(QStringLiteral("~Export~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~")));
    // An export stops short of the solver, so the banner of the run must be absent.
    EXPECT_FALSE(info.contains(QStringLiteral("~Run~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~")));
    EXPECT_EQ(info.last(), QStringLiteral("~End~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"));
    QFile description(dir + QStringLiteral("/tavelo-study-description.txt"));
    ASSERT_TRUE(description.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(description.readAll()), QStringLiteral("Étude d'été"));
}

TEST_F(Scripts, RunWaitsForTheWholeChainAndLogsItsOutput)
{
    declare(QStringLiteral("@path print in"), QStringLiteral("@path tick 3 print @input"),
        QStringLiteral("@path print out"));
    const TaveloRun run = tavelo({ QStringLiteral("run"), QStringLiteral("child"), study_file });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList info = messages(run);
    const int start = info.indexOf(QStringLiteral("~Run~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"));
    ASSERT_GE(start, 0);
    QStringList output;
    // Lines starting with "! " are left out, and the rest must match exactly and in order.
    for (const QString& line : info.mid(start + 1))
        if (!line.startsWith(QStringLiteral("! ")))
            output << line;
    // Each of the three steps closes with a line "0", which shows that none starts before the
    // previous one has ended. The solver's input name comes from the study's: "My study" gives
    // "My_study.REP".
    EXPECT_EQ(output,
        (QStringList { "in", "0", "tick 0", "tick 1", "tick 2", "My_study.REP", "0", "out", "0",
            "~End~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~" }));
}

TEST_F(Scripts, AFailingStepFailsTheRunAndIsNamed)
{
    declare(QString(), QStringLiteral("@path exit 7"), QStringLiteral("@path print out"));
    const TaveloRun run = tavelo({ QStringLiteral("run"), QStringLiteral("child"), study_file });
    // The solver's own code, 7, appears only in the message; the run has its own status for a
    // failed step.
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(
        messages(run, QStringLiteral("ERROR")), QStringList { QStringLiteral("The solver step exited with code 7") });
    EXPECT_TRUE(messages(run).contains(QStringLiteral("out"))) << "later steps still run";
}

TEST_F(Scripts, AMissingProgramFailsTheRun)
{
    // The last argument gives the solver a program path that does not exist, so the step fails
    // without starting anything.
    declare(QString(), QStringLiteral("@path @input"), QStringLiteral("@path print out"),
        QStringLiteral("/nonexistent/orva"));
    const TaveloRun run = tavelo({ QStringLiteral("run"), QStringLiteral("child"), study_file });
    EXPECT_EQ(run.status, 4);
    // The solver's queue line carries its level for the run window; the log
    // line gives that level once, as its own.
    const QString error = QStringLiteral("Path /nonexistent/orva do not exists");
    EXPECT_EQ(messages(run, QStringLiteral("ERROR")),
        (QStringList { error, QStringLiteral("The solver step failed: ") + error }));
    EXPECT_FALSE(strip_ansi(run.err).contains(QStringLiteral("] [ERROR]"))) << run.err.toStdString();
    // Unlike a solver that starts and exits with an error, one that cannot start keeps the later
    // step from running.
    EXPECT_FALSE(messages(run).contains(QStringLiteral("out")));
}

TEST_F(Scripts, RunLogsTheOutputWhileTheSolverRuns)
{
    // The solver needs enough ticks to be still at work when its first line is read below.
    declare(QString(), QStringLiteral("@path tick 100"), QString());
    QProcess process;
    process.setProcessEnvironment(tavelo_environment(home.path()));
    process.start(QStringLiteral(TAVELO_EXE), { QStringLiteral("run"), QStringLiteral("child"), study_file });
    QByteArray err;
    // Stops at the first tick or when the program ends, so a run that fails early does not hang
    // the test.
    while (!err.contains("tick 0") && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        err += process.readAllStandardError();
    }
    EXPECT_TRUE(err.contains("tick 0"));
    // Output held back until the solver's end would arrive too late for the program to be still
    // running here.
    EXPECT_EQ(process.state(), QProcess::Running) << "the first line came before the end";
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(Scripts, AFailedExportFailsTheRunBeforeAnyStep)
{
    declare(QString(), QStringLiteral("@path print ran"), QString());
    const QString dir = work_dir(QStringLiteral("child"));
    // Only the parent folder is made. An ordinary file then takes the place of the working
    // directory, so the export cannot create it.
    QDir().mkpath(QFileInfo(dir).absolutePath());
    QFile blocker(dir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TaveloRun run = tavelo({ QStringLiteral("run"), QStringLiteral("child"), study_file });
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(messages(run, QStringLiteral("ERROR")).contains(QStringLiteral("Export failed")));
    // The solver would have printed "ran", so its absence shows that no step followed the failed
    // export.
    EXPECT_FALSE(messages(run).contains(QStringLiteral("ran")));
}

}
