#include "support/OrvaExportStudies.h"
#include "support/PrismaticChannel.h"
#include "support/RunTavelo.h"

#include "core/scripts/ScriptRun.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace orva_studies;

// A study built with the model classes and saved, solved by the "run" script
// with the configured default solver and read back by the "results" script:
// the values in the CSV files must be the hydraulics of the channel, judged
// by the test's own normal-depth and backwater computations.

namespace {

constexpr double slope = 0.001;
constexpr double minor = 30;
constexpr double medium = 15;
constexpr double spacing = 100;
const Channel trapezoid { 5, 1.5, 0, 0, 6 };

struct Sample {
    double time, z, q;
};
struct CrossSection {
    double kp;
    std::vector<Sample> samples;
};
using ReachResults = std::vector<CrossSection>;

QStringList csv_rows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList rows = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// The cross-sections of "reach_<name>.csv" with the samples of their own files.
ReachResults read_reach(const QString& dir, const QString& name)
{
    ReachResults reach;
    const QStringList rows = csv_rows(dir + QStringLiteral("/reach_") + name + QStringLiteral(".csv"));
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList fields = rows[i].split(QLatin1Char(','));
        CrossSection section { fields.value(1).toDouble(), {} };
        // The data file is named relative to the export folder.
        const QStringList samples = csv_rows(dir + QLatin1Char('/') + fields.value(2));
        for (int j = 1; j < samples.size(); ++j) {
            const QStringList v = samples[j].split(QLatin1Char(','));
            section.samples.push_back({ v.value(0).toDouble(), v.value(1).toDouble(), v.value(2).toDouble() });
        }
        reach.push_back(section);
    }
    return reach;
}

class RunAndResults : public ::testing::Test {
protected:
    RunAndResults()
        : study(Study::new_(QString::fromUtf8("Rivière d'été"), QString()))
        , b { *study }
    {
        strickler = b.strickler(minor, medium);
        auto parameters = study->river()->get_params(QStringLiteral("orva8"));
        parameters->set_value(QStringLiteral("all_init_time"), QStringLiteral("000:00:00:00"));
        parameters->set_value(QStringLiteral("all_final_time"), QStringLiteral("000:01:00:00"));
        parameters->set_value(QStringLiteral("all_timestep"), QStringLiteral("900.0"));
    }

    // A trapezoidal reach of `length` metres, its KPs running from `kp0` in
    // the given direction, its bed falling from `z0`, with cross-sections
    // every 100 m and one friction zone.
    RiverReachPtr reach(qint64 id, const char* name, const RiverNodePtr& from, const RiverNodePtr& to, double length,
        double z0, double kp0 = 0, double direction = 1)
    {
        const auto reach = b.reach(id, name, from, to);
        for (double s = 0; s <= length + 1e-9; s += spacing) {
            std::vector<Builder::P> points;
            for (const Channel::Point& p : trapezoid.points(z0 - slope * s, true))
                points.push_back({ p.station, -s, p.z, p.name });
            b.profile(reach, next_profile++, "", kp0 + direction * s, points);
        }
        b.zone(reach, std::make_pair(kp0, kp0 + direction * length), strickler, strickler);
        return reach;
    }
    void inflow(const RiverNodePtr& node, double discharge, std::optional<double> at_end = std::nullopt)
    {
        b.condition(
            "liquid", "TD", conditions++, node, { { t(0), discharge }, { t(3600), at_end.value_or(discharge) } });
    }
    void level(const RiverNodePtr& node, double z)
    {
        b.condition("liquid", "TZ", conditions++, node, { { t(0), z }, { t(3600), z } });
    }

    // Saves the study, runs and reads it through the program; results by
    // reach name. The names of the study and of its folder carry blanks,
    // accents and apostrophes, as our users' do.
    std::map<QString, ReachResults> solve(const QStringList& reaches)
    {
        const QString file = dir.filePath(QString::fromUtf8("mes études/l'été.tavelo"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        study->set_filename(file);
        EXPECT_TRUE(study->save());
        const TaveloRun run = run_tavelo(home.path(), { QStringLiteral("run"), QStringLiteral("default-orva"), file });
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        const QString out = dir.filePath(QStringLiteral("csv"));
        const TaveloRun results
            = run_tavelo(home.path(), { QStringLiteral("results"), QStringLiteral("default-orva"), file, out });
        EXPECT_EQ(results.status, 0) << results.err.toStdString();
        std::map<QString, ReachResults> values;
        for (const QString& name : reaches)
            values[name] = read_reach(out, name);
        return values;
    }

    // Every cross-section at every time 0, 900, ..., 3600 s, carrying `discharge`.
    static void expect_steady(const ReachResults& reach, std::size_t sections, double discharge)
    {
        ASSERT_EQ(reach.size(), sections);
        for (const CrossSection& s : reach) {
            ASSERT_EQ(s.samples.size(), 5u) << "KP " << s.kp;
            for (std::size_t i = 0; i < s.samples.size(); ++i) {
                EXPECT_EQ(s.samples[i].time, 900.0 * i);
                EXPECT_EQ(s.samples[i].q, discharge) << "KP " << s.kp;
                EXPECT_EQ(s.samples[i].z, s.samples[0].z) << "KP " << s.kp;
            }
        }
    }

    QTemporaryDir home;
    QTemporaryDir dir;
    std::unique_ptr<Study> study;
    Builder b;
    StricklersPtr strickler;
    qint64 next_profile = 1;
    qint64 conditions = 0;
};

enum class Downstream { level, rating_curve, none };
struct UniformCase {
    const char* name;
    Downstream downstream;
};
class UniformFlow : public RunAndResults, public ::testing::WithParamInterface<UniformCase> { };

// Whichever way the downstream end is held at the normal depth (a level
// series, the channel's rating curve, or no condition, when the solver takes
// the normal depth itself), every section is at the normal depth.
TEST_P(UniformFlow, EverySectionAtNormalDepth)
{
    const double length = 3000, discharge = 30, outlet_bed = 100 - slope * length;
    const double yn = normal_depth(trapezoid, discharge, minor, medium, slope);
    const auto up = b.node(1, "Up");
    const auto down = b.node(2, "Down");
    reach(0, "Channel", up, down, length, 100);
    inflow(up, discharge);
    if (GetParam().downstream == Downstream::level)
        level(down, outlet_bed + yn);
    if (GetParam().downstream == Downstream::rating_curve) {
        auto curve = b.condition("liquid", "ZD", conditions++, down, {});
        for (double y = 0.05; y < 5; y += 0.05)
            curve->insert(curve->len(), { outlet_bed + y, trapezoid.conveyance(y, minor, medium) * std::sqrt(slope) });
    }

    const ReachResults channel = solve({ QStringLiteral("Channel") })[QStringLiteral("Channel")];
    expect_steady(channel, 31, discharge);
    for (const CrossSection& s : channel)
        EXPECT_NEAR(s.samples[0].z - (100 - slope * s.kp), yn, 0.001) << "KP " << s.kp;
}

INSTANTIATE_TEST_SUITE_P(DownstreamConditions, UniformFlow,
    ::testing::Values(UniformCase { "level", Downstream::level },
        UniformCase { "rating_curve", Downstream::rating_curve }, UniformCase { "none", Downstream::none }),
    [](const auto& info) { return std::string(info.param.name); });

// A downstream level 2 m above normal depth raises an M1 curve: above normal
// depth everywhere, falling towards it upstream, as a 1 m step integration.
TEST_F(RunAndResults, RaisedDownstreamLevelGivesABackwaterCurve)
{
    const double length = 5000, discharge = 30;
    const double yn = normal_depth(trapezoid, discharge, minor, medium, slope);
    const double y0 = yn + 2;
    const auto up = b.node(1, "Up");
    const auto down = b.node(2, "Down");
    reach(0, "Channel", up, down, length, 100);
    inflow(up, discharge);
    level(down, 100 - slope * length + y0);

    const ReachResults channel = solve({ QStringLiteral("Channel") })[QStringLiteral("Channel")];
    expect_steady(channel, 51, discharge);
    std::vector<double> distances;
    for (auto s = channel.rbegin(); s != channel.rend(); ++s)
        distances.push_back(length - s->kp);
    const std::vector<double> expected = backwater_depths(trapezoid, discharge, minor, medium, slope, y0, distances);
    double downstream_depth = 1e9;
    for (std::size_t j = 0; j < distances.size(); ++j) {
        const CrossSection& s = channel[channel.size() - 1 - j];
        const double depth = s.samples[0].z - (100 - slope * s.kp);
        EXPECT_NEAR(depth, expected[j], 0.01) << distances[j] << " m upstream";
        EXPECT_GT(depth, yn) << distances[j] << " m upstream";
        EXPECT_LT(depth, downstream_depth) << distances[j] << " m upstream";
        downstream_depth = depth;
    }
    EXPECT_NEAR(downstream_depth, yn, 0.1);
}

// Two reaches meet: the downstream reach carries the sum of their
// discharges at the normal depth of that sum, and the three levels meet.
TEST_F(RunAndResults, ConfluenceAddsTheDischarges)
{
    const double length = 2000, left = 20, right = 10;
    const double yn = normal_depth(trapezoid, left + right, minor, medium, slope);
    const auto left_up = b.node(1, "Left up");
    const auto right_up = b.node(2, "Right up");
    const auto junction = b.node(3, "Junction");
    const auto down = b.node(4, "Down");
    reach(0, "Left", left_up, junction, length, 100 + slope * length);
    reach(1, "Right", right_up, junction, length, 100 + slope * length);
    reach(2, "Down", junction, down, length, 100);
    inflow(left_up, left);
    inflow(right_up, right);
    level(down, 100 - slope * length + yn);

    auto values = solve({ QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Down") });
    const ReachResults& l = values[QStringLiteral("Left")];
    const ReachResults& r = values[QStringLiteral("Right")];
    const ReachResults& d = values[QStringLiteral("Down")];
    expect_steady(l, 21, left);
    expect_steady(r, 21, right);
    expect_steady(d, 21, left + right);
    for (const CrossSection& s : d)
        EXPECT_NEAR(s.samples[0].z - (100 - slope * s.kp), yn, 0.001) << "KP " << s.kp;
    EXPECT_NEAR(l.back().samples[0].z, d.front().samples[0].z, 0.001);
    EXPECT_NEAR(r.back().samples[0].z, d.front().samples[0].z, 0.001);
    // Upstream of the junction each branch tends to the normal depth of its own discharge.
    for (const auto& [branch, q] : { std::pair { &l, left }, std::pair { &r, right } }) {
        const CrossSection& top = branch->front();
        EXPECT_NEAR(top.samples[0].z - (100 + slope * (length - top.kp)),
            normal_depth(trapezoid, q, minor, medium, slope), 0.05)
            << q;
    }
}

// A lateral inflow between two KPs of a reach whose KPs fall downstream,
// while the inflow and the lateral inflow rise over the hour (minutes in
// one input file, seconds in the other): at every time the discharge grows
// linearly across the interval, and below it the reach is at the normal
// depth of the whole flow, the solver's own downstream condition. The
// solver runs quasi-steady, as the study's command-line arguments ask.
TEST_F(RunAndResults, LateralInflowAddsAlongItsInterval)
{
    study->river()
        ->get_params(QStringLiteral("orva8"))
        ->set_value(QStringLiteral("all_command_line_arguments"), QStringLiteral("--steady"));
    const double top = 13000, length = 3000;
    const auto up = b.node(1, "Up");
    const auto down = b.node(2, "Down");
    const auto channel = reach(0, "Channel", up, down, length, 100, top, -1);
    inflow(up, 20, 40);
    b.lateral("liquid", "LC", 0, channel, std::make_pair(12000.0, 11000.0), { { t(0), 0.0 }, { t(3600), 6.0 } });

    const ReachResults values = solve({ QStringLiteral("Channel") })[QStringLiteral("Channel")];
    ASSERT_EQ(values.size(), 31u);
    for (const CrossSection& s : values) {
        ASSERT_EQ(s.samples.size(), 5u) << "KP " << s.kp;
        const double from_top = top - s.kp;
        const double share = std::clamp((from_top - 1000) / 1000, 0.0, 1.0);
        for (const Sample& v : s.samples) {
            const double inflow = 20 + 20 * v.time / 3600, lateral = 6 * v.time / 3600;
            EXPECT_NEAR(v.q, inflow + share * lateral, 1e-4) << "KP " << s.kp << " at " << v.time << " s";
            if (share == 1.0) {
                EXPECT_NEAR(v.z - (100 - slope * from_top),
                    normal_depth(trapezoid, inflow + lateral, minor, medium, slope), 0.001)
                    << "KP " << s.kp << " at " << v.time << " s";
            }
        }
    }
    EXPECT_EQ(values.back().samples.back().q, 46.0);
}

struct Refusal {
    const char* name;
    double discharge;
    const char* tra_step;
    const char* reason; // in the solver's output
};
class SolverRefusal : public RunAndResults, public ::testing::WithParamInterface<Refusal> { };

// A discharge no river carries and a TRA step too fine to ever end
// stop the solver with its reason: the run fails with the solver-step status,
// in good time.
TEST_P(SolverRefusal, FailsTheSolverStep)
{
    const Refusal& c = GetParam();
    const auto up = b.node(1, "Up");
    const auto down = b.node(2, "Down");
    reach(0, "Channel", up, down, 1000, 100);
    inflow(up, c.discharge);
    study->river()
        ->get_params(QStringLiteral("orva8"))
        ->set_value(QStringLiteral("orva_timestep_tra"), QString::fromUtf8(c.tra_step));
    const QString file = dir.filePath(QStringLiteral("refused.tavelo"));
    study->set_filename(file);
    ASSERT_TRUE(study->save());
    const TaveloRun run = run_tavelo(home.path(), { QStringLiteral("run"), QStringLiteral("default-orva"), file });
    EXPECT_EQ(run.status, int(ScriptRun::STEP_FAILED)) << run.err.toStdString();
    EXPECT_TRUE(strip_ansi(run.out + run.err).contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Solver, SolverRefusal,
    ::testing::Values(Refusal { "huge_discharge", 1e300, "3600",
                          "the hydrograph at node xx1: the discharge 1e+300 m3/s is beyond the 1e8 m3/s a river carries" },
        Refusal { "tra_step", 30, "1e-10", "the step timestep_tra 1e-10 s gives more than 10000000 time lines" }),
    [](const auto& info) { return std::string(info.param.name); });

}
