/*
 * Draws column 1 of a series against column 0 as a single line and refreshes that line in place.
 * Ticks and axis labels are settled once, in the constructor, from the column types and keys.
 * After that, draw() rebuilds the axes and the line, while update() replaces the points alone;
 * _init tells update() whether there is a line to refill.
 */
#include "gui/lateral_contribution/SeriesPlot.h"

#include "core/tools/Timers.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"

namespace {

Timer draw_timer("gui", "SeriesPlot::draw");
Timer update_timer("gui", "SeriesPlot::update");

QString label(const TaveloTranslate& trad, const QString& key)
{
    // A key without a label shows as itself, as do all keys when the dictionary is missing.
    const OrderedTexts* labels = trad.get_dict(QStringLiteral("table_headers"));
    return labels ? labels->value(key).value_or(key) : key;
}

}

SeriesPlot::SeriesPlot(std::shared_ptr<ValueTable> series, bool durations, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : TaveloPlot(trad, canvas, 4, 5, 100, toolbar, table, parent)
    , _series(std::move(series))
    , _durations(durations)
{
    _label_x = label(*trad, _series->header().value(0));
    _label_y = label(*trad, _series->header().value(1));
    _isometric_axis = false;
    _auto_relim_update = true;
    _autoscale_update = true;
    set_ticks();
}

void SeriesPlot::set_ticks()
{
    // The address of the conversion function serves as the column's type; a column 0 with another
    // one keeps the default ticks.
    if (_series->get_type_column(0) != &to_time_value)
        return;
    if (_durations) {
        set_ticks_time_formater();
        return;
    }
    QSharedPointer<QCPAxisTickerDateTime> dates(new QCPAxisTickerDateTime);
    dates->setDateTimeFormat(QStringLiteral("yyyy-MM-dd\nHH:mm"));
    dates->setDateTimeSpec(Qt::LocalTime);
    _canvas->xAxis->setTicker(dates);
}

void SeriesPlot::draw()
{
    draw_timer([&] {
        init_axes();
        _line = nullptr;
        // Stays false for an empty series, so an update after rows arrive comes back here instead
        // of writing to a null _line.
        _init = false;
        if (_series->len() == 0) {
            _canvas->replot(QCustomPlot::rpQueuedReplot);
            return;
        }
        _line = plot_lines::new_set(_canvas, QPen(color_plot, plot_default_kargs.line_width), true);
        set_points();
        idle();
        _init = true;
    });
}

void SeriesPlot::update(std::optional<int>)
{
    if (!_init) {
        draw();
        return;
    }
    update_timer([&] {
        set_points();
        update_idle();
    });
}

void SeriesPlot::set_points()
{
    Polylines points;
    for (int i = 0; i < _series->len(); ++i) {
        const ValueTable::Row& row = _series->get_i(i);
        points.add(row.first.toDouble(), row.second.toDouble());
    }
    _line->set_data(points);
}
