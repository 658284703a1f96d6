/*
 * Writes the snapshot to disk, opens it as a separate Study and runs the checks on it one after
 * another, reporting each by signals. When there is no snapshot, or it cannot be written or
 * opened, the checks still run, with a null study.
 */
#include "gui/checklist/CheckListWorker.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"

CheckListWorker::CheckListWorker(Checkers checkers, std::shared_ptr<StudySave> snapshot)
    : _checkers(std::move(checkers))
    , _snapshot(std::move(snapshot))
{
}

void CheckListWorker::process()
{
    emit message(QStringLiteral("start"));
    std::unique_ptr<Study> copy;
    if (_snapshot && _snapshot->write()) {
        try {
            copy = Study::open(_snapshot->path());
        } catch (const std::exception& error) {
            // No valid study: each check says so itself.
            logger_exception(error);
        }
    } else if (_snapshot) {
        logger::error(
            QStringLiteral("Check list: the copy of the study was not written: %1").arg(_snapshot->failure()));
    }
    for (int i = 0; i < int(_checkers.size()); ++i) {
        // A stopped run returns without "end", so the window does not take it for complete.
        if (_stop)
            return;
        const CheckerPtr& check = _checkers[i];
        emit message(check->name());
        check->run(copy.get());
        emit checked(i, check->status().value(), check->summary(), check->message());
        emit message(QStringLiteral("progress"));
    }
    emit message(QStringLiteral("end"));
}
