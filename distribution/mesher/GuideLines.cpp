/*
 * Finds where named guide lines cross the cross-sections and measures plan distances along them.
 * The KP update builds on both: it looks the line up in every section, then adds up the distances
 * from one section to the next.
 */
#include "GuideLines.h"

#include "Numbers.h"

#include <cmath>

namespace mesher {

const Point* guide_point(const Section& section, const std::string& line)
{
    if (section.points.empty())
        return nullptr;
    if (line == first_point_line)
        return &section.points.front();
    if (line == last_point_line)
        return &section.points.back();
    // With duplicate names the first point in section order wins.
    for (const Point& p : section.points) {
        if (p.name == line)
            return &p;
    }
    return nullptr;
}

double plan_distance(const Section& from, const Section& to, const std::string& line)
{
    const Point* a = guide_point(from, line);
    const Point* b = guide_point(to, line);
    if (!a || !b)
        throw MeshError("guide line '" + line + "' is missing");
    // Only x and y count; a difference in height adds nothing.
    return std::hypot(b->x - a->x, b->y - a->y);
}

std::string describe(const Bief& bief, std::size_t index)
{
    std::string text
        = "cross-section " + std::to_string(index + 1) + " (KP " + format_fixed(bief.sections[index].kp, 3) + ")";
    if (!bief.name.empty())
        text += " of reach '" + bief.name + "'";
    return text;
}

void update_kp(Bief& bief, const std::string& line)
{
    auto& sections = bief.sections;
    if (sections.empty())
        throw MeshError("no cross-section to measure");
    // Every section is checked before any KP is written, so a missing line leaves the reach
    // untouched.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!guide_point(sections[i], line))
            throw MeshError("guide line '" + line + "' is missing in " + describe(bief, i));
    }
    // Read before the KPs are overwritten; equal end KPs count as increasing. KPs falling from
    // 100, with distances 30 and 25, become 100, 70 and 45.
    const double direction = sections.back().kp < sections.front().kp ? -1.0 : 1.0;
    double kp = sections.front().kp;
    for (std::size_t i = 1; i < sections.size(); ++i) {
        kp += direction * plan_distance(sections[i - 1], sections[i], line);
        sections[i].kp = kp;
    }
}

} // namespace mesher
