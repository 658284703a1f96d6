/*
 * Reads a study's REP file line by line into a RepFile: input paths are kept in file order under
 * their extension, the four result paths go to their own fields, and other lines are kept as
 * ignored unless they are a single "name=value" field. A result path is stored only after
 * stays_inside accepts it.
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

const std::string* RepFile::input(const std::string& extension) const
{
    // The pointer returned points into inputs, so adding another entry may invalidate it.
    for (const auto& [kind, path] : inputs)
        if (kind == extension)
            return &path;
    return nullptr;
}

bool stays_inside(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Clamping npos to the size makes the last part end with the path. Whole parts are
        // compared: "a/../b" is refused at its second part, while "a..b" passes.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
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
        // A line without exactly two fields gets an empty key, which matches no kind and falls
        // through to the last branch.
        const std::string key = fields.size() == 2 ? std::string(fields[0]) : std::string();
        const std::string value = fields.size() == 2 ? std::string(fields[1]) : std::string();
        if (std::find(input_kinds.begin(), input_kinds.end(), key) != input_kinds.end()) {
            // Input kinds must be unique, whereas a repeated result key overwrites the earlier
            // path.
            if (rep.input(key))
                file.fail("a second " + key + " file");
            rep.inputs.emplace_back(key, value);
        } else if (key == "TRA" || key == "BIN" || key == "ERR" || key == "GRA") {
            if (!stays_inside(value))
                file.fail("the " + key + " file '" + value
                    + "' lies outside the study's folder: the results are written only inside it");
            (key == "TRA" ? rep.tra : key == "BIN" ? rep.bin : key == "ERR" ? rep.err : rep.gra) = value;
        } else if (fields.size() != 1 || line.find('=') == std::string_view::npos) {
            // Settings "name=value" (confirmation=non) ask for nothing here.
            rep.ignored.emplace_back(trim(line));
        }
    }
    return rep;
}

} // namespace orva
