#include "core/solver/OrvaSectionMap.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

namespace {

struct Span {
    qint64 first;
    qint64 last;
};

// What of `span` no earlier span holds: the earlier reach wins.
std::vector<Span> uncovered(Span span, const std::vector<Span>& taken)
{
    std::vector<Span> parts { span };
    for (const Span& t : taken) {
        std::vector<Span> left;
        for (const Span& p : parts) {
            if (p.last < t.first || p.first > t.last) {
                left.push_back(p);
                continue;
            }
            if (p.first < t.first)
                left.push_back({ p.first, t.first - 1 });
            if (p.last > t.last)
                left.push_back({ t.last + 1, p.last });
        }
        parts = std::move(left);
    }
    return parts;
}

}

OrvaSectionMap::OrvaSectionMap(const std::vector<qint32>& bounds, const std::vector<results::ReachPtr>& reaches)
{
    _profiles.reserve(reaches.size());
    for (const results::ReachPtr& reach : reaches)
        _profiles.push_back(reach->profiles());
    std::vector<Span> taken;
    for (size_t i = 0; i < reaches.size() && 2 * i + 1 < bounds.size(); ++i) {
        const Span span { qint64(bounds[2 * i]) - 1, qint64(bounds[2 * i + 1]) - 1 };
        if (span.first > span.last)
            continue;
        for (const Span& part : uncovered(span, taken))
            _segments.push_back({ part.first, part.last, span.first, int(i), &_profiles[i] });
        taken.push_back(span);
    }
    std::sort(_segments.begin(), _segments.end(), [](const Segment& a, const Segment& b) { return a.first < b.first; });
}

void OrvaSectionMap::no_reach(qint64 g)
{
    throw std::out_of_range(
        QStringLiteral("the cross-section index %1 is in no reach of the file").arg(g).toStdString());
}

void OrvaSectionMap::past_reach(qint64 g, const Segment& s)
{
    throw std::out_of_range(QStringLiteral("the cross-section index %1 is number %2 of the reach %3, which has %4")
                                .arg(g)
                                .arg(g - s.offset + 1)
                                .arg(s.reach + 1)
                                .arg(s.profiles->size())
                                .toStdString());
}
