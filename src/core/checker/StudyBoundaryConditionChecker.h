#pragma once

#include "core/checker/AbstractModelChecker.h"

// The boundary conditions as any solver reads them: attached to a node of
// an enabled reach (the export drops the others), with rows enough to
// make a series, times that do not run back, and a rating curve whose
// discharge rises with the level.
class StudyBoundaryConditionChecker : public AbstractModelChecker {
public:
    StudyBoundaryConditionChecker();
    bool run(const Study* study) override;
};
