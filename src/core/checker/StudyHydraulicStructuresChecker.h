#pragma once

#include "core/checker/AbstractModelChecker.h"

// The hydraulic structures that the export writes (on an enabled reach,
// with a KP): each within the KPs of its reach, and no crest below the bed
// of the cross-sections around it, which no solver can compute.
class StudyHydraulicStructuresChecker : public AbstractModelChecker {
public:
    StudyHydraulicStructuresChecker();
    bool run(const Study* study) override;
};
