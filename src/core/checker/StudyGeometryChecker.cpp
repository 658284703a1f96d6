#include "core/checker/StudyGeometryChecker.h"

#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <QCoreApplication>
#include <QStringList>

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
    for (const RiverReachPtr& reach : study->river()->enable_edges())
        if (reach->reach()->number_profiles() < 2)
            bare << quoted_name(reach->name());
    if (bare.isEmpty()) {
        set_ok();
        return true;
    }
    const QString message = bare.size() == 1
        ? QCoreApplication::translate("Checker", "Reach %1 has fewer than two cross-sections: import an ST file or add cross-sections in the geometry editor")
        : QCoreApplication::translate("Checker", "Reaches %1 have fewer than two cross-sections each: import an ST file or add cross-sections in the geometry editor");
    set(checker::STATUS::ERROR, QStringLiteral("no_geometry_defined"), message.arg(bare.join(QStringLiteral(", "))));
    return false;
}
