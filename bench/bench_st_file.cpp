// ST import and export of one reach of 1,000 cross-sections x 50 points.

#include "GeneratedGeometry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The directory is created on first use and removed at program exit, so both benchmarks can leave
// their files in it.
QTemporaryDir& work_dir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavelo-bench-XXXXXX"));
    return dir;
}

Reach& generated_reach()
{
    static Reach reach(std::make_shared<SavedStatus>());
    // Filled on the first call; later calls find the profiles and return the same reach, so both
    // benchmarks work on identical geometry.
    if (reach.number_profiles() == 0)
        reach.set_profiles(generated::profiles(&reach, reach.status(), 0));
    return reach;
}

const QString& st_path()
{
    // The lambda runs once, when the path is first asked for, and exports the generated reach so
    // that the import has a file to read.
    static const QString path = [] {
        const QString p = work_dir().filePath(QStringLiteral("reach.st"));
        generated_reach().export_reach(p);
        return p;
    }();
    return path;
}

void BM_StImport(benchmark::State& state)
{
    // Asked for before the loop, so generating and exporting the reach is not timed.
    const QString path = st_path();
    size_t imported = 0;
    for (auto _ : state) {
        Reach reach(std::make_shared<SavedStatus>());
        const auto profiles = reach.import_geometry(path);
        // Set back to zero in each pass, so the count after the loop is that of one import and not
        // a sum. A null result leaves it at zero, which the check below reports.
        imported = 0;
        if (profiles)
            for (const ProfileXYZPtr& p : *profiles)
                imported += size_t(p->number_points());
    }
    if (imported != size_t(generated::points_per_reach))
        state.SkipWithError("the file did not import every point");
    state.counters["rows/s"]
        = benchmark::Counter(double(imported) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(
        double(QFileInfo(path).size()) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StImport)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_StExport(benchmark::State& state)
{
    Reach& reach = generated_reach();
    // A different name from the import's file, so that exporting does not touch what BM_StImport
    // reads.
    const QString path = work_dir().filePath(QStringLiteral("exported.st"));
    for (auto _ : state)
        reach.export_reach(path);
    state.counters["rows/s"] = benchmark::Counter(
        double(generated::points_per_reach) * double(state.iterations()), benchmark::Counter::kIsRate);
    // The size is read after the loop, when the file holds the last export, and is multiplied by
    // the number of passes.
    state.counters["MB/s"] = benchmark::Counter(
        double(QFileInfo(path).size()) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StExport)->Unit(benchmark::kMillisecond)->Repetitions(5);

}

BENCHMARK_MAIN();
