#pragma once

#include "core/scripts/AScript.h"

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
};
