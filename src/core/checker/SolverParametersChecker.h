#pragma once

#include "core/checker/AbstractModelChecker.h"

// The times among a solver type's parameters: durations and time steps the
// solver can read, and a final time that does not come before the initial
// one. A study without parameters for the type runs on its defaults.
class SolverParametersChecker : public AbstractModelChecker {
public:
    explicit SolverParametersChecker(const QString& version);
    bool run(const Study* study) override;
};
