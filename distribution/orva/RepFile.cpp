/*
 * Sorts the lines of a study's file list by their first field: input kinds go to an ordered list,
 * the four output kinds to their own strings, and lines it cannot place to a list of ignored ones.
 */
#include "RepFile.h"

#include "TextFile.h"

#include <algorithm>
#include <array>

namespace orva {

namespace {
constexpr std::array<const char*, 13> input_kinds
    = { "PAR", "NET", "AVA", "HYD", "LIM", "QSO", "RUG", "INI", "SIN", "VAR", "CAS", "DEV", "LAT" };
}

// Returns null when the kind is absent. The pointer leads into inputs, so adding an entry can
// invalidate it.
const std::string* RepFile::input(const std::string& extension) const
{
    for (const auto& [kind, path] : inputs)
        if (kind == extension)
            return &path;
    return nullptr;
}

RepFile read_rep_file(const std::string& path, const std::string& shown)
{
    TextFile file(path, shown);
    RepFile rep;
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        const auto fields = split_fields(line);
        // Without exactly two fields the key stays empty, matches no kind and falls through to the
        // last branch.
        const std::string key = fields.size() == 2 ? std::string(fields[0]) : std::string();
        const std::string value = fields.size() == 2 ? std::string(fields[1]) : std::string();
        if (std::find(input_kinds.begin(), input_kinds.end(), key) != input_kinds.end()) {
            if (rep.input(key))
                file.fail("a second " + key + " file");
            rep.inputs.emplace_back(key, value);
        } else if (key == "TRA") {
            // A repeated output line replaces the earlier path, while a repeated input is refused.
            rep.tra = value;
        } else if (key == "BIN") {
            rep.bin = value;
        } else if (key == "ERR") {
            rep.err = value;
        } else if (key == "GRA") {
            rep.gra = value;
        } else if (fields.size() != 1 || line.find('=') == std::string_view::npos) {
            // Settings "name=value" (confirmation=non) ask for nothing here.
            rep.ignored.emplace_back(trim(line));
        }
    }
    return rep;
}

} // namespace orva
