/*
 * Plots the coefficients of a reach's friction zones against the KP, the minor one solid and the
 * medium one dashed. draw() rebuilds the whole picture: it collects the fully defined zones, lets
 * find_stretches() work out where zones are absent or overlap, shades those stretches, then adds
 * the curves and a second set for the highlighted zone. The highlight arrives as a KP range in
 * _highlight_data, not as a zone.
 */
#include "gui/friction/PlotStricklers.h"

#include "core/model/river/RiverReach.h"
#include "core/tools/Timers.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"

#include <QCoreApplication>
#include <algorithm>
#include <stdexcept>

namespace {

Timer draw_timer("gui", "PlotStricklers::draw");

using Stretch = QPair<double, double>;

Stretch stretch_of(const Friction& zone)
{
    return { std::min(zone.begin_kp(), zone.end_kp()), std::max(zone.begin_kp(), zone.end_kp()) };
}

// One walk over the zones by their lower KP: what lies before a zone and
// after everything seen is a gap, what a zone shares with the ones before
// is an overlap. Zones that only touch share nothing.
void find_stretches(const std::vector<const Friction*>& zones, double kp_min, double kp_max,
    QVector<Stretch>& gaps, QVector<Stretch>& overlaps)
{
    // For a reach from 0 to 1000 with zones 100-400, 300-600 and 600-800, the walk gives the gap
    // 0-100, the overlap 300-400, nothing at 600, and the closing gap 800-1000.
    std::vector<Stretch> stretches;
    for (const Friction* zone : zones)
        stretches.push_back(stretch_of(*zone));
    std::stable_sort(stretches.begin(), stretches.end());
    double covered = kp_min;
    // Kept apart from covered, which starts at kp_min where no zone has ended: with covered alone,
    // a first zone starting below kp_min would count as an overlap.
    std::optional<double> reached;
    for (const auto& [low, high] : stretches) {
        if (low > covered)
            gaps << Stretch { covered, low };
        // Overlaps may themselves overlap: 0-500, 100-300 and 200-400 give 100-300 and 200-400.
        if (reached && low < *reached)
            overlaps << Stretch { low, std::min(high, *reached) };
        covered = std::max(covered, high);
        reached = std::max(reached.value_or(high), high);
    }
    if (covered < kp_max)
        gaps << Stretch { covered, kp_max };
}

void set_line(QCPCurve* curve, const std::vector<const Friction*>& zones, double (Stricklers::*coefficient)() const)
{
    // Each zone adds two points, one per end: from 100 to 400 with coefficients 25 and 30 it adds
    // (100, 25) and (400, 30). Both pairs are dereferenced, so they must be set.
    Polylines points;
    for (const Friction* zone : zones) {
        points.add(zone->begin_kp(), ((*zone->begin_strickler()).*coefficient)());
        points.add(zone->end_kp(), ((*zone->end_strickler()).*coefficient)());
    }
    points.set_on(curve);
}

}

PlotStricklers::PlotStricklers(RiverReach* reach, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QTableView* table, QWidget* parent)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar, table, parent)
    , _reach(reach)
{
    const UnitTranslate units;
    _label_x = units[QStringLiteral("unit_kp")].value_or(QString());
    _label_y = QCoreApplication::translate("Frictions", "Stricklers");
    // KPs and coefficients have no common scale, so equal units on both axes would make no sense.
    _isometric_axis = false;
}

void PlotStricklers::draw()
{
    draw_timer([&] {
        init_axes();
        _canvas->legend->setVisible(false);
        _lines = _highlighted = {};
        _gaps.clear();
        _overlaps.clear();
        // Stays false until the last step, so a drawing that throws on the way is not taken for a
        // complete one.
        _init = false;
        const Reach& geometry = *_reach->reach();
        if (geometry.number_profiles() == 0) {
            idle();
            throw std::invalid_argument("the reach has no cross-section, so no KP range");
        }
        std::vector<const Friction*> zones;
        // set_line() dereferences both pairs of a zone, so incomplete zones are left out. Their
        // stretch then shows as "No zone" unless another zone covers it.
        for (const FrictionPtr& zone : _reach->frictions()->frictions())
            if (zone->is_full_defined())
                zones.push_back(zone.get());
        // This is the order in which set_line() adds the points; find_stretches() sorts its own
        // copy by the lower KP.
        std::stable_sort(zones.begin(), zones.end(),
            [](const Friction* a, const Friction* b) { return a->begin_kp() < b->begin_kp(); });
        const double kp_min = geometry.get_kp_min();
        const double kp_max = geometry.get_kp_max();

        find_stretches(zones, kp_min, kp_max, _gaps, _overlaps);
        shade(_gaps, QColor(QStringLiteral("lightgrey")), QCoreApplication::translate("Frictions", "No zone"));
        shade(_overlaps, QColor(QStringLiteral("orange")), QCoreApplication::translate("Frictions", "Zones overlap"));

        // The words of the Strickler tables, whose French says "lit moyen".
        const QString names[] = { QCoreApplication::translate("Frictions", "Main channel"),
            QCoreApplication::translate("Frictions", "Floodway") };
        const Qt::PenStyle styles[] = { Qt::SolidLine, Qt::DashLine };
        // Names, styles and coefficients are matched by the index k, so the three arrays must keep
        // the same order.
        double (Stricklers::*coefficients[])() const = { &Stricklers::minor, &Stricklers::medium };
        // The comparison below is exact, which works because the range comes from the zone's own
        // KPs. Two zones with the same ends are both highlighted, and without a range none is.
        const std::optional<KpRange> range = KpRange::of(_highlight_data);
        std::vector<const Friction*> highlighted;
        if (range)
            for (const Friction* zone : zones)
                if (stretch_of(*zone) == Stretch { range->min, range->max })
                    highlighted.push_back(zone);
        if (!zones.empty())
            for (int k = 0; k < 2; ++k) {
                _lines[k] = plot_lines::new_curve(_canvas, QPen(color_plot, 1.0, styles[k]));
                _lines[k]->setName(names[k]);
                set_line(_lines[k], zones, coefficients[k]);
            }
        if (!highlighted.empty())
            for (int k = 0; k < 2; ++k) {
                _highlighted[k] = plot_lines::new_curve(_canvas, QPen(color_plot_highlight, 1.0, styles[k]));
                // The plain curve already has the legend entry for this coefficient.
                _highlighted[k]->removeFromLegend();
                set_line(_highlighted[k], highlighted, coefficients[k]);
            }
        if (_canvas->legend->itemCount() > 0)
            enable_legend();
        idle();
        // A single cross-section gives equal limits, and an axis needs a range with some width.
        if (kp_max > kp_min)
            _canvas->xAxis->setRange(kp_min, kp_max);
        // Coefficients at the extremes stay clear of the axis ends.
        if (!zones.empty())
            _canvas->yAxis->scaleRange(1.1);
        _init = true;
    });
}

// A band over the whole height of the axes; its legend entry is an empty
// graph filled in the band's colour.
void PlotStricklers::shade(const QVector<QPair<double, double>>& stretches, const QColor& color, const QString& name)
{
    if (stretches.isEmpty())
        return;
    // Half transparent, so the grid shows through and bands that overlap look darker.
    QColor fill = color;
    fill.setAlphaF(0.5);
    for (const auto& [begin, end] : stretches) {
        auto* band = new QCPItemRect(_canvas);
        // QCustomPlot draws the grid layer before the main one, so the curves stay on top of the
        // band.
        band->setLayer(QStringLiteral("grid"));
        band->setClipToAxisRect(true);
        band->setPen(Qt::NoPen);
        band->setBrush(fill);
        // Horizontally the corners are KPs and follow the axis; vertically they are fractions of
        // the axis rectangle, 0 at the top and 1 at the bottom, so the band keeps its full height
        // whatever the coefficient range.
        for (QCPItemPosition* corner : { band->topLeft, band->bottomRight }) {
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        band->topLeft->setCoords(begin, 0.0);
        band->bottomRight->setCoords(end, 1.0);
    }
    // One entry stands for all the stretches of a kind, since items such as the bands have no
    // legend entry of their own.
    QCPGraph* entry = _canvas->addGraph();
    entry->setName(name);
    entry->setPen(Qt::NoPen);
    entry->setBrush(fill);
}

// The argument is ignored: a change to one zone can alter gaps and overlaps around it, so
// everything is redrawn.
void PlotStricklers::update(std::optional<int>) { draw(); }
