#pragma once

#include "core/checker/AbstractModelChecker.h"

// The boundary conditions where the Orva solver uses them: a hydrograph
// where a reach starts, a level or a rating curve at an outlet (see
// BoundaryCondition::applies_at); every upstream node fed, every outlet
// with a level, a rating curve or a bed falling enough for normal depth.
class OrvaBoundaryConditionChecker : public AbstractModelChecker {
public:
    explicit OrvaBoundaryConditionChecker(const QString& version);
    bool run(const Study* study) override;
};
