#include "core/results/TimeAxis.h"

#include <cmath>
#include <stdexcept>

int TimeAxis::position(double time)
{
    // NaN never equals itself: it would take a new position at every call.
    if (std::isnan(time))
        throw std::invalid_argument("a time is not a number");
    const auto [it, added] = _positions.try_emplace(time, int(_times.size()));
    if (added)
        _times.push_back(time);
    return it->second;
}

std::optional<int> TimeAxis::find(double time) const
{
    const auto it = _positions.find(time);
    if (it == _positions.end())
        return std::nullopt;
    return it->second;
}
