/*
 * Reduces a reach's cross-sections to the few figures the checks compare against, passing over or
 * refusing values that are not finite.
 */
#include "core/checker/ReachSections.h"

#include "core/geometry/ProfileXYZ.h"
#include "core/geometry/Reach.h"

#include <algorithm>
#include <cmath>

std::optional<double> bed_of(const ProfileXYZ& profile)
{
    std::optional<double> bed;
    // Points without a finite elevation are skipped: 12.4, NaN, 11.9 gives 11.9.
    for (const PointXYZPtr& point : profile.points())
        if (std::isfinite(point->z()) && (!bed || point->z() < *bed))
            bed = point->z();
    return bed;
}

std::optional<std::pair<double, double>> kp_span(const Reach& reach)
{
    const auto& profiles = reach.profiles();
    if (profiles.size() < 2)
        return std::nullopt;
    // The first KP is taken untested, as the loop begins with that same profile and returns none
    // if it is not finite.
    std::pair<double, double> span { profiles.front()->kp(), profiles.front()->kp() };
    for (const ProfileXYZPtr& profile : profiles) {
        if (!std::isfinite(profile->kp()))
            return std::nullopt;
        span.first = std::min(span.first, profile->kp());
        span.second = std::max(span.second, profile->kp());
    }
    return span;
}
