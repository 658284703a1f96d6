#include "ExplicitScheme.h"

#include "Boundaries.h"
#include "StandardStep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orva {

namespace {

// Of the time a wave takes to cross a face's interval, the share a sub-step
// may last: the scheme is stable up to the whole of it.
constexpr double courant = 0.25;
// A step that would need more sub-steps than this is not one a front
// explains (waves of thousands of metres a second, from levels no river
// holds): it is left to the implicit scheme's step control.
constexpr double most_substeps = 10000;

double celerity(const Hydraulics& h) { return h.width > 0 ? std::sqrt(gravity * h.area / h.width) : 0.0; }

} // namespace

ExplicitScheme::ExplicitScheme(const Model& model)
    : _model(model)
    , _h(model.section_count)
    , _last_in(model.reaches.size())
    , _last_out(model.reaches.size())
{
    const Network& network = model.network;
    const auto last_of = [&](std::size_t r) { return model.reaches[r].first + model.reaches[r].sections.size() - 1; };
    const std::size_t none = SIZE_MAX;
    _cell_of.assign(model.section_count, none);
    // The reaches' ends at a node share its cell; at an outlet each reach
    // keeps its own, emptied by its own condition.
    for (std::size_t k = 0; k < network.node_count(); ++k) {
        if (network.leaving(k).empty())
            continue;
        for (std::size_t r : network.leaving(k))
            _cell_of[model.reaches[r].first] = _cells.size();
        for (std::size_t r : network.entering(k))
            _cell_of[last_of(r)] = _cells.size();
        _cells.emplace_back();
    }
    for (std::size_t& cell : _cell_of)
        if (cell == none) {
            cell = _cells.size();
            _cells.emplace_back();
        }
    for (std::size_t r = 0; r < model.reaches.size(); ++r) {
        const ReachModel& reach = model.reaches[r];
        const std::size_t n = reach.sections.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double length = 0.5 * ((i > 0 ? reach.distance[i - 1] : 0.0) + (i + 1 < n ? reach.distance[i] : 0.0));
            _cells[_cell_of[reach.first + i]].members.push_back({ reach.first + i, length });
        }
        if (reach.upstream_storage)
            _cells[_cell_of[reach.first]].reservoirs.push_back(reach.upstream_storage);
        if (network.outlet(r)) {
            Cell& outlet = _cells[_cell_of[last_of(r)]];
            outlet.outlet = &reach;
            if (reach.outlet_storage && !reach.outlet.level)
                outlet.reservoirs.push_back(reach.outlet_storage);
        }
        _first_face.push_back(_faces.size());
        for (std::size_t i = 0; i + 1 < n; ++i) {
            Face f;
            f.reach = r;
            f.box = i;
            f.a = reach.first + i;
            f.b = f.a + 1;
            f.ca = _cell_of[f.a];
            f.cb = _cell_of[f.b];
            f.dx = reach.distance[i];
            const SectionTable& a = reach.sections[i];
            const SectionTable& b = reach.sections[i + 1];
            f.sill = std::max(a.bottom(), b.bottom());
            f.below_sill_a = f.sill > a.bottom() ? a.at(f.sill).area - a.at(a.bottom()).area : 0.0;
            f.below_sill_b = f.sill > b.bottom() ? b.at(f.sill).area - b.at(b.bottom()).area : 0.0;
            f.structures = reach.structures_at(i);
            f.first = i == 0;
            f.last = i + 2 == n;
            _faces.push_back(f);
        }
    }
    const auto table = [&](std::size_t section) -> const SectionTable& {
        for (const ReachModel& reach : model.reaches)
            if (section < reach.first + reach.sections.size())
                return reach.sections[section - reach.first];
        return model.reaches.back().sections.back();
    };
    _tables.resize(model.section_count);
    for (std::size_t j = 0; j < model.section_count; ++j)
        _tables[j] = &table(j);
    for (Cell& cell : _cells) {
        cell.lowest = -HUGE_VAL;
        for (const Member& m : cell.members)
            cell.lowest = std::max(cell.lowest, _tables[m.section]->lowest_level());
        cell.least = volume(cell, cell.lowest, nullptr);
    }
    _level.resize(_cells.size());
    _volume.resize(_cells.size());
    _surface.resize(_cells.size());
    _outflow.resize(_cells.size());
    _rate.resize(_cells.size());
    _laterals.resize(model.reaches.size());
    _inside.resize(model.reaches.size());
    _u_next.resize(_faces.size());
}

double ExplicitScheme::volume(const Cell& cell, double z, double* surface) const
{
    double v = 0, s = 0;
    for (const Member& m : cell.members) {
        const Hydraulics h = _tables[m.section]->at(z);
        v += m.length * h.area;
        s += m.length * h.width;
    }
    for (const Reservoir* reservoir : cell.reservoirs) {
        v += reservoir->volume(z);
        s += reservoir->area_at(z);
    }
    if (surface)
        *surface = s;
    return v;
}

double ExplicitScheme::level_of(const Cell& cell, double v, double guess) const
{
    if (!(v > cell.least))
        return cell.lowest;
    // Newton on the volume, which only rises with the level, kept inside a
    // bracket that bisection narrows where a step would leave it.
    double low = cell.lowest, high = std::max(guess, cell.lowest);
    double surface = 0;
    for (int k = 0; k < 200 && volume(cell, high, &surface) < v; ++k) {
        low = high;
        high += std::max(1.0, high - cell.lowest);
    }
    double z = std::clamp(guess, low, high);
    for (int k = 0; k < 200; ++k) {
        const double excess = volume(cell, z, &surface) - v;
        if (std::fabs(excess) <= 1e-13 * v)
            return z;
        (excess > 0 ? high : low) = z;
        double next = surface > 0 ? z - excess / surface : 0.5 * (low + high);
        if (!(next > low && next < high))
            next = 0.5 * (low + high);
        if (next == z)
            return z;
        z = next;
    }
    return z;
}

void ExplicitScheme::hydraulics()
{
    for (std::size_t c = 0; c < _cells.size(); ++c) {
        const Cell& cell = _cells[c];
        double v = 0, s = 0;
        for (const Member& m : cell.members) {
            Hydraulics& h = _h[m.section];
            h = _tables[m.section]->at(_level[c]);
            v += m.length * h.area;
            s += m.length * h.width;
        }
        for (const Reservoir* reservoir : cell.reservoirs) {
            v += reservoir->volume(_level[c]);
            s += reservoir->area_at(_level[c]);
        }
        _volume[c] = v;
        _surface[c] = s;
    }
}

double ExplicitScheme::standing(std::size_t section) const
{
    return _tables[section]->standing_level(_level[_cell_of[section]], _h[section].area);
}

double ExplicitScheme::carried(const Face& face, bool from_a) const
{
    if (!(standing(from_a ? face.a : face.b) > face.sill))
        return 0;
    return std::max(0.0, _h[from_a ? face.a : face.b].area - (from_a ? face.below_sill_a : face.below_sill_b));
}

double ExplicitScheme::flux_area(const Face& face, bool from_a) const
{
    // The upwind depth carried to the face along the smaller of its slopes
    // behind and ahead (none at an extremum, or at a reach's end): the first
    // order's upwind depth alone spreads a rarefaction, and the tip of a
    // front runs out ahead of the water. Depths, not levels: on a falling
    // bed the level falls by the bed's drop whatever the flow does.
    const double first = carried(face, from_a);
    if (!(first > 0) || (from_a ? face.first : face.last))
        return first;
    const std::size_t up = from_a ? face.a : face.b, down = from_a ? face.b : face.a;
    const std::size_t further = from_a ? face.a - 1 : face.b + 1;
    const auto depth = [&](std::size_t j) { return standing(j) - _tables[j]->bottom(); };
    const double behind = depth(up) - depth(further), ahead = depth(down) - depth(up);
    if (!(behind * ahead > 0))
        return first;
    const double z = standing(up) + 0.5 * (std::fabs(behind) < std::fabs(ahead) ? behind : ahead);
    if (!(z > face.sill))
        return first;
    return std::max(0.0, _tables[up]->area_below(z) - (from_a ? face.below_sill_a : face.below_sill_b));
}

double ExplicitScheme::structure_discharge(const Face& face, double* dza, double* dzb) const
{
    const ReachModel& reach = _model.reaches[face.reach];
    const SectionTable& a = reach.sections[face.box];
    const SectionTable& b = reach.sections[face.box + 1];
    // Discharge laws are solved at once; the Borda loss in a few iterations.
    double q = face.q;
    IntervalEquation e;
    for (int k = 0; k < 30; ++k) {
        e = interval_equation(*face.structures, a, b, _level[face.ca], _level[face.cb], q);
        if (!(std::fabs(e.dq) > 0))
            break;
        const double dq = -e.r / e.dq;
        q += dq;
        if (std::fabs(dq) <= 1e-9 * (1 + std::fabs(q)))
            break;
    }
    const bool known = std::fabs(e.dq) > 0;
    if (dza)
        *dza = known ? -e.dz_box / e.dq : 0.0;
    if (dzb)
        *dzb = known ? -e.dz_next / e.dq : 0.0;
    return std::isfinite(q) ? q : 0.0;
}

void ExplicitScheme::start(const std::vector<double>& z, const std::vector<double>& q)
{
    for (std::size_t c = 0; c < _cells.size(); ++c) {
        const Cell& cell = _cells[c];
        // The sections meeting at a node agree on their level only to the
        // implicit scheme's tolerance: the level that holds their water keeps it.
        const double first = z[cell.members.front().section];
        bool equal = cell.reservoirs.empty();
        for (const Member& m : cell.members)
            equal = equal && z[m.section] == first;
        if (equal) {
            _level[c] = std::max(first, cell.lowest);
            continue;
        }
        double v = 0;
        for (const Member& m : cell.members)
            v += m.length * _tables[m.section]->at(z[m.section]).area;
        for (const Reservoir* reservoir : cell.reservoirs)
            v += reservoir->volume(first);
        _level[c] = level_of(cell, v, first);
    }
    hydraulics();
    for (Face& f : _faces) {
        f.q = 0.5 * (q[f.a] + q[f.b]);
        const bool from_a = f.q > 0 || (f.q == 0 && standing(f.a) >= standing(f.b));
        const double area = carried(f, from_a);
        f.u = area > 0 ? f.q / area : 0.0;
        if (!f.structures && !(area > 0))
            f.q = 0;
    }
}

double ExplicitScheme::substep_length(double remaining) const
{
    double dt = remaining;
    for (const Face& f : _faces) {
        if (f.structures) {
            // A structure's discharge follows the levels at once: a sub-step
            // may not let it move a cell's level by more than the head it answers to.
            double dza = 0, dzb = 0;
            structure_discharge(f, &dza, &dzb);
            if (std::fabs(dza) > 0)
                dt = std::min(dt, courant * _surface[f.ca] / std::fabs(dza));
            if (std::fabs(dzb) > 0)
                dt = std::min(dt, courant * _surface[f.cb] / std::fabs(dzb));
            continue;
        }
        const double speed = std::fabs(f.u) + std::max(celerity(_h[f.a]), celerity(_h[f.b]));
        if (speed > 0)
            dt = std::min(dt, courant * f.dx / speed);
    }
    for (std::size_t c = 0; c < _cells.size(); ++c) {
        const Cell& cell = _cells[c];
        // A dry outlet lets out what its film holds, which the limit on
        // outflows keeps; its law's derivative there says nothing.
        if (!cell.outlet || cell.outlet->outlet.level || !(_level[c] > _tables[cell.members.back().section]->bottom()))
            continue;
        double derivative = 0;
        outflow(*cell.outlet, _h[cell.members.back().section], _level[c], derivative);
        if (std::fabs(derivative) > 0)
            dt = std::min(dt, courant * _surface[c] / std::fabs(derivative));
    }
    return dt;
}

void ExplicitScheme::move_faces(double dt)
{
    for (std::size_t k = 0; k < _faces.size(); ++k) {
        const Face& f = _faces[k];
        if (f.structures) {
            _u_next[k] = 0;
            continue;
        }
        const bool from_a = f.u > 0 || (f.u == 0 && standing(f.a) >= standing(f.b));
        if (!(carried(f, from_a) > 0)) {
            _u_next[k] = 0;
            continue;
        }
        // Momentum carried into the face's interval from upwind: where the
        // flow slows down (a bore, an expansion) in the form that conserves
        // momentum, the upwind cell's mean discharge over the mean area
        // times the velocity's change, which moves a bore at its speed;
        // where it speeds up (a rarefaction, a contraction, the tip of a
        // front) as the change of the velocity head, which the flow keeps
        // there. At a reach's end the velocity is taken as constant.
        double advection = 0;
        if ((f.u > 0 && !f.first) || (f.u < 0 && !f.last)) {
            const bool down = f.u > 0;
            const Face& other = _faces[down ? k - 1 : k + 1];
            const double from = other.u, change = down ? f.u - from : from - f.u;
            if (std::fabs(f.u) > std::fabs(from) && from * f.u >= 0) {
                advection = (down ? f.u * f.u - from * from : from * from - f.u * f.u) / (2 * f.dx);
            } else {
                const double mean_area = 0.5 * (_h[f.a].area + _h[f.b].area);
                advection = 0.5 * (other.q + f.q) / mean_area * change / f.dx;
            }
        }
        const double slope = (standing(f.b) - standing(f.a)) / f.dx;
        const Hydraulics& up = _h[from_a ? f.a : f.b];
        const double ratio = up.conveyance > 0 ? up.area / up.conveyance : 0.0;
        const double pushed = f.u - dt * (advection + gravity * slope);
        _u_next[k] = pushed / (1 + dt * gravity * std::fabs(f.u) * ratio * ratio);
    }
    for (std::size_t k = 0; k < _faces.size(); ++k) {
        Face& f = _faces[k];
        if (f.structures) {
            f.q = structure_discharge(f, nullptr, nullptr);
            const double area = carried(f, f.q >= 0);
            f.u = area > 0 ? f.q / area : 0.0;
            continue;
        }
        f.u = _u_next[k];
        const double area = flux_area(f, f.u > 0 || (f.u == 0 && standing(f.a) >= standing(f.b)));
        if (!(area > 0))
            f.u = 0;
        f.q = f.u * area;
    }
}

void ExplicitScheme::limit_outflows(double dt)
{
    // No cell gives more than it holds above its film: the scheme keeps
    // depths positive by itself only as long as the waves do not empty a
    // cell within a sub-step, which a front onto a dry bed does.
    std::fill(_rate.begin(), _rate.end(), 0.0);
    for (const Face& f : _faces)
        _rate[f.q > 0 ? f.ca : f.cb] += std::fabs(f.q);
    for (std::size_t c = 0; c < _cells.size(); ++c)
        _rate[c] += std::max(_outflow[c], 0.0);
    const auto share = [&](std::size_t c) {
        const double leaving = _rate[c] * dt;
        const double held = _volume[c] - _cells[c].least;
        return leaving > held ? std::max(held, 0.0) / leaving : 1.0;
    };
    for (Face& f : _faces) {
        const double s = share(f.q > 0 ? f.ca : f.cb);
        f.q *= s;
        f.u *= s;
    }
    for (std::size_t c = 0; c < _cells.size(); ++c)
        if (_outflow[c] > 0)
            _outflow[c] *= share(c);
}

void ExplicitScheme::store(double dt, double time, StepVolumes& volumes)
{
    // What enters every cell during the sub-step, at its middle.
    const double middle = time + 0.5 * dt;
    std::fill(_rate.begin(), _rate.end(), 0.0);
    for (const Face& f : _faces) {
        _rate[f.ca] -= f.q;
        _rate[f.cb] += f.q;
    }
    for (std::size_t r = 0; r < _model.reaches.size(); ++r) {
        const ReachModel& reach = _model.reaches[r];
        laterals_between(reach, middle, _laterals[r]);
        const double entering = upstream_inflow(reach, middle);
        _rate[_cell_of[reach.first]] += entering;
        double inside = 0;
        for (std::size_t i = 0; i < _laterals[r].size(); ++i) {
            _rate[_cell_of[reach.first + i]] += 0.5 * _laterals[r][i];
            _rate[_cell_of[reach.first + i + 1]] += 0.5 * _laterals[r][i];
            inside += _laterals[r][i];
        }
        _inside[r] = inside;
        volumes.network_in += dt * (entering + inside);
    }
    // The end sections' areas before, for the flow through them.
    for (std::size_t r = 0; r < _model.reaches.size(); ++r) {
        const ReachModel& reach = _model.reaches[r];
        const std::size_t last = reach.first + reach.sections.size() - 1;
        _last_in[r] = -_h[reach.first].area;
        _last_out[r] = _h[last].area;
    }
    for (std::size_t c = 0; c < _cells.size(); ++c) {
        const Cell& cell = _cells[c];
        if (cell.outlet && cell.outlet->outlet.level) {
            // The level is held; what it does not hold leaves the network.
            const double z = std::max(cell.outlet->outlet.level->at(time + dt), cell.lowest);
            const double v = volume(cell, z, nullptr);
            _outflow[c] = (_volume[c] + dt * _rate[c] - v) / dt;
            _level[c] = z;
        } else {
            const double v = _volume[c] + dt * (_rate[c] - _outflow[c]);
            _level[c] = level_of(cell, v, _level[c]);
        }
        if (cell.outlet)
            volumes.network_out += dt * _outflow[c];
    }
    hydraulics();
    for (std::size_t r = 0; r < _model.reaches.size(); ++r) {
        const ReachModel& reach = _model.reaches[r];
        const std::size_t n = reach.sections.size();
        const std::size_t last = reach.first + n - 1;
        const Face& first_face = _faces[_first_face[r]];
        const Face& last_face = _faces[_first_face[r] + n - 2];
        const double first_length = 0.5 * reach.distance.front(), last_length = 0.5 * reach.distance.back();
        // Through the first section: what filled its half of the cell and
        // went on through the first face, less the lateral inflow there.
        const double in
            = first_length * (_h[reach.first].area + _last_in[r]) / dt + first_face.q - 0.5 * _laterals[r].front();
        const double out = last_face.q + 0.5 * _laterals[r].back() - last_length * (_h[last].area - _last_out[r]) / dt;
        _last_in[r] = in;
        _last_out[r] = out;
        volumes.reach_in[r] += dt * (in + _inside[r]);
        volumes.reach_out[r] += dt * out;
    }
}

void ExplicitScheme::finish(std::vector<double>& z, std::vector<double>& q) const
{
    for (std::size_t j = 0; j < z.size(); ++j)
        z[j] = _level[_cell_of[j]];
    for (std::size_t r = 0; r < _model.reaches.size(); ++r) {
        const ReachModel& reach = _model.reaches[r];
        const std::size_t n = reach.sections.size();
        const Face* faces = &_faces[_first_face[r]];
        q[reach.first] = _last_in[r];
        for (std::size_t i = 1; i + 1 < n; ++i)
            q[reach.first + i] = 0.5 * (faces[i - 1].q + faces[i].q);
        q[reach.first + n - 1] = _last_out[r];
    }
}

bool ExplicitScheme::advance(
    std::vector<double>& z, std::vector<double>& q, double t0, double t1, bool again, StepVolumes& volumes)
{
    volumes = StepVolumes {};
    volumes.reach_in.assign(_model.reaches.size(), 0.0);
    volumes.reach_out.assign(_model.reaches.size(), 0.0);
    // Velocities on faces are more than the discharges at the sections
    // tell: a step that follows one of this scheme's goes on from its faces.
    if (again) {
        for (std::size_t c = 0; c < _cells.size(); ++c)
            _level[c] = z[_cells[c].members.front().section];
        hydraulics();
    } else
        start(z, q);
    _kept = _faces;
    std::fill(_outflow.begin(), _outflow.end(), 0.0);
    double time = t0;
    std::size_t count = 0;
    while (time < t1) {
        ++count;
        double dt = substep_length(t1 - time);
        if (!(dt > 0) || (t1 - time) / dt > most_substeps - static_cast<double>(count)) {
            _faces = _kept;
            return false;
        }
        // A last sliver is taken with the sub-step before it.
        if (time + dt >= t1 || t1 - (time + dt) < 1e-9 * (t1 - t0))
            dt = t1 - time;
        move_faces(dt);
        for (std::size_t c = 0; c < _cells.size(); ++c) {
            const Cell& cell = _cells[c];
            if (!cell.outlet || cell.outlet->outlet.level)
                continue;
            double derivative = 0;
            _outflow[c] = outflow(*cell.outlet, _h[cell.members.back().section], _level[c], derivative);
        }
        limit_outflows(dt);
        store(dt, time, volumes);
        for (double level : _level)
            if (!std::isfinite(level)) {
                _faces = _kept;
                return false;
            }
        time = dt >= t1 - time ? t1 : time + dt;
    }
    _substeps += count;
    finish(z, q);
    return true;
}

} // namespace orva
