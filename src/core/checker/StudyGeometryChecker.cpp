/*
 * Passes over the enabled reaches three times: enough cross-sections, then finite numbers, then
 * KPs in one direction. The last pass relies on the first two, as it takes the end profiles of a
 * reach and compares their KPs. The first pass names the short reaches together, while the other
 * two stop at the first bad cross-section. The status is set to ok only after all three.
 */
#include "core/checker/StudyGeometryChecker.h"

#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace {

// Infinite values count as no number too. A cross-section without points passes if its KP is
// finite.
bool has_no_value(const ProfileXYZ& profile)
{
    if (!std::isfinite(profile.kp()))
        return true;
    for (const PointXYZPtr& point : profile.points())
        if (!std::isfinite(point->x()) || !std::isfinite(point->y()) || !std::isfinite(point->z()))
            return true;
    return false;
}

}

StudyGeometryChecker::StudyGeometryChecker()
{
    _name = QCoreApplication::translate("Checker", "Study geometry checker");
    _description = QCoreApplication::translate("Checker", "Check if exists geometry for each reach of study");
    _modules = Modules::GEOMETRY;
}

bool StudyGeometryChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    QStringList bare;
    // Gathered over all the reaches before reporting, so that one run names each reach still to be
    // filled.
    for (const RiverReachPtr& reach : study->river()->enable_edges())
        if (reach->reach()->number_profiles() < 2)
            bare << quoted_name(reach->name());
    if (!bare.isEmpty()) {
        const QString message = bare.size() == 1 ? QCoreApplication::translate("Checker",
                                    "Reach %1 has fewer than two cross-sections: import an ST file or add "
                                    "cross-sections in the geometry editor")
                                                 : QCoreApplication::translate("Checker",
                                                     "Reaches %1 have fewer than two cross-sections each: import an ST "
                                                     "file or add cross-sections in the geometry editor");
        set(checker::STATUS::ERROR, QStringLiteral("no_geometry_defined"),
            message.arg(bare.join(QStringLiteral(", "))));
        return false;
    }
    for (const RiverReachPtr& reach : study->river()->enable_edges()) {
        const auto& profiles = reach->reach()->profiles();
        for (size_t i = 0; i < profiles.size(); ++i) {
            if (!has_no_value(*profiles[i]))
                continue;
            const QString message = QCoreApplication::translate("Checker",
                "Reach %1, cross-section %2 has a coordinate or a KP that is no number: correct it in the geometry "
                "editor")
                                        .arg(quoted_name(reach->name()), QString::number(i + 1));
            set(checker::STATUS::ERROR, QStringLiteral("no_value"), message);
            return false;
        }
    }
    // The KPs run one way along a reach, up or down: a section out of that
    // order (an ST file imported twice, a typing slip) would give the solver
    // intervals of no length or running back.
    for (const RiverReachPtr& reach : study->river()->enable_edges()) {
        const auto& profiles = reach->reach()->profiles();
        // The two ends set the direction for the whole reach; the first pass left no reach with
        // fewer than two profiles, so front() and back() exist. Equal ends count as rising.
        const double direction = profiles.back()->kp() < profiles.front()->kp() ? -1.0 : 1.0;
        for (size_t i = 1; i < profiles.size(); ++i) {
            // The product is positive when a step goes the reach's way; equal KPs give 0 and are
            // refused. For 300, 200, 250, 100 the direction is -1: the first step gives 100, the
            // second -50, so cross-section 3 is reported after cross-section 2.
            if ((profiles[i]->kp() - profiles[i - 1]->kp()) * direction > 0)
                continue;
            const QString message = QCoreApplication::translate("Checker",
                "Reach %1, cross-section %2 (KP %3) is out of the order of the KPs after cross-section %4 (KP %5): "
                "sort or correct the reach's cross-sections in the geometry editor")
                                        .arg(quoted_name(reach->name()), QString::number(i + 1),
                                            QString::number(profiles[i]->kp()), QString::number(i),
                                            QString::number(profiles[i - 1]->kp()));
            set(checker::STATUS::ERROR, QStringLiteral("kp_out_of_order"), message);
            return false;
        }
    }
    set_ok();
    return true;
}
