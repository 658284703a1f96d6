/*
 * Plots the first two columns of a value table as one polyline set, with the column headers as
 * axis labels.
 */
#include "gui/lateral_contribution/ContributionPlot.h"

#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"
#include "gui/series/SeriesLabels.h"

ContributionPlot::ContributionPlot(std::shared_ptr<ValueTable> values, bool durations,
    std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table,
    QWidget* parent)
    : SeriesPlot(series::column_label(values->header().value(0), *trad),
        series::column_label(values->header().value(1), *trad), trad, canvas, toolbar, table, parent)
    , _series(std::move(values))
{
    // The column type is recognised by the address of its converter function; other types keep the
    // plain ticks.
    if (_series->get_type_column(0) == &to_time_value)
        set_time_ticks(durations);
}

// The unchecked cast relies on _line being the object made by new_line(), so both must change
// together.
PolylineSet* ContributionPlot::line() const { return static_cast<PolylineSet*>(_line); }

QCPAbstractPlottable* ContributionPlot::new_line()
{
    return plot_lines::new_set(_canvas, QPen(color_plot, plot_default_kargs.line_width), true);
}

void ContributionPlot::set_points()
{
    Polylines points;
    for (int i = 0; i < _series->len(); ++i) {
        const ValueTable::Row& row = _series->get_i(i);
        points.add(row.first.toDouble(), row.second.toDouble());
    }
    line()->set_data(points);
}
