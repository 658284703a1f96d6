#pragma once

#include "DoubleSweep.h"
#include "Model.h"

#include <vector>

namespace orva {

struct StepOutcome {
    bool converged = false;
    int iterations = 0;
    std::size_t section = 0; // of the reach, where the last correction of the level was largest
};

// The Saint-Venant equations of one reach in conservative discharge form,
// discretised on the Preissmann box: centred in space, weighted by theta in
// time. Continuity holds the exact areas of the sections, so that the volume
// of water is kept to the Newton tolerance; momentum holds the divided
// conveyance's friction Q|Q|/K^2, which follows a reversed flow.
//
// Near a Froude number of 1 the convective term fades out (local partial
// inertia): the equations keep one characteristic each way, so the two
// boundary conditions stay well posed and the scheme stays stable.
class ReachScheme {
public:
    ReachScheme(const ReachModel& reach, const SchemeParameters& parameters);

    // The state at time + dt from the state (z0, q0) at `time`, by Newton
    // iterations from the values z and q hold on entry. With dt = 0 it solves
    // the steady form of the same discrete equations, so that a steady state
    // found this way is kept exactly by the steps. Unconverged, z and q hold
    // the last iterate. Once a call has converged, z0 must be the levels it
    // returned: their hydraulics are kept, not found again.
    StepOutcome advance(
        const double* z0, const double* q0, double time, double dt, double* z, double* q, int max_iterations);
    // The Froude number of a section at the levels the last converged call
    // returned, for a discharge; only once a call has converged.
    bool converged_once() const { return _known; }
    double froude(std::size_t section, double discharge) const;

private:
    // The momentum flux difference, pressure and friction of box i, and
    // their derivatives with respect to z_i, Q_i, z_i+1, Q_i+1 when `d` is given.
    double momentum(std::size_t i, const Hydraulics* h, const double* z, const double* q, double* d) const;
    void prepare(const double* z0, const double* q0, double time, double dt);

    const ReachModel& _reach;
    SchemeParameters _p;
    std::vector<double> _floor; // lowest level of each section
    std::vector<Hydraulics> _h;
    std::vector<Hydraulics> _h_known; // at the levels of the last converged call
    std::vector<double> _moved; // the last correction of each level
    bool _known = false;
    std::vector<double> _sigma; // inertia kept in each box, from 0 to 1
    std::vector<double> _froude;
    std::vector<double> _continuity_old, _momentum_old; // the known parts of each box's equations
    std::vector<double> _lateral; // entering each box, at the old time, then at the new
    double _theta = 1, _inverse_dt = 0;
    DoubleSweep _solver;
};

} // namespace orva
