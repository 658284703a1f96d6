/*
 * Draws sediment layers as lines under a bed, for one set, for a whole reach or for a single
 * cross-section. Each draw() clears the axes with init_lines(), works out the bed and the layer
 * bottoms, and passes them to draw_lines(), which also keeps the curves that lines() reads back.
 * An update simply runs draw() again, so no curve is carried over from the previous drawing.
 */
#include "gui/sediment_layer/SedimentLayerPlots.h"

#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/sediment_layer/SedimentTranslate.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The bed, then the bottom of each layer: the line above it minus the
// layer's thickness under each point.
std::vector<std::vector<double>> layer_bottoms(std::vector<double> bed, const std::vector<std::vector<double>>& heights)
{
    std::vector<std::vector<double>> lines { std::move(bed) };
    for (const std::vector<double>& layer : heights) {
        std::vector<double> next = lines.back();
        for (size_t i = 0; i < next.size() && i < layer.size(); ++i)
            next[i] -= layer[i];
        lines.push_back(std::move(next));
    }
    return lines;
}

}

std::pair<TaveloCanvas*, TaveloPlotToolbar*> add_plot_canvas(
    QVBoxLayout* layout, QWidget* parent, bool with_toolbar, double width, double height)
{
    auto* canvas = new TaveloCanvas(width, height, 100, parent);
    auto* toolbar = with_toolbar ? new TaveloPlotToolbar(canvas, parent) : nullptr;
    if (toolbar)
        layout->addWidget(toolbar);
    layout->addWidget(canvas);
    return { canvas, toolbar };
}

void SedimentLinesPlot::update(std::optional<int>) { draw(); }

void SedimentLinesPlot::init_lines()
{
    init_axes();
    // The plot owns the curves and these are bare pointers, so they must be dropped once the axes
    // are cleared, or lines() would read deleted curves.
    _curves.clear();
}

void SedimentLinesPlot::draw_lines(
    const std::vector<double>& x, const std::vector<std::vector<double>>& lines, double width)
{
    _curves.assign(lines.size(), nullptr);
    const QVector<double> keys(x.begin(), x.end());
    int colour = 0;
    for (size_t k = lines.size(); k-- > 0;) {
        // A curve keeps the points' order, which KPs need not follow.
        auto* curve = new QCPCurve(_canvas->xAxis, _canvas->yAxis);
        curve->setData(keys, QVector<double>(lines[k].begin(), lines[k].end()));
        if (k == 0)
            curve->setPen(QPen(color_plot_river_bottom, width));
        else
            curve->setPen(QPen(colors[colour++ % colors.size()], width, Qt::DashLine));
        _curves[k] = curve;
    }
}

std::vector<std::vector<std::pair<double, double>>> SedimentLinesPlot::lines() const
{
    std::vector<std::vector<std::pair<double, double>>> result;
    for (QCPCurve* curve : _curves) {
        std::vector<std::pair<double, double>> points;
        for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
            points.emplace_back(it->key, it->value);
        result.push_back(std::move(points));
    }
    return result;
}

SedimentLayerPlot::SedimentLayerPlot(SedimentLayerPtr sl, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, bool y_label)
    : SedimentLinesPlot(trad, canvas, 4, 5, 100, toolbar)
    , _sl(std::move(sl))
{
    _label_x = QString();
    _label_y = y_label ? word(*trad, "unit_thickness") : QString();
    _isometric_axis = false;
    // The x axis keeps its 0 to 1 whatever the lines.
    _auto_relim = false;
    _autoscale = false;
}

QStringList SedimentLayerPlot::labels() const { return QStringList { word(*_trad, "bottom") } + _sl->names(); }

void SedimentLayerPlot::draw()
{
    init_lines();
    // Two points at height 0 are enough for a flat bed, one for each end of the 0 to 1 axis.
    const auto lines = _sl->compute_height_from_bottom({ 0.0, 0.0 });
    draw_lines({ 0.0, 1.0 }, lines, 1.5);
    const QStringList texts = labels();
    for (size_t k = 0; k < lines.size(); ++k) {
        auto* label = new QCPItemText(_canvas);
        label->position->setCoords(0.01, lines[k][0] + 0.01);
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        // Labels and lines are paired by index, bed first. QStringList::value() gives an empty
        // text if there are fewer labels than lines.
        label->setText(texts.value(int(k)));
    }
    _canvas->rescale();
    // Room for the labels written just above the bed and the layers' bottoms.
    _canvas->yAxis->scaleRange(1.2);
    // Set after rescale() so that the fixed range is the one that stays. The y axis was widened
    // about its centre just before: -3 to 0 becomes -3.3 to 0.3.
    _canvas->xAxis->setRange(0.0, 1.0);
    _canvas->xAxis->setVisible(false);
    idle();
    _init = true;
}

ReachSedimentLayerPlot::ReachSedimentLayerPlot(std::shared_ptr<Reach> reach,
    std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar)
    : SedimentLinesPlot(trad, canvas, 4, 5, 100, toolbar)
    , _reach(std::move(reach))
{
    _label_x = word(*trad, "unit_kp");
    _label_y = word(*trad, "unit_height");
    // Metres of KP against metres of height: equal scales would flatten it.
    _isometric_axis = false;
    _auto_relim = false;
    _autoscale = false;
}

void ReachSedimentLayerPlot::draw()
{
    init_lines();
    // A cross-section without a number among its elevations (or without
    // points) has no bed to put layers under.
    std::vector<double> kp;
    std::vector<double> bed;
    std::vector<SedimentLayerPtr> sls;
    // kp, bed and sls grow together, so that one index means the same cross-section in all three;
    // a skipped cross-section must be left out of each.
    for (const ProfileXYZPtr& profile : _reach->profiles()) {
        const std::vector<double> z = profile->z();
        if (std::any_of(z.begin(), z.end(), [](double value) { return !std::isnan(value); })) {
            kp.push_back(profile->kp());
            bed.push_back(profile->z_min());
            sls.push_back(profile->sl());
        }
    }
    // If no cross-section was kept, the axes stay empty, yet the plot still counts as drawn.
    if (!kp.empty()) {
        draw_lines(kp, layer_bottoms(bed, sediment_heights(sls)), 1.5);
        _canvas->rescale();
        _canvas->xAxis->setRange(_reach->get_kp_min(), _reach->get_kp_max());
    }
    idle();
    _init = true;
}

ProfileSedimentLayerPlot::ProfileSedimentLayerPlot(ProfileXYZPtr profile, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar)
    : SedimentLinesPlot(trad, canvas, 4, 5, 100, toolbar)
    , _profile(std::move(profile))
{
    _label_x = word(*trad, "unit_x");
    _label_y = word(*trad, "unit_height");
}

void ProfileSedimentLayerPlot::draw()
{
    init_lines();
    // Without stations there is nothing to plot the elevations against, and the axes are left
    // empty.
    if (const auto station = _profile->get_station()) {
        draw_lines(*station, layer_bottoms(_profile->z(), _profile->get_sl()), 1.8);
    }
    idle();
    _init = true;
}
