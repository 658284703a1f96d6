#include "core/checker/OrvaGeometryGuideLineChecker.h"

#include "core/geometry/ProfileXYZ.h"
#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <QCoreApplication>

OrvaGeometryGuideLineChecker::OrvaGeometryGuideLineChecker(const QString& version)
{
    _name = QCoreApplication::translate("Checker", "Orva geometry guide line checker");
    _description = QCoreApplication::translate(
        "Checker", "Check if exists geometry guide line is correctly defined for each reaches of the study");
    _solver = version;
}

bool OrvaGeometryGuideLineChecker::run(const Study* study)
{
    if (!StudyGeometryChecker::run(study))
        return false;
    bool ok = true;
    std::optional<Reach::GuideNames> first_complete;
    bool same_everywhere = true;
    for (const RiverReachPtr& river_reach : study->river()->enable_edges()) {
        const ReachPtr& reach = river_reach->reach();
        const auto guides = reach->compute_guidelines();
        const Reach::GuideNames complete = guides ? guides->first : Reach::GuideNames {};
        if (!guides || !guides->second.empty()) {
            set(checker::STATUS::WARNING, QStringLiteral("incomplete_guideline"));
            ok = false;
        }
        for (const ProfileXYZPtr& profile : reach->profiles()) {
            if (!profile->has_standard_named_points()) {
                set(checker::STATUS::WARNING, QStringLiteral("no_standard_guileline_defined"));
                ok = false;
            }
        }
        if (!first_complete)
            first_complete = complete;
        else if (complete != *first_complete)
            same_everywhere = false;
    }
    if (!same_everywhere) {
        set(checker::STATUS::WARNING, QStringLiteral("no_all_reaches_do_not_have_same_defined"));
        return false;
    }
    return ok;
}
