#include "ShapedOpening.h"

#include "StandardStep.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orva {

namespace {

// The tanh-sinh rule on [-1, 1], step 1/4 up to |t| = 3.25: the chord of a
// circle has a square-root end at its top and bottom, where Gauss rules
// lose their order; this rule keeps an error below 1e-10 of the integral.
struct Node {
    double x, w;
};
constexpr int half_nodes = 13;
constexpr double step = 0.25;

const std::array<Node, 2 * half_nodes + 1>& nodes()
{
    static const auto table = [] {
        std::array<Node, 2 * half_nodes + 1> t {};
        const double half_pi = 2 * std::atan(1.0);
        for (int k = -half_nodes; k <= half_nodes; ++k) {
            const double u = half_pi * std::sinh(k * step);
            const double c = std::cosh(u);
            t[k + half_nodes] = { std::tanh(u), step * half_pi * std::cosh(k * step) / (c * c) };
        }
        return t;
    }();
    return table;
}

// Calls add(x, weight) at the nodes of [a, b], in two pieces at `joint`
// when it lies inside, where the width's law changes.
template <typename Add> void integrate(double a, double b, double joint, const Add& add)
{
    if (joint > a && joint < b) {
        integrate(a, joint, -HUGE_VAL, add);
        integrate(joint, b, -HUGE_VAL, add);
        return;
    }
    const double half = 0.5 * (b - a), mid = 0.5 * (a + b);
    for (const Node& n : nodes())
        add(mid + half * n.x, half * n.w);
}

// The width of the opening at each level: a circle of diameter D on the
// sill, silted up to hs; or a rectangle of width L up to the springing line,
// under a half ellipse of the same width up to the top of the vault.
struct Shape {
    bool circle;
    double mu, low, top, joint, width, centre, radius;

    explicit Shape(const Structure& s)
    {
        circle = s.letter == 'B';
        if (circle) {
            mu = s.p[3];
            low = s.p[1] + s.p[2];
            top = s.p[1] + s.p[0];
            joint = -HUGE_VAL; // the chord is smooth inside the circle
            radius = 0.5 * s.p[0];
            centre = s.p[1] + radius;
            width = 0; // the chord instead
        } else {
            mu = s.p[4];
            low = s.p[0];
            width = s.p[1];
            top = s.p[2];
            joint = centre = s.p[3];
            radius = top - centre;
        }
    }
    double at(double z) const
    {
        const double y = z - centre;
        if (circle)
            return 2 * std::sqrt(std::max(0.0, radius * radius - y * y));
        if (y <= 0)
            return width;
        return radius > 0 ? width * std::sqrt(std::max(0.0, 1 - (y / radius) * (y / radius))) : 0.0;
    }
};

} // namespace

OpenPart open_part(const Structure& structure)
{
    const Shape shape(structure);
    return { shape.low, shape.top };
}

StructureFlow shaped_opening_flow(const Structure& structure, double zu, double zd)
{
    const Shape shape(structure);
    StructureFlow f;
    if (!(zu > shape.low) || !(shape.top > shape.low))
        return f;
    const double c = shape.mu * std::sqrt(2 * gravity);
    const double high = std::min(zu, shape.top);
    // Strips below this level are drowned; it is the sill's level where the
    // weir law drowns, so that both laws meet there.
    const double drowned_below = zu - 3 * (zu - zd);
    const double free_from = std::max(shape.low, drowned_below);
    if (high > free_from) {
        // z = zu - s^2 takes the square root of the head out of the strips;
        // d/dzu of 3/2 b sqrt(zu - z) dz is 3/2 b ds.
        const double joint = shape.joint > free_from && shape.joint < high ? std::sqrt(zu - shape.joint) : -HUGE_VAL;
        integrate(std::sqrt(zu - high), std::sqrt(zu - free_from), joint, [&](double s, double w) {
            const double b = shape.at(zu - s * s) * w;
            f.q += 3 * c * b * s * s;
            f.dzu += 1.5 * c * b;
        });
    }
    if (drowned_below > shape.low) {
        double area = 0;
        integrate(shape.low, std::min(drowned_below, high), shape.joint,
            [&](double z, double w) { area += shape.at(z) * w; });
        double r, dr;
        root(zu - zd, r, dr);
        const double k = 1.5 * std::sqrt(3.0) * c * area;
        f.q += k * r;
        f.dzu += k * dr;
        f.dzd -= k * dr;
    }
    return f;
}

} // namespace orva
