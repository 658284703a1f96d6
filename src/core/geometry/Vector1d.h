#pragma once

#include "core/geometry/PointXYZ.h"

#include <cmath>
#include <limits>
#include <utility>

// The plan direction from A to B (elevations left out).
class Vector1d {
public:
    Vector1d(const PointXYZ& a, const PointXYZ& b)
        : _dx(b.x() - a.x())
        , _dy(b.y() - a.y())
    {
    }

    std::pair<double, double> vector() const { return { _dx, _dy }; }
    // NaN both ways when A and B coincide in plan: there is no direction.
    std::pair<double, double> normalized() const
    {
        const double length = std::hypot(_dx, _dy);
        if (!(length > 0.0))
            return { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() };
        return { _dx / length, _dy / length };
    }

private:
    double _dx;
    double _dy;
};
