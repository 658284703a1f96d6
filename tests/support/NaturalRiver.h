#pragma once

// A river nobody tuned the solver for: surveyed-looking cross-sections of a
// meandering channel between floodplains, with pools and riffles, levees on
// some sections, low valley walls on others and survey noise, a tributary
// joining the main river, and the flood hydrographs and the downstream
// rating curve of a study of it. Deterministic for a seed, with its own
// random generator so that every machine draws the same river.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace natural {

constexpr double g = 9.81;
constexpr double pi = 3.14159265358979323846;

// xorshift64*: the same numbers on every platform, unlike the standard
// library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : _state(seed * 2685821657736338717ULL + 1)
    {
    }
    double uniform() // in [0, 1)
    {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return static_cast<double>((_state * 2685821657736338717ULL) >> 11) * (1.0 / 9007199254740992.0);
    }
    double between(double low, double high) { return low + (high - low) * uniform(); }
    double noise(double amplitude) { return amplitude * (2 * uniform() - 1); }

private:
    std::uint64_t _state;
};

// Series as a user types them: to the fourth decimal.
inline double rounded(double value) { return std::round(value * 1e4) / 1e4; }

struct Point {
    double x, y, z;
    std::string name;
};

struct Section {
    double kp;
    std::vector<Point> points;
};

// The station of each point across its section, from the first point.
inline std::vector<double> stations(const Section& section)
{
    std::vector<double> s { 0.0 };
    for (std::size_t i = 1; i < section.points.size(); ++i)
        s.push_back(s.back()
            + std::hypot(section.points[i].x - section.points[i - 1].x, section.points[i].y - section.points[i - 1].y));
    return s;
}

inline double bed(const Section& section)
{
    double z = HUGE_VAL;
    for (const Point& p : section.points)
        z = std::min(z, p.z);
    return z;
}

inline double top(const Section& section)
{
    double z = -HUGE_VAL;
    for (const Point& p : section.points)
        z = std::max(z, p.z);
    return z;
}

struct ReachShape {
    double length = 16000; // m
    double spacing = 100; // mean distance between surveyed sections
    double z0 = 150; // bed at the upstream end
    double slope = 0.0006;
    double channel_width = 45; // between the banks
    double channel_depth = 3.5; // below the banks
    double floodplain = 250; // mean width of each floodplain
    double x0 = 0, y0 = 0; // where the reach starts in plan
    double heading = 0; // direction of its valley in plan, radians from +y
};

// Sections of one reach, upstream to downstream, KP from 0. The banks are
// named "rg" and "rd"; a few sections carry a levee behind a bank, a few
// have valley walls low enough for a big flood to overtop them.
inline std::vector<Section> reach_sections(const ReachShape& shape, std::uint64_t seed)
{
    Random random(seed);
    std::vector<Section> sections;
    double kp = 0;
    const double phase = random.between(0, 2 * pi);
    while (kp <= shape.length + 1e-9) {
        Section section { kp, {} };
        // Pools and riffles along the bed, a meander in plan.
        const double thalweg = shape.z0 - shape.slope * kp + 0.35 * std::sin(2 * pi * kp / 650 + phase)
            + random.noise(0.12);
        const double bend = std::sin(2 * pi * kp / 2400 + phase); // -1: deep on the left, +1: on the right
        const double width = shape.channel_width * (1 + 0.15 * std::sin(2 * pi * kp / 1700) + random.noise(0.08));
        const double bank = thalweg + shape.channel_depth + random.noise(0.25);
        const double left_plain = shape.floodplain * (1 + 0.3 * std::sin(2 * pi * kp / 3100 + 1) + random.noise(0.15));
        const double right_plain = shape.floodplain * (1 + 0.3 * std::cos(2 * pi * kp / 2700) + random.noise(0.15));
        const bool levee_left = random.uniform() < 0.2;
        const bool levee_right = random.uniform() < 0.2;
        const bool low_walls = random.uniform() < 0.06;
        const double wall_height = low_walls ? random.between(1.2, 1.8) : random.between(3.5, 6);

        struct Raw {
            double station, z;
            std::string name;
        };
        std::vector<Raw> raw;
        const double bank_left_bank = bank + random.noise(0.15);
        const double bank_right_bank = bank + random.noise(0.15);
        // Left valley wall and floodplain, from the valley edge to the bank.
        const int left_points = 8 + static_cast<int>(random.uniform() * 8);
        raw.push_back({ 0, bank_left_bank + wall_height, "" });
        raw.push_back({ 5 + random.noise(2), bank_left_bank + 0.6 * wall_height, "" });
        for (int k = 1; k <= left_points; ++k) {
            const double f = static_cast<double>(k) / (left_points + 1);
            raw.push_back({ 10 + f * left_plain, bank_left_bank + 0.9 * (1 - f) - 0.3 + random.noise(0.15), "" });
        }
        double s = 10 + left_plain;
        if (levee_left) {
            raw.push_back({ s - 12, bank_left_bank + 0.1, "" });
            raw.push_back({ s - 8, bank_left_bank + 1.3 + random.noise(0.2), "" });
            raw.push_back({ s - 5, bank_left_bank + 1.3 + random.noise(0.2), "" });
        }
        raw.push_back({ s, bank_left_bank, "rg" });
        // The channel: deeper on the outside of the bend.
        const int channel_points = 12 + static_cast<int>(random.uniform() * 10);
        for (int k = 1; k <= channel_points; ++k) {
            const double f = static_cast<double>(k) / (channel_points + 1);
            const double skew = std::clamp(f + 0.18 * bend * std::sin(pi * f), 0.0, 1.0);
            const double depth = (bank - thalweg) * std::pow(std::sin(pi * skew), 0.6);
            raw.push_back({ s + f * width, bank - depth + random.noise(0.06), "" });
        }
        s += width;
        raw.push_back({ s, bank_right_bank, "rd" });
        if (levee_right) {
            raw.push_back({ s + 5, bank_right_bank + 1.3 + random.noise(0.2), "" });
            raw.push_back({ s + 8, bank_right_bank + 1.3 + random.noise(0.2), "" });
            raw.push_back({ s + 12, bank_right_bank + 0.1, "" });
        }
        const int right_points = 8 + static_cast<int>(random.uniform() * 8);
        for (int k = 1; k <= right_points; ++k) {
            const double f = static_cast<double>(k) / (right_points + 1);
            raw.push_back({ s + 12 + f * right_plain, bank_right_bank - 0.3 + 0.9 * f + random.noise(0.15), "" });
        }
        s += 12 + right_plain;
        raw.push_back({ s + 5 + random.noise(2), bank_right_bank + 0.6 * wall_height, "" });
        raw.push_back({ s + 10, bank_right_bank + wall_height, "" });
        // Stations must grow: the levee and the noise may have crossed them.
        for (std::size_t i = 1; i < raw.size(); ++i)
            raw[i].station = std::max(raw[i].station, raw[i - 1].station + 0.5);

        // In plan: across the valley, centred on the meandering channel.
        const double centre = 10 + left_plain + 0.5 * width;
        const double offset = 150 * bend;
        const double cx = shape.x0 + std::sin(shape.heading) * kp, cy = shape.y0 + std::cos(shape.heading) * kp;
        const double ax = std::cos(shape.heading), ay = -std::sin(shape.heading); // across, left to right
        for (const Raw& r : raw) {
            const double across = r.station - centre + offset;
            section.points.push_back({ cx + ax * across, cy + ay * across, r.z, r.name });
        }
        sections.push_back(std::move(section));
        kp += shape.spacing * (1 + random.noise(0.35));
        if (kp > shape.length && sections.back().kp < shape.length - 0.3 * shape.spacing)
            kp = shape.length;
    }
    return sections;
}

// A smooth flood: the base discharge, rising to the peak at `peak_time`
// (seconds) and falling back, shaped as a gamma function; rows every
// `step` seconds over `duration`.
inline std::vector<std::pair<double, double>> flood(
    double base, double peak, double peak_time, double duration, double step = 1800)
{
    std::vector<std::pair<double, double>> rows;
    for (double t = 0; t <= duration + 1e-9; t += step) {
        const double r = t / peak_time;
        const double shape = r > 0 ? std::pow(r * std::exp(1 - r), 4) : 0.0;
        rows.push_back({ t, rounded(base + (peak - base) * shape) });
    }
    return rows;
}

// The wetted area and the conveyance of a section at a level, by the
// test's own reckoning (Strickler, main channel between the banks,
// floodplains with their own coefficient, vertical walls above the ends).
struct Wetted {
    double area = 0, conveyance = 0;
};
inline Wetted wetted(const Section& section, double z, double minor, double medium)
{
    const std::vector<double> s = stations(section);
    std::size_t left = 0, right = section.points.size() - 1;
    for (std::size_t i = 0; i < section.points.size(); ++i) {
        if (section.points[i].name == "rg")
            left = i;
        if (section.points[i].name == "rd")
            right = i;
    }
    Wetted total;
    const std::pair<std::size_t, std::size_t> parts[3] = { { 0, left }, { left, right }, { right, section.points.size() - 1 } };
    for (int p = 0; p < 3; ++p) {
        double area = 0, perimeter = 0;
        for (std::size_t i = parts[p].first; i < parts[p].second; ++i) {
            const double z1 = section.points[i].z, z2 = section.points[i + 1].z;
            const double ds = s[i + 1] - s[i];
            const double low = std::min(z1, z2), high = std::max(z1, z2);
            if (z <= low)
                continue;
            const double f = z >= high ? 1.0 : (z - low) / (high - low);
            area += z >= high ? ds * (z - 0.5 * (low + high)) : 0.5 * f * ds * (z - low);
            perimeter += f * std::hypot(ds, high - low);
        }
        if (p == 0 && z > section.points.front().z)
            perimeter += z - section.points.front().z;
        if (p == 2 && z > section.points.back().z)
            perimeter += z - section.points.back().z;
        if (area > 0) {
            total.area += area;
            total.conveyance += (p == 1 ? minor : medium) * area * std::pow(area / perimeter, 2.0 / 3.0);
        }
    }
    return total;
}

// Rows (level, discharge) of uniform flow at a section on a slope.
inline std::vector<std::pair<double, double>> rating_curve(
    const Section& section, double minor, double medium, double slope, double height = 12, int rows = 60)
{
    std::vector<std::pair<double, double>> curve;
    const double low = bed(section);
    for (int k = 1; k <= rows; ++k) {
        const double z = low + height * k / rows;
        curve.push_back({ rounded(z), rounded(wetted(section, rounded(z), minor, medium).conveyance * std::sqrt(slope)) });
    }
    return curve;
}

// The study of the tests: a main river of two reaches and a tributary that
// joins it between them, a flood on each upstream reach, a rating curve at
// the outlet. Reaches in the order of `reaches`: 0 the upper main river
// (node up1 to the confluence), 1 the tributary (up2 to the confluence),
// 2 the lower river (the confluence to the outlet).
struct River {
    struct Reach {
        std::string upstream, downstream;
        std::vector<Section> sections;
    };
    std::vector<Reach> reaches;
    std::vector<std::pair<double, double>> main_flood, tributary_flood; // (s, m3/s)
    std::vector<std::pair<double, double>> rating; // (level, m3/s)
    double minor = 30, medium = 15; // Strickler of the channel and of the floodplains
    double duration = 52 * 3600.0;
};

// `scale` shortens (below 1) or lengthens the reaches, `spacing` is the mean
// distance between their surveyed sections.
inline River river(std::uint64_t seed = 7, double scale = 1.0, double spacing = 100)
{
    River r;
    ReachShape upper;
    upper.spacing = spacing;
    upper.length = 16000 * scale;
    upper.z0 = 150;
    upper.heading = 0.3;
    ReachShape tributary;
    tributary.spacing = spacing;
    tributary.length = 12000 * scale;
    tributary.channel_width = 28;
    tributary.channel_depth = 2.8;
    tributary.floodplain = 150;
    tributary.slope = 0.0009;
    const double confluence_bed = upper.z0 - upper.slope * upper.length;
    tributary.z0 = confluence_bed + tributary.slope * tributary.length;
    tributary.x0 = std::sin(upper.heading) * upper.length - std::sin(-0.6) * tributary.length;
    tributary.y0 = std::cos(upper.heading) * upper.length - std::cos(-0.6) * tributary.length;
    tributary.heading = -0.6;
    ReachShape lower;
    lower.spacing = spacing;
    lower.length = 24000 * scale;
    lower.channel_width = 60;
    lower.channel_depth = 4.2;
    lower.floodplain = 320;
    lower.slope = 0.0005;
    lower.z0 = confluence_bed - 0.2;
    lower.x0 = std::sin(upper.heading) * upper.length;
    lower.y0 = std::cos(upper.heading) * upper.length;
    lower.heading = 0.1;
    r.reaches.push_back({ "up1", "conf", reach_sections(upper, seed) });
    r.reaches.push_back({ "up2", "conf", reach_sections(tributary, seed + 1) });
    r.reaches.push_back({ "conf", "out", reach_sections(lower, seed + 2) });
    r.main_flood = flood(60, 420, 20 * 3600.0, r.duration);
    r.tributary_flood = flood(40, 260, 16 * 3600.0, r.duration);
    r.rating = rating_curve(r.reaches[2].sections.back(), r.minor, r.medium, lower.slope);
    return r;
}

// The sections of an ST file's text (the layout the export and the mesher
// write): a header line, then "x y z [name]" lines up to the 999.999 line.
inline std::vector<Section> read_st(const std::string& text)
{
    std::vector<Section> sections;
    std::size_t start = 0;
    bool inside = false;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        char name[64] = "";
        if (!inside) {
            int a, b, c, n;
            double kp;
            if (std::sscanf(line.c_str(), "%d %d %d %d %lf", &a, &b, &c, &n, &kp) == 5) {
                sections.push_back({ kp, {} });
                inside = true;
            }
            continue;
        }
        Point p {};
        const int fields = std::sscanf(line.c_str(), "%lf %lf %lf %63s", &p.x, &p.y, &p.z, name);
        if (fields >= 3 && p.x == 999.999 && p.y == 999.999) {
            inside = false;
            continue;
        }
        if (fields >= 3) {
            p.name = fields == 4 ? name : "";
            sections.back().points.push_back(p);
        }
    }
    return sections;
}

// The initial levels the application's constant-discharge generator gives
// a reach: a uniform-flow depth from Strickler 25 over 0.8 of the width
// between the banks on the reach's mean slope, the water surface never
// falling upstream from the outlet.
inline std::vector<double> generated_levels(const std::vector<Section>& sections, double discharge)
{
    const double slope
        = std::fabs((bed(sections.front()) - bed(sections.back())) / (sections.back().kp - sections.front().kp));
    std::vector<double> levels(sections.size());
    double previous = -99999.99;
    for (std::size_t i = sections.size(); i-- > 0;) {
        const Point* left = nullptr;
        const Point* right = nullptr;
        for (const Point& p : sections[i].points) {
            if (p.name == "rg")
                left = &p;
            if (p.name == "rd")
                right = &p;
        }
        const double width = std::sqrt((left->x - right->x) * (left->x - right->x)
            + (left->y - right->y) * (left->y - right->y) + (left->z - right->z) * (left->z - right->z));
        const double depth = std::pow(discharge / (width * 0.8 * 25 * std::sqrt(slope)), 0.6);
        levels[i] = std::max(bed(sections[i]) + depth, previous);
        previous = levels[i];
    }
    return levels;
}

} // namespace natural
