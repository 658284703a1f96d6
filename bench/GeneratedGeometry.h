/*
 * Builds survey geometry in memory from plain arithmetic, so the same arguments give the same
 * points on each run. The profile generator fills one reach that the caller owns, and the study
 * builder calls it for a chain of reaches, with the reach number as seed. The constants describe
 * that full study; callers of the profile generator may pass other sizes.
 */
#pragma once

// Large generated inputs shared by the geometry and study benchmarks.

#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <cmath>
#include <memory>
#include <vector>

namespace generated {

constexpr int reaches = 20;
constexpr int profiles_per_reach = 1000;
constexpr int points_per_profile = 50;
constexpr long long points_per_reach = 1LL * profiles_per_reach * points_per_profile;
constexpr long long points = points_per_reach * reaches;

// A valley of surveyed points: the banks named, the bed lowering downstream.
inline std::vector<ProfileXYZPtr> profiles(Reach* reach, const SavedStatusPtr& status, int seed,
    int profile_count = profiles_per_reach, int points_per_profile = generated::points_per_profile)
{
    std::vector<ProfileXYZPtr> list;
    list.reserve(size_t(profile_count));
    for (int p = 0; p < profile_count; ++p) {
        const double kp = 100.0 * p + 0.125;
        auto profile
            = std::make_shared<ProfileXYZ>(std::nullopt, QStringLiteral("P%1").arg(p), kp, p + 1, 0, 0, reach, status);
        std::vector<PointXYZPtr> pts;
        pts.reserve(points_per_profile);
        for (int i = 0; i < points_per_profile; ++i) {
            // Runs from -0.5 at the first point to 0.5 at the last, so at least two points are
            // needed or the division is by zero.
            const double t = double(i) / (points_per_profile - 1) - 0.5;
            // A parabola 10 m higher at the banks (40 x 0.25) than at mid-width, plus a ripple of
            // 0 to 0.12 m shifted by the seed.
            const double z = 100.0 - 0.001 * kp + 40.0 * t * t + 0.01 * ((i * 7 + seed) % 13);
            QString name;
            if (i == 0)
                name = QStringLiteral("rg");
            // With 50 points this is i = 25, where t is about 0.01, just past the middle.
            if (i == points_per_profile / 2)
                name = QStringLiteral("axe");
            if (i == points_per_profile - 1)
                name = QStringLiteral("rd");
            pts.push_back(
                std::make_shared<PointXYZ>(500000.25 + 80.0 * t, 2000000.5 + kp, z, name, profile.get(), status));
        }
        profile->set_points(std::move(pts));
        list.push_back(std::move(profile));
    }
    return list;
}

// A study of `reaches` reaches in a row, each of the generated cross-sections.
inline std::unique_ptr<Study> study()
{
    auto study = Study::new_(QStringLiteral("bench"), QString());
    const auto& river = study->river();
    auto upstream = river->add_node(0.0, 0.0);
    for (int r = 0; r < reaches; ++r) {
        auto downstream = river->add_node(100.0 * (r + 1), 0.0);
        auto reach = river->add_edge(upstream, downstream);
        reach->reach()->set_profiles(profiles(reach->reach().get(), study->status(), r));
        // The next reach starts at this node, which joins the 20 reaches through 21 nodes.
        upstream = downstream;
    }
    return study;
}

}
