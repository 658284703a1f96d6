/*
 * Builds the whole study in memory; naming its file and saving it are left to the caller. The axis
 * functions turn a distance along a reach into a point and a direction, section() lays a channel's
 * points across that axis, and study() stores them as profiles before adding the other data. The
 * tributary's axis is derived from the main one, so the three reaches meet at distance 3000. The
 * slope and roughness constants feed both the river and rating_curve(), which keeps the outlet's
 * levels in step with the channel; change them there and nowhere else.
 */
#pragma once

// The study of the screenshots: a river of two reaches joined by a
// tributary, compound cross-sections placed along curved axes, a flood
// hydrograph upstream and a rating curve at the outlet, with an example of
// every other kind of data.

#include "core/scripts/Script3DST.h"
#include "support/OrvaExportStudies.h"
#include "support/PrismaticChannel.h"

#include <cmath>

namespace valley {

// A fall of 1 m per 1000 m, used for the main river's bed and for the flow at its outlet.
constexpr double slope = 0.001;
constexpr double minor = 30;
constexpr double medium = 15;
const Channel main_channel { 15, 0, 2.5, 40, 3 };
const Channel side_channel { 6, 1.5, 0, 0, 3 };

struct Axis {
    double x, y; // a point of the river's axis
    double dx, dy; // the unit direction downstream
};

inline Axis main_axis(double kp)
{
    // The derivative of the sine below: 150 sin(kp / 900) has the slope 150 / 900 cos(kp / 900).
    // At kp 0 that is 0.167, and dividing by n = 1.014 gives the unit direction (0.986, 0.164).
    const double dy = 150.0 / 900.0 * std::cos(kp / 900.0);
    const double n = std::hypot(1.0, dy);
    return { kp, 150.0 * std::sin(kp / 900.0), 1 / n, dy / n };
}

inline Axis side_axis(double kp)
{
    const Axis end = main_axis(3000);
    // The source lies 1200 to one side and 1600 to the other of the confluence, which makes a
    // straight line of exactly 2000. Hence (ux, uy) is (0.6, -0.8), already a unit vector, and kp
    // measures distance along that line.
    const double x0 = end.x - 1200, y0 = end.y + 1600;
    const double ux = (end.x - x0) / 2000, uy = (end.y - y0) / 2000;
    // The sideways bend is zero at both ends: the sine vanishes at kp 0 and the last factor at kp
    // 2000, so the reach still ends on the confluence.
    const double bend = 80 * std::sin(kp / 320.0) * (1 - kp / 2000);
    const double n = std::hypot(ux, uy);
    // The direction is that of the straight line, so all sections of the tributary are parallel
    // whatever the bend.
    return { x0 + ux * kp - uy / n * bend, y0 + uy * kp + ux / n * bend, ux / n, uy / n };
}

// Points across the axis, the left bank first (the left of one looking
// downstream).
inline std::vector<orva_studies::Builder::P> section(const Channel& channel, const Axis& axis, double zb)
{
    const auto points = channel.points(zb, true);
    // Stations are taken to run from 0 to the full width, and there must be at least one point.
    // For a width of 40 the offsets go from 20 down to -20.
    const double half = points.back().station / 2;
    std::vector<orva_studies::Builder::P> result;
    for (const Channel::Point& p : points) {
        const double offset = half - p.station;
        // (-dy, dx) points to the left of the flow: with the direction (1, 0), an offset of 20
        // moves the point to y + 20.
        result.push_back({ axis.x - axis.dy * offset, axis.y + axis.dx * offset, p.z, p.name });
    }
    return result;
}

// (level, discharge) of uniform flow at the outlet.
inline std::vector<std::pair<double, double>> rating_curve(double zb)
{
    std::vector<std::pair<double, double>> rows { { zb, 0.0 } };
    // 0.25 is exact in binary, so the loop does reach 6.0 and gives 24 rows after the dry one.
    // Each discharge is the conveyance times the root of the slope.
    for (double y = 0.25; y <= 6.0; y += 0.25)
        rows.push_back({ zb + y, main_channel.conveyance(y, minor, medium) * std::sqrt(slope) });
    return rows;
}

inline std::unique_ptr<Study> study()
{
    using namespace orva_studies;
    auto study = Study::new_(QStringLiteral("Valley flood"), QStringLiteral("A flood on a river and its tributary."));
    Builder b { *study };
    River& river = *study->river();

    // The network drawing's places, in the scene's units.
    const auto node = [&](qint64 id, const char* name, double x, double y) {
        auto node = std::make_shared<RiverNode>(id, QString::fromUtf8(name), x, y, b.status());
        river.insert_node(node);
        return node;
    };
    const auto upstream = node(1, "Upstream", 700, 1000);
    const auto side = node(2, "Side valley", 860, 820);
    const auto confluence = node(3, "Confluence", 980, 1000);
    const auto outlet = node(4, "Outlet", 1260, 1040);
    const auto upper = b.reach(1, "Upper river", upstream, confluence);
    const auto tributary = b.reach(2, "Tributary", side, confluence);
    const auto lower = b.reach(3, "Lower river", confluence, outlet);

    const auto gravel = b.layers({ { 0.5, 0.02, 1.5, 0.047 }, { 1.5, 0.005, 2.0, 0.047 } });
    const auto sand = b.layers({ { 1.0, 0.0005, 1.8, 0.03 } });
    // One counter for all three reaches, so that no two profiles share an id.
    qint64 id = 1;
    for (double kp = 0; kp <= 3000; kp += 250)
        b.profile(upper, id++, "", kp, section(main_channel, main_axis(kp), 110 - slope * kp), gravel);
    // This bed falls twice as fast, from 111 to 111 - 0.002 x 2000 = 107, which is the main
    // river's level at 3000: 110 - 0.001 x 3000.
    for (double kp = 0; kp <= 2000; kp += 250)
        b.profile(tributary, id++, "", kp, section(side_channel, side_axis(kp), 111 - 0.002 * kp), sand);
    // Distances carry on from the upper reach, whose last section is repeated as the first one
    // here.
    for (double kp = 3000; kp <= 6000; kp += 250)
        b.profile(lower, id++, kp == 4500 ? "Bridge" : "", kp, section(main_channel, main_axis(kp), 110 - slope * kp),
            gravel);

    auto channel = std::make_shared<Stricklers>(std::nullopt, QStringLiteral("Gravel bed"), QString(), minor, medium);
    auto meadow = std::make_shared<Stricklers>(std::nullopt, QStringLiteral("Meadow"), QString(), 25, 12);
    river.stricklers()->insert(0, channel);
    river.stricklers()->insert(1, meadow);
    // The zones cover each reach from end to end without gap or overlap; only the upper one is
    // split, at 1500.
    b.zone(upper, std::make_pair(0.0, 1500.0), channel, channel);
    b.zone(upper, std::make_pair(1500.0, 3000.0), channel, meadow);
    b.zone(tributary, std::make_pair(0.0, 2000.0), meadow, meadow);
    b.zone(lower, std::make_pair(3000.0, 6000.0), channel, channel);

    b.condition("liquid", "TD", 0, upstream,
        { { t(0), 20.0 }, { t(7200), 20.0 }, { t(14400), 90.0 }, { t(21600), 120.0 }, { t(28800), 70.0 },
            { t(43200), 25.0 } });
    b.condition("liquid", "TD", 1, side, { { t(0), 5.0 }, { t(10800), 25.0 }, { t(21600), 8.0 } });
    const double outlet_bed = 110 - slope * 6000;
    // Created empty and filled below, each row going in at the current length to keep the levels
    // rising.
    auto curve = b.condition("liquid", "ZD", 2, outlet, {});
    for (const auto& [z, q] : rating_curve(outlet_bed))
        curve->insert(curve->len(), { z, q });
    b.condition("solid", "SL", 3, upstream, { { t(0), 0.5 } });
    b.lateral("liquid", "LC", 0, lower, std::make_pair(4000.0, 4750.0), { { t(0), 1.0 }, { t(21600), 6.0 } });

    for (const auto& reach : { upper, tributary, lower })
        river.initial_conditions()->get(reach)->generate_growing_constante_height(1.0);

    const auto weir = b.structure(0, "Mill weir", upper, 1500.0);
    auto crest = b.basic(weir, "S1", 1, "Crest");
    crest->parameters()[0]->set_value(15.0);
    // The bed at 1500 is 110 - 1.5 = 108.5, so this level lies 0.2 above it.
    crest->parameters()[1]->set_value(108.7);
    b.basic(weir, "CV", 2, "Sluice");
    // The lowest level, 107, is that of the river bed at the confluence.
    b.reservoir(0, confluence, { { 107.0, 0.0 }, { 110.0, 40000.0 } });

    river.additional_files()->insert(0,
        std::make_shared<AddFile>(std::nullopt, QStringLiteral("notes"), QStringLiteral("notes.txt"),
            QStringLiteral("Survey of the spring.\n"), true, b.status()));
    river.rep_lines()->insert(0,
        std::make_shared<REPLine>(std::nullopt, QStringLiteral("extra output"), QStringLiteral("OUT extra.OUT"),
            REPLine::Solvers {}, false, b.status()));

    auto parameters = river.get_params(QStringLiteral("orva8"));
    parameters->set_value(QStringLiteral("all_init_time"), QStringLiteral("000:00:00:00"));
    // Twelve hours, or 43200 seconds: the time of the last point of the upstream hydrograph.
    parameters->set_value(QStringLiteral("all_final_time"), QStringLiteral("000:12:00:00"));
    parameters->set_value(QStringLiteral("all_timestep"), QStringLiteral("60.0"));
    parameters->set_value(QStringLiteral("orva_timestep_bin"), QStringLiteral("1800.0"));
    parameters->set_value(QStringLiteral("orva_init_internal"), QStringLiteral("y"));
    river.set_current_reach(upper);
    return study;
}

}
