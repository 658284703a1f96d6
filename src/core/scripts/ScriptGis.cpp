/*
 * Exports a study to map layers, with solver results when there are some. run() sorts the
 * arguments, then finds the solver, opens the study and reads the results through the static
 * helpers of ScriptRun and ScriptResults, each failure having its own status. Missing results are
 * no failure: the layers are then built from the study itself.
 */
#include "core/scripts/ScriptGis.h"

#include "core/config/Config.h"
#include "core/gis/GisExport.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/scripts/ScriptResults.h"
#include "core/scripts/ScriptRun.h"
#include "core/tools/Logger.h"

void ScriptGis::usage()
{
    logger::info(QStringLiteral("Usage : %1 gis <SOLVER> <STUDY> <OUTPUT_FILE> [--crs <CRS>]").arg(_args.value(0)));
    logger::info(QStringLiteral("Status : 0 done, 1 missing argument, 2 unknown solver, 3 study file not opened, "
                                "4 output not written"));
}

int ScriptGis::run()
{
    QStringList positional;
    QString crs;
    // "--crs" may stand anywhere after the script key and takes the next argument as its value: "S
    // --crs C T O" leaves S, T and O as positional. Given twice, the last one counts.
    for (int i = 2; i < _args.size(); ++i) {
        if (_args[i] != QLatin1String("--crs")) {
            positional << _args[i];
            continue;
        }
        if (++i == _args.size())
            return MISSING_ARGUMENT;
        crs = _args[i];
    }
    if (positional.size() < 3)
        return MISSING_ARGUMENT;

    const ConfigSolverPtr solver = ScriptRun::find_solver(_conf, positional[0]);
    if (!solver)
        return UNKNOWN_SOLVER;

    const std::unique_ptr<Study> study = ScriptResults::open_study(positional[1]);
    if (!study)
        return STUDY_NOT_OPENED;

    const QString directory = ScriptRun::working_directory(*study, solver->name());
    const std::shared_ptr<Results> results = ScriptResults::read(*solver, *study, directory);
    if (!results)
        logger::info(QStringLiteral("No results read in %1: the layers show the geometry only").arg(directory));

    try {
        const QStringList files = export_gis(results ? gis_reaches(*results) : gis_reaches(*study), positional[2], crs);
        for (const QString& file : files)
            logger::info(QStringLiteral("GIS file written: %1").arg(file));
    } catch (const std::exception& e) {
        logger::error(QString::fromUtf8(e.what()));
        return OUTPUT_NOT_WRITTEN;
    }
    return 0;
}
