#pragma once

#include "gui/framework/plot/APlot.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class QCPGraph;
class QTableView;
class QWidget;
class TaveloCanvas;
class TaveloPlotToolbar;
class TaveloTranslate;

// The base of every plot: the shared look, the axis set-up and the redraw
// bookkeeping. A derived plot sets its axis titles and flags in its
// constructor; draw() calls init_axes(), draws, calls idle() and sets
// _init; update() redraws or moves its lines and calls update_idle().
class TaveloPlot : public APlot {
public:
    static const QColor color_axes;
    static const QColor color_axes_grid;
    static const QColor color_axes_labels;
    static const QColor color_plot;
    static const QColor color_plot_highlight;
    static const QColor color_plot_previous;
    static const QColor color_plot_current;
    static const QColor color_plot_next;
    static const QColor color_plot_river_bottom;
    static const QColor color_plot_river_water;
    static const QColor color_plot_river_water_zone;
    static const QVector<QColor> colors; // the ten-colour categorical palette

    struct PlotStyle {
        double line_width = 1.0;
        int marker_shape; // a QCPScatterStyle shape: "+"
        double marker_size = 3;
    };
    static const PlotStyle plot_default_kargs;
    // A line in the default style and the given colour.
    static void apply_default_style(QCPGraph* graph, const QColor& color);

    // Without a canvas a new one of width × height inches is made.
    TaveloPlot(std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas = nullptr, double height = 4,
        double width = 5, int dpi = 100, TaveloPlotToolbar* toolbar = nullptr, QTableView* table = nullptr,
        QWidget* parent = nullptr);
    ~TaveloPlot() override;

    TaveloCanvas* canvas() const { return _canvas; }
    TaveloPlotToolbar* toolbar() const { return _toolbar; }
    QTableView* table() const { return _table; }

    QString label_x() const { return _label_x; }
    void set_label_x(const QString& label) { _label_x = label; }
    QString label_y() const { return _label_y; }
    void set_label_y(const QString& label) { _label_y = label; }

    QVariant highlight() const { return _highlight_data; }
    void set_highlight(const QVariant& value);
    QVariant current() const { return _current_data; }
    void set_current(const QVariant& value);

    void init_axes();
    void init_axes_labels();
    void init_axes_axis();
    void idle();
    void update_idle();
    void toolbar_update();
    // x tick labels as durations "DDD:HH:MM:SS".
    void set_ticks_time_formater();
    void enable_legend();
    // The legend under the axes, in rows of `columns` entries: inside them
    // it covers the banks, the water or the curves of a small plot.
    void place_legend_below(int columns = 2);

    // Equal scales on both axes, widening the axis that needs it.
    static void apply_equal_scale(TaveloCanvas* canvas);

protected:
    TaveloCanvas* _canvas;
    TaveloPlotToolbar* _toolbar;
    QTableView* _table;
    std::shared_ptr<const TaveloTranslate> _trad;
    QWidget* _parent;
    QString _label_x = QStringLiteral("X");
    QString _label_y = QStringLiteral("Y");
    bool _isometric_axis = true;
    bool _auto_relim = true;
    bool _autoscale = true;
    bool _auto_relim_update = false;
    bool _autoscale_update = false;
    QVariant _highlight_data;
    bool _highlight_data_update = false;
    QVariant _current_data;
    bool _current_data_update = false;

private:
    void after_drawing(bool rescale);
    bool _owns_canvas;
};
