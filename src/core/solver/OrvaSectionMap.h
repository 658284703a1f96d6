#pragma once

#include "core/results/Reach.h"

#include <QtGlobal>
#include <algorithm>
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
    // The segments point into the map's own lists.
    OrvaSectionMap(const OrvaSectionMap&) = delete;
    OrvaSectionMap& operator=(const OrvaSectionMap&) = delete;

    // Calls `f(profile, g)` for g = 0 .. count - 1 in order. An index that no
    // span holds, or that lies past the end of its reach, is a
    // std::out_of_range once the indexes before it are done.
    template <class F> void each(qint64 count, F&& f) const
    {
        qint64 g = 0;
        for (const Segment& s : _segments) {
            if (g >= count)
                return;
            if (s.last < g)
                continue;
            if (s.first > g)
                no_reach(g);
            const qint64 end = std::min(s.last, count - 1);
            const qint64 in_reach = std::min(end, s.offset + qint64(s.profiles->size()) - 1);
            for (; g <= in_reach; ++g)
                f(*(*s.profiles)[size_t(g - s.offset)], g);
            if (g <= end)
                past_reach(g, s);
        }
        if (g < count)
            no_reach(g);
    }

private:
    struct Segment {
        qint64 first;
        qint64 last;
        qint64 offset;
        int reach;
        const std::vector<results::ProfilePtr>* profiles;
    };

    [[noreturn]] static void no_reach(qint64 g);
    [[noreturn]] static void past_reach(qint64 g, const Segment& s);

    std::vector<std::vector<results::ProfilePtr>> _profiles;
    std::vector<Segment> _segments;
};
