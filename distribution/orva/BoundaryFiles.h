#pragma once

#include "Series.h"

#include <string>
#include <vector>

namespace orva {

// One table of a boundary-condition file: "$node" then its rows.
struct NodeTable {
    std::string node;
    Series series;
    int line = 0;
};

// How the first column of a boundary-condition file is read.
enum class FirstColumn {
    minutes, // HYD and LIM: times in minutes, turned into seconds
    seconds, // QSO: times in seconds
    level, // AVA: elevations of a rating curve
};

std::vector<NodeTable> read_node_tables(const std::string& path, const std::string& shown, FirstColumn first);

// A lateral inflow spread over a KP interval of one reach (LAT file, times in seconds).
struct LateralInflow {
    int reach = 0; // 1-based reach number
    double kp_begin = 0;
    double kp_end = 0;
    Series series;
    int line = 0;
};

std::vector<LateralInflow> read_lat_file(const std::string& path, const std::string& shown);

// One friction zone (RUG file).
struct FrictionZone {
    int reach = 0;
    double kp_begin = 0;
    double kp_end = 0;
    double minor = 0;
    double medium = 0;
    int line = 0;
};

std::vector<FrictionZone> read_rug_file(const std::string& path, const std::string& shown);

} // namespace orva
