#pragma once

#include "core/checker/AbstractModelChecker.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <optional>

class Study;

// Runs the checks of a check list once, in order. With a study file each
// check runs on its own copy read from that file, so the worker may live in
// a thread of its own; without one it checks the live study and must run
// in the GUI thread.
class CheckListWorker : public QObject {
    Q_OBJECT
public:
    CheckListWorker(Checkers checkers, std::optional<QString> path, const Study* live);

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
    std::optional<QString> _path;
    const Study* _live;
    std::atomic<bool> _stop { false };
};
