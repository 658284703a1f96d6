#pragma once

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
StructureFlow structure_flow(const Structure& structure, double z_box, double z_next);

// The sum over the structures of one interval.
StructureFlow interval_flow(const std::vector<const Structure*>& structures, double z_box, double z_next);

// The level at the side of section `box` that passes `discharge` (>= 0)
// through the structures to the level z_next, for the steady flow; infinite
// when they cannot pass it (a closed gate).
double upstream_level(const std::vector<const Structure*>& structures, double discharge, double z_next);

// What a computation tells of a structure in the TRA: its regime at these levels.
const char* regime(const Structure& structure, double z_box, double z_next);

// The law a letter stands for, as the TRA and the README write it.
std::string law_text(char letter);

} // namespace orva
