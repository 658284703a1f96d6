// Unsteady flow through a confluence and under a tide.

#include "UnsteadyCase.h"

#include <QRegularExpression>
#include <algorithm>
#include <iostream>

namespace {

constexpr double slope = 0.001;

// Two floods of different timing meet at a confluence: at every output the
// levels meet and the discharges add up there, and the volume of the
// network balances within 0.1 % of what entered.
TEST(ConfluenceFlow, LevelsMeetDischargesAddAndVolumeBalances)
{
    const Channel channel { 10, 1.0 };
    OrvaCase study;
    study.par = unsteady_par(60, 60);
    const ReachSpec left = prismatic(channel, 3000, 100, slope, false, "xx1", "xx3", 103);
    const ReachSpec right = prismatic(channel, 2000, 100, slope, false, "xx2", "xx3", 102);
    const ReachSpec main = prismatic(channel, 5000, 100, slope, false, "xx3", "xx4", 100);
    study.add_reach(left);
    study.add_reach(right);
    study.add_reach(main);
    for (int reach = 1; reach <= 3; ++reach)
        study.friction(reach, 0, 5000, 30, 30);
    const Rows left_flood = { { 0, 5 }, { 1800, 5 }, { 5400, 50 }, { 10800, 5 }, { 25200, 5 } };
    const Rows right_flood = { { 0, 3 }, { 3600, 3 }, { 6000, 30 }, { 9000, 3 }, { 25200, 3 } };
    study.hydrograph("xx1", left_flood);
    study.hydrograph("xx2", right_flood);
    const BinResult bin = run_ok(study);
    ASSERT_EQ(bin.ranges, (std::vector<std::pair<int, int>> { { 1, 31 }, { 32, 52 }, { 53, 103 } }));
    const int left_end = 30, right_end = 51, main_start = 52, outlet = 102;
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        EXPECT_NEAR(bin.z[t][left_end], bin.z[t][main_start], 1e-4) << bin.times[t];
        EXPECT_NEAR(bin.z[t][right_end], bin.z[t][main_start], 1e-4) << bin.times[t];
        EXPECT_NEAR(bin.q[t][left_end] + bin.q[t][right_end], bin.q[t][main_start], 2e-3) << bin.times[t];
    }
    const double inflow = volume_of(left_flood) + volume_of(right_flood);
    const auto storage = [&](std::size_t t) {
        return stored_volume(bin, t, channel, left, 0) + stored_volume(bin, t, channel, right, 31)
            + stored_volume(bin, t, channel, main, main_start);
    };
    const double error = inflow - passed_volume(bin, outlet) - (storage(bin.times.size() - 1) - storage(0));
    std::cout << "confluence balance: inflow " << inflow << " m3, error " << 100 * error / inflow << " %\n";
    EXPECT_LT(std::fabs(error), 1e-3 * inflow);
    // Both floods reached the outlet, later and flatter than their sum upstream.
    double peak = 0;
    for (const auto& q : bin.q)
        peak = std::max(peak, static_cast<double>(q[outlet]));
    EXPECT_GT(peak, 40.0);
    EXPECT_LT(peak, 80.0);
}

// A tide at the outlet of a flat estuary drives the discharge upstream on
// the flood tide and back on the ebb; the scheme follows it without drying
// and keeps the volume.
TEST(TidalOutlet, DischargeReversesAndComesBack)
{
    const Channel channel { 40, 2.0 };
    constexpr double length = 10000, period = 12 * 3600;
    OrvaCase study;
    // Outputs at every step, for the test's own volume sums: its trapezoids
    // differ from any theta weighting by (theta - 1/2) dt times the change of
    // the outlet discharge over the run, here some 600 m3.
    study.par = unsteady_par(30, 30);
    const ReachSpec reach = prismatic(channel, length, 200, 0.0001, false, "xx1", "xx2", 100);
    study.add_reach(reach);
    study.friction(1, 0, length, 40, 40);
    const Rows river = { { 0, 20 }, { 2 * period, 20 } };
    study.hydrograph("xx1", river);
    Rows tide;
    for (double t = 0; t <= 2 * period + 1; t += 900)
        tide.push_back({ t, 102 + 1.5 * std::sin(2 * M_PI * t / period) });
    study.level("xx2", tide);
    const BinResult bin = run_ok(study);
    const int outlet = bin.sections - 1;
    double lowest = HUGE_VAL, highest = -HUGE_VAL, shallowest = HUGE_VAL;
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        lowest = std::min(lowest, static_cast<double>(bin.q[t][outlet]));
        highest = std::max(highest, static_cast<double>(bin.q[t][outlet]));
        for (int i = 0; i < bin.sections; ++i)
            shallowest = std::min(shallowest, bin.z[t][i] - (100 - 0.0001 * reach.sections[i].kp));
    }
    std::cout << "tide: outlet discharge from " << lowest << " to " << highest << " m3/s, least depth " << shallowest
              << " m\n";
    EXPECT_LT(lowest, -50.0); // the flood tide runs upstream
    EXPECT_GT(highest, 100.0); // the ebb carries it back with the river
    EXPECT_GT(shallowest, 0.1);
    const double inflow = volume_of(river);
    const double error
        = inflow - passed_volume(bin, outlet) - (stored_volume(bin, bin.times.size() - 1, channel, reach, 0)
                                                    - stored_volume(bin, 0, channel, reach, 0));
    std::cout << "tide balance: error " << error << " m3 of " << inflow << " m3 from the river\n";
    EXPECT_LT(std::fabs(error), 1e-3 * inflow);
}

} // namespace

namespace {

// A reservoir at the outlet, its outflow over a weir (the rating curve):
// its outflow peak matches level-pool routing, A dz/dt = I(t) - O(z)
// integrated here by RK4, within 2 %; its volume balances with the reach's.
TEST(Reservoir, OutflowFollowsLevelPoolRouting)
{
    constexpr double area = 200e4, crest = 100;
    const Channel channel { 10, 0 };
    OrvaCase study;
    study.par = unsteady_par(60, 60);
    const ReachSpec reach = prismatic(channel, 500, 50, 0.001, false, "xx1", "xx2", 98.5);
    study.add_reach(reach);
    study.friction(1, 0, 500, 30, 30);
    const Rows inflow = { { 0, 10 }, { 3600, 10 }, { 3 * 3600, 100 }, { 9 * 3600, 10 }, { 24 * 3600, 10 } };
    study.hydrograph("xx1", inflow);
    Rows weir; // (level, discharge), rounded to what the file's ten columns hold
    for (int k = 0; k <= 50; ++k)
        weir.push_back({ (10 * crest + k) / 10, std::round(30000 * std::pow(k / 10.0, 1.5)) / 1000 });
    study.rating("xx2", weir);
    study.files["case.CAS"] = std::string(OrvaCase::comment) + "* Lake (xx2) Reservoir\n$xx2\n*  Elev(m)|  Area(ha)\n"
        + format("%10.3f%10.3f\n%10.3f%10.3f\n", 90.0, area / 1e4, 110.0, area / 1e4);
    study.listed.push_back("CAS case.CAS");
    OrvaRun run;
    const BinResult bin = run_ok(study, &run);
    EXPECT_TRUE(run.tra.contains(QStringLiteral("reservoirs, storage at their nodes"))) << run.tra.toStdString();

    const auto outflow = [&](double z) {
        if (z <= crest)
            return 0.0;
        const std::size_t k = std::min(static_cast<std::size_t>((z - crest) / 0.1), weir.size() - 2);
        const auto& [z1, q1] = weir[k];
        const auto& [z2, q2] = weir[k + 1];
        return q1 + (q2 - q1) * (z - z1) / (z2 - z1);
    };
    const auto inflow_at = [&](double t) {
        for (std::size_t k = 1; k < inflow.size(); ++k)
            if (t <= inflow[k].first)
                return inflow[k - 1].second
                    + (inflow[k].second - inflow[k - 1].second) * (t - inflow[k - 1].first)
                    / (inflow[k].first - inflow[k - 1].first);
        return inflow.back().second;
    };
    double z = crest + std::pow(10.0 / 30, 2.0 / 3), peak_routed = 0;
    const auto rate = [&](double t, double level) { return (inflow_at(t) - outflow(level)) / area; };
    for (double t = 0, h = 10; t < 24 * 3600; t += h) {
        const double k1 = rate(t, z), k2 = rate(t + h / 2, z + h / 2 * k1), k3 = rate(t + h / 2, z + h / 2 * k2),
                     k4 = rate(t + h, z + h * k3);
        z += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        peak_routed = std::max(peak_routed, outflow(z));
    }
    const int last = bin.sections - 1;
    double peak = 0;
    for (const auto& levels : bin.z)
        peak = std::max(peak, outflow(levels[last]));
    std::cout << "reservoir: outflow peak " << peak << " m3/s, level-pool routing " << peak_routed << " m3/s\n";
    EXPECT_NEAR(peak / peak_routed, 1.0, 0.02);
    EXPECT_LT(peak, 60.0); // the lake really attenuates the 100 m3/s flood

    double out = 0;
    for (std::size_t t = 1; t < bin.times.size(); ++t)
        out += 0.5 * (outflow(bin.z[t][last]) + outflow(bin.z[t - 1][last])) * (bin.times[t] - bin.times[t - 1]);
    const auto stored = [&](std::size_t t) {
        return stored_volume(bin, t, channel, reach, 0) + area * bin.z[t][last];
    };
    const double error = volume_of(inflow) - out - (stored(bin.times.size() - 1) - stored(0));
    std::cout << "reservoir balance: error " << 100 * error / volume_of(inflow) << " %\n";
    EXPECT_LT(std::fabs(error), 1e-3 * volume_of(inflow));
}

} // namespace

namespace {

// A reservoir at a confluence stores at the common level of the three reach
// ends: the flood leaves flatter than without it, and the volume of reaches
// and lake balances.
TEST(Reservoir, StorageAtAConfluenceBalances)
{
    const Channel channel { 10, 1.0 };
    const ReachSpec left = prismatic(channel, 2000, 100, slope, false, "xx1", "xx3", 102);
    const ReachSpec right = prismatic(channel, 1000, 100, slope, false, "xx2", "xx3", 101);
    const ReachSpec main = prismatic(channel, 3000, 100, slope, false, "xx3", "xx4", 100);
    const Rows flood = { { 0, 5 }, { 1800, 5 }, { 5400, 60 }, { 10800, 5 }, { 36000, 5 } };
    constexpr double area = 20e4;
    std::vector<double> peaks;
    for (const bool lake : { false, true }) {
        OrvaCase study;
        study.par = unsteady_par(60, 60);
        study.add_reach(left);
        study.add_reach(right);
        study.add_reach(main);
        for (int reach = 1; reach <= 3; ++reach)
            study.friction(reach, 0, 3000, 30, 30);
        study.hydrograph("xx1", flood);
        study.hydrograph("xx2", { { 0, 2 }, { 36000, 2 } });
        if (lake) {
            study.files["case.CAS"] = std::string(OrvaCase::comment) + "$xx3\n"
                + format("%10.3f%10.3f\n%10.3f%10.3f\n", 90.0, area / 1e4, 110.0, area / 1e4);
            study.listed.push_back("CAS case.CAS");
        }
        const BinResult bin = run_ok(study);
        const int junction = 32, outlet = bin.sections - 1;
        double peak = 0;
        for (const auto& q : bin.q)
            peak = std::max(peak, static_cast<double>(q[outlet]));
        peaks.push_back(peak);
        const auto stored = [&](std::size_t t) {
            return stored_volume(bin, t, channel, left, 0) + stored_volume(bin, t, channel, right, 21)
                + stored_volume(bin, t, channel, main, junction) + (lake ? area * bin.z[t][junction] : 0.0);
        };
        const double entered = volume_of(flood) + 2 * 36000;
        const double error = entered - passed_volume(bin, outlet) - (stored(bin.times.size() - 1) - stored(0));
        std::cout << (lake ? "with" : "without") << " a lake at the confluence: outlet peak " << peak
                  << " m3/s, balance error " << 100 * error / entered << " %\n";
        EXPECT_LT(std::fabs(error), 1e-3 * entered) << lake;
    }
    EXPECT_LT(peaks[1], 0.9 * peaks[0]);
}

} // namespace

namespace {

// The TRA gives the volume balance of every reach and of the network: what
// entered matches the hydrographs' volume, the error is within 0.1 %, and a
// reach is flagged only when it holds enough water to be checked.
TEST(VolumeBalance, TraReportsEveryReachAndTheNetwork)
{
    struct Check {
        const char* max_balance;
        const char* min_volume;
        int flagged;
    };
    for (const Check& c : { Check { "0.001", "1000.0", 0 }, Check { "-1", "1000.0", 3 }, Check { "-1", "1e12", 0 } }) {
        const Channel channel { 10, 1.0 };
        OrvaCase study;
        study.par = unsteady_par(60, 600);
        study.par.push_back(std::string("max_reach_volume_balance ") + c.max_balance);
        study.par.push_back(std::string("min_reach_volume_to_check ") + c.min_volume);
        study.add_reach(prismatic(channel, 2000, 100, slope, false, "xx1", "xx3", 102));
        study.add_reach(prismatic(channel, 1000, 100, slope, false, "xx2", "xx3", 101));
        study.add_reach(prismatic(channel, 3000, 100, slope, false, "xx3", "xx4", 100));
        for (int reach = 1; reach <= 3; ++reach)
            study.friction(reach, 0, 3000, 30, 30);
        const Rows flood = { { 0, 5 }, { 1800, 5 }, { 5400, 60 }, { 10800, 5 }, { 21600, 5 } };
        study.hydrograph("xx1", flood);
        study.hydrograph("xx2", { { 0, 2 }, { 21600, 2 } });
        OrvaRun run;
        run_ok(study, &run);
        const QRegularExpression balance(QStringLiteral(
            "^Volume balance of (reach \\S+|the network): inflow ([0-9.]+) m3, outflow [0-9.]+ m3, change of storage "
            "-?[0-9.]+ m3, error -?[0-9.]+ m3 \\((-?[0-9.]+) % of the inflow\\)$"),
            QRegularExpression::MultilineOption);
        QStringList seen;
        for (auto it = balance.globalMatch(run.tra); it.hasNext();) {
            const auto match = it.next();
            seen << match.captured(1);
            EXPECT_LT(std::fabs(match.captured(3).toDouble()), 0.1) << match.captured(0).toStdString();
            if (match.captured(1) == QStringLiteral("the network"))
                EXPECT_NEAR(match.captured(2).toDouble(), volume_of(flood) + 2 * 21600, 1.0);
        }
        EXPECT_EQ(seen, (QStringList { QStringLiteral("reach Reach_001"), QStringLiteral("reach Reach_002"),
                            QStringLiteral("reach Reach_003"), QStringLiteral("the network") }))
            << run.tra.toStdString();
        EXPECT_EQ(run.tra.count(QStringLiteral("is above the allowed")), c.flagged) << c.max_balance << " " << c.min_volume;
    }
}

} // namespace
