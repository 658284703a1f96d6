#pragma once

#include "core/checker/AbstractModelChecker.h"

// The initial conditions of every enabled reach: each row within the
// KPs of its reach (a solver drops the others) with a depth of 0 or more.
class StudyInitialConditionsChecker : public AbstractModelChecker {
public:
    StudyInitialConditionsChecker();
    bool run(const Study* study) override;
};
