#include "SectionMatching.h"

#include "PointMerging.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

namespace mesher {

namespace {

// Fractions closer than this are one point of the resampled stretch, and
// so are those less than min_point_spacing apart along the longer side.
constexpr double same_fraction = 1e-9;

// Beyond this the matching table would need more memory than any real
// cross-section's named points justify.
constexpr std::size_t max_matching_cells = 4'000'000;

double distance(const Point& p, const Point& q)
{
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
}

// Only names the other section carries too can match, which keeps the
// matching cheap when every surveyed point has a code of its own.
std::vector<std::size_t> shared_names(const Section& section, const Section& other)
{
    // The views point into the names of the other section, which stays alive for the whole call.
    // Empty names are left out of the set, so unnamed points of the first section are skipped
    // below as well.
    std::unordered_set<std::string_view> names;
    for (const Point& p : other.points) {
        if (!p.name.empty())
            names.insert(p.name);
    }
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < section.points.size(); ++i) {
        if (names.count(section.points[i].name))
            indexes.push_back(i);
    }
    return indexes;
}

} // namespace

// Entry i of _cumulated is the length from the first point to point i. It never decreases, and
// repeated points give equal entries: points at x = 0, 3, 3, 7 on a line give 0, 3, 3, 7.
Polyline::Polyline(const Section& section)
    : _points(section.points)
{
    _cumulated.reserve(_points.size());
    double length = 0.0;
    for (std::size_t i = 0; i < _points.size(); ++i) {
        if (i > 0)
            length += distance(_points[i - 1], _points[i]);
        _cumulated.push_back(length);
    }
}

// Position 2.25 lies a quarter of the way from point 2 to point 3. A whole position returns the
// point itself with its name, a position in between gets an empty name, and one at or past the
// last point returns the last point. The position must not be negative and the section must hold a
// point.
Point Polyline::at(double position) const
{
    const auto i = static_cast<std::size_t>(position);
    if (i + 1 >= _points.size())
        return _points.back();
    const double f = position - static_cast<double>(i);
    if (f <= 0.0)
        return _points[i];
    const Point& p = _points[i];
    const Point& q = _points[i + 1];
    return { p.x + f * (q.x - p.x), p.y + f * (q.y - p.y), p.z + f * (q.z - p.z), {} };
}

double Polyline::length_at(double position) const
{
    const auto i = static_cast<std::size_t>(position);
    if (i + 1 >= _points.size())
        return _cumulated.back();
    const double f = position - static_cast<double>(i);
    return _cumulated[i] + f * (_cumulated[i + 1] - _cumulated[i]);
}

double Polyline::fraction(std::size_t from, std::size_t to, double position) const
{
    const double length = _cumulated[to] - _cumulated[from];
    // Without length there is nothing to divide by, so points count instead: between points 2 and
    // 6, position 3 gives 0.25. This needs from < to.
    if (length <= 0.0)
        return (position - static_cast<double>(from)) / static_cast<double>(to - from);
    return (length_at(position) - _cumulated[from]) / length;
}

double Polyline::position(std::size_t from, std::size_t to, double fraction) const
{
    const double length = _cumulated[to] - _cumulated[from];
    if (length <= 0.0)
        return static_cast<double>(from) + fraction * static_cast<double>(to - from);
    const double target = _cumulated[from] + fraction * length;
    const auto first = _cumulated.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = _cumulated.begin() + static_cast<std::ptrdiff_t>(to);
    // upper_bound finds the first point beyond the target, and the one before it starts the
    // segment. The clamp keeps that start within from .. to - 1, so i + 1 stays valid even at
    // fraction 1. With lengths 0, 3, 3, 7 and fraction 0.5 over the whole line, the target is 3.5,
    // i becomes 2 and the result is 2 + 0.5 / 4 = 2.125.
    auto i = static_cast<std::size_t>(std::upper_bound(first, last, target) - _cumulated.begin());
    i = std::clamp(i, from + 1, to) - 1;
    const double segment = _cumulated[i + 1] - _cumulated[i];
    if (segment <= 0.0)
        return static_cast<double>(i);
    return static_cast<double>(i) + std::clamp((target - _cumulated[i]) / segment, 0.0, 1.0);
}

std::vector<Anchor> match_sections(const Section& a, const Section& b)
{
    // Both sections must hold points, since size() - 1 wraps around on an empty one.
    const std::size_t last_a = a.points.size() - 1;
    const std::size_t last_b = b.points.size() - 1;
    const auto named_a = shared_names(a, b);
    const auto named_b = shared_names(b, a);
    // The table has one extra row and column of zeros, hence the + 1. The check comes before the
    // table is allocated.
    if ((named_a.size() + 1) * (named_b.size() + 1) > max_matching_cells)
        throw MeshError("too many named points to match");

    // An edge point may only match the other side's same edge point, which
    // keeps the anchors strictly increasing.
    const auto matches = [&](std::size_t i, std::size_t j) {
        const std::size_t pa = named_a[i];
        const std::size_t pb = named_b[j];
        return a.points[pa].name == b.points[pb].name && (pa == 0) == (pb == 0) && (pa == last_a) == (pb == last_b);
    };
    // Longest common subsequence of the named points, table read backwards.
    const std::size_t na = named_a.size();
    const std::size_t nb = named_b.size();
    std::vector<unsigned> longest((na + 1) * (nb + 1), 0);
    const auto cell = [&](std::size_t i, std::size_t j) -> unsigned& { return longest[i * (nb + 1) + j]; };
    // cell(i, j) is the length of the best match using only names from i and j onwards. It depends
    // on the next row and column, so both loops run downwards from the zero border.
    for (std::size_t i = na; i-- > 0;) {
        for (std::size_t j = nb; j-- > 0;) {
            cell(i, j) = matches(i, j) ? cell(i + 1, j + 1) + 1 : std::max(cell(i + 1, j), cell(i, j + 1));
        }
    }

    std::vector<Anchor> anchors { { 0, 0 } };
    for (std::size_t i = 0, j = 0; i < na && j < nb;) {
        if (matches(i, j) && cell(i, j) == cell(i + 1, j + 1) + 1) {
            // The first and last points are anchored whether named or not, so a matched edge pair
            // is passed over here to avoid anchoring it twice.
            if (named_a[i] != 0 && named_a[i] != last_a)
                anchors.push_back({ named_a[i], named_b[j] });
            ++i;
            ++j;
        } else if (cell(i + 1, j) >= cell(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    anchors.push_back({ last_a, last_b });
    return anchors;
}

std::vector<Sample> resample(const Polyline& a, const Polyline& b, const std::vector<Anchor>& anchors,
    const Section& section_a, const Section& section_b)
{
    struct Mark {
        double fraction;
        bool on_a;
        std::size_t vertex;
    };
    std::vector<Sample> samples;
    for (std::size_t k = 0; k + 1 < anchors.size(); ++k) {
        const Anchor from = anchors[k];
        const Anchor to = anchors[k + 1];
        const bool last_stretch = k + 2 == anchors.size();
        std::vector<Mark> marks;
        for (std::size_t v = from.a; v < to.a || (last_stretch && v == to.a); ++v)
            marks.push_back({ a.fraction(from.a, to.a, static_cast<double>(v)), true, v });
        for (std::size_t v = from.b; v < to.b || (last_stretch && v == to.b); ++v)
            marks.push_back({ b.fraction(from.b, to.b, static_cast<double>(v)), false, v });
        std::stable_sort(
            marks.begin(), marks.end(), [](const Mark& m, const Mark& n) { return m.fraction < n.fraction; });

        // The same surveyed point seen on two cross-sections of one shape
        // lies at fractions that differ by far more than rounding: the file
        // gives coordinates to 0.1 mm, 1e-6 of a 100 m stretch. Told apart,
        // they would make two samples, each a point of one side, less than
        // 1 mm apart on every interpolated cross-section.
        const double span = std::max(a.length(from.a, to.a), b.length(from.b, to.b));
        const double same_station = span > 0.0 ? std::max(same_fraction, min_point_spacing / span) : same_fraction;

        // Marks of one station pair up a's and b's points in order; a point
        // without a partner is placed on the other side at its own fraction.
        for (std::size_t g = 0; g < marks.size();) {
            std::size_t end = g + 1;
            while (end < marks.size() && marks[end].fraction - marks[g].fraction <= same_station)
                ++end;
            std::vector<const Mark*> on_a;
            std::vector<const Mark*> on_b;
            for (std::size_t m = g; m < end; ++m)
                (marks[m].on_a ? on_a : on_b).push_back(&marks[m]);
            for (std::size_t m = 0; m < std::max(on_a.size(), on_b.size()); ++m) {
                const Mark* mark_a = m < on_a.size() ? on_a[m] : nullptr;
                const Mark* mark_b = m < on_b.size() ? on_b[m] : nullptr;
                samples.push_back({ mark_a ? static_cast<double>(mark_a->vertex)
                                           : a.position(from.a, to.a, mark_b->fraction),
                    mark_b ? static_cast<double>(mark_b->vertex) : b.position(from.b, to.b, mark_a->fraction), {} });
            }
            g = end;
        }
    }
    // A sample that is a point of both sides keeps the name both give it.
    for (Sample& sample : samples) {
        const double ia = std::floor(sample.on_a);
        const double ib = std::floor(sample.on_b);
        if (ia != sample.on_a || ib != sample.on_b)
            continue;
        const std::string& name = section_a.points[static_cast<std::size_t>(ia)].name;
        if (!name.empty() && name == section_b.points[static_cast<std::size_t>(ib)].name)
            sample.name = name;
    }
    return samples;
}

double map_position(const Polyline& a, const Polyline& b, const std::vector<Anchor>& anchors, double position_on_a)
{
    // Finds the stretch holding the position; a position on an inner anchor belongs to the stretch
    // that starts there. With anchors 0, 4, 9 on a, position 4 gives k = 1 and fraction 0. At
    // least two anchors are needed.
    std::size_t k = 0;
    while (k + 2 < anchors.size() && static_cast<double>(anchors[k + 1].a) <= position_on_a)
        ++k;
    const double f = a.fraction(anchors[k].a, anchors[k + 1].a, position_on_a);
    return b.position(anchors[k].b, anchors[k + 1].b, std::clamp(f, 0.0, 1.0));
}

} // namespace mesher
