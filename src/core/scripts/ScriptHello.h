/*
 * Declares the smallest script here: a usage line and a greeting, no statuses.
 */
#pragma once

#include "core/scripts/AScript.h"

class ScriptHello : public AScript {
public:
    static constexpr const char* name = "Hello";
    static constexpr const char* description = "Display hello";

    using AScript::AScript;
    void usage() override;
    int run() override;
};
