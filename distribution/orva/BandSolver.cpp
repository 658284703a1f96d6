/*
 * Solves a banded linear system in place by elimination and back substitution. Callers size it,
 * fill the coefficients and right-hand side, then call solve; elimination overwrites the matrix,
 * so it must be cleared and assembled again before the next solve.
 */
#include "BandSolver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orva {

void BandSolver::resize(std::size_t size)
{
    _size = size;
    _a.assign(size * width, 0.0);
    _b.assign(size, 0.0);
}

void BandSolver::clear()
{
    std::fill(_a.begin(), _a.end(), 0.0);
    std::fill(_b.begin(), _b.end(), 0.0);
}

bool BandSolver::solve()
{
    const std::size_t n = _size;
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t last_row = std::min(c + lower, n - 1);
        // The pivot row is at most c + 2 and reaches two columns further, so c + 4 is the furthest
        // column to update.
        const std::size_t last_column = std::min(c + width - lower - 1, n - 1);
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r <= last_row; ++r)
            if (std::fabs(at(r, c)) > std::fabs(at(pivot, c)))
                pivot = r;
        const double p = at(pivot, c);
        // Written as a negation so that a NaN pivot is refused along with zero.
        if (!(std::fabs(p) > 0) || !std::isfinite(p))
            return false;
        if (pivot != c) {
            // Both rows are zero left of c: their windows share columns c .. c + 4.
            for (std::size_t k = c; k <= last_column; ++k)
                std::swap(at(c, k), at(pivot, k));
            std::swap(_b[c], _b[pivot]);
        }
        for (std::size_t r = c + 1; r <= last_row; ++r) {
            const double factor = at(r, c) / p;
            if (factor == 0)
                continue;
            at(r, c) = 0;
            for (std::size_t k = c + 1; k <= last_column; ++k)
                at(r, k) -= factor * at(c, k);
            _b[r] -= factor * _b[c];
        }
    }
    // Runs upwards from the last row, so the entries of _b after c already hold solved unknowns.
    for (std::size_t c = n; c-- > 0;) {
        const std::size_t last_column = std::min(c + width - lower - 1, n - 1);
        double sum = _b[c];
        for (std::size_t k = c + 1; k <= last_column; ++k)
            sum -= at(c, k) * _b[k];
        _b[c] = sum / at(c, c);
        if (!std::isfinite(_b[c]))
            return false;
    }
    return true;
}

} // namespace orva
