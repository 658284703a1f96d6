// Dam breaks in a long flat frictionless channel, judged against the
// analytic solutions of the shallow-water equations the test computes
// itself: a bore onto still water.
// The scheme runs with its default settings: the requirement is that it
// converges with them.

#include "UnsteadyCase.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr double bed = 100, width = 10, length = 4000;
// Friction must play no part.
constexpr double strickler = 10000;

// A dam break onto still water: the rarefaction going upstream, the
// uniform state (depth h2, velocity u2) behind the bore, the bore.
struct Stoker {
    double h0, h1, c0, h2, u2, shock, tail; // tail: the speed of the rarefaction's lower end
};

// The rarefaction gives u2 = 2 (c0 - c2); the bore's continuity and
// momentum jumps give u2 = (h2 - h1) sqrt(g (h1 + h2) / (2 h1 h2)). Their
// difference rises with h2 from h1 to h0.
Stoker stoker(double h0, double h1)
{
    const double c0 = std::sqrt(g * h0);
    const double h2 = bisect(h1, h0,
        [&](double h) { return (h - h1) * std::sqrt(g * (h1 + h) / (2 * h1 * h)) - 2 * (c0 - std::sqrt(g * h)); });
    const double u2 = 2 * (c0 - std::sqrt(g * h2));
    return { h0, h1, c0, h2, u2, u2 * h2 / (h2 - h1), u2 - std::sqrt(g * h2) };
}

// The section spacing and the time step of a run; the rest of the
// scheme's settings are its defaults.
struct Grid {
    const char* name;
    double spacing, step;
};

// A horizontal rectangular reach, closed upstream, with still water `up`
// deep above the dam and `down` deep below it (0: dry); the INI rows 5 cm
// apart put the whole jump between two sections, half way, where the
// storage between them holds the volume of a dam standing exactly there.
struct Case {
    static constexpr double output = 5;
    double spacing, dam;
    OrvaCase study;
    ReachSpec reach;

    Case(const Grid& grid, double up, double down, double duration)
        : spacing(grid.spacing)
        , dam(length / 2 - grid.spacing / 2)
        , reach(prismatic(Channel { width, 0 }, length, grid.spacing, 0.0, false))
    {
        study.par = unsteady_par(grid.step, output);
        study.add_reach(reach);
        study.friction(1, 0, length, strickler, strickler);
        study.hydrograph("xx1", { { 0, 0 }, { duration, 0 } });
        study.files["case.INI"] = std::string(OrvaCase::comment) + "* IB IS    discharge  elevation         kp\n"
            + format("1 1 0.0 %.6f 0.0\n", bed + up) + format("1 2 0.0 %.6f %.2f\n", bed + up, dam)
            + format("1 3 0.0 %.6f %.2f\n", bed + down, dam + 0.05) + format("1 4 0.0 %.6f %.2f\n", bed + down, length);
        study.listed.push_back("INI case.INI");
    }

    double kp(int i) const { return i * spacing; }
    // The last section above the dam.
    int above() const { return static_cast<int>(dam / spacing); }
    static double depth(const BinResult& bin, std::size_t t, int i) { return bin.z[t][i] - bed; }
    // The depth at a KP, linear between sections.
    double depth_at(const BinResult& bin, std::size_t t, double x) const
    {
        const int i = std::clamp(static_cast<int>(x / spacing), 0, bin.sections - 2);
        const double w = (x - kp(i)) / spacing;
        return (1 - w) * depth(bin, t, i) + w * depth(bin, t, i + 1);
    }
    // The front: the KP where the depth last falls through `level` going
    // downstream, linear between the two sections around it; NaN when no
    // section reaches it.
    double front(const BinResult& bin, std::size_t t, double level) const
    {
        for (int i = bin.sections - 2; i >= 0; --i)
            if (depth(bin, t, i) >= level) {
                const double a = depth(bin, t, i), b = depth(bin, t, i + 1);
                return kp(i) + spacing * (a - level) / (a - b);
            }
        return NAN;
    }
    static std::size_t at(const BinResult& bin, double time)
    {
        for (std::size_t k = 0; k < bin.times.size(); ++k)
            if (std::fabs(bin.times[k] - time) < 1e-6)
                return k;
        ADD_FAILURE() << "no output at " << time << " s";
        return 0;
    }
};

// Grids a user may choose, fine to coarse, with Courant numbers c0 dt / dx
// (c0 = 6.3 m/s) from 0.6 to 3.
const Grid grids[] = { { "dx5_dt1", 5, 1 }, { "dx10_dt1", 10, 1 }, { "dx10_dt2", 10, 2 }, { "dx10_dt5", 10, 5 },
    { "dx20_dt5", 20, 5 } };

class DefaultScheme : public ::testing::TestWithParam<Grid> { };

// 4 m onto 1 m of still water: behind the bore a uniform state 2.21 m deep
// (a Froude number of 0.69) spreads both ways. Its depth at the middle of
// that region and the bore, where the depth crosses the mean of h2 and 1 m,
// are within 3 % of the analytic ones (the bore's distance from the dam)
// from a minute on, when the bore has passed 18 sections of the coarsest
// grid. A conservative scheme moves a smeared bore at the speed of the
// sharp one, so the grid may widen it but not hold it back. The far end
// holds the still water's level: no wave reaches it in time.
// The same onto half a metre and onto 10 cm, the depth floor: the flow
// behind the bore is then near or above critical (Froude numbers 1.05 and
// 1.6), where a scheme that leaves the convective term out holds the bore
// back by a tenth and more.
TEST_P(DefaultScheme, BoresOntoStillWaterTravelAsStokerSays)
{
    const Grid& grid = GetParam();
    for (const double h1 : { 1.0, 0.5, 0.1 }) {
        SCOPED_TRACE(h1);
        const Stoker s = stoker(4, h1);
        std::cout << grid.name << ": Stoker 4 m onto " << h1 << " m: h2 " << s.h2 << " m, u2 " << s.u2 << " m/s, bore "
                  << s.shock << " m/s, rarefaction from " << -s.c0 << " to " << s.tail << " m/s\n";
        constexpr double duration = 120;
        Case dam_break(grid, s.h0, s.h1, duration);
        dam_break.study.level("xx2", { { 0, bed + s.h1 }, { duration, bed + s.h1 } });
        const BinResult bin = run_ok(dam_break.study);
        ASSERT_TRUE(bin.ok);
        ASSERT_EQ(bin.times.back(), duration);
        ASSERT_EQ(bin.sections, static_cast<int>(dam_break.reach.sections.size()));
        const int above = dam_break.above();
        EXPECT_NEAR(Case::depth(bin, 0, above), s.h0, 1e-4); // the jump stands where it was put
        EXPECT_NEAR(Case::depth(bin, 0, above + 1), s.h1, 1e-4);
        // The analytic depths never leave those of the two still waters; the
        // ripples a scheme leaves around a bore are well within 10 cm.
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (std::size_t k = 0; k < bin.times.size(); ++k)
            for (int i = 0; i < bin.sections; ++i) {
                low = std::min(low, Case::depth(bin, k, i));
                high = std::max(high, Case::depth(bin, k, i));
            }
        std::cout << "  depths from " << low << " to " << high << " m\n";
        EXPECT_GT(low, std::max(s.h1 - 0.1, 0.0));
        EXPECT_LT(high, s.h0 + 0.1);

        for (const double t : { 60.0, 120.0 }) {
            const std::size_t k = Case::at(bin, t);
            const double bore = dam_break.front(bin, k, 0.5 * (s.h2 + s.h1)) - dam_break.dam;
            const double middle = dam_break.dam + 0.5 * (s.tail + s.shock) * t;
            const double plateau = dam_break.depth_at(bin, k, middle);
            std::cout << "  t " << t << " s: bore at " << bore << " m from the dam, Stoker " << s.shock * t
                      << " m; plateau at KP " << middle << ": " << plateau << " m, Stoker " << s.h2 << " m\n";
            EXPECT_NEAR(bore / (s.shock * t), 1, 0.03) << t;
            EXPECT_NEAR(plateau / s.h2, 1, 0.03) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    DamBreak, DefaultScheme, ::testing::ValuesIn(grids), [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Onto a dry bed the rarefaction reaches the front itself: between x = -c0 t
// and 2 c0 t from the dam the depth is (2 c0 - x / t)^2 / (9 g), 4/9 of h0
// at the dam.
double ritter_depth(double h0, double x, double t)
{
    const double c0 = std::sqrt(g * h0);
    const double s = std::clamp(2 * c0 - x / t, 0.0, 3 * c0);
    return s * s / (9 * g);
}

class DryBed : public ::testing::TestWithParam<Grid> { };

// 4 m of still water onto a dry bed, the downstream sections starting at
// their bed. The run goes to the end with the default settings; from half
// a minute on, where the depth falls through 25 cm (the front a user would
// draw, above the 10 cm floor) lies within 10 % of Ritter's distance from
// the dam and the depth at the dam within 3 %. Half way to the tip (c0 t)
// the depth is Ritter's within 20 % from a minute on: a first-order scheme
// spreads the fan's thin end over a few sections, and this is where it
// shows most on the coarser grids (10 % on the finer ones).
TEST_P(DryBed, DamBreakOntoADryBedAdvancesAsRitterSays)
{
    const Grid& grid = GetParam();
    constexpr double h0 = 4, duration = 120, front_depth = 0.25;
    Case dam_break(grid, h0, 0, duration);
    OrvaRun run;
    const BinResult bin = run_ok(dam_break.study, &run);
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.times.back(), duration);
    const double c0 = std::sqrt(g * h0);
    for (const double t : { 30.0, 60.0, 120.0 }) {
        const std::size_t k = Case::at(bin, t);
        const double front = dam_break.front(bin, k, front_depth) - dam_break.dam;
        const double ritter = t * (2 * c0 - 3 * std::sqrt(g * front_depth));
        const double at_dam = dam_break.depth_at(bin, k, dam_break.dam);
        const double at_c0 = dam_break.depth_at(bin, k, dam_break.dam + c0 * t);
        std::cout << grid.name << " t " << t << " s: front (" << front_depth << " m) at " << front << " m, Ritter "
                  << ritter << " m; depth at the dam " << at_dam << " m, Ritter " << ritter_depth(h0, 0, t)
                  << " m; at c0 t " << at_c0 << " m, Ritter " << ritter_depth(h0, c0 * t, t) << " m\n";
        EXPECT_NEAR(front / ritter, 1, 0.10) << t;
        EXPECT_NEAR(at_dam / ritter_depth(h0, 0, t), 1, 0.03) << t;
        if (t >= 60) {
            EXPECT_NEAR(at_c0 / ritter_depth(h0, c0 * t, t), 1, 0.20) << t;
        }
    }
    // Nothing enters: the water in the reach at the end is the dam's, less
    // the film the outlet let go.
    const QRegularExpression balance(
        QStringLiteral("Volume balance of the network: inflow 0\\.0 m3, outflow ([0-9.]+) m3, .*error (-?[0-9.]+) m3"));
    const QRegularExpressionMatch m = balance.match(run.tra);
    ASSERT_TRUE(m.hasMatch()) << run.tra.toStdString();
    std::cout << "  " << m.captured(0).toStdString() << "\n";
    EXPECT_LT(m.captured(1).toDouble(), 1.0);
    EXPECT_LE(std::fabs(m.captured(2).toDouble()), 0.1);
    EXPECT_TRUE(run.tra.contains(QStringLiteral("across a front by the explicit scheme"))) << run.tra.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DamBreak, DryBed, ::testing::ValuesIn(grids), [](const auto& info) { return std::string(info.param.name); });

} // namespace
