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
    int fault_line; // the header line of the hydrograph refused
    const char* reason;
};

class Overflowing : public ::testing::TestWithParam<Overflow> { };

// A hydrograph beyond what the BIN file can hold (single precision, or the
// doubles once summed) is beyond any river first: the run is refused before
// it starts, naming the file and the hydrograph's line, and writes no results.
TEST_P(Overflowing, IsRefusedBeforeTheRun)
{
    const Overflow& c = GetParam();
    OrvaCase study;
    make_channel(study);
    for (const Rows& rows : c.hydrographs)
        study.hydrograph("xx1", rows);
    const OrvaRun run = study.run({ QStringLiteral("-r") }, 30000);
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("ERROR: file 'case.HYD', line %1: the hydrograph at node xx1: ")
                                       .arg(c.fault_line)
            + QString::fromUtf8(c.reason)))
        << run.err.toStdString();
    EXPECT_TRUE(run.tra.contains(QStringLiteral("Computation stopped")));
    EXPECT_FALSE(study.bin().ok && !study.bin().times.empty());
}

INSTANTIATE_TEST_SUITE_P(Discharges, Overflowing,
    ::testing::Values(
        Overflow { "beyond_single_precision", { { { 0, 10 }, { 3600, 10 }, { 7200, 1e300 } } }, 3,
            "the discharge 1e+300 m3/s is beyond the 1e8 m3/s a river carries" },
        Overflow { "infinite_sum", { { { 0, 1e308 } }, { { 0, 1e308 } } }, 3,
            "the discharge 1e+308 m3/s is beyond the 1e8 m3/s a river carries" }),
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

// Near 1e15 s the doubles are 0.125 s apart: a TRA step of 0.05 s would
// never move the clock on, nor would a 0.5 s time step near 1e16 s. Both are
// refused at their line before anything runs.
TEST(TimeGrid, AStepTheLateTimesCannotTellApartIsRefused)
{
    const struct {
        double start;
        std::string setting;
        int line;
    } cases[] = { { 999999999999960, "timestep_tra 0.05", 6 }, { 1e16, "timestep 0.5", 4 } };
    for (const auto& c : cases) {
        OrvaCase study;
        make_channel(study);
        study.hydrograph("xx1", { { c.start, 10 }, { c.start + 3600, 10 } });
        study.par = { "init_time " + plain(c.start), "final_time " + plain(c.start + 3600), "timestep 300.0",
            "timestep_bin 0", "timestep_tra 3600" };
        for (std::string& line : study.par)
            if (line.substr(0, line.find(' ')) == c.setting.substr(0, c.setting.find(' ')))
                line = c.setting;
        const OrvaRun run = study.run({ QStringLiteral("-r") }, 30000);
        ASSERT_FALSE(run.crashed) << "still running after 30 s";
        EXPECT_EQ(run.status, 1) << c.setting;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("ERROR: file 'case.PAR', line %1: the step ").arg(c.line)))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("is below what the times can tell apart"))) << run.err.toStdString();
    }
}

} // namespace
