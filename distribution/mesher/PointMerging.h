#pragma once

#include "Geometry.h"

namespace mesher {

// Consecutive points of a cross-section closer than this, in x, y and z,
// are near-duplicates, which the solver cannot use.
constexpr double min_point_spacing = 1e-3;

// Merges every run of consecutive points closer than min_point_spacing,
// measured between the coordinates as the M file writes them, into the
// points that carry something: it keeps a point as it is or drops it,
// never moves one. A point without a name gives way to its neighbour, a
// named point or an edge of the cross-section (the guide lines "un" and
// "np") never does; see the .cpp for two of those closer than 1 mm.
void merge_close_points(Section& section);

} // namespace mesher
