#pragma once

#include "Log.h"
#include "Model.h"

#include <vector>

namespace orva {

// The flow at one output time: discharges from the boundary series down the
// network, then levels by standard steps up every reach from its downstream
// level. Each time starts its searches from the levels of the previous one.
class QuasiSteady {
public:
    QuasiSteady(const Model& model, Log& log);

    // Levels and discharges of every section, in global section order.
    // Throws InputError when one of them is not a number the results can hold.
    void compute(double time);
    const std::vector<double>& levels() const { return _z; }
    const std::vector<double>& discharges() const { return _q; }

private:
    void compute_discharges(double time);
    void compute_levels(double time);
    double outlet_level(const ReachModel& reach, double discharge, double time) const;
    void check_results(double time) const;
    void warn_clamped(double time, const ReachModel& reach, std::size_t section, const char* where);

    const Model& _model;
    Log& _log;
    std::vector<double> _z, _q;
    std::vector<double> _previous_z;
    bool _has_previous = false;
};

} // namespace orva
