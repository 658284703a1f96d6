// The whole Orva 8 export of the big study of the geometry benchmarks (20
// reaches x 1,000 cross-sections x 50 points), without and with sediment
// layers on every cross-section.

#include "GeneratedGeometry.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/model/study/Study.h"
#include "core/solver/Orva8.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds a chain of reaches, each starting at the node where the one before it ended, with nodes
// 100 apart along x.
std::unique_ptr<Study> generated_study(bool sediment)
{
    auto study = Study::new_(QStringLiteral("bench"), QString());
    const auto& river = study->river();
    // Stays null without sediment. It is passed to set_sl in both cases, so the two studies differ
    // in this list alone.
    SedimentLayerPtr layers;
    if (sediment) {
        layers = river->sediment_layers()->new_(0);
        for (double height : { 0.5, 1.25 }) {
            // Using the current length as the index adds the layer at the end, so 0.5 comes before
            // 1.25.
            auto layer = layers->new_(layers->len());
            layer->set_height(height);
            layer->set_d50(0.002);
            layer->set_sigma(1.0);
            layer->set_critical_constraint(0.047);
        }
    }
    auto upstream = river->add_node(0.0, 0.0);
    for (int r = 0; r < generated::reaches; ++r) {
        auto downstream = river->add_node(100.0 * (r + 1), 0.0);
        auto reach = river->add_edge(upstream, downstream);
        auto profiles = generated::profiles(reach->reach().get(), study->status(), r);
        // All cross-sections share the one list of two layers, so the layers cost almost no memory
        // while the export still meets them at each section.
        for (const ProfileXYZPtr& profile : profiles)
            profile->set_sl(layers);
        reach->reach()->set_profiles(std::move(profiles));
        upstream = downstream;
    }
    return study;
}

// Adds up the sizes of the files in dir and its subdirectories; an empty directory gives 0.
qint64 bytes_under(const QString& dir)
{
    qint64 total = 0;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void BM_OrvaExport(benchmark::State& state)
{
    auto study = generated_study(state.range(0) != 0);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavelo-bench-XXXXXX"));
    Orva8 solver(QStringLiteral("bench"));
    for (auto _ : state)
        if (!solver.export_(*study, dir.path(), nullptr))
            state.SkipWithError("the export failed");
    // Measured once after the loop and taken as the size of one export, which relies on each pass
    // writing to the same file names.
    const double bytes = double(bytes_under(dir.path()));
    // A plain rate is divided by time but not multiplied by the iterations, so that is done here:
    // four passes of 100 MB in 2 s give 200 MB/s.
    state.counters["MB/s"] = benchmark::Counter(bytes * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["points/s"]
        = benchmark::Counter(double(generated::points) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MB"] = bytes / 1e6;
}
// The argument switches the layers off (0) and on (1). Each case is repeated five times to show
// the spread.
BENCHMARK(BM_OrvaExport)->ArgName("sediment")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);

}

BENCHMARK_MAIN();
