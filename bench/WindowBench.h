#pragma once

// What the window benchmarks share: the application they run in, the
// timing of a window's opening and their throughput counter.

#include "core/tools/Logger.h"
#include "gui/framework/UiLoader.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <memory>

namespace window_bench {

// `count` items of `unit` handled per iteration.
inline void rate(benchmark::State& state, const char* unit, double count)
{
    state.counters[unit] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}

// One iteration's own measured time, and the items it handled.
inline void report(benchmark::State& state, double seconds, int64_t items)
{
    state.SetIterationTime(seconds);
    state.SetItemsProcessed(state.items_processed() + items);
}

// The window shown at this size, laid out and painted once.
template <class Window> std::unique_ptr<Window> shown(std::unique_ptr<Window> window, int width, int height)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(width, height);
    window->show();
    window->grab();
    QCoreApplication::processEvents();
    return window;
}

// From the constructor to the first painted frame; the closing is not timed.
template <class Open> void time_opening(benchmark::State& state, Open open)
{
    for (auto _ : state) {
        QWidget* window = open();
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// An offscreen application on the build's forms, logging warnings only;
// `tear_down` drops the inputs of `set_up` while the application lives.
inline int run(int argc, char** argv, const std::function<void()>& set_up, const std::function<void()>& tear_down)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    UiLoader::set_forms_dir(QStringLiteral(TAVELO_FORMS));
    logger::set_level(LogLevel::Warning);
    set_up();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tear_down();
    return 0;
}

}
