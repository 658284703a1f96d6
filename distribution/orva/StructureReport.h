#pragma once

#include "Log.h"
#include "Model.h"

#include <vector>

namespace orva {

// What the TRA tells of each structure over a run: its regime at each output
// time where it changes, and the head loss at its peak discharge.
class StructureReport {
public:
    explicit StructureReport(const Model& model);

    void record(double time, const std::vector<double>& z, const std::vector<double>& q, Log& log);
    void summary(Log& log) const;

private:
    struct State {
        const char* regime = nullptr;
        double peak = -1, peak_time = 0, peak_loss = 0;
    };
    const Model& _model;
    std::vector<State> _states; // in the model's structure order
};

} // namespace orva
