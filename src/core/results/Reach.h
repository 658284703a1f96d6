#pragma once

#include "core/geometry/Reach.h"
#include "core/results/Profile.h"

#include <memory>
#include <vector>

namespace results {

// The results of one reach: a results cross-section for each cross-section
// of its geometry, in the geometry's order at the time of reading.
class Reach {
public:
    Reach(::ReachPtr geometry, const std::shared_ptr<TimeAxis>& times, const std::shared_ptr<BlockPool<float>>& blocks);

    QString name() const { return _geometry->name(); }
    const ::ReachPtr& geometry() const { return _geometry; }
    std::vector<ProfilePtr> profiles() const { return _profiles; }
    // std::out_of_range outside 0 .. len() - 1.
    const ProfilePtr& profile(int i) const;
    void set(int profile, double time, const QString& key, Value value);
    bool has_sediment() const;
    int len() const { return int(_profiles.size()); }

private:
    ::ReachPtr _geometry;
    std::vector<ProfilePtr> _profiles;
};

using ReachPtr = std::shared_ptr<Reach>;

}
