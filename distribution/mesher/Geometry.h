#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace mesher {

struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::string name;
};

struct Section {
    int code1 = 0;
    int code2 = 0;
    double kp = 0.0;
    std::string name;
    std::vector<Point> points;
};

// One reach ("bief"): its cross-sections from upstream to downstream.
struct Bief {
    std::string name;
    std::vector<Section> sections;
};

// Every failure of the engine; the program and the library turn it into a
// message, never into a crash.
class MeshError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Above these sizes a reach is refused: it protects against a tiny step
// or a huge point count asking for more memory than any real reach needs.
constexpr std::size_t max_points_per_reach = 10'000'000;
constexpr std::size_t max_sections_per_reach = 1'000'000;
// Coordinates and KPs beyond this are refused, so that lengths and slopes
// computed from them stay finite.
constexpr double max_coordinate = 1e12;

} // namespace mesher
