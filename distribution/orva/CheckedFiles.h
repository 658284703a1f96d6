#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orva {

// Initial state rows "reach section discharge elevation KP".
struct IniRow {
    std::size_t reach = 0, section = 0; // from 1
    double discharge = 0, level = 0, kp = 0;
    int line = 0;
};
std::vector<IniRow> read_ini_file(const std::string& path, const std::string& shown, std::size_t reach_count);

// Inputs that the computation does not use: they are still read, so that a
// broken file is reported, and counted for the log.

// Output requests "YD n" / "YG n" per reach.
std::size_t read_dev_file(const std::string& path, const std::string& shown, std::size_t reach_count);
// Reservoirs (CAS: one "$" line each) in a steady run: the number of records.
std::size_t count_dollar_records(const std::string& path, const std::string& shown);

} // namespace orva
