#pragma once

#include "Geometry.h"

#include <string>

namespace mesher {

// Brings every cross-section of at least two points up to npoints points by
// spreading new points over its segments by length, so its shape does
// not change (npoints <= 0 adds none). A non-blank tag names the first
// (tag1) or last (tag2) point of every cross-section whose edge point has no
// name, which turns the edges into guide lines.
void complete_sections(Bief& bief, int npoints, const std::string& tag1, const std::string& tag2);

} // namespace mesher
