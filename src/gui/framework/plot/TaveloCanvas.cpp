/*
 * A plotting widget with preset axes that reports the pointer's data coordinates by signal while
 * the mouse moves inside the axis rectangle.
 */
#include "gui/framework/plot/TaveloCanvas.h"

#include <algorithm>
#include <cmath>

TaveloCanvas::TaveloCanvas(double width, double height, int dpi, QWidget* parent)
    : QCustomPlot(parent)
    , _size(qRound(width * dpi), qRound(height * dpi))
{
    const QPen grid(Qt::black, 0.5, Qt::DashLine);
    const QCPLineEnding arrow(QCPLineEnding::esSpikeArrow, 5, 8);
    for (QCPAxis* axis : { xAxis, yAxis }) {
        axis->setBasePen(QPen(Qt::black));
        axis->grid()->setPen(grid);
        axis->setUpperEnding(arrow);
    }
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);
    // Without tracking, moves would be reported only while a button is held.
    setMouseTracking(true);
}

QString TaveloCanvas::coordinates_text(double x, double y)
{
    return QStringLiteral("(x = %1, \t y = %2)").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4);
}

void TaveloCanvas::mouseMoveEvent(QMouseEvent* event)
{
    QCustomPlot::mouseMoveEvent(event);
    if (axisRect()->rect().contains(event->pos()))
        emit coordinates_changed(
            coordinates_text(xAxis->pixelToCoord(event->pos().x()), yAxis->pixelToCoord(event->pos().y())));
}

void TaveloCanvas::rescale()
{
    rescaleAxes();
    for (QCPAxis* axis : { xAxis, yAxis }) {
        const QCPRange range = axis->range();
        const double magnitude = std::max(std::fabs(range.lower), std::fabs(range.upper));
        // Values near 200 that differ by 1e-8 stay under the limit of 2e-7, so the axis becomes
        // 190 to 210. Below a magnitude of 1 the half-width is a fixed 0.5, which keeps the range
        // from collapsing near zero.
        if (range.size() > 1e-9 * std::max(magnitude, 1.0))
            continue;
        const double half = magnitude >= 1 ? 0.05 * magnitude : 0.5;
        axis->setRange(range.center() - half, range.center() + half);
    }
}
