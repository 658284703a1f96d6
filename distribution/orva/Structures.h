#pragma once

#include "SectionTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orva {

// One basic structure of the SIN file, on the interval between the two
// sections of its reach that bracket its KP. Its discharge law replaces the
// momentum (steady: energy) equation of that interval; several on one
// interval act in parallel.
struct Structure {
    char letter = 'D';
    std::string name;
    std::size_t reach = 0; // from 0
    std::size_t box = 0; // between section box and box + 1 of the reach
    double kp = 0;
    double p[5] = { 0, 0, 0, 0, 0 };
    bool check_valve = false; // no flow from the downstream side (VAR)
    std::string file;
    int line = 0;
};

// A structure's discharge from the side of section `box` to the side of
// section box + 1 at the levels there (negative when the flow goes back),
// with its derivatives.
struct StructureFlow {
    double q = 0, dzu = 0, dzd = 0; // dzu: on the level at section box
};
// None for the Borda loss "A", which is no discharge law.
StructureFlow structure_flow(const Structure& structure, double z_box, double z_next);

// What the structures of one interval set in place of the momentum
// equation: r(z_box, z_next, q) = 0, q the discharge at section box, with
// its derivatives. For discharge laws r = q - the sum of their flows; for
// the Borda loss (alone on its interval) the energy balance between the
// two sections, whose tables it needs.
struct IntervalEquation {
    double r = 0, dz_box = 0, dz_next = 0, dq = 0;
};
IntervalEquation interval_equation(const std::vector<const Structure*>& structures, const SectionTable& box,
    const SectionTable& next, double z_box, double z_next, double q);

// The level at section `box` that passes `discharge` (>= 0) through the
// structures to the level z_next, for the steady flow; infinite when they
// cannot pass it (a closed gate).
double upstream_level(const std::vector<const Structure*>& structures, const SectionTable& box,
    const SectionTable& next, double discharge, double z_next);

// A structure that lets no flow through whatever the levels: an orifice of
// no width or diameter, silted up to its top, a triangle without sides.
// The export writes such default values; the run carries on without it.
const char* why_no_flow(const Structure& structure);

// sqrt(x) and its derivative, linear below a millimetre: the slope of the
// drowned laws would be infinite at equal levels, where Newton must pass
// when a flow turns.
void root(double x, double& value, double& derivative);

// What a computation tells of a structure in the TRA: its regime at these levels.
const char* regime(const Structure& structure, double z_box, double z_next);

// The law a letter stands for, as the TRA and the README write it.
std::string law_text(char letter);

} // namespace orva
