/*
 * Draws a reach's bed and water line, and in a second plot the discharge, as curves against KP. A
 * draw resets the curve pointers, sets up the axes, reads the shared initial conditions again,
 * builds new curves on the canvas and ends with idle(); update() simply repeats it. Pointers taken
 * from the accessors therefore hold until the next draw and have to be fetched again after it.
 */
#include "gui/initial_conditions/PlotInitialConditions.h"

#include "core/model/river/RiverReach.h"
#include "core/tools/Timers.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

Timer water_line_timer("InitialConditions", "PlotInitialConditions::draw");
Timer discharge_timer("InitialConditions", "PlotDischarge::draw");

// Rows come in list order and cross-sections in reach order, neither sorted
// by KP: curves keep the order they are given.
QCPCurve* curve(TaveloCanvas* canvas, const QVector<double>& x, const QVector<double>& y)
{
    // The constructor registers the curve with the plot that owns the axes, and that plot deletes
    // it; callers keep a borrowed pointer.
    auto* line = new QCPCurve(canvas->xAxis, canvas->yAxis);
    line->setData(x, y);
    return line;
}

void style_curve(QCPCurve* line, const QColor& color)
{
    const TaveloPlot::PlotStyle& style = TaveloPlot::plot_default_kargs;
    line->setPen(QPen(color, style.line_width));
    line->setScatterStyle(
        QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(style.marker_shape), style.marker_size));
}

QString word(const TaveloTranslate* trad, const char* key)
{
    // A missing translator or an unknown key gives an empty label rather than an error.
    return trad ? (*trad)[QString::fromLatin1(key)].value_or(QString()) : QString();
}

}

PlotInitialConditions::PlotInitialConditions(const RiverReach* reach, std::shared_ptr<const InitialConditions> data,
    std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar, table)
    , _reach(reach)
    , _data(std::move(data))
{
    // Reads the base's _trad because the parameter of nearly the same name has already been moved
    // from.
    _label_x = word(_trad.get(), "kp");
    _label_y = word(_trad.get(), "elevation");
    _isometric_axis = false;
}

void PlotInitialConditions::draw()
{
    // _water and _water_zone are assigned further down only under conditions, so without this
    // reset the accessors could return curves of the previous draw.
    _bed = _water = _water_zone = nullptr;
    water_line_timer([this] {
        init_axes();
        // The bed under every cross-section that has an elevation.
        QVector<double> bed_kp, bed_z;
        for (const ProfileXYZPtr& profile : _reach->reach()->profiles()) {
            const std::vector<double> z = profile->z();
            // all_of is true for an empty range, so a cross-section without points is skipped as
            // well. One real elevation is enough to keep it: {NaN, 2.0} stays.
            if (std::all_of(z.begin(), z.end(), [](double v) { return std::isnan(v); }))
                continue;
            bed_kp << profile->kp();
            bed_z << profile->z_min();
        }

        const std::vector<double> kp = _data->get_kp();
        const std::vector<double> elevation = _data->get_elevation();
        QHash<double, double> first_at_kp;
        // Goes backwards because insert() overwrites: the lowest index is written last, so the
        // first row at a KP wins. Rows (100, 5.0) and (100, 6.0) leave 5.0. The elevations must be
        // as many as the KPs.
        for (size_t i = kp.size(); i-- > 0;)
            first_at_kp.insert(kp[i], elevation[i]);
        // The lookup compares doubles exactly, so a row at 100.001 does not cover a cross-section
        // at 100. The test on bed_kp is needed because all_of would accept an empty bed.
        const bool every_section_wet = !kp.empty() && !bed_kp.isEmpty()
            && std::all_of(bed_kp.begin(), bed_kp.end(), [&](double at) { return first_at_kp.contains(at); });
        if (every_section_wet) {
            // One polygon: the bed by ascending KP, back along the water.
            QVector<int> order(bed_kp.size());
            std::iota(order.begin(), order.end(), 0);
            // Sorts indices, not the values, so that KP and elevation stay paired and the bed
            // curve below keeps reach order. KPs {200, 0, 100} give the order {1, 2, 0}.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bed_kp[a] < bed_kp[b]; });
            QVector<double> x, y;
            for (int i : order) {
                x << bed_kp[i];
                y << bed_z[i];
            }
            // Going back in reverse keeps the outline from crossing itself: x runs 0, 100, 200,
            // then 200, 100, 0.
            for (auto it = order.crbegin(); it != order.crend(); ++it) {
                x << bed_kp[*it];
                y << first_at_kp.value(bed_kp[*it]);
            }
            // Drawn first, so that both lines stay visible over it.
            _water_zone = curve(_canvas, x, y);
            _water_zone->setPen(Qt::NoPen);
            QColor zone = color_plot_river_water_zone;
            zone.setAlphaF(0.7);
            _water_zone->setBrush(zone);
            _water_zone->removeFromLegend();
        }

        // Created even without points, so bed() is not null after a draw.
        _bed = curve(_canvas, bed_kp, bed_z);
        _bed->setPen(QPen(color_plot_river_bottom, 1.0));
        _bed->setName(QCoreApplication::translate("InitialCondition", "Bed"));
        if (!kp.empty()) {
            _water = curve(
                _canvas, QVector<double>(kp.begin(), kp.end()), QVector<double>(elevation.begin(), elevation.end()));
            style_curve(_water, color_plot_river_water);
            _water->setName(QCoreApplication::translate("InitialCondition", "Water line"));
        }
        enable_legend();
        idle();
    });
    _init = true;
}

void PlotInitialConditions::update(std::optional<int>) { draw(); }

PlotDischarge::PlotDischarge(std::shared_ptr<const InitialConditions> data, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table)
    : TaveloPlot(std::move(trad), canvas, 4, 5, 100, toolbar, table)
    , _data(std::move(data))
{
    _label_x = word(_trad.get(), "kp");
    _label_y = word(_trad.get(), "discharge");
    _isometric_axis = false;
}

void PlotDischarge::draw()
{
    // Stays null when there are no rows, as the curve is made only for a non-empty list.
    _discharge = nullptr;
    discharge_timer([this] {
        init_axes();
        const std::vector<double> kp = _data->get_kp();
        const std::vector<double> discharge = _data->get_discharge();
        if (!kp.empty()) {
            _discharge = curve(
                _canvas, QVector<double>(kp.begin(), kp.end()), QVector<double>(discharge.begin(), discharge.end()));
            style_curve(_discharge, color_plot);
        }
        idle();
    });
    _init = true;
}

void PlotDischarge::update(std::optional<int>) { draw(); }
