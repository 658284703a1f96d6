/*
 * Draws a reservoir's area against its elevation, with axis titles taken from the translated
 * units. The curve is made in new_line() and filled from the rows in set_points().
 */
#include "gui/reservoir/ReservoirPlot.h"

#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"

ReservoirPlot::ReservoirPlot(ReservoirPtr reservoir, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : SeriesPlot((*trad)[QStringLiteral("unit_elevation")].value_or(QString()),
        (*trad)[QStringLiteral("unit_area")].value_or(QString()), trad, canvas, toolbar, table, parent)
    , _reservoir(std::move(reservoir))
{
}

// The cast holds because new_line() makes a QCPCurve.
QCPCurve* ReservoirPlot::line() const { return static_cast<QCPCurve*>(_line); }

QCPAbstractPlottable* ReservoirPlot::new_line()
{
    auto* curve = new QCPCurve(_canvas->xAxis, _canvas->yAxis);
    curve->setPen(QPen(color_plot, plot_default_kargs.line_width));
    curve->setScatterStyle(QCPScatterStyle(
        static_cast<QCPScatterStyle::ScatterShape>(plot_default_kargs.marker_shape), plot_default_kargs.marker_size));
    return curve;
}

void ReservoirPlot::set_points()
{
    QVector<double> z, area;
    for (const Reservoir::Row& row : _reservoir->data()) {
        z << row.first;
        area << row.second;
    }
    // Given no parameter values, QCPCurve numbers the points 0, 1, 2 and joins them in that order,
    // so elevations 12, 10, 11 are drawn in just that sequence.
    line()->setData(z, area);
}
