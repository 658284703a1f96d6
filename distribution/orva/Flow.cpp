/*
 * Makes the levels at a node agree, prepares levels for display and stops a run whose numbers the
 * results cannot hold. Levels and discharges of the whole network lie in flat vectors, where
 * section i of a reach is at reach.first + i. A value that fails its check ends in an InputError,
 * whose text describe begins with the time and place.
 */
#include "Flow.h"

#include "InputError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orva {

std::string describe(double time, const ReachModel& reach, std::size_t section)
{
    char text[160];
    std::snprintf(text, sizeof text, "time %.1f s, reach %s, section %zu (KP %.3f)", time, reach.name.c_str(),
        section + 1, reach.sections[section].kp());
    return text;
}

std::vector<MovedEnd> join_node_levels(const Model& model, std::vector<double>& z, double gap)
{
    std::vector<MovedEnd> moved;
    const Network& network = model.network;
    for (std::size_t k = 0; k < network.node_count(); ++k) {
        const auto& leaving = network.leaving(k);
        if (leaving.empty())
            continue;
        // The first leaving reach sets the level and is not moved itself, which is why the loop
        // over the other leaving reaches starts at 1.
        const double level = z[model.reaches[leaving.front()].first];
        const auto join = [&](std::size_t r, std::size_t i) {
            const ReachModel& reach = model.reaches[r];
            double& end = z[reach.first + i];
            if (std::fabs(end - level) > gap)
                moved.push_back({ r, i, end });
            // The end's own lowest level wins over the node's: with a level of 10.0, a gap of 0.01
            // and an end at 10.5 whose lowest level is 10.2, the end is recorded with 10.5 and set
            // to 10.2.
            end = std::max(level, reach.sections[i].lowest_level());
        };
        for (std::size_t r : network.entering(k))
            join(r, model.reaches[r].sections.size() - 1);
        for (std::size_t j = 1; j < leaving.size(); ++j)
            join(leaving[j], 0);
    }
    return moved;
}

void shown_levels(const Model& model, const std::vector<double>& z, std::vector<double>& shown)
{
    shown.resize(z.size());
    for (const ReachModel& reach : model.reaches)
        for (std::size_t i = 0; i < reach.sections.size(); ++i)
            shown[reach.first + i] = std::max(z[reach.first + i], reach.sections[i].bottom());
}

void refuse_result(double time, const ReachModel& reach, std::size_t section, double value, bool discharge)
{
    char text[120];
    std::snprintf(text, sizeof text, ": the computed %s %g %s %s", discharge ? "discharge" : "water level", value,
        discharge ? "m3/s" : "m", std::isfinite(value) ? "is beyond the range of the results" : "is not a finite number");
    throw InputError(describe(time, reach, section) + text);
}

void check_results(const Model& model, double time, const std::vector<double>& z, const std::vector<double>& q)
{
    for (const ReachModel& reach : model.reaches)
        for (std::size_t i = 0; i < reach.sections.size(); ++i) {
            check_result(time, reach, i, q[reach.first + i], true);
            check_result(time, reach, i, z[reach.first + i], false);
        }
}

} // namespace orva
