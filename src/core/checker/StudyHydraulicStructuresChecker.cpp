/*
 * Places each hydraulic structure on its reach by KP, then compares the crests of its parts with
 * the bed there. A structure with no reach, on a disabled reach, or without a KP is passed over.
 * The KP range is tested first because bed_at() needs a KP inside the reach, and a span from
 * kp_span() means the two cross-sections it reads exist. Each structure gets at most one finding,
 * either its KP or its first part with a low crest.
 */
#include "core/checker/StudyHydraulicStructuresChecker.h"

#include "core/checker/ReachSections.h"
#include "core/geometry/Reach.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

using checker::STATUS;

// Absorbs rounding in KPs and elevations alike, so a crest level with the bed passes.
constexpr double tolerance = 1e-6;

// Takes the first parameter of that name. No value means the part has no such parameter, which
// differs from a value of 0.
std::optional<double> parameter(const BasicHS& basic, const char* name)
{
    for (const BHSValuePtr& value : basic.parameters())
        if (value->name() == QLatin1String(name))
            return value->value().toDouble();
    return std::nullopt;
}

// An opening of no width (nor sloping sides) or silted up lets no water
// through whatever its crest, and is left alone as the solver leaves it.
bool is_closed(const BasicHS& basic)
{
    // The condition tests that a diameter exists, so a diameter of 0 still enters the branch. A
    // 0.8 opening silted to 0.8 is closed, to 0.5 open.
    if (const auto diameter = parameter(basic, "diameter"))
        return *diameter == 0 || parameter(basic, "siltation_height").value_or(0.0) >= *diameter;
    // Missing parameters count as 0 here, so a part with neither is taken as closed.
    return parameter(basic, "width").value_or(0.0) == 0 && parameter(basic, "half-angle_tangent").value_or(0.0) == 0;
}

// The lower bed of the two cross-sections around `kp`, which lies within
// the reach; none when one has no elevation.
std::optional<double> bed_at(const Reach& reach, double kp)
{
    const auto& profiles = reach.profiles();
    const double direction = profiles.back()->kp() < profiles.front()->kp() ? -1.0 : 1.0;
    size_t i = 0;
    // Ends with kp between sections i and i + 1, or on the last pair. For KPs 0, 100, 200 and kp
    // 150 it steps once and takes 100 and 200; for 200, 100, 0 it stays on 200 and 100.
    while (i + 2 < profiles.size() && (kp - profiles[i + 1]->kp()) * direction >= -tolerance)
        ++i;
    const auto a = bed_of(*profiles[i]);
    const auto b = bed_of(*profiles[i + 1]);
    if (!a || !b)
        return std::nullopt;
    return std::min(*a, *b);
}

}

StudyHydraulicStructuresChecker::StudyHydraulicStructuresChecker()
{
    _name = QCoreApplication::translate("Checker", "Study hydraulic structures checker");
    _description = QCoreApplication::translate(
        "Checker", "Check that every hydraulic structure lies on its reach with its crest above the bed");
    _modules = Modules::HYDRAULIC_STRUCTURES;
    _reads = Modules::GEOMETRY;
}

bool StudyHydraulicStructuresChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    set_ok();
    for (const HydraulicStructurePtr& structure : study->river()->hydraulic_structures()->lst()) {
        const RiverReachPtr& reach = structure->input_reach();
        if (!reach || !reach->is_enable() || !structure->input_kp())
            continue;
        const auto span = kp_span(*reach->reach());
        // A reach without two cross-sections fails the geometry checks.
        if (!span)
            continue;
        const double kp = *structure->input_kp();
        const QString name = quoted_name(structure->name());
        // Written as a negated range so that a KP of NaN is reported as outside.
        if (!(kp >= span->first - tolerance && kp <= span->second + tolerance)) {
            note(STATUS::ERROR, QStringLiteral("structure_kp_outside_reach"),
                QCoreApplication::translate("Checker",
                    "Hydraulic structure %1 is at KP %2, outside reach %3 (KP %4 to %5): correct its KP in the "
                    "hydraulic structures editor")
                    .arg(name, decimal_text(kp), quoted_name(reach->name()), decimal_text(span->first),
                        decimal_text(span->second)));
            continue;
        }
        const std::optional<double> bed = bed_at(*reach->reach(), kp);
        if (!bed)
            continue;
        for (const BasicHSPtr& basic : structure->basic_structures()) {
            const std::optional<double> crest = parameter(*basic, "elevation");
            if (!crest || *crest >= *bed - tolerance || is_closed(*basic))
                continue;
            note(STATUS::ERROR, QStringLiteral("crest_below_bed"),
                QCoreApplication::translate("Checker",
                    "Hydraulic structure %1, part %2 has its crest at %3 m, below the bed of reach %4 there (%5 m): "
                    "raise the crest in the hydraulic structures editor")
                    .arg(name, quoted_name(basic->name()), decimal_text(*crest), quoted_name(reach->name()),
                        decimal_text(*bed)));
            break;
        }
    }
    return is_ok();
}
