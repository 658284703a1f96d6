// The cross-section editor on one cross-section of 20,000 points: opening
// the window (table and plot shown) and a sort with its undo, each with
// the repaint it causes. Run with QT_QPA_PLATFORM=offscreen.

#include "core/geometry/ProfileXYZ.h"
#include "gui/framework/UiLoader.h"
#include "gui/geometry/ProfileWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int points = 20000;

// A dense survey across a valley, 5 cm apart. In survey order the points
// are nearly sorted (a jitter of one spacing swaps neighbours); shuffled,
// their line crosses the whole plot at every point, the worst drawing.
enum Order { Surveyed = 0, Shuffled = 1 };

ProfileXYZPtr large_section(Order order)
{
    auto profile = std::make_shared<ProfileXYZ>(std::nullopt, QStringLiteral("P1"), 1500.0);
    std::vector<PointXYZPtr> list;
    list.reserve(points);
    unsigned seed = 12345;
    for (int i = 0; i < points; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double jitter = double(seed % 1000) / 1000.0 - 0.5;
        const double x = order == Shuffled ? double(seed % 1000000) / 1000.0 : 0.05 * (i + jitter * 2);
        const double t = x / 1000.0 - 0.5;
        QString name;
        if (i % 1000 == 0)
            name = QStringLiteral("p%1").arg(i);
        list.push_back(std::make_shared<PointXYZ>(x, 0.001 * x, 100.0 + 40.0 * t * t, name, profile.get()));
    }
    list.front()->set_name(QStringLiteral("rg"));
    list.back()->set_name(QStringLiteral("rd"));
    profile->set_points(std::move(list));
    return profile;
}

void shown(QWidget* window)
{
    window->show();
    // The queued plot redraw and the first paint of everything.
    QApplication::processEvents();
    QApplication::processEvents();
}

void BM_ProfileWindowOpen(benchmark::State& state)
{
    const ProfileXYZPtr profile = large_section(Order(state.range(0)));
    for (auto _ : state) {
        auto* window = new ProfileWindow(profile, nullptr);
        window->resize(1100, 560);
        shown(window);
        state.PauseTiming();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows/s"]
        = benchmark::Counter(double(points) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProfileWindowOpen)->Arg(Surveyed)->Arg(Shuffled)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ProfileWindowSortUndo(benchmark::State& state)
{
    const ProfileXYZPtr profile = large_section(Order(state.range(0)));
    const std::vector<PointXYZPtr> before = profile->points();
    ProfileWindow window(profile, nullptr);
    window.resize(1100, 560);
    shown(&window);
    for (auto _ : state) {
        window.sort(true);
        QApplication::processEvents();
        window._undo();
        QApplication::processEvents();
    }
    if (profile->points() != before)
        state.SkipWithError("undo did not restore the order");
    state.counters["rows/s"]
        = benchmark::Counter(double(points) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProfileWindowSortUndo)->Arg(Surveyed)->Arg(Shuffled)->Unit(benchmark::kMillisecond)->Repetitions(5);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UiLoader::set_forms_dir(QStringLiteral(TAVELO_FORMS));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
