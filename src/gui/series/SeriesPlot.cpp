/*
 * Draws a value series as one line, with the line and its points supplied by the derived class.
 * draw() builds everything afresh, while update() only replaces the points; _init tells whether
 * there is a line to update.
 */
#include "gui/series/SeriesPlot.h"

#include "core/tools/Timers.h"
#include "gui/framework/plot/TaveloCanvas.h"

namespace {

Timer draw_timer("gui", "SeriesPlot::draw");
Timer update_timer("gui", "SeriesPlot::update");

}

SeriesPlot::SeriesPlot(QString label_x, QString label_y, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* view, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar, view, parent)
{
    _label_x = std::move(label_x);
    _label_y = std::move(label_y);
    _isometric_axis = false;
    _auto_relim_update = true;
    _autoscale_update = true;
}

void SeriesPlot::set_time_ticks(bool durations)
{
    if (durations) {
        set_ticks_time_formater();
        return;
    }
    auto dates = QSharedPointer<QCPAxisTickerDateTime>::create();
    // This ticker reads axis values as seconds since the epoch, so column 0 has to be plotted in
    // seconds.
    dates->setDateTimeSpec(Qt::LocalTime);
    dates->setDateTimeFormat(QStringLiteral("yyyy-MM-dd\nHH:mm"));
    _canvas->xAxis->setTicker(dates);
}

void SeriesPlot::draw()
{
    draw_timer([&] {
        init_axes();
        _line = nullptr;
        // Stays false on the early return below, so the next update() draws in full.
        _init = false;
        if (rows() == 0) {
            _canvas->replot(QCustomPlot::rpQueuedReplot);
            return;
        }
        _line = new_line();
        set_points();
        idle();
        _init = true;
    });
}

void SeriesPlot::update(std::optional<int>)
{
    // When the last row goes, draw() empties the plot and resets _init; the first row added later
    // then gets a new line.
    if (!_init || rows() == 0) {
        draw();
        return;
    }
    update_timer([&] {
        set_points();
        update_idle();
    });
}
