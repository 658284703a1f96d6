/*
 * Checks how command line solvers build their commands, run them as a chain of child processes and
 * report what happens. A run takes up to three commands, set with set_input, set_solver and
 * set_output, and passes texts and exit codes to an output queue. QProcess reports through the Qt
 * event loop, so the tests that start a child call wait_until to keep events flowing and then
 * drain the queue. The remaining tests cover the word splitting and the files written beside a
 * run.
 */
#include "core/model/solver_parameters/SolverParametersList.h"
#include "core/model/study/Study.h"
#include "core/solver/GenericSolver.h"
#include "core/solver/Orva8.h"
#include "core/tools/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The helper program started by the tests. The words after @path tell it what to do, such as
// print, exit, tick or half.
const QString child = QStringLiteral(TAVELO_TEST_CHILD);

// The queue's items sorted by kind. The order within texts and within codes is kept, the order
// between the two is lost.
struct Drained {
    QStringList texts;
    std::vector<int> codes;
};

Drained drain(OutputQueue& queue)
{
    // Draining empties the queue, so a second call sees just what arrived since the first. An int
    // is an exit code; empty texts are left out so that they do not disturb the comparisons.
    Drained d;
    while (auto item = queue.get()) {
        if (const int* code = std::get_if<int>(&*item))
            d.codes.push_back(*code);
        else if (!std::get<QString>(*item).isEmpty())
            d.texts << std::get<QString>(*item);
    }
    return d;
}

// Runs the event loop until `done` or the time is up.
template <class F> bool wait_until(F done, int ms = 10000)
{
    // The condition is tested before the clock, so it gets its chance even with no time left. A
    // condition that is always false makes this a plain wait that still handles events.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (done())
            return true;
        if (clock.elapsed() >= ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The process state letter from /proc: "T" when stopped.
QString proc_state(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromLatin1(stat.readAll());
    // The name in parentheses may itself hold blanks or a ")", so the search is for the last one.
    // From "12 (a b) T 1" the two skipped characters are ") " and the result is "T".
    return text.mid(text.lastIndexOf(QLatin1Char(')')) + 2, 1);
}

// Members are destroyed in reverse order, so the process is gone before its working directory is
// removed.
class SolverTest : public ::testing::Test {
protected:
    void SetUp() override { process.setWorkingDirectory(dir.path()); }

    QTemporaryDir dir;
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("my study"), QStringLiteral("desc"));
    QProcess process;
    std::shared_ptr<OutputQueue> queue = std::make_shared<OutputQueue>();
};

struct FormatCase {
    const char* solver;
    const char* command;
    const char* path;
    const char* arguments;
    QStringList words;
};

TEST_F(SolverTest, FormatsCommandsWithEveryPlaceholder)
{
    const QString orva = QDir(install_parent_dir()).absolutePath() + QStringLiteral("/orva8/orva");
    // A blank in the solver path does not split it. For the generic solver @input and @output give
    // no word at all, so "@path @input @output" comes out as the path alone.
    const FormatCase cases[] = {
        { "orva", "@path @input -o @output", "/opt/s/orva", "",
            { "/opt/s/orva", "my_study.REP", "-o", "my_study.BIN" } },
        // The empty first word of the arguments vanishes in the split.
        { "orva8", "\"@install_dir/orva8/orva\" @args @input", "", "", { orva, "-r", "my_study.REP" } },
        { "orva8", "\"@install_dir/orva8/orva\" @args @input", "", "-v  --x",
            { orva, "-v", "--x", "-r", "my_study.REP" } },
        { "generic", "@path @dir @args", "/opt/my tools/run", "a", { "/opt/my tools/run", dir.path(), "a" } },
        { "generic", "@path @input @output", "/bin/true", "", { "/bin/true" } },
    };
    for (const FormatCase& c : cases) {
        const QString type = QString::fromLatin1(c.solver);
        std::shared_ptr<CommandLineSolver> solver;
        if (type == QLatin1String("orva"))
            solver = std::make_shared<Orva>(QStringLiteral("s"));
        if (type == QLatin1String("orva8"))
            solver = std::make_shared<Orva8>(QStringLiteral("s"));
        if (type == QLatin1String("generic"))
            solver = std::make_shared<GenericSolver>(QStringLiteral("s"));
        // Parameters are kept by solver type, so the arguments must be set under the type of the
        // solver that formats them.
        study->river()
            ->get_params(solver->type())
            ->set_value(QStringLiteral("all_command_line_arguments"), QString::fromLatin1(c.arguments));
        // The run comes first because it hands over the process, whose working directory is the
        // word expected for @dir.
        solver->run(study.get(), &process, queue);
        EXPECT_EQ(solver->_format_command(*study, QString::fromLatin1(c.command), QString::fromLatin1(c.path)), c.words)
            << c.command << " / " << c.arguments;
    }
}

// Values never pass through the word splitter: a quote or a blank in a
// study name or a directory stays inside its one argument.
TEST_F(SolverTest, PlaceholderValuesStayOneWordEach)
{
    // Just the text of this path matters; the test does not create the directory.
    QTemporaryDir parent;
    const QString odd_dir = parent.filePath(QStringLiteral("mes \"études\" d'été"));
    process.setWorkingDirectory(odd_dir);
    const QString orva = QDir(install_parent_dir()).absolutePath() + QStringLiteral("/orva8/orva");
    // Blanks in a study name turn into underscores while quotes stay, so "Rivière d'Ain" gives
    // "Rivière_d'Ain.REP".
    const struct {
        const char* study;
        const char* command;
        QStringList words;
    } cases[] = {
        { "Rivière d'Ain", "\"@install_dir/orva8/orva\" @args @input",
            { orva, "-r", QStringLiteral("Rivière_d'Ain.REP") } },
        { "l'eau \"vive\"", "@path -o=@output @dir",
            { "/opt/s/orva", QStringLiteral("-o=l'eau_\"vive\".BIN"), odd_dir } },
        // A value that looks like a placeholder is put in as it is.
        { "x@dir", "@path @input", { "/opt/s/orva", "x@dir.REP" } },
    };
    for (const auto& c : cases) {
        auto named = Study::new_(QString::fromUtf8(c.study), QString());
        Orva8 solver(QStringLiteral("s"));
        solver.run(named.get(), &process, queue);
        EXPECT_EQ(solver._format_command(*named, QString::fromUtf8(c.command), QStringLiteral("/opt/s/orva")), c.words)
            << c.study;
    }
}

TEST_F(SolverTest, ArgumentsSplitAtEverySingleBlank)
{
    GenericSolver generic(QStringLiteral("g"));
    // Splitting an empty text gives one empty word, not an empty list. In the same way the double
    // blank in "a  b" below leaves an empty word between a and b, and Orva puts its -r after them.
    EXPECT_EQ(generic.cmd_args(*study), QStringList { QString() });
    Orva orva(QStringLiteral("o"));
    study->river()
        ->get_params(QStringLiteral("orva"))
        ->set_value(QStringLiteral("all_command_line_arguments"), QStringLiteral("a  b"));
    EXPECT_EQ(orva.cmd_args(*study), (QStringList { "a", "", "b", "-r" }));
}

TEST_F(SolverTest, EmptyCommandsPassTheWholeChainAtOnce)
{
    GenericSolver solver(QStringLiteral("g"));
    solver.run(study.get(), &process, queue);
    // No waiting is needed: with nothing to start, the step counter goes from 0 to 3 inside the
    // run call and no exit code is queued.
    EXPECT_TRUE(solver.is_stoped());
    EXPECT_EQ(solver.step(), 3);
    EXPECT_TRUE(queue->empty());
}

TEST_F(SolverTest, StepsRunInOrderAndQueueEveryExitCode)
{
    GenericSolver solver(QStringLiteral("g"));
    solver.set_input(child, QStringLiteral("@path print first exit 3"));
    solver.set_solver(child, QStringLiteral("@path bytes print second"));
    solver.set_output(child, QStringLiteral("@path print third"));
    solver.run(study.get(), &process, queue);
    ASSERT_TRUE(wait_until([&] { return solver.is_stoped(); }));
    const Drained d = drain(*queue);
    // The exit code 3 of the first command does not break the chain; the two later steps still
    // run.
    EXPECT_EQ(d.codes, (std::vector<int> { 3, 0, 0 }));
    // The byte that cannot be decoded arrives as U+FFFD and the text around it survives.
    EXPECT_EQ(d.texts, (QStringList { "first", QStringLiteral("caf\uFFFD!"), "second", "third" }));
}

TEST_F(SolverTest, ALineWrittenInPiecesArrivesWhole)
{
    GenericSolver solver(QStringLiteral("g"));
    solver.set_solver(child, QStringLiteral("@path half progress:_12.5_/_100 print next half unended"));
    solver.run(study.get(), &process, queue);
    ASSERT_TRUE(wait_until([&] { return solver.is_stoped(); }));
    const Drained d = drain(*queue);
    // The pieces must be joined into one text, and the last piece must come out too although
    // nothing follows it.
    EXPECT_EQ(d.texts, (QStringList { "progress:_12.5_/_100", "next", "unended" }));
    EXPECT_EQ(d.codes, std::vector<int> { 0 });
}

TEST_F(SolverTest, MissingExecutableStopsTheChainWithItsError)
{
    GenericSolver solver(QStringLiteral("g"));
    solver.set_input(child, QStringLiteral("@path print before"));
    solver.set_solver(QStringLiteral("/nonexistent/orva"), QStringLiteral("@path x"));
    solver.set_output(child, QStringLiteral("@path print after"));
    solver.run(study.get(), &process, queue);
    // Waiting for is_stoped would run into the time limit here, since the solver still counts as
    // running after this error.
    ASSERT_TRUE(wait_until([&] { return solver.error().has_value(); }));
    // Gives a wrongly started output command the time to show its "after" in the queue.
    wait_until([] { return false; }, 200);
    const Drained d = drain(*queue);
    // The one code belongs to the input command. A process that never started has no exit code, so
    // its failure is queued as a text.
    EXPECT_EQ(d.codes, std::vector<int> { 0 });
    EXPECT_EQ(d.texts, (QStringList { "before", "[ERROR] Path /nonexistent/orva do not exists" }));
    EXPECT_TRUE(solver.is_running());
    // Steps count from 0, so 1 is the solver command that failed; the output command would be 2.
    EXPECT_EQ(solver.step(), 1);
}

TEST_F(SolverTest, PauseStopsTheChildAndStartContinuesIt)
{
    GenericSolver solver(QStringLiteral("g"));
    EXPECT_FALSE(solver.pause()) << "no process yet";
    solver.set_solver(child, QStringLiteral("@path tick 100000"));
    solver.set_output(child, QStringLiteral("@path print after"));
    solver.run(study.get(), &process, queue);
    // The first item proves that the child is up, so there is a process to pause and an id to
    // read.
    ASSERT_TRUE(wait_until([&] { return !queue->empty(); }));

    ASSERT_TRUE(solver.pause());
    EXPECT_TRUE(solver.is_paused());
    const qint64 pid = process.processId();
    // The signal takes effect a little later than the call returns, so the state is polled.
    ASSERT_TRUE(wait_until([&] { return proc_state(pid) == QLatin1String("T"); }, 2000));
    // Text written before the stop may still be on its way. This wait and the drain clear it, so
    // that anything found after the next 200 ms would be new.
    wait_until([] { return false; }, 100);
    drain(*queue);
    wait_until([] { return false; }, 200);
    EXPECT_TRUE(drain(*queue).texts.isEmpty()) << "a stopped child writes nothing";

    ASSERT_TRUE(solver.start(study.get()));
    EXPECT_TRUE(solver.is_running());
    EXPECT_EQ(process.processId(), pid) << "continued, not started again";
    ASSERT_TRUE(wait_until([&] { return !drain(*queue).texts.isEmpty(); }));

    EXPECT_TRUE(solver.kill());
    EXPECT_TRUE(solver.is_stoped());
    // The solver reports the stop at once, but the child ends in its own time. The wait after this
    // lets its last events reach the queue before the codes are counted.
    ASSERT_TRUE(process.waitForFinished(5000));
    wait_until([] { return false; }, 200);
    const Drained d = drain(*queue);
    EXPECT_EQ(d.codes.size(), 1u);
    EXPECT_FALSE(d.texts.contains(QStringLiteral("after"))) << "a killed run starts no next step";
    EXPECT_FALSE(solver.pause()) << "the child has ended";
}

TEST_F(SolverTest, KillAndStopWithoutProcess)
{
    GenericSolver solver(QStringLiteral("g"));
    // Without a process, kill counts as done while stop reports that it had nothing to stop.
    // Neither changes the status.
    EXPECT_TRUE(solver.kill());
    EXPECT_FALSE(solver.stop());
    EXPECT_EQ(solver.status(), AbstractSolver::STATUS::NOT_LAUNCHED);
}

TEST_F(SolverTest, StopTerminatesAPausedChild)
{
    GenericSolver solver(QStringLiteral("g"));
    solver.set_solver(child, QStringLiteral("@path tick 100000"));
    solver.run(study.get(), &process, queue);
    ASSERT_TRUE(wait_until([&] { return !queue->empty(); }));
    ASSERT_TRUE(solver.pause());
    // A stopped process leaves a termination signal pending until it is continued, so the child
    // ending within the time limit is the real test here.
    EXPECT_TRUE(solver.stop());
    EXPECT_TRUE(solver.is_stoped());
    EXPECT_TRUE(process.waitForFinished(5000));
}

TEST_F(SolverTest, AdditionalFilesStayInsideTheWorkingDirectory)
{
    GenericSolver solver(QStringLiteral("g"));
    OutputQueue files_queue;
    // The path decides once its ".." parts are resolved: "a/../kept.txt" stays inside, while
    // "a/../../escape2.txt" ends one level above. Absolute paths, disabled entries and entries
    // without a path are skipped as well.
    const std::vector<AdditionalFileText> files = {
        { true, QStringLiteral("Tavelo2.txt"), QStringLiteral("v @version at @date.") },
        { true, QStringLiteral("a/b/deep.txt"), QStringLiteral("deep") },
        { true, QStringLiteral("a/../kept.txt"), QStringLiteral("kept") },
        { false, QStringLiteral("disabled.txt"), QStringLiteral("x") },
        { true, QString(), QStringLiteral("no path") },
        { true, QStringLiteral("../escape.txt"), QStringLiteral("x") },
        { true, QStringLiteral("a/../../escape2.txt"), QStringLiteral("x") },
        { true, dir.path() + QStringLiteral("/absolute.txt"), QStringLiteral("x") },
    };
    // Working one level below the temporary directory means that an escaping file would land where
    // the test can still look for it.
    const QString work = dir.path() + QStringLiteral("/work");
    QDir().mkpath(work);
    const auto written = solver.export_additional_files(files, work, &files_queue);
    // The paths are returned as they were given, so "a/../kept.txt" is not shortened although the
    // file lies at kept.txt.
    EXPECT_EQ(written, (std::vector<QString> { "Tavelo2.txt", "a/b/deep.txt", "a/../kept.txt" }));
    EXPECT_EQ(drain(files_queue).texts, QStringList { QStringLiteral("Export additional files") });

    QFile stamp(work + QStringLiteral("/Tavelo2.txt"));
    ASSERT_TRUE(stamp.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(stamp.readAll());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^v \\S* at \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d(\\.\\d{6})?\\.$"))
            .match(text)
            .hasMatch())
        << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("v ") + get_version() + QStringLiteral(" at ")));
    EXPECT_TRUE(QFile::exists(work + QStringLiteral("/a/b/deep.txt")));
    EXPECT_TRUE(QFile::exists(work + QStringLiteral("/kept.txt")));
    for (const char* absent : { "/work/disabled.txt", "/escape.txt", "/escape2.txt", "/absolute.txt" })
        EXPECT_FALSE(QFile::exists(dir.path() + QString::fromLatin1(absent))) << absent;
}

TEST_F(SolverTest, StudyDescriptionIsWrittenInUtf8)
{
    study->set_description(QStringLiteral("Étude d'été\nligne 2"));
    GenericSolver solver(QStringLiteral("g"));
    solver.export_study_description(*study, dir.path());
    QFile file(dir.path() + QStringLiteral("/tavelo-study-description.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing bytes and not text catches a wrong encoding or a changed line end.
    EXPECT_EQ(file.readAll(), QStringLiteral("Étude d'été\nligne 2").toUtf8());
    EXPECT_THROW(solver.export_study_description(*study, dir.path() + QStringLiteral("/missing")), std::runtime_error);
}

}
