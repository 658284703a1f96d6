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
    if (outlet.slope > 0) {
        // Uniform flow: Q = K sqrt(S).
        const double root = std::sqrt(outlet.slope);
        return { q - h.conveyance * root, -h.dconveyance * root, 1.0 };
    }
    // Critical flow leaves the reach: Q^2 W = g A^3.
    const double critical = std::sqrt(gravity * h.area * h.area * h.area / std::max(h.width, 1e-9));
    return { q - critical, -1.5 * std::sqrt(gravity * h.area * std::max(h.width, 1e-9)), 1.0 };
}

} // namespace orva
