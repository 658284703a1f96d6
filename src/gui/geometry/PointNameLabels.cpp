/*
 * Paints a list of names at plot coordinates in a single pass, converting each position to pixels
 * at every draw so that the names follow zooming and panning.
 */
#include "gui/geometry/PointNameLabels.h"

#include <cmath>

// The three lists run in parallel: draw() reads _x[i] and _y[i] for every name, so neither may be
// shorter than the names.
PointNameLabels::PointNameLabels(
    QCustomPlot* plot, QVector<double> x, QVector<double> y, QStringList names, const QFont& font, const QColor& color)
    : QCPAbstractItem(plot)
    , _x(std::move(x))
    , _y(std::move(y))
    , _names(std::move(names))
    , _font(font)
    , _color(color)
{
    setSelectable(false);
}

double PointNameLabels::selectTest(const QPointF&, bool, QVariant*) const { return -1; }

void PointNameLabels::draw(QCPPainter* painter)
{
    QCPAxis* x_axis = parentPlot()->xAxis;
    QCPAxis* y_axis = parentPlot()->yAxis;
    const QRect clip = clipRect();
    painter->setFont(_font);
    painter->setPen(_color);
    const QFontMetrics metrics(_font);
    const int descent = metrics.descent();
    for (int i = 0; i < _names.size(); ++i) {
        const QPointF at(x_axis->coordToPixel(_x[i]), y_axis->coordToPixel(_y[i]));
        // A point without a coordinate has no place to be named at.
        if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || !clip.contains(at.toPoint()))
            continue;
        // drawText takes the baseline, so it is raised by the descent: with a descent of 3, a
        // point at y = 100 gets its baseline at 97.
        painter->drawText(QPointF(at.x(), at.y() - descent), _names[i]);
    }
}
