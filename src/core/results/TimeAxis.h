#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

// The times of one results object, each at the position it was first given.
// Every cross-section indexes its values by these positions, so a time is
// stored once however many cross-sections carry it.
class TimeAxis {
public:
    // The position of `time`, added at the end when new.
    int position(double time);
    std::optional<int> find(double time) const;
    double time(int position) const { return _times[size_t(position)]; }
    int size() const { return int(_times.size()); }

private:
    std::vector<double> _times;
    std::unordered_map<double, int> _positions;
};
