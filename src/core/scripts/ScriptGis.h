#pragma once

#include "core/scripts/AScript.h"

// Writes the map layers of a study, with its results for a solver when that
// solver ran, into a GeoPackage or GeoJSON files.
class ScriptGis : public AScript {
public:
    static constexpr const char* name = "GIS";
    static constexpr const char* description = "Export a study and its results to GIS layers (GeoPackage, GeoJSON)";

    // The statuses beyond 0 (done).
    enum Status {
        MISSING_ARGUMENT = 1,
        UNKNOWN_SOLVER = 2,
        STUDY_NOT_OPENED = 3,
        OUTPUT_NOT_WRITTEN = 4,
    };

    using AScript::AScript;
    void usage() override;
    int run() override;
};
