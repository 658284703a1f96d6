#pragma once

#include "ExplicitScheme.h"
#include "Log.h"
#include "Model.h"

#include <vector>

namespace orva {

// The volumes of an unsteady run: what entered and left every reach and the
// network, weighted in time as the scheme weights its fluxes, against the
// change of what they hold, so that the log shows how well the run kept its
// water.
class VolumeBalance {
public:
    VolumeBalance(const Model& model, const std::vector<double>& z);
    // One step from (z0, q0) at t0 to (z, q) at t1, theta its time weighting.
    void add_step(const std::vector<double>& z0, const std::vector<double>& q0, const std::vector<double>& z,
        const std::vector<double>& q, double t0, double t1, double theta);
    // One step whose volumes were summed as it went.
    void add_step(const StepVolumes& volumes);
    // The TRA lines, a warning for every reach whose error is above the
    // allowed share, from the final levels.
    void report(Log& log, const std::vector<double>& z) const;

private:
    struct Volumes {
        double in = 0, out = 0, held = 0;
    };
    double held(std::size_t reach, const std::vector<double>& z) const;
    double reservoirs(const std::vector<double>& z) const;
    // What leaves the network at an outlet: through its reservoir when it has one.
    double leaving(std::size_t reach, const std::vector<double>& z, const std::vector<double>& q) const;
    double entering(std::size_t reach, double time) const; // from outside the network

    const Model& _model;
    std::vector<Volumes> _reaches;
    Volumes _network;
};

} // namespace orva
