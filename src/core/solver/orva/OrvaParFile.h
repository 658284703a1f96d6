#pragma once

#include <QByteArray>

class SolverParametersList;

namespace orva_files {

// The solver parameters under the names the solver knows, without the
// first comment line.
QByteArray par_body(const SolverParametersList& parameters);

}
