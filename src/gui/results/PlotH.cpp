/*
 * Draws the discharge of one cross-section over time beside the largest discharge of the reach,
 * with a cursor and a marker at the current time. draw_all() creates the items, and
 * show_discharge() and show_marker() fill them, both there and after a change of cross-section.
 * The cursor and marker lie on an overlay layer, so a new time moves them and leaves the two
 * discharge lines as they are.
 */
#include "gui/results/PlotH.h"

#include "core/tools/Timers.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"
#include "gui/results/ResultsTranslate.h"

#include <limits>

namespace results {

namespace {

Timer draw_timer("gui", "results::PlotH::draw");

}

PlotH::PlotH(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QWidget* parent)
    : ResultsPlot(std::move(data), reach, profile, std::move(trad), canvas, toolbar, parent)
{
    const ResultsTranslate words;
    _label_x = words.text(QStringLiteral("time_s"));
    _label_y = words.text(QStringLiteral("label_discharge"));
    _isometric_axis = false;
}

void PlotH::draw_all()
{
    draw_timer([&] {
        // Null before the early return: with no reach or an empty one they stay so, and
        // show_discharge() and show_marker(), which test _discharge and _marker, then do nothing.
        _max = _discharge = _marker = nullptr;
        _cursor = nullptr;
        _times = QVector<double>(_data->times().begin(), _data->times().end());
        set_ticks_time_formater();
        const ReachPtr r = reach();
        if (!r || r->len() == 0)
            return;
        const ResultsTranslate words;
        const ReachEnvelope& envelope = _data->envelope(_reach);
        _max = new_graph(QPen(color_plot_highlight, plot_default_kargs.line_width, Qt::DotLine), true);
        _max->setData(_times, QVector<double>(envelope.max_q.begin(), envelope.max_q.end()), true);
        _max->setName(words.text(QStringLiteral("label_discharge_max")));
        _max->addToLegend();
        _discharge = new_graph(QPen(color_plot, plot_default_kargs.line_width), true);
        _discharge->setName(discharge_name());
        _discharge->addToLegend();
        _marker = new_markers(QCPScatterStyle::ssCircle, color_plot_current);
        _marker->setLayer(plot_lines::overlay_layer(_canvas));
        const QPen cursor(color_plot_current, plot_default_kargs.line_width, Qt::DashLine);
        _cursor = new QCPItemStraightLine(_canvas);
        _cursor->setPen(cursor);
        _cursor->setLayer(plot_lines::overlay_layer(_canvas));
        _cursor->setSelectable(false);
        // The cursor is an item and not a plottable, so QCustomPlot has no legend entry of its own
        // for it; one with the same pen is added by hand.
        _canvas->legend->addItem(
            new LineLegendItem(_canvas->legend, cursor, words.text(QStringLiteral("label_current_time")), true));
        show_discharge();
        show_marker();
        place_legend_below();
    });
}

void PlotH::show_discharge()
{
    if (!_discharge)
        return;
    // Times without a value stay NaN and leave a gap. Without a cross-section the whole line is
    // NaN, which blanks the one drawn before.
    QVector<double> q(_times.size(), std::numeric_limits<double>::quiet_NaN());
    if (const ProfilePtr p = profile())
        for (int k = 0; k < _times.size(); ++k)
            if (const auto v = _data->q(*p, k))
                q[k] = *v;
    _discharge->setData(_times, q, true);
    _discharge->setName(discharge_name());
}

QString PlotH::discharge_name() const
{
    const ProfilePtr p = profile();
    // A cross-section without a name is called by its KP, such as 1250; without a cross-section
    // the text is empty.
    const QString section = !p ? QString() : p->name().isEmpty() ? QString::number(p->kp()) : p->name();
    return ResultsTranslate().text(QStringLiteral("label_discharge_profile")).arg(section);
}

void PlotH::show_marker()
{
    if (!_marker)
        return;
    // Two points of one time: the line through them is upright at any zoom.
    _cursor->point1->setCoords(timestamp(), 0);
    _cursor->point2->setCoords(timestamp(), 1);
    const ProfilePtr p = profile();
    // Without a discharge here the marker is emptied, while the cursor, already moved, still shows
    // the time.
    const std::optional<double> q = p ? _data->q(*p, _time) : std::nullopt;
    if (q)
        _marker->setData({ timestamp() }, { *q }, true);
    else
        _marker->data()->clear();
}

// Another cross-section redraws inside the limits of the last full drawing.
void PlotH::on_profile()
{
    show_discharge();
    show_marker();
    _canvas->replot(QCustomPlot::rpQueuedReplot);
}

void PlotH::on_timestamp()
{
    show_marker();
    plot_lines::replot_overlays(_canvas);
}

}
