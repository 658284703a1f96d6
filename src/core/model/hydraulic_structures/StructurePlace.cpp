/*
 * Locates a structure's KP among a reach's cross-sections and finds the height of a section's
 * lower bank. Both functions only read the geometry and answer none when it gives no usable
 * result.
 */
#include "core/model/hydraulic_structures/StructurePlace.h"

#include "core/geometry/Reach.h"

#include <algorithm>
#include <cmath>

namespace structure_place {

namespace {

// The solver's own tolerance when it places a record.
constexpr double tolerance = 1e-6;

}

double exported_kp(double kp) { return std::round(kp * 1000.0) / 1000.0; }

std::optional<int> interval(const Reach& reach, double kp)
{
    const std::vector<ProfileXYZPtr>& s = reach.profiles();
    if (s.size() < 2 || !std::isfinite(kp))
        return std::nullopt;
    const double front = s.front()->kp();
    const double direction = s.back()->kp() < front ? -1.0 : 1.0;
    // Distance from the first section along the reach, growing whichever way the KPs run. With
    // sections at 300, 200 and 100, KP 200 gives u = 100, which is not below the second section's
    // 100, so the result is interval 1.
    const double u = (kp - front) * direction;
    if (u < -tolerance || u > (s.back()->kp() - front) * direction + tolerance)
        return std::nullopt;
    for (size_t i = 0; i + 2 < s.size(); ++i)
        if (u < (s[i + 1]->kp() - front) * direction - tolerance)
            return int(i);
    return int(s.size()) - 2;
}

std::optional<double> lower_bank(const ProfileXYZ& profile)
{
    if (profile.points().empty())
        return std::nullopt;
    const auto lower = [](const PointXYZPtr& left, const PointXYZPtr& right) {
        const double z = std::fmin(left->z(), right->z());
        return std::isnan(z) ? std::nullopt : std::optional<double>(z);
    };
    const auto ends = lower(profile.points().front(), profile.points().back());
    if (!profile.has_standard_named_points())
        return ends;
    const auto named
        = lower(profile.get_point_by_name(QStringLiteral("rg")), profile.get_point_by_name(QStringLiteral("rd")));
    try {
        // Named banks count only when clearly above the bed; z_min() throwing also leads to the
        // end points.
        if (named && *named > profile.z_min() + tolerance)
            return named;
    } catch (const std::exception&) {
    }
    return ends ? ends : named;
}

}
