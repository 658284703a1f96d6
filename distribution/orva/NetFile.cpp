/*
 * Reads the list of reaches, one per line with exactly four fields, in file order; node names and
 * section files are taken as plain text without further checks.
 */
#include "NetFile.h"

#include "TextFile.h"

namespace orva {

std::vector<NetReach> read_net_file(const std::string& path, const std::string& shown)
{
    TextFile file(path, shown);
    std::vector<NetReach> reaches;
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        const auto fields = split_fields(line);
        if (fields.size() != 4)
            file.fail("a reach line holds its name, upstream node, downstream node and ST file");
        reaches.push_back({ std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
            std::string(fields[3]), file.line_number() });
    }
    // A file with nothing but comments and blanks is refused, so callers get at least one reach.
    if (reaches.empty())
        file.fail("no reach");
    return reaches;
}

} // namespace orva
