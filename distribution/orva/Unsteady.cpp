#include "Unsteady.h"

#include "Boundaries.h"
#include "InputError.h"
#include "QuasiSteady.h"
#include "StandardStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orva {

namespace {
// The steady form of the equations starts from the standard-step profile,
// close to its solution; it may take more iterations than a time step.
constexpr int steady_iterations = 50;

std::string number(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
} // namespace

Unsteady::Unsteady(const Model& model, Log& log)
    : Flow(model)
    , _model(model)
    , _reach(model.reaches.front())
    , _log(log)
    , _scheme(_reach, model.scheme)
    , _z_next(model.section_count)
    , _q_next(model.section_count)
    , _z_previous(model.section_count)
    , _q_previous(model.section_count)
    , _dt(model.scheme.timestep)
{
}

void Unsteady::compute(double time)
{
    if (!_started) {
        initialise(time);
        _started = true;
    } else {
        advance(time);
    }
    report_froude(time);
}

void Unsteady::initialise(double time)
{
    _time = time;
    for (const Series* inflow : _reach.inflows)
        if (inflow->first_x() > time)
            _log.warning("boundary",
                "the hydrograph of reach " + _reach.name + " starts at " + number("%.1f", inflow->first_x())
                    + " s, after the initial time: its first discharge is held before it");
    if (!_model.initial_z.empty()) {
        _z = _model.initial_z;
        _q = _model.initial_q;
        _log.line("Initial state: the initial conditions of the INI file");
    } else {
        QuasiSteady steady(_model, _log);
        steady.compute(time);
        _z = steady.levels();
        _q = steady.discharges();
        const double height = std::max(_model.scheme.min_height, 1e-4);
        for (std::size_t j = 0; j < _z.size(); ++j)
            _z[j] = std::max(_z[j], _reach.sections[j].bottom() + height);
        _z_next = _z;
        _q_next = _q;
        const StepOutcome outcome
            = _scheme.advance(_z.data(), _q.data(), time, 0.0, _z_next.data(), _q_next.data(), steady_iterations);
        if (outcome.converged) {
            std::swap(_z, _z_next);
            std::swap(_q, _q_next);
            _log.line("Initial state: steady flow at the initial time, by the standard-step method, then by the "
                      "steady form of the scheme's equations ("
                + std::to_string(outcome.iterations) + " iterations)");
        } else {
            _log.warning("initial state",
                describe(time, _reach, outcome.section)
                    + ": the steady form of the scheme's equations does not converge; the run starts from the "
                      "standard-step profile");
        }
    }
    check_results(_model, time, _z, _q);
}

void Unsteady::advance(double to)
{
    const SchemeParameters& p = _model.scheme;
    while (_time < to) {
        const double dt = std::min(_dt, to - _time);
        const double t1 = dt >= to - _time ? to : _time + dt;
        check_result(t1, _reach, 0, upstream_inflow(_reach, t1), true);
        guess(t1 - _time);
        const StepOutcome outcome
            = _scheme.advance(_z.data(), _q.data(), _time, t1 - _time, _z_next.data(), _q_next.data(), p.max_iterations);
        _iterations += static_cast<std::size_t>(outcome.iterations);
        if (!outcome.converged) {
            _dt = dt / p.reduction;
            if (!(_dt >= p.min_timestep))
                throw InputError(describe(t1, _reach, outcome.section) + ": the flow does not converge in "
                    + std::to_string(p.max_iterations) + " iterations, even with the time step reduced to "
                    + number("%g", dt) + " s (minimum " + number("%g", p.min_timestep) + " s)");
            ++_reductions;
            _log.warning("time step",
                describe(t1, _reach, outcome.section) + ": no convergence in " + std::to_string(p.max_iterations)
                    + " iterations, the time step is reduced to " + number("%g", _dt) + " s");
            continue;
        }
        for (std::size_t j = 0; j < _z.size(); ++j) {
            check_result(t1, _reach, j, _q_next[j], true);
            check_result(t1, _reach, j, _z_next[j], false);
        }
        _z_previous.swap(_z);
        _q_previous.swap(_q);
        std::swap(_z, _z_next);
        std::swap(_q, _q_next);
        _previous_dt = t1 - _time;
        _smallest = std::min(_smallest, t1 - _time);
        _time = t1;
        ++_steps;
        _dt = std::min(p.timestep, _dt * p.reduction);
    }
}

void Unsteady::guess(double dt)
{
    // Newton starts from the trend of the last step, which saves about an
    // iteration a step while the flow changes smoothly.
    if (_previous_dt <= 0) {
        _z_next = _z;
        _q_next = _q;
        return;
    }
    const double ratio = dt / _previous_dt;
    const double height = std::max(_model.scheme.min_height, 1e-4);
    for (std::size_t j = 0; j < _z.size(); ++j) {
        _z_next[j] = std::max(_z[j] + ratio * (_z[j] - _z_previous[j]), _reach.sections[j].bottom() + height);
        _q_next[j] = _q[j] + ratio * (_q[j] - _q_previous[j]);
    }
}

void Unsteady::report_froude(double time)
{
    // An INI state, or a standard-step one, is new to the scheme.
    const bool known = _scheme.converged_once();
    for (std::size_t j = 0; j < _z.size(); ++j) {
        const double froude = known ? _scheme.froude(j, _q[j])
                                    : std::sqrt(froude2(_reach.sections[j].at(_z[j]), std::fabs(_q[j])));
        if (froude > _model.scheme.max_froude)
            _log.warning("froude",
                describe(time, _reach, j) + ": the Froude number " + number("%.2f", froude)
                    + " is above the maximum " + number("%.2f", _model.scheme.max_froude));
    }
}

std::string Unsteady::summary() const
{
    char text[256];
    std::snprintf(text, sizeof text,
        "Time-step history: %zu steps, %zu reductions, %.2f Newton iterations per step on average, smallest step %g s",
        _steps, _reductions, _steps ? static_cast<double>(_iterations) / static_cast<double>(_steps) : 0.0,
        _steps ? _smallest : 0.0);
    return text;
}

} // namespace orva
