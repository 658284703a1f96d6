// The friction editor on a reach of 5,000 cross-sections of 50 points and
// 500 zones: opening the window up to its first painted frame, and the
// redraw of both plots when the user selects another zone.
#include "GeneratedGeometry.h"
#include "WindowBench.h"
#include "core/model/friction/FrictionList.h"
#include "core/model/stricklers/StricklersList.h"
#include "core/model/study/Study.h"
#include "gui/friction/FrictionTableModel.h"
#include "gui/friction/FrictionsWindow.h"

#include <QTableView>

namespace {

constexpr int sections = 5000;
constexpr int zones = 500;

// Filled by make_study and emptied in main's tear-down, because variables at namespace scope would
// otherwise outlive the application object inside run().
std::unique_ptr<Study> study;
RiverReachPtr reach;

void make_study()
{
    study = Study::new_(QStringLiteral("bench"), QString());
    River& river = *study->river();
    reach = std::static_pointer_cast<RiverReach>(river.add_edge(river.add_node(), river.add_node()));
    reach->reach()->set_profiles(generated::profiles(reach->reach().get(), study->status(), 1, sections));
    // The zones below fetch these ten by index, so they must be inserted first.
    for (int k = 0; k < 10; ++k)
        river.stricklers()->insert(k,
            std::make_shared<Stricklers>(std::nullopt, QStringLiteral("K%1").arg(k), QString(), 20.0 + k, 10.0 + k));
    const double kp_min = reach->reach()->get_kp_min();
    // The sections run from kp 0.125 to 499900.125, so a zone is 999.8 long and the first ends at
    // 999.925. Each zone begins where the one before it ends, leaving no gap.
    const double step = (reach->reach()->get_kp_max() - kp_min) / zones;
    FrictionList& list = *reach->frictions();
    for (int z = 0; z < zones; ++z) {
        const FrictionPtr zone = list.new_(z);
        zone->set_edge(reach.get());
        zone->set_begin_kp(kp_min + z * step);
        zone->set_end_kp(kp_min + (z + 1) * step);
        zone->set_begin_strickler(river.stricklers()->get(z % 10));
        // The end coefficient is the next zone's begin coefficient; zone 9 runs from number 9 back
        // to number 0.
        zone->set_end_strickler(river.stricklers()->get((z + 1) % 10));
    }
}

void rate(benchmark::State& state)
{
    window_bench::rate(state, "sections/s", sections);
}

void BM_OpenWindow(benchmark::State& state)
{
    window_bench::time_opening(state, [] { return new FrictionsWindow(study.get(), nullptr, reach); });
    rate(state);
}

// A click on another row: both plots redrawn with the new highlight and
// painted.
void BM_SelectZone(benchmark::State& state)
{
    FrictionsWindow window(study.get(), nullptr, reach);
    window.show();
    QApplication::processEvents();
    // Found by object name: findChild returns null if no table view in the window bears it, and
    // the loop uses the pointer unchecked.
    QTableView* view = window.findChild<QTableView*>(QStringLiteral("tableView"));
    int row = 0;
    for (auto _ : state) {
        view->selectRow(row);
        // 37 shares no factor with 500, so all the zones are visited before one repeats (0, 37,
        // ... 481, 18) and each step selects a different row from the last.
        row = (row + 37) % zones;
        QApplication::processEvents();
    }
    rate(state);
}

}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectZone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return window_bench::run(argc, argv, make_study, [] {
        reach.reset();
        study.reset();
    });
}
