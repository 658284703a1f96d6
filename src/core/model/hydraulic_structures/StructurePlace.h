#pragma once

#include "core/geometry/ProfileXYZ.h"

#include <optional>

class Reach;

namespace structure_place {

// What the structure export and the solver agree on within a millimetre:
// the SIN file writes a structure's KP with three decimals.
double exported_kp(double kp);

// The interval [box, box + 1] of the reach's cross-sections, in the reach's
// order, that holds `kp`, as the solver places a structure there: whichever
// way the KPs run, a KP on a section goes to the interval below it, the
// last section's to the interval above. None when the KP lies outside the
// reach or the reach has fewer than two cross-sections.
std::optional<int> interval(const Reach& reach, double kp);

// The elevation of the lower of the two banks: the points named "rg" and
// "rd", or the section's two end points when it names no bank or when its
// named banks stand no higher than its bed (some surveys name the foot of
// the banks); none for a section without points or whose banks have no
// elevation.
std::optional<double> lower_bank(const ProfileXYZ& profile);

}
