#pragma once

#include "core/scripts/AScript.h"

// Meshes an ST file into an M file beside it with the mesher library given
// on the command line.
class OrvaMesh : public AScript {
public:
    static constexpr const char* name = "OrvaMesh";
    static constexpr const char* description = "Mesh ST file to M";

    // The statuses beyond 0 (done).
    enum Status {
        MISSING_ARGUMENT = 1,
        ARGUMENT_FORMAT = 2,
        BINDINGS_FAILED = 3,
        MESHING_FAILED = 4, // the ST file cannot be read or meshed: the previous M file is kept
    };

    using AScript::AScript;
    void usage() override;
    int run() override;
};
