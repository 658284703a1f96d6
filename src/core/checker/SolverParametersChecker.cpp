/*
 * Checks the parameters stored for one solver type in two stages. Each value is first judged alone
 * by the rules of its kind, and one finding is noted for each refused value, so a single run lists
 * them together. The initial and final times are compared only if that stage left the status ok,
 * and the return value is the final status.
 */
#include "core/checker/SolverParametersChecker.h"

#include "core/model/river/River.h"
#include "core/model/solver_parameters/SolverParametersDict.h"
#include "core/model/study/Study.h"
#include "core/solver/ParameterTable.h"
#include "core/solver/SolverRegistry.h"

#include <QCoreApplication>

namespace {

using checker::STATUS;

// A parameter without a label appears under its raw name. Labels are translated in the
// SolverParameters context, not in Checker like the messages.
QString label_of(const QString& name)
{
    const std::optional<QString> label = parameter_label(name);
    return quoted_name(label ? QCoreApplication::translate("SolverParameters", label->toUtf8().constData()) : name);
}

}

SolverParametersChecker::SolverParametersChecker(const QString& version)
{
    _name = QCoreApplication::translate("Checker", "Solver parameters checker");
    _description = QCoreApplication::translate("Checker",
        "Check that the times of the solver parameters can be read and that the final time does not come before the "
        "initial time");
    _solver = version;
    _modules = Modules::SOLVER_PARAMETERS;
}

bool SolverParametersChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    set_ok();
    // Looking the list up must not create it: a check changes nothing.
    const SolverParametersListPtr list = study->river()->parameters()->lists().value(_solver);
    if (!list)
        return true;
    // Falls back to the type's key when it has no long name.
    const QString solver = solver_long_name().value(_solver, _solver);
    for (const auto& parameter : list->parameters()) {
        const ParameterKind kind = parameter_kind(parameter->name());
        // Free text is passed over before its value is looked at; for the other kinds an empty
        // result from parameter_refusal means the value is accepted.
        if (kind == ParameterKind::Text || !parameter_refusal(parameter->name(), parameter->value()))
            continue;
        QString message, code;
        if (kind == ParameterKind::Duration) {
            code = QStringLiteral("time_not_a_duration");
            message = QCoreApplication::translate("Checker",
                "Solver parameter %1 of %2 is %3, which is not a duration: type it as DDD:HH:MM:SS in the solver "
                "parameters window");
        } else if (kind == ParameterKind::Choice) {
            code = QStringLiteral("parameter_not_a_choice");
            message = QCoreApplication::translate("Checker",
                "Solver parameter %1 of %2 is %3, which is not one of its choices: choose one in the solver "
                "parameters window");
        } else {
            code = QStringLiteral("timestep_not_a_number");
            message = QCoreApplication::translate("Checker",
                "Solver parameter %1 of %2 is %3, which is not a number of seconds: correct it in the solver "
                "parameters window");
        }
        // One call with three arguments fills the placeholders in a single pass, so a typed value
        // that itself contains %1 is not substituted again.
        note(STATUS::ERROR, code, message.arg(label_of(parameter->name()), solver, quoted_name(parameter->value())));
    }
    if (!is_ok())
        return false;
    const QString init = list->get_by_key(QStringLiteral("all_init_time")).value_or(QString());
    const QString final = list->get_by_key(QStringLiteral("all_final_time")).value_or(QString());
    const std::optional<double> from = duration_seconds(init), to = duration_seconds(final);
    // Both times must have parsed, and equal times pass: 0 to 0 is accepted, 3600 to 0 is
    // reported.
    if (from && to && *to < *from)
        note(STATUS::ERROR, QStringLiteral("final_time_before_initial_time"),
            QCoreApplication::translate("Checker",
                "The final time %1 of %2 comes before its initial time %3: correct them in the solver parameters "
                "window")
                .arg(quoted_name(final), solver, quoted_name(init)));
    return is_ok();
}
