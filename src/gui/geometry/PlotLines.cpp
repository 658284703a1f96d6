/*
 * Turns many separate lines into one flat list of points, with a NaN point as the break between
 * two lines, and paints that list at a cost bounded by the view. Callers fill a Polylines, then
 * hand it either to a PolylineSet through set_data or to an ordinary QCPCurve through set_on. The
 * factory functions attach plottables to the canvas axes, and the overlay functions keep a
 * separately buffered layer for curves that move often.
 */
#include "gui/geometry/PlotLines.h"

#include "gui/framework/plot/TaveloPlot.h"

#include <cmath>
#include <limits>

// A value that is not a list converts to an empty one and so gives none. The bounds are kept in
// the order given: with min above max, contains() is false for every KP.
std::optional<KpRange> KpRange::of(const QVariant& value)
{
    const QVariantList bounds = value.toList();
    if (bounds.size() != 2)
        return std::nullopt;
    return KpRange { bounds[0].toDouble(), bounds[1].toDouble() };
}

// The break goes in front of a new line, not behind the old one, so the first line gets none: two
// segments make 5 points, the third being NaN.
void Polylines::begin_line()
{
    if (!_points.isEmpty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        _points.append(QPointF(nan, nan));
    }
}

void Polylines::add_segment(double x0, double y0, double x1, double y1)
{
    begin_line();
    add(x0, y0);
    add(x1, y1);
}

// The running index serves as the curve parameter, so the data is already sorted and the `true`
// skips a sort. NaN points are passed on, as QCPCurve breaks its line at them.
void Polylines::set_on(QCPCurve* curve) const
{
    QVector<QCPCurveData> data;
    data.reserve(_points.size());
    for (const QPointF& p : _points)
        data.append(QCPCurveData(data.size(), p.x(), p.y()));
    curve->data()->set(data, true);
}

namespace {

bool is_point(const QPointF& p) { return !std::isnan(p.x()) && !std::isnan(p.y()); }

// The first value starts the range by itself. Expanding a default range instead would pull 0 into
// it: 5 then 3 must give 3..5, not 0..5.
void widen(std::optional<QCPRange>& range, double value)
{
    if (!range)
        range = QCPRange(value, value);
    else
        range->expand(value);
}

}

PolylineSet::PolylineSet(QCPAxis* key_axis, QCPAxis* value_axis, bool markers)
    : QCPAbstractPlottable(key_axis, value_axis)
    , _markers(markers)
{
    setAntialiased(false);
}

// The extents are computed once here, so rescaling an axis does not walk the points again. Breaks
// are left out of them.
void PolylineSet::set_data(const Polylines& lines)
{
    _points = lines.points();
    _x_range.reset();
    _y_range.reset();
    for (const QPointF& p : _points)
        if (is_point(p)) {
            widen(_x_range, p.x());
            widen(_y_range, p.y());
        }
}

double PolylineSet::selectTest(const QPointF&, bool, QVariant*) const { return -1; }

QCPRange PolylineSet::getKeyRange(bool& found, QCP::SignDomain) const
{
    found = _x_range.has_value();
    return _x_range.value_or(QCPRange());
}

// The key range is ignored: the answer spans the whole set even when a caller asks about part of
// the x axis.
QCPRange PolylineSet::getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const
{
    found = _y_range.has_value();
    return _y_range.value_or(QCPRange());
}

void PolylineSet::draw(QCPPainter* painter)
{
    QCPAxis* x_axis = keyAxis();
    QCPAxis* y_axis = valueAxis();
    if (_points.isEmpty() || !x_axis || !y_axis)
        return;
    applyDefaultAntialiasingHint(painter);
    painter->setPen(mPen);
    painter->setBrush(Qt::NoBrush);

    const QRect clip = clipRect();
    // Far beyond the view a point breaks its line: the painter is not fed
    // coordinates it cannot handle when the view is zoomed in deep.
    const QRectF reach
        = QRectF(clip).adjusted(-10.0 * clip.width(), -10.0 * clip.height(), 10.0 * clip.width(), 10.0 * clip.height());
    const double half = TaveloPlot::plot_default_kargs.marker_size / 2.0;
    const int width = clip.width() + 1;
    const int height = clip.height() + 1;
    // One flag per pixel of the clip rectangle, with an extra column and row because rounding can
    // land on the far edge: a width of 100 allows ix from 0 to 100.
    std::vector<bool> marked(_markers ? size_t(width) * size_t(height) : 0);
    QVector<QLineF> marks;
    QVector<QPointF> line;
    const auto flush = [&] {
        if (line.size() > 1)
            painter->drawPolyline(line.constData(), line.size());
        line.clear();
    };
    for (const QPointF& p : _points) {
        if (!is_point(p)) {
            flush();
            continue;
        }
        const QPointF at(x_axis->coordToPixel(p.x()), y_axis->coordToPixel(p.y()));
        if (!reach.contains(at)) {
            flush();
            continue;
        }
        // The comparison is with the last point kept, not the last one seen, so small steps add
        // up: of x = 0, 0.3 and 0.6 at equal y, 0.3 is dropped and 0.6 kept.
        if (line.isEmpty() || std::abs(at.x() - line.last().x()) >= 0.5 || std::abs(at.y() - line.last().y()) >= 0.5)
            line.append(at);
        if (!_markers)
            continue;
        const int ix = qRound(at.x()) - clip.left();
        const int iy = qRound(at.y()) - clip.top();
        if (ix < 0 || iy < 0 || ix >= width || iy >= height || marked[size_t(iy) * size_t(width) + size_t(ix)])
            continue;
        marked[size_t(iy) * size_t(width) + size_t(ix)] = true;
        marks << QLineF(at.x() - half, at.y(), at.x() + half, at.y())
              << QLineF(at.x(), at.y() - half, at.x(), at.y() + half);
    }
    // No break follows the last line, so it is still pending here. The markers come after it, on
    // top of the lines.
    flush();
    if (!marks.isEmpty())
        painter->drawLines(marks);
}

void PolylineSet::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const
{
    painter->setPen(mPen);
    painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
}

namespace plot_lines {

QCPCurve* new_curve(QCustomPlot* canvas, const QPen& line_pen, bool markers)
{
    auto* curve = new QCPCurve(canvas->xAxis, canvas->yAxis);
    curve->setPen(line_pen);
    if (markers)
        curve->setScatterStyle(
            QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(TaveloPlot::plot_default_kargs.marker_shape),
                TaveloPlot::plot_default_kargs.marker_size));
    return curve;
}

PolylineSet* new_set(QCustomPlot* canvas, const QPen& line_pen, bool markers)
{
    auto* set = new PolylineSet(canvas->xAxis, canvas->yAxis, markers);
    set->setPen(line_pen);
    return set;
}

// Created on first use and found by name afterwards. Only a buffered layer can be replotted
// without the rest of the canvas.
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
