#pragma once

#include "Geometry.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orva {

// Wetted properties of a cross-section at one water level.
struct Hydraulics {
    double area = 0;
    double width = 0; // top width, dA/dz
    double conveyance = 0; // K = sum of k A R^(2/3) over the sub-sections
    double dconveyance = 0; // dK/dz
    double alpha = 1; // energy coefficient of the compound section
    double beta = 1; // momentum coefficient of the compound section
    double dbeta = 0; // dbeta/dz
    // The main channel's share of the flow: its area, top width and share
    // of the conveyance (the whole section without bank points).
    double channel_area = 0;
    double channel_width = 0;
    double channel_share = 1;
};

// The hydraulic table of a cross-section, built once. Between two point
// elevations the top width and the wetted perimeter of each sub-section are
// linear in the level, so the table keeps them per elevation band and
// evaluates area and perimeter exactly at any level with one search; the
// points are never walked again during the computation.
//
// Sub-sections: the main channel between the bank points "rg" and "rd" with
// the minor coefficient, the overbanks outside them with the medium one; the
// whole section with the minor coefficient when a bank point is missing. The
// section ends are extended by vertical walls above their last points.
//
// Below a depth floor, when one is set, the section holds a film instead of
// its geometry: the area falls off exponentially with the level, meeting the
// geometry's area and top width at the floor, and the conveyance with the
// area to the power 5/3. A section may so dry out and wet again with its
// water counted exactly, never reaching an area of zero.
class SectionTable {
public:
    SectionTable(const CrossSection& section, double minor, double medium);

    double kp() const { return _kp; }
    double bottom() const { return _levels.front(); }
    double top() const { return _levels.back(); }
    const SectionPoint& lowest() const { return _lowest; }
    bool has_banks() const { return _parts == 3; }
    Hydraulics at(double z) const;

    // The film below `height` above the bottom (0: none, the geometry down to it).
    void set_floor(double height);
    // The lowest level a computation should hold: where the film has thinned
    // beyond any use (the bottom without a film).
    double lowest_level() const { return _lowest_level; }
    // The area and top width at the depth floor (0 without a film).
    double floor_area() const { return _at_floor.area; }
    double floor_width() const { return _at_floor.width; }
    // The level a film's water would stand at between walls as wide as the
    // section at its depth floor: the film's own level is a device of the
    // table, this is the head its water pushes with. The level itself above
    // the floor. `area_below` is its inverse.
    double standing_level(double z, double area) const
    {
        return z < _floor && _film_scale > 0 ? _floor + (area - _at_floor.area) / _at_floor.width : z;
    }
    double area_below(double standing) const
    {
        return standing < _floor && _film_scale > 0
            ? std::max(0.0, _at_floor.area + (standing - _floor) * _at_floor.width)
            : at(standing).area;
    }

private:
    struct Band {
        double area = 0; // at the band's lower level
        double width = 0; // just above the lower level
        double dwidth = 0;
        double perimeter = 0; // just above the lower level
        double dperimeter = 0;
    };
    struct Segment {
        double s1, z1, s2, z2;
    };
    struct Part {
        std::vector<Segment> segments;
        int walls = 0;
        double wall_left = 0; // elevation above which the left wall is wetted, when walls & 1
        double wall_right = 0; // likewise for the right wall, when walls & 2
        double strickler = 0;
    };
    // Fills the bands of part p.
    void sweep_bands(int p);
    Hydraulics geometry_at(double z) const;
    // The hydraulics of band k's formulas at z, which may lie at its top.
    Hydraulics in_band(std::size_t k, double z) const;

    double _kp;
    SectionPoint _lowest;
    int _parts = 1;
    std::array<Part, 3> _part;
    std::vector<double> _levels;
    std::vector<Band> _bands; // _levels.size() x _parts
    std::vector<double> _least_conveyance; // per band: the most the conveyance reached below it
    double _floor = 0; // level of the depth floor; no film below the bottom when it is there
    Hydraulics _at_floor;
    double _film_scale = 0; // the film's area falls by e over this height
    double _lowest_level = 0;
};

} // namespace orva
