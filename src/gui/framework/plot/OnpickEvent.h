#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>
#include <qcustomplot.h>

class QMouseEvent;
class QTableView;
class TaveloCanvas;

// The interactions of a cross-section plot: Ctrl+click picks the nearest
// point on screen and selects its table row; Shift+click reads the wetted
// area, perimeter and top width at the clicked elevation and fills the
// wetted region; the table's selection is shown by markers.
class OnpickEvent : public QObject {
    Q_OBJECT
public:
    OnpickEvent(TaveloCanvas* canvas, const QVector<double>& x, const QVector<double>& y,
        const QVector<double>& x_carto, const QVector<double>& y_carto, QTableView* table);
    ~OnpickEvent() override;

    // Route the canvas's button presses to onpick (Ctrl) or onclick (Shift).
    void attach_pick();
    void attach_click();

    // The screen tolerance of a pick, in pixels.
    void set_pick_tolerance(double pixels) { _tolerance = pixels; }

    void onpick(QMouseEvent* event);
    void onclick(QMouseEvent* event);
    // The row of the point nearest to the pixel, among those within the tolerance.
    int nearest_point(const QPointF& pixel) const;
    void update_select_point_point();
    void annotate_onclick(double click_y, double click_pixel_y);
    void largeur_au_miroir(double click_y);

    QString annotation_text() const;
    bool annotation_visible() const;
    int wet_polygon_count() const { return _fills.size(); }
    QPointF selected_point() const;
    bool selected_point_visible() const;
    int extra_marker_count() const;
    QVector<QPointF> top_width_line() const;

private:
    // False once a full redraw took our markers off the canvas.
    bool alive() const;
    bool inside_axes(const QPoint& pos) const;
    void clear_fills();
    void redraw();

    QPointer<TaveloCanvas> _canvas;
    QVector<double> _x;
    QVector<double> _y;
    QVector<double> _x_carto;
    QVector<double> _y_carto;
    QPointer<QTableView> _table;
    double _tolerance;
    double _lower_bank;
    double _lowest;
    // A full redraw of the plot clears these from the canvas behind our back.
    QPointer<QCPGraph> _selected;
    QPointer<QCPGraph> _extra;
    QPointer<QCPItemLine> _top_width;
    QPointer<QCPItemText> _annotation;
    QVector<QPointer<QCPCurve>> _fills;
    QMetaObject::Connection _press;
};
