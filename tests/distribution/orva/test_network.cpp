#include "Channel.h"

#include <gtest/gtest.h>

namespace {

constexpr double slope = 0.001;

// Two reaches join at node xx3 into a third that ends at xx4.
TEST(Confluence, DischargesAddUpAndLevelsAreContinuous)
{
    const Channel channel { 10, 0 };
    OrvaCase study;
    // Beds meet at the junction: the tributaries end where the main reach starts.
    study.add_reach(prismatic(channel, 2000, 100, slope, false, "xx1", "xx3", 102));
    study.add_reach(prismatic(channel, 1000, 100, slope, false, "xx2", "xx3", 101));
    study.add_reach(prismatic(channel, 3000, 100, slope, false, "xx3", "xx4", 100));
    for (int reach = 1; reach <= 3; ++reach)
        study.friction(reach, 0, 3000, 30, 30);
    study.hydrograph("xx1", { { 0, 12.25 } });
    study.hydrograph("xx2", { { 0, 7.5 } });
    const OrvaRun run = study.run();
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.reaches, 3);
    ASSERT_EQ(bin.ranges, (std::vector<std::pair<int, int>> { { 1, 21 }, { 22, 32 }, { 33, 63 } }));
    const auto& z = bin.z[0];
    const auto& q = bin.q[0];
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(q[i], 12.25f);
    for (int i = 21; i < 32; ++i)
        EXPECT_EQ(q[i], 7.5f);
    for (int i = 32; i < 63; ++i)
        EXPECT_EQ(q[i], 19.75f);
    EXPECT_EQ(z[20], z[32]);
    EXPECT_EQ(z[31], z[32]);
    // The main reach runs at its own normal depth; each tributary carries the
    // backwater of the deeper junction, as a fine integration from there gives.
    const double yn = normal_depth(channel, 19.75, 30, 30, slope);
    for (int i = 32; i < 63; ++i)
        EXPECT_NEAR(z[i] - (100 - slope * 100 * (i - 32)), yn, 0.001);
    struct Tributary {
        int first, last;
        double discharge, bed_top;
    };
    for (const Tributary& t : { Tributary { 0, 20, 12.25, 102 }, Tributary { 21, 31, 7.5, 101 } }) {
        std::vector<double> distances;
        for (int i = t.last; i >= t.first; --i)
            distances.push_back(100.0 * (t.last - i));
        const std::vector<double> depths
            = backwater_depths(channel, t.discharge, 30, 30, slope, z[t.last] - 100, distances);
        for (int i = t.last; i >= t.first; --i)
            EXPECT_NEAR(z[i] - (t.bed_top - slope * 100 * (i - t.first)), depths[t.last - i], 0.01) << "section " << i;
        EXPECT_GT(depths.front(), normal_depth(channel, t.discharge, 30, 30, slope) + 0.1);
    }
}

// Inflow spread over a KP interval enters in proportion to the length passed,
// at the rate the LAT file gives in seconds (quasi-steady: no storage delays it).
TEST(LateralInflow, RaisesTheDischargeOverItsInterval)
{
    OrvaCase study;
    study.add_reach(prismatic(Channel { 10, 0 }, 2000, 100, slope, false));
    study.friction(1, 0, 2000, 30, 15);
    study.hydrograph("xx1", { { 0, 10 } });
    study.lateral(1, 500, 1500, { { 0, 0 }, { 3600, 5 } });
    study.par[3] = "timestep_bin 1800";
    const OrvaRun run = study.run(steady_arguments());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.times, (std::vector<double> { 0, 1800, 3600 }));
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        const double amount = 5 * bin.times[t] / 3600;
        for (int i = 0; i < bin.sections; ++i) {
            const double kp = 100 * i;
            const double entered = amount * std::clamp((kp - 500) / 1000, 0.0, 1.0);
            EXPECT_NEAR(bin.q[t][i], 10 + entered, 1e-5) << "t " << bin.times[t] << " KP " << kp;
        }
    }
}

// Hydrograph times are minutes in the file; between rows the discharge is
// linear, outside them held. The run stops at the last boundary time.
TEST(Times, HydrographsInterpolatedAndFinalTimeCut)
{
    OrvaCase study;
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, slope, false));
    study.friction(1, 0, 1000, 30, 15);
    study.hydrograph("xx1", { { 900, 10 }, { 2700, 40 }, { 5400, 25 } });
    study.par[0] = "init_time 000:00:00:00";
    study.par[2] = "timestep 900.0";
    const OrvaRun run = study.run();
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.times, (std::vector<double> { 0, 900, 1800, 2700, 3600, 4500, 5400 }));
    const std::vector<float> expected = { 10, 10, 25, 40, 35, 30, 25 };
    for (std::size_t t = 0; t < expected.size(); ++t)
        EXPECT_EQ(bin.q[t][0], expected[t]) << bin.times[t];
    EXPECT_TRUE(run.tra.contains(QStringLiteral("cut at 5400.0 s"))) << run.tra.toStdString();
    EXPECT_TRUE(run.tra.contains(QStringLiteral("Not modelled"))) << run.tra.toStdString();
    EXPECT_GT(bin.version, 80);
    EXPECT_EQ(bin.kp[10], 1000.0f);
}

// Right-aligned columns touch when a value fills or overflows its width; the
// columns are then read by position.
TEST(Columns, TouchingValuesAreReadByPosition)
{
    OrvaCase study;
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, slope, false));
    study.friction(1, -99999, 100000, 30, 15);
    study.hydrograph("xx1", { { 0, 12.345678901 } });
    study.write_inputs();
    ASSERT_NE(study.files["case.RUG"].find("-99999.000100000.000"), std::string::npos);
    ASSERT_NE(study.files["case.HYD"].find("       0.012.345678901"), std::string::npos);
    const OrvaRun run = study.run();
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    EXPECT_EQ(bin.q[0][0], 12.345678901f);
    EXPECT_NEAR(bin.z[0][10] - 99, normal_depth(Channel { 10, 0 }, 12.345678901, 30, 15, slope), 0.001);
}

} // namespace
