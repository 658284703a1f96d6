#pragma once

#include "core/results/Reach.h"

#include <QString>
#include <QtGlobal>
#include <vector>

// Pairs the solver's global cross-section numbers with results
// cross-sections. Reach i of the file spans [first - 1, last - 1]; a global
// index belongs to the first reach, in file order, whose span holds it, at
// the position index - (first - 1) in that reach.
class OrvaSectionMap {
public:
    // `bounds` holds first and last of each reach, one pair per reach of
    // `reaches`, in the same order.
    OrvaSectionMap(const std::vector<qint32>& bounds, const std::vector<results::ReachPtr>& reaches);

    // The cross-sections of the global indexes 0, 1, ... up to the first
    // index that has none.
    const std::vector<results::Profile*>& profiles() const { return _profiles; }
    // Throws std::out_of_range naming the first index without a
    // cross-section when `count` indexes do not all have one.
    void check(qint64 count) const
    {
        if (count > qint64(_profiles.size()))
            throw std::out_of_range(_missing.toStdString());
    }

private:
    std::vector<results::Profile*> _profiles;
    // Why the index just past the list has no cross-section.
    QString _missing;
};
