#include "gui/reservoir/ReservoirPlot.h"

#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"

ReservoirPlot::ReservoirPlot(ReservoirPtr reservoir, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : TaveloPlot(trad, canvas, 4, 5, 100, toolbar, table, parent)
    , _reservoir(std::move(reservoir))
{
    _label_x = (*trad)[QStringLiteral("unit_elevation")].value_or(QString());
    _label_y = (*trad)[QStringLiteral("unit_area")].value_or(QString());
    _isometric_axis = false;
    _auto_relim_update = true;
    _autoscale_update = true;
}

void ReservoirPlot::draw()
{
    init_axes();
    _line = nullptr;
    _init = false;
    if (!_reservoir->is_define()) {
        _canvas->replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    // A curve keeps the table's order; a graph would take the rows as
    // sorted by elevation and lose the ones out of that order.
    _line = new QCPCurve(_canvas->xAxis, _canvas->yAxis);
    _line->setPen(QPen(color_plot, plot_default_kargs.line_width));
    _line->setScatterStyle(QCPScatterStyle(
        static_cast<QCPScatterStyle::ScatterShape>(plot_default_kargs.marker_shape), plot_default_kargs.marker_size));
    set_points();
    idle();
    _init = true;
}

void ReservoirPlot::update(std::optional<int>)
{
    if (!_init) {
        draw();
        return;
    }
    set_points();
    update_idle();
}

void ReservoirPlot::set_points()
{
    QVector<double> z, area;
    for (const Reservoir::Row& row : _reservoir->data()) {
        z << row.first;
        area << row.second;
    }
    _line->setData(z, area);
}
