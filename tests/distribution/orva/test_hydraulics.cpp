#include "Channel.h"
#include "UnsteadyCase.h"
#include "support/NaturalRiver.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr double slope = 0.001;
constexpr double strickler = 30;

struct UniformCase {
    const char* name;
    Channel channel;
    bool banks;
    double discharge;
    bool level_given; // the downstream level comes from a LIM series, else the solver finds it
};

class UniformFlow : public ::testing::TestWithParam<UniformCase> { };

// In a long prismatic channel whose downstream level is the normal depth,
// every section is at the normal depth.
TEST_P(UniformFlow, EverySectionAtNormalDepth)
{
    const UniformCase& c = GetParam();
    const double yn = normal_depth(c.channel, c.discharge, strickler, 10, slope);
    OrvaCase study;
    const ReachSpec reach = prismatic(c.channel, 5000, 100, slope, c.banks);
    study.add_reach(reach);
    study.friction(1, 0, 5000, strickler, 10);
    study.hydrograph("xx1", { { 0, c.discharge }, { 3600, c.discharge } });
    if (c.level_given)
        study.level("xx2", { { 0, 100 - slope * 5000 + yn } });
    const OrvaRun run = study.run();
    ASSERT_FALSE(run.crashed);
    ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.sections, 51);
    for (std::size_t t = 0; t < bin.times.size(); ++t)
        for (int i = 0; i < bin.sections; ++i) {
            const double bed = 100 - slope * reach.sections[i].kp;
            EXPECT_NEAR(bin.z[t][i] - bed, yn, 0.001) << c.name << " section " << i;
            EXPECT_EQ(bin.q[t][i], static_cast<float>(c.discharge));
        }
}

INSTANTIATE_TEST_SUITE_P(PrismaticChannels, UniformFlow,
    ::testing::Values(UniformCase { "rectangle_small", { 10, 0 }, false, 2.0, false },
        UniformCase { "rectangle", { 10, 0 }, false, 20.0, false },
        UniformCase { "rectangle_flood", { 10, 0 }, false, 150.0, false },
        UniformCase { "rectangle_lim", { 10, 0 }, false, 20.0, true },
        UniformCase { "trapezoid", { 5, 1.5 }, true, 30.0, false },
        UniformCase { "trapezoid_flood", { 5, 1.5 }, true, 250.0, false },
        UniformCase { "trapezoid_lim", { 5, 1.5 }, true, 30.0, true }),
    [](const auto& info) { return std::string(info.param.name); });

// Above its banks a compound channel carries its overbank flow with the medium
// coefficient: the normal depth is that of the divided-channel conveyance.
TEST(CompoundChannel, OverbanksUseTheMediumCoefficient)
{
    Channel channel;
    channel.b = 8;
    channel.bank = 2;
    channel.overbank = 40;
    for (double discharge : { 20.0, 120.0 }) {
        const double yn = normal_depth(channel, discharge, 30, 12, slope);
        OrvaCase study;
        study.add_reach(prismatic(channel, 3000, 100, slope, true));
        study.friction(1, 0, 3000, 30, 12);
        study.hydrograph("xx1", { { 0, discharge } });
        const OrvaRun run = study.run();
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const BinResult bin = study.bin();
        ASSERT_TRUE(bin.ok);
        for (int i = 0; i < bin.sections; ++i)
            EXPECT_NEAR(bin.z[0][i] - (100 - slope * 100 * i), yn, 0.001) << discharge << " section " << i;
        if (discharge > 100) {
            EXPECT_GT(yn, channel.bank); // the case really floods the overbanks
        }
    }
}

// The RUG file gives KPs to the millimetre, the ST file to the micrometre: a
// zone drawn to the last section's KP still covers it once rounded, and one
// that ends 2 mm short of it does not.
TEST(FrictionZones, CoverTheSectionsTheyWereDrawnToOnceRounded)
{
    const struct {
        double zone_end;
        bool covered;
    } cases[] = { { 1000.0004, true }, { 999.998, false } };
    for (const auto& c : cases) {
        OrvaCase study;
        ReachSpec reach = prismatic({ 10, 0 }, 1000, 100, slope, false);
        reach.sections.back().kp = 1000.0004;
        study.add_reach(reach);
        study.friction(1, 0, c.zone_end, strickler, 10);
        study.hydrograph("xx1", { { 0, 20.0 } });
        const OrvaRun run = study.run();
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.tra.contains(QStringLiteral("no friction zone covers")), !c.covered) << c.zone_end;
    }
}

// Points of a section closer than a millimetre are one point (a mesher's
// or a survey's near-duplicate), and a flat bench in the main channel, whose
// perimeter wets all at once, never makes the conveyance fall: natural
// sections with every point doubled 0.4 mm away give the levels they give
// alone, and the normal depth below a bench is the only one.
TEST(SectionTables, NearDuplicatesAndFlatBenchesChangeNothing)
{
    const natural::River river = natural::river(3, 0.25);
    const natural::River::Reach& reach = river.reaches[2];
    std::vector<std::vector<float>> levels;
    for (const bool doubled : { false, true }) {
        ReachSpec spec { "xx1", "xx2", {} };
        for (const natural::Section& s : reach.sections) {
            std::vector<Pt> points;
            for (const natural::Point& p : s.points) {
                points.push_back({ p.x, p.y, p.z, p.name });
                if (doubled)
                    points.push_back({ p.x + 0.0004, p.y, p.z, "" });
            }
            spec.sections.push_back({ s.kp, points, "" });
        }
        OrvaCase study;
        study.add_reach(spec);
        study.friction(1, 0, reach.sections.back().kp, river.minor, river.medium);
        study.hydrograph("xx1", { { 0, 80 }, { 3600, 400 } });
        study.par = unsteady_par(300, 600);
        const BinResult bin = run_ok(study);
        levels.push_back(bin.z.back());
    }
    ASSERT_EQ(levels[0].size(), levels[1].size());
    for (std::size_t i = 0; i < levels[0].size(); ++i)
        EXPECT_NEAR(levels[0][i], levels[1][i], 1e-3) << "section " << i;

    // A slot 2 m deep beside a bench 30 m wide: just above the bench the
    // wetted perimeter has grown by 30 m and the conveyance falls to less
    // than half. Below the bench, a discharge the slot carries has its one
    // normal depth there, not a second one just above the bench where the
    // conveyance fell back to it.
    ReachSpec bench { "xx1", "xx2", {} };
    natural::Section outlet;
    for (int i = 0; i <= 20; ++i) {
        const double kp = 100.0 * i, bed = 100 - slope * kp;
        const std::vector<natural::Point> points = { { 0, kp, bed + 6, "rg" }, { 0.5, kp, bed + 2, "" },
            { 30, kp, bed + 2, "" }, { 31, kp, bed, "" }, { 36, kp, bed, "" }, { 37, kp, bed + 6, "rd" } };
        std::vector<Pt> pts;
        for (const natural::Point& p : points)
            pts.push_back({ p.x, p.y, p.z, p.name });
        bench.sections.push_back({ kp, pts, "" });
        outlet = { kp, points };
    }
    const Rows discharges = { { 0, 5 }, { 600, 8 }, { 1200, 10 } };
    OrvaCase study;
    study.add_reach(bench);
    study.friction(1, 0, 2000, strickler, strickler);
    study.hydrograph("xx1", discharges);
    study.par = unsteady_par(300, 600);
    const OrvaRun run = study.run(steady_arguments());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.times.size(), discharges.size());
    const double bed = 100 - slope * 2000;
    for (std::size_t t = 0; t < discharges.size(); ++t) {
        const double q = discharges[t].second;
        const double normal = bisect(bed + 1e-6, bed + 2, [&](double z) {
            return natural::wetted(outlet, z, strickler, strickler).conveyance * std::sqrt(slope) - q;
        });
        EXPECT_NEAR(bin.z[t].back(), normal, 0.005) << q << " m3/s";
        EXPECT_LT(bin.z[t].back(), bed + 2) << q << " m3/s";
    }
}

// Sections derived from a terrain model hold tens of thousands of points:
// two of 99,999 (a noisy valley 100 m wide, its banks named) run in 0.15 s
// in the release build and about 2 s under the sanitizers of a loaded test
// run; built in the square of their points, as they once were, they took
// minutes. The bound tells the two apart on any machine. The outlet's
// normal depth is the one the test finds by its own reckoning of the same
// points.
TEST(SectionTables, DenseSectionsAreBuiltInTime)
{
    constexpr int count = 99999; // the most an ST header's six-wide count holds
    constexpr double discharge = 60, dense_strickler = 25;
    ReachSpec dense { "xx1", "xx2", {} };
    natural::Section outlet;
    for (const double kp : { 0.0, 500.0 }) {
        const double bed = 100 - slope * kp;
        std::vector<natural::Point> points;
        for (int i = 0; i < count; ++i) {
            const double x = 100.0 * i / (count - 1), u = (x - 50) / 50;
            points.push_back({ x, kp, bed + 5 * u * u + 0.02 * std::sin(37 * x),
                i == 1000 ? "rg" : i == count - 1001 ? "rd" : "" });
        }
        std::vector<Pt> pts;
        for (const natural::Point& p : points)
            pts.push_back({ p.x, p.y, p.z, p.name });
        dense.sections.push_back({ kp, pts, "" });
        outlet = { kp, points };
    }
    OrvaCase study;
    study.add_reach(dense);
    study.friction(1, 0, 500, dense_strickler, dense_strickler);
    study.hydrograph("xx1", { { 0, discharge } });
    QElapsedTimer clock;
    clock.start();
    const OrvaRun run = study.run(steady_arguments());
    const double seconds = clock.elapsed() / 1000.0;
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    std::cout << "two sections of " << count << " points: run in " << seconds << " s\n";
    EXPECT_LT(seconds, 20.0);
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    double bed = HUGE_VAL;
    for (const natural::Point& p : outlet.points)
        bed = std::min(bed, p.z);
    const double normal = bisect(bed + 1e-3, bed + 5, [&](double z) {
        return natural::wetted(outlet, z, dense_strickler, dense_strickler).conveyance * std::sqrt(slope) - discharge;
    });
    EXPECT_NEAR(bin.z.back().back(), normal, 0.002);
}

struct BackwaterCase {
    const char* name;
    Channel channel;
    double discharge;
    double medium; // overbank coefficient, used by the compound channel only
    double rise; // downstream level above normal depth
};

class Backwater : public ::testing::TestWithParam<BackwaterCase> { };

// A downstream level above the normal depth raises an M1 curve that fades
// upstream; the standard-step profile matches a 1 m step RK4 integration of
// the energy equation within 1 cm everywhere, also in a compound channel
// whose energy coefficient changes with the level.
TEST_P(Backwater, M1CurveMatchesFineIntegration)
{
    const BackwaterCase& c = GetParam();
    const double length = 8000;
    const double yn = normal_depth(c.channel, c.discharge, strickler, c.medium, slope);
    const double y0 = yn + c.rise;
    OrvaCase study;
    const ReachSpec reach = prismatic(c.channel, length, 50, slope, false);
    study.add_reach(reach);
    study.friction(1, 0, length, strickler, c.medium);
    study.hydrograph("xx1", { { 0, c.discharge } });
    study.level("xx2", { { 0, 100 - slope * length + y0 } });
    const OrvaRun run = study.run(steady_arguments());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);

    std::vector<double> distances;
    for (auto it = reach.sections.rbegin(); it != reach.sections.rend(); ++it)
        distances.push_back(length - it->kp);
    const std::vector<double> depths
        = backwater_depths(c.channel, c.discharge, strickler, c.medium, slope, y0, distances);
    const int n = bin.sections;
    for (int j = 0; j < n; ++j) {
        const int i = n - 1 - j;
        const double bed = 100 - slope * reach.sections[i].kp;
        EXPECT_NEAR(bin.z[0][i] - bed, depths[j], 0.01) << c.name << " at " << distances[j] << " m upstream";
    }
    // The curve must really be an M1: well above normal depth downstream, close to it far upstream.
    EXPECT_GT(depths.back() - yn, 0.0);
    EXPECT_LT(depths.back() - yn, 1.0);
}

INSTANTIATE_TEST_SUITE_P(PrismaticChannels, Backwater,
    ::testing::Values(BackwaterCase { "rectangle", { 10, 0 }, 20.0, 30, 2 },
        BackwaterCase { "trapezoid", { 5, 1.5 }, 30.0, 30, 2 },
        BackwaterCase { "compound", { 8, 0, 2, 40 }, 60.0, 12, 1.5 }),
    [](const auto& info) { return std::string(info.param.name); });

// A steep channel carries supercritical normal flow: a low downstream level
// cannot hold, every level is raised to the critical depth and the log says so.
TEST(CriticalDepth, LevelsNeverFallBelowCriticalDepth)
{
    const Channel channel { 10, 0 };
    const double steep = 0.02;
    const double discharge = 40;
    const double yc = critical_depth(channel, discharge);
    ASSERT_LT(normal_depth(channel, discharge, strickler, strickler, steep), yc);
    OrvaCase study;
    study.add_reach(prismatic(channel, 1000, 100, steep, false));
    study.friction(1, 0, 1000, strickler, strickler);
    study.hydrograph("xx1", { { 0, discharge } });
    study.level("xx2", { { 0, 100 - steep * 1000 + 0.1 } });
    const OrvaRun run = study.run();
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    for (int i = 0; i < bin.sections; ++i)
        EXPECT_NEAR(bin.z[0][i] - (100 - steep * 100 * i), yc, 0.001) << "section " << i;
    EXPECT_TRUE(run.tra.contains(QStringLiteral("critical"))) << run.tra.toStdString();
}

// A rating curve at the outlet gives the downstream level for the discharge
// of the same time in the quasi-steady mode.
TEST(RatingCurve, DownstreamLevelFollowsTheCurve)
{
    const Channel channel { 10, 0 };
    OrvaCase study;
    study.add_reach(prismatic(channel, 1000, 100, slope, false));
    study.friction(1, 0, 1000, strickler, strickler);
    study.hydrograph("xx1", { { 0, 10 }, { 3600, 30 } });
    // Rows (level, discharge): the bed at the outlet is 99 m.
    study.rating("xx2", { { 99.0, 0 }, { 100.5, 10 }, { 102.5, 50 } });
    const OrvaRun run = study.run(steady_arguments());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const BinResult bin = study.bin();
    ASSERT_TRUE(bin.ok);
    ASSERT_EQ(bin.times.size(), 13u);
    const int last = bin.sections - 1;
    EXPECT_NEAR(bin.z.front()[last], 100.5, 1e-4);
    EXPECT_NEAR(bin.z.back()[last], 100.5 + 2.0 * 20 / 40, 1e-4);
}

// The console carries the TRA lines and, between them, one progress line per
// output time here; the TRA file holds no progress line.
TEST(Console, ProgressLinesAtEachOutputTimeAndNowhereElse)
{
    OrvaCase study;
    study.add_reach(prismatic(Channel { 10, 0 }, 1000, 100, slope, false));
    study.friction(1, 0, 1000, strickler, strickler);
    study.hydrograph("xx1", { { 0, 10 }, { 3600, 30 } });
    const OrvaRun run = study.run();
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList progress, others;
    for (const QString& line : run.out.split(QLatin1Char('\n')))
        (line.startsWith(QLatin1String("progress: ")) ? progress : others) << line;
    ASSERT_EQ(progress.size(), 13);
    EXPECT_EQ(progress.front(), QStringLiteral("progress: 0.000 / 3600.000"));
    EXPECT_EQ(progress[1], QStringLiteral("progress: 300.000 / 3600.000"));
    EXPECT_EQ(progress.back(), QStringLiteral("progress: 3600.000 / 3600.000"));
    EXPECT_FALSE(run.tra.contains(QLatin1String("progress")));
    EXPECT_EQ(others.join(QLatin1Char('\n')), run.tra);
}

} // namespace
