#pragma once

#include "Geometry.h"

#include <string>

namespace mesher {

// "un" and "np" stand for the first and the last point of every
// cross-section, so the two edges always act as guide lines.
inline const std::string first_point_line = "un";
inline const std::string last_point_line = "np";

// The point where a guide line crosses a cross-section: the first point
// carrying its name, or null when the cross-section lacks it.
const Point* guide_point(const Section& section, const std::string& line);

// Throws when one of the two cross-sections lacks the guide line.
double plan_distance(const Section& from, const Section& to, const std::string& line);

// A reach section's position in messages, as the user counts them.
std::string describe(const Bief& bief, std::size_t index);

// KPs become the plan distance along the guide line, counted from the first
// cross-section's KP in the reach's direction of KPs.
void update_kp(Bief& bief, const std::string& line);

} // namespace mesher
