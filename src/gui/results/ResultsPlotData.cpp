/*
 * Gives plots and tables one index for time, the place in the sorted list of saved times, and
 * translates it to the position on the results' own time axis. The constructor builds both lists
 * side by side, and z(), q() and envelope() go through them to reach a value. Envelopes are
 * computed on first request and kept, so new results need a new PlotData.
 */
#include "gui/results/ResultsPlotData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace results {

PlotData::PlotData(ResultsPtr results)
    : _results(std::move(results))
{
    // Null results leave the time list empty, and the lookups then answer with null or none.
    if (!_results)
        return;
    const std::set<double> times = _results->times(QStringLiteral("timestamps")).value_or(std::set<double> {});
    _times.assign(times.begin(), times.end());
    const TimeAxis& axis = *_results->river().times();
    _positions.reserve(_times.size());
    // A time missing from the axis is stored as -1 rather than skipped, which keeps both lists the
    // same length.
    for (const double t : _times)
        _positions.push_back(axis.find(t).value_or(-1));
}

std::optional<int> PlotData::index_of(double time) const
{
    if (_times.empty())
        return std::nullopt;
    const auto it = std::lower_bound(_times.begin(), _times.end(), time);
    // The comparison is exact and there is no nearest match: with times 0, 60 and 120, asking for
    // 60 gives 1, while 30 and 500 both give 2.
    if (it == _times.end() || *it != time)
        return int(_times.size()) - 1;
    return int(it - _times.begin());
}

ReachPtr PlotData::reach(int i) const
{
    return _results && _results->river().has_reach(i) ? _results->river().reach(i) : nullptr;
}

ProfilePtr PlotData::profile(int reach_index, int i) const
{
    const ReachPtr r = reach(reach_index);
    return r && i >= 0 && i < r->len() ? r->profile(i) : nullptr;
}

std::optional<double> PlotData::z(const Profile& profile, int k) const
{
    if (k < 0 || k >= time_count() || _positions[size_t(k)] < 0)
        return std::nullopt;
    return profile.z(_positions[size_t(k)]);
}

std::optional<double> PlotData::q(const Profile& profile, int k) const
{
    if (k < 0 || k >= time_count() || _positions[size_t(k)] < 0)
        return std::nullopt;
    return profile.q(_positions[size_t(k)]);
}

std::optional<std::vector<LayerState>> PlotData::layers(const Profile& profile, int k) const
{
    if (k < 0 || k >= time_count() || !profile.has_sediment())
        return std::nullopt;
    try {
        // Looked up by the time itself, not by axis position. A missing entry throws and becomes
        // none, whereas an empty state becomes an empty list of layers.
        const Value value = profile.get_ts_key(_times[size_t(k)], QStringLiteral("sl"));
        const auto& state = std::get<SedimentState>(value);
        return state.empty() ? std::vector<LayerState> {} : state.front();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

const ReachEnvelope& PlotData::envelope(int reach_index) const
{
    const auto found = _envelopes.find(reach_index);
    if (found != _envelopes.end())
        return found->second;
    ReachEnvelope e;
    const ReachPtr r = reach(reach_index);
    const int n = r ? r->len() : 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    e.max_z.assign(size_t(n), nan);
    e.max_z_time.assign(size_t(n), -1);
    // One entry per time even for an unknown reach, whose per-section lists are empty.
    e.max_q.assign(_times.size(), -9999.0);
    for (int p = 0; p < n; ++p) {
        const Profile& profile = *r->profile(p);
        // Minus infinity lets a negative elevation become the first maximum. Elevations 2.0, 3.5
        // and 3.5 end with 3.5 at index 1.
        double best = -std::numeric_limits<double>::infinity();
        int best_k = -1;
        for (int k = 0; k < time_count(); ++k) {
            const int position = _positions[size_t(k)];
            if (position < 0)
                continue;
            // Strictly larger: the earliest time of the maximum wins.
            if (const auto z = profile.z(position); z && *z > best) {
                best = *z;
                best_k = k;
            }
            if (const auto q = profile.q(position); q && *q > e.max_q[size_t(k)])
                e.max_q[size_t(k)] = *q;
        }
        if (best_k >= 0) {
            e.max_z[size_t(p)] = best;
            e.max_z_time[size_t(p)] = best_k;
        }
    }
    // A std::map does not move its elements when others are added, so the returned reference stays
    // valid as long as this object lives.
    return _envelopes.emplace(reach_index, std::move(e)).first->second;
}

std::pair<Limit, Limit> PlotData::water_limits(const ProfileXYZ& geometry, double z)
{
    const auto& points = geometry.points();
    if (points.empty())
        return {};
    const auto [left, right] = geometry.get_water_limits(z);
    // A dry section also answers with its ends: only water standing on an
    // end point runs over it.
    const auto overflows = [z](const PointXYZPtr& limit, const PointXYZPtr& end) {
        // The limit must be the very end point, compared by pointer. With that end at 10, water at
        // 10 or 12 overflows and water at 9 does not.
        return limit && limit == end && end->z() <= z;
    };
    return { Limit { left, overflows(left, points.front()) }, Limit { right, overflows(right, points.back()) } };
}

}
