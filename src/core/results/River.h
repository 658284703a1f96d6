#pragma once

#include "core/results/Reach.h"

#include <memory>
#include <vector>

class Study;

namespace results {

// The results of the enabled reaches of a study, in the solver's order.
class River {
public:
    explicit River(Study& study);

    Study& study() const { return *_study; }
    // Wraps the geometry of the i-th enabled reach of the study as it is now;
    // std::out_of_range when the study has no such reach.
    ReachPtr add(int i);
    // std::out_of_range when there is no such reach.
    const ReachPtr& reach(int i) const;
    std::vector<ReachPtr> reachs() const { return _reachs; }
    bool has_reach(int i) const { return i >= 0 && i < len(); }
    int len() const { return int(_reachs.size()); }

    // The time positions every cross-section of these results shares.
    const std::shared_ptr<TimeAxis>& times() const { return _times; }
    // Where the series of its cross-sections take their memory from.
    BlockPool<float>& blocks() const { return *_blocks; }

private:
    Study* _study;
    std::vector<ReachPtr> _reachs;
    std::shared_ptr<TimeAxis> _times = std::make_shared<TimeAxis>();
    std::shared_ptr<BlockPool<float>> _blocks = std::make_shared<BlockPool<float>>();
};

}
