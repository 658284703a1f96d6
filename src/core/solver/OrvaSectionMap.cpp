/*
 * Turns the first and last section numbers of each reach into one list of cross-sections indexed
 * from 0. Spans are cut so that no index belongs to two reaches, sorted, then walked until an
 * index has no cross-section. The reason for that stop is kept for check() to throw.
 */
#include "core/solver/OrvaSectionMap.h"

#include <algorithm>

namespace {

struct Span {
    qint64 first;
    qint64 last;
    qint64 offset;
    size_t reach;
};

// What of `span` no earlier span holds: the earlier reach wins.
std::vector<Span> uncovered(const Span& span, const std::vector<Span>& taken)
{
    // With [0, 4] taken, the span [3, 7] leaves [5, 7]. Its offset stays 3, so index 5 is still
    // position 2 of its reach. A span reaching past both ends of a taken one splits in two.
    std::vector<Span> parts { span };
    for (const Span& t : taken) {
        std::vector<Span> left;
        for (const Span& p : parts) {
            if (p.last < t.first || p.first > t.last) {
                left.push_back(p);
                continue;
            }
            if (p.first < t.first)
                left.push_back({ p.first, t.first - 1, p.offset, p.reach });
            if (p.last > t.last)
                left.push_back({ t.last + 1, p.last, p.offset, p.reach });
        }
        parts = std::move(left);
    }
    return parts;
}

}

OrvaSectionMap::OrvaSectionMap(const std::vector<qint32>& bounds, const std::vector<results::ReachPtr>& reaches)
{
    std::vector<Span> taken;
    std::vector<Span> segments;
    for (size_t i = 0; i < reaches.size() && 2 * i + 1 < bounds.size(); ++i) {
        const Span span { qint64(bounds[2 * i]) - 1, qint64(bounds[2 * i + 1]) - 1, qint64(bounds[2 * i]) - 1, i };
        // Reversed bounds hold no index.
        if (span.first > span.last)
            continue;
        for (const Span& part : uncovered(span, taken))
            segments.push_back(part);
        taken.push_back(span);
    }
    // The segments no longer overlap, so their first index alone orders them.
    std::sort(segments.begin(), segments.end(), [](const Span& a, const Span& b) { return a.first < b.first; });

    // The list runs over the segments while they follow each other from 0
    // and name cross-sections that exist; it never outgrows the study.
    for (const Span& s : segments) {
        const qint64 g = qint64(_profiles.size());
        if (s.last < g)
            continue;
        // A gap ends the list, because later entries would no longer sit at their global index.
        if (s.first > g)
            break;
        const results::Reach& reach = *reaches[s.reach];
        for (qint64 i = g; i <= s.last; ++i) {
            // The file claims more sections than the reach has; the message counts positions and
            // reaches from 1.
            if (i - s.offset >= reach.len()) {
                _missing = QStringLiteral("the cross-section index %1 is number %2 of the reach %3, which has %4")
                               .arg(i)
                               .arg(i - s.offset + 1)
                               .arg(s.reach + 1)
                               .arg(reach.len());
                return;
            }
            _profiles.push_back(reach.profile(int(i - s.offset)).get());
        }
    }
    _missing = QStringLiteral("the cross-section index %1 is in no reach of the file").arg(_profiles.size());
}
