#pragma once

#include "ExplicitScheme.h"
#include "Flow.h"
#include "Log.h"
#include "NetworkScheme.h"
#include "VolumeBalance.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace orva {

// Unsteady flow on a network: the initial state at the first output time,
// then time steps of the scheme up to each later one. A step whose Newton
// iterations do not converge is taken again fully implicit; beside a front
// onto a dry or shallow bed, then by the explicit scheme; otherwise shorter,
// down to the minimum time step; steps grow back afterwards.
class Unsteady : public Flow {
public:
    Unsteady(const Model& model, Log& log);

    void compute(double time) override;
    // The time-step history and the volume balances, for the log.
    void summary(Log& log) const;

private:
    void initialise(double time);
    void advance(double to);
    // The first iterate of a step of dt: the last state, or its trend.
    void guess(double dt, bool trend);
    // The step to t1 is done: (z, q) next become the state.
    void accept(double t1, bool retried);
    // Three neighbouring sections, one deeper than the depth floor, another
    // within it or less than a quarter as deep: a front onto a dry or
    // shallow bed. Fast, where less than half as deep will do, when one of
    // them flows at a Froude number the implicit scheme leaves the
    // convective term out at, which a bore needs to travel at its speed.
    struct Front {
        bool found = false, fast = false;
        std::size_t reach = 0, section = 0;
    };
    Front front_in(const std::vector<double>& z, const std::vector<double>& q);
    // The step to t1 by the explicit scheme, from the state; false when it
    // cannot take it. Every step beside a front is its.
    bool take_explicitly(double t1, const Front& front);
    void report_froude(double time);

    const Model& _model;
    Log& _log;
    NetworkScheme _scheme;
    ExplicitScheme _explicit;
    bool _across_front = false; // the last step was the explicit scheme's
    std::unique_ptr<VolumeBalance> _balance; // from the initial state on
    std::vector<double> _floor; // lowest level each section may hold
    std::vector<double> _z_next, _q_next;
    std::vector<double> _z_previous, _q_previous; // the state before the last step
    std::vector<double> _depth; // front_in's
    double _previous_dt = 0; // 0 before the first step
    bool _smooth = true; // the last step converged at its first try
    bool _started = false;
    double _time = 0;
    double _dt = 0; // the step to try next
    std::size_t _steps = 0, _implicit = 0, _reductions = 0, _iterations = 0, _explicit_steps = 0;
    double _smallest = HUGE_VAL;
};

} // namespace orva
