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

// Many polylines as one list of points, a NaN point between two of them.
class Polylines {
public:
    void begin_line();
    void add(double x, double y) { _points.append(QPointF(x, y)); }
    void add_segment(double x0, double y0, double x1, double y1);
    bool empty() const { return _points.isEmpty(); }
    const QVector<QPointF>& points() const { return _points; }
    void set_on(QCPCurve* curve) const;

private:
    QVector<QPointF> _points;
};

// The polylines of a whole reach as one plottable. A point that falls on
// the pixel of the one before adds nothing, and a pixel gets one marker
// however many points fall on it: thousands of cross-sections of hundreds
// of points draw in the time of the few thousand pixels they cover.
class PolylineSet : public QCPAbstractPlottable {
    Q_OBJECT
public:
    PolylineSet(QCPAxis* key_axis, QCPAxis* value_axis, bool markers);

    void set_data(const Polylines& lines);
    // The points with the breaks between the lines.
    int point_count() const { return _points.size(); }
    const QVector<QPointF>& points() const { return _points; }

    double selectTest(const QPointF& pos, bool only_selectable, QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& found, QCP::SignDomain domain = QCP::sdBoth) const override;
    QCPRange getValueRange(
        bool& found, QCP::SignDomain domain = QCP::sdBoth, const QCPRange& in_key_range = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    QVector<QPointF> _points;
    bool _markers;
    std::optional<QCPRange> _x_range;
    std::optional<QCPRange> _y_range;
};

namespace plot_lines {

// A curve drawn in the pen, with the plots' default markers when asked.
QCPCurve* new_curve(QCustomPlot* canvas, const QPen& pen, bool markers = false);
PolylineSet* new_set(QCustomPlot* canvas, const QPen& pen, bool markers);

// The layer of the previous, current and next overlays: buffered apart, so
// moving them redraws that layer alone and not the whole reach.
QCPLayer* overlay_layer(QCustomPlot* canvas);
void replot_overlays(QCustomPlot* canvas);

}
