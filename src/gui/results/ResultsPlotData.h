#pragma once

#include "core/results/Results.h"

#include <map>
#include <optional>
#include <vector>

namespace results {

// What the largest water of one reach looks like: per cross-section its
// largest "Z" and the earliest time position holding it; per time, in
// increasing order, the largest "Q" of all its cross-sections.
struct ReachEnvelope {
    std::vector<double> max_z; // NaN for a cross-section without any "Z"
    std::vector<int> max_z_time; // index into the sorted times, -1 without "Z"
    std::vector<double> max_q; // -9999 where no cross-section has a "Q"
};

// A water limit and whether it is an end of the surveyed section.
struct Limit {
    PointXYZPtr point;
    bool overflow = false;
};

// The results as the plots read them: the times sorted with their
// positions on the results' time axis, and the envelopes of the reaches,
// computed once each however many plots show them.
class PlotData {
public:
    explicit PlotData(ResultsPtr results);

    const ResultsPtr& results() const { return _results; }
    const std::vector<double>& times() const { return _times; }
    int time_count() const { return int(_times.size()); }
    // The index of the time in the sorted times; the last one for a time
    // the results do not have, none without times.
    std::optional<int> index_of(double time) const;
    // The axis position of the k-th sorted time; -1 when it has none.
    int position(int k) const { return _positions[size_t(k)]; }

    ReachPtr reach(int i) const;
    ProfilePtr profile(int reach, int i) const;
    const ReachEnvelope& envelope(int reach) const;

    std::optional<double> z(const Profile& profile, int k) const;
    std::optional<double> q(const Profile& profile, int k) const;
    // The layers of the first point group at the k-th time; none without.
    std::optional<std::vector<LayerState>> layers(const Profile& profile, int k) const;

    // Where the water at elevation z meets the section. They are computed
    // here from the geometry drawn beside them, not kept by the results: a
    // played flood would otherwise keep every time's limits of every section.
    static std::pair<Limit, Limit> water_limits(const ProfileXYZ& geometry, double z);

private:
    ResultsPtr _results;
    std::vector<double> _times;
    std::vector<int> _positions;
    mutable std::map<int, ReachEnvelope> _envelopes;
};

using PlotDataPtr = std::shared_ptr<PlotData>;

}
