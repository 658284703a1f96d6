#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orva {

// The study's table of contents: the input files in order and where the
// results go. Lines this solver has no use for are kept to be reported.
struct RepFile {
    std::vector<std::pair<std::string, std::string>> inputs; // extension, path
    std::string tra, bin, err, gra;
    std::vector<std::string> ignored;
    const std::string* input(const std::string& extension) const;
};

// Throws InputError naming the line for an output whose path is absolute or
// climbs out of the REP file's folder: a study's files never write elsewhere.
RepFile read_rep_file(const std::string& path, const std::string& shown);

// A relative path that stays inside its folder (no ".." part).
bool stays_inside(const std::string& path);

} // namespace orva
