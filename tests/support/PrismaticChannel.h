#pragma once

// Independent hydraulics of prismatic channels, to judge the solver by:
// closed-form section properties, bisection for normal and critical depth,
// and a fine fourth-order Runge-Kutta integration of the gradually varied
// flow equation.

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

constexpr double g = 9.81;

// A trapezoid (m = 0: a rectangle) with vertical walls above `wall` metres,
// or a compound section: a rectangular main channel `bank` deep with flat
// overbanks of width `overbank` each side, rougher by the medium coefficient.
struct Channel {
    double b = 10; // bottom width of the main channel
    double m = 0; // side slope, horizontal over vertical
    double bank = 0; // compound: main channel depth
    double overbank = 0; // compound: overbank width on each side
    double wall = 20;

    double area(double y) const { return (b + m * y) * y; }
    double perimeter(double y) const { return b + 2 * y * std::sqrt(1 + m * m); }
    double width(double y) const { return b + 2 * m * y; }

    // Sub-sections (area, conveyance), vertical division at the bank points.
    std::vector<std::pair<double, double>> parts(double y, double minor, double medium) const
    {
        const auto k = [](double strickler, double a, double p) {
            return a > 0 ? strickler * a * std::pow(a / p, 2.0 / 3.0) : 0.0;
        };
        if (overbank == 0 || y <= bank)
            return { { area(y), k(minor, area(y), perimeter(y)) } };
        const double side_area = overbank * (y - bank);
        const double side = k(medium, side_area, overbank + (y - bank));
        return { { b * y, k(minor, b * y, b + 2 * bank) }, { side_area, side }, { side_area, side } };
    }
    double conveyance(double y, double minor, double medium) const
    {
        double total = 0;
        for (const auto& [a, k] : parts(y, minor, medium))
            total += k;
        return total;
    }
    // Energy coefficient of the divided section.
    double alpha(double y, double minor, double medium) const
    {
        double a = 0, k = 0, energy = 0;
        for (const auto& [ai, ki] : parts(y, minor, medium)) {
            a += ai;
            k += ki;
            energy += ki * ki * ki / (ai * ai);
        }
        return energy * a * a / (k * k * k);
    }
    double total_area(double y, double minor, double medium) const
    {
        double a = 0;
        for (const auto& part : parts(y, minor, medium))
            a += part.first;
        return a;
    }

    // The section's points from left to right: station, elevation and name;
    // the banks are named "rg" and "rd" when asked.
    struct Point {
        double station, z;
        const char* name;
    };
    std::vector<Point> points(double zb, bool banks) const
    {
        if (overbank > 0) {
            const double top = zb + bank + wall;
            return { { 0, top, "" }, { 0, zb + bank, "" }, { overbank, zb + bank, "rg" }, { overbank, zb, "" },
                { overbank + b, zb, "" }, { overbank + b, zb + bank, "rd" }, { 2 * overbank + b, zb + bank, "" },
                { 2 * overbank + b, top, "" } };
        }
        const double side = m * wall;
        return { { 0, zb + wall, banks ? "rg" : "" }, { side, zb, "" }, { side + b, zb, "" },
            { 2 * side + b, zb + wall, banks ? "rd" : "" } };
    }
};

inline double bisect(double low, double high, const std::function<double(double)>& increasing)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (increasing(mid) < 0 ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

inline double normal_depth(const Channel& c, double q, double minor, double medium, double slope)
{
    return bisect(1e-9, 50, [&](double y) { return c.conveyance(y, minor, medium) * std::sqrt(slope) - q; });
}

inline double critical_depth(const Channel& c, double q)
{
    return bisect(1e-9, 50, [&](double y) { return 1 - q * q * c.width(y) / (g * std::pow(c.area(y), 3)); });
}

// Depths at the given distances upstream of a section of depth `y0` in a
// prismatic channel: the energy E = y + alpha Q^2 / (2 g A^2) falls by the
// friction slope going downstream, so going upstream
// dy/ds = -(S0 - Sf) / (dE/dy), dE/dy taken by central differences;
// integrated with steps of `step` metres.
inline std::vector<double> backwater_depths(const Channel& c, double q, double minor, double medium, double slope,
    double y0, const std::vector<double>& distances, double step = 1.0)
{
    const auto velocity_head = [&](double y) {
        const double a = c.total_area(y, minor, medium);
        return c.alpha(y, minor, medium) * q * q / (2 * g * a * a);
    };
    const auto rate = [&](double y) {
        const double sf = q * q / std::pow(c.conveyance(y, minor, medium), 2);
        const double h = 1e-5;
        const double de_dy = 1 + (velocity_head(y + h) - velocity_head(y - h)) / (2 * h);
        return -(slope - sf) / de_dy;
    };
    std::vector<double> depths;
    double s = 0, y = y0;
    for (double target : distances) {
        while (s < target - 1e-9) {
            const double h = std::min(step, target - s);
            const double k1 = rate(y), k2 = rate(y + 0.5 * h * k1), k3 = rate(y + 0.5 * h * k2), k4 = rate(y + h * k3);
            y += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
            s += h;
        }
        depths.push_back(y);
    }
    return depths;
}
