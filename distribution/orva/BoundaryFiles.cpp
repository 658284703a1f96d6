/*
 * Turns text files of boundary conditions and friction zones into vectors of records. Node tables
 * and lateral inflows share one block parser, which collects rows under each "$" line and leaves
 * the reading of that line to a callback from the caller. The friction file has one record per
 * line and its own loop. Malformed input ends in an error tied to a line of the file.
 */
#include "BoundaryFiles.h"

#include "InputError.h"
#include "TextFile.h"

#include <limits>

namespace orva {

namespace {

// Rows of two values in fields 10 wide; time-like first columns must not
// go back, and a quantity that cannot be negative (`floor`) is refused below 0.
void read_row(TextFile& file, std::string_view line, bool ordered, double scale, const char* floor,
    std::vector<std::pair<double, double>>& rows)
{
    const auto values = numbers(line, 2, 10);
    if (!values)
        file.fail("a row holds two numbers");
    // Scaled before the comparison, because the stored rows already are: 5 minutes with a scale of
    // 60 is compared and kept as 300.
    const double x = (*values)[0] * scale;
    // Equal times pass, so a series may hold a sudden step. The rows are those of the current
    // block, so each block starts its order afresh.
    if (ordered && !rows.empty() && x < rows.back().first)
        file.fail("the times must not decrease");
    // The floor text is both the switch for this test and the noun in its message; null allows
    // negative values.
    if (floor && (*values)[1] < 0)
        file.fail(std::string("a ") + floor + " below 0");
    rows.emplace_back(x, (*values)[1]);
}

// Files of blocks: a "$" line, then rows of two numbers. `start` reads the
// "$" line into the new block and tells whether it may stay without rows.
template <typename Block, typename Start>
std::vector<Block> read_blocks(TextFile& file, bool ordered, double scale, const char* floor, Start start)
{
    std::vector<Block> blocks;
    std::vector<std::pair<double, double>> rows;
    bool allow_empty = false;
    // Hands the collected rows to the last block. It runs at each "$" line and once after the
    // loop, since nothing else marks the end of a block; before the first block it does nothing.
    const auto close = [&]() {
        if (blocks.empty())
            return;
        // The error names the block's own "$" line, as the file has already moved past it.
        if (rows.empty() && !allow_empty)
            throw InputError(file.name(), blocks.back().line, "a table without rows");
        blocks.back().series = Series(std::move(rows));
        // A moved-from vector has no guaranteed content, so it is emptied before the next block
        // uses it.
        rows.clear();
    };
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        if (line[0] == '$') {
            // Must come before start, which replaces the allow_empty that still belongs to the
            // block being closed.
            close();
            blocks.emplace_back();
            blocks.back().line = file.line_number();
            allow_empty = start(split_fields(line.substr(1)), blocks.back());
            continue;
        }
        if (blocks.empty())
            file.fail("a row before the first '$' line");
        read_row(file, line, ordered, scale, floor, rows);
    }
    close();
    return blocks;
}

} // namespace

std::vector<NodeTable> read_node_tables(const std::string& path, const std::string& shown, FirstColumn first)
{
    TextFile file(path, shown);
    const double scale = first == FirstColumn::minutes ? 60.0 : 1.0;
    // Only the solid inflows (seconds) are quantities that cannot be negative.
    const char* floor = first == FirstColumn::seconds ? "solid inflow" : nullptr;
    // Rows of a rating curve, whose first column is a level, may come in any order; times may not
    // go back.
    return read_blocks<NodeTable>(file, first != FirstColumn::level, scale, floor,
        [&](const std::vector<std::string_view>& fields, NodeTable& table) {
            if (fields.empty())
                file.fail("a '$' line names its node");
            table.node = std::string(fields[0]);
            if (first != FirstColumn::seconds) {
                if (fields.size() != 1)
                    file.fail("a '$' line holds only the node code");
                return false;
            }
            // Solid inflows carry their grain size and spread; without rows the
            // solver's own defaults apply.
            if (fields.size() < 3 || fields.size() > 4 || !to_double(fields[1]) || !to_double(fields[2])
                || (fields.size() == 4 && fields[3] != "default"))
                file.fail("a solid inflow line holds its node, d50, sigma and possibly 'default'");
            // Written as a negated comparison so that a NaN is refused too. The grain size and
            // spread are checked here but not stored in the table.
            if (!(*to_double(fields[1]) > 0))
                file.fail("a solid inflow's d50 of " + std::string(fields[1]) + " m must be above 0");
            // Four fields mean that the last is "default", the one form that may stay without
            // rows.
            return fields.size() == 4;
        });
}

std::vector<LateralInflow> read_lat_file(const std::string& path, const std::string& shown)
{
    TextFile file(path, shown);
    return read_blocks<LateralInflow>(
        file, true, 1.0, nullptr, [&](const std::vector<std::string_view>& fields, LateralInflow& inflow) {
            // With a field count other than three nothing is converted, and the single test below
            // refuses the line.
            const auto reach = fields.size() == 3 ? to_int(fields[0]) : std::nullopt;
            const auto begin = fields.size() == 3 ? to_double(fields[1]) : std::nullopt;
            const auto end = fields.size() == 3 ? to_double(fields[2]) : std::nullopt;
            if (!reach || !begin || !end || *reach < 1)
                file.fail("a lateral inflow line holds its reach number, begin KP and end KP");
            // Tested before the cast, because a long can hold numbers that an int cannot.
            if (*reach > std::numeric_limits<int>::max())
                file.fail("no reach with this number in the network");
            inflow.reach = static_cast<int>(*reach);
            inflow.kp_begin = *begin;
            inflow.kp_end = *end;
            return false;
        });
}

// Zones are returned in file order; overlapping intervals are neither merged nor refused here.
std::vector<FrictionZone> read_rug_file(const std::string& path, const std::string& shown)
{
    TextFile file(path, shown);
    std::vector<FrictionZone> zones;
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        if (line[0] != 'K')
            file.fail("a friction line starts with K");
        // "K", the reach number in 3, six blanks, then four values 10 wide.
        std::optional<long> reach;
        std::optional<std::vector<double>> values;
        const auto fields = split_fields(line.substr(1));
        // Five separate fields are read by blanks. Otherwise the fixed columns apply, which also
        // split values that touch: the reach in characters 1 to 3 and the first value in 10 to 19,
        // counted from 0.
        if (fields.size() == 5) {
            reach = to_int(fields[0]);
            std::vector<double> parsed;
            for (std::size_t i = 1; i < 5; ++i)
                if (const auto value = to_double(fields[i]))
                    parsed.push_back(*value);
            // Fields that are not numbers were left out above, so four values mean that all of
            // them were read.
            if (parsed.size() == 4)
                values = parsed;
        } else if (line.size() >= 10) {
            reach = to_int(trim(line.substr(1, 3)));
            values = numbers(line.substr(10), 4, 10);
        }
        if (!reach || *reach < 1 || !values)
            file.fail("a friction line holds the reach number, begin KP, end KP and two Strickler "
                      "coefficients");
        if (*reach > std::numeric_limits<int>::max())
            file.fail("no reach with this number in the network");
        const auto& v = *values;
        // Only the two coefficients are tested for sign; the KPs in v[0] and v[1] may be negative.
        if (v[2] <= 0 || v[3] <= 0)
            file.fail("Strickler coefficients must be positive");
        zones.push_back({ static_cast<int>(*reach), v[0], v[1], v[2], v[3], file.line_number() });
    }
    return zones;
}

} // namespace orva
