#include "DoubleSweep.h"

#include <algorithm>
#include <cmath>

namespace orva {

void DoubleSweep::resize(std::size_t sections)
{
    _boxes.assign(sections - 1, Box {});
    _x.assign(2 * sections, 0.0);
}

bool DoubleSweep::forward(const Row& start, Row& end)
{
    Row relation { { start.a[0], start.a[1] }, { 0, 0 }, start.rhs, start.p };
    for (Box& box : _boxes) {
        box.relation = relation;
        const Row& c = box.continuity;
        const Row& m = box.momentum;
        // The combination of the three rows that cancels X_i: the cross
        // product of their two columns on X_i.
        const double l1 = c.a[0] * m.a[1] - m.a[0] * c.a[1];
        const double l2 = m.a[0] * relation.a[1] - relation.a[0] * m.a[1];
        const double l3 = relation.a[0] * c.a[1] - c.a[0] * relation.a[1];
        Row next;
        next.a[0] = l2 * c.b[0] + l3 * m.b[0];
        next.a[1] = l2 * c.b[1] + l3 * m.b[1];
        next.rhs = l1 * relation.rhs + l2 * c.rhs + l3 * m.rhs;
        next.p = l1 * relation.p;
        if (!normalise(next))
            return false;
        relation = next;
    }
    end = relation;
    return true;
}

bool DoubleSweep::upward(const Row& start, Row& first) const
{
    // The forward fold mirrored: the relation on X_i+1 and the box's two
    // rows combined so that X_i+1 cancels.
    Row relation { { start.a[0], start.a[1] }, { 0, 0 }, start.rhs, start.p };
    for (std::size_t i = _boxes.size(); i-- > 0;) {
        const Row& c = _boxes[i].continuity;
        const Row& m = _boxes[i].momentum;
        const double l1 = c.b[0] * m.b[1] - m.b[0] * c.b[1];
        const double l2 = m.b[0] * relation.a[1] - relation.a[0] * m.b[1];
        const double l3 = relation.a[0] * c.b[1] - c.b[0] * relation.a[1];
        Row next;
        next.a[0] = l2 * c.a[0] + l3 * m.a[0];
        next.a[1] = l2 * c.a[1] + l3 * m.a[1];
        next.rhs = l1 * relation.rhs + l2 * c.rhs + l3 * m.rhs;
        next.p = l1 * relation.p;
        if (!normalise(next))
            return false;
        relation = next;
    }
    first = relation;
    return true;
}

bool DoubleSweep::normalise(Row& row)
{
    const double scale = std::max(std::fabs(row.a[0]), std::fabs(row.a[1]));
    if (!(scale > 0) || !std::isfinite(scale))
        return false;
    const double inverse = 1.0 / scale;
    row.a[0] *= inverse;
    row.a[1] *= inverse;
    row.rhs *= inverse;
    row.p *= inverse;
    return true;
}

bool DoubleSweep::backward(double dz_last, double dq_last, double parameter)
{
    const std::size_t last = _boxes.size();
    _x[2 * last] = dz_last;
    _x[2 * last + 1] = dq_last;
    for (std::size_t i = last; i-- > 0;) {
        const Box& box = _boxes[i];
        const double z1 = _x[2 * i + 2], q1 = _x[2 * i + 3];
        const Row* rows[3] = { &box.relation, &box.continuity, &box.momentum };
        double rhs[3];
        for (int k = 0; k < 3; ++k)
            rhs[k] = rows[k]->rhs + rows[k]->p * parameter - rows[k]->b[0] * z1 - rows[k]->b[1] * q1;
        // The relation with the box row that completes it best (by the angle
        // between the two rows; the relation's own norm is the same for both). The two box rows alone would march
        // the equations upstream, where errors grow from box to box.
        const int first = 0;
        int second = 1;
        double best = 0, best_sine = -1;
        for (int r = 1; r <= 2; ++r) {
            const Row& v = *rows[r];
            const double value = box.relation.a[0] * v.a[1] - box.relation.a[1] * v.a[0];
            const double sine = value * value / (v.a[0] * v.a[0] + v.a[1] * v.a[1]); // squared
            if (sine > best_sine) {
                best_sine = sine;
                best = value;
                second = r;
            }
        }
        if (!(std::fabs(best) > 0))
            return false;
        const Row& u = *rows[first];
        const Row& v = *rows[second];
        _x[2 * i] = (rhs[first] * v.a[1] - u.a[1] * rhs[second]) / best;
        _x[2 * i + 1] = (u.a[0] * rhs[second] - rhs[first] * v.a[0]) / best;
    }
    for (double value : _x)
        if (!std::isfinite(value))
            return false;
    return true;
}

} // namespace orva
