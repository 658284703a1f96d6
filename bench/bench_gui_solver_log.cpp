// The run window on a solver that prints 1,000,000 (then 3,000,000) lines as
// fast as it can, offscreen: the whole run, the longest refresh of the
// window, the longest gap of its event loop and the memory the process
// gained, which must not grow with the output.

#include "core/model/study/Study.h"
#include "core/solver/GenericSolver.h"
#include "gui/framework/UiLoader.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "gui/solver/SolverLogWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// The test child as the solver; nothing to export.
class ChattySolver : public GenericSolver {
public:
    // The line count goes into the child's command line, so one solver object stands for one
    // length of output.
    explicit ChattySolver(int64_t lines)
        : GenericSolver(QStringLiteral("chatty"))
    {
        set_solver(QStringLiteral(TAVELO_TEST_CHILD), QStringLiteral("@path chatty %1").arg(lines));
    }
    bool export_(Study&, const QString&, OutputQueue*) override { return true; }
};

// VmRSS or VmHWM of this process, in MiB.
double memory_mib(const char* key)
{
    // Returns the figure after the key, converted from kB: a line "VmRSS: 204800 kB" gives 200.
    // The key includes its colon. A missing key or an unreadable file gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void BM_ChattySolverRun(benchmark::State& state)
{
    QTemporaryDir dir;
    auto conf = Config::load(dir.filePath(QStringLiteral("config.sqlite3")));
    ApplicationWindow main(conf.get());
    auto study = Study::new_(QStringLiteral("bench"), QString());
    // The study gets a file in the temporary directory and is saved there before the main window
    // takes ownership of it.
    study->set_filename(dir.filePath(QStringLiteral("bench.tavelo")));
    study->save();
    main.set_model(std::move(study));
    const int64_t line_count = state.range(0);
    for (auto _ : state) {
        // Read before the run window exists, so the gain includes the window itself as well as the
        // text it keeps.
        const double rss_before = memory_mib("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        main.solver_log(std::make_shared<ChattySolver>(line_count));
        SolverLogWindow* window = nullptr;
        // The window is looked up by type among the subwindows; if several match, the last one is
        // taken.
        for (const auto& entry : main.sub_win_list())
            if (auto* w = qobject_cast<SolverLogWindow*>(entry.second.data()))
                window = w;
        window->show();
        qint64 gap = 0, last = clock.elapsed();
        QTimer probe;
        // A 10 ms timer measures how long the event loop is held up: a refresh that blocks for 250
        // ms delays the next tick, and the gap is at least that long. An idle loop still shows
        // about 10 ms.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            gap = std::max(gap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        probe.start(10);
        auto* document = window->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))->document();
        // The run counts as over when this text is the last paragraph, after all output has been
        // shown. Another exit code never matches, and the loop then ends at the limit of 300,000
        // ms, five minutes.
        const auto finished = [&] {
            return document->lastBlock().text() == QLatin1String(" *** Finished with code 0");
        };
        while (!finished() && clock.elapsed() < 300000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double seconds = clock.elapsed() / 1000.0;
        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = double(line_count) / seconds;
        state.counters["longest_refresh_ms"] = double(window->longest_refresh_ms());
        state.counters["refreshes"] = window->refresh_count();
        state.counters["longest_loop_gap_ms"] = double(gap);
        // To be compared with the number of printed lines: it shows how much of the output the
        // window still holds.
        state.counters["paragraphs_kept"] = document->blockCount();
        state.counters["rss_gain_MiB"] = memory_mib("VmRSS:") - rss_before;
        // The high-water mark belongs to the whole process and does not fall between runs, so the
        // second run's figure includes the peak of the first.
        state.counters["peak_rss_MiB"] = memory_mib("VmHWM:");
        // Closed and its events handled before the next run starts, so that two run windows are
        // not at work together.
        window->close();
        QCoreApplication::processEvents();
    }
}
// One iteration per size, since a single run already handles a million lines or more.
BENCHMARK(BM_ChattySolverRun)->Arg(1000000)->Arg(3000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiLoader::set_forms_dir(QStringLiteral(TAVELO_FORMS));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
