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
// First Newton corrections this many times their tolerances mark a front.
constexpr double sharp_front = 1000;

std::string number(const char* pattern, double value)
{
    // The pattern must take exactly one double; snprintf cuts a text longer than 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
} // namespace

Unsteady::Unsteady(const Model& model, Log& log)
    : Flow(model)
    , _model(model)
    , _log(log)
    , _scheme(model)
    , _explicit(model)
    , _z_next(model.section_count)
    , _q_next(model.section_count)
    , _z_previous(model.section_count)
    , _q_previous(model.section_count)
    , _depth(model.section_count)
    , _dt(model.scheme.timestep)
{
    for (const ReachModel& reach : model.reaches)
        for (const SectionTable& section : reach.sections)
            _floor.push_back(section.lowest_level());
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
    for (const ReachModel& reach : _model.reaches)
        for (const Series* inflow : reach.inflows)
            if (inflow->first_x() > time)
                _log.warning("boundary",
                    "the hydrograph of reach " + reach.name + " starts at " + number("%.1f", inflow->first_x())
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
        for (std::size_t j = 0; j < _z.size(); ++j)
            _z[j] = std::max(_z[j], _floor[j]);
        // Where the network splits, a reach that takes nothing (a side
        // channel below a weir's crest) ends its profile below the node.
        join_node_levels(_model, _z, 0);
        _z_next = _z;
        _q_next = _q;
        const StepOutcome outcome = _scheme.advance(_z, _q, time, 0.0, 1.0, _z_next, _q_next, steady_iterations);
        if (outcome.converged) {
            _scheme.keep();
            std::swap(_z, _z_next);
            std::swap(_q, _q_next);
            _log.line("Initial state: steady flow at the initial time, by the standard-step method, then by the "
                      "steady form of the scheme's equations ("
                + std::to_string(outcome.iterations) + " iterations)");
        } else {
            _log.warning("initial state",
                describe(time, _model.reaches[outcome.reach], outcome.section)
                    + ": the steady form of the scheme's equations does not converge; the run starts from the "
                      "standard-step profile");
        }
    }
    check_results(_model, time, _z, _q);
    _balance = std::make_unique<VolumeBalance>(_model, _z);
}

void Unsteady::advance(double to)
{
    const SchemeParameters& p = _model.scheme;
    // A step that does not converge is taken again fully implicit, which
    // damps what a sharp front sets off, before it is shortened; so is one
    // whose first corrections were those of a front (a tenth of a metre, a
    // tenth of the discharge), which converges with the time weighting but
    // leaves the box's two-step oscillation behind it. The weighting comes
    // back with the next step.
    double theta = p.theta;
    bool retried = false;
    while (_time < to) {
        const double dt = std::min(_dt, to - _time);
        const double t1 = dt >= to - _time ? to : _time + dt;
        for (const ReachModel& reach : _model.reaches)
            check_result(t1, reach, 0, upstream_inflow(reach, t1), true);
        // A fast front is the explicit scheme's at once: the implicit one
        // would converge, with a bore held back by the inertia it leaves out.
        const Front start = front_in(_z, _q);
        if (start.fast && take_explicitly(t1, start)) {
            theta = p.theta;
            retried = false;
            continue;
        }
        guess(t1 - _time, _smooth && !retried);
        const StepOutcome outcome
            = _scheme.advance(_z, _q, _time, t1 - _time, theta, _z_next, _q_next, p.max_iterations);
        _iterations += static_cast<std::size_t>(outcome.iterations);
        if ((!outcome.converged || outcome.first > sharp_front) && theta < 1) {
            theta = 1;
            ++_implicit;
            retried = true;
            continue;
        }
        if (!outcome.converged) {
            const Front front = start.found ? start : front_in(_z_next, _q_next);
            if (front.found && take_explicitly(t1, front)) {
                theta = p.theta;
                retried = false;
                continue;
            }
        }
        if (!outcome.converged) {
            _dt = dt / p.reduction;
            if (!(_dt >= p.min_timestep))
                throw InputError(describe(t1, _model.reaches[outcome.reach], outcome.section) + ": the flow does not converge in "
                    + std::to_string(p.max_iterations) + " iterations, even with the time step reduced to "
                    + number("%g", dt) + " s (minimum " + number("%g", p.min_timestep) + " s)");
            ++_reductions;
            _log.warning("time step",
                describe(t1, _model.reaches[outcome.reach], outcome.section) + ": no convergence in " + std::to_string(p.max_iterations)
                    + " iterations, the time step is reduced to " + number("%g", _dt) + " s");
            retried = true;
            continue;
        }
        _scheme.keep();
        check_results(_model, t1, _z_next, _q_next);
        _balance->add_step(_z, _q, _z_next, _q_next, _time, t1, theta);
        _across_front = false;
        accept(t1, retried);
        theta = p.theta;
        retried = false;
    }
}

void Unsteady::accept(double t1, bool retried)
{
    _smooth = !retried;
    _z_previous.swap(_z);
    _q_previous.swap(_q);
    std::swap(_z, _z_next);
    std::swap(_q, _q_next);
    _previous_dt = t1 - _time;
    _smallest = std::min(_smallest, t1 - _time);
    _time = t1;
    ++_steps;
    _dt = std::min(_model.scheme.timestep, _dt * _model.scheme.reduction);
}

Unsteady::Front Unsteady::front_in(const std::vector<double>& z, const std::vector<double>& q)
{
    // Three sections at a time: a bore the explicit scheme keeps sharp still
    // spreads over two intervals. Every step asks, so the depths come first
    // and the Froude numbers only where the depths make a front.
    const double floor = _model.scheme.min_height;
    for (const ReachModel& reach : _model.reaches)
        for (std::size_t i = 0; i < reach.sections.size(); ++i)
            _depth[reach.first + i] = std::max(z[reach.first + i] - reach.sections[i].bottom(), 0.0);
    Front front;
    for (std::size_t r = 0; r < _model.reaches.size(); ++r) {
        const ReachModel& reach = _model.reaches[r];
        const std::size_t n = reach.sections.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const std::size_t end = std::min(i + 3, n);
            double deeper = 0, shallower = HUGE_VAL;
            std::size_t dry = i;
            for (std::size_t k = i; k < end; ++k) {
                const double depth = _depth[reach.first + k];
                deeper = std::max(deeper, depth);
                if (depth < shallower) {
                    shallower = depth;
                    dry = k;
                }
            }
            if (!(deeper > floor && shallower < std::max(0.5 * deeper, floor)))
                continue;
            double froude2 = 0;
            for (std::size_t k = i; k < end; ++k) {
                const std::size_t j = reach.first + k;
                froude2 = std::max(froude2, channel_froude2(reach.sections[k].at(z[j]), std::fabs(q[j])));
            }
            const bool fast = froude2 >= inertia_fades_from * inertia_fades_from;
            if (fast || shallower < std::max(0.25 * deeper, floor)) {
                if (!front.found || (fast && !front.fast))
                    front = { true, fast, r, dry };
                if (fast)
                    return front;
            }
        }
    }
    return front;
}

bool Unsteady::take_explicitly(double t1, const Front& front)
{
    StepVolumes volumes;
    _z_next = _z;
    _q_next = _q;
    if (!_explicit.advance(_z_next, _q_next, _time, t1, _across_front, volumes))
        return false;
    if (!_across_front)
        _log.warning("front",
            describe(t1, _model.reaches[front.reach], front.section)
                + ": a front runs onto a dry or shallow bed; the steps across it are taken by the explicit scheme");
    _scheme.forget();
    check_results(_model, t1, _z_next, _q_next);
    _balance->add_step(volumes);
    ++_explicit_steps;
    _across_front = true;
    accept(t1, true);
    return true;
}

void Unsteady::guess(double dt, bool trend)
{
    // Newton starts from the trend of the last step, which saves about an
    // iteration a step while the flow changes smoothly; beside a front the
    // trend would throw it far off, and it starts from the last state.
    if (_previous_dt <= 0 || !trend) {
        _z_next = _z;
        _q_next = _q;
        return;
    }
    const double ratio = dt / _previous_dt;
    for (std::size_t j = 0; j < _z.size(); ++j) {
        _z_next[j] = std::max(_z[j] + ratio * (_z[j] - _z_previous[j]), _floor[j]);
        _q_next[j] = _q[j] + ratio * (_q[j] - _q_previous[j]);
    }
}

void Unsteady::report_froude(double time)
{
    // An INI state, or a standard-step one, is new to the scheme.
    const bool known = _scheme.converged_once();
    for (std::size_t r = 0; r < _model.reaches.size(); ++r) {
        const ReachModel& reach = _model.reaches[r];
        for (std::size_t i = 0; i < reach.sections.size(); ++i) {
            const double q = _q[reach.first + i];
            const double froude = known ? _scheme.froude(r, i, q)
                                        : std::sqrt(channel_froude2(reach.sections[i].at(_z[reach.first + i]), std::fabs(q)));
            if (froude > _model.scheme.max_froude)
                _log.warning("froude",
                    describe(time, reach, i) + ": the Froude number " + number("%.2f", froude)
                        + " is above the maximum " + number("%.2f", _model.scheme.max_froude));
        }
    }
}

void Unsteady::summary(Log& log) const
{
    char text[256];
    std::snprintf(text, sizeof text,
        "Time-step history: %zu steps, %zu taken again fully implicit, %zu reductions, %zu across a front by the "
        "explicit scheme (%zu sub-steps), %.2f Newton iterations per step on average, smallest step %g s",
        _steps, _implicit, _reductions, _explicit_steps, _explicit.substeps(), _steps ? static_cast<double>(_iterations) / static_cast<double>(_steps) : 0.0,
        _steps ? _smallest : 0.0);
    log.line(text);
    if (_balance)
        _balance->report(log, _z);
}

} // namespace orva
