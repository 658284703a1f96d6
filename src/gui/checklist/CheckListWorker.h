#pragma once

#include "core/checker/AbstractModelChecker.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class StudySave;

// Runs the checks of a check list once, in order, on a copy of the study as
// it was in memory when the list opened (unsaved edits included: what the
// run will export). The copy is written and read in the worker's own
// thread, so the study being edited is never touched.
class CheckListWorker : public QObject {
    Q_OBJECT
public:
    CheckListWorker(Checkers checkers, std::shared_ptr<StudySave> snapshot);

    void process();
    // Honoured between two checks.
    void stop() { _stop = true; }

signals:
    // "start", a check's name, "progress", "end".
    void message(const QString& text);
    // The outcome of the check at that index, for the window's own rows.
    void checked(int index, int status, const QString& summary, const QString& message);

private:
    Checkers _checkers;
    std::shared_ptr<StudySave> _snapshot;
    std::atomic<bool> _stop { false };
};
