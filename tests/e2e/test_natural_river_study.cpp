#include "support/NaturalRiver.h"
#include "support/OrvaExportStudies.h"
#include "support/RunTavelo.h"

#include "core/meshing/MeshingWithOrvaZuvazadaDO.h"
#include "core/results/Results.h"
#include "core/scripts/ScriptRun.h"
#include "core/solver/Orva8.h"
#include "core/tools/TimeTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>

using namespace orva_studies;

// A new user's day on a river nobody tuned the solver for: the surveyed
// natural sections of a main river and its tributary typed into the model,
// meshed by the bundled mesher as the geometry window does, initial
// conditions from the generator, then the study run by the "run" script at
// a short and a long step from those conditions and once from the solver's
// own initial state. However it started and whatever its step, the solver
// must carry the same flood to the outlet.

namespace {

constexpr double mesh_step = 50;

struct Setting {
    const char* name;
    const char* timestep;
    bool internal_start;
};

// Every run with the defaults but these.
const Setting settings[] = {
    { "short step, generated state", "10.0", false },
    { "long step, generated state", "600.0", false },
    { "solver's own state", "300.0", true },
};

struct Outcome {
    double peak = 0, peak_time = 0; // at the outlet
    double first = 0; // the outlet's discharge at the first output
    int times = 0;
    int non_finite = 0; // values of Z or Q, anywhere
    // The largest gap between the first levels and the generated initial
    // conditions, the ends of the reaches above the confluence aside.
    double start_gap = 0;
};

QString read_text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no %1)").arg(path);
}

class NaturalRiverStudy : public ::testing::Test {
protected:
    NaturalRiverStudy()
        : study(Study::new_(QStringLiteral("Natural river"), QStringLiteral("A flood on a river and its tributary.")))
        , b { *study }
    {
    }

    // The reach's sections as surveyed, named in order along the whole
    // network, with one friction zone from its first KP to its last.
    RiverReachPtr reach(qint64 id, const char* name, const RiverNodePtr& from, const RiverNodePtr& to,
        const natural::River::Reach& surveyed, const StricklersPtr& strickler)
    {
        const auto reach = b.reach(id, name, from, to);
        for (const natural::Section& section : surveyed.sections) {
            std::vector<Builder::P> points;
            for (const natural::Point& p : section.points)
                points.push_back({ p.x, p.y, p.z, p.name.c_str() });
            const std::string profile_name = "P" + std::to_string(next_profile);
            b.profile(reach, next_profile++, profile_name.c_str(), section.kp, points);
        }
        b.zone(reach, std::make_pair(surveyed.sections.front().kp, surveyed.sections.back().kp), strickler, strickler);
        return reach;
    }

    // Saves the study, runs it with the configured default solver and reads
    // the BIN file back with the program's own reader; none when the run or
    // the reading failed (recorded).
    std::optional<Outcome> solve(const Setting& run)
    {
        auto parameters = study->river()->get_params(QStringLiteral("orva8"));
        parameters->set_value(QStringLiteral("all_timestep"), QString::fromLatin1(run.timestep));
        parameters->set_value(
            QStringLiteral("orva_init_internal"), run.internal_start ? QStringLiteral("y") : QStringLiteral("n"));
        // The floods' length, as a user types it: the default is a day.
        parameters->set_value(
            QStringLiteral("all_final_time"), timestamp_to_old_tavelo_date(qint64(std::llround(river.duration))));
        EXPECT_TRUE(study->save());

        QElapsedTimer clock;
        clock.start();
        const TaveloRun solved
            = run_tavelo(home.path(), { QStringLiteral("run"), QStringLiteral("default-orva"), file }, 300000);
        const QString directory = ScriptRun::working_directory(*study, QStringLiteral("default-orva"));
        const QString stem = QDir(directory).filePath(QStringLiteral("Natural_river"));
        std::printf("%s: run in %.1f s\n", run.name, clock.elapsed() / 1000.0);
        Outcome o;
        EXPECT_EQ(solved.status, 0) << run.name << "\nERR: " << read_text(stem + QStringLiteral(".ERR")).toStdString()
                                    << "\n"
                                    << strip_ansi(solved.out + solved.err).right(3000).toStdString();
        if (solved.status != 0)
            return std::nullopt;
        EXPECT_GT(QFileInfo(stem + QStringLiteral(".BIN")).size(), 0) << run.name;

        Orva8 orva(QStringLiteral("default-orva"));
        const ResultsPtr results = orva.results(*study, directory);
        const auto times = results ? results->times(QStringLiteral("timestamps")) : std::nullopt;
        EXPECT_TRUE(times && !times->empty()) << run.name;
        if (!times || times->empty())
            return std::nullopt;
        EXPECT_EQ(results->river().len(), 3) << run.name;
        if (results->river().len() != 3)
            return std::nullopt;
        o.times = int(times->size());
        // The floods' series end at 52 h, the final time typed.
        EXPECT_EQ(*times->rbegin(), river.duration) << run.name;
        const std::vector<double> at(times->begin(), times->end());
        for (int r = 0; r < 3; ++r) {
            const results::ReachPtr& reach = results->river().reach(r);
            EXPECT_EQ(reach->len(), reach->geometry()->number_profiles()) << run.name;
            const auto initial = study->river()->initial_conditions()->get(network[size_t(r)]);
            std::map<double, double> generated;
            for (int i = 0; i < initial->len(); ++i)
                generated[initial->get_kp()[size_t(i)]] = initial->get_elevation()[size_t(i)];
            // The last sections above the confluence: the solver starts
            // them at the lower reach's level.
            const int compared = r < 2 ? reach->len() - 1 : reach->len();
            for (int i = 0; i < compared; ++i) {
                const auto found = generated.find(reach->profile(i)->kp());
                const auto z = reach->profile(i)->z(0);
                o.start_gap
                    = std::max(o.start_gap, found == generated.end() || !z ? HUGE_VAL : std::fabs(*z - found->second));
            }
            for (const auto& profile : reach->profiles())
                for (int t = 0; t < o.times; ++t) {
                    const auto z = profile->z(t), q = profile->q(t);
                    if (!z || !q || !std::isfinite(*z) || !std::isfinite(*q))
                        ++o.non_finite;
                }
        }
        const results::Reach& lower = *results->river().reach(2);
        const results::Profile& outlet = *lower.profile(lower.len() - 1);
        o.first = outlet.q(0).value_or(NAN);
        for (int t = 0; t < o.times; ++t)
            if (outlet.q(t).value_or(-HUGE_VAL) > o.peak) {
                o.peak = *outlet.q(t);
                o.peak_time = at[size_t(t)];
            }
        return o;
    }

    QTemporaryDir home;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("natural river.tavelo"));
    const natural::River river = natural::river(7, 0.5, 200);
    std::unique_ptr<Study> study;
    Builder b;
    qint64 next_profile = 1;
    std::vector<RiverReachPtr> network; // in the results' order
};

TEST_F(NaturalRiverStudy, CarriesTheSameFloodToTheOutletAtEveryStepAndFromEitherStart)
{
    study->set_filename(file);
    const auto upstream = b.node(1, "Upstream");
    const auto side = b.node(2, "Side valley");
    const auto confluence = b.node(3, "Confluence");
    const auto outlet = b.node(4, "Outlet");
    const StricklersPtr strickler = b.strickler(river.minor, river.medium);
    network = {
        reach(1, "Upper", upstream, confluence, river.reaches[0], strickler),
        reach(2, "Tributary", side, confluence, river.reaches[1], strickler),
        reach(3, "Lower", confluence, outlet, river.reaches[2], strickler),
    };

    const auto hydrograph = [&](qint64 id, const RiverNodePtr& node, const auto& flood) {
        auto bc = b.condition("liquid", "TD", id, node, {});
        for (const auto& [time, discharge] : flood)
            bc->insert(bc->len(), { t(qlonglong(std::llround(time))), discharge });
    };
    hydrograph(0, upstream, river.main_flood);
    hydrograph(1, side, river.tributary_flood);
    auto curve = b.condition("liquid", "ZD", 2, outlet, {});
    for (const auto& [level, discharge] : river.rating)
        curve->insert(curve->len(), { level, discharge });

    // Meshed between the banks, as the meshing dialog offers them.
    MeshingOptions options;
    options.step = mesh_step;
    options.directrices = { QStringLiteral("rg"), QStringLiteral("rd") };
    MeshingWithOrvaZuvazadaDO mesher(QStringLiteral(TAVELO_DIST "/orva8/zuvazadaDO"));
    for (size_t r = 0; r < 3; ++r) {
        const ReachPtr geometry = network[r]->reach();
        const natural::River::Reach& surveyed = river.reaches[r];
        const double length = surveyed.sections.back().kp - surveyed.sections.front().kp;
        mesher.meshing(geometry, options);
        ASSERT_FALSE(mesher.failure()) << network[r]->name().toStdString() << ": " << mesher.failure()->toStdString();
        const std::vector<ProfileXYZPtr> profiles = geometry->profiles();
        EXPECT_GE(double(profiles.size()), length / mesh_step) << network[r]->name().toStdString();
        double widest = 0;
        for (size_t i = 1; i < profiles.size(); ++i)
            widest = std::max(widest, profiles[i]->kp() - profiles[i - 1]->kp());
        EXPECT_LE(widest, mesh_step * 1.01) << network[r]->name().toStdString();
        std::printf("%s: %zu surveyed sections meshed into %zu, KP %.2f to %.2f\n",
            network[r]->name().toStdString().c_str(), surveyed.sections.size(), profiles.size(), profiles.front()->kp(),
            profiles.back()->kp());
    }

    // From the base discharge each reach carries before the floods.
    const double base[] = { river.main_flood.front().second, river.tributary_flood.front().second,
        river.main_flood.front().second + river.tributary_flood.front().second };
    for (size_t r = 0; r < 3; ++r) {
        const auto initial = study->river()->initial_conditions()->get(network[r]);
        ASSERT_NO_THROW(initial->generate_discharge(base[r])) << network[r]->name().toStdString();
        EXPECT_EQ(initial->len(), network[r]->reach()->number_profiles()) << network[r]->name().toStdString();
    }

    const double main_peak
        = std::max_element(river.main_flood.begin(), river.main_flood.end(), [](const auto& a, const auto& c) {
              return a.second < c.second;
          })->second;
    const double tributary_peak = std::max_element(
        river.tributary_flood.begin(), river.tributary_flood.end(), [](const auto& a, const auto& c) {
            return a.second < c.second;
        })->second;
    std::vector<Outcome> outcomes;
    for (const Setting& run : settings) {
        SCOPED_TRACE(run.name);
        const std::optional<Outcome> o = solve(run);
        if (!o)
            continue;
        std::printf("%s, step %s s: %d output times, outlet %.3f m3/s at first, peak %.3f m3/s at %.2f h, "
                    "%d non-finite values, first levels %.4f m from the generated ones\n",
            run.name, run.timestep, o->times, o->first, o->peak, o->peak_time / 3600, o->non_finite, o->start_gap);
        EXPECT_EQ(o->non_finite, 0);
        // The generated conditions reach the solver, which starts from them
        // unless told to find its own state: the steady flow of the real
        // sections, not the generator's rough estimate.
        if (run.internal_start)
            EXPECT_GT(o->start_gap, 0.05);
        else
            EXPECT_LT(o->start_gap, 0.001);
        // Both initial states carry the base discharges to the outlet.
        EXPECT_NEAR(o->first, base[2], 0.01 * base[2]);
        // A flood did pass: more than the larger inflow peak alone, no more
        // than the two together.
        EXPECT_GT(o->peak, main_peak);
        EXPECT_LT(o->peak, 1.005 * (main_peak + tributary_peak));
        outcomes.push_back(*o);
    }
    ASSERT_EQ(outcomes.size(), std::size(settings)) << "a run failed: see above";
    const auto [low, high] = std::minmax_element(
        outcomes.begin(), outcomes.end(), [](const Outcome& a, const Outcome& c) { return a.peak < c.peak; });
    EXPECT_LT(high->peak / low->peak - 1, 0.02) << "outlet peaks from " << low->peak << " to " << high->peak << " m3/s";
}

}
