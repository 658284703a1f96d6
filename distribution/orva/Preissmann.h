#pragma once

#include "DoubleSweep.h"
#include "Model.h"

#include <vector>

namespace orva {

// The Froude number from which the convective term fades out (to none at 1).
constexpr double inertia_fades_from = 0.8;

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

    // A step from the state (z0, q0) at `time` to time + dt weighted by
    // `theta`; dt = 0 sets up the steady form of the same discrete equations,
    // so that a steady state found this way is kept exactly by the steps.
    // Once a step has been kept, z0 must be the levels it ended with: their
    // hydraulics are kept, not found again.
    void prepare(const double* z0, const double* q0, double time, double dt, double theta);
    // The boxes' rows of a Newton iteration at the iterate (z, q) at the
    // step's end `time`.
    void assemble(const double* z, const double* q, double time);
    DoubleSweep& sweep() { return _sweep; }
    // The hydraulics of the first and the last section at the iterate
    // assembled, and of the last at the step's start.
    const Hydraulics& first() const { return _h.front(); }
    const Hydraulics& last() const { return _h.back(); }
    const Hydraulics& last_at_start() const { return _last_at_start; }
    double theta() const { return _theta; }
    double inverse_dt() const { return _inverse_dt; }

    struct Correction {
        // The largest correction over its tolerance: within them all at 1 or less.
        double measure = 0;
        std::size_t section = 0; // where it is
    };
    // Applies the sweep's corrections times `factor`, never below a
    // section's lowest level. Measures the whole corrections.
    Correction correct(double* z, double* q, double factor);
    // Keeps the converged iterate's hydraulics for the next step.
    void keep();
    // The next step starts from levels no iterate of this scheme reached.
    void forget() { _known = false; }

    // The Froude number of a section at the levels last kept, for a discharge;
    // only once a step has been kept.
    bool converged_once() const { return _known; }
    double froude(std::size_t section, double discharge) const;

private:
    // The momentum flux difference, pressure and friction of box i, and
    // their derivatives with respect to z_i, Q_i, z_i+1, Q_i+1 when `d` is given.
    double momentum(std::size_t i, const Hydraulics* h, const double* z, const double* q, double* d) const;

    const ReachModel& _reach;
    SchemeParameters _p;
    std::vector<double> _floor; // lowest level each section may hold
    std::vector<Hydraulics> _h;
    std::vector<Hydraulics> _h_known; // at the levels of the last converged call
    std::vector<double> _moved; // the last correction of each level
    bool _known = false;
    Hydraulics _last_at_start;
    std::vector<double> _sigma; // inertia kept in each box, from 0 to 1
    std::vector<double> _froude;
    std::vector<double> _continuity_old, _momentum_old; // the known parts of each box's equations
    std::vector<double> _lateral; // entering each box at _lateral_time
    double _lateral_time = 0;
    double _theta = 1, _inverse_dt = 0;
    DoubleSweep _sweep;
};

} // namespace orva
