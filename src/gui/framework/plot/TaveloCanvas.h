#pragma once

#include <qcustomplot.h>

// The widget every plot draws on: one set of axes with a dashed grid, ticks
// on the left and bottom axes, arrowheads at the axis ends and a read-out of
// the pointer's coordinates.
class TaveloCanvas : public QCustomPlot {
    Q_OBJECT
public:
    // The figure's size in inches at the given resolution.
    explicit TaveloCanvas(double width = 5, double height = 4, int dpi = 100, QWidget* parent = nullptr);

    QCPAxisRect* axes() const { return axisRect(); }
    // Fits the axes to the data; a series that is constant but for
    // rounding gets a range around its value, not ticks of its noise.
    void rescale();
    QSize sizeHint() const override { return _size; }
    // The default name of a saved figure.
    QString default_filename() const { return QStringLiteral("figure.png"); }

    static QString coordinates_text(double x, double y);

signals:
    void coordinates_changed(const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSize _size;
};
