// The geometry editor on a reach of 5,000 cross-sections x 100 points:
// opening, one slider step, a full redraw of the three plots and the import
// of a 500,000-point ST file into the open editor, each painted on screen
// (offscreen platform).

#include "GeneratedGeometry.h"
#include "gui/framework/UiLoader.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/GeometryReachTableModel.h"
#include "gui/geometry/GeometryWindow.h"
#include "gui/geometry/PlotAC.h"
#include "gui/geometry/PlotKPZ.h"
#include "gui/geometry/PlotXY.h"

#include <QApplication>
#include <QDir>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>

namespace {

constexpr int profile_count = 5000;
constexpr int points_per_profile = 100;
constexpr double points = double(profile_count) * points_per_profile;

// A reach outside any study, with a saved status of its own. The points keep the seed at 0, so
// each call gives the same geometry.
ReachPtr large_reach()
{
    auto reach = std::make_shared<Reach>(std::make_shared<SavedStatus>());
    reach->set_profiles(generated::profiles(reach.get(), reach->status(), 0, profile_count, points_per_profile));
    return reach;
}

// Everything the window asked to paint is painted.
void settle() { QApplication::processEvents(); }

void rate(benchmark::State& state)
{
    // The total over all iterations, which the library divides by the measured time: 3 iterations
    // in 6 s give 250,000 points/s.
    state.counters["points/s"] = benchmark::Counter(points * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OpenWindow(benchmark::State& state)
{
    const ReachPtr reach = large_reach();
    for (auto _ : state) {
        auto* window = new GeometryWindow(nullptr, nullptr, reach);
        window->resize(1400, 900);
        window->show();
        settle();
        state.PauseTiming();
        // The deletion, and the events it leaves behind, are handled while the timer is paused, so
        // they do not leak into the next opening.
        delete window;
        settle();
        state.ResumeTiming();
    }
    rate(state);
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// Member order matters: the window is constructed on the reach, so the reach comes first. The
// constructor body then sizes and paints the window, which is ready once the object exists.
struct OpenWindow {
    ReachPtr reach = large_reach();
    std::unique_ptr<GeometryWindow> window = std::make_unique<GeometryWindow>(nullptr, nullptr, reach);
    OpenWindow()
    {
        window->resize(1400, 900);
        window->show();
        settle();
    }
};

// Made once for the benchmarks that share it, gone before the application.
std::unique_ptr<OpenWindow> shared_window;

// The callers ask for it before their timed loop, so the first use pays for the opening outside
// the measurement, whichever benchmark runs first.
OpenWindow& open_window()
{
    if (!shared_window)
        shared_window = std::make_unique<OpenWindow>();
    return *shared_window;
}

void BM_SliderStep(benchmark::State& state)
{
    GeometryWindow& window = *open_window().window;
    int value = 0;
    for (auto _ : state) {
        // The value changes on each pass, because a slider set to the value it already has emits
        // no change signal and nothing would be redrawn.
        value = (value + 1) % profile_count;
        window.slider()->setValue(value);
        settle();
    }
    // Checked once after the loop: exactly one row must be selected, the one of the last slider
    // value.
    if (window.model()->selected_rows() != QVector<int> { value })
        state.SkipWithError("the table did not follow the slider");
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);

void BM_FullRedraw(benchmark::State& state)
{
    GeometryWindow& window = *open_window().window;
    for (auto _ : state) {
        window.plot_ac()->draw();
        window.plot_xy()->draw();
        window.plot_kpz()->draw();
        // The event loop runs inside the timing, so the painting the three draws ask for is
        // counted with them.
        settle();
    }
    rate(state);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_ImportIntoOpenEditor(benchmark::State& state)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavelo-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("large.st"));
    // The large reach is only a temporary for writing the file; the editor below opens on a
    // different, still empty reach.
    large_reach()->export_reach(path);
    auto reach = std::make_shared<Reach>(std::make_shared<SavedStatus>());
    GeometryWindow window(nullptr, nullptr, reach);
    window.resize(1400, 900);
    window.show();
    settle();
    for (auto _ : state) {
        window.import_file(path);
        settle();
        state.PauseTiming();
        if (reach->number_profiles() != profile_count)
            state.SkipWithError("the file did not import whole");
        // Brings the editor back to its starting state, so that the next import does the same work
        // and the count above stays valid. The purge acts on the reach directly, not through the
        // window, hence the explicit model update.
        window.undo_stack()->clear();
        reach->purge();
        window.model()->update();
        settle();
        state.ResumeTiming();
    }
    rate(state);
}
BENCHMARK(BM_ImportIntoOpenEditor)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

}

int main(int argc, char** argv)
{
    // Replaces any platform set in the environment, and must come before the application, which
    // loads its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiLoader::set_forms_dir(QStringLiteral(TAVELO_FORMS));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The shared window must go while the application lives, since widgets cannot outlast it; left
    // alone, it would be destroyed only after main returns.
    shared_window.reset();
    benchmark::Shutdown();
    return 0;
}
