/*
 * Draws the long profile of a structure's input reach and the cross-section at its KP. The owner
 * calls set_structure and then draw, which sets up the axes, forgets the curves of the previous
 * drawing, adds those it has data for and ends in idle_with_margins. Both plots find the
 * cross-section through structure_section, so the marker in one and the outline in the other
 * belong to the same section. A missing structure, reach or KP only leaves out the curves that
 * depend on it.
 */
#include "gui/hydraulic_structures/StructurePlots.h"

#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"

#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// The lowest and highest elevations of a cross-section's points that are
// numbers; none when no point is.
std::optional<std::pair<double, double>> elevation_range(const ProfileXYZ& profile)
{
    // Elevations 102, NaN and 99.5 start the range at (102, 102), skip the NaN and end at (99.5,
    // 102).
    std::optional<std::pair<double, double>> range;
    for (const double z : profile.z()) {
        // A NaN taken as the first value would stay for good: comparisons with it are false, so
        // std::min and std::max would keep returning it.
        if (std::isnan(z))
            continue;
        if (!range)
            range.emplace(z, z);
        range->first = std::min(range->first, z);
        range->second = std::max(range->second, z);
    }
    return range;
}

// The curve registers itself with the canvas, which owns it; the returned pointer is only for
// access. QCPCurve joins points in the order given, so x may repeat or run backwards, as the
// vertical bars need.
QCPCurve* add_curve(TaveloCanvas* canvas, const QVector<double>& x, const QVector<double>& y, const QPen& pen)
{
    auto* curve = new QCPCurve(canvas->xAxis, canvas->yAxis);
    curve->setData(x, y);
    curve->setPen(pen);
    return curve;
}

// Tight limits would lay the first and last bars, and the banks of a
// section, on the axis lines. An empty plot keeps the view it had.
void idle_with_margins(TaveloPlot& plot)
{
    plot.idle();
    if (plot.canvas()->plottableCount() == 0)
        return;
    // Scaling works about the centre of the range: 0 to 100 becomes -5 to 105.
    for (QCPAxis* axis : { plot.canvas()->xAxis, plot.canvas()->yAxis })
        axis->scaleRange(1.1);
    plot.toolbar_update();
    // A queued replot waits for the event loop, so several requests in a row cost one drawing.
    plot.canvas()->replot(QCustomPlot::rpQueuedReplot);
}

// A missing dictionary or an unknown key gives an empty label.
QString text_of(const TaveloTranslate* trad, const char* key)
{
    return trad ? (*trad)[QString::fromLatin1(key)].value_or(QString()) : QString();
}

}

std::pair<TaveloCanvas*, TaveloPlotToolbar*> add_plot_area(QWidget* window, QVBoxLayout* layout)
{
    auto* canvas = new TaveloCanvas(5, 4, 100, window);
    auto* toolbar = new TaveloPlotToolbar(canvas, window);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    return { canvas, toolbar };
}

ProfileXYZPtr structure_section(const HydraulicStructure* structure)
{
    if (!structure || !structure->input_reach() || !structure->input_kp())
        return nullptr;
    for (const ProfileXYZPtr& profile : structure->input_reach()->reach()->profiles())
        if (profile->kp() == *structure->input_kp())
            return profile;
    return nullptr;
}

StructureProfilePlot::StructureProfilePlot(
    std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar)
{
    // Read through _trad, because the parameter has already been moved into the base class.
    _label_x = text_of(_trad.get(), "unit_kp");
    _label_y = text_of(_trad.get(), "unit_elevation");
    _isometric_axis = false;
}

void StructureProfilePlot::draw()
{
    init_axes();
    // Reset first, so that the accessors return null for whatever this drawing does not add.
    _bed = _bars = _marker = nullptr;
    if (_structure && _structure->input_reach()) {
        // All bars share one curve, and a NaN point breaks its line. Sections at KP 0 (10 to 15)
        // and KP 100 (9 to 14) give x 0, 0, NaN, 100, 100, NaN and z 10, 15, NaN, 9, 14, NaN: two
        // separate bars.
        const double gap = std::numeric_limits<double>::quiet_NaN();
        QVector<double> kp, bottom, bar_kp, bar_z;
        for (const ProfileXYZPtr& profile : _structure->input_reach()->reach()->profiles()) {
            const auto range = elevation_range(*profile);
            // A section without a numeric elevation gets neither a bar nor a bed point, so the bed
            // line runs straight past it.
            if (!range)
                continue;
            kp << profile->kp();
            bottom << range->first;
            bar_kp << profile->kp() << profile->kp() << gap;
            bar_z << range->first << range->second << gap;
        }
        if (!kp.isEmpty()) {
            // Later curves are painted over earlier ones: the bed covers the bars, and the marker
            // covers its own bar.
            _bars = add_curve(_canvas, bar_kp, bar_z, QPen(color_plot, 1.0));
            _bed = add_curve(_canvas, kp, bottom, QPen(color_plot_river_bottom, 1.5));
        }
        const ProfileXYZPtr section = structure_section(_structure.get());
        if (const auto range = section ? elevation_range(*section) : std::nullopt)
            _marker = add_curve(_canvas, { section->kp(), section->kp() }, { range->first, range->second },
                QPen(color_plot_current, 2.0));
    }
    idle_with_margins(*this);
    _init = true;
}

// The index is ignored; an update redraws the whole plot.
void StructureProfilePlot::update(std::optional<int>) { draw(); }

StructureSectionPlot::StructureSectionPlot(
    std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar)
{
    _label_x = text_of(_trad.get(), "unit_x");
    _label_y = text_of(_trad.get(), "unit_elevation");
    _isometric_axis = false;
}

void StructureSectionPlot::draw()
{
    init_axes();
    _section = nullptr;
    const ProfileXYZPtr profile = structure_section(_structure.get());
    if (const auto station = profile ? profile->get_station() : std::nullopt) {
        // Kept in a local so that begin and end below belong to the same vector.
        const std::vector<double> z = profile->z();
        _section = add_curve(_canvas, QVector<double>(station->begin(), station->end()),
            QVector<double>(z.begin(), z.end()), QPen(color_plot_river_bottom, 1.5));
    }
    idle_with_margins(*this);
    _init = true;
}

void StructureSectionPlot::update(std::optional<int>) { draw(); }
