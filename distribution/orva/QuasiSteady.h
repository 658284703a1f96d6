#pragma once

#include "Flow.h"
#include "Log.h"

#include <vector>

namespace orva {

// The flow at one output time: discharges from the boundary series down the
// network, then levels by standard steps up every reach from its downstream
// level. Each time starts its searches from the levels of the previous one.
class QuasiSteady : public Flow {
public:
    QuasiSteady(const Model& model, Log& log);

    void compute(double time) override;

private:
    void compute_discharges(double time);
    void compute_levels(double time);
    double outlet_level(const ReachModel& reach, double discharge, double time) const;
    void warn_clamped(double time, const ReachModel& reach, std::size_t section, const char* where);

    const Model& _model;
    Log& _log;
    std::vector<double> _previous_z;
    bool _has_previous = false;
};

} // namespace orva
