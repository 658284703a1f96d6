#pragma once

#include "core/checker/CheckerStatus.h"
#include "core/tools/Modules.h"

#include <QString>
#include <memory>
#include <vector>

class Study;

// A check of the study before a run: after `run`, a status and a short
// summary code.
class AbstractModelChecker {
public:
    AbstractModelChecker() = default;
    virtual ~AbstractModelChecker() = default;

    const QString& name() const { return _name; }
    const QString& description() const { return _description; }
    const QString& summary() const { return _summary; }
    // What is wrong, where and what to do, for the checks that say more
    // than their summary code; empty otherwise.
    const QString& message() const { return _message; }
    const QString& solver() const { return _solver; }
    Modules modules() const { return _modules; }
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
    void set(checker::STATUS status, const QString& summary);

    QString _name;
    QString _description;
    QString _solver = QStringLiteral("study");
    Modules _modules = Modules::NONE;
    checker::STATUS _status = checker::STATUS::UNKNOWN;
    QString _summary = QStringLiteral("Unknown");
    QString _message;
};

using CheckerPtr = std::shared_ptr<AbstractModelChecker>;
using Checkers = std::vector<CheckerPtr>;
