/*
 * Holds the solver parameters in one constant table and answers questions about them by name.
 * parameter_defaults and parameter_label read the table, while the handling of typed text goes by
 * the name alone, through parameter_kind. From that kind, parameter_refusal decides whether a text
 * is acceptable and parameter_text decides how it is stored; both use plain_seconds for a number
 * of seconds, so the two agree on what counts as one. A name the code does not know is treated as
 * free text, not as an error.
 */
#include "core/solver/ParameterTable.h"

#include "core/tools/DecimalText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>
#include <cmath>

namespace {

// One line of the table. The name is the key of the lookups and has to stay unique, since
// parameter_label stops at the first match. The texts are read back with fromLatin1, so they
// should keep to ASCII; the label is the untranslated source text.
struct Row {
    const char* name;
    const char* value;
    // The lowest level that has the parameter; the levels above it get it too.
    ParameterLevel level;
    const char* label;
};

using L = ParameterLevel;

// Values are kept as typed ("0.70", "-1."): the solver reads them as text.
const Row rows[] = {
    // First: whether there is a run in time at all decides what the times mean.
    { computation_parameter, "unsteady", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Computation") },
    { "all_init_time", "000:00:00:00", L::Abstract,
        QT_TRANSLATE_NOOP("SolverParameters", "Initial time (ddd:hh:mm:ss)") },
    // A day: a real duration the user can read and change. The solver
    // still stops at the end of the boundary series when they end first.
    { "all_final_time", "001:00:00:00", L::Abstract,
        QT_TRANSLATE_NOOP("SolverParameters", "Final time (ddd:hh:mm:ss)") },
    { "all_timestep", "300.0", L::Abstract, QT_TRANSLATE_NOOP("SolverParameters", "Timestep (second)") },
    { "all_command_line_arguments", "", L::CommandLine,
        QT_TRANSLATE_NOOP("SolverParameters", "Command line arguments") },
    { "orva_min_timestep", "1.0", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Minimum timestep (second)") },
    { "orva_timestep_tra", "3600", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Time step of writing on .TRA") },
    { "orva_timestep_bin", "0", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Time step of writing on .BIN") },
    { "orva_implicitation", "0.70", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Implicitation parameter") },
    { "orva_continuity_discretization", "S", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Continuity discretization type (S/L)") },
    { "orva_qsj_discretization", "B", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "QSJ discretization (A/B)") },
    { "orva_stop_criterion_iterations", "R", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Stop criterion iterations (G/A/R)") },
    { "orva_iteration_type", "0", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Iteration type") },
    { "orva_smooth_coef", "0", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Smoothing coefficient") },
    { "orva_cfl_max", "-1.", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Maximum accepted CFL number") },
    { "orva_min_height", "0.1", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Minimum water height (meter)") },
    { "orva_max_niter", "10", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Maximum number of iterations (< 100)") },
    { "orva_timestep_reduction_factor", "2", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Timestep reduction factor") },
    { "orva_precision_reduction_factor_Z", "1", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Reduction precision factor of Z") },
    { "orva_precision_reduction_factor_Q", "1", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Reduction precision factor of Q") },
    { "orva_precision_reduction_factor_r", "1", L::Orva8,
        QT_TRANSLATE_NOOP("SolverParameters", "Reduction precision factor of residue") },
    { "orva_niter_max_precision", "99", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Number of iteration at maximum precision") },
    { "orva_niter_before_switch", "99", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Number of iteration before switch") },
    { "orva_max_froude", "1.5", L::Orva, QT_TRANSLATE_NOOP("SolverParameters", "Maximum accepted Froude number") },
    { "orva_diffluence_node_height_balance", "-1", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Diffluence node height balance") },
    { "orva_compute_reach_volume_balance", "y", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Compute reach volume balance (Y/N)") },
    { "orva_max_reach_volume_balance", "0.001", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Maximum reach volume balance") },
    { "orva_min_reach_volume_to_check", "1000.0", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Minimum reach volume to check") },
    { "orva_init_internal", "n", L::Orva,
        QT_TRANSLATE_NOOP("SolverParameters", "Use Orva internal initialization (Y/N)") },
    { "orva_sediment_masse_volumique", "2650.0", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Sediment density") },
    { "orva_sediment_angle_repos", "40.0", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Sediment rest angle") },
    { "orva_sediment_porosity", "0.40", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Sediment porosity") },
    { "orva_distance_Han", "0.0", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Han distance") },
    { "orva_distance_chargement_d50", "100.0", L::Orva8,
        QT_TRANSLATE_NOOP("SolverParameters", "D50 changing distance") },
    { "orva_distance_chargement_sigma", "100.0", L::Orva8,
        QT_TRANSLATE_NOOP("SolverParameters", "Sigma changing distance") },
    { "orva_methode_modification_geometrie", "1", L::Orva8,
        QT_TRANSLATE_NOOP("SolverParameters", "Geometry modification method") },
    { "orva_shields_critique", "1", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Critic shields") },
    { "orva_shields_correction", "1", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Shields correction") },
    { "orva_capacite_solide", "1", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Solid capacity") },
    { "orva_pas_de_temps_charriage", "1", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Bed load time step") },
    { "orva_facteur_multiplicateur", "1.0", L::Orva8, QT_TRANSLATE_NOOP("SolverParameters", "Multiplicator factor") },
};

}

// Keeps the rows at or below the level asked, which relies on ParameterLevel being declared from
// the base down. Orva gets the Abstract, CommandLine and Orva rows but not
// orva_precision_reduction_factor_r, an Orva8 row; Abstract gets just the two times and
// all_timestep. The result follows the table, so moving a row there moves it for each level that
// has it.
ParameterDefaults parameter_defaults(ParameterLevel level)
{
    ParameterDefaults result;
    for (const Row& row : rows)
        if (row.level <= level)
            result.push_back({ QString::fromLatin1(row.name), QString::fromLatin1(row.value) });
    return result;
}

// Searches the whole table whatever the level. The label comes back untranslated, and an unknown
// name gives none, so the caller needs something else to show.
std::optional<QString> parameter_label(const QString& name)
{
    for (const Row& row : rows)
        if (name == QLatin1String(row.name))
            return QString::fromLatin1(row.label);
    return std::nullopt;
}

namespace {

std::optional<double> plain_seconds(const QString& text)
{
    const std::optional<double> seconds = read_decimal(text);
    // An infinity or a not-a-number is refused like unreadable text, so callers can use the result
    // without testing it again.
    if (!seconds || !std::isfinite(*seconds))
        return std::nullopt;
    return seconds;
}

}

// Being listed here is what makes a parameter a Choice, as parameter_kind only asks whether the
// list is empty. The default in the table must be spelled exactly like one of the values, or
// parameter_refusal would turn it down.
std::vector<ParameterChoice> parameter_choices(const QString& name)
{
    if (name == QLatin1String(computation_parameter))
        return { { "unsteady", QT_TRANSLATE_NOOP("SolverParameters", "Unsteady") },
            { "steady", QT_TRANSLATE_NOOP("SolverParameters", "Steady profiles") } };
    return {};
}

ParameterKind parameter_kind(const QString& name)
{
    if (!parameter_choices(name).empty())
        return ParameterKind::Choice;
    if (name == QLatin1String("all_init_time") || name == QLatin1String("all_final_time"))
        return ParameterKind::Duration;
    // A new time step has to be named here as well as in the table. Left out, it would be of the
    // kind Text, which accepts anything and keeps a decimal comma.
    static const char* const steps[]
        = { "all_timestep", "orva_min_timestep", "orva_timestep_tra", "orva_timestep_bin" };
    for (const char* step : steps)
        if (name == QLatin1String(step))
            return ParameterKind::Seconds;
    return ParameterKind::Text;
}

std::optional<double> duration_seconds(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Without a colon the text is a plain number, so "5400" and "000:01:30:00" give the same
    // duration.
    if (!trimmed.contains(QLatin1Char(':')))
        return plain_seconds(trimmed);
    const QStringList fields = trimmed.split(QLatin1Char(':'));
    // The four fields are all required: "1:30" is refused, not guessed to be minutes or hours.
    // split keeps empty fields, so "0::30:00" passes this count and fails the pattern below.
    if (fields.size() != 4)
        return std::nullopt;
    // Spaces inside a field and decimals do not match. The limit of 12 digits keeps the sum far
    // from overflowing a double.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d{1,12}$"));
    static const double factors[4] = { 86400.0, 3600.0, 60.0, 1.0 };
    double seconds = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (!whole.match(fields[i]).hasMatch())
            return std::nullopt;
        // Fields are not limited to 23 or 59: "999:99:00:00" gives 999 * 86400 + 99 * 3600 =
        // 86670000. A sign counts for its own field only, so "-1:12:00:00" is -86400 + 43200 =
        // -43200.
        seconds += fields[i].toDouble() * factors[i];
    }
    return seconds;
}

QString parameter_text(const QString& name, const QString& text)
{
    // Text of another kind, or that is no number, is returned untouched, spaces included; refusing
    // it is left to parameter_refusal.
    if (parameter_kind(name) != ParameterKind::Seconds || !plain_seconds(text.trimmed()))
        return text;
    return text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<QString> parameter_refusal(const QString& name, const QString& text)
{
    // Only the message uses this shortened copy, so that a long paste cannot swell it; the checks
    // below read the full text.
    const QString shown = text.trimmed().left(40);
    switch (parameter_kind(name)) {
    case ParameterKind::Duration:
        if (duration_seconds(text))
            return std::nullopt;
        return QCoreApplication::translate("SolverParameters",
            "“%1” is not a duration: type days, hours, minutes and seconds as DDD:HH:MM:SS, such as 000:01:30:00 "
            "for an hour and a half")
            .arg(shown);
    case ParameterKind::Seconds:
        // Trimmed as in parameter_text, so that spaces around a number are no reason to refuse it.
        if (plain_seconds(text.trimmed()))
            return std::nullopt;
        return QCoreApplication::translate(
            "SolverParameters", "“%1” is not a number of seconds: type a number, such as 300.0")
            .arg(shown);
    case ParameterKind::Choice: {
        QStringList words;
        for (const ParameterChoice& choice : parameter_choices(name)) {
            // Compared exactly, without trimming: " steady" is refused, because the text would be
            // stored with its space.
            if (text == QLatin1String(choice.value))
                return std::nullopt;
            words << QCoreApplication::translate("SolverParameters", choice.label);
        }
        // Both texts go in through one call to arg, so a "%2" typed by the user is shown as it is
        // and not replaced by the list.
        return QCoreApplication::translate("SolverParameters", "“%1” is not one of the choices: %2")
            .arg(shown, words.join(QStringLiteral(", ")));
    }
    // Free text has no rule to break, so it is accepted even when empty.
    case ParameterKind::Text:
        break;
    }
    return std::nullopt;
}
