/*
 * Advances the whole network by one time step with Newton iterations. In each one, every reach
 * assembles its linear equations at the current levels and discharges, the corrections are solved
 * for all reaches together, and each reach applies its own. A tree is solved by one sweep down the
 * reaches and one back up; a network that splits first needs a matrix for the corrections of the
 * node levels. advance stores the start of the step in _z0, _q0 and _time0, which the storage and
 * balance terms read, so the solvers depend on it having run first.
 */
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
    const Network& network = model.network;
    if (network.dendritic())
        return;
    // There is one unknown for each node that a reach leaves, then one for the last section of
    // each outlet reach, so two reaches ending at the same outlet node keep separate levels. A
    // reach that splits into two which rejoin above a last reach gives unknowns 0 to 2 for the
    // nodes and 3 for the outlet, a matrix of size 4.
    std::size_t unknowns = 0;
    _node_unknown.assign(network.node_count(), 0);
    for (std::size_t k = 0; k < network.node_count(); ++k)
        if (!network.leaving(k).empty())
            _node_unknown[k] = unknowns++;
    _ends.resize(model.reaches.size());
    for (std::size_t r = 0; r < model.reaches.size(); ++r) {
        _ends[r].up = _node_unknown[network.upstream_node(r)];
        _ends[r].down = network.outlet(r) ? unknowns++ : _node_unknown[network.downstream_node(r)];
    }
    _nodes = std::make_unique<NodeMatrix>(unknowns);
}

// Gives the volume gained since the start of the step per unit of time, and its derivative by the
// level, which is the surface area over the time step. The first reach can supply the time step
// because advance prepares all reaches with the same one; prepare must therefore have run.
std::pair<double, double> NetworkScheme::storage(const Reservoir& reservoir, double z, double z0) const
{
    const double inverse_dt = _reaches.front().inverse_dt();
    return { (reservoir.volume(z) - reservoir.volume(z0)) * inverse_dt, reservoir.area_at(z) * inverse_dt };
}

// Inflow less outflow of the node above reach r at the start of the step, for the (1 - theta) part
// of its storage equation. It subtracts the discharge of r alone, which is the whole outflow only
// in a tree.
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

OutletEquation NetworkScheme::outlet(std::size_t r, const std::vector<double>& z, const std::vector<double>& q, double time) const
{
    const ReachModel& reach = _model.reaches[r];
    const std::size_t last = reach.first + reach.sections.size() - 1;
    // The result is a linear equation, dz times the level correction plus dq times the discharge
    // correction = -residual. A given level over time takes precedence over a reservoir, whose
    // equation then is not used.
    OutletEquation o = outlet_equation(reach, _reaches[r].last(), z[last], q[last], time);
    if (reach.outlet_storage && !reach.outlet.level) {
        // theta (Q - outflow) + (1 - theta) (the same at the start) = dV/dt.
        const double theta = _reaches[r].theta();
        const auto [change, rate] = storage(*reach.outlet_storage, z[last], (*_z0)[last]);
        double slope = 0, slope0 = 0;
        const double leaving = outflow(reach, _reaches[r].last(), z[last], slope);
        const double leaving0 = outflow(reach, _reaches[r].last_at_start(), (*_z0)[last], slope0);
        o.residual = theta * (q[last] - leaving) + (1 - theta) * ((*_q0)[last] - leaving0) - change;
        o.dq = theta;
        // The derivative of the residual by the level: a higher level lets more water out and
        // stores more, and both reduce the residual. slope0 goes unused because the state at the
        // start is fixed during the iterations.
        o.dz = -theta * slope - rate;
    }
    return o;
}

bool NetworkScheme::solve(const std::vector<double>& z, const std::vector<double>& q, double time)
{
    if (_nodes)
        return solve_split(z, q, time);
    const Network& network = _model.network;
    const auto last_of = [&](std::size_t r) {
        const ReachModel& reach = _model.reaches[r];
        return reach.first + reach.sections.size() - 1;
    };
    // Going downstream, the _end rows of all reaches entering a node are ready when the reach
    // below needs them.
    for (std::size_t r : network.order()) {
        const std::size_t first = _model.reaches[r].first;
        // Continuity at the upstream node: dQ + sum(a_z / a_q) dz = what is missing.
        DoubleSweep::Row start;
        start.a[1] = 1;
        start.rhs = upstream_inflow(_model.reaches[r], time) - q[first];
        for (std::size_t k : network.upstream(r)) {
            // Above: a_z dz_k + a_q dQ_k = s, with dz_k = dz + (z - z_k) for equal levels.
            const DoubleSweep::Row& e = _end[k];
            // The row is solved for dQ_k, so its discharge coefficient must not vanish beside the
            // level coefficient. The negated comparison also rejects a NaN.
            if (!(std::fabs(e.a[1]) > 1e-12 * std::fabs(e.a[0])))
                return false;
            const double gap = z[first] - z[last_of(k)];
            // With a_z = 2, a_q = 4, s = 8, a gap of 0.5 and a discharge of 10, the reach above
            // adds 0.5 to the coefficient of dz and 10 + (8 - 1) / 4 = 11.75 to the right side.
            start.a[0] += e.a[0] / e.a[1];
            start.rhs += q[last_of(k)] + (e.rhs - e.a[0] * gap) / e.a[1];
        }
        if (const Reservoir* reservoir = _model.reaches[r].upstream_storage) {
            // theta (inflow - outflow) + (1 - theta) (the same at the start) = dV/dt, divided by theta.
            const double theta = _reaches[r].theta();
            const auto [change, rate] = storage(*reservoir, z[first], (*_z0)[first]);
            // Storage takes up water as the level rises, so its rate joins the dz side of the
            // equation. With theta = 1 the balance at the start drops out.
            start.a[0] += rate / theta;
            start.rhs += ((1 - theta) * node_balance_at_start(r) - change) / theta;
        }
        if (!_reaches[r].sweep().forward(start, _end[r]))
            return false;
    }
    const auto& order = network.order();
    // Going back upstream, the reach below already has its corrections, from which the level at
    // the end of this one follows.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::size_t r = *it;
        const std::size_t last = last_of(r);
        const DoubleSweep::Row& e = _end[r];
        double dz, dq;
        if (const auto below = network.downstream(r)) {
            const std::size_t first = _model.reaches[*below].first;
            // The difference in level is added so that both ends meet: if the reach below starts
            // at 10.0 and is corrected by 0.2, an end at 10.1 gets 0.1 and both reach 10.2.
            dz = _reaches[*below].sweep().dz(0) + z[first] - z[last];
            // The division needs no test here, because the downward pass checked this coefficient
            // when the reach below took in the row.
            dq = (e.rhs - e.a[0] * dz) / e.a[1];
        } else {
            const OutletEquation o = outlet(r, z, q, time);
            // At an outlet the row of the reach and the outlet equation form two equations in dz
            // and dq, solved by determinants. A zero or NaN determinant fails the solve.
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

// Writes the discharge corrections at both ends of each reach as linear functions of the level
// corrections at its ends. Put into the node balances and outlet equations, these leave a system
// in the level unknowns alone; once it is solved, each reach recovers its inner sections by
// itself.
bool NetworkScheme::solve_split(const std::vector<double>& z, const std::vector<double>& q, double time)
{
    const Network& network = _model.network;
    const auto first_of = [&](std::size_t r) { return _model.reaches[r].first; };
    const auto last_of = [&](std::size_t r) { return first_of(r) + _model.reaches[r].sections.size() - 1; };
    // A node's level is the one its first leaving reach starts at.
    const auto node_level = [&](std::size_t node) { return z[first_of(network.leaving(node).front())]; };
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        Ends& e = _ends[r];
        DoubleSweep& sweep = _reaches[r].sweep();
        // The unknown is the correction of the node's level, so an end standing at another level
        // needs the gap on top. At an outlet the unknown belongs to the last section itself and
        // the gap is zero.
        e.gap_up = node_level(network.upstream_node(r)) - z[first_of(r)];
        e.gap_down = network.outlet(r) ? 0.0 : node_level(network.downstream_node(r)) - z[last_of(r)];
        // Down: dz_0 = gap + P_up gives a_z dz_n + a_q dQ_n = rhs + p P_up,
        // with dz_n = gap + P_down, so dQ_n in the two; up, likewise dQ_0.
        const auto reduce = [&](bool down, double& constant, double& on_up, double& on_down) {
            DoubleSweep::Row from, to;
            from.a[0] = 1;
            from.rhs = down ? e.gap_up : e.gap_down;
            from.p = 1;
            if (!(down ? sweep.forward(from, to) : sweep.upward(from, to))
                || !(std::fabs(to.a[1]) > 1e-12 * std::fabs(to.a[0])))
                return false;
            // Solves the swept row for the discharge correction at the far end: a constant part, a
            // factor for the unknown the sweep started from, carried in p, and a factor for the
            // unknown at the far end.
            constant = (to.rhs - to.a[0] * (down ? e.gap_down : e.gap_up)) / to.a[1];
            (down ? on_up : on_down) = to.p / to.a[1];
            (down ? on_down : on_up) = -to.a[0] / to.a[1];
            return true;
        };
        if (!reduce(true, e.qn, e.qn_up, e.qn_down) || !reduce(false, e.q0, e.q0_up, e.q0_down))
            return false;
    }
    NodeMatrix& m = *_nodes;
    m.clear();
    for (std::size_t k = 0; k < network.node_count(); ++k) {
        if (network.leaving(k).empty())
            continue;
        // What enters the node, less what leaves it, once corrected.
        const std::size_t row = _node_unknown[k];
        double balance = 0, balance0 = 0;
        for (std::size_t r : network.entering(k)) {
            const Ends& e = _ends[r];
            balance += q[last_of(r)] + e.qn;
            balance0 += (*_q0)[last_of(r)];
            // Entries accumulate, so parallel reaches between the same two nodes can share a
            // matrix position.
            m.add(row, e.up, e.qn_up);
            m.add(row, e.down, e.qn_down);
        }
        const Reservoir* reservoir = nullptr;
        for (std::size_t r : network.leaving(k)) {
            const Ends& e = _ends[r];
            balance += upstream_inflow(_model.reaches[r], time) - q[first_of(r)] - e.q0;
            balance0 += upstream_inflow(_model.reaches[r], _time0) - (*_q0)[first_of(r)];
            m.add(row, e.up, -e.q0_up);
            m.add(row, e.down, -e.q0_down);
            // Several leaving reaches may point to the storage of their node; taking the first one
            // found counts it once.
            if (!reservoir)
                reservoir = _model.reaches[r].upstream_storage;
        }
        double rate = 0;
        if (reservoir) {
            // theta (inflow - outflow) + (1 - theta) (the same at the start) = dV/dt, divided by theta.
            const std::size_t at = first_of(network.leaving(k).front());
            const double theta = _reaches.front().theta();
            const auto [change, storage_rate] = storage(*reservoir, z[at], (*_z0)[at]);
            balance += ((1 - theta) * balance0 - change) / theta;
            rate = storage_rate / theta;
        }
        m.add(row, row, -rate);
        // The row states that the balance after correction is zero, so the part known before
        // solving goes to the right with its sign reversed.
        m.rhs(row) = -balance;
    }
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        if (!network.outlet(r))
            continue;
        // o_z dz_n + o_q dQ_n = -residual at the last section.
        const Ends& e = _ends[r];
        const OutletEquation o = outlet(r, z, q, time);
        m.add(e.down, e.down, o.dz + o.dq * e.qn_down);
        m.add(e.down, e.up, o.dq * e.qn_up);
        m.rhs(e.down) = -o.residual - o.dq * e.qn;
    }
    if (!m.solve(_corrections))
        return false;
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        const Ends& e = _ends[r];
        const double up = _corrections[e.up], down = _corrections[e.down];
        // The unknown at the upstream end is passed along because the downward sweep left it open
        // in its rows.
        if (!_reaches[r].sweep().backward(e.gap_down + down, e.qn + e.qn_up * up + e.qn_down * down, up))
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

// z and q bring the first guess and are corrected in place, also when the step fails. They must be
// other vectors than z0 and q0, which are still read as the start of the step during the
// iterations.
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
        // A failed solve returns before this iteration's corrections are applied, leaving z and q
        // as the previous iteration left them.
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
        // The test is on the share of the correction that was applied: a measure of 4 at a factor
        // of 0.25 just passes.
        if (largest * factor <= 1) {
            outcome.converged = true;
            return outcome;
        }
        // An infinite previous measure leaves the factor at 1 after the first iteration. Measures
        // of 100, 95, 90 and 20 then give factors of 1, 0.5, 0.25 and 0.5 for the iteration after
        // each; 0.125 is the floor, so that the iterates keep moving.
        if (largest > 0.9 * previous)
            factor = std::max(0.5 * factor, 0.125);
        else if (largest < 0.3 * previous)
            factor = std::min(2 * factor, 1.0);
        previous = largest;
    }
    return outcome;
}

} // namespace orva
