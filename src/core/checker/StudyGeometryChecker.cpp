#include "core/checker/StudyGeometryChecker.h"

#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <QCoreApplication>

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
    if (ok)
        set(checker::STATUS::OK, QStringLiteral("ok"));
    return ok;
}
