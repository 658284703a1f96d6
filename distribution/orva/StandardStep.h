#pragma once

#include "SectionTable.h"

namespace orva {

constexpr double gravity = 9.81;

// Square of the Froude number of the section at a level for a discharge.
double froude2(const Hydraulics& h, double discharge);
// The same of the main channel's flow alone: its share of the discharge
// over its own area and top width. Just above the banks, the floodplains
// widen the section's top many times over while holding little water, so
// the section's Froude number leaps towards 1 and back where the channel's
// flow stays calm; the unsteady scheme judges inertia by this one.
double channel_froude2(const Hydraulics& h, double discharge);
// What a known section hands to the next step upstream.
struct Energy {
    double head = 0; // level plus velocity head
    double slope = 0; // friction slope Q^2 / K^2
};
Energy energy(const SectionTable& section, double z, double discharge);

// The level at which the Froude number is 1 (the bottom for no flow).
double critical_level(const SectionTable& section, double discharge);
// The level of uniform flow on a bed slope (slope > 0).
double normal_level(const SectionTable& section, double discharge, double slope);

struct Level {
    double z = 0;
    bool clamped = false; // raised to the critical level
};

// A level kept on the subcritical side: raised to the critical level when it
// lies below it.
Level subcritical(const SectionTable& section, double z, double discharge);

// One standard step upstream: the level at `section` (discharge `discharge`)
// whose energy head equals the downstream head plus the friction loss over
// `distance`, with the mean of the two friction slopes; `guess` starts the
// search.
Level step_upstream(
    const SectionTable& section, double discharge, double distance, const Energy& downstream, double guess);

} // namespace orva
