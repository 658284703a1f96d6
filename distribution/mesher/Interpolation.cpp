/*
 * Meshes part of a reach by inserting interpolated cross-sections, evenly spaced between two
 * neighbours and no further apart than the step (within rounding). The options are checked against
 * the reach as given, near-duplicate points are merged in a copy, and Mesher works from that copy.
 * It first settles how many sections each stretch gets, then pairs up the points of the two ends
 * and moves along each pair on a straight line or a cubic. The reach is assigned last, so an
 * exception on the way leaves it untouched.
 */
#include "Interpolation.h"

#include "Numbers.h"
#include "PointMerging.h"
#include "SectionMatching.h"

#include <cmath>
#include <optional>

namespace mesher {

namespace {

// Zero-based section indexes, both inclusive: there are last - first stretches to mesh, none when
// the two are equal.
struct Range {
    std::size_t first;
    std::size_t last;
};

// Turns the user's 1-based positions into indexes. With 5 cross-sections, first = -1 and last = 3
// give { 0, 2 }. Only -1 stands for an end of the reach; 0 or -2 is refused.
Range checked_range(const Bief& bief, const MeshOptions& options)
{
    const auto count = static_cast<int>(bief.sections.size());
    if (count == 0)
        throw MeshError("the reach has no cross-section");
    const int first = options.first == -1 ? 1 : options.first;
    const int last = options.last == -1 ? count : options.last;
    if (first < 1 || first > count || last < 1 || last > count)
        throw MeshError("cross-section positions " + std::to_string(first) + " and " + std::to_string(last)
            + " must lie between 1 and " + std::to_string(count));
    if (first > last)
        throw MeshError("the first cross-section (" + std::to_string(first) + ") comes after the last one ("
            + std::to_string(last) + ")");
    return { static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - 1) };
}

void check_options(const Bief& bief, const MeshOptions& options, Range range)
{
    // The negated comparison also refuses NaN, for which step > 0.0 is false.
    if (!(options.step > 0.0) || !std::isfinite(options.step))
        throw MeshError("the step must be a positive number, not " + format_shortest(options.step));
    if (options.lm < 1 || options.lm > 3)
        throw MeshError("the guide-line mode must be 1, 2 or 3, not " + std::to_string(options.lm));
    for (std::size_t i = range.first; i <= range.last; ++i) {
        const Section& section = bief.sections[i];
        // A single-section range has no stretch to interpolate, so the point count does not matter
        // there.
        if (range.first < range.last && section.points.size() < 2)
            throw MeshError(describe(bief, i) + " has fewer than 2 points");
        // Both guide lines are required whatever lplan and lm say, even if only one of them, or
        // neither, is measured.
        for (const std::string& line : { options.guide1, options.guide2 }) {
            if (!guide_point(section, line))
                throw MeshError("guide line '" + line + "' is missing in " + describe(bief, i));
        }
    }
}

// Holds references only, so the reach and the options must outlive it.
class Mesher {
public:
    Mesher(const Bief& bief, const MeshOptions& options)
        : _bief(bief)
        , _options(options)
    {
    }

    // Counts for the whole range come before any section is built, so an excessive request fails
    // before its memory is taken. Sections outside the range keep a count of 0 and are just
    // copied.
    std::vector<Section> mesh(Range range)
    {
        const auto& sections = _bief.sections;
        std::vector<std::size_t> counts(sections.size(), 0);
        std::size_t points = 0;
        for (const Section& section : sections)
            points += section.points.size();
        std::size_t total_sections = sections.size();
        for (std::size_t i = range.first; i < range.last; ++i) {
            // The small tolerance keeps rounding from adding an interval: 100.00000001 over a step
            // of 50 stays at 2 intervals. A distance of 120 gives 2.4, hence 3 intervals of 40 and
            // 2 new sections.
            const double intervals = std::ceil(distance(i) / _options.step - 1e-9);
            const double capacity = points < max_points_per_reach ? double(max_points_per_reach - points) : 0.0;
            // Upper bound for one new section: resampling gives at most one sample for each point
            // of either side.
            const double size = static_cast<double>(sections[i].points.size() + sections[i + 1].points.size());
            const double room = double(max_sections_per_reach - total_sections);
            // Compared as doubles, because a tiny step can give a number too large for the integer
            // cast below.
            if (intervals > 1.0 && ((intervals - 1.0) * size > capacity || intervals - 1.0 > room))
                throw MeshError("the step " + format_shortest(_options.step) + " asks for more than "
                    + std::to_string(max_points_per_reach) + " points or " + std::to_string(max_sections_per_reach)
                    + " cross-sections in the meshed reach");
            counts[i] = intervals > 1.0 ? static_cast<std::size_t>(intervals) - 1 : 0;
            points += counts[i] * static_cast<std::size_t>(size);
            total_sections += counts[i];
        }

        std::vector<Section> result;
        result.reserve(total_sections);
        for (std::size_t i = 0; i < sections.size(); ++i) {
            result.push_back(sections[i]);
            // A count is above 0 only before range.last, so section i + 1 exists.
            if (counts[i] > 0)
                between(i, counts[i], result);
        }
        return result;
    }

private:
    // The longitudinal distance that the step divides.
    double distance(std::size_t i) const
    {
        const Section& a = _bief.sections[i];
        const Section& b = _bief.sections[i + 1];
        // KPs may fall as well as rise downstream, hence the absolute value.
        if (!_options.lplan)
            return std::abs(b.kp - a.kp);
        switch (_options.lm) {
        case 1:
            return plan_distance(a, b, _options.guide1);
        case 2:
            return plan_distance(a, b, _options.guide2);
        default:
            return 0.5 * (plan_distance(a, b, _options.guide1) + plan_distance(a, b, _options.guide2));
        }
    }

    // A neighbour shapes the cubic only when it is usable on its own.
    std::optional<double> neighbour_distance(std::size_t i) const
    {
        const auto& sections = _bief.sections;
        if (i + 1 >= sections.size() || sections[i].points.size() < 2 || sections[i + 1].points.size() < 2)
            return std::nullopt;
        // A neighbour outside the range has not been checked and may lack a guide line; that makes
        // it unusable here, not an error.
        try {
            const double d = distance(i);
            return d > 0.0 ? std::optional<double>(d) : std::nullopt;
        } catch (const MeshError&) {
            return std::nullopt;
        }
    }

    void between(std::size_t i, std::size_t count, std::vector<Section>& result) const
    {
        const Section& a = _bief.sections[i];
        const Section& b = _bief.sections[i + 1];
        const Polyline line_a(a);
        const Polyline line_b(b);
        // Each sample is a pair of matching positions, so index s means the same lengthwise line
        // in all the vectors below.
        const auto samples = resample(line_a, line_b, match_sections(a, b), a, b);
        std::vector<Point> points_a;
        std::vector<Point> points_b;
        for (const Sample& sample : samples) {
            points_a.push_back(line_a.at(sample.on_a));
            points_b.push_back(line_b.at(sample.on_b));
        }
        // Positive here, since a section is inserted only where the distance exceeds the step; the
        // divisions by it rely on that.
        const double h = distance(i);
        std::vector<Point> slopes_a;
        std::vector<Point> slopes_b;
        if (!_options.linear) {
            for (std::size_t s = 0; s < samples.size(); ++s)
                slopes_a.push_back(difference(points_b[s], points_a[s], h));
            slopes_b = slopes_a;
            if (i > 0)
                bend(slopes_a, i, i - 1, line_a, samples, &Sample::on_a, points_b);
            if (i + 2 < _bief.sections.size())
                bend(slopes_b, i + 1, i + 2, line_b, samples, &Sample::on_b, points_a);
        }

        for (std::size_t j = 1; j <= count; ++j) {
            // Stays strictly between 0 and 1: two new sections lie at 1/3 and 2/3.
            const double t = static_cast<double>(j) / static_cast<double>(count + 1);
            Section section;
            section.kp = a.kp + t * (b.kp - a.kp);
            section.points.reserve(samples.size());
            for (std::size_t s = 0; s < samples.size(); ++s) {
                Point p = _options.linear ? lerp(points_a[s], points_b[s], t)
                                          : hermite(points_a[s], points_b[s], slopes_a[s], slopes_b[s], h, t);
                // Interpolated points come without a name; restoring the shared one lets a guide
                // line run on through the new sections.
                p.name = samples[s].name;
                section.points.push_back(std::move(p));
            }
            // The interpolation still brings points together where a stretch
            // is much shorter on one side: a point 2 mm from a bank top on
            // the long side comes out a fraction of a millimetre from it
            // next to the short side.
            merge_close_points(section);
            result.push_back(std::move(section));
        }
    }

    // The slope along the reach at one end of a stretch starts as the
    // chord, which makes the cubic linear there; a usable neighbour beyond
    // that end turns it into the difference across both stretches.
    void bend(std::vector<Point>& slopes, std::size_t end, std::size_t neighbour, const Polyline& end_line,
        const std::vector<Sample>& samples, double Sample::*on_end, const std::vector<Point>& far_points) const
    {
        // A stretch goes by its upstream index. For stretch 4, the upstream call has end 4 and
        // neighbour 3, so outer is stretch 3; the downstream call has 5 and 6, so outer is stretch
        // 5. The span adds stretch 4 in both cases.
        const auto outer = neighbour_distance(std::min(end, neighbour));
        if (!outer)
            return;
        const bool upstream = neighbour < end;
        const double span = *outer + distance(upstream ? end : end - 1);
        const Section& section = _bief.sections[neighbour];
        const Polyline line(section);
        const auto anchors = match_sections(_bief.sections[end], section);
        for (std::size_t s = 0; s < samples.size(); ++s) {
            const Point p = line.at(map_position(end_line, line, anchors, samples[s].*on_end));
            // Always downstream minus upstream, so both ends share one sign convention: z falling
            // from 10 to 4 over a span of 100 gives -0.06.
            slopes[s] = upstream ? difference(far_points[s], p, span) : difference(p, far_points[s], span);
        }
    }

    static Point difference(const Point& to, const Point& from, double length)
    {
        return { (to.x - from.x) / length, (to.y - from.y) / length, (to.z - from.z) / length, {} };
    }

    static Point lerp(const Point& a, const Point& b, double t)
    {
        return { a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), {} };
    }

    // Cubic that passes through a at t = 0 and b at t = 1 with the given slopes. These are per
    // unit of distance, so h scales them to t. Halfway, with h = 40, values 10 and 6 and slopes
    // -0.05 and -0.1, it gives 8 - 0.25 + 0.5 = 8.25; equal slopes would cancel out to 8.
    static Point hermite(const Point& a, const Point& b, const Point& slope_a, const Point& slope_b, double h, double t)
    {
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double ha = 2 * t3 - 3 * t2 + 1;
        const double hb = -2 * t3 + 3 * t2;
        const double ma = h * (t3 - 2 * t2 + t);
        const double mb = h * (t3 - t2);
        const auto mix
            = [&](double pa, double pb, double sa, double sb) { return ha * pa + hb * pb + ma * sa + mb * sb; };
        return { mix(a.x, b.x, slope_a.x, slope_b.x), mix(a.y, b.y, slope_a.y, slope_b.y),
            mix(a.z, b.z, slope_a.z, slope_b.z), {} };
    }

    const Bief& _bief;
    const MeshOptions& _options;
};

} // namespace

void interpolate_sections(Bief& bief, const MeshOptions& options)
{
    // Must come first: check_options indexes the sections with this range.
    const Range range = checked_range(bief, options);
    check_options(bief, options, range);
    // Every cross-section of the reach goes to the solver, the surveyed ones
    // too, also outside the range: they lose their near-duplicates first, so
    // that the interpolation starts from the sections the solver gets.
    // Merging never drops a named point or an edge, so the checks above hold
    // for the merged reach too.
    Bief merged { bief.name, bief.sections };
    for (Section& section : merged.sections)
        merge_close_points(section);
    bief.sections = Mesher(merged, options).mesh(range);
}

} // namespace mesher
