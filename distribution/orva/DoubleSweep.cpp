#include "DoubleSweep.h"

#include <algorithm>
#include <cmath>

namespace orva {

void DoubleSweep::resize(std::size_t sections)
{
    _boxes.assign(sections - 1, Box {});
    _x.assign(2 * sections, 0.0);
}

namespace {

// The relation on one side of a box folded with the box's two rows onto
// its other side: the combination of the three rows that cancels the
// relation's side, the cross products of their two columns there. Going
// down the relation is on X_i and the result on X_i+1; going up, the reverse.
DoubleSweep::Row fold(const DoubleSweep::Row& relation, const DoubleSweep::Row& c, const DoubleSweep::Row& m, bool down)
{
    const double* c_from = down ? c.a : c.b;
    const double* m_from = down ? m.a : m.b;
    const double* c_to = down ? c.b : c.a;
    const double* m_to = down ? m.b : m.a;
    const double l1 = c_from[0] * m_from[1] - m_from[0] * c_from[1];
    const double l2 = m_from[0] * relation.a[1] - relation.a[0] * m_from[1];
    const double l3 = relation.a[0] * c_from[1] - c_from[0] * relation.a[1];
    DoubleSweep::Row next;
    next.a[0] = l2 * c_to[0] + l3 * m_to[0];
    next.a[1] = l2 * c_to[1] + l3 * m_to[1];
    next.rhs = l1 * relation.rhs + l2 * c.rhs + l3 * m.rhs;
    next.p = l1 * relation.p;
    return next;
}

} // namespace

bool DoubleSweep::forward(const Row& start, Row& end)
{
    Row relation { { start.a[0], start.a[1] }, { 0, 0 }, start.rhs, start.p };
    for (Box& box : _boxes) {
        box.relation = relation;
        Row next = fold(relation, box.continuity, box.momentum, true);
        if (!normalise(next))
            return false;
        relation = next;
    }
    end = relation;
    return true;
}

bool DoubleSweep::upward(const Row& start, Row& first) const
{
    Row relation { { start.a[0], start.a[1] }, { 0, 0 }, start.rhs, start.p };
    for (std::size_t i = _boxes.size(); i-- > 0;) {
        Row next = fold(relation, _boxes[i].continuity, _boxes[i].momentum, false);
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
