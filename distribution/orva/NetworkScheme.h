#pragma once

#include "Model.h"
#include "Preissmann.h"

#include <utility>
#include <vector>

namespace orva {

struct StepOutcome {
    bool converged = false;
    int iterations = 0;
    std::size_t reach = 0, section = 0; // where the last correction was largest against its tolerance
    double first = 0; // the largest first correction against its tolerance
};

// One implicit system for every reach of a dendritic network: each reach's
// sweep starts from the relation its upstream node gives (the inflow at a
// source; at a confluence, the reaches above folded in by continuity of
// discharge and equal levels), and the outlets close the system.
class NetworkScheme {
public:
    explicit NetworkScheme(const Model& model);

    // The state at time + dt from the state (z0, q0) at `time` (global
    // section order), weighted by `theta`, by Newton iterations from the
    // values z and q hold on entry; dt = 0 solves the steady form.
    // Unconverged, z and q hold the last iterate.
    StepOutcome advance(const std::vector<double>& z0, const std::vector<double>& q0, double time, double dt,
        double theta, std::vector<double>& z, std::vector<double>& q, int max_iterations);

    // The converged iterate of the last advance becomes the next step's start.
    void keep();
    // The next step starts from a state another scheme computed.
    void forget();

    bool converged_once() const { return _reaches.front().converged_once(); }
    double froude(std::size_t reach, std::size_t section, double discharge) const
    {
        return _reaches[reach].froude(section, discharge);
    }

private:
    bool solve(const std::vector<double>& z, const std::vector<double>& q, double time);
    // The storage terms of a reservoir between the step's start and the
    // iterate: (V(z) - V(z0)) / dt and dV/dz / dt.
    std::pair<double, double> storage(const Reservoir& reservoir, double z, double z0) const;
    // Discharge entering reach r's upstream node at the step's start.
    double node_balance_at_start(std::size_t r) const;

    const std::vector<double>* _z0 = nullptr;
    const std::vector<double>* _q0 = nullptr;
    double _time0 = 0;

    const Model& _model;
    std::vector<ReachScheme> _reaches;
    std::vector<DoubleSweep::Row> _end; // the relation on each reach's last section
};

} // namespace orva
