/*
 * Computes a steady profile for one instant. Discharges are summed from the sources down, then
 * levels are found from the outlets up, reach by reach and section by section. The second pass
 * reads the discharges of the first through _q, so compute() must keep that order. The finished
 * levels are saved to start the next profile's search.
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
{
}

void QuasiSteady::compute(double time)
{
    compute_discharges(time);
    compute_levels(time);
    check_results(_model, time, _z, _q);
    _previous_z = _z;
    _has_previous = true;
}

void QuasiSteady::compute_discharges(double time)
{
    // In this order the last discharges of the reaches above are final, laterals included, when
    // they are added here.
    for (std::size_t r : _model.network.order()) {
        const ReachModel& reach = _model.reaches[r];
        double entering = 0;
        for (const Series* inflow : reach.inflows)
            entering += inflow->at(time);
        for (std::size_t u : _model.network.upstream(r)) {
            const ReachModel& above = _model.reaches[u];
            entering += _q[above.first + above.sections.size() - 1];
        }
        for (std::size_t i = 0; i < reach.sections.size(); ++i)
            _q[reach.first + i] = entering;
        // A section takes its own fraction of the series, not a sum over those above it, so the
        // fractions must already be cumulative. With 10 entering, a lateral of 4 and fractions 0,
        // 0.5 and 1, the sections carry 10, 12 and 14.
        for (const LateralShare& lateral : reach.laterals) {
            const double amount = lateral.series->at(time);
            for (std::size_t i = 0; i < reach.sections.size(); ++i)
                _q[reach.first + i] += lateral.fraction[i] * amount;
        }
        // The negative value stays in _q and goes on downstream; only the level computation
        // replaces it by zero.
        for (std::size_t i = 0; i < reach.sections.size(); ++i)
            if (_q[reach.first + i] < 0)
                _log.warning("negative discharge",
                    describe(time, reach, i) + ": the discharge is negative; levels are computed without flow");
    }
}

double QuasiSteady::outlet_level(const ReachModel& reach, double discharge, double time) const
{
    const SectionTable& last = reach.sections.back();
    const Outlet& outlet = reach.outlet;
    // The first condition present wins: an imposed level, a rating curve, a bed slope for normal
    // flow, and critical depth when none is given.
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

void QuasiSteady::compute_levels(double time)
{
    const auto& order = _model.network.order();
    // Going through the order backwards, the first section of the reach below has its level before
    // this reach needs it.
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
        // At a junction the level may be raised for this reach alone, so its end can then stand
        // above the first section below.
        const Level level = subcritical(reach.sections.back(), z_last, q_last);
        if (level.clamped)
            warn_clamped(time, reach, n - 1, where);
        _z[last] = level.z;

        // Counts down without an unsigned index passing below zero: three sections give i = 1,
        // then 0, and a single one gives none.
        for (std::size_t i = n - 1; i-- > 0;) {
            const std::size_t g = reach.first + i;
            const double q = std::max(_q[g], 0.0);
            if (const auto* structures = reach.structures_at(i)) {
                const double z = upstream_level(*structures, reach.sections[i], reach.sections[i + 1], q, _z[g + 1]);
                // Stops here because the level would otherwise be the start for all sections
                // further up.
                if (!std::isfinite(z))
                    throw InputError(describe(time, reach, i) + ": the structures below this section cannot pass "
                        + "the discharge of the steady flow (a closed opening)");
                const Level level = subcritical(reach.sections[i], z, q);
                if (level.clamped)
                    warn_clamped(time, reach, i, "structure");
                _z[g] = level.z;
                continue;
            }
            const Energy known = energy(reach.sections[i + 1], _z[g + 1], std::max(_q[g + 1], 0.0));
            // The previous profile is shifted by the change just found below: with 10.0 here and
            // 9.8 below before, and 10.1 below now, the guess is 10.3. Without a previous profile
            // the depth below is carried over: level 5.0 over a bottom of 3.0 gives 5.2 over a
            // bottom of 3.2.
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
