/*
 * Draws the reach in plan: cross-sections, guidelines, the water at the current time and the edges
 * of the largest water. draw_all separates the parts by what changes them: the current water has
 * its own buffered layer, and the current cross-section lies on the overlay layer. That lets
 * on_timestamp and on_profile refill one part without redrawing the rest. show_water and
 * show_current depend on the curves made by draw_all and return early while these are null.
 */
#include "gui/results/PlotXY.h"

#include "core/tools/Timers.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"
#include "gui/results/ResultsTranslate.h"

namespace results {

namespace {

Timer draw_timer("gui", "results::PlotXY::draw");

// The water's layer, over the sections: a new time redraws it alone.
QCPLayer* water_layer(QCustomPlot* canvas)
{
    const QString name = QStringLiteral("water");
    // Found by name on later calls, so draw_all and on_timestamp share one layer per canvas.
    if (QCPLayer* layer = canvas->layer(name))
        return layer;
    canvas->addLayer(name, canvas->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    QCPLayer* layer = canvas->layer(name);
    // Buffered mode gives the layer its own paint buffer; in logical mode, replot() on the layer
    // would redraw the whole canvas.
    layer->setMode(QCPLayer::lmBuffered);
    return layer;
}

void add_point(QVector<QCPCurveData>& data, const PointXYZPtr& p)
{
    // A missing point is skipped, and taking the size as the parameter keeps the numbering without
    // holes, in the order of adding.
    if (p)
        data.append(QCPCurveData(data.size(), p->x(), p->y()));
}

}

PlotXY::PlotXY(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QWidget* parent)
    : ResultsPlot(std::move(data), reach, profile, std::move(trad), canvas, toolbar, parent)
{
    const ResultsTranslate words;
    _label_x = words.text(QStringLiteral("x"));
    _label_y = words.text(QStringLiteral("y"));
    // Both axes are plan coordinates, so one unit must have the same length on each or the reach
    // would look distorted.
    _isometric_axis = true;
    _auto_relim_update = true;
    _autoscale_update = true;
    _canvas->xAxis->ticker()->setTickCount(3);
}

void PlotXY::draw_all()
{
    draw_timer([&] {
        // The pointers are reset first, because with an empty reach the lambda returns before
        // making new ones.
        _sections = nullptr;
        _water = _current = nullptr;
        _max_lines[0] = _max_lines[1] = nullptr;
        _max_overflow = _overflow = nullptr;
        const ReachPtr r = reach();
        if (!r || r->len() == 0)
            return;
        const std::vector<ProfilePtr> profiles = r->profiles();
        Polylines lines;
        for (const ProfilePtr& p : profiles) {
            lines.begin_line();
            for (const PointXYZPtr& point : p->geometry()->points())
                lines.add(point->x(), point->y());
        }
        _sections = plot_lines::new_set(_canvas, QPen(color_plot_river_bottom, plot_default_kargs.line_width), true);
        _sections->set_data(lines);

        QColor zone = color_plot_river_water_zone;
        zone.setAlphaF(0.7);
        _water = new_curve(QPen(Qt::NoPen));
        _water->setBrush(zone);
        _water->setLayer(water_layer(_canvas));
        _overflow = new_markers(QCPScatterStyle::ssCircle, Qt::red);
        _overflow->setLayer(water_layer(_canvas));

        // The largest water's edges, each at its own section's time.
        const ReachEnvelope& envelope = _data->envelope(_reach);
        QVector<QCPCurveData> sides[2];
        QVector<double> ox, oy;
        for (size_t p = 0; p < profiles.size(); ++p) {
            if (envelope.max_z_time[p] < 0)
                continue;
            const auto limits = PlotData::water_limits(*profiles[p]->geometry(), envelope.max_z[p]);
            // Index 0 collects the first limit and 1 the second, so each dotted line keeps to one
            // side of the river.
            int side = 0;
            for (const Limit& limit : { limits.first, limits.second }) {
                add_point(sides[side++], limit.point);
                if (limit.overflow) {
                    ox << limit.point->x();
                    oy << limit.point->y();
                }
            }
        }
        for (int side = 0; side < 2; ++side) {
            _max_lines[side] = new_curve(QPen(color_plot_river_water, 1.0, Qt::DotLine));
            _max_lines[side]->data()->set(sides[side], true);
        }
        _max_overflow = new_markers(QCPScatterStyle::ssCross, Qt::red);
        _max_overflow->setData(ox, oy, true);

        r->geometry()->compute_guidelines();
        const auto gx = r->geometry()->get_guidelines_x();
        const auto gy = r->geometry()->get_guidelines_y();
        for (size_t g = 0; g < gx.size(); ++g) {
            QCPCurve* line = new_curve(QPen(colors[int(g) % colors.size()], plot_default_kargs.line_width));
            Polylines points;
            // Stops at the shorter list, so unequal x and y counts are not read past their end.
            for (size_t i = 0; i < gx[g].size() && i < gy[g].size(); ++i)
                points.add(gx[g][i], gy[g][i]);
            points.set_on(line);
        }

        _current = plot_lines::new_curve(_canvas, QPen(color_plot, plot_default_kargs.line_width), true);
        _current->setLayer(plot_lines::overlay_layer(_canvas));
        show_water();
        show_current();
    });
}

// The first limits go straight into the polygon and the second ones are appended in reverse, so
// the outline runs along one side and back along the other: sections A, B, C give lA, lB, lC, rC,
// rB, rA. The same order on both sides would make the outline cross itself.
void PlotXY::show_water()
{
    if (!_water)
        return;
    const std::vector<ProfilePtr> profiles = reach()->profiles();
    std::vector<PointXYZPtr> right;
    QVector<QCPCurveData> polygon;
    QVector<double> ox, oy;
    right.reserve(profiles.size());
    polygon.reserve(int(2 * profiles.size()));
    for (const ProfilePtr& p : profiles) {
        const std::optional<double> z = _data->z(*p, _time);
        if (!z)
            continue;
        const auto [l, r] = PlotData::water_limits(*p->geometry(), *z);
        // Both limits are needed, or the two sides would hold different sections; past this test
        // the overflow loop can dereference the points.
        if (!l.point || !r.point)
            continue;
        add_point(polygon, l.point);
        right.push_back(r.point);
        for (const Limit& limit : { l, r })
            if (limit.overflow) {
                ox << limit.point->x();
                oy << limit.point->y();
            }
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        add_point(polygon, *it);
    _water->data()->set(polygon, true);
    _overflow->setData(ox, oy, true);
}

void PlotXY::show_current()
{
    if (!_current)
        return;
    // Stays empty when there is no current cross-section, so that the former one is not left on
    // show.
    Polylines line;
    if (const ProfilePtr p = profile())
        for (const PointXYZPtr& point : p->geometry()->points())
            line.add(point->x(), point->y());
    line.set_on(_current);
}

void PlotXY::on_profile()
{
    show_current();
    plot_lines::replot_overlays(_canvas);
}

// The water lies within the sections, so the view keeps its limits and the
// water's layer alone is drawn again: a played flood keeps the user's zoom.
void PlotXY::on_timestamp()
{
    show_water();
    water_layer(_canvas)->replot();
}

}
