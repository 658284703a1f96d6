// The results window on 2,000 cross-sections (four reaches of 500) and
// 5,000 saved times, offscreen: reading the results behind the reading
// dialog and opening the window, one step of the animation (the time slider
// moved, the raw-data table and the four plots drawn again), the selection
// of another reach, and the memory the open window and its results hold
// against their Z and Q payload.

#include "GeneratedGeometry.h"

#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/solver/Orva8.h"
#include "core/tools/Logger.h"
#include "gui/framework/UiLoader.h"
#include "gui/results/ReadingResultsDialog.h"
#include "gui/results/ResultsWindow.h"

#include <QApplication>
#include <QFile>
#include <QEventLoop>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int reaches = 4;
constexpr int sections_per_reach = 500;
constexpr int sections = reaches * sections_per_reach;
constexpr int times = 5000;
// 2 * 2,000 * 5,000 * 4 bytes = 80 MB. The leading 2.0 stands for the two series, Z and Q, and
// makes the whole product a double.
constexpr double payload_bytes = 2.0 * sections * times * sizeof(float);

// Points at a local of main, set before write_bin() uses it and valid until main returns.
QTemporaryDir* directory;
std::unique_ptr<Study> study;
std::shared_ptr<Orva8> solver;

// T is named at each call because it fixes the field's width in the file; the bytes are
// little-endian whatever the host.
template <class T> void append(std::vector<char>& bytes, T v)
{
    char raw[sizeof(T)];
    qToLittleEndian(v, raw);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// The payload's length stands in 4 bytes both before and after it, so a payload of 12 bytes takes
// 20 in the file.
void record(std::ofstream& out, const std::vector<char>& payload)
{
    std::vector<char> size;
    append<qint32>(size, qint32(payload.size()));
    out.write(size.data(), 4);
    out.write(payload.data(), std::streamsize(payload.size()));
    out.write(size.data(), 4);
}

// A flood wave passing down the reaches over a bed that falls downstream.
void write_bin()
{
    std::ofstream out(QFile::encodeName(directory->filePath(QStringLiteral("bench.BIN"))).toStdString(), std::ios::binary);
    std::vector<char> p;
    append<qint32>(p, reaches), append<qint32>(p, sections), append<qint32>(p, 81);
    record(out, p);
    p.clear();
    // First and last section of each reach, counted from 1 and both included: r = 1 gives 501 and
    // 1000.
    for (int r = 0; r < reaches; ++r)
        append<qint32>(p, r * sections_per_reach + 1), append<qint32>(p, (r + 1) * sections_per_reach);
    record(out, p);
    // Two records of zeros, 4 and 12 bytes per section; only their sizes follow from the geometry.
    record(out, std::vector<char>(sections * 4));
    record(out, std::vector<char>(3 * sections * 4));
    // Each time gives a Z record, then a Q record with the same time. A payload is 4 + 8 + 1 bytes
    // of heading and 2,000 floats, 8,013 bytes in all.
    for (int t = 0; t < times; ++t)
        for (const char key : { 'Z', 'Q' }) {
            p.clear();
            append<qint32>(p, sections), append<double>(p, 60.0 * t), p.push_back(key);
            for (int g = 0; g < sections; ++g) {
                // The distance starts again in each reach: g = 499 gives 49900.125 and g = 500
                // gives 0.125.
                const double kp = 100.0 * (g % sections_per_reach) + 0.125;
                // The crest reaches section g at step 2000 + g, so the last section peaks at step
                // 3999, still inside the 5,000 saved times.
                const double wave = std::exp(-std::pow((t - 2000.0 - g) / 600.0, 2));
                const double value = key == 'Z' ? 100.0 - 0.001 * kp + 1.0 + 8.0 * wave : 20.0 + 300.0 * wave;
                append<float>(p, float(value));
            }
            record(out, p);
        }
}

void make_study()
{
    study = Study::new_(QStringLiteral("bench"), QString());
    River& river = *study->river();
    auto node = river.add_node();
    // Each reach starts at the node where the last one ended, so four reaches share five nodes in
    // one chain. Their number and their sections must agree with the bounds written by
    // write_bin().
    for (int r = 0; r < reaches; ++r) {
        auto next = river.add_node();
        auto reach = river.add_edge(node, next);
        node = next;
        Reach* geometry = reach->reach().get();
        for (const ProfileXYZPtr& profile : generated::profiles(geometry, study->status(), r, sections_per_reach, 20))
            geometry->insert_profile(geometry->number_profiles(), profile);
    }
    solver = std::make_shared<Orva8>(QStringLiteral("bench"));
}

// Resident memory now, not its peak, so that two readings can be subtracted. The second field of
// statm counts pages; with pages of 4,096 bytes it is multiplied by 4. A failed reading gives 0.
long current_rss_kb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The result may be null, which BM_ReadAndOpenResultsWindow checks before it opens a window.
ResultsPtr read_behind_dialog()
{
    const QString dir = directory->path();
    return ReadingResultsDialog::read(
        nullptr, [dir] { return solver->results(*study, dir, nullptr, QStringLiteral("bench")); });
}

std::unique_ptr<ResultsWindow> shown_window(const ResultsPtr& results)
{
    auto window = std::make_unique<ResultsWindow>(study.get(), nullptr, solver, results);
    // The unique_ptr owns the window; if closing it also deleted it, it would be freed twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1600, 1000);
    window->show();
    window->grab(); // lays out and paints everything once
    QCoreApplication::processEvents();
    return window;
}

void BM_ReadAndOpenResultsWindow(benchmark::State& state)
{
    long kb = 0;
    for (auto _ : state) {
        const long before = current_rss_kb();
        const auto start = Clock::now();
        ResultsPtr results = read_behind_dialog();
        if (!results) {
            state.SkipWithError("the results were not read");
            return;
        }
        auto window = shown_window(results);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Read after the clock has stopped, while the window and its results are both still alive.
        // The counter below keeps the last iteration's value.
        kb = current_rss_kb() - before;
        window.reset();
    }
    // 1 means as much memory as the bare payload: a growth of 156,250 kB is 160 MB, a ratio of 2.
    state.counters["memory/payload"] = 1024.0 * double(kb) / payload_bytes;
    state.counters["payload MB"] = payload_bytes / 1e6;
}

// Each step is a tick of the play timer and the repaint it causes.
void BM_PlayStep(benchmark::State& state)
{
    auto window = shown_window(read_behind_dialog());
    // On the rising side of the wave: at the first section exp(-(500 / 600)^2) is about 0.5, so
    // the plots have a changing curve to draw.
    window->time_slider()->setValue(1500);
    for (auto _ : state) {
        const auto begin = Clock::now();
        window->_update_slider();
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    state.SetItemsProcessed(state.iterations() * sections_per_reach);
}

// The animation played by its own timer at its fastest speed, 625 steps
// from the window's opening time: each step waits for the next tick and
// draws its frame; the painting of each frame is forced, as a screen would.
void BM_Play625StepsAtFastestSpeed(benchmark::State& state)
{
    auto window = shown_window(read_behind_dialog());
    window->speed_box()->setValue(window->speed_box()->maximum());
    constexpr int steps = 625;
    for (auto _ : state) {
        // Set before the connection is made, so that this jump is not counted as a step.
        window->time_slider()->setValue(1000);
        int shown = 0;
        QEventLoop loop;
        // repaint() paints at once, whereas Qt may merge several pending updates into one paint;
        // without it, steps could pass without a frame of their own.
        const auto connection = QObject::connect(window->time_slider(), &QSlider::valueChanged, &loop, [&] {
            window->repaint();
            if (++shown == steps)
                loop.quit();
        });
        const auto begin = Clock::now();
        window->button("playButton")->setChecked(true);
        // Ends the wait after 60 s if the animation stalls, and the count below then reports it.
        // With the loop as its context, a timer still pending dies with the loop and cannot reach
        // a later iteration.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        window->button("playButton")->setChecked(false);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        QObject::disconnect(connection);
        if (shown != steps)
            state.SkipWithError("the animation stopped");
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

void BM_SelectAnotherReach(benchmark::State& state)
{
    auto window = shown_window(read_behind_dialog());
    auto* table = window->findChild<QTableView*>(QStringLiteral("tableView_reach"));
    int reach = 0;
    for (auto _ : state) {
        // Advanced before use, so the first selection is row 1 and each later one differs from the
        // row before it; selecting the current row again would signal no change.
        reach = (reach + 1) % reaches;
        const auto begin = Clock::now();
        table->selectionModel()->setCurrentIndex(
            table->model()->index(reach, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    if (window->current_reach() != reach)
        state.SkipWithError("the window did not follow the reach table");
}

BENCHMARK(BM_ReadAndOpenResultsWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_Play625StepsAtFastestSpeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SelectAnotherReach)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

}

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. It replaces
    // a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiLoader::set_forms_dir(QStringLiteral(TAVELO_FORMS));
    logger::set_level(LogLevel::Warning);
    QTemporaryDir dir;
    directory = &dir;
    make_study();
    write_bin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Released here because a global would otherwise outlive the application, which is a local of
    // main.
    study.reset();
    return 0;
}
