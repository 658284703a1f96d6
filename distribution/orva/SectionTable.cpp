#include "SectionTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace orva {

namespace {

// Drops blanks and case, so "R G" matches "rg". The cast to unsigned char matters because tolower
// is undefined for negative characters.
std::string bank_name(const std::string& name)
{
    std::string text;
    for (char c : name)
        if (c != ' ' && c != '\t')
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::size_t> find_point(const std::vector<SectionPoint>& points, const char* name)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        if (bank_name(points[i].name) == name)
            return i;
    return std::nullopt;
}

// Consecutive points closer than this are one: a band of the table between
// their elevations would be thinner than any level the computation settles.
constexpr double same_point = 1e-3;

// The points with each run of near-duplicates made one, the named point of
// a run kept: the banks must stay where they are.
std::vector<SectionPoint> merged(const std::vector<SectionPoint>& points)
{
    std::vector<SectionPoint> kept;
    for (const SectionPoint& point : points) {
        if (!kept.empty()) {
            SectionPoint& last = kept.back();
            const double dx = point.x - last.x, dy = point.y - last.y, dz = point.z - last.z;
            if (dx * dx + dy * dy + dz * dz < same_point * same_point && (point.name.empty() || last.name.empty())) {
                if (last.name.empty())
                    last = point;
                continue;
            }
        }
        kept.push_back(point);
    }
    return kept;
}

// x^(1/3) for x > 0 to the last few bits: the exponent divided by three
// (within 1/32), then two Halley steps (each triples the correct digits).
// The library's cube root took a third of an unsteady run.
double cube_root(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // Dividing the bits by three also divides the exponent bias, 1023 to 341; the constant puts
    // back nearly all of the missing 682. For x = 1 the first guess is about 0.983.
    bits = bits / 3 + (std::uint64_t { 715094163 } << 32);
    double y;
    std::memcpy(&y, &bits, sizeof y);
    for (int i = 0; i < 2; ++i) {
        const double y3 = y * y * y;
        y *= (y3 + 2 * x) / (2 * y3 + x);
    }
    return y;
}

} // namespace

SectionTable::SectionTable(const CrossSection& section, double minor, double medium)
    : _kp(section.kp)
{
    const std::vector<SectionPoint> kept = merged(section.points);
    const std::vector<SectionPoint>& points = kept.size() > 1 ? kept : section.points;
    std::vector<double> station(points.size(), 0.0);
    for (std::size_t i = 1; i < points.size(); ++i)
        station[i] = station[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    _lowest = *std::min_element(
        points.begin(), points.end(), [](const SectionPoint& a, const SectionPoint& b) { return a.z < b.z; });

    // Point index ranges of the sub-sections, each [first, last].
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::vector<double> coefficients;
    const auto left = find_point(points, "rg");
    const auto right = find_point(points, "rd");
    if (left && right && *left != *right) {
        const std::size_t a = std::min(*left, *right);
        const std::size_t b = std::max(*left, *right);
        ranges = { { 0, a }, { a, b }, { b, points.size() - 1 } };
        coefficients = { medium, minor, medium };
    } else {
        ranges = { { 0, points.size() - 1 } };
        coefficients = { minor };
    }
    _parts = static_cast<int>(ranges.size());
    for (int p = 0; p < _parts; ++p) {
        Part& part = _part[p];
        part.strickler = coefficients[p];
        for (std::size_t i = ranges[p].first; i < ranges[p].second; ++i)
            part.segments.push_back({ station[i], points[i].z, station[i + 1], points[i + 1].z });
    }
    // The walls go to the outermost sub-sections that hold any segment.
    int first = 0;
    while (first < _parts - 1 && _part[first].segments.empty())
        ++first;
    int last = _parts - 1;
    while (last > 0 && _part[last].segments.empty())
        --last;
    _part[first].walls |= 1;
    _part[first].wall_left = points.front().z;
    _part[last].walls |= 2;
    _part[last].wall_right = points.back().z;

    for (const auto& point : points)
        _levels.push_back(point.z);
    std::sort(_levels.begin(), _levels.end());
    _levels.erase(std::unique(_levels.begin(), _levels.end()), _levels.end());

    _floor = _lowest_level = _levels.front();
    _bands.resize(_levels.size() * _parts);
    for (int p = 0; p < _parts; ++p)
        sweep_bands(p);
    _least_conveyance.assign(_levels.size(), 0.0);
    for (std::size_t k = 1; k < _levels.size(); ++k)
        _least_conveyance[k] = std::max(_least_conveyance[k - 1], in_band(k - 1, _levels[k]).conveyance);
}

void SectionTable::sweep_bands(int p)
{
    // Between two point elevations each segment's wetted width and length
    // grow linearly or not at all: what changes at an elevation is only the
    // slopes of the segments starting or ending there (and the steps of the
    // flat ones), so one sweep up the elevations fills every band, in
    // n log n for n points where evaluating each band afresh took n^2.
    struct Change {
        double width = 0, perimeter = 0; // steps just above the elevation
        double dwidth = 0, dperimeter = 0; // slope changes there
    };
    std::vector<Change> changes(_levels.size());
    const auto at = [&](double z) {
        return static_cast<std::size_t>(std::lower_bound(_levels.begin(), _levels.end(), z) - _levels.begin());
    };
    const Part& part = _part[p];
    for (const Segment& segment : part.segments) {
        const double low = std::min(segment.z1, segment.z2), high = std::max(segment.z1, segment.z2);
        const double ds = std::fabs(segment.s2 - segment.s1);
        const double length = std::hypot(ds, high - low);
        if (high > low) {
            const double rise = high - low;
            changes[at(low)].dwidth += ds / rise;
            changes[at(low)].dperimeter += length / rise;
            changes[at(high)].dwidth -= ds / rise;
            changes[at(high)].dperimeter -= length / rise;
        } else {
            changes[at(low)].width += ds;
            changes[at(low)].perimeter += length;
        }
    }
    if (part.walls & 1)
        changes[at(part.wall_left)].dperimeter += 1;
    if (part.walls & 2)
        changes[at(part.wall_right)].dperimeter += 1;
    double area = 0, width = 0, perimeter = 0, dwidth = 0, dperimeter = 0;
    for (std::size_t k = 0; k < _levels.size(); ++k) {
        width += changes[k].width;
        perimeter += changes[k].perimeter;
        dwidth += changes[k].dwidth;
        dperimeter += changes[k].dperimeter;
        Band& band = _bands[k * _parts + p];
        band.area = area;
        band.width = width;
        band.dwidth = dwidth;
        band.perimeter = perimeter;
        band.dperimeter = dperimeter;
        const double dz = k + 1 < _levels.size() ? _levels[k + 1] - _levels[k] : 1.0;
        area += (width + 0.5 * dwidth * dz) * dz;
        width += dwidth * dz;
        perimeter += dperimeter * dz;
    }
}

void SectionTable::set_floor(double height)
{
    _floor = _levels.front() + height;
    _lowest_level = _floor;
    if (!(height > 0))
        return;
    _at_floor = geometry_at(_floor);
    _film_scale = _at_floor.area / _at_floor.width;
    // e^-40 of the floor's area: a film of no account, still an area to
    // divide by; its conveyance fades so much faster that no film drains
    // that far.
    _lowest_level = _floor - 40 * _film_scale;
}

Hydraulics SectionTable::at(double z) const
{
    if (!(z < _floor) || !(_film_scale > 0))
        return geometry_at(z);
    Hydraulics h = _at_floor;
    const double ratio = std::exp((std::max(z, _lowest_level) - _floor) / _film_scale);
    h.area *= ratio;
    h.width *= ratio;
    h.conveyance *= ratio * cube_root(ratio * ratio);
    h.dconveyance = 5.0 / 3.0 * h.conveyance / _film_scale;
    h.dbeta = 0;
    h.channel_area = h.area;
    h.channel_width = h.width;
    h.channel_share = 1;
    return h;
}

Hydraulics SectionTable::geometry_at(double z) const
{
    if (z <= _levels.front())
        return Hydraulics {};
    const std::size_t k
        = static_cast<std::size_t>(std::upper_bound(_levels.begin(), _levels.end(), z) - _levels.begin()) - 1;
    Hydraulics h = in_band(k, z);
    // Where a flat stretch wets, its perimeter grows at once and the
    // conveyance would fall: it holds the most it reached below instead, so
    // that it never falls as the level rises.
    if (h.conveyance < _least_conveyance[k]) {
        h.conveyance = _least_conveyance[k];
        h.dconveyance = 0;
    }
    return h;
}

Hydraulics SectionTable::in_band(std::size_t k, double z) const
{
    Hydraulics h;
    const double dz = z - _levels[k];
    const Band* bands = &_bands[k * _parts];
    const int channel = _parts == 3 ? 1 : 0;
    double channel_conveyance = 0;
    double energy = 0; // sum of K^3 / A^2, for the energy coefficient
    double momentum = 0; // sum of K^2 / A, for the momentum coefficient
    double dmomentum = 0;
    for (int p = 0; p < _parts; ++p) {
        const Band& band = bands[p];
        const double width = band.width + band.dwidth * dz;
        const double area = band.area + (band.width + 0.5 * band.dwidth * dz) * dz;
        const double perimeter = band.perimeter + band.dperimeter * dz;
        if (area <= 0 || perimeter <= 0)
            continue;
        // Divisions dominate here: each quotient is taken once.
        const double inverse_area = 1.0 / area;
        const double inverse_perimeter = 1.0 / perimeter;
        const double radius = area * inverse_perimeter;
        const double conveyance = _part[p].strickler * area * cube_root(radius * radius);
        const double dconveyance
            = conveyance * (5.0 / 3.0 * width * inverse_area - 2.0 / 3.0 * band.dperimeter * inverse_perimeter);
        h.area += area;
        h.width += width;
        h.conveyance += conveyance;
        h.dconveyance += dconveyance;
        const double k2_a = conveyance * conveyance * inverse_area;
        energy += k2_a * conveyance * inverse_area;
        momentum += k2_a;
        dmomentum += k2_a * (2 * dconveyance / conveyance - width * inverse_area);
        if (p == channel) {
            h.channel_area = area;
            h.channel_width = width;
            channel_conveyance = conveyance;
        }
    }
    if (h.conveyance > 0 && _parts > 1) {
        const double inverse_k2 = 1.0 / (h.conveyance * h.conveyance);
        h.alpha = energy * h.area * h.area * inverse_k2 / h.conveyance;
        h.beta = momentum * h.area * inverse_k2;
        h.dbeta = (h.width * momentum + h.area * dmomentum) * inverse_k2
            - 2 * h.beta * h.dconveyance / h.conveyance;
        h.channel_share = channel_conveyance / h.conveyance;
    }
    if (!(h.channel_area > 0)) {
        h.channel_area = h.area;
        h.channel_width = h.width;
        h.channel_share = 1;
    }
    return h;
}

} // namespace orva
