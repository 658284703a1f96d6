#pragma once

#include "core/checker/CheckerStatus.h"
#include "core/tools/Modules.h"

#include <QString>
#include <memory>
#include <vector>

class Study;

// A check of the study before a run: after `run`, a status, a short
// summary code (for the log and tool tips) and a message in the user's
// language that says what is wrong, where, and what to do about it.
class AbstractModelChecker {
public:
    AbstractModelChecker() = default;
    virtual ~AbstractModelChecker() = default;

    const QString& name() const { return _name; }
    const QString& description() const { return _description; }
    const QString& summary() const { return _summary; }
    const QString& message() const { return _message; }
    const QString& solver() const { return _solver; }
    Modules modules() const { return _modules; }
    // Every area whose change can change this check's outcome: its own, the
    // network every check walks, and what else it reads.
    Modules inputs() const { return _modules | Modules::NETWORK | _reads; }
    checker::STATUS status() const { return _status; }

    bool is_unknown() const { return _status == checker::STATUS::UNKNOWN; }
    bool is_ok() const { return _status == checker::STATUS::OK; }
    bool is_warning() const { return _status == checker::STATUS::WARNING; }
    bool is_error() const { return _status == checker::STATUS::ERROR; }
    void reset();

    // True when the study passes; sets status and summary.
    virtual bool run(const Study* study);
    // Runs on a copy opened from the study's file, so a worker thread has a
    // connection of its own; a study without a file is checked as it is, a
    // file that does not open gives "invalid_study".
    bool _run(const Study& study);

protected:
    // The beginning every check shares: a study with a river and at least
    // one enabled reach. False (with the error set) otherwise.
    bool check_study(const Study* study);
    // A warning or an error is logged with its code and message.
    void set(checker::STATUS status, const QString& summary, const QString& message);
    void set_ok();
    // After set_ok(), for checks that look at everything before telling:
    // the first finding of the worst status met stands, an error before
    // any warning.
    void note(checker::STATUS status, const QString& summary, const QString& message);

    QString _name;
    QString _description;
    QString _solver = QStringLiteral("study");
    Modules _modules = Modules::NONE;
    // The areas it reads besides its own and the network.
    Modules _reads = Modules::NONE;
    checker::STATUS _status = checker::STATUS::UNKNOWN;
    QString _summary = QStringLiteral("Unknown");
    QString _message = not_run_message();

private:
    static QString not_run_message();
};

// “name”, as every message quotes a reach or a node.
QString quoted_name(const QString& name);

using CheckerPtr = std::shared_ptr<AbstractModelChecker>;
using Checkers = std::vector<CheckerPtr>;
