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

RepFile read_rep_file(const std::string& path, const std::string& shown);

} // namespace orva
