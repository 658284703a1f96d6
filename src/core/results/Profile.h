#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "core/results/TimeAxis.h"
#include "core/results/ValueSeries.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

namespace results {

// Where the water surface meets the cross-section: left point, right point.
using WaterLimits = std::pair<PointXYZPtr, PointXYZPtr>;

struct LayerState {
    double height = 0.0;
    double d50 = 0.0;
    double sigma = 0.0;
};
// One list of layers per point of the cross-section.
using SedimentState = std::vector<std::vector<LayerState>>;

// "Z" and "Q" are numbers, "water_limits" a pair of points, "sl" a sediment state.
using Value = std::variant<double, WaterLimits, SedimentState>;
using ValueMap = std::map<QString, Value>;

// The values of one cross-section over the saved times. Times are in the
// order they were first set anywhere in the results they belong to.
class Profile {
public:
    Profile(ProfileXYZPtr geometry, std::shared_ptr<TimeAxis> times, const std::shared_ptr<BlockPool<float>>& blocks);

    const ProfileXYZPtr& geometry() const { return _geometry; }
    QString name() const { return _geometry->name(); }
    double kp() const { return _geometry->kp(); }

    // std::invalid_argument for another key or a value of the wrong kind.
    // "Z" and "Q" are kept in single precision, as the solver writes them.
    void set(double time, const QString& key, Value value);
    // The readers' path: a value at a position of the time axis.
    void set_z(int position, float z) { _z.set(position, z); }
    void set_q(int position, float q) { _q.set(position, q); }
    void set_sl(int position, SedimentState sl);

    // std::out_of_range for a time this cross-section does not have.
    ValueMap get_ts(double time) const;
    // std::out_of_range when some time lacks the key.
    std::vector<Value> get_key(const QString& key) const;
    // std::out_of_range when the time or the key is absent.
    Value get_ts_key(double time, const QString& key) const;
    std::optional<double> z(int position) const;
    std::optional<double> q(int position) const;

    // For bulk writers, which fill one position of many cross-sections.
    ValueSeries<float>& z_values() { return _z; }
    ValueSeries<float>& q_values() { return _q; }

    bool has_sediment() const { return !_sl.empty(); }
    // The number of times.
    int len() const;

private:
    bool has_time(int position) const;
    int position_of(double time) const;
    std::optional<Value> value_at(int position, const QString& key) const;
    // Computed from "Z" when first asked for, then kept: the geometry may be
    // edited afterwards, and every caller must see the same limits.
    std::optional<WaterLimits> water_limits(int position) const;

    ProfileXYZPtr _geometry;
    std::shared_ptr<TimeAxis> _times;
    ValueSeries<float> _z;
    ValueSeries<float> _q;
    std::map<int, SedimentState> _sl;
    mutable std::map<int, WaterLimits> _water_limits;
    mutable std::mutex _water_limits_lock;
};

using ProfilePtr = std::shared_ptr<Profile>;

}
