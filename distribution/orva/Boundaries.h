#pragma once

#include "Model.h"

namespace orva {

// The level of a rating curve (discharge, level rows by discharge) for a
// discharge: linear between rows, extended along the end segments beyond
// them; `slope` receives dz/dQ there when given.
double rating_level(const std::vector<std::pair<double, double>>& rating, double discharge, double* slope = nullptr);

// What enters a reach at its first section: the hydrographs at its upstream
// node and the part of its lateral inflows that lies at or above the section.
double upstream_inflow(const ReachModel& reach, double time);
// The lateral inflow that enters between sections i and i + 1, for every i.
void laterals_between(const ReachModel& reach, double time, std::vector<double>& inflows);

// What leaves an outlet through a reservoir there: the rating curve's
// discharge, the normal depth's or the critical flow's at the level (a level
// series fixes the level instead); `derivative` receives dQ/dz.
double outflow(const ReachModel& reach, const Hydraulics& h, double z, double& derivative);

// The downstream condition of an outlet as an equation f(z, Q) = 0 at its
// last section, with its derivatives.
struct OutletEquation {
    double residual = 0, dz = 0, dq = 0;
};
OutletEquation outlet_equation(const ReachModel& reach, const Hydraulics& h, double z, double q, double time);

} // namespace orva
