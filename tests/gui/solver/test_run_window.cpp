/*
 * Follows a solver run through its window from start to end: coloured lines, progress, pause,
 * stop, closing and a directory already in use. The tests start the child with a scripted step,
 * wait on what the window shows and then compare its paragraphs and its five action states.
 * Process and window are separate lifetimes here, so QPointer is used where one may be deleted
 * while the test still looks at it. Fixed waits stand where the expected outcome is that nothing
 * more happens. Steps that would tick on for a long time have to be stopped before their test
 * ends.
 */
#include "SolverWindowFixture.h"

#include "core/results/Results.h"
#include "core/scripts/ScriptRun.h"
#include "core/solver/WorkingDirectoryLock.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>
#include <QProgressBar>
#include <QStatusBar>

namespace {

struct EndCase {
    const char* label;
    const char* step;
    QVector<Paragraph> run_lines; // after " *** Run solver"
    const char* status;
    const char* failed; // the banner above the log, "" when hidden
};

TEST_F(SolverWindowTest, ARunShowsItsLinesColouredAndItsEnd)
{
    open_study();
    // The exit code decides between "Done" and "Failed", not the text: an "[ERROR]" line with code
    // 0 is red and the run is still "Done". With another code the banner adds the first error line
    // if there was one, as in the last case, where the second is left out.
    const EndCase cases[] = {
        { "two lines, 0", "print one print two exit 0",
            { { "one", "" }, { "two", "" }, { " *** Finished with code 0", blue } }, "Done", "" },
        { "an error line", "print \"[ERROR] no water\" print after exit 0",
            { { "[ERROR] no water", red }, { "after", "" }, { " *** Finished with code 0", blue } }, "Done", "" },
        { "exit 3", "print one exit 3", { { "one", "" }, { " *** Finished with code 3", red } }, "Failed",
            "The run failed (code 3)." },
        { "the first error line", "print one print \"ERROR: no section\" print \"ERROR: second\" exit 2",
            { { "one", "" }, { "ERROR: no section", red }, { "ERROR: second", red },
                { " *** Finished with code 2", red } },
            "Failed", "The run failed (code 2): ERROR: no section" },
    };
    for (const EndCase& c : cases) {
        auto solver = std::make_shared<ChildSolver>(QString::fromLatin1(c.step));
        SolverLogWindow* w = run_window(solver);
        ASSERT_NE(w, nullptr) << c.label;
        // The last part is the study's name, which open_study makes the same as the file's base
        // name.
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Run - child solver - run me"));
        EXPECT_EQ(w->workdir(), ScriptRun::working_directory(*window->get_model(), solver->name()));
        // Read before the test waits for anything, so the run still counts as going on: pause and
        // stop are enabled, the other three are not.
        EXPECT_EQ(states(w), (QVector<bool> { false, true, true, false, false })) << c.label;
        EXPECT_TRUE(w->holds_directory()) << c.label;
        ASSERT_TRUE(wait_until([&] { return enabled(w, "action_start"); })) << c.label;
        // The exit code arrives with the process's end; the refresh after it.
        ASSERT_TRUE(wait_until([&] { return texts(w).size() == 3 + c.run_lines.size(); })) << c.label;
        QVector<Paragraph> expected { { " *** Export study child solver", blue }, { "exported", "" },
            { " *** Run solver child solver", blue } };
        expected += c.run_lines;
        EXPECT_EQ(paragraphs(w), expected) << c.label;
        EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromLatin1(c.status)) << c.label;
        // An empty banner text marks the runs that ended well; the same flag gives the expected
        // state of the results action.
        const bool ok = std::string(c.failed).empty();
        // The code comes with the refresh after the end.
        EXPECT_TRUE(wait_until([&] { return states(w) == QVector<bool> { true, false, false, true, ok }; }))
            << c.label << ": results only from a run that ended well";
        // The run window is not shown in this test, so isVisible() would be false in every case.
        // isVisibleTo(w) tells whether the label would appear along with the window.
        auto* failed = w->findChild<QLabel*>(QStringLiteral("label_failed"));
        EXPECT_EQ(failed->isVisibleTo(w), !ok) << c.label;
        if (!ok)
            EXPECT_EQ(failed->text(), QString::fromLatin1(c.failed)) << c.label;
        EXPECT_FALSE(w->findChild<QProgressBar*>()->isVisibleTo(w)) << "no progress line, no bar";
        // The directory may be released a little after the end line, hence a wait and not a direct
        // check.
        EXPECT_TRUE(wait_until([&] { return !w->holds_directory(); })) << c.label;
        w->close();
    }
}

TEST_F(SolverWindowTest, ProgressLinesFeedTheBarAndStayOutOfTheView)
{
    open_study();
    // The sleep keeps the run alive after the first progress line, so that the bar can be seen at
    // a quarter of its way.
    auto solver = std::make_shared<ChildSolver>(
        QStringLiteral("print \"progress: 50.000 / 200.000\" print shown sleep 300 print \"progress: x\""));
    SolverLogWindow* w = run_window(solver);
    w->show();
    auto* bar = w->findChild<QProgressBar*>();
    // A maximum of 0 is the busy bar, so waiting for more than 0 waits for the first real progress
    // line.
    ASSERT_TRUE(wait_until([&] { return bar->isVisible() && bar->maximum() > 0; }));
    // The bar has a scale of 1000: 50 / 200 is 0.25, hence 250.
    EXPECT_EQ(bar->value(), 250);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_TRUE(w->statusBar()->findChildren<QLabel*>().size() > 0);
    ASSERT_TRUE(wait_until([&] { return enabled(w, "action_results"); }));
    // Six paragraphs are the three opening ones, "shown", "progress: x" and the end line. The
    // result is not checked, because the comparison that follows tells more when it fails.
    wait_until([&] { return texts(w).size() >= 6; });
    // A line that only starts like one is the solver's own text.
    EXPECT_EQ(texts(w).mid(3),
        (QStringList { "shown", "progress: x", " *** Finished with code 0" }));
    w->close();
}

TEST_F(SolverWindowTest, ASilentSolverShowsABusyBarWhileTheElapsedTimeMoves)
{
    open_study();
    // The sleep of 1600 outlasts the wait of 1200 further down, so the checks after that wait
    // still find a running child.
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("sleep 1600 print done"));
    SolverLogWindow* w = run_window(solver);
    w->show();
    auto* bar = w->findChild<QProgressBar*>();
    QLabel* elapsed = nullptr;
    // The label is recognised by the start of its text, so this lookup depends on the English
    // wording.
    for (QLabel* label : w->statusBar()->findChildren<QLabel*>())
        if (label->text().startsWith(QLatin1String("Elapsed time: ")))
            elapsed = label;
    ASSERT_NE(elapsed, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 0) << "busy: the solver says nothing of how far it is";
    const QString first = elapsed->text();
    // More than a second, so that a clock counting in whole seconds has moved on.
    QTest::qWait(1200);
    EXPECT_NE(elapsed->text(), first) << "the time moves during the run";
    EXPECT_TRUE(bar->isVisible());
    ASSERT_TRUE(wait_until([&] { return texts(w).contains(QStringLiteral(" *** Finished with code 0")); }));
    EXPECT_TRUE(wait_until([&] { return !bar->isVisible(); })) << "no progress came: the busy bar goes at the end";
    w->close();
}

// A run names its results file: only that file, written by this run, makes
// the results readable.
struct FileSolver : ChildSolver {
    using ChildSolver::ChildSolver;
    // ChildSolver does not override this, and its runs that end with code 0 enable the results
    // without any file. With a name given, the file has to exist.
    QString output_param() const override { return QStringLiteral("child.out"); }
};

TEST_F(SolverWindowTest, ResultsNeedTheRunsResultsFile)
{
    open_study();
    // Built from the name that ChildSolver passes to its base class, since no solver exists yet at
    // this point.
    const QString out = QDir(ScriptRun::working_directory(*window->get_model(), QStringLiteral("child solver")))
                            .filePath(QStringLiteral("child.out"));
    const struct {
        const char* step;
        bool results;
    } cases[] = { { "print nothing exit 0", false }, { "record child.out done", true } };
    for (const auto& c : cases) {
        // Both cases use the same directory, so a file left there from before could pass for a
        // result of this run.
        QFile::remove(out);
        auto solver = std::make_shared<FileSolver>(QString::fromLatin1(c.step));
        SolverLogWindow* w = run_window(solver);
        ASSERT_TRUE(wait_until([&] { return texts(w).filter(QStringLiteral(" *** Finished")).size() == 1; }))
            << c.step;
        // For the case without results, a disabled action is also what a window shows before it
        // has caught up. The wait makes the check speak of the final state.
        QTest::qWait(300);
        EXPECT_TRUE(enabled(w, "action_start")) << c.step;
        EXPECT_EQ(enabled(w, "action_results"), c.results) << c.step;
        w->close();
    }
}

TEST_F(SolverWindowTest, LongLogLinesWrap)
{
    open_study();
    // 80 words of five characters less the last blank: 399 characters, far more than fit in a
    // window 700 pixels wide.
    const QString long_line = QStringLiteral("word ").repeated(80).trimmed();
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("print \"%1\"").arg(long_line));
    SolverLogWindow* w = run_window(solver);
    w->resize(700, 400);
    w->show();
    ASSERT_TRUE(wait_until([&] { return texts(w).contains(long_line); }));
    auto* view = w->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"));
    EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Lets the event loop lay out the text at the window's width before the lines are counted.
    QTest::qWait(50);
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
        if (b.text() == long_line) {
            // The layout counts the rows on screen, whereas the wrapped text is still one block of
            // the document.
            ASSERT_NE(b.layout(), nullptr);
            EXPECT_GT(b.layout()->lineCount(), 1) << "the line wraps at the view's width";
        }
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
    w->close();
}

TEST_F(SolverWindowTest, PauseHoldsTheSameChildAndStopThenStartExportsAgain)
{
    open_study();
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("tick 100000"));
    SolverLogWindow* w = run_window(solver);
    // More than four paragraphs means that at least two have followed the three opening ones.
    ASSERT_TRUE(wait_until([&] { return texts(w).size() > 4; }));
    // The pointer turns null if the process object is deleted, which the wait after the stop
    // allows for.
    QPointer<QProcess> first = w->process();
    const qint64 pid = first->processId();

    trigger_window(w, "action_pause");
    EXPECT_EQ(states(w), (QVector<bool> { true, false, true, false, false }));
    // Asks the system and not the window: "T" shows that the child itself was stopped, while its
    // pid stays valid.
    ASSERT_TRUE(wait_until([&] { return proc_state(pid) == QLatin1String("T"); }));
    // Output written before the pause may still be on its way to the view. It has to arrive before
    // the count is taken, or the comparison would blame the stopped child for it.
    QTest::qWait(300);
    const int paused_at = texts(w).size();
    QTest::qWait(400);
    EXPECT_EQ(texts(w).size(), paused_at) << "a stopped child writes nothing";

    trigger_window(w, "action_start");
    EXPECT_EQ(states(w), (QVector<bool> { false, true, true, false, false }));
    ASSERT_TRUE(wait_until([&] { return texts(w).size() > paused_at + 3; }));
    // The same process object, one export and one " *** Start" line together show that the run was
    // resumed.
    EXPECT_EQ(w->process(), first.data()) << "continued, not started again";
    EXPECT_EQ(solver->exports, 1);
    EXPECT_EQ(texts(w).count(QStringLiteral(" *** Start")), 1);

    trigger_window(w, "action_stop");
    // After a stop the log file can be opened, but the results cannot, unlike after an end with
    // code 0.
    EXPECT_EQ(states(w), (QVector<bool> { true, false, false, true, false })) << "a stopped run has no results";
    ASSERT_TRUE(wait_until([&] { return first.isNull() || first->state() == QProcess::NotRunning; }));
    QTest::qWait(300);
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("label_failed"))->isVisibleTo(w)) << "stopped, not failed";
    EXPECT_FALSE(enabled(w, "action_results"));

    trigger_window(w, "action_start");
    // The export takes place within the trigger, so the count can be read at once.
    EXPECT_EQ(solver->exports, 2) << "a start after a stop exports again";
    EXPECT_NE(w->process(), first.data());
    EXPECT_EQ(texts(w).count(QStringLiteral(" *** Export study child solver")), 2);
    // Taken after the new titles were written, so that the growth waited for comes after them.
    const int restarted = texts(w).size();
    ASSERT_TRUE(wait_until([&] { return texts(w).size() > restarted + 3; })) << "the new run writes";
    trigger_window(w, "action_stop");
    // The child has to be gone before the fixture is torn down.
    ASSERT_TRUE(w->process()->waitForFinished(5000));
    w->close();
}

TEST_F(SolverWindowTest, ClosingTheWindowLeavesTheChildRunning)
{
    open_study();
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("tick 100000"));
    QPointer<SolverLogWindow> w = run_window(solver);
    ASSERT_TRUE(wait_until([&] { return texts(w).size() > 3; }));
    // Fetched before the window is closed, because the window is deleted with the close and could
    // not be asked afterwards.
    QPointer<QProcess> process = w->process();
    w->close();
    ASSERT_TRUE(wait_until([&] { return w.isNull(); }));
    QTest::qWait(300);
    ASSERT_FALSE(process.isNull()) << "the main window owns it";
    EXPECT_EQ(process->state(), QProcess::Running);
    // An empty state means that the pid is gone, and "Z" a process that has ended but was not yet
    // collected. Either would mean that closing the window had ended the run.
    const QString state = proc_state(process->processId());
    EXPECT_FALSE(state.isEmpty() || state == QLatin1String("Z")) << "alive: " << state.toStdString();
    // The closed run still holds its directory: a second run must wait.
    WorkingDirectoryLock lock(ScriptRun::working_directory(*window->get_model(), solver->name()));
    EXPECT_TRUE(lock.busy());
    // The window is gone, so the run is ended through the solver; otherwise the child would tick
    // on after the test.
    solver->kill();
    EXPECT_TRUE(process->waitForFinished(5000));
}

// Unlike closing its window, closing the study ends a run: its next step
// and its results would refer to a study that is gone.
TEST_F(SolverWindowTest, ClosingTheStudyStopsItsRunAndForgetsItsResults)
{
    open_study();
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("tick 100000"));
    conf->set_solvers({ solver });
    QPointer<SolverLogWindow> w = run_window(solver);
    ASSERT_TRUE(wait_until([&] { return texts(w).size() > 3; }));
    QPointer<QProcess> process = w->process();
    // The run does not reach an end of its own, so results are handed to the main window directly.
    // The ASSERT after it makes sure there is something to forget.
    window->set_results(solver, std::make_shared<Results>(*window->get_model(), solver.get(), w->workdir()));
    ASSERT_NE(window->last_results(), nullptr);
    window->close_model();
    EXPECT_TRUE(wait_until([&] { return w.isNull(); }));
    EXPECT_TRUE(solver->is_stoped());
    EXPECT_EQ(window->last_results(), nullptr);
    ASSERT_FALSE(process.isNull());
    // Passes for a child that has already ended as well as for one that ends within five seconds.
    EXPECT_TRUE(process->state() == QProcess::NotRunning || process->waitForFinished(5000));
}

TEST_F(SolverWindowTest, ADirectoryInUseFailsTheExportAndStartTriesAgain)
{
    open_study();
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("print ran"));
    // Taken on the very directory the run will use, and before the run starts, so that the export
    // meets a lock that is held.
    auto lock = std::make_unique<WorkingDirectoryLock>(
        ScriptRun::working_directory(*window->get_model(), solver->name()));
    ASSERT_TRUE(lock->held());
    SolverLogWindow* w = run_window(solver);
    // The lock is tested before export_ is called, so a refused run leaves the directory's files
    // alone.
    EXPECT_EQ(solver->exports, 0);
    const QVector<Paragraph> lines = paragraphs(w);
    // The blue title, the reason and the failure: no run title follows, as no child is started.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].colour, red);
    EXPECT_TRUE(lines[1].text.contains(QLatin1String("in use by another export or run"))) << lines[1];
    EXPECT_EQ(lines[2], (Paragraph { " *** Failed to export study to generic", red }));
    EXPECT_TRUE(enabled(w, "action_start"));

    lock.reset();
    // Start goes through the export again, which is why the count reaches 1 here.
    trigger_window(w, "action_start");
    EXPECT_EQ(solver->exports, 1);
    ASSERT_TRUE(wait_until([&] { return texts(w).contains(QStringLiteral("ran")); }));
    w->close();
}

// The log view drops the oldest paragraphs past its bound and no refresh
// holds the window longer than a few event-loop turns.
TEST_F(SolverWindowTest, AChattySolverKeepsTheWindowResponsive)
{
    open_study();
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's slow unwinding at each allocation makes a line cost
    // a thousand times more: enough lines to pass the view's bound.
    const int lines = SolverLogWindow::max_paragraphs + 30000;
#else
    const int lines = 1000000;
#endif
    // The child numbers its lines from 0, so the last one printed is "line" followed by lines - 1.
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("chatty %1").arg(lines));
    QElapsedTimer clock;
    clock.start();
    SolverLogWindow* w = run_window(solver);
    w->show();
    // The event loop keeps turning while the output pours in.
    qint64 longest_gap = 0, last = clock.elapsed();
    QTimer probe;
    // The timer is due every 10 ms. If a refresh blocks the event loop, the next timeout comes
    // late and the gap grows by that delay.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest_gap = std::max(longest_gap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    probe.start(10);
    // The loop looks at the last block alone; texts() would copy the whole view at each poll and
    // slow down what is being measured.
    const QTextDocument* document = w->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))->document();
    const auto done = [&] { return document->lastBlock().text() == QLatin1String(" *** Finished with code 0"); };
    QElapsedTimer limit;
    limit.start();
    // qWait runs the event loop, which the window's refreshes and the probe both need. Four
    // minutes is the limit for the whole output.
    while (!done() && limit.elapsed() < 240000)
        QTest::qWait(50);
    ASSERT_TRUE(done());
    const qint64 total = clock.elapsed();
    const QStringList t = texts(w);
    EXPECT_EQ(t.size(), SolverLogWindow::max_paragraphs);
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("line %1").arg(lines - 1));
    // The end line takes one of the kept paragraphs, the rest are the last lines. With a bound of
    // 10 and 100 lines, 91 to 99 and the end line would remain: 100 - 10 + 1 = 91.
    EXPECT_EQ(t.first(), QStringLiteral("line %1").arg(lines - SolverLogWindow::max_paragraphs + 1));
    std::printf("chatty: %d lines in %lld ms, %d refreshes, longest refresh %lld ms, longest event-loop gap %lld ms\n",
        lines, total, w->refresh_count(), w->longest_refresh_ms(), longest_gap);
#if !defined(__SANITIZE_ADDRESS__)
    // The refresh time has a limit of 50 ms, but not under the sanitizer, which slows it down. The
    // event-loop gap is printed and not tested, as it also depends on the machine's load.
    EXPECT_LE(w->longest_refresh_ms(), 50);
#endif
    w->close();
}

}
