#pragma once

#include "core/scripts/AScript.h"

#include <memory>

class CommandLineSolver;
class Results;
class Study;

// Reads the results of a configured solver from a study's working directory
// and writes them as the results window's CSV export.
class ScriptResults : public AScript {
public:
    static constexpr const char* name = "Results";
    static constexpr const char* description = "Export solver results of a study to CSV files";

    // The statuses beyond 0 (done).
    enum Status {
        MISSING_ARGUMENT = 1,
        UNKNOWN_SOLVER = 2,
        NO_RESULTS = 3,
        OUTPUT_NOT_WRITTEN = 4,
        STUDY_NOT_OPENED = 5,
    };

    using AScript::AScript;
    void usage() override;
    int run() override;

    // The study file made absolute, opened; none, the reason logged, when it
    // does not open.
    static std::unique_ptr<Study> open_study(const QString& path);
    // The results of `solver` in `directory`, where it logs it reads; none
    // when they hold no time.
    static std::shared_ptr<Results> read(CommandLineSolver& solver, Study& study, const QString& directory);
};
