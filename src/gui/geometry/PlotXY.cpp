/*
 * Draws a reach in plan and keeps the drawing in step with the current cross-section and with
 * changes of the reach. draw() builds the plottables, set_lines() fills those that depend on the
 * reach, and show_overlays() fills the three curves around the current index. update() picks the
 * cheapest path: overlays alone for an index, lines and overlays without one, or a full draw()
 * while _init is false.
 */
#include "gui/geometry/PlotXY.h"

#include "core/tools/Timers.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/GeometryTranslate.h"

namespace {

Timer draw_timer("gui", "PlotXY::draw");
Timer update_timer("gui", "PlotXY::update");

// Starting a new line first keeps the last point of one cross-section from being joined to the
// first of the next.
void add_profile(Polylines& lines, const ProfileXYZ& profile)
{
    lines.begin_line();
    for (const PointXYZPtr& p : profile.points())
        lines.add(p->x(), p->y());
}

}

PlotXY::PlotXY(ReachPtr reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 3, 100, toolbar, table, parent)
    , _reach(std::move(reach))
{
    const GeometryTranslate words;
    _label_x = words.text(QStringLiteral("x"));
    _label_y = words.text(QStringLiteral("y"));
    _isometric_axis = true;
    // Map coordinates are long numbers on a narrow plot.
    _canvas->xAxis->ticker()->setTickCount(3);
}

void PlotXY::draw()
{
    draw_timer([&] {
        init_axes();
        _sections = _highlighted = nullptr;
        _guidelines.clear();
        _overlays = {};
        // Lowered before the early return, so with an empty reach the next update() comes back to
        // draw() instead of using the null plottables.
        _init = false;
        if (!_reach || _reach->number_profiles() == 0) {
            idle();
            return;
        }
        _sections = plot_lines::new_set(_canvas, QPen(color_plot, plot_default_kargs.line_width), true);
        _highlighted = plot_lines::new_set(_canvas, QPen(color_plot_highlight, plot_default_kargs.line_width), true);
        set_lines(false);
        const std::pair<QColor, Qt::PenStyle> looks[] = { { color_plot_previous, Qt::DashLine },
            { color_plot_current, Qt::SolidLine }, { color_plot_next, Qt::DashLine } };
        QCPLayer* layer = plot_lines::overlay_layer(_canvas);
        for (int k = 0; k < 3; ++k) {
            _overlays[k] = plot_lines::new_curve(
                _canvas, QPen(looks[k].first, plot_default_kargs.line_width, looks[k].second), true);
            _overlays[k]->setLayer(layer);
            _overlays[k]->setVisible(false);
        }
        idle();
        // Must be set before show_overlays(), which returns at once while it is false.
        _init = true;
        show_overlays();
    });
}

// A full drawing takes the reach's guide lines as they were last counted;
// an update after a change of the reach counts them again.
void PlotXY::set_lines(bool recount)
{
    if (recount)
        _reach->compute_guidelines();
    const std::optional<KpRange> range = KpRange::of(_highlight_data);
    Polylines plain;
    Polylines highlighted;
    // Each cross-section with points goes into exactly one of the two sets. Without a highlighted
    // range they all go into the plain one.
    for (const ProfileXYZPtr& profile : _reach->profiles())
        if (profile->number_points() > 0)
            add_profile(range && range->contains(profile->kp()) ? highlighted : plain, *profile);
    _sections->set_data(plain);
    _highlighted->set_data(highlighted);

    // The number of guide lines can change, so the curves are rebuilt. removePlottable deletes
    // them, which is why the list is cleared before anything reads it again.
    for (QCPCurve* line : _guidelines)
        _canvas->removePlottable(line);
    _guidelines.clear();
    const auto gx = _reach->get_guidelines_x();
    const auto gy = _reach->get_guidelines_y();
    for (size_t g = 0; g < gx.size(); ++g) {
        auto* line
            = plot_lines::new_curve(_canvas, QPen(colors[int(g) % colors.size()], plot_default_kargs.line_width));
        Polylines points;
        for (size_t i = 0; i < gx[g].size(); ++i)
            points.add(gx[g][i], gy[g][i]);
        points.set_on(line);
        _guidelines << line;
    }
}

// Curve k shows index current - 1 + k: for current 5, cross-sections 4, 5 and 6. Where there is no
// such cross-section, the curve is emptied and hidden.
void PlotXY::show_overlays()
{
    if (!_init || !_current_data.isValid())
        return;
    const int current = _current_data.toInt();
    for (int k = 0; k < 3; ++k) {
        const ProfileXYZPtr profile = _reach->profile(current - 1 + k);
        Polylines line;
        if (profile)
            add_profile(line, *profile);
        line.set_on(_overlays[k]);
        _overlays[k]->setVisible(profile != nullptr);
    }
}

void PlotXY::update(std::optional<int> index)
{
    // The index is stored before the _init test, so a full draw() already shows the new current
    // cross-section.
    if (index)
        set_current(*index);
    if (!_init) {
        draw();
        return;
    }
    update_timer([&] {
        if (index) {
            show_overlays();
            plot_lines::replot_overlays(_canvas);
            return;
        }
        set_lines(true);
        // The overlays hold copies of the coordinates, so they are refilled too when the reach
        // changes.
        show_overlays();
        update_idle();
    });
}
