/*
 * Draws a value table as one graph, with column 0 as the key and column 1 as the value. The points
 * are copied from the table each time they are set.
 */
#include "gui/boundary_condition/ValueTablePlot.h"

#include "gui/framework/plot/TaveloCanvas.h"

ValueTablePlot::ValueTablePlot(std::shared_ptr<ValueTable> table, QString time_system, QString label_x,
    QString label_y, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar,
    QTableView* view, QWidget* parent)
    : SeriesPlot(std::move(label_x), std::move(label_y), std::move(trad), canvas, toolbar, view, parent)
    , _table(std::move(table))
{
    if (_table->get_type_column(0) == &to_time_value)
        set_time_ticks(time_system == QLatin1String("time"));
}

// The cast relies on new_line(), which creates a QCPGraph.
QCPGraph* ValueTablePlot::line() const { return static_cast<QCPGraph*>(_line); }

QCPAbstractPlottable* ValueTablePlot::new_line()
{
    QCPGraph* graph = _canvas->addGraph(_canvas->xAxis, _canvas->yAxis);
    apply_default_style(graph, color_plot);
    return graph;
}

void ValueTablePlot::set_points()
{
    const int n = _table->len();
    QVector<double> x(n), y(n);
    bool sorted = true;
    for (int i = 0; i < n; ++i) {
        const ValueTable::Row& row = _table->get_i(i);
        x[i] = row.first.toDouble();
        y[i] = row.second.toDouble();
        // Equal neighbours still count as sorted. Keys 0, 5, 3 clear the flag at the third point,
        // and the graph then sorts them itself; claiming order wrongly would break its lookups by
        // key.
        sorted = sorted && (i == 0 || x[i - 1] <= x[i]);
    }
    // Sorted keys, the usual case, spare the graph its own sort.
    line()->setData(x, y, sorted);
}
