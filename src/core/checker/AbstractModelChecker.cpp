/*
 * Holds the status, summary and message that checkers derived from this class report, and the
 * guard they call first. A caller enters through _run, which opens its own copy of a saved study
 * and passes it to the virtual run; run then records its verdict through set.
 */
#include "core/checker/AbstractModelChecker.h"

#include "core/model/study/Study.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"

void AbstractModelChecker::reset() { set(checker::STATUS::UNKNOWN, QStringLiteral("Unknown")); }

bool AbstractModelChecker::run(const Study*) { throw NotImplementedMethodeError::of(*this, QStringLiteral("run")); }

bool AbstractModelChecker::_run(const Study& study)
{
    const auto& file = study.filename();
    if (!file || file->isEmpty())
        return run(&study);
    std::unique_ptr<Study> copy;
    try {
        copy = Study::open(*file);
    } catch (const std::exception& error) {
        // A check never raises: a file that does not open is no valid study.
        logger_exception(error);
    }
    // When opening failed, copy is still null here, and it is check_study inside run that turns
    // the null into "invalid_study".
    return run(copy.get());
}

void AbstractModelChecker::set(checker::STATUS status, const QString& summary)
{
    _status = status;
    _summary = summary;
    // Drops the message of the previous verdict, so an old explanation never stands beside a new
    // summary.
    _message.clear();
}

bool AbstractModelChecker::check_study(const Study* study)
{
    if (!study) {
        set(checker::STATUS::ERROR, QStringLiteral("invalid_study"));
        return false;
    }
    if (!study->river()) {
        set(checker::STATUS::ERROR, QStringLiteral("no_river_found"));
        return false;
    }
    if (study->river()->enable_edges().empty()) {
        set(checker::STATUS::ERROR, QStringLiteral("no_reach_defined"));
        return false;
    }
    return true;
}
