#include "gui/hydraulic_structures/StructurePlots.h"

#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"

#include <QVBoxLayout>

#include <algorithm>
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

// Apart from the blue of the current section and the grey of the bed.
const QColor color_structure(QStringLiteral("#d9480f"));

// What a basic structure puts across the flow: a weir up to its crest, a
// gate up to its sill and down to the lip of its opening, as (low, high)
// elevation spans of solid structure, open where there is none. Orifices
// and the other laws are not drawn: their place in the section is not
// known from their parameters alone.
struct Solid {
    std::vector<std::pair<double, double>> spans;
    std::vector<double> levels; // crest, sill, lip
};

Solid solid_of(const BasicHS& basic, double bed, double top)
{
    Solid solid;
    const auto elevation = basic.elevation();
    if (!elevation)
        return solid;
    if (basic.is_weir()) {
        solid.spans.emplace_back(std::min(bed, *elevation), *elevation);
        solid.levels.push_back(*elevation);
    } else if (basic.is_gate()) {
        const double lip = *elevation + basic.number(QStringLiteral("opening")).value_or(0.0);
        solid.spans.emplace_back(std::min(bed, *elevation), *elevation);
        solid.spans.emplace_back(lip, std::max(lip, top));
        solid.levels = { *elevation, lip };
    }
    return solid;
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
    const auto sections = structure ? structure->sections() : std::nullopt;
    return sections ? sections->first : nullptr;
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
    _bed = _bars = _marker = nullptr;
    _crests.clear();
    if (_structure && _structure->input_reach()) {
        const double gap = std::numeric_limits<double>::quiet_NaN();
        QVector<double> kp, bottom, bar_kp, bar_z;
        for (const ProfileXYZPtr& profile : _structure->input_reach()->reach()->profiles()) {
            const auto range = elevation_range(*profile);
            if (!range)
                continue;
            kp << profile->kp();
            bottom << range->first;
            bar_kp << profile->kp() << profile->kp() << gap;
            bar_z << range->first << range->second << gap;
        }
        if (!kp.isEmpty()) {
            _bars = add_curve(_canvas, bar_kp, bar_z, QPen(color_plot, 1.0));
            _bed = add_curve(_canvas, kp, bottom, QPen(color_plot_river_bottom, 1.5));
        }
        const ProfileXYZPtr section = structure_section(_structure.get());
        if (const auto range = section ? elevation_range(*section) : std::nullopt) {
            const double at = *_structure->input_kp();
            _marker = add_curve(_canvas, { at, at }, { range->first, range->second }, QPen(color_plot_current, 2.0));
            // Drawn over the marker: the structure stands in its section.
            for (const BasicHSPtr& basic : _structure->basic_structures())
                for (const auto& [low, high] : solid_of(*basic, range->first, range->second).spans)
                    _crests << add_curve(_canvas, { at, at }, { low, high }, QPen(color_structure, 5.0));
        }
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
    _crests.clear();
    const ProfileXYZPtr profile = structure_section(_structure.get());
    if (const auto station = profile ? profile->get_station() : std::nullopt) {
        const std::vector<double> z = profile->z();
        _section = add_curve(_canvas, QVector<double>(station->begin(), station->end()),
            QVector<double>(z.begin(), z.end()), QPen(color_plot_river_bottom, 1.5));
        const auto range = elevation_range(*profile);
        const auto [left, right] = std::minmax_element(station->begin(), station->end());
        if (range && left != station->end()) {
            QPen pen(color_structure, 2.0);
            pen.setStyle(Qt::DashLine);
            // A level across the whole section: where the water goes over
            // or under it depends on the section's shape, which is drawn.
            for (const BasicHSPtr& basic : _structure->basic_structures())
                for (const double level : solid_of(*basic, range->first, range->second).levels)
                    _crests << add_curve(_canvas, { *left, *right }, { level, level }, pen);
        }
    }
    idle_with_margins(*this);
    _init = true;
}

void StructureSectionPlot::update(std::optional<int>) { draw(); }
