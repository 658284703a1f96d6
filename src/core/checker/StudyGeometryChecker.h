#pragma once

#include "core/checker/AbstractModelChecker.h"

// Every enabled reach needs at least two cross-sections to be computed.
class StudyGeometryChecker : public AbstractModelChecker {
public:
    StudyGeometryChecker();
    bool run(const Study* study) override;
};
