// The series editor of a lateral contribution with a hydrograph of 100,000
// rows, offscreen: opening the window, pasting 100,000 rows copied from a
// spreadsheet, the plot's redraw after one edited cell.

#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/study/Study.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/lateral_contribution/EditLateralContributionWindow.h"
#include "gui/lateral_contribution/ContributionPlot.h"
#include "gui/lateral_contribution/SeriesTableModel.h"
#include "WindowBench.h"

#include <QApplication>
#include <QClipboard>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int row_count = 100000;

// Swings between 5 and 35, one period taking about 3,140 rows. Both the filled and the pasted
// series use it.
double discharge(int i) { return 20.0 + 15.0 * std::sin(i / 500.0); }

// Each benchmark builds its own, so no rows or edits carry over from one to another. Declare it
// before the window, which is then destroyed first.
struct Bench {
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("bench"), QString());
    // The initialiser reads the study through this, so the study must stay declared above it.
    LateralContributionPtr lc = [this] {
        auto contribution = LateralContribution::make(QStringLiteral("LC"), std::nullopt, QString(), study->status());
        study->river()->lateral_contribution()->insert(QStringLiteral("liquid"), 0, contribution);
        return contribution;
    }();

    void fill()
    {
        // One row a minute, inserted straight into the contribution before a window exists, so no
        // edit of the editor's is involved.
        std::vector<ValueTable::Row> rows;
        for (int i = 0; i < row_count; ++i)
            rows.emplace_back(qint64(i) * 60, discharge(i));
        lc->insert_rows(0, std::move(rows));
    }

    std::unique_ptr<EditLateralContributionWindow> shown() const
    {
        return window_bench::shown(std::make_unique<EditLateralContributionWindow>(lc, study.get()), 1000, 600);
    }
};

using window_bench::report;

// The clock covers construction, layout, the first painting and the pending events. The window is
// destroyed at the end of the pass, after the time has been reported, so closing it is not
// counted.
void BM_OpenSeriesEditor(benchmark::State& state)
{
    Bench bench;
    bench.fill();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = bench.shown();
        report(state, std::chrono::duration<double>(Clock::now() - start).count(), row_count);
    }
}

// A hydrograph as a spreadsheet copies it: a header of its own titles, local
// dates to the minute, decimal commas.
void BM_PasteHydrograph(benchmark::State& state)
{
    // Left unfilled on purpose: the check on the row count below holds only if the paste goes into
    // an empty series.
    Bench bench;
    QString text = QStringLiteral("Date\tDébit (m3/s)\r\n");
    const QDateTime t0(QDate(2024, 1, 1), QTime(0, 0));
    // Row 1, for example, reads 01/01/2024 00:01, a tab, then 20,030.
    for (int i = 0; i < row_count; ++i)
        text += t0.addSecs(qint64(i) * 60).toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QLatin1Char('\t')
            + QString::number(discharge(i), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','))
            + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
    auto window = bench.shown();
    for (auto _ : state) {
        const auto start = Clock::now();
        window->_paste();
        QCoreApplication::processEvents();
        report(state, std::chrono::duration<double>(Clock::now() - start).count(), row_count);
        if (bench.lc->len() != row_count || window->undo_stack()->count() != 1)
            state.SkipWithError("the paste is not one command of every row");
        // Not timed, as the report came first. The undo takes the rows out again so that the next
        // paste starts from an empty series, and the clear drops the undone command.
        window->_undo();
        window->undo_stack()->clear();
    }
}

void BM_RedrawAfterEdit(benchmark::State& state)
{
    Bench bench;
    bench.fill();
    auto window = bench.shown();
    SeriesTableModel& model = *window->table_model();
    int step = 0;
    for (auto _ : state) {
        // 7919 shares no factor with the row count, so the edits are scattered and no row comes up
        // twice in the 50 passes: 0, 7919, 15838 and so on, with step 13 wrapping to 2947.
        const QModelIndex cell = model.index((step * 7919) % row_count, 1);
        // The increment takes effect after the row above was chosen. The values go from 10 to 59.
        const QString value = QString::number(10 + step++ % 50);
        const auto start = Clock::now();
        model.setData(cell, value);
        QCoreApplication::processEvents();
        // One item, the edited cell, so the item rate reads as edits per second although the whole
        // plot is redrawn.
        report(state, std::chrono::duration<double>(Clock::now() - start).count(), 1);
    }
    // Guards against timing refused edits: if the model had accepted none, the undo stack would be
    // empty.
    if (window->undo_stack()->count() == 0)
        state.SkipWithError("no edit went in");
}

// Manual time makes the library use the seconds passed to report() in place of its own clock,
// which would also count the checks and the undo.
BENCHMARK(BM_OpenSeriesEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PasteHydrograph)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RedrawAfterEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}

// No set-up or tear-down is needed, since the benchmarks create and destroy their own study while
// the application runs.
int main(int argc, char** argv) { return window_bench::run(argc, argv, [] {}, [] {}); }
