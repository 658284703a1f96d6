#include "PointMerging.h"

#include "StFile.h"

#include <cmath>

namespace mesher {

namespace {

// Decimal coordinates 1 mm apart may come out a hair below 1 mm in binary
// arithmetic; merging those too leaves no pair that any reader of the file
// measures closer than 1 mm.
constexpr double merge_distance = min_point_spacing + 1e-9;

struct Written {
    double x;
    double y;
    double z;
};

Written written(const Point& p)
{
    return { written_coordinate(p.x), written_coordinate(p.y), written_coordinate(p.z) };
}

template <class P> double distance(const P& p, const P& q)
{
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
}

bool fits(const Point& p)
{
    return std::abs(p.x) < written_fits && std::abs(p.y) < written_fits && std::abs(p.z) < written_fits;
}

// Closer than 1 mm as written. Writing moves each coordinate difference by
// at most twice the rounding, the distance by at most sqrt(3) times that,
// so a pair further apart needs no writing out.
bool close(const Point& p, const Point& q)
{
    constexpr double writing_shift = 3.5 * written_rounding;
    if (fits(p) && fits(q) && distance(p, q) >= merge_distance + writing_shift)
        return false;
    return distance(written(p), written(q)) < merge_distance;
}

// The same name at the same written coordinates.
bool duplicates(const Point& p, const Point& q)
{
    const Written wp = written(p);
    const Written wq = written(q);
    return p.name == q.name && wp.x == wq.x && wp.y == wq.y && wp.z == wq.z;
}

struct Kept {
    std::size_t index;
    // A named point or an edge: it is never dropped for a neighbour.
    bool fixed;
};

} // namespace

// Points are taken in order and each one is compared with the last point
// kept so far:
// - a point without a name closer than 1 mm to it is dropped, so of a run
//   of such points the first one stays (and the next one at least 1 mm
//   from it);
// - a named point (or the last point) drops the unnamed points kept before
//   it as long as they lie closer than 1 mm;
// - two named points closer than 1 mm both stay, in their order: each is a
//   guide line or a code the user gave, and moving one would change the
//   survey. The only pairs closer than 1 mm that the output may hold are
//   such pairs. The first and last points count as named, since they are
//   the guide lines "un" and "np"; dropping one would also move that edge
//   guide line onto another point, and a named point that becomes an edge
//   no longer matches the same name inside the neighbouring cross-section
//   (see match_sections), which would lose it in the interpolated ones;
// - unless the two are exact duplicates, the same name at the same written
//   coordinates: then one stands for both. The later one stays, as it may be
//   the last point; the first point stays, and two points are always left.
void merge_close_points(Section& section)
{
    auto& points = section.points;
    if (points.size() < 2)
        return;
    const std::size_t last = points.size() - 1;
    std::vector<Kept> kept;
    kept.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Kept next { i, i == 0 || i == last || !points[i].name.empty() };
        bool keep = true;
        while (!kept.empty() && close(points[kept.back().index], points[i])) {
            const Kept& previous = kept.back();
            if (!next.fixed) {
                keep = false;
                break;
            }
            const bool duplicate = duplicates(points[previous.index], points[i]);
            if (!previous.fixed || (duplicate && kept.size() > 1)) {
                kept.pop_back();
                continue;
            }
            keep = !duplicate || i == last;
            break;
        }
        if (keep)
            kept.push_back(next);
    }
    if (kept.size() == points.size())
        return;
    std::vector<Point> merged;
    merged.reserve(kept.size());
    for (const Kept& k : kept)
        merged.push_back(std::move(points[k.index]));
    points = std::move(merged);
}

} // namespace mesher
