#pragma once

#include "core/geometry/Reach.h"

#include <QString>
#include <utility>

// What the user chooses in the meshing dialog, passed to the mesher as is.
struct MeshingOptions {
    double step = 50.0;
    // First and last cross-section to mesh, 1-based; -1 leaves the choice to
    // the mesher.
    std::pair<int, int> limites { -1, -1 };
    // "un" and "np" name the lines through the first and the last points.
    std::pair<QString, QString> directrices { QStringLiteral("un"), QStringLiteral("np") };
    bool lplan = false;
    // 1 first guide line, 2 second guide line, 3 their mean.
    int lm = 3;
    bool linear = false;
};

// A way of densifying a reach's geometry; the reach is meshed in place.
class AMeshingTool {
public:
    virtual ~AMeshingTool() = default;

    virtual ReachPtr meshing(ReachPtr reach, const MeshingOptions& options = {});
};
