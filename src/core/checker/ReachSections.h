#pragma once

#include <optional>
#include <utility>

class ProfileXYZ;
class Reach;

// What the checks read of a reach's cross-sections, never raising on a
// section without points or a KP that is no number.

// The lowest elevation of a cross-section; none when no point has one.
std::optional<double> bed_of(const ProfileXYZ& profile);

// The lowest and highest KP of a reach; none with fewer than two
// cross-sections or with a KP that is no number.
std::optional<std::pair<double, double>> kp_span(const Reach& reach);
