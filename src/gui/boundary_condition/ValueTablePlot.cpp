#include "gui/boundary_condition/ValueTablePlot.h"

#include "gui/framework/plot/TaveloCanvas.h"

ValueTablePlot::ValueTablePlot(std::shared_ptr<ValueTable> table, QString time_system, QString label_x,
    QString label_y, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar,
    QTableView* view, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar, view, parent)
    , _table(std::move(table))
    , _time_system(std::move(time_system))
{
    _label_x = std::move(label_x);
    _label_y = std::move(label_y);
    _isometric_axis = false;
    _auto_relim_update = true;
    _autoscale_update = true;
    set_ticks();
}

void ValueTablePlot::set_ticks()
{
    if (_table->get_type_column(0) != &to_time_value)
        return;
    if (_time_system == QLatin1String("time")) {
        set_ticks_time_formater();
        return;
    }
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeSpec(Qt::LocalTime);
    ticker->setDateTimeFormat(QStringLiteral("yyyy-MM-dd\nHH:mm"));
    _canvas->xAxis->setTicker(ticker);
}

void ValueTablePlot::draw()
{
    init_axes();
    _line = nullptr;
    _init = false;
    if (_table->len() == 0) {
        _canvas->replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    _line = _canvas->addGraph(_canvas->xAxis, _canvas->yAxis);
    apply_default_style(_line, color_plot);
    set_points();
    idle();
    _init = true;
}

void ValueTablePlot::update(std::optional<int>)
{
    if (!_init || _table->len() == 0) {
        draw();
        return;
    }
    set_points();
    update_idle();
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
        sorted = sorted && (i == 0 || x[i - 1] <= x[i]);
    }
    // Sorted keys, the usual case, spare the graph its own sort.
    _line->setData(x, y, sorted);
}
