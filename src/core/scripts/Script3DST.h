#pragma once

#include "core/scripts/AScript.h"
#include "core/scripts/Scene3D.h"

#include <functional>

class Reach;

// Shows the cross-sections and guide lines of an ST file in a 3-D view.
class Script3DST : public AScript {
public:
    static constexpr const char* name = "3DST";
    static constexpr const char* description = "Display a 3D view of an ST file";

    // Shows a scene and returns once the user closed it, or soon after
    // `close_requested` turns true (an interrupt of the script). The
    // program's entry provides it; core has no window to show.
    using Viewer = std::function<void(const Scene3D& scene, const std::function<bool()>& close_requested)>;
    static void set_viewer(Viewer viewer);

    using AScript::AScript;
    void usage() override;
    int run() override;

    // Red cross-sections and blue complete guide lines, equally scaled.
    static Scene3D scene_of(Reach& reach);
};
