/*
 * Holds the state and the shared steps of the study checks. A derived check overrides run, begins
 * with check_study, calls set_ok and then reports findings through note, which ends in set, where
 * the outcome is stored and logged. The _run entry chooses which study object the check sees.
 */
#include "core/checker/AbstractModelChecker.h"

#include "core/model/study/Study.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>

QString quoted_name(const QString& name) { return QCoreApplication::translate("Checker", "“%1”").arg(name); }

QString AbstractModelChecker::not_run_message() { return QCoreApplication::translate("Checker", "Not checked yet"); }

void AbstractModelChecker::reset() { set(checker::STATUS::UNKNOWN, QStringLiteral("Unknown"), not_run_message()); }

bool AbstractModelChecker::run(const Study*) { throw NotImplementedMethodeError::of(*this, QStringLiteral("run")); }

bool AbstractModelChecker::_run(const Study& study)
{
    const auto& file = study.filename();
    if (!file || file->isEmpty())
        return run(&study);
    // Stays null when opening throws, so every run must accept a null study; check_study turns
    // that into an error. The copy lives until run returns, so a check must not keep pointers into
    // it.
    std::unique_ptr<Study> copy;
    try {
        copy = Study::open(*file);
    } catch (const std::exception& error) {
        // A check never raises: a file that does not open is no valid study.
        logger_exception(error);
    }
    return run(copy.get());
}

void AbstractModelChecker::set(checker::STATUS status, const QString& summary, const QString& message)
{
    _status = status;
    _summary = summary;
    _message = message;
    if (status == checker::STATUS::ERROR || status == checker::STATUS::WARNING)
        logger::info(QStringLiteral("CHECKER: %1: %2 %3: %4").arg(_name, status.name(), summary, message));
}

void AbstractModelChecker::set_ok()
{
    set(checker::STATUS::OK, QStringLiteral("ok"), QCoreApplication::translate("Checker", "No problem found"));
}

void AbstractModelChecker::note(checker::STATUS status, const QString& summary, const QString& message)
{
    // The strict comparison keeps the first of equal findings, and a status left from before would
    // hide lesser ones, hence the set_ok beforehand.
    if (status.value() > _status.value())
        set(status, summary, message);
}

// The order matters: each test makes the pointer used by the next one valid.
bool AbstractModelChecker::check_study(const Study* study)
{
    if (!study) {
        set(checker::STATUS::ERROR, QStringLiteral("invalid_study"),
            QCoreApplication::translate("Checker", "The study file cannot be read: save the study, then run the checks again"));
        return false;
    }
    if (!study->river()) {
        set(checker::STATUS::ERROR, QStringLiteral("no_river_found"),
            QCoreApplication::translate("Checker", "The study has no river network: draw one in the network editor"));
        return false;
    }
    if (study->river()->enable_edges().empty()) {
        set(checker::STATUS::ERROR, QStringLiteral("no_reach_defined"),
            QCoreApplication::translate("Checker", "The network has no enabled reach: add a reach in the network editor, or enable one"));
        return false;
    }
    return true;
}
