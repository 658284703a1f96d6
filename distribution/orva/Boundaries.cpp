#include "Boundaries.h"

#include "StandardStep.h"

#include <algorithm>
#include <cmath>

namespace orva {

double rating_level(const std::vector<std::pair<double, double>>& rating, double discharge, double* slope)
{
    if (slope)
        *slope = 0;
    if (rating.size() == 1)
        return rating.front().second;
    auto upper = std::upper_bound(rating.begin(), rating.end(), discharge,
        [](double q, const std::pair<double, double>& row) { return q < row.first; });
    if (upper == rating.begin())
        ++upper;
    if (upper == rating.end())
        --upper;
    const auto& [q1, z1] = *(upper - 1);
    const auto& [q2, z2] = *upper;
    if (q2 == q1)
        return z2;
    if (slope)
        *slope = (z2 - z1) / (q2 - q1);
    return z1 + (z2 - z1) * (discharge - q1) / (q2 - q1);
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
    if (z <= low)
        return area.front().second * (z - low);
    double v = 0;
    for (std::size_t k = 1; k < area.size() && area[k - 1].first < z; ++k) {
        const double top = std::min(z, area[k].first);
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
        for (std::size_t i = 0; i < inflows.size(); ++i)
            inflows[i] += (lateral.fraction[i + 1] - lateral.fraction[i]) * amount;
    }
}

double outflow(const ReachModel& reach, const Hydraulics& h, double z, double& derivative)
{
    const Outlet& outlet = reach.outlet;
    if (!outlet.rating.empty()) {
        // Rows (discharge, level) with both rising: linear in the level between them.
        const auto& rating = outlet.rating;
        derivative = 0;
        if (rating.size() == 1)
            return rating.front().first;
        auto upper = std::upper_bound(rating.begin(), rating.end(), z,
            [](double level, const std::pair<double, double>& row) { return level < row.second; });
        if (upper == rating.begin())
            ++upper;
        if (upper == rating.end())
            --upper;
        const auto& [q1, z1] = *(upper - 1);
        const auto& [q2, z2] = *upper;
        if (z2 == z1)
            return q2;
        derivative = (q2 - q1) / (z2 - z1);
        return q1 + derivative * (z - z1);
    }
    if (outlet.slope > 0) {
        const double root = std::sqrt(outlet.slope);
        derivative = h.dconveyance * root;
        return h.conveyance * root;
    }
    const double width = std::max(h.width, 1e-9);
    derivative = 1.5 * std::sqrt(gravity * h.area * width);
    return std::sqrt(gravity * h.area * h.area * h.area / width);
}

OutletEquation outlet_equation(const ReachModel& reach, const Hydraulics& h, double z, double q, double time)
{
    const Outlet& outlet = reach.outlet;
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
