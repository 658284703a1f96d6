#pragma once

#include "core/checker/StudyGeometryChecker.h"

// The solver follows the named points from section to section: every guide
// line must run through the whole reach, each section needs its banks, and
// all reaches must share the same guide lines.
class OrvaGeometryGuideLineChecker : public StudyGeometryChecker {
public:
    explicit OrvaGeometryGuideLineChecker(const QString& version);
    bool run(const Study* study) override;
};
