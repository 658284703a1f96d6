/*
 * Gives a user-declared command-line solver its type id, "generic".
 */
#include "core/solver/GenericSolver.h"

GenericSolver::GenericSolver(const QString& name)
    : CommandLineSolver(name)
{
    _type = QStringLiteral("generic");
}
