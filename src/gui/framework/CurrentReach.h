#pragma once

#include "core/geometry/Reach.h"
#include "core/model/river/RiverReach.h"

class Study;

// The reach a reach editor opens for: the given one, else the river's
// current reach. Without either, std::invalid_argument says that `editor`
// ("the friction editor") needs a reach.
RiverReachPtr reach_or_current(Study* study, RiverReachPtr reach, const char* editor);
// The same for the reach's geometry.
ReachPtr geometry_or_current(Study* study, ReachPtr reach, const char* editor);
