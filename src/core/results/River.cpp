/*
 * Builds the results reaches on the study's enabled reaches and hands each the same time axis and
 * block pool, so a time position means the same time in all of them.
 */
#include "core/results/River.h"

#include "core/model/study/Study.h"

#include <stdexcept>

namespace results {

River::River(Study& study)
    : _study(&study)
{
}

ReachPtr River::add(int i)
{
    const auto enabled = _study->river()->enable_edges();
    // The message counts from 1: i = 2 with two enabled reaches reports reach 3 of 2.
    if (i < 0 || size_t(i) >= enabled.size())
        throw std::out_of_range(QStringLiteral("the results name the reach %1, the study has %2 enabled reach(es)")
                                    .arg(i + 1)
                                    .arg(enabled.size())
                                    .toStdString());
    _reachs.push_back(std::make_shared<Reach>(enabled[size_t(i)]->reach(), _times, _blocks));
    return _reachs.back();
}

const ReachPtr& River::reach(int i) const
{
    if (!has_reach(i))
        throw std::out_of_range(QStringLiteral("no results reach %1").arg(i).toStdString());
    return _reachs[size_t(i)];
}

}
