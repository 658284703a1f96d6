#pragma once

#include <QColor>
#include <QPen>
#include <QVariant>
#include <QVector>
#include <optional>
#include <qcustomplot.h>

// A highlighted stretch of the reach, KP bounds included.
struct KpRange {
    double min;
    double max;

    bool contains(double kp) const { return kp >= min && kp <= max; }
    QVariant to_variant() const { return QVariantList { min, max }; }
    // None for a value that holds no range.
    static std::optional<KpRange> of(const QVariant& value);
};

// Many polylines in one curve, a NaN point between two of them: a reach of
// thousands of cross-sections draws as a few plottables.
class Polylines {
public:
    void begin_line();
    void add(double x, double y) { _data.append(QCPCurveData(_data.size(), x, y)); }
    void add_segment(double x0, double y0, double x1, double y1);
    bool empty() const { return _data.isEmpty(); }
    void set_on(QCPCurve* curve) const;

private:
    QVector<QCPCurveData> _data;
};

namespace plot_lines {

// A curve drawn in the pen, with the plots' default markers when asked.
// Curves of many points are drawn without antialiasing.
QCPCurve* new_curve(QCustomPlot* canvas, const QPen& pen, bool markers = false, bool many_points = false);

// The layer of the previous, current and next overlays: buffered apart, so
// moving them redraws that layer alone and not the whole reach.
QCPLayer* overlay_layer(QCustomPlot* canvas);
void replot_overlays(QCustomPlot* canvas);

}
