/*
 * Reads the initial state into rows and checks or counts the records of inputs whose content is
 * not kept. Reach numbers are tested against the size of the network, so a bad reference is
 * reported with its file.
 */
#include "CheckedFiles.h"

#include "TextFile.h"

namespace orva {

namespace {
// A missing number fails like one out of range. Values below 1 are refused before the cast to an
// unsigned type.
void check_reach(const TextFile& file, std::optional<long> reach, std::size_t reach_count)
{
    if (!reach || *reach < 1 || static_cast<std::size_t>(*reach) > reach_count)
        file.fail("no reach with this number in the network");
}
}

std::vector<IniRow> read_ini_file(const std::string& path, const std::string& shown, std::size_t reach_count)
{
    TextFile file(path, shown);
    std::vector<IniRow> rows;
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line) || line[0] == '$')
            continue;
        const auto fields = split_fields(line);
        if (fields.size() != 5 || !to_int(fields[1]) || !to_double(fields[2]) || !to_double(fields[3])
            || !to_double(fields[4]))
            file.fail("an initial-state row holds reach, section, discharge, elevation and KP");
        // The first field was not tested above, so text in its place is reported here as an
        // unknown reach.
        check_reach(file, to_int(fields[0]), reach_count);
        const long section = *to_int(fields[1]);
        if (section < 1)
            file.fail("the section number of an initial-state row must be 1 or more");
        rows.push_back({ static_cast<std::size_t>(*to_int(fields[0])), static_cast<std::size_t>(section),
            *to_double(fields[2]), *to_double(fields[3]), *to_double(fields[4]), file.line_number() });
    }
    return rows;
}

std::size_t read_dev_file(const std::string& path, const std::string& shown, std::size_t reach_count)
{
    TextFile file(path, shown);
    std::size_t rows = 0;
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        line = trim(line);
        if (line.size() < 3 || (line.substr(0, 2) != "YD" && line.substr(0, 2) != "YG"))
            file.fail("an output request is YD or YG followed by a reach number");
        // The inner trim accepts both "YD3" and "YD  3".
        check_reach(file, to_int(trim(line.substr(2))), reach_count);
        ++rows;
    }
    return rows;
}

namespace {
// The predicate sees each line as read, comments and empty ones included, so it must cope with an
// empty line.
template <typename Counts> std::size_t count_lines(const std::string& path, const std::string& shown, Counts counts)
{
    TextFile file(path, shown);
    std::size_t records = 0;
    std::string_view line;
    while (file.next(line))
        if (counts(line))
            ++records;
    return records;
}
}

std::size_t count_dollar_records(const std::string& path, const std::string& shown)
{
    // The test for an empty line must come first, as line[0] needs a character.
    return count_lines(path, shown, [](std::string_view line) { return !line.empty() && line[0] == '$'; });
}

} // namespace orva
