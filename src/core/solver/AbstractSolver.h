#pragma once

#include "core/checker/AbstractModelChecker.h"
#include "core/solver/OutputQueue.h"
#include "core/solver/ParameterTable.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QProcess;
class Results;
class SolverMessages;
class Study;

// A solver the user declared: a named external program that the study is
// exported for and then run on.
class AbstractSolver {
public:
    enum class STATUS { NOT_LAUNCHED = -1, STOPED = 0, RUNNING = 1, PAUSED = 5 };

    explicit AbstractSolver(const QString& name);
    virtual ~AbstractSolver();
    AbstractSolver(const AbstractSolver&) = delete;
    AbstractSolver& operator=(const AbstractSolver&) = delete;

    // "<name> : <type> : <description>".
    QString to_string() const;
    // "name", "description" or "type"; nothing for any other key.
    QVariant get(const QString& key) const;

    static ParameterDefaults default_parameters();
    // The checks this solver type adds to the study's: none here.
    static Checkers checkers() { return {}; }

    const QString& type() const { return _type; }
    const QString& name() const { return _name; }
    void set_name(const QString& name) { _name = name; }
    const QString& description() const { return _description; }
    void set_description(const QString& description) { _description = description; }
    STATUS status() const { return _status; }
    void set_status(STATUS status) { _status = status; }
    bool is_running() const { return _status == STATUS::RUNNING; }
    bool is_paused() const { return _status == STATUS::PAUSED; }
    bool is_stoped() const { return _status == STATUS::STOPED; }
    void has_results_loaded() { _status = STATUS::NOT_LAUNCHED; }

    Study* study() const { return _study; }
    // The study's names for the codes of the files that the last export
    // wrote; none before an export, after a failed one and for a type whose
    // files name nothing.
    const std::shared_ptr<const SolverMessages>& message_names() const { return _message_names; }

    // Writes the solver's input into `directory`; false when it could not.
    virtual bool export_(Study& study, const QString& directory, OutputQueue* queue);
    // A reading of the result files in `directory` under the base `name`
    // (the type's own when empty); GRA files are read when `with_gra` says
    // so, or else when the type does by default. The base reads nothing.
    virtual std::shared_ptr<Results> results(Study& study, const QString& directory, OutputQueue* queue = nullptr,
        const QString& name = QString(), std::optional<bool> with_gra = std::nullopt);
    virtual void run(Study* study, QProcess* process = nullptr, std::shared_ptr<OutputQueue> output_queue = nullptr);
    virtual bool kill();
    virtual bool start(Study* study, QProcess* process = nullptr);
    virtual bool pause();
    virtual bool stop();

protected:
    QString _type;
    Study* _study = nullptr;
    std::shared_ptr<const SolverMessages> _message_names;

private:
    QString _name;
    QString _description;
    STATUS _status = STATUS::NOT_LAUNCHED;
};

using SolverPtr = std::shared_ptr<AbstractSolver>;
