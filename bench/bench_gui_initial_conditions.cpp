// The initial-conditions editor on a long reach: both generators as the
// user runs them (command, table reset, both plots redrawn) and the opening
// of the window on the generated rows.
#include "WindowBench.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/study/Study.h"
#include "gui/initial_conditions/InitialConditionTableModel.h"
#include "gui/initial_conditions/InitialConditionsWindow.h"

#include <cmath>

namespace {

constexpr int sections = 5000;
constexpr int points_per_section = 20;

std::unique_ptr<Study> study;
RiverReachPtr reach;

// A trapezoidal channel, 40 m wide at the banks, its bed falling 1 m per km.
void make_study()
{
    study = Study::new_(QStringLiteral("bench"), QString());
    River& river = *study->river();
    // The cast is unchecked: it relies on the river making its edges as RiverReach objects.
    reach = std::static_pointer_cast<RiverReach>(river.add_edge(river.add_node(), river.add_node()));
    std::vector<ProfileXYZPtr> profiles;
    profiles.reserve(sections);
    for (int s = 0; s < sections; ++s) {
        const double kp = 10.0 * s + 0.125;
        const double bed = 100.0 - 0.001 * kp;
        auto profile = std::make_shared<ProfileXYZ>(
            std::nullopt, QStringLiteral("P%1").arg(s), kp, s + 1, 0, 0, reach->reach().get(), study->status());
        std::vector<PointXYZPtr> points;
        for (int i = 0; i < points_per_section; ++i) {
            const double t = double(i) / (points_per_section - 1);
            // The height above the bed is 3 m at both ends and falls in a straight line towards
            // the middle, a V. With 20 points none lies exactly in the middle: the lowest two, i =
            // 9 and 10, are about 0.16 m above the bed.
            const double z = bed + 3.0 * std::abs(2.0 * t - 1.0);
            points.push_back(std::make_shared<PointXYZ>(40.0 * t, kp, z, QString(), profile.get(), study->status()));
        }
        profile->set_points(std::move(points));
        profiles.push_back(std::move(profile));
    }
    // The points and profiles hold raw pointers to their owners, so the reach must be the same one
    // whose pointer was passed above.
    reach->reach()->set_profiles(std::move(profiles));
}

void rate(benchmark::State& state)
{
    window_bench::rate(state, "rows/s", sections);
}

// One body for both generators; the flag chosen at registration picks the one to run. The window
// is opened before the loop and reused, so only the generation and its redraw are timed.
void BM_GenerateInWindow(benchmark::State& state, bool constant_depth)
{
    InitialConditionsWindow window(study.get(), nullptr, reach);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Going through the table model, not the rows themselves, is what puts the editor's own
        // work into the measurement.
        window.table_model()->generate([constant_depth](InitialConditions& rows) {
            if (constant_depth)
                rows.generate_growing_constante_height(1.0);
            else
                rows.generate_discharge(25.0);
        });
        // The queued replot of both plots.
        QApplication::processEvents();
    }
    // However many iterations ran, the count must still be one per section, which shows that a new
    // generation replaces the old rows and does not add to them.
    if (window.initial_conditions()->len() != sections)
        state.SkipWithError("not one row per cross-section");
    rate(state);
}

// The constant-depth generator without a window; the gap between this time and the constant_depth
// case above is the cost of the editor.
void BM_GenerateCore(benchmark::State& state)
{
    auto rows = study->river()->initial_conditions()->get(reach);
    for (auto _ : state)
        rows->generate_growing_constante_height(1.0);
    rate(state);
}

// From the constructor to the first painted frame.
void BM_OpenWindow(benchmark::State& state)
{
    // Fills the rows untimed, so the window opens on a full table even when a filter has left the
    // other benchmarks out.
    study->river()->initial_conditions()->get(reach)->generate_growing_constante_height(1.0);
    window_bench::time_opening(state, [] { return new InitialConditionsWindow(study.get(), nullptr, reach); });
    rate(state);
}

}

// The second argument becomes the suffix of the benchmark's name, as in
// BM_GenerateInWindow/constant_depth, and the third is passed as the flag.
BENCHMARK_CAPTURE(BM_GenerateInWindow, constant_depth, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateInWindow, constant_discharge, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs before run() returns, so neither object outlives the application.
    return window_bench::run(argc, argv, make_study, [] {
        reach.reset();
        study.reset();
    });
}
