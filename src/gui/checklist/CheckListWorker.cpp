/*
 * Runs the checks one after the other and reports each by signals, first its name, then its
 * result, then "progress". A stop request ends the loop without "end".
 */
#include "gui/checklist/CheckListWorker.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"

CheckListWorker::CheckListWorker(Checkers checkers, std::optional<QString> path, const Study* live)
    : _checkers(std::move(checkers))
    , _path(std::move(path))
    , _live(live)
{
}

void CheckListWorker::process()
{
    emit message(QStringLiteral("start"));
    for (int i = 0; i < int(_checkers.size()); ++i) {
        if (_stop)
            return;
        const CheckerPtr& check = _checkers[i];
        emit message(check->name());
        if (_path) {
            std::unique_ptr<Study> copy;
            try {
                copy = Study::open(*_path);
            } catch (const std::exception& error) {
                // No valid study: the check says so itself.
                logger_exception(error);
            }
            // The pointer is null when the file could not be opened.
            check->run(copy.get());
        } else {
            check->run(_live);
        }
        // Sent before "progress", because the window redraws its table on that message and needs
        // the new row by then.
        emit checked(i, check->status().value(), check->summary(), check->message());
        emit message(QStringLiteral("progress"));
    }
    emit message(QStringLiteral("end"));
}
