/*
 * Answers whether a cross-section carries bed layers, its own or at a point, and measures its plan
 * length, which is 0 below two points.
 */
#include "Geometry.h"

#include <cmath>

namespace orva {

bool CrossSection::has_sediment() const
{
    if (!layers.empty())
        return true;
    for (const auto& point : points)
        if (!point.layers.empty())
            return true;
    return false;
}

double CrossSection::width() const
{
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    return length;
}

} // namespace orva
