#pragma once

#include "Log.h"
#include "Model.h"

#include <vector>

namespace orva {

// Above a section's highest point the computation goes on as if vertical
// walls stood at its ends: a level there rests on geometry nobody surveyed.
// Kept per section over the run, the highest such level and its time, for
// one TRA warning per section at the end.
class Overtopping {
public:
    explicit Overtopping(const Model& model);
    void record(double time, const std::vector<double>& z);
    // One line per overtopped section, whatever the number: each names geometry to extend.
    void report(Log& log) const;

private:
    struct Peak {
        double height = 0; // above the highest point
        double time = 0;
    };
    const Model& _model;
    std::vector<double> _top; // highest point of each section, global order
    std::vector<Peak> _peak;
};

} // namespace orva
