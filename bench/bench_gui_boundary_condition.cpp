// The boundary-condition data window on a long hydrograph: its opening, a
// paste of the whole hydrograph from the clipboard, and the plot's redraw
// after one cell edit.
#include "WindowBench.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/study/Study.h"
#include "core/tools/TableText.h"
#include "core/tools/TimeTools.h"
#include "gui/boundary_condition/EditBoundaryConditionWindow.h"
#include "gui/boundary_condition/ValueTableModel.h"
#include "gui/boundary_condition/ValueTablePlot.h"
#include "gui/framework/plot/TaveloCanvas.h"

#include <QClipboard>
#include <QUndoStack>
#include <cmath>

namespace {

constexpr int rows = 100000;

std::unique_ptr<Study> study;

// A flood wave every 10 minutes for about two years.
BoundaryConditionPtr make_hydrograph()
{
    auto condition = BoundaryCondition::make(QStringLiteral("TD"), std::nullopt, QString(), study->status());
    std::vector<ValueTable::Row> values;
    values.reserve(rows);
    for (int i = 0; i < rows; ++i)
        values.emplace_back(qint64(600) * i, 50.0 + 40.0 * std::sin(i / 500.0));
    condition->insert_rows(0, std::move(values));
    study->river()->boundary_condition()->insert(QStringLiteral("liquid"), 0, condition);
    return condition;
}

void rate(benchmark::State& state)
{
    window_bench::rate(state, "rows/s", rows);
}

// From the constructor to the first painted frame.
void BM_OpenEditor(benchmark::State& state)
{
    const BoundaryConditionPtr condition = make_hydrograph();
    window_bench::time_opening(state, [&] { return new EditBoundaryConditionWindow(condition, study.get()); });
    rate(state);
}

// A spreadsheet's tab-separated hydrograph with a header, durations and
// decimal commas, parsed, converted and inserted as one command.
void BM_PasteHydrograph(benchmark::State& state)
{
    QVector<QVariantList> table { { QStringLiteral("Time"), QStringLiteral("Discharge (m³/s)") } };
    for (int i = 0; i < rows; ++i)
        table << QVariantList { timestamp_to_old_tavelo_date(qint64(600) * i),
            QString::number(50.0 + 40.0 * std::sin(i / 500.0), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')) };
    QApplication::clipboard()->setText(table_to_text(table));
    auto condition = BoundaryCondition::make(QStringLiteral("TD"), std::nullopt, QString(), study->status());
    EditBoundaryConditionWindow window(condition, study.get());
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window._paste();
        QApplication::processEvents();
        state.PauseTiming();
        if (condition->len() != rows || window.undo_stack()->count() != 1)
            state.SkipWithError("not one command of all the rows");
        window._undo();
        window.undo_stack()->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    rate(state);
}

// One discharge typed, then the plot drawn at once.
void BM_RedrawAfterEdit(benchmark::State& state)
{
    const BoundaryConditionPtr condition = make_hydrograph();
    EditBoundaryConditionWindow window(condition, study.get());
    window.show();
    QApplication::processEvents();
    ValueTableModel* model = window.table_model();
    int i = 0;
    for (auto _ : state) {
        model->setData(model->index(rows / 2, 1), QString::number(100 + (i++ % 7)));
        window.plot()->canvas()->replot(QCustomPlot::rpImmediateRefresh);
    }
    rate(state);
}

}

BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteHydrograph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAfterEdit)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return window_bench::run(
        argc, argv, [] { study = Study::new_(QStringLiteral("bench"), QString()); }, [] { study.reset(); });
}
