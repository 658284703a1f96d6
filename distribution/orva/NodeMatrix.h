#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace orva {

// The linear system over the nodes of a network that splits: each reach
// couples the unknowns of the two nodes it joins, so the matrix is as
// sparse as the network. Its pattern is analysed once; each Newton
// iteration fills and factorises it anew.
class NodeMatrix {
public:
    explicit NodeMatrix(std::size_t unknowns);
    ~NodeMatrix();

    std::size_t size() const { return _rhs.size(); }
    // Empties the matrix and the right-hand side for the next iteration.
    void clear();
    void add(std::size_t row, std::size_t column, double value);
    double& rhs(std::size_t row) { return _rhs[row]; }
    // The solution into x; false for a singular or non-finite system.
    bool solve(std::vector<double>& x);

private:
    struct Factors;
    std::unique_ptr<Factors> _factors;
    std::vector<double> _rhs;
};

} // namespace orva
