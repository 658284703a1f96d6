/*
 * Keeps what a results plot shows (reach, cross-section, time) and turns each change into as
 * little redrawing as possible. The setters store an index and, once a first draw has set _init,
 * call the on_profile() or on_timestamp() hook; before that, or for a new reach or new results,
 * they go through draw(). draw() prepares the axes and has the subclass fill the canvas through
 * draw_all(). The new_ functions create the lines and markers without a legend entry, while
 * LineLegendItem stands in the legend for things QCustomPlot has no plottable for.
 */
#include "gui/results/ResultsPlot.h"

#include "gui/framework/plot/TaveloCanvas.h"

#include <algorithm>
#include <cmath>

namespace results {

// Nothing is drawn here; the first draw() is up to the caller. The data must not be null, since
// the last time's index is read from it at once. Without times _time becomes -1.
ResultsPlot::ResultsPlot(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar, nullptr, parent)
    , _data(std::move(data))
    , _reach(reach)
    , _profile(profile)
    , _time(_data->time_count() - 1)
{
}

double ResultsPlot::timestamp() const
{
    // The range check also covers the -1 of results without times, which then report 0.0.
    return _time >= 0 && _time < _data->time_count() ? _data->times()[size_t(_time)] : 0.0;
}

void ResultsPlot::set_reach(int reach)
{
    // Cross-section indices belong to one reach, so the old one is dropped. There is no shortcut
    // for an unchanged reach: the plot is drawn in full each time.
    _reach = reach;
    _profile = 0;
    draw();
}

void ResultsPlot::set_profile(int profile)
{
    // An unchanged index is skipped only once the plot has been drawn; before that the call must
    // still reach draw().
    if (profile == _profile && _init)
        return;
    _profile = profile;
    if (_init)
        on_profile();
    else
        draw();
}

void ResultsPlot::set_timestamp(double timestamp)
{
    // A time the results lack selects the last one, so asking for it while the last is shown
    // changes nothing. Without any times the index is -1.
    const int time = _data->index_of(timestamp).value_or(-1);
    if (time == _time && _init)
        return;
    _time = time;
    if (_init)
        on_timestamp();
    else
        draw();
}

void ResultsPlot::set_results(PlotDataPtr data)
{
    // The reach and cross-section indices stay as they were; only the time moves, to the last of
    // the new results.
    _data = std::move(data);
    _time = _data->time_count() - 1;
    draw();
}

void ResultsPlot::draw()
{
    // The entries of what is not a plottable outlive the plottables' clearing.
    for (int i = _canvas->legend->itemCount() - 1; i >= 0; --i)
        if (dynamic_cast<LineLegendItem*>(_canvas->legend->item(i)))
            _canvas->legend->removeAt(i);
    init_axes();
    _init = false;
    draw_all();
    idle();
    _init = true;
}

void ResultsPlot::update(std::optional<int> index)
{
    if (index)
        set_profile(*index);
    else
        draw();
}

// QCustomPlot registers a new graph with the plot that owns its axes, so the caller must not
// delete it. The pen is set after the default style, so the given pen stands whatever that style
// chose.
QCPGraph* ResultsPlot::new_graph(const QPen& pen, bool markers, QCPAxis* value_axis)
{
    auto* graph = new QCPGraph(_canvas->xAxis, value_axis ? value_axis : _canvas->yAxis);
    if (markers)
        apply_default_style(graph, pen.color());
    graph->setPen(pen);
    graph->removeFromLegend();
    return graph;
}

// Unlike a graph, which sorts its points by key, a curve follows its own parameter, so its line
// may turn back in x.
QCPCurve* ResultsPlot::new_curve(const QPen& pen)
{
    auto* curve = new QCPCurve(_canvas->xAxis, _canvas->yAxis);
    curve->setPen(pen);
    curve->removeFromLegend();
    return curve;
}

QCPGraph* ResultsPlot::new_markers(int shape, const QColor& color, double size)
{
    // The int must be a value of QCPScatterStyle::ScatterShape, as the cast does not check it. The
    // style has no pen of its own, so the markers take the graph's.
    auto* graph = new QCPGraph(_canvas->xAxis, _canvas->yAxis);
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setPen(QPen(color, 1.0));
    graph->setScatterStyle(QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(shape), size));
    graph->removeFromLegend();
    return graph;
}

LineLegendItem::LineLegendItem(QCPLegend* legend, const QPen& pen, const QString& text, bool upright)
    : QCPAbstractLegendItem(legend)
    , _pen(pen)
    , _text(text)
    , _upright(upright)
{
}

void LineLegendItem::draw(QCPPainter* painter)
{
    const QSize icon = mParentLegend->iconSize();
    painter->setFont(mParentLegend->font());
    painter->setPen(QPen(mParentLegend->textColor()));
    const QRect text_rect = painter->fontMetrics().boundingRect(0, 0, 0, icon.height(), Qt::TextDontClip, _text);
    // The taller of text and icon sets the height and the icon is centred in it: a text 24 high
    // beside an icon 18 high puts the box 3 below the top. minimumOuterSizeHint() must measure in
    // the same way, plus the margins that mRect leaves out.
    const int height = std::max(text_rect.height(), icon.height());
    painter->drawText(mRect.x() + icon.width() + mParentLegend->iconTextPadding(), mRect.y(), text_rect.width(),
        height, Qt::TextDontClip, _text);
    const QRectF box(QPointF(mRect.x(), mRect.y() + (height - icon.height()) / 2.0), icon);
    painter->setPen(_pen);
    if (_upright)
        painter->drawLine(QLineF(box.center().x(), box.top(), box.center().x(), box.bottom()));
    else
        painter->drawLine(QLineF(box.left(), box.center().y(), box.right(), box.center().y()));
}

QSize LineLegendItem::minimumOuterSizeHint() const
{
    const QSize icon = mParentLegend->iconSize();
    const QRect text_rect
        = QFontMetrics(mParentLegend->font()).boundingRect(0, 0, 0, icon.height(), Qt::TextDontClip, _text);
    return QSize(icon.width() + mParentLegend->iconTextPadding() + text_rect.width() + mMargins.left()
            + mMargins.right(),
        std::max(text_rect.height(), icon.height()) + mMargins.top() + mMargins.bottom());
}

QStringList legend_texts(QCustomPlot* canvas)
{
    QStringList texts;
    for (int i = 0; i < canvas->legend->itemCount(); ++i) {
        QCPAbstractLegendItem* item = canvas->legend->item(i);
        if (auto* line = dynamic_cast<LineLegendItem*>(item))
            texts << line->text();
        else if (auto* plottable = dynamic_cast<QCPPlottableLegendItem*>(item))
            texts << plottable->plottable()->name();
    }
    return texts;
}

std::optional<std::pair<double, double>> elevation_range(const ProfileXYZ& geometry)
{
    std::optional<std::pair<double, double>> range;
    for (const PointXYZPtr& p : geometry.points()) {
        const double z = p->z();
        // A leading NaN would stay in the range for good, as comparisons with it are false.
        // Elevations NaN, 3, 1, 5 give {1, 5}; NaN alone gives no range.
        if (std::isnan(z))
            continue;
        if (!range)
            range = std::pair { z, z };
        range->first = std::min(range->first, z);
        range->second = std::max(range->second, z);
    }
    return range;
}

}
