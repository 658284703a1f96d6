#pragma once

#include "Model.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace orva {

// A flow computation as the run drives it: one call per output time, in
// order, the first at the initial time.
class Flow {
public:
    virtual ~Flow() = default;
    // Throws InputError when a level or a discharge is not a number the results can hold.
    virtual void compute(double time) = 0;
    // Levels and discharges of every section, in global section order.
    const std::vector<double>& levels() const { return _z; }
    const std::vector<double>& discharges() const { return _q; }

protected:
    explicit Flow(const Model& model)
        : _z(model.section_count, 0.0)
        , _q(model.section_count, 0.0)
    {
    }
    std::vector<double> _z, _q;
};

// The levels as the results show them: a section whose film has thinned
// below its bottom is dry, at its bottom.
void shown_levels(const Model& model, const std::vector<double>& z, std::vector<double>& shown);
// One level for every node: the reaches meeting there take the level the
// node's first leaving reach starts at (never below their own lowest
// level). Each end moved by more than `gap` is passed to `moved` (reach,
// its section, the level it had) before it moves.
struct MovedEnd {
    std::size_t reach, section;
    double was;
};
std::vector<MovedEnd> join_node_levels(const Model& model, std::vector<double>& z, double gap);
// "time T s, reach R, section S (KP K)", for messages.
std::string describe(double time, const ReachModel& reach, std::size_t section);
// The BIN file holds single-precision values: beyond their range a finite
// double would be written as an infinity. Throws InputError naming the first
// section whose level or discharge does not fit.
void check_results(const Model& model, double time, const std::vector<double>& z, const std::vector<double>& q);
// The same for one value of one section.
[[noreturn]] void refuse_result(double time, const ReachModel& reach, std::size_t section, double value, bool discharge);
inline void check_result(double time, const ReachModel& reach, std::size_t section, double value, bool discharge)
{
    if (!(std::fabs(value) <= FLT_MAX))
        refuse_result(time, reach, section, value, discharge);
}

} // namespace orva
