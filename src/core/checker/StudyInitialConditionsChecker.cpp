/*
 * Tests the initial condition rows of each enabled reach that has an entry: depth first, then KP
 * against the span of the cross-sections. The two tests are independent, so one row can give two
 * findings, and the loop goes on to the last row. A negative depth is an error; a KP off the reach
 * is a warning, as such a row is ignored.
 */
#include "core/checker/StudyInitialConditionsChecker.h"

#include "core/checker/ReachSections.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"

#include <QCoreApplication>

namespace {

using checker::STATUS;

// How far beyond its end sections a row still counts as on the reach, as
// the solver reads the rows.
constexpr double kp_margin = 0.01;

}

StudyInitialConditionsChecker::StudyInitialConditionsChecker()
{
    _name = QCoreApplication::translate("Checker", "Study initial conditions checker");
    _description = QCoreApplication::translate(
        "Checker", "Check that the initial conditions lie on their reach with depths of 0 or more");
    _modules = Modules::INITIAL_CONDITION;
    _reads = Modules::GEOMETRY;
}

bool StudyInitialConditionsChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    set_ok();
    InitialConditionsDict& conditions = *study->river()->initial_conditions();
    for (const RiverReachPtr& reach : study->river()->enable_edges()) {
        // Asking for a reach without rows would give it an entry.
        if (!conditions.contains(reach))
            continue;
        const QString name = quoted_name(reach->name());
        // No span, with fewer than two cross-sections or a KP that is no number, turns off the KP
        // test alone; depths are still checked.
        const auto span = kp_span(*reach->reach());
        const std::vector<InitialConditions::Row> rows = conditions.get(reach)->data();
        for (size_t r = 0; r < rows.size(); ++r) {
            const initial_conditions::Data& row = *rows[r];
            const QString number = QString::number(r + 1);
            if (row.height() < 0)
                note(STATUS::ERROR, QStringLiteral("negative_initial_depth"),
                    QCoreApplication::translate("Checker",
                        "Reach %1, initial condition row %2 (KP %3) has a depth of %4 m, below 0: correct the depth "
                        "in the initial conditions editor")
                        .arg(name, number, decimal_text(row.kp()), decimal_text(row.height())));
            // With a span of 0 to 100, KP 100.005 is accepted and 100.02 is warned about. The
            // negated form also catches a KP of NaN, which fails both comparisons.
            if (span && !(row.kp() >= span->first - kp_margin && row.kp() <= span->second + kp_margin))
                note(STATUS::WARNING, QStringLiteral("initial_condition_kp_outside_reach"),
                    QCoreApplication::translate("Checker",
                        "Reach %1, initial condition row %2 is at KP %3, outside the reach (KP %4 to %5), so it is "
                        "ignored: correct its KP in the initial conditions editor")
                        .arg(name, number, decimal_text(row.kp()), decimal_text(span->first),
                            decimal_text(span->second)));
        }
    }
    return is_ok();
}
