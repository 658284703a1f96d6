/*
 * Walks the cross-sections of the enabled reaches and notes an error for a sediment layer thinner
 * than 0 or with a d50 that is not above 0. A cross-section hands its own layer set, then those
 * its points carry, to one local function, which examines a set only the first time it comes. The
 * status is set to ok before the walk, and what is_ok says after it is the result.
 */
#include "core/checker/StudySedimentLayersChecker.h"

#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"

#include <QCoreApplication>
#include <set>

namespace {

using checker::STATUS;

}

StudySedimentLayersChecker::StudySedimentLayersChecker()
{
    _name = QCoreApplication::translate("Checker", "Study sediment layers checker");
    _description = QCoreApplication::translate(
        "Checker", "Check that the sediment layers of the cross-sections have a thickness and a grain size");
    _modules = Modules::SEDIMENT_LAYER;
    _reads = Modules::GEOMETRY;
}

bool StudySedimentLayersChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    set_ok();
    // Each set once, in the order the reaches meet them.
    std::set<const SedimentLayer*> seen;
    // A set shared by forty cross-sections is judged once, so its messages name the reach and KP
    // where the walk first met it.
    const auto check_set = [&](const SedimentLayerPtr& set, const QString& reach, double kp) {
        if (!set || !seen.insert(set.get()).second)
            return;
        const auto layers = set->layers();
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const QString where = QCoreApplication::translate("Checker",
                "Sediment layer set %1 (used by reach %2 at KP %3), layer %4")
                                      .arg(quoted_name(set->name()), quoted_name(reach), decimal_text(kp),
                                          QString::number(i + 1));
            if (layers[i]->height() < 0)
                note(STATUS::ERROR, QStringLiteral("sediment_layer_negative_height"),
                    QCoreApplication::translate("Checker",
                        "%1 is %2 m thick, below 0, which the solver refuses: correct it in the sediment layers editor")
                        .arg(where, decimal_text(layers[i]->height())));
            // Written as a negation so that a NaN d50 is refused too: a test for 0 or less would
            // let it through.
            if (!(layers[i]->d50() > 0))
                note(STATUS::ERROR, QStringLiteral("sediment_layer_without_grain"),
                    QCoreApplication::translate("Checker",
                        "%1 has a d50 of %2 m, and the solver needs a grain size above 0: give it in the sediment "
                        "layers editor")
                        .arg(where, decimal_text(layers[i]->d50())));
        }
    };
    for (const RiverReachPtr& reach : study->river()->enable_edges())
        for (const ProfileXYZPtr& profile : reach->reach()->profiles()) {
            check_set(profile->sl(), reach->name(), profile->kp());
            // A point that follows its cross-section has no layer set of its own, and the null is
            // skipped.
            for (const PointXYZPtr& point : profile->points())
                check_set(point->own_sl(), reach->name(), profile->kp());
        }
    return is_ok();
}
