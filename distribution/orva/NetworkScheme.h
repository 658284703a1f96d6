#pragma once

#include "Boundaries.h"
#include "Model.h"
#include "NodeMatrix.h"
#include "Preissmann.h"

#include <memory>

#include <utility>
#include <vector>

namespace orva {

struct StepOutcome {
    bool converged = false;
    int iterations = 0;
    std::size_t reach = 0, section = 0; // where the last correction was largest against its tolerance
    double first = 0; // the largest first correction against its tolerance
};

// One implicit system for every reach of a network. In a tree that joins
// towards its outlets, each reach's sweep starts from the relation its
// upstream node gives (the inflow at a source; at a confluence, the reaches
// above folded in by continuity of discharge and equal levels), and the
// outlets close the system. In a network that splits, each reach's sweeps
// down and up reduce it to its end discharges as functions of the level
// corrections of its two nodes; continuity at every node and the outlets'
// conditions then make a sparse system over those corrections alone, and
// each reach follows back from its nodes. The split of the discharge comes
// out of the hydraulics.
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
    bool solve_split(const std::vector<double>& z, const std::vector<double>& q, double time);
    // The outlet condition of reach r, with its reservoir's storage when it has one.
    OutletEquation outlet(std::size_t r, const std::vector<double>& z, const std::vector<double>& q, double time) const;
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

    // A split network's unknowns: one per node that reaches leave, one per
    // reach ending at an outlet. Each reach's end discharges are affine in
    // the unknowns of its two ends.
    struct Ends {
        std::size_t up = 0, down = 0; // its unknowns
        double gap_up = 0, gap_down = 0; // from its end levels to its nodes'
        double q0 = 0, q0_up = 0, q0_down = 0; // dQ at the first section
        double qn = 0, qn_up = 0, qn_down = 0; // dQ at the last section
    };
    std::vector<Ends> _ends;
    std::vector<std::size_t> _node_unknown; // per node, for nodes that reaches leave
    std::unique_ptr<NodeMatrix> _nodes;
    std::vector<double> _corrections;
};

} // namespace orva
