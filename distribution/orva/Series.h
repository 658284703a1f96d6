#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orva {

// A table y(x) read from an input file: linear between its rows, held at the
// end values outside them (a hydrograph keeps its last discharge).
class Series {
public:
    Series() = default;
    explicit Series(std::vector<std::pair<double, double>> rows)
        : _rows(std::move(rows))
    {
    }

    bool empty() const { return _rows.empty(); }
    const std::vector<std::pair<double, double>>& rows() const { return _rows; }
    double first_x() const { return _rows.front().first; }
    double last_x() const { return _rows.back().first; }
    double at(double x) const;

private:
    std::vector<std::pair<double, double>> _rows;
};

} // namespace orva
