/*
 * Declares the script that lists the configured solvers; it takes no arguments of its own.
 */
#pragma once

#include "core/scripts/AScript.h"

class ScriptListSolver : public AScript {
public:
    static constexpr const char* name = "ListSolver";
    static constexpr const char* description = "List configured solver(s) for Tavelo2";

    using AScript::AScript;
    void usage() override;
    int run() override;
};
