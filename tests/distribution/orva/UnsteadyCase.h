#pragma once

// Runs of unsteady studies and the volumes a test reckons from their
// results, with its own geometry.

#include "Channel.h"

#include <gtest/gtest.h>

// The PAR lines of a run computing every `step` seconds and writing every `output` seconds.
inline std::vector<std::string> unsteady_par(double step, double output, double theta = 0.7)
{
    return { "init_time 000:00:00:00", "final_time 999:99:00:00", "timestep " + plain(step),
        "timestep_bin " + plain(output), "timestep_tra 3600", "implicitation " + plain(theta), "min_timestep 1.0",
        "max_niter 10", "timestep_reduction_factor 2", "min_height 0.1", "max_froude 1.5" };
}

inline BinResult run_ok(OrvaCase& study, OrvaRun* out = nullptr)
{
    const OrvaRun run = study.run();
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 0) << run.err.toStdString() << run.tra.toStdString();
    if (out)
        *out = run;
    BinResult bin = study.bin();
    EXPECT_TRUE(bin.ok);
    for (std::size_t t = 0; t < bin.times.size(); ++t)
        for (int i = 0; i < bin.sections; ++i)
            EXPECT_TRUE(std::isfinite(bin.z[t][i]) && std::isfinite(bin.q[t][i]));
    return bin;
}

// The first time a series of one section crosses `level` going up, by linear
// interpolation between output times; -1 when it never does.
inline double crossing(const BinResult& bin, int section, double level, bool discharge)
{
    const auto value = [&](std::size_t t) { return discharge ? bin.q[t][section] : bin.z[t][section]; };
    for (std::size_t t = 1; t < bin.times.size(); ++t)
        if (value(t - 1) < level && value(t) >= level)
            return bin.times[t - 1]
                + (bin.times[t] - bin.times[t - 1]) * (level - value(t - 1)) / (value(t) - value(t - 1));
    return -1;
}

// The volume a hydrograph's rows carry, linear between them.
inline double volume_of(const Rows& rows)
{
    double v = 0;
    for (std::size_t k = 1; k < rows.size(); ++k)
        v += 0.5 * (rows[k].second + rows[k - 1].second) * (rows[k].first - rows[k - 1].first);
    return v;
}

// The volume through a section over the run, by trapezoids between outputs.
inline double passed_volume(const BinResult& bin, int section)
{
    double v = 0;
    for (std::size_t t = 1; t < bin.times.size(); ++t)
        v += 0.5 * (bin.q[t][section] + bin.q[t - 1][section]) * (bin.times[t] - bin.times[t - 1]);
    return v;
}

// The volume held by a prismatic reach whose first section is `first` in the
// results, at output t: mean areas of neighbouring sections times their distance.
inline double stored_volume(const BinResult& bin, std::size_t t, const Channel& channel, const ReachSpec& reach, int first)
{
    double v = 0;
    for (std::size_t i = 0; i + 1 < reach.sections.size(); ++i) {
        const auto depth = [&](std::size_t k) {
            double bed = HUGE_VAL;
            for (const Pt& p : reach.sections[k].points)
                bed = std::min(bed, p.z);
            return bin.z[t][first + static_cast<int>(k)] - bed;
        };
        v += 0.5 * (channel.area(depth(i)) + channel.area(depth(i + 1))) * (reach.sections[i + 1].kp - reach.sections[i].kp);
    }
    return v;
}
