#pragma once

#include <cstddef>
#include <vector>

namespace orva {

// The linear system of one reach's Newton step, for the corrections
// X_j = (dz_j, dQ_j) of its sections: one upstream row on X_0, two rows per
// box i on X_i and X_i+1, one downstream row on the last section.
//
// Solved by the double sweep: going down, the rows so far fold into one
// relation on the next section; going up, each section follows from the
// relation and the box below it, by the best conditioned pair of its three
// rows (the pivoting that a boundary row without a level term needs).
//
// In a network that splits, the upstream row holds an unknown of its own,
// the correction P of its node's level: relations carry it as p P on their
// right-hand side, and the backward sweep takes its value once the nodes
// are solved. Folding the rows upwards from the last section instead gives
// the relation the reach sets on its first section.
class DoubleSweep {
public:
    struct Row {
        double a[2] = { 0, 0 }; // on X_i
        double b[2] = { 0, 0 }; // on X_i+1
        double rhs = 0;
        double p = 0; // on the upstream node's unknown, moved to the right-hand side
    };

    void resize(std::size_t sections);
    Row& continuity(std::size_t box) { return _boxes[box].continuity; }
    Row& momentum(std::size_t box) { return _boxes[box].momentum; }
    // The relation on the last section from `start` on the first (only the
    // rows' a and rhs count); false for a singular system.
    bool forward(const Row& start, Row& end);
    // Every correction, from the last section's and the value of the
    // upstream node's unknown.
    bool backward(double dz_last, double dq_last, double parameter = 0);
    // The relation on the first section from `start` on the last (its a,
    // rhs and p, p then standing for the downstream node's unknown); false
    // for a singular system.
    bool upward(const Row& start, Row& first) const;
    double dz(std::size_t section) const { return _x[2 * section]; }
    double dq(std::size_t section) const { return _x[2 * section + 1]; }

private:
    // Scales a relation to its largest coefficient; false when it has none.
    static bool normalise(Row& row);
    struct Box {
        Row continuity, momentum;
        Row relation; // the rows above, folded onto X_i (only a and rhs)
    };
    std::vector<Box> _boxes;
    std::vector<double> _x;
};

} // namespace orva
