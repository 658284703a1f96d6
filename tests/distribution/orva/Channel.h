#pragma once

// Prismatic channels written as solver input.

#include "OrvaCase.h"
#include "support/PrismaticChannel.h"

// A straight prismatic reach from KP 0 to `length`, bed falling from `z0`.
inline ReachSpec prismatic(const Channel& c, double length, double spacing, double slope, bool banks,
    const std::string& up = "xx1", const std::string& down = "xx2", double z0 = 100)
{
    ReachSpec reach { up, down, {} };
    const int n = static_cast<int>(std::lround(length / spacing));
    for (int i = 0; i <= n; ++i) {
        const double kp = i * spacing;
        std::vector<Pt> points;
        for (const Channel::Point& p : c.points(z0 - slope * kp, banks))
            points.push_back({ p.station, kp, p.z, p.name });
        reach.sections.push_back({ kp, points, "" });
    }
    return reach;
}
