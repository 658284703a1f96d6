/*
 * Computes a steady profile for each requested time: discharges are summed from the sources down,
 * then levels are found from the outlets up. Where the network splits, the two passes repeat with
 * new shares of each node's discharge until the levels at the heads of its leaving reaches agree.
 * The shares and the last levels carry over from one time to the next, as the start of the next
 * search. The discharges must be in place before the levels, which depend on them.
 */
#include "QuasiSteady.h"

#include "Boundaries.h"
#include "InputError.h"
#include "StandardStep.h"
#include "Structures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orva {

QuasiSteady::QuasiSteady(const Model& model, Log& log)
    : Flow(model)
    , _model(model)
    , _log(log)
    , _previous_z(model.section_count, 0.0)
    , _share(model.reaches.size(), 1.0)
    , _passed_q(model.reaches.size(), 0.0)
    , _passed_z(model.reaches.size(), 0.0)
    , _slope(model.reaches.size(), 0.0)
    , _node_q(model.network.node_count(), 0.0)
{
    const Network& network = model.network;
    // The first guess shares a node's discharge equally, and a reach that leaves its node alone
    // gets a share of 1, which adjust_split never changes.
    for (std::size_t k = 0; k < network.node_count(); ++k)
        for (std::size_t r : network.leaving(k))
            _share[r] = 1.0 / static_cast<double>(network.leaving(k).size());
}

namespace {
// Levels at a node that splits agree within this, in metres.
constexpr double split_tolerance = 1e-3;
constexpr int most_split_iterations = 100;
} // namespace

void QuasiSteady::compute(double time)
{
    compute_discharges(time);
    compute_levels(time);
    if (!_model.network.dendritic()) {
        int iteration = 0;
        // A passed discharge of 0 marks that no earlier point exists. Points of the previous time
        // belong to other inflows and would give a false slope, so only the shares are carried
        // over.
        std::fill(_passed_q.begin(), _passed_q.end(), 0.0);
        while (split_mismatch() > split_tolerance && iteration < most_split_iterations) {
            adjust_split();
            compute_discharges(time);
            compute_levels(time);
            ++iteration;
        }
        ++_times;
        _split_iterations += static_cast<std::size_t>(iteration);
        _most_iterations = std::max(_most_iterations, static_cast<std::size_t>(iteration));
        // When the iterations run out, the last levels stand as the result and the warning gives
        // the mismatch that remains.
        if (split_mismatch() > split_tolerance) {
            ++_unsettled;
            char text[200];
            std::snprintf(text, sizeof text,
                "time %.1f s: the levels where the network splits still differ by %.3f m after %d iterations of the "
                "split",
                time, split_mismatch(), most_split_iterations);
            _log.warning("split", text);
        }
    }
    check_results(_model, time, _z, _q);
    _previous_z = _z;
    _has_previous = true;
}

// Gives the widest spread of levels between the reaches leaving one node. A reach with no share is
// left out: its level says nothing of a flow that must be balanced. With fewer than two reaches
// counted, high never exceeds low and the node adds nothing.
double QuasiSteady::split_mismatch() const
{
    const Network& network = _model.network;
    double worst = 0;
    for (std::size_t k = 0; k < network.node_count(); ++k) {
        if (network.leaving(k).size() < 2)
            continue;
        double high = -HUGE_VAL, low = HUGE_VAL;
        for (std::size_t r : network.leaving(k))
            if (_share[r] > 0) {
                high = std::max(high, _z[_model.reaches[r].first]);
                low = std::min(low, _z[_model.reaches[r].first]);
            }
        if (high > low)
            worst = std::max(worst, high - low);
    }
    return worst;
}

// Moves every split towards a common level with one linear step per node. With 10 m3/s shared
// equally, levels of 2.0 m and 2.2 m and a slope of 0.1 for both, inverse_sum is 20 and weighted
// 32, so the common level is 2.1 m; the discharges become 6 and 4, the shares 0.6 and 0.4.
void QuasiSteady::adjust_split()
{
    const Network& network = _model.network;
    for (std::size_t k = 0; k < network.node_count(); ++k) {
        const auto& leaving = network.leaving(k);
        const double total = _node_q[k];
        if (leaving.size() < 2 || !(total > 0))
            continue;
        // Each reach's level at the node, linear in its discharge:
        // z = z_r + s_r (Q - Q_r); the common level that shares out the
        // node's discharge whole gives each its next discharge.
        double inverse_sum = 0, weighted = 0;
        for (std::size_t r : leaving) {
            if (!(_share[r] > 0))
                continue;
            const ReachModel& reach = _model.reaches[r];
            const double q = _share[r] * total, z = _z[reach.first];
            double s = 0;
            // The slope comes from the last two points of this reach. An unchanged discharge would
            // divide by zero, and a slope that is not positive would send the step the wrong way,
            // so both fall back on the estimate below.
            if (_passed_q[r] > 0 && _passed_q[r] != q) {
                const double secant = (z - _passed_z[r]) / (q - _passed_q[r]);
                if (secant > 0 && std::isfinite(secant))
                    s = secant;
            }
            // From that power law dz/dQ is 0.6 times depth over discharge: 2 m at 10 m3/s gives
            // 0.12. The least depth of 0.01 m keeps the slope above zero, as the divisions by it
            // need.
            if (!(s > 0)) // uniform flow: Q grows as the depth to the power 5/3
                s = 0.6 * std::max(z - reach.sections.front().bottom(), 0.01) / q;
            _slope[r] = s;
            _passed_q[r] = q;
            _passed_z[r] = z;
            inverse_sum += 1 / s;
            weighted += (z - s * q) / s;
        }
        if (!(inverse_sum > 0))
            continue;
        const double level = (total + weighted) / inverse_sum;
        double shared = 0;
        for (std::size_t r : leaving)
            if (_share[r] > 0) {
                // For a moment _share holds discharges, not fractions. A reach whose level lies
                // too far above the common one would get a negative discharge and is held at 0.
                _share[r] = std::max(0.0, _passed_q[r] + (level - _passed_z[r]) / _slope[r]);
                shared += _share[r];
            }
        // Holding a reach at 0 makes the sum exceed the node's discharge, so the shares are scaled
        // back to a sum of 1: 12 and -2 become 12 and 0, then 1 and 0. If nothing is left to
        // share, the split starts again from equal parts.
        for (std::size_t r : leaving)
            _share[r] = shared > 0 ? _share[r] / shared : 1.0 / static_cast<double>(leaving.size());
    }
}

// Fills the discharge of every section by continuity. The network's order must put a reach after
// those that enter its upstream node, because their last sections are read here.
void QuasiSteady::compute_discharges(double time)
{
    const Network& network = _model.network;
    for (std::size_t r : network.order()) {
        const ReachModel& reach = _model.reaches[r];
        // The node's discharge: its hydrographs and the reaches entering it,
        // shared out between the reaches that leave it.
        double entering = 0;
        // Hydrographs count for the node, whichever of its leaving reaches they are attached to;
        // reading only this reach's own would lose part of the inflow at a split.
        for (std::size_t other : network.leaving(network.upstream_node(r)))
            for (const Series* inflow : _model.reaches[other].inflows)
                entering += inflow->at(time);
        for (std::size_t u : network.upstream(r)) {
            const ReachModel& above = _model.reaches[u];
            entering += _q[above.first + above.sections.size() - 1];
        }
        // Stored before the share is applied, since adjust_split needs the node's whole discharge.
        _node_q[network.upstream_node(r)] = entering;
        entering *= _share[r];
        for (std::size_t i = 0; i < reach.sections.size(); ++i)
            _q[reach.first + i] = entering;
        for (const LateralShare& lateral : reach.laterals) {
            const double amount = lateral.series->at(time);
            for (std::size_t i = 0; i < reach.sections.size(); ++i)
                _q[reach.first + i] += lateral.fraction[i] * amount;
        }
        // The negative value stays in _q, so the balance of the reaches below still holds;
        // compute_levels replaces it by 0 in its own formulas.
        for (std::size_t i = 0; i < reach.sections.size(); ++i)
            if (_q[reach.first + i] < 0)
                _log.warning("negative discharge",
                    describe(time, reach, i) + ": the discharge is negative; levels are computed without flow");
    }
}

// The first condition the outlet has decides: a given level, then a rating curve, then uniform
// flow on a slope. With none of them the flow leaves at critical depth.
double QuasiSteady::outlet_level(const ReachModel& reach, double discharge, double time) const
{
    const SectionTable& last = reach.sections.back();
    const Outlet& outlet = reach.outlet;
    if (outlet.level)
        return outlet.level->at(time);
    if (!outlet.rating.empty())
        return rating_level(outlet.rating, discharge);
    if (outlet.slope > 0)
        return normal_level(last, discharge, outlet.slope);
    return critical_level(last, discharge);
}

void QuasiSteady::warn_clamped(double time, const ReachModel& reach, std::size_t section, const char* where)
{
    _log.warning("critical depth",
        describe(time, reach, section) + ": " + where + " level below critical depth, raised to the critical level");
}

void QuasiSteady::summary(Log& log) const
{
    // Without a split, or before any time was computed, there is nothing to report, and the
    // average would divide by zero.
    if (_model.network.dendritic() || _times == 0)
        return;
    char text[200];
    std::snprintf(text, sizeof text,
        "Split flows: the levels where the network splits agree within %.0f mm after %.1f iterations of the split "
        "per output time on average, %zu at most%s",
        1000 * split_tolerance, static_cast<double>(_split_iterations) / static_cast<double>(_times), _most_iterations,
        _unsettled ? " (not at every time: see the warnings)" : "");
    log.line(text);
}

// Works against the flow, because each level follows from the one below it. The reversed order
// makes sure that the reach below a junction already has the level at its first section when the
// reaches above ask for it.
void QuasiSteady::compute_levels(double time)
{
    const auto& order = _model.network.order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::size_t r = *it;
        const ReachModel& reach = _model.reaches[r];
        const std::size_t n = reach.sections.size();
        const std::size_t last = reach.first + n - 1;
        const double q_last = std::max(_q[last], 0.0);
        double z_last;
        const char* where;
        if (const auto below = _model.network.downstream(r)) {
            // Levels are continuous through a junction.
            z_last = _z[_model.reaches[*below].first];
            where = "junction";
        } else {
            z_last = outlet_level(reach, q_last, time);
            where = "downstream";
        }
        // The levels are computed for subcritical flow only: one below critical depth is raised to
        // the critical level, and the warning names where it came from.
        const Level level = subcritical(reach.sections.back(), z_last, q_last);
        if (level.clamped)
            warn_clamped(time, reach, n - 1, where);
        _z[last] = level.z;

        // The index is tested before it is lowered, so the unsigned count ends cleanly at 0: with
        // 4 sections it visits 2, 1 and 0.
        for (std::size_t i = n - 1; i-- > 0;) {
            const std::size_t g = reach.first + i;
            const double q = std::max(_q[g], 0.0);
            // Across structures their own law gives the upstream level, in place of the energy
            // balance between the two sections.
            if (const auto* structures = reach.structures_at(i)) {
                const double z = upstream_level(*structures, reach.sections[i], reach.sections[i + 1], q, _z[g + 1]);
                if (!std::isfinite(z))
                    throw InputError(describe(time, reach, i) + ": the structures below this section cannot pass "
                        + "the discharge of the steady flow (a closed opening)");
                const Level level = subcritical(reach.sections[i], z, q);
                if (level.clamped)
                    warn_clamped(time, reach, i, "structure");
                _z[g] = level.z;
                continue;
            }
            // The energy below uses that section's own discharge, which differs from q where
            // lateral flow enters in between.
            const Energy known = energy(reach.sections[i + 1], _z[g + 1], std::max(_q[g + 1], 0.0));
            // The search starts from the previous level moved by as much as the section below has
            // moved: a rise of 0.2 m there is expected here too. At the first time it assumes the
            // same depth above the bottom as below.
            const double guess = _has_previous
                ? _previous_z[g] + (_z[g + 1] - _previous_z[g + 1])
                : _z[g + 1] + (reach.sections[i].bottom() - reach.sections[i + 1].bottom());
            const Level step = step_upstream(reach.sections[i], q, reach.distance[i], known, guess);
            if (step.clamped)
                warn_clamped(time, reach, i, "computed");
            _z[g] = step.z;
        }
    }
}

} // namespace orva
