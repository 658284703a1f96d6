// The GIS export of the big study (20 reaches x 1,000 cross-sections x 50
// points) with results of 2,000 saved times of Z and Q on every
// cross-section: a GeoPackage, and GeoJSON files.

#include "GeneratedGeometry.h"
#include "core/gis/GisExport.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace {

constexpr int times = 2000;

// Made on the first call and removed with its contents at program exit. The results in the fixture
// are given this path; the fixture finishes construction after the directory, so it is destroyed
// before it.
QTemporaryDir& work_dir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavelo-bench-XXXXXX"));
    return dir;
}

// A flood wave over every cross-section: the water rises 3 m above the bed
// and falls again, later downstream.
std::unique_ptr<Results> generated_results(Study& study)
{
    auto results = std::make_unique<Results>(study, nullptr, work_dir().path());
    // The position of each time is looked up once here and reused for all the cross-sections.
    std::vector<int> positions;
    for (int t = 0; t < times; ++t)
        positions.push_back(results->river().times()->position(60.0 * t));
    for (int r = 0; r < generated::reaches; ++r) {
        const results::ReachPtr reach = results->river().add(r);
        for (const results::ProfilePtr& profile : reach->profiles()) {
            const double bed = profile->geometry()->z_min();
            // The delay is a fraction of the whole duration: at kp 50000.125 it is about 0.5, so
            // the water there starts rising at t = 1001 of 2000.
            const double delay = profile->kp() / 1e5;
            for (int t = 0; t < times; ++t) {
                // The clamp holds the wave at zero until it arrives; without it the sine would go
                // negative and put the water below the bed.
                const double wave = std::sin(M_PI * std::clamp(double(t) / times - delay, 0.0, 1.0));
                profile->set_z(positions[size_t(t)], float(bed + 3.0 * wave));
                profile->set_q(positions[size_t(t)], float(500.0 * wave));
            }
        }
    }
    return results;
}

// The results are built from the study, so the study must stay declared first; it is then also
// destroyed last.
struct Fixture {
    std::unique_ptr<Study> study = generated::study();
    std::unique_ptr<Results> results = generated_results(*study);
};

// Built on first use and shared by both formats and their repetitions, since generating the
// results is costly and is not what is measured.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

double bytes_of(const QStringList& files)
{
    double bytes = 0;
    for (const QString& f : files)
        bytes += double(QFileInfo(f).size());
    return bytes;
}

// Only the collection of the reaches and the export lie between the two clock readings. Reading
// the file sizes and deleting the files stay out of the manual time.
void export_to(benchmark::State& state, const char* name)
{
    Fixture& f = fixture();
    const QString path = work_dir().filePath(QString::fromLatin1(name));
    double seconds = 0;
    double bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QStringList files = export_gis(gis_reaches(*f.results), path, QStringLiteral("EPSG:2154"));
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
        // The sizes must be read before the files are removed below. The MB/s counter takes the
        // last size for all iterations.
        bytes = bytes_of(files);
        for (const QString& file : files)
            QFile::remove(file);
    }
    const double n = double(state.iterations());
    state.counters["export_s"] = seconds / n;
    // One iteration of 4 s over the 1,000,000 points would show 250,000 points/s.
    state.counters["points/s"] = double(generated::points) * n / seconds;
    state.counters["MB/s"] = bytes / 1e6 * n / seconds;
}

void BM_GisGeoPackage(benchmark::State& state) { export_to(state, "map.gpkg"); }
void BM_GisGeoJson(benchmark::State& state) { export_to(state, "map.geojson"); }

}

BENCHMARK(BM_GisGeoPackage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_GisGeoJson)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

BENCHMARK_MAIN();
