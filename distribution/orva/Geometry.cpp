#include "Geometry.h"

namespace orva {

bool CrossSection::has_sediment() const {
    if (!layers.empty()) return true;
    for (const auto& point : points)
        if (!point.layers.empty()) return true;
    return false;
}

} // namespace orva
