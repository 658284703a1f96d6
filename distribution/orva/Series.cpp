/*
 * Interpolates a table by binary search, which needs rows in ascending x; an empty table yields 0.
 */
#include "Series.h"

#include <algorithm>

namespace orva {

double Series::at(double x) const
{
    if (_rows.empty())
        return 0.0;
    if (x <= _rows.front().first)
        return _rows.front().second;
    if (x >= _rows.back().first)
        return _rows.back().second;
    // The end checks leave x strictly inside the table, so upper has a row before it.
    const auto upper = std::upper_bound(_rows.begin(), _rows.end(), x,
        [](double value, const std::pair<double, double>& row) { return value < row.first; });
    const auto& [x1, y1] = *(upper - 1);
    const auto& [x2, y2] = *upper;
    if (x2 == x1)
        return y2;
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

} // namespace orva
