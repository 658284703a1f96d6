#pragma once

#include "Geometry.h"

#include <string>

namespace mesher {

// Reads the cross-sections of an ST (or M) file. Unlike a lenient viewer, the
// mesher refuses a file it cannot read whole: a meshed reach built on half a
// file would look right and be wrong.
Bief read_st_file(const std::string& path);

// The ST layout Tavelo reads back: no comment line, cross-sections numbered
// from 0, each closed by the end line with four leading blanks.
void write_st_file(const Bief& bief, const std::string& path);

// A coordinate as write_st_file writes it: 4 decimals, cut to its column.
// Below written_fits in magnitude the 4 decimals fit, so the written value is
// the coordinate rounded, no further than written_rounding from it.
double written_coordinate(double value);
constexpr double written_fits = 1e6;
constexpr double written_rounding = 5e-5;

} // namespace mesher
