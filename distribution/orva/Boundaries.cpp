/*
 * Turns tabulated boundary conditions into the numbers the flow equations need: the discharge
 * entering a reach, the level or discharge at its outlet, and the storage of a reservoir. One
 * interpolator reads rating curves both ways, level from discharge in rating_level and discharge
 * from level in outflow. The outlet functions give derivatives beside their values, so that a
 * Newton iteration can linearise them. Nothing is kept between calls, and a table needs at least
 * one row before it is interpolated.
 */
#include "Boundaries.h"

#include "StandardStep.h"

#include <algorithm>
#include <cmath>

namespace orva {

namespace {

// One column of rows sorted by the other (`by_second`: sorted by the second)
// at x: linear between rows, extended along the end segments beyond them;
// `slope` receives its derivative.
double extended(const std::vector<std::pair<double, double>>& rows, double x, bool by_second, double& slope)
{
    const auto key = [&](const std::pair<double, double>& row) { return by_second ? row.second : row.first; };
    const auto value = [&](const std::pair<double, double>& row) { return by_second ? row.first : row.second; };
    slope = 0;
    if (rows.size() == 1)
        return value(rows.front());
    auto upper = std::upper_bound(
        rows.begin(), rows.end(), x, [&](double v, const std::pair<double, double>& row) { return v < key(row); });
    // Outside the table the nearest end segment is used. With rows (10, 1) and (20, 3) and x = 25,
    // upper steps back to the second row, the slope is 0.2 and the result is 1 + 0.2 * 15 = 4.
    if (upper == rows.begin())
        ++upper;
    if (upper == rows.end())
        --upper;
    const double x1 = key(*(upper - 1)), y1 = value(*(upper - 1));
    const double x2 = key(*upper), y2 = value(*upper);
    // Equal keys can meet here only at an end of the table: between rows, upper_bound gives a key
    // above x and the row before it is not above x. The slope then stays 0.
    if (x2 == x1)
        return y2;
    slope = (y2 - y1) / (x2 - x1);
    return y1 + slope * (x - x1);
}

} // namespace

double rating_level(const std::vector<std::pair<double, double>>& rating, double discharge, double* slope)
{
    double derivative = 0;
    const double level = extended(rating, discharge, false, derivative);
    if (slope)
        *slope = derivative;
    return level;
}

double Reservoir::area_at(double z) const
{
    if (area.size() == 1 || z <= area.front().first)
        return area.front().second;
    if (z >= area.back().first)
        return area.back().second;
    const auto upper = std::upper_bound(area.begin(), area.end(), z,
        [](double level, const std::pair<double, double>& row) { return level < row.first; });
    const auto& [z1, a1] = *(upper - 1);
    const auto& [z2, a2] = *upper;
    return z2 == z1 ? a2 : a1 + (a2 - a1) * (z - z1) / (z2 - z1);
}

double Reservoir::volume(double z) const
{
    // Trapezoids between the rows up to z, exact for an area linear between them.
    const double low = area.front().first;
    // The lowest area is held below the table, so the volume runs on into negative values and
    // passes through zero at the lowest level without a jump.
    if (z <= low)
        return area.front().second * (z - low);
    double v = 0;
    for (std::size_t k = 1; k < area.size() && area[k - 1].first < z; ++k) {
        const double top = std::min(z, area[k].first);
        // With rows (0, 100) and (2, 300) and z = 1, the area at the top is 200 and the slice
        // holds 0.5 * (100 + 200) * 1 = 150.
        v += 0.5 * (area[k - 1].second + area_at(top)) * (top - area[k - 1].first);
    }
    if (z > area.back().first)
        v += area.back().second * (z - area.back().first);
    return v;
}

double upstream_inflow(const ReachModel& reach, double time)
{
    double q = 0;
    for (const Series* inflow : reach.inflows)
        q += inflow->at(time);
    for (const LateralShare& lateral : reach.laterals)
        q += lateral.fraction.front() * lateral.series->at(time);
    return q;
}

void laterals_between(const ReachModel& reach, double time, std::vector<double>& inflows)
{
    inflows.assign(reach.sections.size() - 1, 0.0);
    for (const LateralShare& lateral : reach.laterals) {
        const double amount = lateral.series->at(time);
        // The shares are cumulative, so their differences belong to the intervals: 0.2, 0.5 and 1
        // give 0.3 and 0.5 here, while upstream_inflow takes the first 0.2.
        for (std::size_t i = 0; i < inflows.size(); ++i)
            inflows[i] += (lateral.fraction[i + 1] - lateral.fraction[i]) * amount;
    }
}

double outflow(const ReachModel& reach, const Hydraulics& h, double z, double& derivative)
{
    const Outlet& outlet = reach.outlet;
    if (!outlet.rating.empty()) {
        // Rows (discharge, level) with both rising: linear in the level between them.
        return extended(outlet.rating, z, true, derivative);
    }
    if (outlet.slope > 0) {
        const double root = std::sqrt(outlet.slope);
        derivative = h.dconveyance * root;
        return h.conveyance * root;
    }
    // Critical flow remains when there is neither a rating nor a positive slope. The floor on the
    // width avoids a division by zero in a section without a water surface.
    const double width = std::max(h.width, 1e-9);
    // From Q = sqrt(g A^3 / W) with dA/dz = W and the width taken as constant.
    derivative = 1.5 * std::sqrt(gravity * h.area * width);
    return std::sqrt(gravity * h.area * h.area * h.area / width);
}

OutletEquation outlet_equation(const ReachModel& reach, const Hydraulics& h, double z, double q, double time)
{
    const Outlet& outlet = reach.outlet;
    // A level series takes precedence over a rating, and a rating over the flow formulas.
    if (outlet.level)
        return { z - outlet.level->at(time), 1.0, 0.0 };
    if (!outlet.rating.empty()) {
        double slope = 0;
        const double level = rating_level(outlet.rating, q, &slope);
        return { z - level, 1.0, -slope };
    }
    // Uniform flow Q = K sqrt(S), or critical flow Q^2 W = g A^3.
    double derivative = 0;
    const double leaving = outflow(reach, h, z, derivative);
    return { q - leaving, -derivative, 1.0 };
}

} // namespace orva
