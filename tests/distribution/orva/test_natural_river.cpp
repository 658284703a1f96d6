// The solver on a river nobody tuned it for: natural sections with
// floodplains, levees and survey noise, as surveyed or meshed by the bundled
// mesher, a tributary, two floods and a rating curve at the outlet, run at
// steps from seconds to a quarter of an hour from the solver's own steady
// state and from the application's rough generated one. Every run must end,
// keep its water, stay smooth and agree with the others on the flood.

#include "UnsteadyCase.h"
#include "support/NaturalRiver.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr double output_step = 900;

struct Geometry {
    const char* name;
    double spacing; // of the surveyed sections
    double mesh; // the mesher's step, 0 for the surveyed sections alone
};

struct Start {
    const char* name;
    bool generated; // the application's constant-discharge levels, else the solver's steady state
};

struct Outcome {
    double peak = 0, peak_time = 0; // at the outlet
    double volume_error = 0; // share of the inflow, from the results
    double zigzag = 0; // the largest step-to-step reversal, share of the section's peak
    double excess = 0; // of a reach's peak over the sum of the peaks upstream
    double tributary_low = 0; // lowest discharge at the tributary's end
};

ReachSpec spec(const natural::River::Reach& reach)
{
    ReachSpec r { reach.upstream, reach.downstream, {} };
    for (const natural::Section& s : reach.sections) {
        std::vector<Pt> points;
        for (const natural::Point& p : s.points)
            points.push_back({ p.x, p.y, p.z, p.name });
        r.sections.push_back({ s.kp, points, "" });
    }
    return r;
}

std::string read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Runs the river at one step, as surveyed or meshed, from one initial state.
Outcome run(const natural::River& river, const Geometry& geometry, const Start& start, double step)
{
    OrvaCase study;
    study.par = unsteady_par(step, output_step);
    if (!start.generated)
        study.par.push_back("init_internal p");
    for (std::size_t r = 0; r < river.reaches.size(); ++r) {
        study.add_reach(spec(river.reaches[r]));
        study.friction(static_cast<int>(r) + 1, 0, river.reaches[r].sections.back().kp, river.minor, river.medium);
    }
    study.hydrograph("up1", river.main_flood);
    study.hydrograph("up2", river.tributary_flood);
    study.rating("out", river.rating);
    if (start.generated)
        study.listed.push_back("INI case.INI");
    study.write_inputs();

    std::vector<std::vector<natural::Section>> sections;
    std::string ini = std::string(OrvaCase::comment) + "$ date en minutes :       0.00\n";
    const double discharges[] = { river.main_flood.front().second, river.tributary_flood.front().second,
        river.main_flood.front().second + river.tributary_flood.front().second };
    for (std::size_t r = 0; r < river.reaches.size(); ++r) {
        const QString st = study.path(format("net/Reach_%03zu.ST", r + 1));
        if (geometry.mesh > 0) {
            QProcess mesher;
            mesher.start(QStringLiteral(TAVELO_SOLVER_DIST "/zuvazadaDO"),
                { st, st + ".M", QString::number(geometry.mesh), "-1", "-1", "rg", "rd", "0", "3", "0" });
            EXPECT_TRUE(mesher.waitForFinished(60000) && mesher.exitCode() == 0) << mesher.readAllStandardError().toStdString();
            QFile::remove(st);
            QFile::rename(st + ".M", st);
        }
        sections.push_back(natural::read_st(read_all(st)));
        const std::vector<double> levels = natural::generated_levels(sections.back(), discharges[r]);
        for (std::size_t i = 0; i < levels.size(); ++i)
            ini += format("%zu %zu %10.5f %11.6f %9.2f\n", r + 1, i + 1, discharges[r], levels[i], sections.back()[i].kp);
    }
    if (start.generated) {
        QFile file(study.path("case.INI"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini.data(), static_cast<qint64>(ini.size()));
    }

    OrvaRun solved;
    const BinResult bin = run_ok(study, &solved);
    Outcome o;
    if (!bin.ok || bin.times.size() < 3 || bin.ranges.size() != 3)
        return o;
    const std::size_t times = bin.times.size();
    const int outlet = bin.ranges[2].second - 1;
    for (std::size_t t = 0; t < times; ++t)
        if (bin.q[t][outlet] > o.peak) {
            o.peak = bin.q[t][outlet];
            o.peak_time = bin.times[t];
        }
    o.tributary_low = HUGE_VAL;
    for (std::size_t t = 0; t < times; ++t)
        o.tributary_low = std::min(o.tributary_low, static_cast<double>(bin.q[t][bin.ranges[1].second - 1]));

    // A state not at rest settles in its first hours: smoothness counts after them.
    const double settled = start.generated ? 3 * 3600.0 : 0.0;
    const double upstream_peaks[] = { 420, 260, 680 };
    for (std::size_t r = 0; r < 3; ++r)
        for (int i = bin.ranges[r].first - 1; i < bin.ranges[r].second; ++i) {
            double peak = 0;
            for (std::size_t t = 0; t < times; ++t)
                peak = std::max(peak, std::fabs(static_cast<double>(bin.q[t][i])));
            o.excess = std::max(o.excess, peak / upstream_peaks[r] - 1);
            for (std::size_t t = 1; t + 1 < times; ++t) {
                if (bin.times[t] < settled)
                    continue;
                const double before = bin.q[t][i] - bin.q[t - 1][i], after = bin.q[t + 1][i] - bin.q[t][i];
                if (before * after < 0)
                    o.zigzag = std::max(o.zigzag, std::min(std::fabs(before), std::fabs(after)) / peak);
            }
        }

    // The water the floods brought, less what left at the outlet, against
    // what the reaches hold more, by the test's own areas.
    const auto storage = [&](std::size_t t) {
        double v = 0;
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t i = 0; i + 1 < sections[r].size(); ++i) {
                const int g = bin.ranges[r].first - 1 + static_cast<int>(i);
                v += 0.5
                    * (natural::wetted(sections[r][i], bin.z[t][g], river.minor, river.medium).area
                        + natural::wetted(sections[r][i + 1], bin.z[t][g + 1], river.minor, river.medium).area)
                    * std::fabs(sections[r][i + 1].kp - sections[r][i].kp);
            }
        return v;
    };
    const double inflow = volume_of(river.main_flood) + volume_of(river.tributary_flood);
    const double error = inflow - passed_volume(bin, outlet) - (storage(times - 1) - storage(0));
    o.volume_error = error / inflow;
    return o;
}

class NaturalRiver : public ::testing::TestWithParam<std::tuple<Geometry, Start>> { };

TEST_P(NaturalRiver, RunsAtEveryStepKeepingItsWaterAndAgreeing)
{
    const auto& [geometry, start] = GetParam();
    const natural::River river = natural::river(7, 0.5, geometry.spacing);
    std::vector<Outcome> outcomes;
    for (const double step : { 5.0, 60.0, 900.0 }) {
        const Outcome o = run(river, geometry, start, step);
        std::printf("%s, %s, step %4.0f s: outlet peak %.2f m3/s at %.2f h, volume error %.4f %%, zigzag %.2f %%, "
                    "excess %.2f %%, lowest tributary discharge %.2f m3/s\n",
            geometry.name, start.name, step, o.peak, o.peak_time / 3600, 100 * o.volume_error, 100 * o.zigzag,
            100 * o.excess, o.tributary_low);
        EXPECT_LT(std::fabs(o.volume_error), 1e-3) << step;
        EXPECT_LT(o.zigzag, 0.01) << step;
        EXPECT_LT(o.excess, 0.005) << step;
        EXPECT_GT(o.tributary_low, 0) << step;
        outcomes.push_back(o);
    }
    const auto [low, high] = std::minmax_element(
        outcomes.begin(), outcomes.end(), [](const Outcome& a, const Outcome& b) { return a.peak < b.peak; });
    EXPECT_LT(high->peak / low->peak - 1, 0.02);
    for (const Outcome& o : outcomes)
        EXPECT_LE(std::fabs(o.peak_time - outcomes.front().peak_time), output_step);
}

// The same river with its tributary dry when the run starts (every
// section's initial level below its bed) and a flood from nothing down it:
// the front runs down the tributary's natural sections onto the confluence
// while the main river flows. At a step of a minute and of five, the run
// ends, the tributary's flood reaches the confluence attenuated but whole
// enough (above half its peak, never above it, and once there it never
// flows back), the water is kept (the
// solver's balance within 0.1 % of the inflow, the test's own within
// 0.2 %), and the outlet's peak agrees within 2 % between the two steps.
TEST(DryTributary, WetsWithItsFloodAndJoinsTheRiver)
{
    const natural::River river = natural::river(7, 0.5, 100);
    const auto tributary_flood = natural::flood(0, 260, 16 * 3600.0, river.duration);
    std::vector<double> peaks;
    for (const double step : { 60.0, 300.0 }) {
        OrvaCase study;
        study.par = unsteady_par(step, output_step);
        std::string ini = std::string(OrvaCase::comment) + "$ date en minutes :       0.00\n";
        const double discharges[] = { river.main_flood.front().second, 0, river.main_flood.front().second };
        for (std::size_t r = 0; r < river.reaches.size(); ++r) {
            study.add_reach(spec(river.reaches[r]));
            study.friction(static_cast<int>(r) + 1, 0, river.reaches[r].sections.back().kp, river.minor, river.medium);
            const std::vector<natural::Section>& sections = river.reaches[r].sections;
            const std::vector<double> levels = natural::generated_levels(sections, std::max(discharges[r], 1.0));
            for (std::size_t i = 0; i < sections.size(); ++i)
                ini += format("%zu %zu %10.5f %11.6f %9.2f\n", r + 1, i + 1, discharges[r],
                    r == 1 ? natural::bed(sections[i]) - 1 : levels[i], sections[i].kp);
        }
        study.hydrograph("up1", river.main_flood);
        study.hydrograph("up2", tributary_flood);
        study.rating("out", river.rating);
        study.files["case.INI"] = ini;
        study.listed.push_back("INI case.INI");
        OrvaRun solved;
        const BinResult bin = run_ok(study, &solved);
        ASSERT_TRUE(bin.ok && bin.ranges.size() == 3);
        ASSERT_EQ(bin.times.back(), river.duration);
        EXPECT_TRUE(solved.tra.contains(QStringLiteral("across a front by the explicit scheme")));
        const std::size_t times = bin.times.size();
        const int outlet = bin.ranges[2].second - 1, joining = bin.ranges[1].second - 1;
        // Before its flood arrives, the river's rising level backs into the
        // tributary's dry mouth: a reverse flow the levels drive.
        double outlet_peak = 0, tributary_peak = 0, tributary_low = HUGE_VAL;
        for (std::size_t t = 0; t < times; ++t) {
            outlet_peak = std::max(outlet_peak, static_cast<double>(bin.q[t][outlet]));
            tributary_peak = std::max(tributary_peak, static_cast<double>(bin.q[t][joining]));
            if (tributary_peak > 0.1 * 260)
                tributary_low = std::min(tributary_low, static_cast<double>(bin.q[t][joining]));
        }
        const auto storage = [&](std::size_t t) {
            double v = 0;
            for (std::size_t r = 0; r < 3; ++r) {
                const std::vector<natural::Section>& sections = river.reaches[r].sections;
                for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
                    const int g = bin.ranges[r].first - 1 + static_cast<int>(i);
                    v += 0.5
                        * (natural::wetted(sections[i], bin.z[t][g], river.minor, river.medium).area
                            + natural::wetted(sections[i + 1], bin.z[t][g + 1], river.minor, river.medium).area)
                        * std::fabs(sections[i + 1].kp - sections[i].kp);
                }
            }
            return v;
        };
        const double inflow = volume_of(river.main_flood) + volume_of(tributary_flood);
        const double error = (inflow - passed_volume(bin, outlet) - (storage(times - 1) - storage(0))) / inflow;
        const QRegularExpressionMatch balance
            = QRegularExpression(QStringLiteral("Volume balance of the network: .*\\((-?[0-9.]+) % of the inflow\\)"))
                  .match(solved.tra);
        ASSERT_TRUE(balance.hasMatch()) << solved.tra.toStdString();
        std::printf("dry tributary, step %3.0f s: outlet peak %.2f m3/s, tributary peak %.2f m3/s, lowest once it came %.2f m3/s, "
                    "volume error %.4f %% (the solver's %s %%)\n",
            step, outlet_peak, tributary_peak, tributary_low, 100 * error, balance.captured(1).toUtf8().constData());
        EXPECT_LT(std::fabs(balance.captured(1).toDouble()), 0.1);
        EXPECT_LT(std::fabs(error), 2e-3);
        EXPECT_GT(tributary_peak, 0.5 * 260);
        EXPECT_LT(tributary_peak, 260 * 1.005);
        EXPECT_GT(tributary_low, -0.01 * 260);
        peaks.push_back(outlet_peak);
    }
    EXPECT_LT(std::fabs(peaks[1] / peaks[0] - 1), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Rivers, NaturalRiver,
    ::testing::Combine(::testing::Values(Geometry { "surveyed", 100, 0 }, Geometry { "meshed", 200, 50 }),
        ::testing::Values(Start { "its_own_steady_state", false }, Start { "generated_state", true })),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_from_" + std::get<1>(info.param).name;
    });

} // namespace
