#pragma once

#include "Log.h"
#include "Model.h"
#include "RepFile.h"

#include <string>

namespace orva {

// Reads every input file the REP file lists (paths relative to `directory`),
// logs what was read and what is not modelled, and builds the model; an
// unsteady computation also takes the scheme's settings and the initial state.
// Throws InputError for any input it cannot use.
Model read_study(const RepFile& rep, const std::string& directory, Log& log, bool unsteady);

} // namespace orva
