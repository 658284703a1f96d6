#include "StandardStep.h"

#include <algorithm>
#include <cmath>

namespace orva {

namespace {

// Discharges below this are no flow: the water surface is level.
constexpr double no_flow = 1e-9;
constexpr double tolerance = 1e-8;

// The lowest level with a wetted area, so that no division meets a dry section.
double wet_floor(const SectionTable& section) { return section.bottom() + 1e-7; }

// A level above `from` where `positive(z)` holds, found by doubling the height.
template <typename Test> double rise_until(double from, Test positive)
{
    double height = 1.0;
    double z = from + height;
    for (int i = 0; i < 60 && !positive(z); ++i) {
        height *= 2;
        z = from + height;
    }
    return z;
}

// Root of an increasing function between a level where it is negative and
// one where it is positive.
template <typename Function> double bisect(double low, double high, Function f)
{
    for (int i = 0; i < 200 && high - low > tolerance; ++i) {
        const double mid = 0.5 * (low + high);
        (f(mid) < 0 ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

} // namespace

double froude2(const Hydraulics& h, double discharge)
{
    if (h.area <= 0)
        return discharge > no_flow ? HUGE_VAL : 0.0;
    return h.alpha * discharge * discharge * h.width / (gravity * h.area * h.area * h.area);
}

double channel_froude2(const Hydraulics& h, double discharge)
{
    if (h.channel_area <= 0)
        return discharge > no_flow ? HUGE_VAL : 0.0;
    const double q = discharge * h.channel_share;
    return q * q * h.channel_width / (gravity * h.channel_area * h.channel_area * h.channel_area);
}

Energy energy(const SectionTable& section, double z, double discharge)
{
    const Hydraulics h = section.at(z);
    Energy e { z, 0.0 };
    if (h.area > 0)
        e.head += h.alpha * discharge * discharge / (2 * gravity * h.area * h.area);
    if (h.conveyance > 0)
        e.slope = discharge * discharge / (h.conveyance * h.conveyance);
    return e;
}

double critical_level(const SectionTable& section, double discharge)
{
    if (discharge <= no_flow)
        return section.bottom();
    const auto excess = [&](double z) { return 1.0 - froude2(section.at(z), discharge); };
    const double low = wet_floor(section);
    const double high = rise_until(low, [&](double z) { return excess(z) > 0; });
    return bisect(low, high, excess);
}

double normal_level(const SectionTable& section, double discharge, double slope)
{
    if (discharge <= no_flow)
        return section.bottom();
    const double target = discharge / std::sqrt(slope);
    const auto excess = [&](double z) { return section.at(z).conveyance - target; };
    const double low = wet_floor(section);
    const double high = rise_until(low, [&](double z) { return excess(z) > 0; });
    return bisect(low, high, excess);
}

Level subcritical(const SectionTable& section, double z, double discharge)
{
    if (discharge <= no_flow)
        return { std::max(z, section.bottom()), false };
    if (z > section.bottom() && froude2(section.at(z), discharge) < 1.0)
        return { z, false };
    return { critical_level(section, discharge), true };
}

Level step_upstream(
    const SectionTable& section, double discharge, double distance, const Energy& downstream, double guess)
{
    if (discharge <= no_flow)
        return { std::max(downstream.head, section.bottom()), false };
    const double q2 = discharge * discharge;
    const double target = downstream.head + 0.5 * distance * downstream.slope;
    // Energy balance: increasing with the level on the subcritical side.
    const auto balance = [&](double z, double* derivative) {
        const Hydraulics h = section.at(z);
        const double inverse_area2 = 1.0 / (h.area * h.area);
        const double inverse_k2 = 1.0 / (h.conveyance * h.conveyance);
        if (derivative)
            *derivative = 1.0 - h.alpha * q2 * h.width * inverse_area2 / (gravity * h.area)
                + distance * q2 * h.dconveyance * inverse_k2 / h.conveyance;
        return z + h.alpha * q2 * inverse_area2 / (2 * gravity) - 0.5 * distance * q2 * inverse_k2 - target;
    };

    // Newton from the guess settles in a few iterations when the flow stays
    // well subcritical, which is nearly always.
    const double floor = wet_floor(section);
    double z = std::max(guess, floor);
    for (int i = 0; i < 30; ++i) {
        double derivative = 0;
        const double f = balance(z, &derivative);
        if (!(derivative > 0.05))
            break;
        double next = z - f / derivative;
        if (next <= floor)
            next = 0.5 * (z + floor);
        if (std::fabs(next - z) < tolerance) {
            if (froude2(section.at(next), discharge) < 1.0)
                return { next, false };
            break;
        }
        z = next;
    }

    // Near the critical level: bracket the subcritical root, or admit there is none.
    const double critical = critical_level(section, discharge);
    if (balance(critical, nullptr) >= 0)
        return { critical, true };
    const double high = rise_until(critical, [&](double level) { return balance(level, nullptr) > 0; });
    return { bisect(critical, high, [&](double level) { return balance(level, nullptr); }), false };
}

} // namespace orva
