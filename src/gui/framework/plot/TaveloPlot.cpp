/*
 * Base behaviour shared by the plots: axis look, range fitting, and the redraw at the end of a
 * drawing. init_axes() empties the canvas and styles its axes; the derived plot then adds its data
 * and ends with idle() or update_idle(). Both pass through after_drawing(), which fits the ranges
 * if asked, evens out the scales and queues a replot, and then restart the toolbar's history. The
 * two differ in the flags that decide on the fit.
 */
#include "gui/framework/plot/TaveloPlot.h"

#include "core/tools/TimeTools.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"

#include <cmath>

namespace {

// Tick values are whole seconds shown as the solver's duration text, at
// steps of whole minutes, hours or days rather than of powers of ten.
class DurationTicker : public QCPAxisTickerTime {
protected:
    // floor() rounds towards minus infinity: 59.7 is labelled as 59 seconds, and -0.5 as minus one
    // second. The sign is split off first, so the converter gets no negative number.
    QString getTickLabel(double tick, const QLocale&, QChar, int) override
    {
        // Left of the first time the axis counts back from it: "-000:02:00:00".
        const auto seconds = static_cast<qint64>(std::floor(tick));
        return seconds < 0 ? QLatin1Char('-') + timestamp_to_old_tavelo_date(-seconds)
                           : timestamp_to_old_tavelo_date(seconds);
    }
};

}

// These colours are built at program start, so a static object of another source file must not
// read them while it is being initialised itself.
const QColor TaveloPlot::color_axes(QStringLiteral("black"));
const QColor TaveloPlot::color_axes_grid(QStringLiteral("grey"));
const QColor TaveloPlot::color_axes_labels(QStringLiteral("black"));
const QColor TaveloPlot::color_plot(QStringLiteral("red"));
const QColor TaveloPlot::color_plot_highlight(QStringLiteral("blue"));
const QColor TaveloPlot::color_plot_previous(QStringLiteral("black"));
const QColor TaveloPlot::color_plot_current(QStringLiteral("blue"));
const QColor TaveloPlot::color_plot_next(QStringLiteral("purple"));
const QColor TaveloPlot::color_plot_river_bottom(QStringLiteral("grey"));
const QColor TaveloPlot::color_plot_river_water(QStringLiteral("blue"));
const QColor TaveloPlot::color_plot_river_water_zone(QStringLiteral("skyblue"));
// Indexing does not wrap: a plot with more than ten series has to take the remainder, so that
// series 12 uses entry 2.
const QVector<QColor> TaveloPlot::colors {
    QColor(0x1f, 0x77, 0xb4),
    QColor(0xff, 0x7f, 0x0e),
    QColor(0x2c, 0xa0, 0x2c),
    QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd),
    QColor(0x8c, 0x56, 0x4b),
    QColor(0xe3, 0x77, 0xc2),
    QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22),
    QColor(0x17, 0xbe, 0xcf),
};
// The shape is a plain int that apply_default_style() casts back, so it has to be a ScatterShape
// value.
const TaveloPlot::PlotStyle TaveloPlot::plot_default_kargs { 1.0, QCPScatterStyle::ssPlus, 3 };

void TaveloPlot::apply_default_style(QCPGraph* graph, const QColor& color)
{
    graph->setPen(QPen(color, plot_default_kargs.line_width));
    graph->setScatterStyle(QCPScatterStyle(
        static_cast<QCPScatterStyle::ScatterShape>(plot_default_kargs.marker_shape), plot_default_kargs.marker_size));
}

// The height comes before the width here, the reverse of TaveloCanvas. The canvas is owned when it
// was made here without a parent; with a parent, Qt's object tree deletes it.
TaveloPlot::TaveloPlot(std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, double height, double width,
    int dpi, TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : _canvas(canvas ? canvas : new TaveloCanvas(width, height, dpi, parent))
    , _toolbar(toolbar)
    , _table(table)
    , _trad(std::move(trad))
    , _parent(parent)
    , _owns_canvas(!canvas && !parent)
{
}

TaveloPlot::~TaveloPlot()
{
    if (_owns_canvas)
        delete _canvas;
}

// Records the value and raises the flag, even for an equal value; nothing is redrawn until the
// derived plot acts on it.
void TaveloPlot::set_highlight(const QVariant& value)
{
    _highlight_data = value;
    _highlight_data_update = true;
}

void TaveloPlot::set_current(const QVariant& value)
{
    _current_data = value;
    _current_data_update = true;
}

void TaveloPlot::init_axes()
{
    // Both calls delete what they remove, so plain pointers to graphs or items of an earlier
    // drawing dangle from here on.
    _canvas->clearPlottables();
    _canvas->clearItems();
    const QPen grid(color_axes_grid, 0.5, Qt::DashLine);
    for (QCPAxis* axis : { _canvas->xAxis, _canvas->yAxis }) {
        axis->grid()->setPen(grid);
        axis->setBasePen(QPen(color_axes));
        // Plain numbers, even for the plan coordinates of a national grid:
        // "6519500", not "6.5195·10⁶".
        axis->setNumberFormat(QStringLiteral("g"));
        // Ten significant digits leave a seven-digit coordinate three decimals, as in 6519500.125;
        // with six, "g" would switch to an exponent.
        axis->setNumberPrecision(10);
    }
    init_axes_labels();
    init_axes_axis();
}

void TaveloPlot::init_axes_labels()
{
    // The label setters just store their text, so a changed title shows after this has run again
    // and the canvas is replotted.
    QFont font = _canvas->font();
    font.setPointSize(10);
    _canvas->xAxis->setLabel(_label_x);
    _canvas->yAxis->setLabel(_label_y);
    for (QCPAxis* axis : { _canvas->xAxis, _canvas->yAxis }) {
        axis->setLabelFont(font);
        axis->setLabelColor(color_axes_labels);
    }
}

void TaveloPlot::init_axes_axis()
{
    if (_isometric_axis)
        apply_equal_scale(_canvas);
    else
        _canvas->rescale();
}

// On a 400 × 300 pixel rectangle with both ranges 100 long, x has 4 pixels per unit and y has 3.
// The x range grows to 100 × 400 / 300 = 133.3 about its centre, and both have 3.
void TaveloPlot::apply_equal_scale(TaveloCanvas* canvas)
{
    const QRect rect = canvas->axisRect()->rect();
    const double dx = canvas->xAxis->range().size();
    const double dy = canvas->yAxis->range().size();
    // Before a layout, or with an empty range, there is no scale to compare and the divisions
    // below would fail.
    if (rect.width() <= 0 || rect.height() <= 0 || dx <= 0 || dy <= 0)
        return;
    // The axis with more pixels per unit widens to the other's scale.
    if (rect.width() / dx > rect.height() / dy)
        canvas->xAxis->setScaleRatio(canvas->yAxis, 1.0);
    else
        canvas->yAxis->setScaleRatio(canvas->xAxis, 1.0);
}

void TaveloPlot::after_drawing(bool rescale)
{
    // The fit comes before the equal scale, which it would otherwise undo by setting the axes
    // separately.
    if (rescale)
        _canvas->rescale();
    if (_isometric_axis) {
        // The axis rectangle gets its size from a layout pass; drawing
        // everything for it would cost a whole replot of large data.
        for (auto phase : { QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins, QCPLayoutElement::upLayout })
            _canvas->plotLayout()->update(phase);
        apply_equal_scale(_canvas);
    }
    _canvas->replot(QCustomPlot::rpQueuedReplot);
}

void TaveloPlot::idle()
{
    after_drawing(_auto_relim || _autoscale);
    toolbar_update();
}

// With the default flags the ranges are not refitted, so a zoomed view survives an update. The
// history restarts from that view, and Home then leads there.
void TaveloPlot::update_idle()
{
    after_drawing(_auto_relim_update || _autoscale_update);
    toolbar_update();
}

void TaveloPlot::toolbar_update()
{
    if (_toolbar)
        _toolbar->reset_history();
}

void TaveloPlot::set_ticks_time_formater()
{
    // DurationTicker ignores the number format and precision set in init_axes(), which therefore
    // do not affect these labels.
    _canvas->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new DurationTicker));
    QFont font = _canvas->font();
    font.setPointSize(9);
    _canvas->xAxis->setTickLabelFont(font);
    _canvas->xAxis->setTickLabelRotation(45);
}

void TaveloPlot::enable_legend()
{
    QFont font = _canvas->font();
    font.setPointSize(8);
    _canvas->legend->setFont(font);
    _canvas->legend->setBorderPen(QPen(QColor(0, 0, 0, 90)));
    _canvas->legend->setBrush(QBrush(QColor(255, 255, 255, 220)));
    _canvas->legend->setVisible(true);
}

void TaveloPlot::place_legend_below(int columns)
{
    enable_legend();
    QCPLegend* legend = _canvas->legend;
    // The wrap first: the fill order rearranges what is there along it.
    legend->setWrap(columns);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    // A second call stops here, with the legend already in place and just its columns renewed.
    if (legend->layout() == _canvas->plotLayout())
        return;
    legend->layout()->take(legend);
    _canvas->plotLayout()->addElement(1, 0, legend);
    // Against the default factor of 1 for the axes' row, this leaves the legend about its minimum
    // height and gives the axes the rest.
    _canvas->plotLayout()->setRowStretchFactor(1, 0.001);
    legend->setMargins(QMargins(6, 2, 6, 2));
}
