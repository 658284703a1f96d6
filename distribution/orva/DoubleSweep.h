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
class DoubleSweep {
public:
    struct Row {
        double a[2] = { 0, 0 }; // on X_i
        double b[2] = { 0, 0 }; // on X_i+1
        double rhs = 0;
    };

    void resize(std::size_t sections);
    Row& continuity(std::size_t box) { return _boxes[box].continuity; }
    Row& momentum(std::size_t box) { return _boxes[box].momentum; }
    // The relation on the last section from `start` on the first (only the
    // rows' a and rhs count); false for a singular system.
    bool forward(const Row& start, Row& end);
    // Every correction, from the last section's.
    bool backward(double dz_last, double dq_last);
    double dz(std::size_t section) const { return _x[2 * section]; }
    double dq(std::size_t section) const { return _x[2 * section + 1]; }

private:
    struct Box {
        Row continuity, momentum;
        Row relation; // the rows above, folded onto X_i (only a and rhs)
    };
    std::vector<Box> _boxes;
    std::vector<double> _x;
};

} // namespace orva
