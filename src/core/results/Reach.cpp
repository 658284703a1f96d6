/*
 * Pairs each cross-section of a reach's geometry with a results cross-section, all on the one time
 * axis and block pool passed in. Writes by index go through the range check in profile.
 */
#include "core/results/Reach.h"

#include <algorithm>
#include <stdexcept>

namespace results {

Reach::Reach(
    ::ReachPtr geometry, const std::shared_ptr<TimeAxis>& times, const std::shared_ptr<BlockPool<float>>& blocks)
    : _geometry(std::move(geometry))
{
    _profiles.reserve(_geometry->profiles().size());
    for (const ProfileXYZPtr& section : _geometry->profiles())
        _profiles.push_back(std::make_shared<Profile>(section, times, blocks));
}

const ProfilePtr& Reach::profile(int i) const
{
    // Checked before the cast to size_t, where -1 would become a huge index.
    if (i < 0 || i >= len())
        throw std::out_of_range(
            QStringLiteral("no cross-section %1 in the results of the reach '%2'").arg(i).arg(name()).toStdString());
    return _profiles[size_t(i)];
}

void Reach::set(int profile_index, double time, const QString& key, Value value)
{
    profile(profile_index)->set(time, key, std::move(value));
}

bool Reach::has_sediment() const
{
    return std::any_of(_profiles.begin(), _profiles.end(), [](const ProfilePtr& p) { return p->has_sediment(); });
}

}
