/*
 * Fills up sparse cross-sections with points on their existing segments and names their unnamed
 * edge points. The resulting size of the whole reach is added up first, so an excessive request is
 * refused before anything changes. Each short section then has its missing points shared out among
 * its segments and is rebuilt with its original points in their order and the new, nameless ones
 * between them. The tags come last.
 */
#include "Completion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mesher {

namespace {

// Only spaces and tabs are stripped; a text made of nothing else becomes empty, which the caller
// takes as no tag.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// How many points each segment receives: shares of the length, the rest by
// largest remainder; a section of zero length shares by segment count.
std::vector<std::size_t> split_counts(const std::vector<Point>& points, std::size_t extra)
{
    // Needs at least two points, which the caller's size check ensures.
    const std::size_t segments = points.size() - 1;
    std::vector<double> lengths(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1];
        lengths[i] = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
    }
    const double total = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    std::vector<std::size_t> counts(segments, 0);
    std::vector<double> remainders(segments, 0.0);
    std::size_t given = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const double share = total > 0.0 ? double(extra) * lengths[i] / total : double(extra) / double(segments);
        // Rounds down and never hands out more than is left. For 5 points over lengths 1 and 2 the
        // shares 1.67 and 3.33 give 1 and 3; the point left over goes to the larger remainder, so
        // the result is 2 and 3.
        counts[i] = std::min(static_cast<std::size_t>(share), extra - given);
        remainders[i] = share - double(counts[i]);
        given += counts[i];
    }
    std::vector<std::size_t> order(segments);
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal remainders favour the earlier segment and the result is reproducible.
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return remainders[i] > remainders[j]; });
    for (std::size_t k = 0; given < extra; k = (k + 1) % segments, ++given)
        ++counts[order[k]];
    return counts;
}

// npoints must exceed the present number of points, as the difference is unsigned.
void refine(Section& section, std::size_t npoints)
{
    const auto& points = section.points;
    const auto counts = split_counts(points, npoints - points.size());
    std::vector<Point> refined;
    refined.reserve(npoints);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        refined.push_back(points[i]);
        const Point& p = points[i];
        const Point& q = points[i + 1];
        for (std::size_t k = 1; k <= counts[i]; ++k) {
            // Three new points lie at 0.25, 0.5 and 0.75 of the segment, never on its ends.
            const double f = double(k) / double(counts[i] + 1);
            refined.push_back({ p.x + f * (q.x - p.x), p.y + f * (q.y - p.y), p.z + f * (q.z - p.z), {} });
        }
    }
    // Each segment adds only its starting point, so the final one is added here.
    refined.push_back(points.back());
    section.points = std::move(refined);
}

} // namespace

void complete_sections(Bief& bief, int npoints, const std::string& tag1, const std::string& tag2)
{
    const std::size_t target = npoints > 0 ? static_cast<std::size_t>(npoints) : 0;
    std::size_t total = 0;
    // Mirrors the loop below: sections under two points, or already long enough, keep their size.
    for (const Section& section : bief.sections)
        total += section.points.size() < 2 ? section.points.size() : std::max(section.points.size(), target);
    if (total > max_points_per_reach)
        throw MeshError(std::to_string(npoints) + " points per cross-section make more than "
            + std::to_string(max_points_per_reach) + " points in the reach");

    const std::string first_tag = trimmed(tag1);
    const std::string last_tag = trimmed(tag2);
    for (Section& section : bief.sections) {
        if (section.points.size() >= 2 && section.points.size() < target)
            refine(section, target);
        if (section.points.empty())
            continue;
        if (!first_tag.empty() && section.points.front().name.empty())
            section.points.front().name = first_tag;
        // In a section of one point both tags aim at the same point, and tag1 wins because it is
        // set first.
        if (!last_tag.empty() && section.points.back().name.empty())
            section.points.back().name = last_tag;
    }
}

} // namespace mesher
