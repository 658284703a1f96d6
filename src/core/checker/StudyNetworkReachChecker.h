/*
 * Declares the check that a study has an enabled reach.
 */
#pragma once

#include "core/checker/AbstractModelChecker.h"

class StudyNetworkReachChecker : public AbstractModelChecker {
public:
    StudyNetworkReachChecker();
    bool run(const Study* study) override;
};
