/*
 * Turns mouse presses on a cross-section plot into a point selection or a water level read-out,
 * and mirrors the table's selection on the plot. A pick selects a table row, whose selection
 * signal comes back to move the markers; a level click replaces the filled regions, the top-width
 * line and the text. The markers belong to the canvas and are created once, here, then only moved,
 * shown or hidden. A full redraw of the plot deletes them, after which the handlers do nothing and
 * a new object is needed.
 */
#include "gui/framework/plot/OnpickEvent.h"

#include "core/geometry/WaterLine.h"
#include "core/tools/Logger.h"
#include "gui/framework/plot/TaveloCanvas.h"

#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

const QColor marker_color(QStringLiteral("blue"));

// Zero for an empty profile, which avoids a division by zero.
double mean(const QVector<double>& values)
{
    return values.isEmpty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

}

// The points are copied, so a profile edited later needs a new object. The default tolerance is 30
// typographic points turned into pixels, which is 40 pixels at 96 dpi. The lowest elevation is
// kept as the floor for level clicks.
OnpickEvent::OnpickEvent(TaveloCanvas* canvas, const QVector<double>& x, const QVector<double>& y,
    const QVector<double>& x_carto, const QVector<double>& y_carto, QTableView* table)
    : _canvas(canvas)
    , _x(x)
    , _y(y)
    , _x_carto(x_carto)
    , _y_carto(y_carto)
    , _table(table)
    , _tolerance(30.0 * canvas->logicalDpiX() / 72.0)
    , _lower_bank(geometrie_sans_rebord(x, y).lower_bank)
    , _lowest(y.isEmpty() ? 0.0 : *std::min_element(y.begin(), y.end()))
{
    const QCPScatterStyle plus(QCPScatterStyle::ssPlus, marker_color, 7);
    _selected = canvas->addGraph();
    _selected->setLineStyle(QCPGraph::lsNone);
    _selected->setScatterStyle(plus);
    // The canvas puts each new graph in the legend by itself, so markers are taken out again.
    _selected->removeFromLegend();
    if (!x.isEmpty())
        _selected->setData({ x.first() }, { y.first() });
    _selected->setVisible(false);

    _extra = canvas->addGraph();
    _extra->setLineStyle(QCPGraph::lsNone);
    _extra->setScatterStyle(plus);
    _extra->removeFromLegend();

    _annotation = new QCPItemText(canvas);
    _annotation->position->setCoords(mean(x), mean(y));
    _annotation->setPositionAlignment(Qt::AlignCenter);
    QFont font = canvas->font();
    font.setPointSize(8);
    font.setBold(true);
    _annotation->setFont(font);
    _annotation->setColor(QColor(0, 0, 139, qRound(0.7 * 255)));
    _annotation->setText(QString());
    _annotation->setVisible(false);

    // Both ends at one point: nothing shows until the first read-out.
    _top_width = new QCPItemLine(canvas);
    _top_width->setPen(QPen(marker_color, 1.2, Qt::DotLine));
    _top_width->start->setCoords(mean(x), mean(y));
    _top_width->end->setCoords(mean(x), mean(y));

    // The table needs its model before this point: setting another one later gives the view a new
    // selection model, which this connection does not follow.
    if (table && table->selectionModel())
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OnpickEvent::update_select_point_point);
}

OnpickEvent::~OnpickEvent()
{
    // A canvas destroyed first has taken its graphs and items with it, so nothing is left to
    // remove.
    if (_canvas.isNull())
        return;
    clear_fills();
    if (_selected)
        _canvas->removeGraph(_selected);
    if (_extra)
        _canvas->removeGraph(_extra);
    if (_annotation)
        _canvas->removeItem(_annotation);
    if (_top_width)
        _canvas->removeItem(_top_width);
}

void OnpickEvent::attach_pick()
{
    // One handler at a time: the earlier connection is dropped, so attaching twice does not handle
    // a press twice and picking replaces level clicks.
    disconnect(_press);
    _press = connect(_canvas, &QCustomPlot::mousePress, this, &OnpickEvent::onpick);
}

void OnpickEvent::attach_click()
{
    disconnect(_press);
    _press = connect(_canvas, &QCustomPlot::mousePress, this, &OnpickEvent::onclick);
}

bool OnpickEvent::alive() const { return _canvas && _selected && _extra && _top_width && _annotation; }

bool OnpickEvent::inside_axes(const QPoint& pos) const { return _canvas->axisRect()->rect().contains(pos); }

// A queued replot merges repeated requests within one event into a single drawing.
void OnpickEvent::redraw() { _canvas->replot(QCustomPlot::rpQueuedReplot); }

int OnpickEvent::nearest_point(const QPointF& pixel) const
{
    // Distances on screen: the data offsets scaled by the axes' size in
    // pixels, so the axes' aspect ratio is taken into account.
    const QRect rect = _canvas->axisRect()->rect();
    const double mx = _canvas->xAxis->pixelToCoord(pixel.x());
    const double my = _canvas->yAxis->pixelToCoord(pixel.y());
    const double dx = _canvas->xAxis->range().size();
    const double dy = _canvas->yAxis->range().size();
    int best = -1;
    double best_distance = 0.0;
    for (int i = 0; i < std::min(_x.size(), _y.size()); ++i) {
        // With 50 m of range over 500 pixels, an offset of 2 m counts as 20 pixels, whatever the
        // scale of the other axis.
        const double d = std::hypot((_x[i] - mx) / dx * rect.width(), (_y[i] - my) / dy * rect.height());
        if (d > _tolerance)
            continue;
        // The strict comparison keeps the lower row when two points are equally near, as with
        // duplicate points.
        if (best < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

void OnpickEvent::onpick(QMouseEvent* event)
{
    if (!alive())
        return;
    // The modifiers must be exactly Ctrl; Ctrl+Shift triggers neither this handler nor onclick.
    if (event->modifiers() != Qt::ControlModifier || !inside_axes(event->pos()))
        return;
    const int row = nearest_point(event->localPos());
    // The table gets the focus even when no point is near enough.
    if (_table)
        _table->setFocus();
    if (row < 0)
        return;
    if (_table && _table->model()) {
        const QModelIndex index = _table->model()->index(row, 0);
        // Selecting emits selectionChanged, so update_select_point_point normally runs before this
        // call returns. The marker is still set below, which also serves a plot without a table.
        _table->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        _table->scrollTo(index);
    }
    _selected->setData({ _x[row] }, { _y[row] });
    _selected->setVisible(true);
    redraw();
}

void OnpickEvent::update_select_point_point()
{
    if (!alive())
        return;
    if (!_table || !_table->selectionModel())
        return;
    QVector<int> rows;
    // A selected row yields one index for each of its cells, so repeats are dropped. An empty
    // selection matches neither branch below and leaves the markers where they were.
    for (const QModelIndex& index : _table->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows << index.row();
    std::sort(rows.begin(), rows.end());

    const auto valid = [this](int row) { return row >= 0 && row < _x.size() && row < _y.size(); };
    if (rows.size() > 1) {
        QVector<double> xs, ys;
        for (int row : rows) {
            if (!valid(row)) {
                logger::info(QStringLiteral("update_select_point_point: Update issue"));
                continue;
            }
            xs << _x[row];
            ys << _y[row];
            // Each valid row overwrites the last, so the single marker ends on the highest valid
            // row while the extra markers show them all.
            _selected->setData({ _x[row] }, { _y[row] });
        }
        _extra->setData(xs, ys);
        _selected->setVisible(true);
    } else if (rows.size() == 1) {
        // Leftovers of an earlier multiple selection would otherwise stay on the plot.
        _extra->data()->clear();
        if (valid(rows.first())) {
            _selected->setData({ _x[rows.first()] }, { _y[rows.first()] });
            _selected->setVisible(true);
        } else {
            logger::info(QStringLiteral("update_select_point_point_bis: Update issue, possible index missing"));
        }
    }
    redraw();
}

void OnpickEvent::onclick(QMouseEvent* event)
{
    if (!alive())
        return;
    if (event->modifiers() != Qt::ShiftModifier || !inside_axes(event->pos()))
        return;
    const double click_y = _canvas->yAxis->pixelToCoord(event->pos().y());
    // A click below the lowest point of the bed changes nothing, and the previous read-out stays.
    // Above it, the old fills must go first, since annotate_onclick only adds new ones.
    if (click_y > _lowest) {
        clear_fills();
        largeur_au_miroir(click_y);
    }
    if (_lowest <= click_y)
        annotate_onclick(click_y, event->pos().y());
}

void OnpickEvent::clear_fills()
{
    // Fills already deleted by a full redraw read as null here and are skipped.
    for (const QPointer<QCPCurve>& fill : _fills)
        if (fill)
            _canvas->removePlottable(fill);
    _fills.clear();
}

void OnpickEvent::annotate_onclick(double click_y, double click_pixel_y)
{
    if (!alive())
        return;
    const auto out = hydraulic_read_out(_x, _y, click_y);
    if (!out)
        return;
    QColor water(QStringLiteral("skyblue"));
    water.setAlphaF(0.7);
    for (const QVector<QPointF>& outline : out->line.polygons) {
        // A curve joins its points in the order of t, here the index. A graph would sort them by x
        // and spoil the outline of the wetted region.
        auto* fill = new QCPCurve(_canvas->xAxis, _canvas->yAxis);
        fill->removeFromLegend();
        QVector<double> t, xs, ys;
        for (int i = 0; i < outline.size(); ++i) {
            t << i;
            xs << outline[i].x();
            ys << outline[i].y();
        }
        fill->setData(t, xs, ys);
        fill->setPen(Qt::NoPen);
        fill->setBrush(water);
        _fills << fill;
    }

    const double level = out->level;
    _annotation->setText(QStringLiteral("Z = %1 m, A = %2 m², p = %3 m, L = %4 m")
                             .arg(level, 0, 'f', 3)
                             .arg(out->line.area, 0, 'f', 3)
                             .arg(out->line.perimeter, 0, 'f', 3)
                             .arg(out->line.width, 0, 'f', 3));
    // The text stands slightly above the water: a level of 12.5 puts it at 12.55. From 100 upwards
    // the offset follows the click's pixel row, so level 250 clicked at row 240 gives 250.24.
    const double y_text = std::abs(level) < 100 ? level + 0.05 : level + click_pixel_y / 1000.0;
    _annotation->position->setCoords(_canvas->xAxis->range().center(), y_text);
    // Sits on its baseline just above the water line.
    _annotation->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QColor text_color(QStringLiteral("darkblue"));
    text_color.setAlphaF(0.7);
    _annotation->setColor(text_color);
    _annotation->setVisible(true);
    redraw();
}

void OnpickEvent::largeur_au_miroir(double click_y)
{
    if (!alive())
        return;
    if (_x.isEmpty())
        return;
    const auto [lo, hi] = std::minmax_element(_x.begin(), _x.end());
    // The line spans the whole profile but does not rise above the lower bank: with that bank at
    // 12, a click at 15 draws it at 12.
    const double level = std::min(click_y, _lower_bank);
    _top_width->start->setCoords(*lo, level);
    _top_width->end->setCoords(*hi, level);
}

QString OnpickEvent::annotation_text() const { return _annotation->text(); }

bool OnpickEvent::annotation_visible() const { return _annotation->visible(); }

QPointF OnpickEvent::selected_point() const
{
    if (!_selected)
        return QPointF();
    const auto data = _selected->data();
    // Without a marker or data the result is (0, 0), the same as for a marker at the origin.
    return data->isEmpty() ? QPointF() : QPointF(data->begin()->key, data->begin()->value);
}

bool OnpickEvent::selected_point_visible() const { return _selected->visible(); }

int OnpickEvent::extra_marker_count() const { return _extra->dataCount(); }

QVector<QPointF> OnpickEvent::top_width_line() const
{
    if (!_top_width)
        return {};
    return { _top_width->start->coords(), _top_width->end->coords() };
}
