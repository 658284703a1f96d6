#pragma once

#include "core/checker/AbstractModelChecker.h"

// The sediment layers the cross-sections of the enabled reaches carry: each
// layer of a thickness of 0 or more and grains of a size above 0, which the
// solver requires of a bed.
class StudySedimentLayersChecker : public AbstractModelChecker {
public:
    StudySedimentLayersChecker();
    bool run(const Study* study) override;
};
