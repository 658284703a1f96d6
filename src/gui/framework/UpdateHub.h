#pragma once

#include "core/tools/Modules.h"

// Whatever collects the change flags a window sends up its chain of owners:
// every window on the way, and the main window at the top.
class UpdateHub {
public:
    virtual ~UpdateHub() = default;
    virtual void _propagate_update(Modules key) = 0;
};
