#include "StructureFile.h"

#include "TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace orva {

namespace {

// An elevation or a length as the SIN file writes it: to the millimetre.
std::string metres(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f m", value);
    return text;
}

bool known(char letter) { return std::string_view("DTOBFVWAXP").find(letter) != std::string_view::npos; }

// The interval [i, i + 1] of the reach that holds the KP, whichever way the
// KPs run; a KP on a section goes to the interval below it, the last one's
// to the interval above. None when the KP lies outside the reach.
std::optional<std::size_t> interval(const ReachModel& reach, double kp)
{
    const auto& s = reach.sections;
    const double direction = s.back().kp() < s.front().kp() ? -1.0 : 1.0;
    const double u = (kp - s.front().kp()) * direction;
    const double tolerance = 1e-6;
    if (u < -tolerance || u > (s.back().kp() - s.front().kp()) * direction + tolerance || s.size() < 2)
        return std::nullopt;
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (u < (s[i + 1].kp() - s.front().kp()) * direction - tolerance)
            return i;
    return s.size() - 2;
}

// Where a letter keeps its width (or diameter), its crest and its
// coefficient among the five values, as the export writes them; -1 where
// it has none.
struct Places {
    int width, crest, mu;
};
Places places(char letter)
{
    switch (letter) {
    case 'F':
        return { 1, 0, 4 };
    case 'V':
    case 'W':
        return { 0, 1, 2 };
    case 'A':
        return { -1, -1, 2 };
    default: // D, T, O, B
        return { 0, 1, 3 };
    }
}

// Refuses what cannot be computed; true when the structure lets no flow
// through (a default the export writes), which is then not checked further.
bool check(const Structure& s, const TextFile& file, const ReachModel& reach)
{
    const std::string what = "structure " + s.name + " (" + std::string(1, s.letter) + ")";
    if (s.letter == 'X')
        file.fail(what + " has a user-defined law: this solver cannot compute it, remove it or give it a law");
    if (s.letter == 'P')
        file.fail(what + ": this record letter has no discharge law in this solver");
    const Places at = places(s.letter);
    const bool gate = s.letter == 'V' || s.letter == 'W';
    if (at.width >= 0) {
        const double width = s.p[at.width];
        const bool may_be_zero = s.letter == 'T' || s.letter == 'O' || s.letter == 'B';
        if (may_be_zero ? !(width >= 0) : !(width > 0))
            file.fail(what + ": the " + (s.letter == 'B' ? "diameter" : "width") + " must be "
                + (may_be_zero ? "positive or zero" : "positive"));
    }
    if (!(s.p[at.mu] > 0))
        file.fail(what + ": the " + (s.letter == 'A' ? "head-loss" : "discharge") + " coefficient must be positive");
    if (s.letter == 'T' && !(s.p[4] >= 0))
        file.fail(what + ": the half-angle tangent must not be negative");
    if (s.letter == 'B' && !(s.p[2] >= 0))
        file.fail(what + ": the siltation height must not be negative");
    if (why_no_flow(s))
        return true; // whatever its crest
    if (s.letter == 'A')
        return false; // no crest: step_space and weir are not used
    const double crest = s.p[at.crest];
    const double bed = std::min(reach.sections[s.box].bottom(), reach.sections[s.box + 1].bottom());
    if (crest < bed - 1e-6)
        file.fail(what + ": the crest elevation " + metres(crest) + " is below the bed (" + metres(bed) + ")");
    if (gate && !(s.p[3] >= 0))
        file.fail(what + ": the gate opening must not be negative");
    if (gate && s.p[3] > s.p[4])
        file.fail(what + ": the gate opening " + metres(s.p[3]) + " is above its maximum (" + metres(s.p[4]) + ")");
    if (s.letter == 'O' && s.p[4] < 9999 && s.p[2] > s.p[4])
        file.fail(what + ": the loading elevation is above its maximum");
    if (s.letter == 'F' && !(s.p[3] >= crest))
        file.fail(what + ": the bottom of the vault is below the sill");
    if (s.letter == 'F' && !(s.p[2] >= s.p[3]))
        file.fail(what + ": the top of the vault is below its bottom");
    const double top = s.letter == 'D' ? s.p[4] : s.letter == 'T' || s.letter == 'O' ? s.p[2] : HUGE_VAL;
    if (top < 9999 && !(top > crest))
        file.fail(what + ": the loading elevation must be above the crest");
    return false;
}

} // namespace

StructureRecords read_sin_file(
    const std::string& path, const std::string& shown, const std::vector<ReachModel>& reaches)
{
    TextFile file(path, shown);
    StructureRecords records;
    // Per interval (reach, box): whether it holds a Borda loss, which takes
    // the whole interval's equation and so stands alone.
    std::map<std::pair<std::size_t, std::size_t>, bool> taken;
    std::string_view line;
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        const auto fields = split_fields(line);
        if (fields.size() != 9 || fields[0].size() != 1)
            file.fail("a structure record holds a letter, a reach number, a KP, five parameters and a name");
        Structure s;
        s.letter = fields[0][0];
        s.name = std::string(fields[8]);
        s.file = shown;
        s.line = file.line_number();
        if (!known(s.letter))
            file.fail("structure " + s.name + ": '" + std::string(fields[0]) + "' is not a structure letter");
        for (std::size_t k = 2; k < 8; ++k)
            if (!to_double(fields[k]))
                file.fail(is_non_finite(fields[k])
                        ? "a structure parameter is not a finite number"
                        : "a structure record holds a letter, a reach number, a KP, five parameters and a name");
        const auto reach = to_int(fields[1]);
        if (!reach || *reach < 1 || static_cast<std::size_t>(*reach) > reaches.size())
            file.fail("structure " + s.name + ": no reach with this number in the network");
        s.reach = static_cast<std::size_t>(*reach - 1);
        s.kp = *to_double(fields[2]);
        for (std::size_t k = 0; k < 5; ++k)
            s.p[k] = *to_double(fields[3 + k]);
        const auto box = interval(reaches[s.reach], s.kp);
        if (!box)
            file.fail("structure " + s.name + ": its KP lies outside reach " + reaches[s.reach].name);
        s.box = *box;
        if (check(s, file, reaches[s.reach]))
            records.warnings.push_back("file '" + shown + "', line " + std::to_string(s.line) + ": structure " + s.name
                + " (" + std::string(1, s.letter) + ") " + why_no_flow(s) + ": it lets no flow through");
        const auto [place, first] = taken.emplace(std::make_pair(s.reach, s.box), s.letter == 'A');
        if (!first && (place->second || s.letter == 'A'))
            file.fail("structure " + s.name
                + ": a Borda head loss takes the whole interval between two sections, "
                  "it cannot stand in parallel with another structure");
        records.structures.push_back(std::move(s));
    }
    return records;
}

CheckValves read_var_file(const std::string& path, const std::string& shown, std::deque<Structure>& structures)
{
    TextFile file(path, shown);
    CheckValves valves;
    std::string_view line;
    const std::string_view suffix = " clapet";
    while (file.next(line)) {
        if (is_comment(line) || is_blank(line))
            continue;
        line = trim(line);
        if (line[0] != '$' || line.size() <= suffix.size() + 1 || line.substr(line.size() - suffix.size()) != suffix)
            file.fail("a check-valve line is '$' and a structure's name followed by ' clapet'");
        // The SIN file writes names with their blanks replaced.
        std::string name(trim(line.substr(1, line.size() - 1 - suffix.size())));
        std::replace(name.begin(), name.end(), ' ', '_');
        bool found = false;
        for (Structure& s : structures)
            if (s.name == name) {
                if (s.letter == 'A')
                    file.fail("structure " + name + " is a Borda head loss: it cannot be a check valve");
                s.check_valve = true;
                found = true;
            }
        if (!found)
            valves.unplaced.push_back("line " + std::to_string(file.line_number()) + ": " + name);
        ++valves.lines;
    }
    return valves;
}

} // namespace orva
