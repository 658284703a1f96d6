#pragma once

#include "Geometry.h"
#include "GuideLines.h"

#include <string>

namespace mesher {

struct MeshOptions {
    // 1-based positions of the first and last cross-section to mesh; -1
    // stands for the reach's first (last) cross-section.
    int first = -1;
    int last = -1;
    std::string guide1 = first_point_line;
    std::string guide2 = last_point_line;
    double step = 50.0;
    // With lplan the step is measured in plan along the guide lines (mode 1
    // the first, 2 the second, 3 their mean), otherwise as KP difference.
    bool lplan = false;
    int lm = 3;
    bool linear = false;
};

// Inserts interpolated cross-sections between every pair of neighbours of
// the chosen range; the original cross-sections stay as they are, except
// that no cross-section of the meshed reach, original or interpolated, keeps
// two consecutive points closer than 1 mm (merge_close_points). On any error
// the reach is left unchanged.
void interpolate_sections(Bief& bief, const MeshOptions& options);

} // namespace mesher
