#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orva {

// orva [-r] [-c=N] [--steady] [-o OUTPUT] STUDY.REP
struct Options {
    std::string rep;
    std::string output; // the BIN file, instead of the one the REP file names
    int coupling = 0; // 3: write the GRA file of the bed layers
    bool steady = false; // a steady profile at every output time instead of unsteady flow
    std::vector<std::string> unknown; // reported in the log, then ignored
};

// Nothing, with `error` set, when the command line cannot be used.
std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error);

extern const char* const usage;

} // namespace orva
