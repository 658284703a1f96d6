#pragma once

#include "core/checker/AbstractModelChecker.h"

// Every enabled reach needs at least two cross-sections to be computed,
// and every coordinate and KP of them must be a number: a damaged file
// reads its unreadable cells as no value, which no solver can compute on.
class StudyGeometryChecker : public AbstractModelChecker {
public:
    StudyGeometryChecker();
    bool run(const Study* study) override;
};
