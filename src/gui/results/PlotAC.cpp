/*
 * Draws one cross-section with its water level, the filled water below it and the largest water
 * level. draw_all() creates the three lasting curves, then show_section() fills the ground and
 * stores stations and elevations, which show_water() reads; the section therefore has to come
 * first. wet_polygons() cuts the water into one polygon per wet stretch. A new time renews the
 * water alone, a new cross-section both.
 */
#include "gui/results/PlotAC.h"

#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/results/ResultsTranslate.h"

#include <algorithm>
#include <cmath>

namespace results {

namespace {

// Between (0, 12) and (10, 8) the level 9 is met at 0 + (9 - 12) * 10 / (8 - 12) = 7.5. Equal
// elevations would divide by zero, so they give x0.
double crossing(double x0, double z0, double x1, double z1, double level)
{
    return z1 == z0 ? x0 : x0 + (level - z0) * (x1 - x0) / (z1 - z0);
}

void set_line(QCPCurve* curve, const QVector<QPointF>& points)
{
    QVector<QCPCurveData> data;
    data.reserve(points.size());
    // The running index is the curve parameter, which keeps the points in the given order even
    // where x runs backwards, as along a polygon.
    for (const QPointF& p : points)
        data.append(QCPCurveData(data.size(), p.x(), p.y()));
    curve->data()->set(data, true);
}

}

// Stations 0, 10, 20 with elevations 12, 8, 12 and level 10 give one polygon: (5, 10), (15, 10),
// (10, 8) and back to (5, 10).
std::vector<QVector<QPointF>> wet_polygons(const std::vector<double>& x, const std::vector<double>& z, double level)
{
    std::vector<QVector<QPointF>> polygons;
    const size_t n = std::min(x.size(), z.size());
    size_t i = 0;
    while (i < n) {
        // Written as a negation so that a NaN elevation counts as dry. With z[i] > level it would
        // get past this test, the inner loop would not advance and the outer one would never end.
        if (!(z[i] <= level)) {
            ++i;
            continue;
        }
        const size_t first = i;
        while (i < n && z[i] <= level)
            ++i;
        const size_t last = i - 1;
        QVector<QPointF> polygon;
        // A stretch that reaches the first or last point has no crossing there and is closed by an
        // upright side at that point.
        const double left = first > 0 ? crossing(x[first - 1], z[first - 1], x[first], z[first], level) : x[first];
        const double right = last + 1 < n ? crossing(x[last], z[last], x[last + 1], z[last + 1], level) : x[last];
        polygon << QPointF(left, level) << QPointF(right, level);
        for (size_t k = last + 1; k-- > first;)
            polygon << QPointF(x[k], z[k]);
        polygon << QPointF(left, level);
        polygons.push_back(polygon);
    }
    return polygons;
}

PlotAC::PlotAC(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
    TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QWidget* parent)
    : ResultsPlot(std::move(data), reach, profile, std::move(trad), canvas, toolbar, parent)
{
    const ResultsTranslate words;
    _label_x = words.text(QStringLiteral("x"));
    _label_y = UnitTranslate()[QStringLiteral("unit_elevation")].value_or(QString());
    _isometric_axis = false;
    _auto_relim_update = true;
    _autoscale_update = true;
}

void PlotAC::draw_all()
{
    const ResultsTranslate words;
    _section = new_curve(QPen(color_plot_river_bottom, 1.5));
    _section->setName(words.text(QStringLiteral("label_bottom")));
    _section->addToLegend();
    _water = new_curve(QPen(color_plot_river_water, 1.0));
    _water->setName(words.text(QStringLiteral("label_water")));
    _water->addToLegend();
    _max = new_curve(QPen(color_plot_river_water, 1.0, Qt::DotLine));
    _max->setName(words.text(QStringLiteral("label_water_max")));
    _max->addToLegend();
    // show_water() passes whatever _areas holds to removePlottable(), so the pointers of an
    // earlier drawing have to be dropped first.
    _areas.clear();
    show_section();
    show_water();
    place_legend_below();
}

void PlotAC::show_section()
{
    _stations.clear();
    _elevations.clear();
    QVector<QPointF> line;
    QVector<QPointF> max_line;
    if (const ProfilePtr p = profile()) {
        if (const auto station = p->geometry()->get_station()) {
            _stations = *station;
            for (const PointXYZPtr& point : p->geometry()->points())
                _elevations.push_back(point->z());
            for (size_t i = 0; i < _stations.size() && i < _elevations.size(); ++i)
                line << QPointF(_stations[i], _elevations[i]);
        }
        const ReachEnvelope& envelope = _data->envelope(_reach);
        // A negative _profile turns into a huge size_t and fails the size test. A negative
        // max_z_time leaves the line empty.
        if (!_stations.empty() && size_t(_profile) < envelope.max_z.size() && envelope.max_z_time[size_t(_profile)] >= 0) {
            const auto [low, high] = std::minmax_element(_stations.begin(), _stations.end());
            max_line << QPointF(*low, envelope.max_z[size_t(_profile)]) << QPointF(*high, envelope.max_z[size_t(_profile)]);
        }
    }
    set_line(_section, line);
    set_line(_max, max_line);
}

void PlotAC::show_water()
{
    // The number of polygons changes with the level, so the old curves are removed, which deletes
    // them, and new ones are made.
    for (QCPCurve* area : _areas)
        _canvas->removePlottable(area);
    _areas.clear();
    QVector<QPointF> level_line;
    const ProfilePtr p = profile();
    const std::optional<double> z = p ? _data->z(*p, _time) : std::nullopt;
    if (z && !_stations.empty()) {
        const auto [low, high] = std::minmax_element(_stations.begin(), _stations.end());
        level_line << QPointF(*low, *z) << QPointF(*high, *z);
        QColor zone = color_plot_river_water_zone;
        zone.setAlphaF(0.7);
        for (const QVector<QPointF>& polygon : wet_polygons(_stations, _elevations, *z)) {
            QCPCurve* area = new_curve(QPen(Qt::NoPen));
            area->setBrush(zone);
            set_line(area, polygon);
            _areas << area;
        }
    }
    set_line(_water, level_line);
}

void PlotAC::on_profile()
{
    show_section();
    show_water();
    update_idle();
}

void PlotAC::on_timestamp()
{
    show_water();
    update_idle();
}

}
