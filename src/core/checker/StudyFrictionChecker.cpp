/*
 * Runs two tests on each enabled reach: the coefficients its friction zones use, then whether each
 * cross-section lies in a zone. Bad coefficients are an error, noted once per zone. Uncovered
 * cross-sections are a warning, gathered into one message per reach. The two are independent, so a
 * zone with bad coefficients still covers its cross-sections.
 */
#include "core/checker/StudyFrictionChecker.h"

#include "core/geometry/Reach.h"
#include "core/model/friction/FrictionList.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

using checker::STATUS;

// The KP margin within which a zone's end still covers a cross-section,
// as the solver reads its files.
constexpr double kp_margin = 5e-4;

// The ends may be given in either order, and each is widened by the margin: a zone from 200 to 100
// covers KP 200.0004 but not 200.001. A zone without first coefficients covers nothing, whatever
// its end coefficients.
bool covers(const Friction& zone, double kp)
{
    // The export writes a zone only with its first coefficients.
    if (!zone.begin_strickler() || !std::isfinite(zone.begin_kp()) || !std::isfinite(zone.end_kp()))
        return false;
    return kp >= std::min(zone.begin_kp(), zone.end_kp()) - kp_margin
        && kp <= std::max(zone.begin_kp(), zone.end_kp()) + kp_margin;
}

// Written as > 0 so that NaN is refused too.
bool positive(const Stricklers& k) { return k.minor() > 0 && k.medium() > 0; }

}

StudyFrictionChecker::StudyFrictionChecker()
{
    _name = QCoreApplication::translate("Checker", "Study friction checker");
    _description = QCoreApplication::translate(
        "Checker", "Check that friction zones cover every reach with Strickler coefficients above 0");
    _modules = Modules::FRICTION;
    // The cross-sections' KPs come from the geometry, not from the friction data.
    _reads = Modules::GEOMETRY;
}

bool StudyFrictionChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    set_ok();
    for (const RiverReachPtr& reach : study->river()->enable_edges()) {
        const QString name = quoted_name(reach->name());
        const std::vector<FrictionPtr>& zones = reach->frictions()->frictions();
        for (size_t z = 0; z < zones.size(); ++z)
            for (const StricklersPtr& k : { zones[z]->begin_strickler(), zones[z]->end_strickler() })
                if (k && !positive(*k)) {
                    // The break below ends the pair of this zone, so if both ends are bad the
                    // first is named.
                    note(STATUS::ERROR, QStringLiteral("strickler_not_positive"),
                        QCoreApplication::translate("Checker",
                            "Reach %1, friction zone %2 uses the Strickler coefficients %3 (%4, %5), which must be "
                            "above 0: correct them in the Strickler editor")
                            .arg(name, QString::number(z + 1), quoted_name(k->name()), decimal_text(k->minor()),
                                decimal_text(k->medium())));
                    break;
                }
        std::vector<double> bare;
        for (const ProfileXYZPtr& profile : reach->reach()->profiles()) {
            const double kp = profile->kp();
            // A KP that is no number is left out, since covers() would refuse it and it would be
            // counted as uncovered. With no zones at all, none_of holds and each remaining KP is
            // gathered.
            if (std::isfinite(kp)
                && std::none_of(zones.begin(), zones.end(), [&](const FrictionPtr& zone) { return covers(*zone, kp); }))
                bare.push_back(kp);
        }
        if (bare.empty())
            continue;
        const QString message = bare.size() == 1
            ? QCoreApplication::translate("Checker",
                "Reach %1: the cross-section at KP %2 lies in no friction zone with Strickler coefficients, so its "
                "friction is not given: add or widen a friction zone in the friction editor")
                  .arg(name, decimal_text(bare.front()))
            : QCoreApplication::translate("Checker",
                "Reach %1: %3 cross-sections, the first at KP %2, lie in no friction zone with Strickler "
                "coefficients, so their friction is not given: add or widen a friction zone in the friction editor")
                  .arg(name, decimal_text(bare.front()), QString::number(bare.size()));
        note(STATUS::WARNING, QStringLiteral("kp_without_friction"), message);
    }
    return is_ok();
}
