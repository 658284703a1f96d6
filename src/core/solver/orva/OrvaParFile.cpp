/*
 * Builds one "name value" line per solver parameter, in list order, with the study's prefixes
 * taken off the names. Two parameters are left out and two yes/no values are recoded on the way.
 */
#include "core/solver/orva/OrvaParFile.h"

#include "core/model/solver_parameters/SolverParametersList.h"
#include "core/tools/Logger.h"

namespace orva_files {

namespace {

// Case does not matter; any other text, the empty one included, counts as no.
bool is_yes(const QString& value)
{
    const QString lower = value.toLower();
    return lower == QLatin1String("y") || lower == QLatin1String("yes") || lower == QLatin1String("true");
}

}

QByteArray par_body(const SolverParametersList& parameters)
{
    QByteArray out;
    for (const auto& parameter : parameters.parameters()) {
        const QString name = QString(parameter->name()).remove(QLatin1String("all_")).remove(QLatin1String("orva_"));
        // The command line takes these, not the solver.
        if (name == QLatin1String("command_line_arguments") || name == QLatin1String("computation"))
            continue;
        QString value = parameter->value();
        // "Yes" becomes "O" for the first of these and "p" for the second. A no leaves
        // init_internal without a value: its line is the name and a blank.
        if (name == QLatin1String("compute_reach_volume_balance"))
            value = is_yes(value) ? QStringLiteral("O") : QStringLiteral("N");
        else if (name == QLatin1String("init_internal"))
            value = is_yes(value) ? QStringLiteral("p") : QString();
        logger::debug(name + QLatin1Char(' ') + value);
        out += name.toUtf8() + ' ' + value.toUtf8() + '\n';
    }
    return out;
}

}
