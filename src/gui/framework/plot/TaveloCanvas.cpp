#include "gui/framework/plot/TaveloCanvas.h"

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
