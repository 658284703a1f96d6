/*
 * Goes through the boundary conditions tab by tab and tests each in a fixed order: attachment to a
 * node, an enabled reach at that node, a type whose table is understood, the number of rows, then
 * their order. A failure that makes the later tests pointless moves on to the next condition,
 * while a single row is noted and the tests go on. Time series are read in typed order, rating
 * curves after sorting by level. The findings gather through note(), and the result is the status
 * at the end.
 */
#include "core/checker/StudyBoundaryConditionChecker.h"

#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

using checker::STATUS;

// The types whose first column is a time, and whose rows must therefore not run back. ZD is left
// out because its first column is a level.
bool is_time_series(const QString& code)
{
    return code == QLatin1String("TD") || code == QLatin1String("PC") || code == QLatin1String("TZ")
        || code == QLatin1String("SL");
}

}

StudyBoundaryConditionChecker::StudyBoundaryConditionChecker()
{
    _name = QCoreApplication::translate("Checker", "Study boundary condition checker");
    _description = QCoreApplication::translate(
        "Checker", "Check that every boundary condition is attached to a node and holds a usable table");
    _modules = Modules::BOUNDARY_CONDITION;
}

bool StudyBoundaryConditionChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    set_ok();
    const River& river = *study->river();
    const BoundaryConditionList& list = *river.boundary_condition();
    for (const QString& tab : BoundaryConditionList::_tabs_list()) {
        for (const BoundaryConditionPtr& condition : list.get_tab(tab)) {
            const QString name = quoted_name(condition->name());
            // This comes before node() is dereferenced below for its name.
            if (!condition->has_node()) {
                note(STATUS::WARNING, QStringLiteral("boundary_condition_ignored"),
                    QCoreApplication::translate("Checker",
                        "Boundary condition %1 is attached to no node, so it is ignored: attach it to a node in the "
                        "boundary condition editor, or delete it")
                        .arg(name));
                continue;
            }
            const QString node = quoted_name(condition->node()->name());
            if (!river.is_enable_node(*condition->node())) {
                note(STATUS::WARNING, QStringLiteral("boundary_condition_ignored"),
                    QCoreApplication::translate("Checker",
                        "Boundary condition %1 is attached to node %2, which no enabled reach touches, so it is "
                        "ignored: attach it to another node in the boundary condition editor, or enable a reach "
                        "there")
                        .arg(name, node));
                continue;
            }
            const QString& code = condition->bctype();
            const bool rating = code == QLatin1String("ZD");
            // Other types have no table rules here, so they pass once their node is touched by an
            // enabled reach.
            if (!rating && !is_time_series(code))
                continue;
            const std::vector<ValueTable::Row> rows = condition->data();
            // A sediment inflow without rows is the solver's default one.
            if (rows.empty() && code != QLatin1String("SL")) {
                note(STATUS::ERROR, QStringLiteral("empty_series"),
                    QCoreApplication::translate("Checker",
                        "Boundary condition %1 at node %2 has no rows: give it at least two rows in the boundary "
                        "condition editor")
                        .arg(name, node));
                continue;
            }
            // A single row passes the order tests below, which start at the second row; so does an
            // SL without rows.
            if (rows.size() == 1)
                note(STATUS::WARNING, QStringLiteral("single_row_series"),
                    QCoreApplication::translate("Checker",
                        "Boundary condition %1 at node %2 has a single row, so its value holds for the whole run: "
                        "give it at least two rows in the boundary condition editor")
                        .arg(name, node));
            if (!rating) {
                // Equal times are a step, which the solver takes; earlier ones it refuses.
                for (size_t r = 1; r < rows.size(); ++r)
                    if (rows[r].first.toDouble() < rows[r - 1].first.toDouble()) {
                        // The index r is the later row counted from 0, hence r + 1 and r as row
                        // numbers: times 0, 60, 30 stop at r = 2 and report row 3 as coming before
                        // row 2. The break leaves later pairs unreported.
                        note(STATUS::ERROR, QStringLiteral("times_not_increasing"),
                            QCoreApplication::translate("Checker",
                                "Boundary condition %1 at node %2: the time of row %3 comes before that of row %4: "
                                "sort or correct the rows in the boundary condition editor")
                                .arg(name, node, QString::number(r + 1), QString::number(r)));
                        break;
                    }
                continue;
            }
            // The solver takes the rows by level, in whatever order they are typed.
            std::vector<std::pair<double, double>> curve;
            for (const ValueTable::Row& row : rows)
                curve.emplace_back(row.first.toDouble(), row.second.toDouble());
            // Pairs sort by level and then by discharge, so rows sharing a level never count as a
            // fall: (2, 10), (1, 5), (2, 8) becomes (1, 5), (2, 8), (2, 10) and passes.
            std::sort(curve.begin(), curve.end());
            for (size_t r = 1; r < curve.size(); ++r)
                if (curve[r].second < curve[r - 1].second) {
                    // Equal discharges pass; (1, 5) followed by (2, 4) is reported as a fall from
                    // 5 to 4 while the level rises from 1 to 2.
                    note(STATUS::ERROR, QStringLiteral("rating_curve_not_increasing"),
                        QCoreApplication::translate("Checker",
                            "Boundary condition %1 at node %2 is a rating curve whose discharge falls from %3 to %4 "
                            "as the level rises from %5 to %6: correct its rows in the boundary condition editor")
                            .arg(name, node, decimal_text(curve[r - 1].second), decimal_text(curve[r].second),
                                decimal_text(curve[r - 1].first), decimal_text(curve[r].first)));
                    break;
                }
        }
    }
    return is_ok();
}
