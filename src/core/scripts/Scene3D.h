#pragma once

#include <QString>
#include <array>
#include <utility>
#include <vector>

// Lines in space to be shown by a 3-D view: what the "3DST" script draws,
// without any widget, so that the program's graphical side shows it.
struct Polyline3D {
    std::vector<std::array<double, 3>> points;
    QString color; // a web colour name
    double width = 1.0;
};

struct Scene3D {
    QString title;
    std::vector<Polyline3D> lines;
    std::array<QString, 3> labels { QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z") };
    // Lower and upper limit of each axis.
    std::array<std::pair<double, double>, 3> limits {};
};

// Limits of equal length on the three axes about the middle of the data:
// one unit is as long along every axis. Without points every axis is 0 … 1.
std::array<std::pair<double, double>, 3> equal_limits(const std::vector<Polyline3D>& lines);
