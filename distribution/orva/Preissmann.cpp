#include "Preissmann.h"

#include "Boundaries.h"
#include "StandardStep.h"

#include <algorithm>
#include <cmath>

namespace orva {

namespace {

// The Froude number at which the convective term has faded out.
constexpr double inertia_none = 1.0;
// Newton stops when no level moves by more than a tenth of a millimetre and
// no discharge by more than this share of itself plus a litre per second:
// what is left after such a correction is of its square.
constexpr double level_tolerance = 1e-4;
constexpr double discharge_tolerance = 1e-4;
constexpr double discharge_floor = 1e-3;

} // namespace

ReachScheme::ReachScheme(const ReachModel& reach, const SchemeParameters& parameters)
    : _reach(reach)
    , _p(parameters)
{
    const std::size_t n = reach.sections.size();
    for (const SectionTable& section : reach.sections)
        _floor.push_back(section.lowest_level());
    _h.resize(n);
    _h_known.resize(n);
    _moved.resize(n);
    _froude.assign(n, 0.0);
    _sigma.assign(n - 1, 1.0);
    _continuity_old.assign(n - 1, 0.0);
    _momentum_old.assign(n - 1, 0.0);
    _sweep.resize(n);
}

double ReachScheme::momentum(std::size_t i, const Hydraulics* h, const double* z, const double* q, double* d) const
{
    const double dx = _reach.distance[i];
    const double sigma = _sigma[i];
    const Hydraulics& a = h[i];
    const Hydraulics& b = h[i + 1];
    // The film of a dry section pushes as the water at its depth floor would:
    // its vanishing area would otherwise leave the box's discharge with
    // nothing to hold it but its own inertia. Its conveyance still fades
    // with it, so that it carries next to nothing.
    const double floor_a = _reach.sections[i].floor_area(), floor_b = _reach.sections[i + 1].floor_area();
    const double width_a = a.area > floor_a ? a.width : 0.0, width_b = b.area > floor_b ? b.width : 0.0;
    const double mean_area = 0.5 * (std::max(a.area, floor_a) + std::max(b.area, floor_b));
    const double fall = z[i + 1] - z[i];
    const double sf_a = q[i] * std::fabs(q[i]) / (a.conveyance * a.conveyance);
    const double sf_b = q[i + 1] * std::fabs(q[i + 1]) / (b.conveyance * b.conveyance);
    const double sf = 0.5 * (sf_a + sf_b);
    const double flux_a = a.beta * q[i] * q[i] / a.area;
    const double flux_b = b.beta * q[i + 1] * q[i + 1] / b.area;
    if (d) {
        const double g = gravity;
        d[0] = sigma * (flux_a * a.width - a.dbeta * q[i] * q[i]) / a.area + 0.5 * g * width_a * (fall + dx * sf)
            - g * mean_area - g * mean_area * dx * sf_a * a.dconveyance / a.conveyance;
        d[1] = -sigma * 2 * a.beta * q[i] / a.area + g * mean_area * dx * std::fabs(q[i]) / (a.conveyance * a.conveyance);
        d[2] = -sigma * (flux_b * b.width - b.dbeta * q[i + 1] * q[i + 1]) / b.area + 0.5 * g * width_b * (fall + dx * sf)
            + g * mean_area - g * mean_area * dx * sf_b * b.dconveyance / b.conveyance;
        d[3] = sigma * 2 * b.beta * q[i + 1] / b.area
            + g * mean_area * dx * std::fabs(q[i + 1]) / (b.conveyance * b.conveyance);
    }
    return sigma * (flux_b - flux_a) + gravity * mean_area * (fall + dx * sf);
}

double ReachScheme::froude(std::size_t section, double discharge) const
{
    return std::sqrt(channel_froude2(_h_known[section], std::fabs(discharge)));
}

void ReachScheme::prepare(const double* z0, const double* q0, double time, double dt, double theta)
{
    const std::size_t n = _reach.sections.size();
    if (!_known)
        for (std::size_t j = 0; j < n; ++j)
            _h_known[j] = _reach.sections[j].at(z0[j]);
    _h = _h_known;
    _last_at_start = _h.back();
    for (std::size_t j = 0; j < n; ++j)
        _froude[j] = std::sqrt(channel_froude2(_h[j], std::fabs(q0[j])));
    const bool steady = dt == 0;
    _theta = steady ? 1.0 : theta;
    _inverse_dt = steady ? 0.0 : 1.0 / dt;
    laterals_between(_reach, time, _lateral);
    _lateral_time = time;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double froude = std::max(_froude[i], _froude[i + 1]);
        _sigma[i] = std::clamp((inertia_none - froude) / (inertia_none - inertia_fades_from), 0.0, 1.0);
        if (steady) {
            _continuity_old[i] = _momentum_old[i] = 0;
            continue;
        }
        const double dx = _reach.distance[i];
        _continuity_old[i] = -dx * (_h[i].area + _h[i + 1].area) * 0.5 * _inverse_dt
            + (1 - _theta) * (q0[i + 1] - q0[i] - _lateral[i]);
        _momentum_old[i] = -dx * (q0[i] + q0[i + 1]) * 0.5 * _inverse_dt
            + (1 - _theta) * momentum(i, _h.data(), z0, q0, nullptr);
    }
}

void ReachScheme::assemble(const double* z, const double* q, double time)
{
    const std::size_t n = _reach.sections.size();
    if (time != _lateral_time) {
        laterals_between(_reach, time, _lateral);
        _lateral_time = time;
    }
    for (std::size_t j = 0; j < n; ++j)
        _h[j] = _reach.sections[j].at(z[j]);
    const double theta = _theta;
    double d[4];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = _reach.distance[i];
        const double storage = 0.5 * dx * _inverse_dt;
        DoubleSweep::Row& c = _sweep.continuity(i);
        // A dry section's film is as narrow as its area is small: filling it
        // at that width, one correction would raise it far above the water
        // the box receives. Filled at the floor's width, it never is.
        c.a[0] = storage * std::max(_h[i].width, _reach.sections[i].floor_width());
        c.a[1] = -theta;
        c.b[0] = storage * std::max(_h[i + 1].width, _reach.sections[i + 1].floor_width());
        c.b[1] = theta;
        c.rhs = -(storage * (_h[i].area + _h[i + 1].area) + theta * (q[i + 1] - q[i] - _lateral[i])
            + _continuity_old[i]);
        DoubleSweep::Row& m = _sweep.momentum(i);
        if (const auto* structures = _reach.structures_at(i)) {
            // The structures' law holds at every instant in place of momentum.
            const IntervalEquation e
                = interval_equation(*structures, _reach.sections[i], _reach.sections[i + 1], z[i], z[i + 1], q[i]);
            m.a[0] = e.dz_box;
            m.a[1] = e.dq;
            m.b[0] = e.dz_next;
            m.b[1] = 0;
            m.rhs = -e.r;
            continue;
        }
        const double flux = momentum(i, _h.data(), z, q, d);
        const double acceleration = storage;
        m.a[0] = theta * d[0];
        m.a[1] = theta * d[1] + acceleration;
        m.b[0] = theta * d[2];
        m.b[1] = theta * d[3] + acceleration;
        m.rhs = -(acceleration * (q[i] + q[i + 1]) + theta * flux + _momentum_old[i]);
    }
}

ReachScheme::Correction ReachScheme::correct(double* z, double* q, double factor)
{
    Correction result;
    for (std::size_t j = 0; j < _reach.sections.size(); ++j) {
        const double dz = _sweep.dz(j), dq = _sweep.dq(j);
        // A level held at the lowest level has settled there, however far
        // below the correction would take it. A correction takes at most
        // half the depth above it away: beside a sharp front an iterate
        // thrown down to it would find its way back too late.
        const double next = std::max(z[j] + dz, _floor[j]);
        const double measure = std::max(std::fabs(next - z[j]) / level_tolerance,
            std::fabs(dq) / (discharge_tolerance * std::fabs(q[j]) + discharge_floor));
        if (!(measure <= result.measure)) {
            result.measure = measure;
            result.section = j;
        }
        const double moved = std::max(z[j] + std::max(factor * dz, -0.5 * (z[j] - _floor[j])), _floor[j]) - z[j];
        _moved[j] = moved;
        z[j] += moved;
        q[j] += factor * dq;
    }
    return result;
}

void ReachScheme::keep()
{
    // The hydraulics of the last iterate, carried along the last correction
    // as the Newton step itself assumed: the next step's storage starts from
    // the very areas this one ended with, and no section table is searched
    // again.
    for (std::size_t j = 0; j < _reach.sections.size(); ++j) {
        Hydraulics& h = _h_known[j];
        h = _h[j];
        h.area += h.width * _moved[j];
        h.conveyance += h.dconveyance * _moved[j];
    }
    _known = true;
}

} // namespace orva
