#pragma once

#include "Model.h"

#include <deque>
#include <string>

namespace orva {

// The basic structures of a SIN file, each placed on the interval of its
// reach that brackets its KP. Refuses, with the file and the line, a record
// it cannot compute: a reach that does not exist, a KP outside its reach,
// a negative width or coefficient, a crest below the bed, a user-defined law.
// A structure that lets no flow through (an orifice of no width, the
// default the export writes) is kept, with a warning naming it.
struct StructureRecords {
    std::deque<Structure> structures;
    std::vector<std::string> warnings;
};
StructureRecords read_sin_file(const std::string& path, const std::string& shown, const std::vector<ReachModel>& reaches);

// Marks the structures the VAR file's "$<name> clapet" lines name as check
// valves. The export writes the valve of a structure that has no KP, and so
// no SIN record: such a line names nothing and is handed back.
struct CheckValves {
    std::size_t lines = 0;
    std::vector<std::string> unplaced; // "line N: name"
};
CheckValves read_var_file(const std::string& path, const std::string& shown, std::deque<Structure>& structures);

} // namespace orva
