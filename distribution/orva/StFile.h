#pragma once

#include "Geometry.h"

#include <string>
#include <vector>

namespace orva {

// The cross-sections of one reach, upstream first, with their sediment columns.
std::vector<CrossSection> read_st_file(const std::string& path, const std::string& shown);

} // namespace orva
