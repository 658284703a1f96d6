#pragma once

#include "core/scripts/AScript.h"

#include <memory>

class Config;

class CommandLineSolver;
class OutputQueue;
class Study;

// Exports a study for a configured solver into the study's working
// directory and, under the key "run", runs the solver's chain there.
class ScriptRun : public AScript {
public:
    static constexpr const char* name = "Run";
    static constexpr const char* description = "Run solver on Tavelo2 a study";

    // The statuses beyond 0 (done).
    enum Status {
        MISSING_ARGUMENT = 1,
        UNKNOWN_SOLVER = 2,
        EXPORT_FAILED = 3,
        STEP_FAILED = 4,
        STUDY_NOT_OPENED = 5,
        DIRECTORY_IN_USE = 6,
        INTERRUPTED = 7,
    };

    using AScript::AScript;
    void usage() override;
    int run() override;

    // D/"_TAVELO_"/N/S beside the study file, N and S made safe file names
    // (blanks made "_"); created.
    static QString working_directory(const Study& study, const QString& solver_name);
    // The first configured solver of that name; none (logged) otherwise.
    static std::shared_ptr<CommandLineSolver> find_solver(const Config& conf, const QString& name);

private:
    // Waits for the whole chain, logging the queue as it fills; SIGTERM and
    // SIGINT stop the running step and the chain.
    int run_chain(
        CommandLineSolver& solver, Study& study, const QString& directory, const std::shared_ptr<OutputQueue>& queue);
};

class ScriptExport : public ScriptRun {
public:
    static constexpr const char* name = "Export";
    static constexpr const char* description = "Export Tavelo2 study for solver";

    using ScriptRun::ScriptRun;
};
