/*
 * Turns the command line into Options in a single pass, checking each argument as it is met. The
 * first argument that cannot be used ends the pass with a message in error, while unknown switches
 * are only collected. The check that a study was named comes after the pass, since switches may
 * stand on either side of it.
 */
#include "Options.h"

#include "RepFile.h"
#include "TextFile.h"

namespace orva {

const char* const usage = "usage: orva [-r] [-c=3] [--steady] [-o OUTPUT] STUDY.REP";

std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument is dropped here, so the tests below can read its first character.
        if (argument.empty())
            continue;
        if (argument == "-r") {
            // Tavelo always passes it; this solver needs no such switch.
        } else if (argument.rfind("-c=", 0) == 0) {
            const auto value = to_int(std::string_view(argument).substr(3));
            if (!value) {
                error = "'" + argument + "' needs an integer";
                return std::nullopt;
            }
            options.coupling = static_cast<int>(*value);
        } else if (argument == "--steady") {
            options.steady = true;
        } else if (argument == "-o") {
            // The name is the next argument, whatever it looks like: after -o, even a name that
            // starts with a dash is taken as the output.
            if (i + 1 >= arguments.size()) {
                error = "-o needs a file name";
                return std::nullopt;
            }
            options.output = arguments[++i];
            if (!stays_inside(options.output)) {
                error = "-o takes a file name inside the study's folder: '" + options.output + "' is not one";
                return std::nullopt;
            }
        } else if (argument[0] == '-') {
            // This test must follow the known switches, which start with a dash too.
            options.unknown.push_back(argument);
        } else if (options.rep.empty()) {
            options.rep = argument;
        } else {
            error = "one study at a time: '" + argument + "' follows '" + options.rep + "'";
            return std::nullopt;
        }
    }
    if (options.rep.empty()) {
        error = "no REP file given";
        return std::nullopt;
    }
    return options;
}

} // namespace orva
