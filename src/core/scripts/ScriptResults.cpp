/*
 * Turns a solver's result files for a study into CSV files. run() finds the solver, opens the
 * study, derives the working directory from both and reads the results there before it exports
 * them. open_study() and read() are static because the GIS script goes through the same steps.
 */
#include "core/scripts/ScriptResults.h"

#include "core/config/Config.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/results/ResultsCsv.h"
#include "core/scripts/ScriptRun.h"
#include "core/tools/Logger.h"

#include <QDir>
#include <QFileInfo>

void ScriptResults::usage()
{
    logger::info(QStringLiteral("Usage : %1 results <SOLVER> <STUDY> <OUTPUT_DIR>").arg(_args.value(0)));
    logger::info(QStringLiteral("Status : 0 done, 1 missing argument, 2 unknown solver, 3 no results read, "
                                "4 output not written, 5 study file not opened"));
}

int ScriptResults::run()
{
    if (_args.size() < 5)
        return MISSING_ARGUMENT;

    const ConfigSolverPtr solver = ScriptRun::find_solver(_conf, _args[2]);
    if (!solver)
        return UNKNOWN_SOLVER;

    const std::unique_ptr<Study> study = open_study(_args[3]);
    if (!study)
        return STUDY_NOT_OPENED;

    // This also creates the directory if it is missing, so a solver that never ran ends in
    // NO_RESULTS below.
    const QString directory = ScriptRun::working_directory(*study, solver->name());
    const std::shared_ptr<Results> results = read(*solver, *study, directory);
    if (!results) {
        logger::error(QStringLiteral("No results read in %1").arg(directory));
        return NO_RESULTS;
    }

    try {
        const QStringList files = export_results_csv(*results, _args[4]);
        logger::info(
            QStringLiteral("%1 CSV file(s) written to %2").arg(files.size()).arg(QDir(_args[4]).absolutePath()));
    } catch (const std::exception& e) {
        logger::error(QString::fromUtf8(e.what()));
        return OUTPUT_NOT_WRITTEN;
    }
    return 0;
}

std::unique_ptr<Study> ScriptResults::open_study(const QString& path)
{
    try {
        return Study::open(QFileInfo(path).absoluteFilePath());
    } catch (const std::exception& e) {
        logger::error(QString::fromUtf8(e.what()));
        return nullptr;
    }
}

std::shared_ptr<Results> ScriptResults::read(CommandLineSolver& solver, Study& study, const QString& directory)
{
    logger::info(QStringLiteral("Read results of %1 (%2) on study '%3' from %4")
                     .arg(solver.name(), solver.type(), study.name(), directory));
    // A Results object alone does not prove that anything was read, so one without timestamps, or
    // with an empty list of them, counts as none. The absence is not logged as an error here,
    // since for run() it is a failure while the GIS export goes on without results.
    std::shared_ptr<Results> results = solver.results(study, directory);
    const auto times = results ? results->times(QStringLiteral("timestamps")) : std::nullopt;
    return times && !times->empty() ? results : nullptr;
}
