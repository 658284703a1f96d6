/*
 * Draws the long profile of a reach: bed, water, largest water, overflows and the current
 * cross-section. draw_all() creates the lines, fills those that do not depend on the current time
 * and stores the layer tops and thicknesses of the first time. show_time() then derives the bed
 * and layer lines of the current time from these, and show_current() places the upright line of
 * the cross-section on the overlay layer, so moving it leaves the other lines untouched.
 */
#include "gui/results/PlotKPC.h"

#include "core/tools/Timers.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/PlotLines.h"
#include "gui/results/ResultsTranslate.h"

#include <cmath>
#include <limits>

namespace results {

namespace {

Timer draw_timer("gui", "results::PlotKPC::draw");

const double nan = std::numeric_limits<double>::quiet_NaN();

// No layer state, or fewer layers than asked for, counts as thickness 0.
double height(const std::optional<std::vector<LayerState>>& layers, size_t i)
{
    return layers && i < layers->size() ? (*layers)[i].height : 0.0;
}

}

PlotKPC::PlotKPC(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QWidget* parent)
    : ResultsPlot(std::move(data), reach, profile, std::move(trad), canvas, toolbar, parent)
{
    const UnitTranslate units;
    _label_x = units[QStringLiteral("unit_kp")].value_or(QString());
    _label_y = units[QStringLiteral("unit_elevation")].value_or(QString());
    _isometric_axis = false;
}

void PlotKPC::draw_all()
{
    draw_timer([&] {
        _kp.clear();
        _lowest.clear();
        _initial_tops.clear();
        _initial_heights.clear();
        _layer_lines.clear();
        // Null before the early return: show_time() and show_current() test _water and _current
        // and do nothing while these are null.
        _bed = _water = _max = _overflow = nullptr;
        _current = nullptr;
        const ReachPtr r = reach();
        if (!r || r->len() == 0)
            return;
        const ResultsTranslate words;
        const std::vector<ProfilePtr> profiles = r->profiles();
        const size_t n = profiles.size();
        for (const ProfilePtr& p : profiles) {
            _kp << p->kp();
            const auto range = elevation_range(*p->geometry());
            _lowest << (range ? range->first : nan);
        }
        _sediment = r->has_sediment();
        if (_sediment) {
            // The layers a cross-section lacks count as empty.
            size_t layers = 0;
            std::vector<std::optional<std::vector<LayerState>>> first(n);
            for (size_t p = 0; p < n; ++p) {
                // The state at time index 0 is the reference from which show_time() measures
                // changes. The layer count is the largest among the cross-sections at the current
                // time and holds until the next full drawing.
                first[p] = _data->layers(*profiles[p], 0);
                if (const auto now = _data->layers(*profiles[p], _time))
                    layers = std::max(layers, now->size());
            }
            // There is one more top than layers, the last row being the base of the deepest layer.
            // A lowest elevation of 100 over layers of 0.5 and 2 gives the rows 100, 99.5 and
            // 97.5.
            _initial_tops.assign(layers + 1, std::vector<double>(n));
            _initial_heights.assign(layers, std::vector<double>(n));
            for (size_t p = 0; p < n; ++p) {
                _initial_tops[0][p] = _lowest[int(p)];
                for (size_t i = 0; i < layers; ++i) {
                    _initial_heights[i][p] = height(first[p], i);
                    _initial_tops[i + 1][p] = _initial_tops[i][p] - _initial_heights[i][p];
                }
            }
            for (size_t k = 0; k < layers; ++k) {
                QCPGraph* line = new_graph(QPen(colors[int(k) % colors.size()], 1.0, Qt::DashLine));
                // The lines run deepest first, so 3 layers are numbered 3, 2, 1; show_time() fills
                // them in the same order.
                line->setName(words.text(QStringLiteral("label_layer_base")).arg(layers - k));
                line->addToLegend();
                _layer_lines << line;
            }
        }
        _bed = new_graph(QPen(color_plot_river_bottom, 1.0));
        _bed->setName(words.text(QStringLiteral("label_bottom")));
        _bed->addToLegend();
        _water = new_graph(QPen(color_plot_river_water, 1.0));
        _water->setName(words.text(QStringLiteral("label_water")));
        _water->addToLegend();
        QColor zone = color_plot_river_water_zone;
        zone.setAlphaF(0.7);
        _water->setBrush(zone);
        // The fill spans the space between two graphs, so the bed has to exist before this.
        _water->setChannelFillGraph(_bed);

        const ReachEnvelope& envelope = _data->envelope(_reach);
        _max = new_graph(QPen(color_plot_river_water, 1.0, Qt::DotLine));
        _max->setData(_kp, QVector<double>(envelope.max_z.begin(), envelope.max_z.end()));
        _max->setName(words.text(QStringLiteral("label_water_max")));
        _max->addToLegend();
        QVector<double> ox, oy;
        for (size_t p = 0; p < n; ++p) {
            if (envelope.max_z_time[p] < 0)
                continue;
            const auto [l, rl] = PlotData::water_limits(*profiles[p]->geometry(), envelope.max_z[p]);
            // Overflow on one side is enough for a cross, set at the largest water level.
            if (l.overflow || rl.overflow) {
                ox << _kp[int(p)];
                oy << envelope.max_z[p];
            }
        }
        _overflow = new_markers(QCPScatterStyle::ssCross, Qt::red);
        _overflow->setData(ox, oy);
        _overflow->setName(words.text(QStringLiteral("label_overflow")));
        // The graph is made even without overflows, so overflow() is not null after a drawing;
        // only the legend entry depends on them.
        if (!ox.isEmpty())
            _overflow->addToLegend();

        _current = new_curve(QPen(color_plot, 1.0));
        _current->setLayer(plot_lines::overlay_layer(_canvas));
        _current->setName(words.text(QStringLiteral("label_current_profile")));
        _current->addToLegend();
        show_time();
        show_current();
        place_legend_below();
    });
}

void PlotKPC::show_time()
{
    if (!_water)
        return;
    const std::vector<ProfilePtr> profiles = reach()->profiles();
    const size_t n = profiles.size();
    QVector<double> z(int(n), nan);
    for (size_t p = 0; p < n; ++p)
        if (const auto v = _data->z(*profiles[p], _time))
            z[int(p)] = *v;
    _water->setData(_kp, z);
    if (!_sediment) {
        _bed->setData(_kp, _lowest);
        return;
    }
    // Each layer keeps its base and takes its thickness of this time.
    const size_t layers = _initial_heights.size();
    std::vector<QVector<double>> tops(layers + 1, QVector<double>(int(n)));
    for (size_t p = 0; p < n; ++p) {
        const auto now = _data->layers(*profiles[p], _time);
        for (size_t i = 0; i < layers; ++i) {
            // No state at this time keeps the first thickness, while a state with fewer layers
            // gives 0 and drops the top onto its base.
            const double h = now ? height(now, i) : _initial_heights[i][p];
            // A layer with top 100 and thickness 0.5 has its base at 99.5: grown to 0.8 its top is
            // 100.3, worn to 0.2 it is 99.7.
            tops[i][int(p)] = _initial_tops[i][p] - (_initial_heights[i][p] - h);
        }
        // The base of the deepest layer does not move with time.
        tops[layers][int(p)] = _initial_tops[layers][p];
    }
    // Deepest first: C[n], ..., C[1] dashed, C[0] the bed.
    for (size_t k = 0; k < layers; ++k)
        _layer_lines[int(k)]->setData(_kp, tops[layers - k]);
    // With 2 layers the dashed lines have taken tops[2] and tops[1], which leaves tops[0] for the
    // bed.
    _bed->setData(_kp, tops[0]);
}

void PlotKPC::show_current()
{
    if (!_current)
        return;
    QVector<QCPCurveData> data;
    if (const ProfilePtr p = profile())
        if (const auto range = elevation_range(*p->geometry())) {
            data.append(QCPCurveData(0, p->kp(), range->second));
            data.append(QCPCurveData(1, p->kp(), range->first));
        }
    // Set even when empty, so without a cross-section or an elevation range the line of the
    // earlier choice disappears.
    _current->data()->set(data, true);
}

void PlotKPC::on_profile()
{
    show_current();
    plot_lines::replot_overlays(_canvas);
}

// The limits stay those of the last full drawing.
void PlotKPC::on_timestamp()
{
    show_time();
    _canvas->replot(QCustomPlot::rpQueuedReplot);
}

}
