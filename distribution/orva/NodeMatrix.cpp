/*
 * Gathers the coefficients of a sparse linear system and solves it by LU factorisation with Eigen.
 * One round is clear, then add and rhs for the coefficients, then solve. Only the symbolic
 * analysis of the matrix outlives a round.
 */
#include "NodeMatrix.h"

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <cmath>

namespace orva {

struct NodeMatrix::Factors {
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::SparseMatrix<double> matrix;
    Eigen::SparseLU<Eigen::SparseMatrix<double>, Eigen::COLAMDOrdering<int>> lu;
    bool analysed = false;
};

NodeMatrix::NodeMatrix(std::size_t unknowns)
    : _factors(std::make_unique<Factors>())
    , _rhs(unknowns, 0.0)
{
    const auto n = static_cast<Eigen::Index>(unknowns);
    _factors->matrix.resize(n, n);
}

NodeMatrix::~NodeMatrix() = default;

void NodeMatrix::clear()
{
    _factors->entries.clear();
    std::fill(_rhs.begin(), _rhs.end(), 0.0);
}

// Several values added at the same row and column are summed when solve builds the matrix, so each
// reach can add its own part to a node's equation.
void NodeMatrix::add(std::size_t row, std::size_t column, double value)
{
    _factors->entries.emplace_back(static_cast<int>(row), static_cast<int>(column), value);
}

bool NodeMatrix::solve(std::vector<double>& x)
{
    Factors& f = *_factors;
    for (const auto& entry : f.entries)
        if (!std::isfinite(entry.value()))
            return false;
    // The same entries every iteration: the pattern stays, only the values change.
    f.matrix.setFromTriplets(f.entries.begin(), f.entries.end());
    // The analysis depends on the positions of the entries alone, so later rounds must fill the
    // same positions, adding even a value that happens to be zero.
    if (!f.analysed) {
        f.lu.analyzePattern(f.matrix);
        f.analysed = true;
    }
    f.lu.factorize(f.matrix);
    if (f.lu.info() != Eigen::Success)
        return false;
    const Eigen::Map<const Eigen::VectorXd> rhs(_rhs.data(), static_cast<Eigen::Index>(_rhs.size()));
    const Eigen::VectorXd solution = f.lu.solve(rhs);
    if (f.lu.info() != Eigen::Success)
        return false;
    x.assign(solution.data(), solution.data() + solution.size());
    // A right-hand side that is not finite passes the check of the entries above and shows up
    // here, when x has already been overwritten.
    for (double value : x)
        if (!std::isfinite(value))
            return false;
    return true;
}

} // namespace orva
