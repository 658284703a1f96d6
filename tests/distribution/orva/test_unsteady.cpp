// Unsteady flow on one reach, judged from outside: steady states that must
// hold, volumes that must balance, waves that must travel at the speeds the
// theory gives, and the refusals of unsteady settings.

#include "UnsteadyCase.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

struct SteadyCase {
    const char* name;
    Channel channel;
    double discharge;
    double rise; // downstream level above the normal depth
};

class SteadyLimit : public ::testing::TestWithParam<SteadyCase> { };

// With constant boundary values the run starts from the steady flow and keeps
// it: at 10 m spacing its profile matches a fine integration of the gradually
// varied flow equation within 5 mm, every later output stays within 1 mm of
// the first and the discharge stays the inflow.
TEST_P(SteadyLimit, ConstantInflowKeepsTheSteadyProfile)
{
    const SteadyCase& c = GetParam();
    constexpr double slope = 0.001, strickler = 30, length = 2000;
    const double yn = normal_depth(c.channel, c.discharge, strickler, strickler, slope);
    OrvaCase study;
    study.par = unsteady_par(120, 1200);
    const ReachSpec reach = prismatic(c.channel, length, 10, slope, false);
    study.add_reach(reach);
    study.friction(1, 0, length, strickler, strickler);
    study.hydrograph("xx1", { { 0, c.discharge }, { 6 * 3600, c.discharge } });
    study.level("xx2", { { 0, 100 - slope * length + yn + c.rise }, { 6 * 3600, 100 - slope * length + yn + c.rise } });
    const BinResult bin = run_ok(study);
    ASSERT_EQ(bin.times.size(), 19u);

    std::vector<double> distances;
    for (auto it = reach.sections.rbegin(); it != reach.sections.rend(); ++it)
        distances.push_back(length - it->kp);
    const auto depths = backwater_depths(c.channel, c.discharge, strickler, strickler, slope, yn + c.rise, distances);
    const int n = bin.sections;
    for (int j = 0; j < n; ++j) {
        const int i = n - 1 - j;
        EXPECT_NEAR(bin.z[0][i] - (100 - slope * reach.sections[i].kp), depths[j], 0.005) << c.name << " " << j;
    }
    for (std::size_t t = 1; t < bin.times.size(); ++t)
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(bin.z[t][i], bin.z[0][i], 0.001) << c.name << " t " << bin.times[t] << " section " << i;
            EXPECT_NEAR(bin.q[t][i], c.discharge, 1e-3 * c.discharge) << c.name << " section " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(PrismaticChannels, SteadyLimit,
    ::testing::Values(SteadyCase { "uniform_rectangle", { 10, 0 }, 20.0, 0.0 },
        SteadyCase { "m1_rectangle", { 10, 0 }, 20.0, 1.5 }, SteadyCase { "m1_trapezoid", { 5, 1.5 }, 30.0, 1.0 },
        SteadyCase { "m2_rectangle", { 10, 0 }, 20.0, -0.3 }),
    [](const auto& info) { return std::string(info.param.name); });

// The quasi-steady mode gives each output time the inflow of that time all
// along the reach; the unsteady run stores part of a rising flood, so the
// outlet lags behind the inflow, and gives it back afterwards.
TEST(Modes, SteadyOptionKeepsTheQuasiSteadyComputation)
{
    OrvaCase study;
    study.par = unsteady_par(60, 600);
    study.add_reach(prismatic(Channel { 10, 0 }, 5000, 100, 0.001, false));
    study.friction(1, 0, 5000, 30, 30);
    study.hydrograph("xx1", { { 0, 10 }, { 3600, 40 }, { 7200, 10 }, { 14400, 10 } });
    const OrvaRun steady = study.run(steady_arguments());
    ASSERT_EQ(steady.status, 0) << steady.err.toStdString();
    const BinResult quasi = study.bin();
    ASSERT_TRUE(quasi.ok);
    EXPECT_TRUE(steady.tra.contains(QStringLiteral("quasi-steady"))) << steady.tra.toStdString();
    const BinResult unsteady = run_ok(study);
    ASSERT_EQ(unsteady.times, quasi.times);
    const int last = unsteady.sections - 1;
    const std::size_t rising = 3; // 1800 s
    EXPECT_FLOAT_EQ(quasi.q[rising][last], 25.0f);
    EXPECT_LT(unsteady.q[rising][last], 24.0);
    EXPECT_NEAR(unsteady.q[rising][0], 25.0, 1e-4);
    // The peak leaves later and lower than it came.
    const auto peak = [&](const BinResult& bin) {
        std::size_t best = 0;
        for (std::size_t t = 0; t < bin.times.size(); ++t)
            if (bin.q[t][last] > bin.q[best][last])
                best = t;
        return best;
    };
    EXPECT_GT(unsteady.times[peak(unsteady)], 3600);
    EXPECT_LT(unsteady.q[peak(unsteady)][last], 40.0);
    EXPECT_GT(unsteady.q[peak(unsteady)][last], 30.0);
}

// The initial conditions of the INI file are the first output, interpolated
// by distance between the sections they give; the run goes on from them.
TEST(InitialState, FirstOutputIsTheIniState)
{
    OrvaCase study;
    study.par = unsteady_par(60, 600);
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, 0.001, false));
    study.friction(1, 0, 1000, 30, 30);
    study.hydrograph("xx1", { { 0, 10 }, { 3600, 10 } });
    study.files["case.INI"] = std::string(OrvaCase::comment)
        + "$ date en minutes :       0.00\n* IB IS    discharge  elevation         kp\n"
          "1 1   8.00000  101.500000   0.0\n1 6   9.00000  100.800000   500.0\n";
    study.listed.push_back("INI case.INI");
    const BinResult bin = run_ok(study);
    ASSERT_GE(bin.times.size(), 2u);
    for (int i = 0; i < bin.sections; ++i) {
        const double w = std::min(i, 5) / 5.0;
        EXPECT_NEAR(bin.z[0][i], 101.5 + w * (100.8 - 101.5), 1e-4) << i;
        EXPECT_NEAR(bin.q[0][i], 8 + w, 1e-5) << i;
    }
    EXPECT_NEAR(bin.q[1][0], 10, 1e-4); // the hydrograph holds from the first step on

    // With internal initialisation the INI file is read but not used: "p"
    // is what the export writes for it, "y" what a hand-written file may say.
    study.par.push_back("init_internal p");
    for (const char* value : { "p", "y" }) {
        study.par.back() = std::string("init_internal ") + value;
        study.files.erase("case.PAR");
        study.write_inputs();
        const BinResult internal = run_ok(study);
        EXPECT_NEAR(internal.q[0][5], 10, 1e-4) << value;
    }
}

// Volume is kept: what entered (hydrograph and lateral inflow), less what
// left at the outlet, is what the reach gained, within 0.1 % of the inflow.
// The storage is reckoned from the written levels and the test's own areas.
TEST(MassBalance, FloodThroughAReachKeepsItsVolume)
{
    const Channel channel { 8, 1.0 };
    constexpr double length = 6000, slope = 0.0008;
    OrvaCase study;
    study.par = unsteady_par(60, 60);
    const ReachSpec reach = prismatic(channel, length, 100, slope, false);
    study.add_reach(reach);
    study.friction(1, 0, length, 30, 30);
    const Rows hydrograph = { { 0, 5 }, { 3600, 5 }, { 7200, 60 }, { 14400, 5 }, { 28800, 5 } };
    const Rows lateral = { { 0, 0 }, { 5400, 0 }, { 9000, 8 }, { 12600, 0 }, { 28800, 0 } };
    study.hydrograph("xx1", hydrograph);
    study.lateral(1, 2000, 4000, lateral);
    const BinResult bin = run_ok(study);
    ASSERT_EQ(bin.times.back(), 28800);

    const double inflow = volume_of(hydrograph) + volume_of(lateral);
    const double outflow = passed_volume(bin, bin.sections - 1);
    const auto storage = [&](std::size_t t) { return stored_volume(bin, t, channel, reach, 0); };
    const double error = inflow - outflow - (storage(bin.times.size() - 1) - storage(0));
    std::cout << "mass balance: inflow " << inflow << " m3, outflow " << outflow << " m3, error "
              << 100 * error / inflow << " %\n";
    EXPECT_LT(std::fabs(error), 1e-3 * inflow);
    EXPECT_GT(outflow, 0.9 * inflow); // the flood has really passed
}

// A reach that dries out and wets again, with a depth floor of 1 cm: the
// inflow stops for four hours, the reach drains to a few centimetres (the
// upper half to its film), then a flood runs onto the dry bed. The run goes
// to the end and ends at the normal depth of the last inflow, as a steady
// reach would. The solver's balance of the network is within 0.1 % of the
// inflow; the test's own, from the hydrograph, the written outlet discharges
// and its own areas, within 0.2 %: the scheme weights a changing inflow in
// time, and the written discharges are samples of the outlet's.
TEST(MassBalance, AReachThatDriesOutAndWetsAgainKeepsItsVolume)
{
    const Channel channel { 10, 0 };
    constexpr double length = 3000, slope = 0.002, strickler = 40, discharge = 20;
    OrvaCase study;
    study.par = unsteady_par(60, 60);
    study.par[9] = "min_height 0.01";
    const ReachSpec reach = prismatic(channel, length, 100, slope, false);
    study.add_reach(reach);
    study.friction(1, 0, length, strickler, strickler);
    const Rows hydrograph = { { 0, discharge }, { 3600, discharge }, { 7200, 0 }, { 21600, 0 }, { 25200, discharge },
        { 36000, discharge } };
    study.hydrograph("xx1", hydrograph);
    OrvaRun run;
    const BinResult bin = run_ok(study, &run);
    ASSERT_EQ(bin.times.back(), 36000);

    const auto depth = [&](std::size_t t, int i) { return bin.z[t][i] - (100 - slope * reach.sections[i].kp); };
    const std::size_t drained = static_cast<std::size_t>(21600 / 60);
    for (int i = 0; i < bin.sections; ++i)
        EXPECT_LT(depth(drained, i), i <= bin.sections / 2 ? 0.01 : 0.05) << i;
    const double normal = normal_depth(channel, discharge, strickler, strickler, slope);
    for (int i = 0; i < bin.sections; ++i)
        EXPECT_NEAR(depth(bin.times.size() - 1, i), normal, 0.02 * normal) << i;

    const double inflow = volume_of(hydrograph);
    const double outflow = passed_volume(bin, bin.sections - 1);
    const auto storage = [&](std::size_t t) { return stored_volume(bin, t, channel, reach, 0); };
    const double error = inflow - outflow - (storage(bin.times.size() - 1) - storage(0));
    std::cout << "drying and wetting again: inflow " << inflow << " m3, outflow " << outflow << " m3, error "
              << 100 * error / inflow << " % (normal depth " << normal << " m)\n";
    EXPECT_LT(std::fabs(error), 2e-3 * inflow);
    const QRegularExpression balance(QStringLiteral("Volume balance of the network: .*\\((-?[0-9.]+) % of the inflow\\)"));
    const QRegularExpressionMatch m = balance.match(run.tra);
    ASSERT_TRUE(m.hasMatch()) << run.tra.toStdString();
    std::cout << "  " << m.captured(0).toStdString() << "\n";
    EXPECT_LT(std::fabs(m.captured(1).toDouble()), 0.1);
}

// A small rise of the level at the outlet of a long flat channel with very
// low friction travels upstream at sqrt(g h).
TEST(Waves, LevelWaveTravelsAtTheGravityCelerity)
{
    constexpr double depth = 2, length = 20000;
    OrvaCase study;
    study.par = unsteady_par(5, 5, 0.55);
    study.add_reach(prismatic(Channel { 20, 0 }, length, 50, 0.0, false));
    study.friction(1, 0, length, 100, 100);
    study.hydrograph("xx1", { { 0, 0 }, { 7200, 0 } });
    const double z0 = 100 + depth;
    study.level("xx2", { { 0, z0 }, { 600, z0 }, { 1200, z0 + 0.02 }, { 7200, z0 + 0.02 } });
    const BinResult bin = run_ok(study);
    // Half the rise passes KP 16 km, then KP 6 km: 10 km upstream.
    const int near = 16000 / 50, far = 6000 / 50;
    const double t_near = crossing(bin, near, z0 + 0.01, false);
    const double t_far = crossing(bin, far, z0 + 0.01, false);
    ASSERT_GT(t_near, 0);
    ASSERT_GT(t_far, t_near);
    const double celerity = 10000 / (t_far - t_near);
    std::cout << "gravity wave: " << celerity << " m/s, theory " << std::sqrt(g * depth) << " m/s\n";
    EXPECT_NEAR(celerity / std::sqrt(g * depth), 1.0, 0.02);
}

// A flood in a wide steep channel travels at close to the kinematic celerity
// 5/3 V of its discharge.
TEST(Waves, FloodTravelsAtTheKinematicCelerity)
{
    const Channel channel { 100, 0 };
    constexpr double slope = 0.002, strickler = 30, length = 12000;
    OrvaCase study;
    study.par = unsteady_par(20, 20);
    study.add_reach(prismatic(channel, length, 50, slope, false));
    study.friction(1, 0, length, strickler, strickler);
    study.hydrograph("xx1", { { 0, 100 }, { 600, 100 }, { 1200, 120 }, { 14400, 120 } });
    const BinResult bin = run_ok(study);
    const int a = 2000 / 50, b = 8000 / 50;
    const double t_a = crossing(bin, a, 110, true);
    const double t_b = crossing(bin, b, 110, true);
    ASSERT_GT(t_a, 0);
    ASSERT_GT(t_b, t_a);
    const double y = normal_depth(channel, 110, strickler, strickler, slope);
    const double kinematic = 5.0 / 3.0 * 110 / channel.area(y);
    const double celerity = 6000 / (t_b - t_a);
    std::cout << "flood wave: " << celerity << " m/s, 5/3 V " << kinematic << " m/s\n";
    EXPECT_NEAR(celerity / kinematic, 1.0, 0.05);
}

// Halving the spacing and the step changes the outlet peak of a flood by
// less than 0.5 %.
TEST(Convergence, OutletPeakSettlesAsTheGridIsRefined)
{
    std::vector<double> peaks;
    for (const double refinement : { 1.0, 0.5 }) {
        OrvaCase study;
        study.par = unsteady_par(60 * refinement, 60);
        study.add_reach(prismatic(Channel { 8, 1.0 }, 8000, 200 * refinement, 0.0008, false));
        study.friction(1, 0, 8000, 30, 30);
        study.hydrograph("xx1", { { 0, 5 }, { 1800, 5 }, { 5400, 80 }, { 12600, 5 }, { 21600, 5 } });
        const BinResult bin = run_ok(study);
        double peak = 0;
        for (const auto& q : bin.q)
            peak = std::max(peak, static_cast<double>(q.back()));
        peaks.push_back(peak);
    }
    const double change = std::fabs(peaks[1] - peaks[0]) / peaks[1];
    std::cout << "outlet peak: " << peaks[0] << " m3/s at 200 m / 60 s, " << peaks[1] << " m3/s at 100 m / 30 s, change "
              << 100 * change << " %\n";
    EXPECT_LT(change, 0.005);
    EXPECT_LT(peaks[1], 80.0); // attenuated on the way
}

// A step that the Newton iterations cannot settle is divided down to the
// minimum step; below it the run stops, naming the time and the section,
// with only finite values written before.
TEST(StepControl, UnsettledStepsAreReducedThenRefused)
{
    OrvaCase study;
    study.par = unsteady_par(300, 300);
    study.par[7] = "max_niter 1";
    study.par[6] = "min_timestep 100";
    study.add_reach(prismatic(Channel { 10, 0 }, 2000, 100, 0.001, false));
    study.friction(1, 0, 2000, 30, 30);
    study.hydrograph("xx1", { { 0, 10 }, { 3600, 50 } });
    const OrvaRun run = study.run();
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QRegularExpression(
        QStringLiteral("^ERROR: time 150\\.0 s, reach Reach_001, section \\d+ \\(KP [0-9.]+\\): the flow does not "
                       "converge in 1 iterations, even with the time step reduced to 150 s \\(minimum 100 s\\)"))))
        << run.err.toStdString();
    EXPECT_TRUE(run.tra.contains(QStringLiteral("the time step is reduced to 150 s"))) << run.tra.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    EXPECT_EQ(bin.times, std::vector<double> { 0 });

    // Allowed two iterations, the steep flood is taken with shorter steps where needed.
    study.par[7] = "max_niter 2";
    study.par[6] = "min_timestep 1";
    study.files.erase("case.PAR");
    study.write_inputs();
    OrvaRun passed;
    const BinResult reduced = run_ok(study, &passed);
    EXPECT_EQ(reduced.times.size(), 13u);
    EXPECT_TRUE(passed.tra.contains(QStringLiteral("the time step is reduced to 150 s"))) << passed.tra.toStdString();
    EXPECT_TRUE(passed.tra.contains(QRegularExpression(QStringLiteral("Time-step history: \\d+ steps, \\d+ taken again fully implicit, [1-9]\\d* reductions"))))
        << passed.tra.toStdString();
}

// A flood down a steep reach passes critical flow: the run goes on, stable,
// and the TRA names the sections above the maximum Froude number.
TEST(RoughFlow, SteepFloodPassesCriticalFlow)
{
    constexpr double slope = 0.02;
    OrvaCase study;
    study.par = unsteady_par(30, 300);
    study.par[10] = "max_froude 1.2";
    const ReachSpec reach = prismatic(Channel { 10, 0 }, 2000, 50, slope, false);
    study.add_reach(reach);
    study.friction(1, 0, 2000, 40, 40);
    study.hydrograph("xx1", { { 0, 10 }, { 1800, 80 }, { 3600, 10 }, { 7200, 10 } });
    OrvaRun run;
    const BinResult bin = run_ok(study, &run);
    ASSERT_GT(bin.times.size(), 10u);
    for (std::size_t t = 0; t < bin.times.size(); ++t)
        for (int i = 0; i < bin.sections; ++i)
            EXPECT_GT(bin.z[t][i] - (100 - slope * reach.sections[i].kp), 0.1) << t << " " << i;
    EXPECT_TRUE(run.tra.contains(QStringLiteral("is above the maximum 1.20"))) << run.tra.toStdString();
}

struct Refusal {
    const char* name;
    std::size_t par; // the line of unsteady_par replaced, or past its end to add one
    const char* setting;
    const char* message; // after "ERROR: file 'case.PAR', line N: "
};

class UnsteadySettings : public ::testing::TestWithParam<Refusal> { };

// Settings an unsteady computation cannot use are refused before it starts,
// at their line.
TEST_P(UnsteadySettings, AreRefusedAtTheirLine)
{
    const Refusal& c = GetParam();
    OrvaCase study;
    study.par = unsteady_par(60, 300);
    study.par[c.par] = c.setting;
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, 0.001, false));
    study.friction(1, 0, 1000, 30, 30);
    study.hydrograph("xx1", { { 0, 10 }, { 3600, 10 } });
    const OrvaRun run = study.run();
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    const QString expected = QStringLiteral("ERROR: file 'case.PAR', line %1: %2").arg(c.par + 2).arg(c.message);
    EXPECT_TRUE(run.err.startsWith(expected)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(study.path("case.BIN")));
}

INSTANTIATE_TEST_SUITE_P(Par, UnsteadySettings,
    ::testing::Values(Refusal { "zero_step", 2, "timestep 0", "the time step must be positive" },
        Refusal { "negative_step", 2, "timestep -60", "the time step must be positive" },
        Refusal { "explicit", 5, "implicitation 0.3", "the implicitation must lie between 0.5 and 1" },
        Refusal { "no_reduction", 8, "timestep_reduction_factor 1",
            "the time-step reduction factor must be above 1" },
        Refusal { "no_iterations", 7, "max_niter 0", "the number of iterations must lie between 1 and 1000" },
        Refusal { "no_minimum", 6, "min_timestep 0", "the minimum time step must be positive" },
        Refusal { "tiny_step", 2, "timestep 1e-6",
            "the step timestep 1e-06 s gives more than 10000000 time steps from 0 s to 3600 s" }),
    [](const auto& info) { return std::string(info.param.name); });

// A final time before the initial one is refused at the final time's line.
TEST(UnsteadyTimes, AFinalTimeBeforeTheInitialOneIsRefusedAtItsLine)
{
    OrvaCase study;
    study.par = unsteady_par(60, 300);
    study.par[0] = "init_time 000:02:00:00";
    study.par[1] = "final_time 000:01:00:00";
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, 0.001, false));
    study.friction(1, 0, 1000, 30, 30);
    study.hydrograph("xx1", { { 0, 10 }, { 3600 * 4, 10 } });
    const OrvaRun run = study.run();
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral(
        "ERROR: file 'case.PAR', line 3: the final time 3600.0 s is before the initial time 7200.0 s")))
        << run.err.toStdString();
}

} // namespace
