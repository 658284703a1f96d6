#pragma once

#include "Network.h"
#include "SectionTable.h"
#include "Series.h"
#include "Structures.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace orva {

// A lateral inflow as it reaches each section of its reach: the share of it
// that has entered upstream of (or at) the section.
struct LateralShare {
    const Series* series = nullptr;
    std::vector<double> fraction;
};

// The downstream condition of a reach that ends at an outlet.
struct Outlet {
    const Series* level = nullptr; // level over time (LIM)
    std::vector<std::pair<double, double>> rating; // (discharge, level), by discharge (AVA)
    double slope = 0; // bed slope for the normal depth, when neither is given
};

// A reservoir at a node: the area of its water surface over the level
// (level, m2), linear between rows and held outside them, as storage.
struct Reservoir {
    std::string node;
    std::vector<std::pair<double, double>> area; // by level
    double area_at(double z) const;
    double volume(double z) const; // above the lowest row's level (negative below it)
};

struct ReachModel {
    std::string name;
    std::size_t first = 0; // global number of its first section, from 0
    std::vector<SectionTable> sections;
    std::vector<double> distance; // between section i and i + 1
    std::vector<const Series*> inflows; // hydrographs at its upstream node
    std::vector<LateralShare> laterals;
    Outlet outlet;
    const Reservoir* upstream_storage = nullptr; // at its upstream node
    const Reservoir* outlet_storage = nullptr; // at its downstream node, an outlet
    // The structures of each interval between two sections, empty where the
    // river runs free; empty as a whole without a SIN file.
    std::vector<std::vector<const Structure*>> structures;
    const std::vector<const Structure*>* structures_at(std::size_t interval) const
    {
        return interval < structures.size() && !structures[interval].empty() ? &structures[interval] : nullptr;
    }
};

// The settings of the implicit unsteady scheme (PAR file).
struct SchemeParameters {
    double theta = 0.7; // time weighting of the Preissmann box
    double timestep = 300; // seconds
    double min_timestep = 1;
    double reduction = 2; // a failed step is divided by it
    int max_iterations = 10; // Newton iterations of one step
    double min_height = 0.1; // metres of water every section keeps
    double max_froude = 1.5; // above it a section is reported
    bool check_balance = true; // warn about reaches whose volume error is above max_balance
    double max_balance = 0.001; // share of the reach's inflow
    double min_volume_to_check = 1000; // m3 a reach must hold to be checked
};

// Everything the computation needs, with the input tables it points into.
struct Model {
    std::vector<ReachModel> reaches;
    Network network { {}, {} };
    std::size_t section_count = 0;
    std::vector<double> times;
    double log_step = 3600; // seconds between two time lines of the TRA
    SchemeParameters scheme;
    // The initial state (INI) in global section order, empty when a steady
    // computation gives it.
    std::vector<double> initial_z, initial_q;
    std::deque<Series> series; // owns every table the reaches point to
    std::deque<Reservoir> reservoirs;
    std::deque<Structure> structures; // in SIN order
    // Bed layers per section and point, empty without sediment columns.
    std::vector<std::vector<std::vector<SedimentLayer>>> sediment;
};

} // namespace orva
