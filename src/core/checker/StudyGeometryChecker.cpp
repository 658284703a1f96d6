#include "core/checker/StudyGeometryChecker.h"

#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <QCoreApplication>
#include <cmath>

namespace {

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
    bool ok = true;
    for (const RiverReachPtr& reach : study->river()->enable_edges()) {
        if (reach->reach()->number_profiles() < 2) {
            set(checker::STATUS::ERROR, QStringLiteral("no_geometry_defined"));
            ok = false;
        }
    }
    if (!ok)
        return false;
    for (const RiverReachPtr& reach : study->river()->enable_edges()) {
        const auto& profiles = reach->reach()->profiles();
        for (size_t i = 0; i < profiles.size(); ++i) {
            if (!has_no_value(*profiles[i]))
                continue;
            const QString message = QCoreApplication::translate("Checker", "Reach %1, cross-section %2 has a coordinate or a KP that is no number: correct it in the geometry editor")
                                        .arg(QStringLiteral("“%1”").arg(reach->name()))
                                        .arg(i + 1);
            set(checker::STATUS::ERROR, QStringLiteral("no_value"));
            _message = message;
            return false;
        }
    }
    set(checker::STATUS::OK, QStringLiteral("ok"));
    return true;
}
