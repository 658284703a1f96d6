#include "gui/geometry/PlotLines.h"

#include "gui/framework/plot/TaveloPlot.h"

#include <cmath>
#include <limits>

std::optional<KpRange> KpRange::of(const QVariant& value)
{
    const QVariantList bounds = value.toList();
    if (bounds.size() != 2)
        return std::nullopt;
    return KpRange { bounds[0].toDouble(), bounds[1].toDouble() };
}

void Polylines::begin_line()
{
    if (!_data.isEmpty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        _data.append(QCPCurveData(_data.size(), nan, nan));
    }
}

void Polylines::add_segment(double x0, double y0, double x1, double y1)
{
    begin_line();
    add(x0, y0);
    add(x1, y1);
}

void Polylines::set_on(QCPCurve* curve) const { curve->data()->set(_data, true); }

namespace plot_lines {

QCPCurve* new_curve(QCustomPlot* canvas, const QPen& line_pen, bool markers, bool many_points)
{
    auto* curve = new QCPCurve(canvas->xAxis, canvas->yAxis);
    curve->setPen(line_pen);
    if (markers)
        curve->setScatterStyle(QCPScatterStyle(
            static_cast<QCPScatterStyle::ScatterShape>(TaveloPlot::plot_default_kargs.marker_shape),
            TaveloPlot::plot_default_kargs.marker_size));
    if (many_points) {
        curve->setAntialiased(false);
        curve->setAntialiasedScatters(false);
    }
    return curve;
}

QCPLayer* overlay_layer(QCustomPlot* canvas)
{
    const QString name = QStringLiteral("current");
    if (QCPLayer* layer = canvas->layer(name))
        return layer;
    canvas->addLayer(name, canvas->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    QCPLayer* layer = canvas->layer(name);
    layer->setMode(QCPLayer::lmBuffered);
    return layer;
}

void replot_overlays(QCustomPlot* canvas) { overlay_layer(canvas)->replot(); }

}
