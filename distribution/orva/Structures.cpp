#include "Structures.h"

#include "ShapedOpening.h"
#include "StandardStep.h"

#include <algorithm>
#include <cmath>

namespace orva {

// Below this head difference the square root is replaced by the line
// through its value there.
constexpr double linear_head = 1e-3;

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

namespace {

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
    case 'B':
    case 'F': {
        const OpenPart open = open_part(s);
        return { 0.0, 0.0, 0.0, open.low, open.high };
    }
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
    if (s.letter == 'B' || s.letter == 'F')
        return shaped_opening_flow(s, zu, zd);
    if (s.letter == 'A')
        return {};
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

namespace {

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

// The energy balance across a sudden change of section with the loss of
// Borda and Carnot, k (V1 - V2)^2 / 2g, V1 and V2 the mean velocities Q/A
// the flow has in the section it leaves and in the one it enters:
// r = z_box - z_next + q^2 (a^2 - b^2) / 2g - k q|q| (a - b)^2 / 2g, with
// a = 1/A_box and b = 1/A_next, whichever way the flow goes.
IntervalEquation borda_equation(
    const Structure& s, const SectionTable& box, const SectionTable& next, double z_box, double z_next, double q)
{
    const double k = s.p[2];
    const Hydraulics u = box.at(z_box), d = next.at(z_next);
    // The unsteady scheme keeps every level above its bed, the steady one
    // above the critical level; the floor only guards the division.
    const double a = 1 / std::max(u.area, 1e-9), b = 1 / std::max(d.area, 1e-9);
    const double g = gravity, qq = q * std::fabs(q);
    IntervalEquation e;
    e.r = z_box - z_next + (q * q * (a * a - b * b) - k * qq * (a - b) * (a - b)) / (2 * g);
    e.dq = (q * (a * a - b * b) - k * std::fabs(q) * (a - b) * (a - b)) / g;
    // da/dz_box = -B a^2, with B the top width.
    e.dz_box = 1 + (-q * q * a * a * a + k * qq * (a - b) * a * a) * u.width / g;
    e.dz_next = -1 + (q * q * b * b * b - k * qq * (a - b) * b * b) * d.width / g;
    return e;
}

// The steady level above a Borda loss: the subcritical root of its energy
// balance, the critical level when there is none.
double borda_upstream_level(
    const Structure& s, const SectionTable& box, const SectionTable& next, double discharge, double z_next)
{
    const auto r = [&](double z) { return borda_equation(s, box, next, z, z_next, discharge).r; };
    double low = critical_level(box, discharge);
    if (r(low) >= 0)
        return low;
    double high = std::max(low, z_next) + 1;
    for (int i = 0; i < 40 && r(high) < 0; ++i)
        high += high - low;
    for (int i = 0; i < 200 && high - low > 1e-9; ++i) {
        const double mid = 0.5 * (low + high);
        (r(mid) < 0 ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

} // namespace

IntervalEquation interval_equation(const std::vector<const Structure*>& structures, const SectionTable& box,
    const SectionTable& next, double z_box, double z_next, double q)
{
    if (structures.front()->letter == 'A')
        return borda_equation(*structures.front(), box, next, z_box, z_next, q);
    const StructureFlow f = interval_flow(structures, z_box, z_next);
    return { q - f.q, -f.dzu, -f.dzd, 1.0 };
}

double upstream_level(const std::vector<const Structure*>& structures, const SectionTable& box,
    const SectionTable& next, double discharge, double z_next)
{
    if (!(discharge > 0))
        return z_next;
    if (structures.front()->letter == 'A')
        return borda_upstream_level(*structures.front(), box, next, discharge, z_next);
    const auto excess = [&](double z) { return interval_flow(structures, z, z_next).q - discharge; };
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

const char* why_no_flow(const Structure& s)
{
    switch (s.letter) {
    case 'O':
        return s.p[0] == 0 ? "has no width" : nullptr;
    case 'B':
        return s.p[0] == 0 ? "has no diameter" : s.p[2] >= s.p[0] ? "is silted up to its top" : nullptr;
    case 'T':
        return s.p[0] == 0 && s.p[4] == 0 ? "has neither a width nor sloping sides" : nullptr;
    default:
        return nullptr;
    }
}

const char* regime(const Structure& s, double z_box, double z_next)
{
    const double zu = std::max(z_box, z_next), zd = std::min(z_box, z_next);
    if (s.letter == 'A')
        return "head loss";
    if (why_no_flow(s))
        return "no flow";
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
    const std::string strips = "; a strip at z is drowned when zd - z > 2/3 (zu - z): it passes "
                               "3 sqrt(3)/2 mu sqrt(2g) b(z) sqrt(zu - zd) dz";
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
    case 'B':
        return "circular orifice B (diameter D, sill zc, siltation height hs, coefficient mu): each strip of "
               "the circle open above zc + hs and below zu passes as a strip of the discharge weir, "
               "Q = 3/2 mu sqrt(2g) integral of b(z) sqrt(zu - z) dz, b(z) the chord"
            + strips;
    case 'F':
        return "vaulted orifice F (sill zc, width L, top of the vault, springing line, coefficient mu): a "
               "rectangle of width L from zc to the springing line under a half ellipse up to the top, its "
               "strips as for B"
            + strips;
    case 'A':
        return "Borda head loss A (step_space, weir, coefficient k): the energy balance between the two "
               "sections with the loss k (V1 - V2)^2/(2g) of a sudden change of section, V = Q/A the mean "
               "velocity in the section the flow leaves and in the one it enters; step_space and weir are "
               "not used by this solver";
    default:
        return std::string("structure ") + letter;
    }
}

} // namespace orva
