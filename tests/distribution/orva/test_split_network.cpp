// Networks that split: an island, two loops one after the other, a side
// channel over a weir. The split of the discharge is the hydraulics', and
// the test checks it against its own backwater integration.

#include "UnsteadyCase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr double slope = 0.001;

// Around an island: reach 1 from xx1 to xx2, two branches of different
// width and roughness from xx2 to xx3 (2: 12 m wide, Strickler 35; 3: 6 m,
// Strickler 20, and 1.2 km long against 1 km), reach 4 on to the outlet xx4
// at its normal depth. Beds meet at the nodes.
struct Island {
    const Channel wide { 12, 0 }, narrow { 6, 0 }, main { 20, 0 };
    static constexpr double inflow = 30;
    OrvaCase study;

    explicit Island(const std::vector<std::string>& par, double spacing = 50)
    {
        study.par = par;
        study.add_reach(prismatic(main, 1000, spacing, slope, false, "xx1", "xx2", 101.0));
        study.add_reach(prismatic(wide, 1000, spacing, slope, false, "xx2", "xx3", 100.0));
        study.add_reach(prismatic(narrow, 1200, spacing, 1.0 / 1200, false, "xx2", "xx3", 100.0));
        study.add_reach(prismatic(main, 2000, spacing, slope, false, "xx3", "xx4", 99.0));
        study.friction(1, 0, 1000, 30, 30);
        study.friction(2, 0, 1000, 35, 35);
        study.friction(3, 0, 1200, 20, 20);
        study.friction(4, 0, 2000, 30, 30);
        study.hydrograph("xx1", { { 0, inflow }, { 6 * 3600, inflow } });
    }

    // The discharge through the wide branch that brings both branches to one
    // level at xx2, from the outlet reach's normal depth at xx3, by the
    // test's own integration up each branch.
    double reference_split() const
    {
        const double at_xx3 = normal_depth(main, inflow, 30, 30, slope); // above the bed at 99 m
        const auto level_at_xx2 = [&](const Channel& c, double q, double strickler, double length, double s) {
            return 100.0 + backwater_depths(c, q, strickler, strickler, s, at_xx3, { length }).back();
        };
        return bisect(0.01 * inflow, 0.99 * inflow, [&](double q) {
            return level_at_xx2(wide, q, 35, 1000, slope) - level_at_xx2(narrow, inflow - q, 20, 1200, 1.0 / 1200);
        });
    }
};

// The split matches the test's own within 0.5 % of the inflow, in the
// steady mode and in the unsteady run's state once settled; the two agree
// within 5 mm at every section. The steady mode says how many iterations of
// the split it took, and every section of the branches carries its branch's
// share, the reaches above and below the whole.
TEST(Island, TheSplitIsTheOneThatLevelsBothBranches)
{
    Island steady({ "init_time 000:00:00:00", "final_time 000:06:00:00", "timestep 300", "timestep_bin 3600",
        "timestep_tra 3600" });
    const OrvaRun quasi = steady.study.run({ QStringLiteral("-r"), QStringLiteral("--steady") });
    ASSERT_EQ(quasi.status, 0) << quasi.err.toStdString() << quasi.tra.toStdString();
    const BinResult a = steady.study.bin();
    ASSERT_TRUE(a.ok && a.reaches == 4);
    const QRegularExpressionMatch split = QRegularExpression(QStringLiteral(
        "Split flows: the levels where the network splits agree within 1 mm after [0-9.]+ iterations[^\n]*"))
                                              .match(quasi.tra);
    ASSERT_TRUE(split.hasMatch()) << quasi.tra.toStdString();
    std::cout << split.captured(0).toStdString() << "\n";

    Island unsteady(unsteady_par(60, 3600));
    OrvaRun run;
    const BinResult b = run_ok(unsteady.study, &run);
    ASSERT_TRUE(b.ok && b.reaches == 4);

    const double reference = steady.reference_split();
    const int wide = a.ranges[1].first - 1, narrow = a.ranges[2].first - 1;
    const std::size_t last = b.times.size() - 1;
    std::cout << "island: wide branch " << a.q.back()[wide] << " m3/s steady, " << b.q[last][wide]
              << " m3/s unsteady, the test's own " << reference << " m3/s of " << Island::inflow << "\n";
    EXPECT_NEAR(a.q.back()[wide], reference, 0.005 * Island::inflow);
    EXPECT_NEAR(b.q[last][wide], reference, 0.005 * Island::inflow);
    for (int r = 0; r < 4; ++r)
        for (int i = a.ranges[r].first - 1; i < a.ranges[r].second; ++i) {
            EXPECT_NEAR(b.z[last][i], a.z.back()[i], 0.005) << "section " << i;
            const double expected = r == 1 ? a.q.back()[wide] : r == 2 ? a.q.back()[narrow] : Island::inflow;
            EXPECT_NEAR(a.q.back()[i], expected, 1e-3) << "section " << i;
            EXPECT_NEAR(b.q[last][i], r == 1 ? b.q[last][wide] : r == 2 ? b.q[last][narrow] : Island::inflow, 0.01)
                << "section " << i;
        }
    EXPECT_NEAR(a.q.back()[wide] + a.q.back()[narrow], Island::inflow, 1e-3);
}

// A flood through two loops one after the other: 1 to n1, two branches to
// n2, 4 to n3, two branches to n4, 7 to the outlet. The network keeps its
// water within 0.1 % of the inflow, and halving the spacing and the step
// moves the outlet's peak by less than 0.5 %.
TEST(TwoLoops, AFloodKeepsItsWaterAndSettlesWithTheGrid)
{
    const Rows flood { { 0, 10 }, { 3600, 10 }, { 3 * 3600, 60 }, { 6 * 3600, 10 }, { 10 * 3600, 10 } };
    std::vector<double> peaks;
    for (const auto& [spacing, step] : { std::pair { 100.0, 60.0 }, std::pair { 50.0, 30.0 } }) {
        OrvaCase study;
        study.par = unsteady_par(step, 300);
        const Channel main { 15, 1 }, side { 8, 1 };
        study.add_reach(prismatic(main, 2000, spacing, slope, false, "xx1", "n1", 106.0));
        study.add_reach(prismatic(main, 1500, spacing, slope, false, "n1", "n2", 104.0));
        study.add_reach(prismatic(side, 2000, spacing, 0.00075, false, "n1", "n2", 104.0));
        study.add_reach(prismatic(main, 1000, spacing, slope, false, "n2", "n3", 102.5));
        study.add_reach(prismatic(side, 1000, spacing, slope, false, "n3", "n4", 101.5));
        study.add_reach(prismatic(main, 1000, spacing, slope, false, "n3", "n4", 101.5));
        study.add_reach(prismatic(main, 3000, spacing, slope, false, "n4", "out", 100.5));
        for (int r = 1; r <= 7; ++r)
            study.friction(r, 0, 3000, r == 3 || r == 5 ? 25 : 35, 20);
        study.hydrograph("xx1", flood);
        OrvaRun run;
        const BinResult bin = run_ok(study, &run);
        ASSERT_TRUE(bin.ok && bin.reaches == 7);
        ASSERT_EQ(bin.times.back(), 10 * 3600);
        const int outlet = bin.ranges[6].second - 1;
        double peak = 0;
        for (std::size_t t = 0; t < bin.times.size(); ++t)
            peak = std::max(peak, static_cast<double>(bin.q[t][outlet]));
        const QRegularExpressionMatch balance
            = QRegularExpression(QStringLiteral("Volume balance of the network: .*\\((-?[0-9.]+) % of the inflow\\)"))
                  .match(run.tra);
        ASSERT_TRUE(balance.hasMatch()) << run.tra.toStdString();
        std::cout << "two loops, " << spacing << " m / " << step << " s: outlet peak " << peak << " m3/s, "
                  << balance.captured(0).toStdString() << "\n";
        EXPECT_LT(std::fabs(balance.captured(1).toDouble()), 0.1);
        // Both branches of each loop carry water all through the flood.
        for (int r : { 1, 2, 4, 5 })
            for (std::size_t t = 0; t < bin.times.size(); ++t)
                EXPECT_GT(bin.q[t][bin.ranges[r].first - 1], 0.5) << "reach " << r + 1 << " at " << bin.times[t];
        peaks.push_back(peak);
    }
    EXPECT_LT(std::fabs(peaks[1] / peaks[0] - 1), 0.005);
}

// A loop inside a loop: the river splits at n1 into a wide branch and a
// narrow one that splits again around a smaller island (m1 to m2, one side
// in two reaches) before it rejoins the wide one at n2. The steady mode and
// the settled unsteady run agree within 5 mm everywhere, every branch
// carries water, and the discharges add up at every node.
TEST(NestedLoops, ALoopInsideALoopSettlesToTheSteadySplit)
{
    const auto build = [](OrvaCase& study) {
        const Channel wide { 12, 1 }, narrow { 6, 1 };
        study.add_reach(prismatic(wide, 1000, 50, slope, false, "xx1", "n1", 104.0));
        study.add_reach(prismatic(wide, 2000, 50, slope, false, "n1", "n2", 103.0));
        study.add_reach(prismatic(narrow, 500, 50, slope, false, "n1", "m1", 103.0));
        study.add_reach(prismatic(narrow, 1000, 50, slope, false, "m1", "m2", 102.5));
        study.add_reach(prismatic(narrow, 600, 50, slope, false, "m1", "m3", 102.5));
        study.add_reach(prismatic(narrow, 400, 50, 0.0015, false, "m3", "m2", 101.9));
        study.add_reach(prismatic(narrow, 500, 50, slope, false, "m2", "n2", 101.5));
        study.add_reach(prismatic(wide, 2000, 50, slope, false, "n2", "out", 101.0));
        for (int r = 1; r <= 8; ++r)
            study.friction(r, 0, 2000, 30, 30);
        study.hydrograph("xx1", { { 0, 25 }, { 6 * 3600, 25 } });
    };
    OrvaCase steady;
    steady.par = { "init_time 000:00:00:00", "final_time 000:06:00:00", "timestep 300", "timestep_bin 3600",
        "timestep_tra 3600" };
    build(steady);
    const OrvaRun quasi = steady.run({ QStringLiteral("-r"), QStringLiteral("--steady") });
    ASSERT_EQ(quasi.status, 0) << quasi.err.toStdString();
    const BinResult a = steady.bin();
    OrvaCase unsteady;
    unsteady.par = unsteady_par(60, 3600);
    build(unsteady);
    const BinResult b = run_ok(unsteady);
    ASSERT_TRUE(a.ok && b.ok && a.reaches == 8 && b.reaches == 8);
    const std::size_t last = b.times.size() - 1;
    const auto first_q = [&](const BinResult& r, std::size_t t, int reach) { return r.q[t][r.ranges[reach].first - 1]; };
    for (int r = 0; r < 8; ++r) {
        EXPECT_GT(first_q(b, last, r), 1.0) << "reach " << r + 1;
        for (int i = a.ranges[r].first - 1; i < a.ranges[r].second; ++i)
            EXPECT_NEAR(b.z[last][i], a.z.back()[i], 0.005) << "section " << i;
    }
    for (const BinResult* r : { &a, &b }) {
        const std::size_t t = r == &a ? a.times.size() - 1 : last;
        EXPECT_NEAR(first_q(*r, t, 1) + first_q(*r, t, 2), 25, 0.01); // n1
        EXPECT_NEAR(first_q(*r, t, 3) + first_q(*r, t, 4), first_q(*r, t, 2), 0.01); // m1
        EXPECT_NEAR(first_q(*r, t, 6), first_q(*r, t, 3) + first_q(*r, t, 5), 0.01); // m2
        EXPECT_NEAR(first_q(*r, t, 7), 25, 0.01); // n2
    }
    std::cout << "nested loops: " << first_q(b, last, 1) << " m3/s down the wide branch, " << first_q(b, last, 3)
              << " and " << first_q(b, last, 4) << " m3/s around the inner island\n";
}

// A side channel leaves the river at n1 over a weir (crest 101.2 m) on its
// first interval; the river goes on to its own outlet. As the flood rises
// the side channel takes nothing while the level at n1 stays below the
// crest, and a share once above it.
TEST(Diversion, ASideChannelOverAWeirTakesFlowOnlyAboveTheCrest)
{
    constexpr double crest = 101.2;
    OrvaCase study;
    study.par = unsteady_par(60, 300);
    const Channel river { 15, 1 }, canal { 5, 0 };
    study.add_reach(prismatic(river, 2000, 100, slope, false, "xx1", "n1", 102.0));
    study.add_reach(prismatic(river, 3000, 100, slope, false, "n1", "out1", 100.0));
    study.add_reach(prismatic(canal, 1500, 100, slope, false, "n1", "out2", 100.0));
    study.friction(1, 0, 3000, 30, 30);
    study.friction(2, 0, 3000, 30, 30);
    study.friction(3, 0, 3000, 40, 40);
    study.hydrograph("xx1", { { 0, 5 }, { 3600, 5 }, { 4 * 3600, 80 }, { 5 * 3600, 80 } });
    study.files["case.SIN"] = std::string(OrvaCase::comment)
        + format("D %d %12.3f %10.3f %10.3f %10.3f %10.3f %10.3f %s\n", 3, 50.0, 5.0, crest, 0.0, 0.4, 9999.99, "W");
    study.listed = { "SIN case.SIN" };
    OrvaRun run;
    const BinResult bin = run_ok(study, &run);
    ASSERT_TRUE(bin.ok && bin.reaches == 3);
    // Below the weir: what it passes.
    const int node = bin.ranges[0].second - 1, canal_start = bin.ranges[2].first;
    bool below = false, above = false;
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        const double level = bin.z[t][node], taken = bin.q[t][canal_start];
        if (level < crest - 0.01) {
            below = true;
            EXPECT_LT(std::fabs(taken), 0.01) << "at " << bin.times[t] << " s, level " << level;
        } else if (level > crest + 0.1) {
            above = true;
            EXPECT_GT(taken, 0.1) << "at " << bin.times[t] << " s, level " << level;
            EXPECT_LT(taken, bin.q[t][node]);
        }
    }
    EXPECT_TRUE(below && above) << "the flood must rise from below the crest to above it";
}

} // namespace
