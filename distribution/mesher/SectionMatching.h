#pragma once

#include "Geometry.h"

#include <vector>

namespace mesher {

// A position along a cross-section: integer part the point index, fraction
// the way to the next point.
class Polyline {
public:
    explicit Polyline(const Section& section);

    std::size_t size() const { return _points.size(); }
    const Point& vertex(std::size_t i) const { return _points[i]; }
    Point at(double position) const;

    // Between the points from and to, the share of the length covered at a
    // position, and back. A stretch of zero length is shared by point count.
    double fraction(std::size_t from, std::size_t to, double position) const;
    double position(std::size_t from, std::size_t to, double fraction) const;
    double length(std::size_t from, std::size_t to) const { return _cumulated[to] - _cumulated[from]; }

private:
    double length_at(double position) const;

    const std::vector<Point>& _points;
    std::vector<double> _cumulated;
};

// Matching point indexes of two cross-sections: the first points, the named
// points both share (in order), the last points. Both index lists increase
// strictly, so every stretch between two anchors is a piece of each side.
struct Anchor {
    std::size_t a;
    std::size_t b;
};
std::vector<Anchor> match_sections(const Section& a, const Section& b);

// A point of an interpolated cross-section seen on both neighbours: its
// positions on a and on b, and the name it keeps when both carry it.
struct Sample {
    double on_a;
    double on_b;
    std::string name;
};
// Every stretch is resampled with the points of both sides, so either side's
// shape is kept exactly and both get the same number of points. A point of
// each side at one station (less than min_point_spacing apart along the
// longer side) makes one sample.
std::vector<Sample> resample(const Polyline& a, const Polyline& b, const std::vector<Anchor>& anchors,
    const Section& section_a, const Section& section_b);

// The position on b that corresponds to a position on a.
double map_position(const Polyline& a, const Polyline& b, const std::vector<Anchor>& anchors, double position_on_a);

} // namespace mesher
