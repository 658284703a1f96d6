#pragma once

#include "core/geometry/GeometryFixtures.h"
#include "core/model/river/River.h"

#include <utility>
#include <vector>

struct SectionSpec {
    double kp;
    double bed;
    double width = 20.0;
};

// A V-shaped cross-section: banks 2 m above the bed, `width` apart, so
// its approximate width is `width` and its lowest point `bed`.
inline ProfileXYZPtr v_section(const SectionSpec& s, SavedStatusPtr status)
{
    return section({ { 0.0, 0.0, s.bed + 2.0 }, { s.width / 2.0, 0.0, s.bed }, { s.width, 0.0, s.bed + 2.0 } },
        std::move(status), s.kp);
}

// A new reach of `river` between two new nodes, with the given cross-sections.
inline RiverReachPtr reach_with_sections(River& river, const std::vector<SectionSpec>& sections)
{
    const auto reach = std::static_pointer_cast<RiverReach>(river.add_edge(river.add_node(), river.add_node()));
    for (const SectionSpec& s : sections)
        reach->reach()->insert_profile(reach->reach()->len(), v_section(s, river.status()));
    return reach;
}
