#pragma once

#include "Model.h"

#include <cstddef>
#include <vector>

namespace orva {

// The water an explicit step moved, for the volume balance: through each
// reach's first section (with the lateral inflows between its sections) and
// its last, into the network and out of it.
struct StepVolumes {
    std::vector<double> reach_in, reach_out;
    double network_in = 0, network_out = 0;
};

// A front running onto a dry bed, or onto a few centimetres of water, is a
// discontinuity the implicit box cannot follow: its Newton iterations start
// a two-interval oscillation on the shallow side and never settle, at any
// time step. Such a step is taken by this explicit scheme instead, in
// sub-steps the waves allow: a staggered finite-volume scheme that keeps
// every cell's water exactly and never empties a cell below its film.
//
// Levels live on cells around the sections (the sections that meet at a
// node share one cell, with the node's reservoir), velocities on the faces
// between two sections of a reach. A face carries its velocity times the
// area of its upwind section above the face's sill, the higher of the two
// beds: a face whose upwind level is below its sill is dry and carries
// nothing. Momentum is upwinded in its conservative form, which moves a
// bore at the speed its jump conditions give; friction is implicit. The
// momentum coefficient and the local partial inertia of the implicit
// scheme are left out: a front is the one place where neither applies.
// Structures pass the discharge of their laws at the levels of each
// sub-step.
class ExplicitScheme {
public:
    explicit ExplicitScheme(const Model& model);

    // Advances (z, q), global section order, from t0 to t1; `again` when
    // (z, q) is the state this scheme's last step ended with. False when the
    // state becomes a value no results can hold, or the waves would need
    // more sub-steps than a step may take; z and q are then left as they were.
    bool advance(
        std::vector<double>& z, std::vector<double>& q, double t0, double t1, bool again, StepVolumes& volumes);
    std::size_t substeps() const { return _substeps; }

private:
    struct Member {
        std::size_t section; // global
        double length; // of river the section's cell stands for
    };
    struct Cell {
        std::vector<Member> members;
        std::vector<const Reservoir*> reservoirs;
        const ReachModel* outlet = nullptr; // the reach whose outlet condition empties it
        double lowest = 0; // the lowest level its water may reach
        double least = 0; // what it holds there
    };
    struct Face {
        std::size_t reach, box, a, b; // sections a = box, b = box + 1 of the reach (global)
        std::size_t ca, cb; // their cells
        double dx = 0;
        double sill = 0;
        double below_sill_a = 0, below_sill_b = 0; // each side's area between its bed and the sill
        const std::vector<const Structure*>* structures = nullptr;
        bool first = false, last = false; // the reach's first or last face
        double u = 0, q = 0;
    };

    double volume(const Cell& cell, double z, double* surface) const;
    double level_of(const Cell& cell, double v, double guess) const;
    void hydraulics();
    // The level a section's water pushes with (its film's standing level).
    double standing(std::size_t section) const;
    // The area a face carries from side a (or b), 0 when it is dry.
    double carried(const Face& face, bool from_a) const;
    // The same, carried to second order for the continuity.
    double flux_area(const Face& face, bool from_a) const;
    // The discharge of a face's structures at the cells' levels, with its
    // derivatives with respect to them when asked.
    double structure_discharge(const Face& face, double* dza, double* dzb) const;
    void start(const std::vector<double>& z, const std::vector<double>& q);
    double substep_length(double remaining) const;
    void move_faces(double dt);
    void limit_outflows(double dt);
    void store(double dt, double time, StepVolumes& volumes);
    void finish(std::vector<double>& z, std::vector<double>& q) const;

    const Model& _model;
    std::vector<Cell> _cells;
    std::vector<const SectionTable*> _tables; // per global section
    std::vector<std::size_t> _cell_of; // per global section
    std::vector<Face> _faces; // reach by reach, in order along each
    std::vector<std::size_t> _first_face; // per reach
    std::vector<Face> _kept; // as the step started, for a step that fails
    std::vector<std::vector<double>> _laterals; // per reach, between its sections, at the sub-step's time
    std::vector<double> _inside; // per reach, the sum of those
    std::vector<double> _level, _volume, _surface; // per cell
    std::vector<double> _outflow; // per cell, leaving through its outlet
    std::vector<double> _rate; // per cell, a sub-step's working sums
    std::vector<double> _u_next; // per face
    std::vector<Hydraulics> _h; // per global section, at its cell's level
    std::vector<double> _last_in, _last_out; // per reach, through its end sections in the last sub-step
    std::size_t _substeps = 0;
};

} // namespace orva
