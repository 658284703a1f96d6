/*
 * Checks that guide lines are complete and alike across the enabled reaches, once the geometry
 * check of the base class has passed. One pass over the reaches looks for guide lines with gaps
 * and for sections without bank points, and compares each reach's complete guide lines with those
 * of the first reach. Findings are warnings, yet run still returns false for them. Since each call
 * to set replaces the one before, the last finding is the one shown.
 */
#include "core/checker/OrvaGeometryGuideLineChecker.h"

#include "core/geometry/ProfileXYZ.h"
#include "core/geometry/Reach.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include "core/tools/DecimalText.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Quotes each name, so the joined list in a message shows where one name ends and the next begins.
QStringList names_of(const Reach::GuideNames& names)
{
    QStringList list;
    for (const QString& name : names)
        list << quoted_name(name);
    return list;
}

}

OrvaGeometryGuideLineChecker::OrvaGeometryGuideLineChecker(const QString& version)
{
    _name = QCoreApplication::translate("Checker", "Orva geometry guide line checker");
    _description = QCoreApplication::translate(
        "Checker", "Check if exists geometry guide line is correctly defined for each reaches of the study");
    _solver = version;
}

bool OrvaGeometryGuideLineChecker::run(const Study* study)
{
    // On success the base class leaves the status at OK, and nothing below sets it again; on
    // failure its error stands and the guide lines are not computed.
    if (!StudyGeometryChecker::run(study))
        return false;
    bool ok = true;
    std::optional<std::pair<QString, Reach::GuideNames>> first;
    QString different;
    for (const RiverReachPtr& river_reach : study->river()->enable_edges()) {
        const ReachPtr& reach = river_reach->reach();
        const QString name = quoted_name(river_reach->name());
        const auto guides = reach->compute_guidelines();
        // The first half of the pair holds the guide lines that are complete, the second the ones
        // with gaps. When they cannot be computed, an empty set stands in, so the comparison
        // further down still has a value for this reach.
        const Reach::GuideNames complete = guides ? guides->first : Reach::GuideNames {};
        if (!guides || !guides->second.empty()) {
            const QString message = guides
                ? QCoreApplication::translate("Checker",
                    "Reach %1 has guide lines missing on some cross-sections (%2): name these points on every "
                    "cross-section of the reach, or on none, in the geometry editor")
                      .arg(name, names_of(guides->second).join(QStringLiteral(", ")))
                : QCoreApplication::translate("Checker",
                    "The guide lines of reach %1 cannot be computed: check the named points of its cross-sections in "
                    "the geometry editor")
                      .arg(name);
            set(checker::STATUS::WARNING, QStringLiteral("incomplete_guideline"), message);
            ok = false;
        }
        // Collects the KP of each section without its bank points, so that one message can give
        // both the first place and the count.
        std::vector<double> unbanked;
        for (const ProfileXYZPtr& profile : reach->profiles())
            if (!profile->has_standard_named_points())
                unbanked.push_back(profile->kp());
        if (!unbanked.empty()) {
            // The placeholders are numbered by argument, not by position in the text: %3, the
            // count, comes before %2, the KP of the first such section.
            const QString message = unbanked.size() == 1
                ? QCoreApplication::translate("Checker",
                    "Reach %1: the cross-section at KP %2 lacks the bank points named “rg” and “rd”: name them in the "
                    "cross-section editor")
                : QCoreApplication::translate("Checker",
                    "Reach %1: %3 cross-sections, the first at KP %2, lack the bank points named “rg” and “rd”: name "
                    "them in the cross-section editor");
            set(checker::STATUS::WARNING, QStringLiteral("no_standard_guileline_defined"),
                message.arg(name, decimal_text(unbanked.front()), QString::number(unbanked.size())));
            ok = false;
        }
        // The first enabled reach is the reference, even if its own guide lines are incomplete.
        // Only the first reach that differs is kept: if reaches A and B share a set while C and D
        // have others, the message names C against A.
        if (!first)
            first.emplace(name, complete);
        else if (complete != first->second && different.isEmpty())
            different = name;
    }
    // Runs after the loop, so a difference between reaches replaces any warning set for a single
    // reach.
    if (!different.isEmpty()) {
        set(checker::STATUS::WARNING, QStringLiteral("no_all_reaches_do_not_have_same_defined"),
            QCoreApplication::translate("Checker",
                "Reach %1 does not have the same guide lines as reach %2: give the cross-sections of every reach the "
                "same named points in the geometry editor")
                .arg(different, first->first));
        return false;
    }
    return ok;
}
