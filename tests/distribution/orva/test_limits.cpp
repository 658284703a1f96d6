#include "Channel.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

void make_channel(OrvaCase& study)
{
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, 0.001, false));
    study.friction(1, 0, 1000, 30, 15);
}

struct Overflow {
    const char* name;
    std::vector<Rows> hydrographs; // at the upstream node, summed
    double fault_time;
    const char* reason;
};

class Overflowing : public ::testing::TestWithParam<Overflow> { };

// A discharge the BIN file cannot hold (beyond single precision, or beyond
// the doubles once summed) stops the run at the first time it appears,
// naming that time, the reach and the section; every value written before
// is finite and nothing reads as a success.
TEST_P(Overflowing, StopsAtTheFirstUnwritableValue)
{
    const Overflow& c = GetParam();
    OrvaCase study;
    make_channel(study);
    for (const Rows& rows : c.hydrographs)
        study.hydrograph("xx1", rows);
    const OrvaRun run = study.run({ QStringLiteral("-r") }, 30000);
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    const QString expected
        = QStringLiteral("ERROR: time %1 s, reach Reach_001, section 1 (KP 0.000): ").arg(c.fault_time, 0, 'f', 1)
        + QString::fromUtf8(c.reason);
    EXPECT_TRUE(run.err.startsWith(expected)) << run.err.toStdString();
    EXPECT_TRUE(run.tra.contains(QStringLiteral("Computation stopped")));
    EXPECT_FALSE(run.tra.contains(QStringLiteral("Computation finished")));
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    for (std::size_t t = 0; t < bin.times.size(); ++t) {
        EXPECT_LT(bin.times[t], c.fault_time);
        for (int i = 0; i < bin.sections; ++i)
            EXPECT_TRUE(std::isfinite(bin.z[t][i]) && std::isfinite(bin.q[t][i])) << bin.times[t] << " s, " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Discharges, Overflowing,
    ::testing::Values(
        // Ten times finite, then 8.3e298 m3/s at 3900 s on the way to 1e300.
        Overflow { "beyond_single_precision", { { { 0, 10 }, { 3600, 10 }, { 7200, 1e300 } } }, 3900,
            "the computed discharge 8.33333e+298 m3/s is beyond the range of the results" },
        Overflow { "infinite_sum", { { { 0, 1e308 } }, { { 0, 1e308 } } }, 0,
            "the computed discharge inf m3/s is not a finite number" }),
    [](const auto& info) { return std::string(info.param.name); });

struct Grid {
    const char* name;
    std::size_t par; // the line of OrvaCase::par replaced
    const char* setting;
    const char* refusal; // the start of the error after file and line
};

class TimeGrid : public ::testing::TestWithParam<Grid> { };

// A step that would give more than ten million times, on the BIN or the TRA
// grid, is refused before the computation starts, naming the parameter at
// its line and the least step that would do.
TEST_P(TimeGrid, TooFineAStepIsRefusedAtOnce)
{
    const Grid& c = GetParam();
    OrvaCase study;
    make_channel(study);
    study.hydrograph("xx1", { { 0, 10 }, { 86400, 10 } });
    study.par[c.par] = c.setting;
    const OrvaRun run = study.run({ QStringLiteral("-r") }, 30000);
    ASSERT_FALSE(run.crashed) << "still running after 30 s";
    EXPECT_EQ(run.status, 1);
    const QString line = QString::number(c.par + 2); // after the comment line
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("ERROR: file 'case.PAR', line ") + line + QStringLiteral(": ") + QString::fromUtf8(c.refusal)))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(study.path("case.BIN")));
}

INSTANTIATE_TEST_SUITE_P(Steps, TimeGrid,
    ::testing::Values(Grid { "tra", 4, "timestep_tra 1e-10",
                          "the step timestep_tra 1e-10 s gives more than 10000000 time lines in the TRA file from "
                          "0 s to 86400 s: it must be at least 0.00864 s" },
        Grid { "bin", 3, "timestep_bin 1e-10",
            "the step timestep_bin 1e-10 s gives more than 10000000 output times from 0 s to 86400 s" },
        Grid { "default", 2, "timestep 1e-10", "the step timestep 1e-10 s gives more than 10000000 output times" },
        Grid { "day_in_milliseconds", 2, "timestep 0.001",
            "the step timestep 0.001 s gives more than 10000000 output times from 0 s to 86400 s: it must be at "
            "least 0.00864 s" }),
    [](const auto& info) { return std::string(info.param.name); });

// Near 1e15 s the doubles are 0.125 s apart: a TRA step of 0.05 s, well
// within the bound, must still move on from one time line to the next.
TEST(TimeGrid, StepBelowTheSpacingOfLateTimesEnds)
{
    OrvaCase study;
    make_channel(study);
    const double start = 999999999999960; // a whole number of minutes
    study.hydrograph("xx1", { { start, 10 }, { start + 3600, 10 } });
    study.par = { "init_time " + plain(start), "final_time " + plain(start + 3600), "timestep 300.0", "timestep_bin 0",
        "timestep_tra 0.05" };
    const OrvaRun run = study.run({ QStringLiteral("-r") }, 30000);
    ASSERT_FALSE(run.crashed) << "still running after 30 s";
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.times.size(), 13u) << run.tra.toStdString();
    EXPECT_EQ(bin.times.back(), start + 3600);
    // The TRA step is finer than the output step: one time line per output time.
    EXPECT_EQ(run.tra.count(QRegularExpression(QStringLiteral("^Time "), QRegularExpression::MultilineOption)), 13);
}

} // namespace
