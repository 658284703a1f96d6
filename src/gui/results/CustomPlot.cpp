/*
 * Draws the chosen elevations and discharge, either along the reach at one time or at one
 * cross-section over time. units() sorts the units in use, axis_of() turns a unit's place in that
 * list into the left or right axis, and draw_all() samples the values, draws the chosen ones and
 * fits the axes to them. A change of cross-section or time draws the whole plot again, but only
 * when the x quantity makes the drawing depend on it.
 */
#include "gui/results/CustomPlot.h"

#include "core/tools/TimeTools.h"

#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/results/ResultsTranslate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace results {

namespace {

const QString kp_key = QStringLiteral("kp");
const QString elevation_key = QStringLiteral("elevation");
const QString water_key = QStringLiteral("water_elevation");
const QString discharge_key = QStringLiteral("discharge");
// The leading digit is there for sorting: units() orders these strings, so metres come before
// discharge and take the left axis.
const QString meter = QStringLiteral("0-meter");
const QString m3s = QStringLiteral("1-m3s");

QString unit_of(const QString& key) { return key == discharge_key ? m3s : meter; }

// Starts inverted, low at +infinity and high at -infinity, so the first number added sets both
// ends, and low > high means that nothing was added.
struct Bounds {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v)
    {
        if (std::isnan(v))
            return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool empty() const { return low > high; }
    void add(const Bounds& other)
    {
        add(other.low);
        add(other.high);
    }
    // A little room on each side, so no line runs along the frame; a
    // constant gets a range around it.
    QCPRange padded() const
    {
        // Values from 100 to 110 give a margin of 0.5 and the range 99.5 to 110.5. A constant 150
        // gets 7.5 on each side, a constant 0 the least margin of 0.5.
        const double margin = high > low ? 0.05 * (high - low) : std::max(0.5, 0.05 * std::fabs(low));
        return QCPRange(low - margin, high + margin);
    }
};

}

CustomPlot::CustomPlot(PlotDataPtr data, int reach, int profile, double timestamp, const QString& x,
    const QStringList& y, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
    TaveloPlotToolbar* toolbar, QWidget* parent)
    : ResultsPlot(std::move(data), reach, profile, std::move(trad), canvas, toolbar, parent)
    , _x(x)
    , _y(y)
{
    // _time is a base class member, so it is set here and not in the initializer list; data has
    // been moved from by now, hence _data. A timestamp without an index gives -1.
    _time = _data->index_of(timestamp).value_or(-1);
    _isometric_axis = false;
    _auto_relim = false;
    _autoscale = false;
}

QStringList CustomPlot::units() const
{
    QStringList units;
    for (const QString& key : _y)
        if (!units.contains(unit_of(key)))
            units << unit_of(key);
    std::sort(units.begin(), units.end());
    return units;
}

QCPAxis* CustomPlot::axis_of(const QString& key) const
{
    // Discharge beside metres stands at index 1 and goes right; alone it stands at 0 and goes
    // left. A unit not in use gives -1 and also the left axis.
    return units().indexOf(unit_of(key)) == 1 ? _canvas->yAxis2 : _canvas->yAxis;
}

QCPGraph* CustomPlot::line(const QString& key) const { return _lines.value(key); }

QString CustomPlot::axis_label(const QString& unit) const
{
    const CustomPlotTranslate words;
    QStringList keys;
    for (const QString& key : { elevation_key, water_key, discharge_key })
        if (_y.contains(key) && unit_of(key) == unit)
            keys << key;
    if (keys.size() == 1)
        return words.text(keys.first());
    return words.text(unit == meter ? QStringLiteral("bed_and_water") : unit);
}

void CustomPlot::draw_all()
{
    const CustomPlotTranslate words;
    // Emptied before the early return below, so line() gives null for every key when nothing is
    // drawn.
    _lines.clear();
    const QStringList used = units();
    _canvas->xAxis->setLabel(words.text(_x == kp_key ? kp_key : QStringLiteral("time")));
    _canvas->yAxis->setLabel(used.isEmpty() ? QString() : axis_label(used[0]));
    _canvas->yAxis2->setVisible(used.size() > 1);
    _canvas->yAxis2->setLabel(used.size() > 1 ? axis_label(used[1]) : QString());
    _canvas->yAxis2->grid()->setVisible(false);
    // A plain ticker and level labels come first and a plot over time replaces both at the end, so
    // an early return keeps no date labels from an earlier drawing.
    _canvas->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    _canvas->xAxis->setTickLabelRotation(0);
    _canvas->legend->setVisible(false);

    const ReachPtr r = reach();
    if (!r || r->len() == 0 || _y.isEmpty())
        return;
    const std::vector<ProfilePtr> profiles = r->profiles();
    const bool along = _x == kp_key;
    // The vectors run in parallel, one entry per cross-section or per time. A missing value goes
    // in as NaN to keep the lengths equal, and QCustomPlot leaves a gap in the line there.
    QVector<double> x, bed, z, q;
    if (along) {
        for (const ProfilePtr& p : profiles) {
            x << p->kp();
            const auto range = elevation_range(*p->geometry());
            bed << (range ? range->first : std::numeric_limits<double>::quiet_NaN());
            z << _data->z(*p, _time).value_or(std::numeric_limits<double>::quiet_NaN());
            q << _data->q(*p, _time).value_or(std::numeric_limits<double>::quiet_NaN());
        }
    } else if (const ProfilePtr p = profile()) {
        const auto range = elevation_range(*p->geometry());
        for (int k = 0; k < _data->time_count(); ++k) {
            x << _data->times()[size_t(k)];
            bed << (range ? range->first : std::numeric_limits<double>::quiet_NaN());
            z << _data->z(*p, k).value_or(std::numeric_limits<double>::quiet_NaN());
            q << _data->q(*p, k).value_or(std::numeric_limits<double>::quiet_NaN());
        }
    }
    Bounds bx, bb, bz, bq;
    for (double v : x)
        bx.add(v);
    for (double v : bed)
        bb.add(v);
    for (double v : z)
        bz.add(v);
    for (double v : q)
        bq.add(v);
    if (!bx.empty())
        _canvas->xAxis->setRange(bx.low, bx.high);

    // Each axis spans the values drawn on it, not from 0: a water level of
    // 150 m would otherwise be a flat line at the top.
    std::map<QCPAxis*, Bounds> spans;
    const auto range_of = [&spans](QCPAxis* axis, const Bounds& values) { spans[axis].add(values); };
    // Drawn in the legend's order: elevation, water elevation, discharge.
    if (_y.contains(elevation_key)) {
        QCPGraph* g = new_graph(QPen(Qt::gray, 1.0), false, axis_of(elevation_key));
        g->setData(x, bed);
        g->setName(words.text(elevation_key));
        g->addToLegend();
        _lines.insert(elevation_key, g);
        range_of(axis_of(elevation_key), bb);
    }
    if (_y.contains(water_key)) {
        QCPGraph* g = new_graph(QPen(Qt::blue, 1.0), false, axis_of(water_key));
        g->setData(x, z);
        g->setName(words.text(water_key));
        g->addToLegend();
        _lines.insert(water_key, g);
        range_of(axis_of(water_key), bz);
        // Found only if the elevation was chosen and drawn above, which is why the water has to
        // come after it. Without the bed the water stays a bare line.
        if (QCPGraph* b = _lines.value(elevation_key)) {
            QColor fill(Qt::blue);
            fill.setAlphaF(0.5);
            g->setBrush(fill);
            g->setChannelFillGraph(b);
        }
    }
    if (_y.contains(discharge_key)) {
        QCPGraph* g = new_graph(QPen(Qt::red, 1.0), false, axis_of(discharge_key));
        g->setData(x, q);
        g->setName(words.text(discharge_key));
        g->addToLegend();
        _lines.insert(discharge_key, g);
        range_of(axis_of(discharge_key), bq);
    }
    for (const auto& [axis, values] : spans)
        if (!values.empty())
            axis->setRange(values.padded());
    if (!along) {
        // Every m-th time, from the first.
        auto ticker = QSharedPointer<QCPAxisTickerText>::create();
        const int count = _data->time_count();
        // With 23 times m is 4 and the ticks fall on 0, 4, 8, 12, 16 and 20. Below 5 times the
        // division gives 0, and without the least step of 1 the loop would never advance.
        const int m = std::max(1, count / 5);
        for (int k = 0; k < count; k += m)
            ticker->addTick(_data->times()[size_t(k)], timestamp_to_old_tavelo_date(qint64(std::floor(_data->times()[size_t(k)]))));
        _canvas->xAxis->setTicker(ticker);
        _canvas->xAxis->setTickLabelRotation(45);
    }
    place_legend_below();
}

void CustomPlot::on_profile()
{
    if (_x != kp_key)
        draw();
}

void CustomPlot::on_timestamp()
{
    if (_x == kp_key)
        draw();
}

}
