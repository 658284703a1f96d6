/*
 * Checks that boundary conditions stand where the Orva solver can use them, and that the ends of
 * the network have what they need. The run makes two passes: the first goes over the conditions,
 * reports misplaced ones and collects the nodes that are properly served; the second goes over the
 * enabled reaches and looks up their end nodes in those sets. An outlet without a condition is
 * accepted if the bed falls towards it, which the helpers decide by fitting a line through the
 * section beds.
 */
#include "core/checker/OrvaBoundaryConditionChecker.h"

#include "core/checker/ReachSections.h"
#include "core/geometry/Reach.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <QCoreApplication>
#include <cmath>
#include <set>

namespace {

using checker::STATUS;
using Place = BoundaryCondition::Place;

// An unknown code is returned as it is, so the message still names something.
QString long_name(const QString& code)
{
    for (const BoundaryCondition::Type& type : BoundaryCondition::types())
        if (type.code == code)
            return QCoreApplication::translate("BoundaryCondition", type.long_name);
    return code;
}

bool is_hydrograph(const QString& code) { return code == QLatin1String("TD") || code == QLatin1String("PC"); }

// The solver's fit of the bed over the sections from `from` on, by least
// squares along the distance: its fall per metre, 0 when it cannot tell.
// None when a section has no elevation.
std::optional<double> bed_fall(const Reach& reach, size_t from)
{
    const auto& profiles = reach.profiles();
    std::vector<double> position, bed;
    for (size_t i = from; i < profiles.size(); ++i) {
        // One section without an elevation voids the whole fit rather than being skipped.
        const std::optional<double> z = bed_of(*profiles[i]);
        if (!z)
            return std::nullopt;
        // Adds up absolute differences, so the distance grows downstream whether kp rises or falls
        // along the reach: kp 100, 90, 70 gives 0, 10, 30.
        position.push_back(i == from ? 0.0 : position.back() + std::fabs(profiles[i]->kp() - profiles[i - 1]->kp()));
        bed.push_back(*z);
    }
    const double count = double(position.size());
    double mean_x = 0.0, mean_z = 0.0;
    for (size_t i = 0; i < position.size(); ++i) {
        mean_x += position[i] / count;
        mean_z += bed[i] / count;
    }
    double covariance = 0.0, variance = 0.0;
    for (size_t i = 0; i < position.size(); ++i) {
        covariance += (position[i] - mean_x) * (bed[i] - mean_z);
        variance += (position[i] - mean_x) * (position[i] - mean_x);
    }
    // The slope of the fit is negated so that a falling bed is positive: beds of 10 and 9 at
    // distances 0 and 100 give covariance -50 and variance 5000, a fall of 0.01. Zero variance
    // means that all sections share one position.
    return variance > 0 ? -covariance / variance : 0.0;
}

// Whether the solver finds a falling bed for the normal depth at the end of
// `reach`: over its last ten sections, else over all of them. None when
// the geometry cannot tell (the geometry checks report that).
std::optional<bool> has_normal_depth(const Reach& reach)
{
    const size_t n = reach.profiles().size();
    if (n < 2)
        return std::nullopt;
    // With 25 sections the fit starts at index 15. The test on n also keeps the unsigned
    // subtraction from wrapping on short reaches.
    const std::optional<double> last = bed_fall(reach, n > 10 ? n - 10 : 0);
    if (!last)
        return std::nullopt;
    if (*last > 0)
        return true;
    // Reached when the end of the reach is flat or rises. With ten sections or fewer this repeats
    // the same fit and gives the same answer.
    const std::optional<double> whole = bed_fall(reach, 0);
    if (!whole)
        return std::nullopt;
    return *whole > 0;
}

}

OrvaBoundaryConditionChecker::OrvaBoundaryConditionChecker(const QString& version)
{
    _name = QCoreApplication::translate("Checker", "Orva boundary condition checker");
    _description = QCoreApplication::translate("Checker",
        "Check that every boundary condition stands at a node where the solver uses it, and that every upstream node "
        "and outlet has its condition");
    _solver = version;
    _modules = Modules::BOUNDARY_CONDITION;
    _reads = Modules::GEOMETRY;
}

bool OrvaBoundaryConditionChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    // Has to come before the first note, which can only raise the status from here.
    set_ok();
    const River& river = *study->river();
    const BoundaryConditionList& list = *river.boundary_condition();
    // Nodes with a usable hydrograph, and nodes with a usable level or rating curve.
    std::set<const Node*> fed, held;
    for (const QString& tab : BoundaryConditionList::_tabs_list()) {
        for (const BoundaryConditionPtr& condition : list.get_tab(tab)) {
            if (!condition->has_node())
                continue;
            const RiverNode& node = *condition->node();
            const Place place = BoundaryCondition::place_of(river, node);
            // The study checks warn of a condition on no enabled reach.
            if (place == Place::Off)
                continue;
            const QString& code = condition->bctype();
            if (!BoundaryCondition::applies_at(code, place)) {
                const QString message = is_hydrograph(code)
                    ? QCoreApplication::translate("Checker",
                        "Boundary condition %1 (%2) is attached to node %3, an outlet where no reach starts, so the "
                        "solver ignores it: a hydrograph enters the network only where a reach starts; attach it to "
                        "an upstream or internal node in the boundary condition editor")
                    : QCoreApplication::translate("Checker",
                        "Boundary condition %1 (%2) is attached to node %3, which is not an outlet, so the solver "
                        "ignores it and computes the outlet with normal depth instead: a level or a rating curve "
                        "applies only where the water leaves the network; attach it to an outlet node in the "
                        "boundary condition editor");
                note(STATUS::ERROR, QStringLiteral("boundary_condition_misplaced"),
                    message.arg(quoted_name(condition->name()), long_name(code), quoted_name(node.name())));
                // A misplaced condition does not count as serving its node, so the second pass may
                // find that node lacking too; the error noted here still stands over that warning.
                continue;
            }
            if (is_hydrograph(code))
                fed.insert(&node);
            else if (code == QLatin1String("TZ") || code == QLatin1String("ZD"))
                held.insert(&node);
        }
    }
    // Several reaches can share an end node; this set keeps it from being handled twice. In both
    // tests below the insertion comes last, so only nodes that lack a condition enter.
    std::set<const Node*> seen;
    for (const RiverReachPtr& reach : river.enable_edges()) {
        const Node* up = reach->node1().get();
        if (river.is_upstream_node(*up) && !fed.count(up) && seen.insert(up).second)
            note(STATUS::WARNING, QStringLiteral("no_upstream_hydrograph"),
                QCoreApplication::translate("Checker",
                    "Upstream node %1 has no hydrograph, so no discharge enters reach %2 there: attach a Q(t) "
                    "condition to the node in the boundary condition editor")
                    .arg(quoted_name(up->name()), quoted_name(reach->name())));
        const Node* down = reach->node2().get();
        if (!river.is_downstream_node(*down) || held.count(down) || !seen.insert(down).second)
            continue;
        // When the geometry cannot tell, the outlet is taken as fine here, so missing elevations
        // do not also raise a boundary condition warning.
        if (has_normal_depth(*reach->reach()).value_or(true))
            continue;
        note(STATUS::WARNING, QStringLiteral("no_downstream_condition"),
            QCoreApplication::translate("Checker",
                "Outlet node %1 has no level and no rating curve, and the bed of reach %2 does not fall towards it, "
                "so the solver cannot use normal depth there and falls back on critical depth: attach a Z(t) or "
                "Q(Z) condition to the node in the boundary condition editor")
                .arg(quoted_name(down->name()), quoted_name(reach->name())));
    }
    // Warnings make this false as well as errors.
    return is_ok();
}
