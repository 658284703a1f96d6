/*
 * Keeps a running account of water volumes for each reach and for the whole network, and logs how
 * well they close. The constructor stores the volumes held at the start, which stay the reference
 * for the whole run. Each accepted step then adds its inflow and outflow once, through the
 * add_step() that suits the scheme that took it, and report() compares the totals with the storage
 * at the final levels. A step left out or added twice would show up as a volume error.
 */
#include "VolumeBalance.h"

#include "Boundaries.h"

#include <cmath>
#include <cstdio>

namespace orva {

VolumeBalance::VolumeBalance(const Model& model, const std::vector<double>& z)
    : _model(model)
    , _reaches(model.reaches.size())
{
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        _reaches[r].held = held(r, z);
        _network.held += _reaches[r].held;
    }
    _network.held += reservoirs(z);
}

// Trapezoidal rule over the wetted areas: 10 and 14 m2 at sections 100 m apart hold 1200 m3. A
// reach needs at least one section, and one alone holds nothing.
double VolumeBalance::held(std::size_t r, const std::vector<double>& z) const
{
    const ReachModel& reach = _model.reaches[r];
    double volume = 0;
    double previous = reach.sections.front().at(z[reach.first]).area;
    for (std::size_t i = 0; i + 1 < reach.sections.size(); ++i) {
        const double next = reach.sections[i + 1].at(z[reach.first + i + 1]).area;
        volume += 0.5 * (previous + next) * reach.distance[i];
        previous = next;
    }
    return volume;
}

double VolumeBalance::reservoirs(const std::vector<double>& z) const
{
    double volume = 0;
    for (const ReachModel& reach : _model.reaches) {
        if (reach.upstream_storage)
            volume += reach.upstream_storage->volume(z[reach.first]);
        // An outlet reservoir counts only where no outlet level is given; leaving() makes the same
        // distinction, and the two must agree for the network to balance.
        if (reach.outlet_storage && !reach.outlet.level)
            volume += reach.outlet_storage->volume(z[reach.first + reach.sections.size() - 1]);
    }
    return volume;
}

double VolumeBalance::entering(std::size_t r, double time) const
{
    const ReachModel& reach = _model.reaches[r];
    double q = 0;
    for (const Series* inflow : reach.inflows)
        q += inflow->at(time);
    for (const LateralShare& lateral : reach.laterals)
        q += (lateral.fraction.back()) * lateral.series->at(time);
    return q;
}

double VolumeBalance::leaving(std::size_t r, const std::vector<double>& z, const std::vector<double>& q) const
{
    const ReachModel& reach = _model.reaches[r];
    const std::size_t last = reach.first + reach.sections.size() - 1;
    // With a counted reservoir, the last section's discharge only fills it, so what leaves the
    // network is the reservoir's own outflow.
    if (!reach.outlet_storage || reach.outlet.level)
        return q[last];
    double derivative = 0;
    return outflow(reach, reach.sections.back().at(z[last]), z[last], derivative);
}

void VolumeBalance::add_step(const std::vector<double>& z0, const std::vector<double>& q0,
    const std::vector<double>& z, const std::vector<double>& q, double t0, double t1, double theta)
{
    const double dt = t1 - t0;
    // The weighting must be the theta the step was solved with, or the balance shows an error the
    // scheme did not make. With dt 10 s, theta 0.6 and discharges of 5 then 10 m3/s, the volume is
    // 80 m3.
    const auto weighted = [&](double start, double end) { return dt * (theta * end + (1 - theta) * start); };
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        const ReachModel& reach = _model.reaches[r];
        const std::size_t last = reach.first + reach.sections.size() - 1;
        double inside0 = 0, inside1 = 0; // lateral inflows between the reach's sections
        for (const LateralShare& lateral : reach.laterals) {
            // The share at the first section is left out, as the reach's inflow starts from the
            // discharge there. Fractions from 0.2 to 0.9 give the reach 0.7 of the series, while
            // entering() counts 0.9 for the network.
            const double share = lateral.fraction.back() - lateral.fraction.front();
            inside0 += share * lateral.series->at(t0);
            inside1 += share * lateral.series->at(t1);
        }
        _reaches[r].in += weighted(q0[reach.first] + inside0, q[reach.first] + inside1);
        _reaches[r].out += weighted(q0[last], q[last]);
        _network.in += weighted(entering(r, t0), entering(r, t1));
        if (_model.network.outlet(r))
            _network.out += weighted(leaving(r, z0, q0), leaving(r, z, q));
    }
}

// These volumes are already totals over the step, so no time weighting is applied; the vectors
// need one entry for each reach.
void VolumeBalance::add_step(const StepVolumes& volumes)
{
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        _reaches[r].in += volumes.reach_in[r];
        _reaches[r].out += volumes.reach_out[r];
    }
    _network.in += volumes.network_in;
    _network.out += volumes.network_out;
}

void VolumeBalance::report(Log& log, const std::vector<double>& z) const
{
    const SchemeParameters& p = _model.scheme;
    const auto line = [&](const std::string& what, const Volumes& v, double now, bool check) {
        // With 1000 m3 in, 700 m3 out and 290 m3 more in storage, the error is 10 m3 and the share
        // 0.01, printed as 1 %. Without inflow the share is 0, so no warning follows.
        const double error = v.in - v.out - (now - v.held);
        const double share = v.in > 0 ? error / v.in : 0.0;
        char text[300];
        std::snprintf(text, sizeof text,
            "Volume balance of %s: inflow %.1f m3, outflow %.1f m3, change of storage %.1f m3, error %.1f m3 "
            "(%.4f %% of the inflow)",
            what.c_str(), v.in, v.out, now - v.held, error, 100 * share);
        log.line(text);
        if (check && p.check_balance && std::fabs(share) > p.max_balance
            && std::max(now, v.held) > p.min_volume_to_check) {
            std::snprintf(text, sizeof text, "the volume error of %s is above the allowed %.4f %% of its inflow",
                what.c_str(), 100 * p.max_balance);
            log.warning("volume balance", text);
        }
    };
    double total = reservoirs(z);
    for (std::size_t r = 0; r < _reaches.size(); ++r) {
        const double now = held(r, z);
        total += now;
        line("reach " + _model.reaches[r].name, _reaches[r], now, true);
    }
    line("the network", _network, total, false);
}

} // namespace orva
