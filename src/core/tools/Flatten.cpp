/*
 * Holds the one timer that flatten() instantiations share.
 */
#include "core/tools/Flatten.h"

namespace {
Timer timer("tools", "flatten");
}

Timer& flatten_timer() { return timer; }
