// Saving and opening a study whose time series and initial conditions
// dominate: long hydrographs on many nodes, lateral inflows, and a
// finely discretised initial state.
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/study/Study.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int series = 100;
constexpr int rows_per_series = 2000;
constexpr int initial_rows = 100000;
// 2 x 100 x 2,000 series rows plus 100,000 initial rows make 500,000 rows.
constexpr int total_rows = 2 * series * rows_per_series + initial_rows;

const QString liquid = QStringLiteral("liquid");

// Builds the study in memory and gives it its path; nothing is written until the caller saves it.
std::unique_ptr<Study> big_study(const QString& path)
{
    auto study = Study::new_(QStringLiteral("big"), QString());
    River& river = *study->river();
    const auto up = river.add_node();
    const auto reach = river.add_edge(up, river.add_node());
    for (int s = 0; s < series; ++s) {
        // The converted condition is what gets filled, so it is put back into slot s in place of
        // the one new_ made. The lateral contributions below follow the same pattern.
        auto bc = river.boundary_condition()->new_(liquid, s)->convert(QStringLiteral("TD"));
        river.boundary_condition()->set(liquid, s, bc);
        bc->set_node(up);
        auto lc = river.lateral_contribution()->new_(liquid, s)->convert(QStringLiteral("LC"));
        river.lateral_contribution()->set(liquid, s, lc);
        lc->set_edge(reach);
        for (int i = 0; i < rows_per_series; ++i) {
            // Times are 600 apart, so the last row is at 1,199,400 with a value of 259.875.
            // Inserting at i appends.
            bc->insert(i, { qint64(i * 600), 10.0 + i * 0.125 });
            lc->insert(i, { qint64(i * 600), 0.5 + i * 0.001 });
        }
    }
    auto& ic = *river.initial_conditions()->get(reach);
    std::vector<InitialConditions::Row> rows;
    rows.reserve(initial_rows);
    for (int i = 0; i < initial_rows; ++i)
        rows.push_back(std::make_shared<initial_conditions::Data>(reach.get(), study->status(), i * 1.5, 12.0, 1.25));
    // The rows are gathered first and handed over in one call, rather than inserted one at a time.
    ic.set_data(std::move(rows));
    study->set_filename(path);
    return study;
}

void rate(benchmark::State& state)
{
    // This kind of counter is multiplied by the iterations and divided by the time, so it takes
    // the rows of one pass: 500,000 rows in half a second show as a million per second.
    state.counters["rows/s"] = benchmark::Counter(double(total_rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SaveHydraulicData(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto study = big_study(dir.filePath(QStringLiteral("big.tavelo")));
    // Each pass saves the same unchanged study to the same path, so passes after the first write
    // over an existing file.
    for (auto _ : state)
        if (!study->save())
            state.SkipWithError("save failed");
    rate(state);
}
BENCHMARK(BM_SaveHydraulicData)->Unit(benchmark::kMillisecond);

void BM_OpenHydraulicData(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tavelo"));
    // The built study is a temporary that is gone after this statement, so the loop does not run
    // with a second large model in memory.
    if (!big_study(path)->save())
        state.SkipWithError("save failed");
    for (auto _ : state) {
        // The opened study is destroyed at the end of each pass, so the time includes freeing it.
        const auto study = Study::open(path);
        benchmark::DoNotOptimize(study.get());
    }
    rate(state);
}
BENCHMARK(BM_OpenHydraulicData)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
