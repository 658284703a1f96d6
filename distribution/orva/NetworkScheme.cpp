#include "NetworkScheme.h"

#include "Boundaries.h"

#include <cmath>

namespace orva {

NetworkScheme::NetworkScheme(const Model& model)
    : _model(model)
    , _end(model.reaches.size())
{
    _reaches.reserve(model.reaches.size());
    for (const ReachModel& reach : model.reaches)
        _reaches.emplace_back(reach, model.scheme);
}

std::pair<double, double> NetworkScheme::storage(const Reservoir& reservoir, double z, double z0) const
{
    const double inverse_dt = _reaches.front().inverse_dt();
    return { (reservoir.volume(z) - reservoir.volume(z0)) * inverse_dt, reservoir.area_at(z) * inverse_dt };
}

double NetworkScheme::node_balance_at_start(std::size_t r) const
{
    const std::vector<double>& q0 = *_q0;
    double balance = upstream_inflow(_model.reaches[r], _time0) - q0[_model.reaches[r].first];
    for (std::size_t k : _model.network.upstream(r)) {
        const ReachModel& above = _model.reaches[k];
        balance += q0[above.first + above.sections.size() - 1];
    }
    return balance;
}

bool NetworkScheme::solve(const std::vector<double>& z, const std::vector<double>& q, double time)
{
    const Network& network = _model.network;
    const auto last_of = [&](std::size_t r) {
        const ReachModel& reach = _model.reaches[r];
        return reach.first + reach.sections.size() - 1;
    };
    for (std::size_t r : network.order()) {
        const std::size_t first = _model.reaches[r].first;
        // Continuity at the upstream node: dQ + sum(a_z / a_q) dz = what is missing.
        DoubleSweep::Row start;
        start.a[1] = 1;
        start.rhs = upstream_inflow(_model.reaches[r], time) - q[first];
        for (std::size_t k : network.upstream(r)) {
            // Above: a_z dz_k + a_q dQ_k = s, with dz_k = dz + (z - z_k) for equal levels.
            const DoubleSweep::Row& e = _end[k];
            if (!(std::fabs(e.a[1]) > 1e-12 * std::fabs(e.a[0])))
                return false;
            const double gap = z[first] - z[last_of(k)];
            start.a[0] += e.a[0] / e.a[1];
            start.rhs += q[last_of(k)] + (e.rhs - e.a[0] * gap) / e.a[1];
        }
        if (const Reservoir* reservoir = _model.reaches[r].upstream_storage) {
            // theta (inflow - outflow) + (1 - theta) (the same at the start) = dV/dt, divided by theta.
            const double theta = _reaches[r].theta();
            const auto [change, rate] = storage(*reservoir, z[first], (*_z0)[first]);
            start.a[0] += rate / theta;
            start.rhs += ((1 - theta) * node_balance_at_start(r) - change) / theta;
        }
        if (!_reaches[r].sweep().forward(start, _end[r]))
            return false;
    }
    const auto& order = network.order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::size_t r = *it;
        const std::size_t last = last_of(r);
        const DoubleSweep::Row& e = _end[r];
        double dz, dq;
        if (const auto below = network.downstream(r)) {
            const std::size_t first = _model.reaches[*below].first;
            dz = _reaches[*below].sweep().dz(0) + z[first] - z[last];
            dq = (e.rhs - e.a[0] * dz) / e.a[1];
        } else {
            OutletEquation o = outlet_equation(_model.reaches[r], _reaches[r].last(), z[last], q[last], time);
            const ReachModel& reach = _model.reaches[r];
            if (reach.outlet_storage && !reach.outlet.level) {
                // theta (Q - outflow) + (1 - theta) (the same at the start) = dV/dt.
                const double theta = _reaches[r].theta();
                const auto [change, rate] = storage(*reach.outlet_storage, z[last], (*_z0)[last]);
                double slope = 0, slope0 = 0;
                const double leaving = outflow(reach, _reaches[r].last(), z[last], slope);
                const double leaving0 = outflow(reach, _reaches[r].last_at_start(), (*_z0)[last], slope0);
                o.residual
                    = theta * (q[last] - leaving) + (1 - theta) * ((*_q0)[last] - leaving0) - change;
                o.dq = theta;
                o.dz = -theta * slope - rate;
            }
            const double det = e.a[0] * o.dq - e.a[1] * o.dz;
            if (!(std::fabs(det) > 0))
                return false;
            dz = (e.rhs * o.dq + e.a[1] * o.residual) / det;
            dq = (-e.a[0] * o.residual - e.rhs * o.dz) / det;
        }
        if (!_reaches[r].sweep().backward(dz, dq))
            return false;
    }
    return true;
}

void NetworkScheme::keep()
{
    for (ReachScheme& reach : _reaches)
        reach.keep();
}

void NetworkScheme::forget()
{
    for (ReachScheme& reach : _reaches)
        reach.forget();
}

StepOutcome NetworkScheme::advance(const std::vector<double>& z0, const std::vector<double>& q0, double time,
    double dt, double theta, std::vector<double>& z, std::vector<double>& q, int max_iterations)
{
    const double t1 = time + dt;
    _z0 = &z0;
    _q0 = &q0;
    _time0 = time;
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        const std::size_t first = _model.reaches[r].first;
        _reaches[r].prepare(z0.data() + first, q0.data() + first, time, dt, theta);
    }
    StepOutcome outcome;
    // Where a table's width or conveyance bends between two iterates, Newton
    // may jump back and forth across the bend for ever; corrections that no
    // longer shrink are applied by halves, which closes in on it, and whole
    // again once they shrink fast.
    double factor = 1, previous = HUGE_VAL;
    for (int iteration = 1; iteration <= max_iterations; ++iteration) {
        outcome.iterations = iteration;
        for (std::size_t r = 0; r < _reaches.size(); ++r) {
            const std::size_t first = _model.reaches[r].first;
            _reaches[r].assemble(z.data() + first, q.data() + first, t1);
        }
        if (!solve(z, q, t1))
            return outcome;
        double largest = -1;
        for (std::size_t r = 0; r < _reaches.size(); ++r) {
            const std::size_t first = _model.reaches[r].first;
            const ReachScheme::Correction c = _reaches[r].correct(z.data() + first, q.data() + first, factor);
            if (!(c.measure <= largest)) {
                largest = c.measure;
                outcome.reach = r;
                outcome.section = c.section;
            }
        }
        if (iteration == 1)
            outcome.first = largest;
        if (!std::isfinite(largest))
            return outcome;
        if (largest * factor <= 1) {
            outcome.converged = true;
            return outcome;
        }
        if (largest > 0.9 * previous)
            factor = std::max(0.5 * factor, 0.125);
        else if (largest < 0.3 * previous)
            factor = std::min(2 * factor, 1.0);
        previous = largest;
    }
    return outcome;
}

} // namespace orva
