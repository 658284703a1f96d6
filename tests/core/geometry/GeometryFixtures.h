/*
 * Builds cross-sections in memory from plain coordinate lists for the geometry tests, tying each
 * point to its profile and to that profile's saved status.
 */
#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "support/LogOf.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

inline const double NaN = std::numeric_limits<double>::quiet_NaN();

struct P {
    double x, y, z;
    const char* name = "";
};

// A cross-section of the given points, sharing `status` when given.
inline std::shared_ptr<ProfileXYZ> section(
    const std::vector<P>& points, SavedStatusPtr status = nullptr, double kp = 0.0)
{
    auto profile = std::make_shared<ProfileXYZ>(std::nullopt, QString(), kp, 0, 0, 0, nullptr, std::move(status));
    std::vector<PointXYZPtr> list;
    // Points take a raw pointer to the profile, so it has to exist before them.
    for (const P& p : points)
        list.push_back(
            std::make_shared<PointXYZ>(p.x, p.y, p.z, QString::fromUtf8(p.name), profile.get(), profile->status()));
    profile->set_points(std::move(list));
    return profile;
}
