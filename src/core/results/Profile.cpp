/*
 * Stores the results of one cross-section by position on a shared time axis and answers queries by
 * time, by key or by both. `set` turns a time into a position and picks the store by key; queries
 * by time go through `position_of`, which rejects times without results here, and then `value_at`.
 * Water limits that were not set are computed from Z and the geometry on first read and kept, so
 * const reads also write to `_water_limits`, and its uses here hold `_water_limits_lock`.
 */
#include "core/results/Profile.h"

#include <stdexcept>

namespace results {

namespace {

const QString key_z = QStringLiteral("Z");
const QString key_q = QStringLiteral("Q");
const QString key_sl = QStringLiteral("sl");
const QString key_water_limits = QStringLiteral("water_limits");

template <class T> T value_as(const Value& value, const QString& key)
{
    // The variant must hold exactly `T`; no conversion between kinds is tried.
    if (const T* v = std::get_if<T>(&value))
        return *v;
    throw std::invalid_argument(QStringLiteral("wrong kind of value for the key '%1'").arg(key).toStdString());
}

[[noreturn]] void absent(const QString& what) { throw std::out_of_range(what.toStdString()); }

}

Profile::Profile(
    ProfileXYZPtr geometry, std::shared_ptr<TimeAxis> times, const std::shared_ptr<BlockPool<float>>& blocks)
    : _geometry(std::move(geometry))
    , _times(std::move(times))
    , _z(blocks)
    , _q(blocks)
{
}

void Profile::set(double time, const QString& key, Value value)
{
    if (key == key_z) {
        // Z and Q are narrowed to float, so 0.1 reads back as about 0.1000000015.
        set_z(_times->position(time), float(value_as<double>(value, key)));
    } else if (key == key_q) {
        set_q(_times->position(time), float(value_as<double>(value, key)));
    } else if (key == key_sl) {
        set_sl(_times->position(time), value_as<SedimentState>(value, key));
    } else if (key == key_water_limits) {
        const WaterLimits limits = value_as<WaterLimits>(value, key);
        const int position = _times->position(time);
        std::lock_guard<std::mutex> lock(_water_limits_lock);
        // Replaces limits already kept for this position, including computed ones.
        _water_limits[position] = limits;
    } else {
        throw std::invalid_argument(QStringLiteral("unknown result key '%1'").arg(key).toStdString());
    }
}

void Profile::set_sl(int position, SedimentState sl) { _sl[position] = std::move(sl); }

std::optional<double> Profile::z(int position) const { return _z.get(position); }

std::optional<double> Profile::q(int position) const { return _q.get(position); }

std::optional<WaterLimits> Profile::water_limits(int position) const
{
    // Held during the computation too, so two readers do not compute the same limits twice.
    // `has_time` takes the same non-recursive mutex and must not be called while it is held.
    std::lock_guard<std::mutex> lock(_water_limits_lock);
    const auto it = _water_limits.find(position);
    if (it != _water_limits.end())
        return it->second;
    const std::optional<float> z = _z.get(position);
    // The absence is not stored, so a later read can still compute the limits once Z is there.
    if (!z)
        return std::nullopt;
    return _water_limits.emplace(position, _geometry->get_water_limits(*z)).first->second;
}

std::optional<Value> Profile::value_at(int position, const QString& key) const
{
    if (key == key_z) {
        if (const auto v = z(position))
            return Value(*v);
    } else if (key == key_q) {
        if (const auto v = q(position))
            return Value(*v);
    } else if (key == key_sl) {
        const auto it = _sl.find(position);
        if (it != _sl.end())
            return Value(it->second);
    } else if (key == key_water_limits) {
        if (auto limits = water_limits(position))
            return Value(std::move(*limits));
    }
    // An unknown key ends here like a missing value, whereas `set` throws for it.
    return std::nullopt;
}

// A time is this cross-section's once any key has a value there: Z and Q
// come in separate records, "sl" from another file.
bool Profile::has_time(int position) const
{
    // These tests come first so that the lock is taken only when none of the three has a value.
    if (_z.has(position) || _q.has(position) || _sl.count(position))
        return true;
    std::lock_guard<std::mutex> lock(_water_limits_lock);
    return _water_limits.count(position) != 0;
}

int Profile::len() const
{
    int count = 0;
    // The axis may hold times that belong to other data: with four times and values here at
    // positions 0 and 2, the length is 2.
    for (int position = 0; position < _times->size(); ++position)
        count += has_time(position);
    return count;
}

int Profile::position_of(double time) const
{
    const std::optional<int> position = _times->find(time);
    // A time missing from the axis and one without values here give the same error.
    if (!position || !has_time(*position))
        absent(QStringLiteral("no results at the time %1").arg(time));
    return *position;
}

ValueMap Profile::get_ts(double time) const
{
    const int position = position_of(time);
    ValueMap values;
    // Keys without a value are left out, so callers must not expect all four.
    for (const QString& key : { key_z, key_q, key_water_limits, key_sl })
        if (auto value = value_at(position, key))
            values.emplace(key, std::move(*value));
    return values;
}

std::vector<Value> Profile::get_key(const QString& key) const
{
    std::vector<Value> values;
    for (int position = 0; position < _times->size(); ++position) {
        if (!has_time(position))
            continue;
        auto value = value_at(position, key);
        // One gap fails the whole call, so the values always match the times with results, one to
        // one. With Z at positions 0 and 2 but Q only at 0, "Z" gives two values and "Q" throws at
        // the time of position 2.
        if (!value)
            absent(QStringLiteral("no '%1' at the time %2").arg(key).arg(_times->time(position)));
        values.push_back(std::move(*value));
    }
    return values;
}

Value Profile::get_ts_key(double time, const QString& key) const
{
    // Throws std::out_of_range for a time without results as well as for a key without a value.
    auto value = value_at(position_of(time), key);
    if (!value)
        absent(QStringLiteral("no '%1' at the time %2").arg(key).arg(time));
    return std::move(*value);
}

}
