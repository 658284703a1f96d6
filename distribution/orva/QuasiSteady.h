#pragma once

#include "Flow.h"
#include "Log.h"

#include <vector>

namespace orva {

// The flow at one output time: discharges from the boundary series down the
// network, then levels by standard steps up every reach from its downstream
// level. Each time starts its searches from the levels of the previous one.
//
// Where the network splits, the discharge's split between the reaches that
// leave a node is iterated until their levels at that node agree within a
// millimetre: each reach's level there is taken as linear in its own
// discharge (a secant through its last two passes), and the split that
// brings them to one level, with the node's discharge shared out whole, is
// the next pass's. A reach whose level stays below the others with no
// discharge (a side channel below a weir's crest) takes none.
class QuasiSteady : public Flow {
public:
    QuasiSteady(const Model& model, Log& log);

    void compute(double time) override;
    // The split iterations, for the log; nothing for a network that does not split.
    void summary(Log& log) const;

private:
    // The levels' spread at the nodes that split, in metres, with no
    // account of a reach that takes nothing and stands below the others.
    double split_mismatch() const;
    void adjust_split();
    void compute_discharges(double time);
    void compute_levels(double time);
    double outlet_level(const ReachModel& reach, double discharge, double time) const;
    void warn_clamped(double time, const ReachModel& reach, std::size_t section, const char* where);

    const Model& _model;
    Log& _log;
    std::vector<double> _previous_z;
    bool _has_previous = false;
    // Per reach: its share of its upstream node's discharge, its discharge
    // and level there in the last pass, and the slope between the last two.
    std::vector<double> _share, _passed_q, _passed_z, _slope;
    std::vector<double> _node_q; // per node, shared out between the reaches leaving it
    std::size_t _times = 0, _split_iterations = 0, _most_iterations = 0, _unsettled = 0;
};

} // namespace orva
