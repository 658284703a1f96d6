#pragma once

#include "core/solver/AbstractSolver.h"

#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A file the export writes beside the solver's input, as the study keeps it.
struct AdditionalFileText {
    bool enabled = true;
    QString path;
    QString text;
};

// A solver made of up to three command lines (input formatter, solver,
// output formatter) run one after the other in the working directory.
class CommandLineSolver : public AbstractSolver {
public:
    explicit CommandLineSolver(const QString& name);
    ~CommandLineSolver() override;

    static ParameterDefaults default_parameters();

    void set_input(const QString& path, const QString& command);
    void set_solver(const QString& path, const QString& command);
    void set_output(const QString& path, const QString& command);
    const QString& path_input() const { return _path_input; }
    const QString& path_solver() const { return _path_solver; }
    const QString& path_output() const { return _path_output; }
    const QString& cmd_input() const { return _cmd_input; }
    const QString& cmd_solver() const { return _cmd_solver; }
    const QString& cmd_output() const { return _cmd_output; }

    // The study's "all_command_line_arguments" split at every single blank.
    virtual QStringList cmd_args(Study& study);
    // Why the user's extra arguments (the solver parameter
    // "all_command_line_arguments") cannot be passed, none when they can:
    // a solver knows which of its options are safe to take from a study.
    virtual std::optional<QString> refused_arguments(Study& study) const;
    virtual QString input_param() const;
    virtual QString output_param() const;
    virtual QString log_file() const;

    // Writes the enabled files that have a path; returns the relative paths
    // written. A path that would leave `directory` is skipped with a warning.
    std::vector<QString> export_additional_files(
        const std::vector<AdditionalFileText>& files, const QString& directory, OutputQueue* queue);
    // Writes "tavelo-study-description.txt"; throws when it cannot.
    void export_study_description(Study& study, const QString& directory);

    // The command line with its placeholders replaced, split into the
    // executable and its arguments.
    QStringList _format_command(Study& study, const QString& command, const QString& path);

    void run(Study* study, QProcess* process = nullptr, std::shared_ptr<OutputQueue> output_queue = nullptr) override;
    bool kill() override;
    bool start(Study* study, QProcess* process = nullptr) override;
    bool pause() override;
    bool stop() override;

    QProcess* process() const { return _process; }
    const std::shared_ptr<OutputQueue>& output() const { return _output; }
    // The running step (0 input, 1 solver, 2 output; 3 once past the end).
    int step() const { return _step; }
    // The error text the chain stopped on, if a step could not start.
    const std::optional<QString>& error() const { return _error; }

    std::optional<QString> run_input_data_fomater();
    std::optional<QString> run_solver();
    std::optional<QString> run_output_data_fomater();

protected:
    QString _path_input, _path_solver, _path_output;
    QString _cmd_input, _cmd_solver, _cmd_output;

private:
    std::optional<QString> run_step(const QString& command, const QString& path, bool solver_step);
    void _run_next();
    void _finished(QProcess* process, int code, QProcess::ExitStatus status);
    void _data_ready();
    // The last line of a step, when it did not end with a line feed.
    void flush_pending();
    void put_lines(const QByteArray& bytes);
    void put(const QString& text);
    void disconnect_process();

    QPointer<QProcess> _process;
    std::shared_ptr<OutputQueue> _output;
    std::array<std::optional<QString> (CommandLineSolver::*)(), 3> _runs;
    int _step = 0;
    std::optional<QString> _error;
    // The output of the running step past its last line feed.
    QByteArray _pending;
    std::vector<QMetaObject::Connection> _connections;
};
