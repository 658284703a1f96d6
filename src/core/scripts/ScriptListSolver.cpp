/*
 * Prints one line per configured solver, in the order of the configuration, with its name, type
 * and description.
 */
#include "core/scripts/ScriptListSolver.h"

#include "core/config/Config.h"
#include "core/tools/Logger.h"

#include <cstdio>

void ScriptListSolver::usage() { logger::info(QStringLiteral("Usage : %1 %2").arg(_args.value(0), _args.value(1))); }

// Standard output, not the log: the list is meant for other programs.
int ScriptListSolver::run()
{
    for (const ConfigSolverPtr& solver : _conf.solvers()) {
        // Names shorter than 16 characters are padded to align the types; longer ones are kept
        // whole and push the rest right.
        const QString line = solver->name().leftJustified(16) + QStringLiteral(" (") + solver->type()
            + QStringLiteral("): ") + solver->description() + QLatin1Char('\n');
        std::fputs(line.toUtf8().constData(), stdout);
    }
    std::fflush(stdout);
    return 0;
}
