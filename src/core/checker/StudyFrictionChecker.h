#pragma once

#include "core/checker/AbstractModelChecker.h"

// The friction of every enabled reach: a zone with coefficients over each
// cross-section, and coefficients above 0 (no solver divides by less).
class StudyFrictionChecker : public AbstractModelChecker {
public:
    StudyFrictionChecker();
    bool run(const Study* study) override;
};
