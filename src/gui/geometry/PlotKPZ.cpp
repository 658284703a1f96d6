/*
 * Draws the long profile of a reach: a vertical bar from lowest to highest elevation at the KP of
 * a cross-section, the guide lines and a dotted line along the bed. draw builds all of it, with
 * three overlay curves for the current cross-section and its neighbours. update with an index
 * refills just those overlays on their own layer, so following the selection stays cheap; without
 * one it draws everything again.
 */
#include "gui/geometry/PlotKPZ.h"

#include "core/tools/Timers.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"

#include <cmath>

namespace {

Timer draw_timer("gui", "PlotKPZ::draw");
Timer update_timer("gui", "PlotKPZ::update");

struct Bar {
    double kp;
    double low;
    double high;
};

// Lowest and highest elevation in one walk over the points; NaN is no
// elevation. None for a cross-section without one.
std::optional<Bar> bar_of(const ProfileXYZ& profile)
{
    std::optional<Bar> bar;
    for (const PointXYZPtr& p : profile.points()) {
        const double z = p->z();
        // A NaN taken as the first elevation would stay for good, since comparisons with it are
        // false.
        if (std::isnan(z))
            continue;
        // The first usable point opens the bar with both ends at its elevation, and later points
        // widen it: 5, NaN, 3 and 7 give a bar from 3 to 7.
        if (!bar)
            bar = Bar { profile.kp(), z, z };
        bar->low = std::min(bar->low, z);
        bar->high = std::max(bar->high, z);
    }
    return bar;
}

void add_bar(Polylines& bars, const Bar& bar) { bars.add_segment(bar.kp, bar.low, bar.kp, bar.high); }

}

PlotKPZ::PlotKPZ(ReachPtr reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 6, 100, toolbar, table, parent)
    , _reach(std::move(reach))
{
    const UnitTranslate units;
    _label_x = units[QStringLiteral("unit_kp")].value_or(QString());
    _label_y = units[QStringLiteral("unit_height")].value_or(QString());
    _isometric_axis = false;
}

void PlotKPZ::draw()
{
    draw_timer([&] {
        init_axes();
        _bars = _highlighted = nullptr;
        _bed = nullptr;
        _guidelines.clear();
        _overlays = {};
        _init = false;
        // Cross-sections without points are left out, and the number of the others is what
        // draw_guidelines compares against. The plain pointers are used during this drawing alone,
        // while the reach holds the profiles.
        std::vector<ProfileXYZ*> with_points;
        if (_reach)
            for (const ProfileXYZPtr& p : _reach->profiles())
                if (p->number_points() > 0)
                    with_points.push_back(p.get());
        if (with_points.empty()) {
            idle();
            return;
        }
        const std::optional<KpRange> range = KpRange::of(_highlight_data);
        Polylines bars;
        Polylines highlighted;
        Polylines bed;
        for (const ProfileXYZ* p : with_points) {
            const std::optional<Bar> bar = bar_of(*p);
            // A cross-section whose elevations are all NaN has no bar and no bed point, but still
            // counts in with_points.
            if (!bar)
                continue;
            add_bar(bars, *bar);
            // A highlighted bar is in both sets; the second copy is added to the canvas later and
            // covers the plain one.
            if (range && range->contains(bar->kp))
                add_bar(highlighted, *bar);
            // The bed joins the lowest points in the order of the reach, not sorted by KP.
            bed.add(bar->kp, bar->low);
        }
        _bars = plot_lines::new_set(_canvas, QPen(color_plot, 1.0), false);
        _bars->set_data(bars);
        _highlighted = plot_lines::new_set(_canvas, QPen(color_plot_highlight, 1.0), false);
        _highlighted->set_data(highlighted);
        draw_guidelines(int(with_points.size()));
        _bed = plot_lines::new_curve(_canvas, QPen(QColor(QStringLiteral("lightgrey")), 1.5, Qt::DotLine));
        bed.set_on(_bed);

        const std::pair<QColor, Qt::PenStyle> looks[] = { { color_plot_previous, Qt::DashLine },
            { color_plot_current, Qt::SolidLine }, { color_plot_next, Qt::DashLine } };
        // The overlays have a layer of their own so that update can replot them without the rest.
        // They stay hidden until show_overlays gives them data.
        QCPLayer* layer = plot_lines::overlay_layer(_canvas);
        for (int k = 0; k < 3; ++k) {
            _overlays[k] = plot_lines::new_curve(_canvas, QPen(looks[k].first, 1.5, looks[k].second));
            _overlays[k]->setLayer(layer);
            _overlays[k]->setVisible(false);
        }
        idle();
        // Has to be set before show_overlays, which returns at once while it is false.
        _init = true;
        show_overlays();
    });
}

// Only lines with a point on every surveyed cross-section can be drawn
// against the KPs. The guide lines are the reach's as last counted.
void PlotKPZ::draw_guidelines(int profiles_with_points)
{
    const std::vector<double> kp = _reach->get_kp_complete_profiles();
    for (const std::vector<double>& z : _reach->get_guidelines_z()) {
        // With 10 cross-sections that have points, a guide line with 9 elevations is skipped,
        // because its values could not be matched to the KPs by index.
        if (int(z.size()) != profiles_with_points)
            continue;
        // The colour follows the number of lines drawn so far, so a skipped line uses up no
        // colour.
        auto* line = plot_lines::new_curve(_canvas, QPen(colors[_guidelines.size() % colors.size()], 1.0));
        Polylines points;
        for (size_t i = 0; i < z.size(); ++i)
            points.add(kp[i], z[i]);
        points.set_on(line);
        _guidelines << line;
    }
}

void PlotKPZ::show_overlays()
{
    if (!_init || !_current_data.isValid())
        return;
    const int current = _current_data.toInt();
    for (int k = 0; k < 3; ++k) {
        // The three overlays stand for the previous, current and next cross-section: with 4 as
        // current, k from 0 to 2 gives 3, 4 and 5.
        const ProfileXYZPtr profile = _reach->profile(current - 1 + k);
        const std::optional<Bar> bar = profile ? bar_of(*profile) : std::nullopt;
        const bool shown = bar.has_value();
        Polylines line;
        if (bar)
            add_bar(line, *bar);
        // Data is set even when there is no bar, so the curve drops the points of the
        // cross-section it showed before; it is then hidden as well.
        line.set_on(_overlays[k]);
        _overlays[k]->setVisible(shown);
    }
}

void PlotKPZ::update(std::optional<int> index)
{
    if (index)
        set_current(*index);
    // A call without an index means that more than the selection may have changed, so everything
    // is drawn again. An index given before the first drawing is already stored, and draw shows it
    // through show_overlays.
    if (!_init || !index) {
        draw();
        return;
    }
    update_timer([&] {
        show_overlays();
        plot_lines::replot_overlays(_canvas);
    });
}
