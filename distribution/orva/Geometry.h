#pragma once

#include <string>
#include <vector>

namespace orva {

// Bed layers are only carried from the ST files to the GRA file: this solver
// does not move sediment.
struct SedimentLayer {
    double height = 0;
    double d50 = 0;
    double sigma = 0;
};

struct SectionPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    std::string name;
    std::vector<SedimentLayer> layers;
};

struct CrossSection {
    double kp = 0;
    std::string name;
    std::vector<SectionPoint> points;
    std::vector<SedimentLayer> layers;
    int line = 0; // of its header in the ST file
    bool has_sediment() const;
    double width() const; // plan length from the first point to the last
};

} // namespace orva
