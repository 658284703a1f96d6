#include "Structures.h"

#include "StandardStep.h"

#include <cmath>

namespace orva {

namespace {

// Below this head difference the submerged law's square root is replaced by
// the line through its value there: its slope would be infinite at equal
// levels, where Newton must pass when a flow turns.
constexpr double linear_head = 1e-3;
// sqrt(x) and its derivative, linear below `linear_head`.
void root(double x, double& value, double& derivative)
{
    if (x >= linear_head) {
        value = std::sqrt(x);
        derivative = 0.5 / value;
    } else {
        derivative = 1.0 / std::sqrt(linear_head);
        value = x * derivative;
    }
}

// Flow over a sharp trapezoidal crest (bottom width L, side slopes of
// tangent t each side) at `crest`, from the level zu down to zd (zu >= zd):
// free, Q = mu sqrt(2g) (L h^1.5 + 0.8 t h^2.5), up to a tail of two thirds
// of the head; drowned above, Q = 3 sqrt(3)/2 mu sqrt(2g) (L + 0.8 t h1) h2
// sqrt(h1 - h2), which meets the free law there with equal values.
StructureFlow crest_flow(double mu, double width, double tangent, double crest, double zu, double zd)
{
    StructureFlow f;
    const double h1 = zu - crest;
    const double c = mu * std::sqrt(2 * gravity);
    if (!(h1 > 0) || !(c > 0))
        return f;
    const double h2 = zd - crest;
    if (h2 <= 2.0 / 3.0 * h1) {
        const double s = std::sqrt(h1);
        f.q = c * (width + 0.8 * tangent * h1) * h1 * s;
        f.dzu = c * (1.5 * width + 2.0 * tangent * h1) * s;
        return f;
    }
    const double k = 1.5 * std::sqrt(3.0) * c;
    const double top = width + 0.8 * tangent * h1;
    double r, dr;
    root(h1 - h2, r, dr);
    f.q = k * top * h2 * r;
    f.dzu = k * (0.8 * tangent * h2 * r + top * h2 * dr);
    f.dzd = k * top * (r - h2 * dr);
    return f;
}

// The simplified gate of opening a: below its lip a weir of width L; above
// it the orifice Q = mu L a sqrt(2g h), h = zu - zc, whose value meets the
// weir's at the lip; drowned by the same factor as the weir.
StructureFlow simplified_gate_flow(double mu, double width, double sill, double opening, double zu, double zd)
{
    const double h1 = zu - sill;
    if (!(h1 > opening))
        return crest_flow(mu, width, 0.0, sill, zu, zd);
    StructureFlow f;
    const double c = mu * std::sqrt(2 * gravity) * width * opening;
    const double h2 = zd - sill;
    if (h2 <= 2.0 / 3.0 * h1) {
        f.q = c * std::sqrt(h1);
        f.dzu = 0.5 * c / std::sqrt(h1);
        return f;
    }
    const double k = 1.5 * std::sqrt(3.0) * c;
    double r, dr;
    root(h1 - h2, r, dr);
    f.q = k * h2 * r / h1;
    f.dzu = k * h2 * (dr / h1 - r / (h1 * h1));
    f.dzd = k * (r - h2 * dr) / h1;
    return f;
}

// The opening of a weir, an orifice or a gate: its crest, the elevation of
// the wall that closes it above (none at 9999 or more), its width at the
// crest and the tangent of its sides.
struct Opening {
    double mu, width, tangent, crest, top;
};

Opening opening(const Structure& s)
{
    switch (s.letter) {
    case 'T':
        return { s.p[3], s.p[0], s.p[4], s.p[1], s.p[2] };
    case 'O':
        return { s.p[3], s.p[0], 0.0, s.p[1], s.p[2] };
    case 'V':
    case 'W':
        return { s.p[2], s.p[0], 0.0, s.p[1], s.p[1] + s.p[3] };
    default: // 'D'
        return { s.p[3], s.p[0], 0.0, s.p[1], s.p[4] };
    }
}

// Above the top of the opening a wall holds the water back: the flow is that
// over the crest less that over a crest at the top, of the width the sides
// reach there. It is the flow through the opening, free or drowned, and
// stays continuous as the water reaches the wall.
StructureFlow downstream_flow(const Structure& s, double zu, double zd)
{
    if (s.letter == 'W')
        return simplified_gate_flow(s.p[2], s.p[0], s.p[1], s.p[3], zu, zd);
    const Opening o = opening(s);
    StructureFlow f = crest_flow(o.mu, o.width, o.tangent, o.crest, zu, zd);
    if (o.top < 9999) {
        const double width = o.width + 2 * o.tangent * (o.top - o.crest);
        const StructureFlow above = crest_flow(o.mu, width, o.tangent, o.top, zu, zd);
        f.q -= above.q;
        f.dzu -= above.dzu;
        f.dzd -= above.dzd;
    }
    return f;
}

} // namespace

StructureFlow structure_flow(const Structure& structure, double z_box, double z_next)
{
    if (z_box >= z_next)
        return downstream_flow(structure, z_box, z_next);
    if (structure.check_valve)
        return {};
    // A flow going back follows the same law with the sides swapped.
    const StructureFlow back = downstream_flow(structure, z_next, z_box);
    return { -back.q, -back.dzd, -back.dzu };
}

StructureFlow interval_flow(const std::vector<const Structure*>& structures, double z_box, double z_next)
{
    StructureFlow sum;
    for (const Structure* s : structures) {
        const StructureFlow f = structure_flow(*s, z_box, z_next);
        sum.q += f.q;
        sum.dzu += f.dzu;
        sum.dzd += f.dzd;
    }
    return sum;
}

double upstream_level(const std::vector<const Structure*>& structures, double discharge, double z_next)
{
    const auto excess = [&](double z) { return interval_flow(structures, z, z_next).q - discharge; };
    if (!(discharge > 0))
        return z_next;
    double low = z_next, height = 1.0;
    double high = z_next + height;
    for (int i = 0; i < 40 && excess(high) < 0; ++i) {
        low = high;
        height *= 2;
        high = z_next + height;
    }
    if (excess(high) < 0)
        return HUGE_VAL;
    for (int i = 0; i < 200 && high - low > 1e-9; ++i) {
        const double mid = 0.5 * (low + high);
        (excess(mid) < 0 ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

const char* regime(const Structure& s, double z_box, double z_next)
{
    const double zu = std::max(z_box, z_next), zd = std::min(z_box, z_next);
    if (z_box < z_next && s.check_valve)
        return "closed";
    const Opening o = opening(s);
    if (!(zu > o.crest))
        return "no flow";
    if (o.top < 9999 && zu > o.top)
        return "loaded";
    return zd - o.crest > 2.0 / 3.0 * (zu - o.crest) ? "submerged" : "free";
}

std::string law_text(char letter)
{
    const std::string drowned = "; drowned when the tail zd - zc is above 2/3 of the head zu - zc";
    const std::string loaded = "; above the top zl of the opening the flow over a crest at zl (of the width "
                               "there) is taken off, which gives the flow through the opening";
    switch (letter) {
    case 'D':
        return "discharge weir D (width L, crest zc, coefficient mu, loading elevation zl): free Q = mu L sqrt(2g) "
               "(zu - zc)^1.5; submerged when zd - zc > 2/3 (zu - zc): Q = 3 sqrt(3)/2 mu L sqrt(2g) (zd - zc) "
               "sqrt(zu - zd)"
            + loaded;
    case 'T':
        return "trapezoidal or triangular weir T (width L, crest zc, loading elevation zl, coefficient mu, "
               "half-angle tangent t): free Q = mu sqrt(2g) (L h^1.5 + 0.8 t h^2.5) with h = zu - zc; "
               "submerged: Q = 3 sqrt(3)/2 mu sqrt(2g) (L + 0.8 t h) (zd - zc) sqrt(zu - zd)"
            + drowned + loaded;
    case 'O':
        return "rectangular orifice O (width L, sill zc, top zl, coefficient mu, highest top): a weir of the D law "
               "below zl"
            + loaded + drowned;
    case 'V':
        return "rectangular gate V (width L, sill zc, coefficient mu, opening a, largest opening): an orifice "
               "from zc to zc + a, free Q = mu L sqrt(2g) ((zu - zc)^1.5 - (zu - zc - a)^1.5) once the water "
               "reaches the gate, submerged by the drowned weir law of each edge";
    case 'W':
        return "simplified rectangular gate W (width L, sill zc, coefficient mu, opening a, largest opening): "
               "below the lip the discharge weir D; above it Q = mu L a sqrt(2g (zu - zc)), drowned by the factor "
               "of the discharge weir";
    default:
        return std::string("structure ") + letter;
    }
}

} // namespace orva
