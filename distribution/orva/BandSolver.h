#pragma once

#include <cstddef>
#include <vector>

namespace orva {

// A square system whose row r holds nonzeros only in columns r - 2 .. r + 2,
// solved by Gaussian elimination with partial pivoting. The rows of one
// Preissmann reach have this shape; a boundary row has no coefficient on the
// diagonal, hence the pivoting. Each row keeps room for the two columns that
// row exchanges push to its right.
class BandSolver {
public:
    void resize(std::size_t size);
    std::size_t size() const { return _size; }
    // Coefficient of `column` in `row` (|column - row| <= 2); zero before assembly.
    double& at(std::size_t row, std::size_t column) { return _a[row * width + column + lower - row]; }
    double& rhs(std::size_t row) { return _b[row]; }
    void clear();
    // Overwrites the right-hand side with the solution; false for a singular system.
    bool solve();

private:
    static constexpr std::size_t lower = 2;
    static constexpr std::size_t width = 7; // columns r - 2 .. r + 4
    std::size_t _size = 0;
    std::vector<double> _a, _b;
};

} // namespace orva
