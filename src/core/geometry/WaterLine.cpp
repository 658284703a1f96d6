/*
 * Works out the wetted area, wetted perimeter and top width of a cross-section at a clicked
 * elevation. hydraulic_read_out lowers the click to the lower bank left by geometrie_sans_rebord,
 * then calcul_ligne_eau closes one outline per wet stretch and has GEOS measure it. That cap on
 * the level puts a dry point on both sides of each stretch, which the interpolation relies on.
 */
#include "core/geometry/WaterLine.h"

#include <algorithm>
#include <functional>
#include <geos_c.h>
#include <memory>
#include <stdexcept>

namespace {

struct GeosContext {
    GEOSContextHandle_t handle = GEOS_init_r();
    GeosContext()
    {
        if (!handle)
            throw std::runtime_error("GEOS context creation failed");
    }
    ~GeosContext() { GEOS_finish_r(handle); }
    // A copy would finish the same handle twice.
    GeosContext(const GeosContext&) = delete;
    GeosContext& operator=(const GeosContext&) = delete;
};

struct Measures {
    double area = 0.0;
    double length = 0.0;
};

Measures measure_polygon(const GeosContext& geos, const QVector<QPointF>& outline)
{
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.handle, static_cast<unsigned>(outline.size()), 2);
    if (!seq)
        throw std::runtime_error("GEOS coordinate sequence creation failed");
    for (int i = 0; i < outline.size(); ++i)
        GEOSCoordSeq_setXY_r(geos.handle, seq, static_cast<unsigned>(i), outline[i].x(), outline[i].y());
    // The ring takes the sequence and the polygon the ring.
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(geos.handle, seq);
    if (!ring)
        throw std::runtime_error("GEOS ring creation failed");
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(geos.handle, ring, nullptr, 0);
    if (!polygon) {
        GEOSGeom_destroy_r(geos.handle, ring);
        throw std::runtime_error("GEOS polygon creation failed");
    }
    // Frees the polygon on the return and on the throw below. The deleter refers to geos, so the
    // context has to outlive it.
    std::unique_ptr<GEOSGeometry, std::function<void(GEOSGeometry*)>> owned(
        polygon, [&geos](GEOSGeometry* g) { GEOSGeom_destroy_r(geos.handle, g); });
    Measures m;
    if (!GEOSArea_r(geos.handle, polygon, &m.area) || !GEOSLength_r(geos.handle, polygon, &m.length))
        throw std::runtime_error("GEOS polygon measure failed");
    return m;
}

// Station where the bed meets the level, by linear interpolation from a dry point (z_dry >= level)
// to a wet one (z_wet < level), which keeps the divisor away from zero. From (0, 2) to (2, 0) at
// level 1: 0 + (1 - 2) * 2 / (0 - 2) = 1.
double crossing(double x_dry, double z_dry, double x_wet, double z_wet, double level)
{
    return x_dry + (level - z_dry) * (x_wet - x_dry) / (z_wet - z_dry);
}

}

TrimmedSection geometrie_sans_rebord(const QVector<double>& x, const QVector<double>& z)
{
    // Elevations 1, 3, 0, 2, 1 leave 3, 0, 2 and a lower bank of 2. Equal outer neighbours go too,
    // and a section that only rises or only falls shrinks to its highest point.
    int first = 0;
    int last = std::min(x.size(), z.size()) - 1;
    while (first < last && z[first + 1] >= z[first])
        ++first;
    while (last > first && z[last - 1] >= z[last])
        --last;

    TrimmedSection section;
    if (last < first)
        return section;
    section.x = x.mid(first, last - first + 1);
    section.z = z.mid(first, last - first + 1);
    section.lower_bank = std::min(section.z.first(), section.z.last());
    return section;
}

WaterLine calcul_ligne_eau(const TrimmedSection& section, double lowest, double level)
{
    WaterLine result;
    // Written as a negation so that a NaN level also gives zeros.
    if (!(lowest < level && level <= section.lower_bank))
        return result;

    const QVector<double>& x = section.x;
    const QVector<double>& z = section.z;
    const int n = z.size();
    GeosContext geos;
    for (int i = 0; i < n;) {
        // A point exactly at the level counts as dry, so it separates two stretches.
        if (!(z[i] < level)) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && z[j + 1] < level)
            ++j;
        // The banks are at or above the level, so a dry point lies on each side.
        const double x_left = i > 0 ? crossing(x[i - 1], z[i - 1], x[i], z[i], level) : x[i];
        const double x_right = j + 1 < n ? crossing(x[j + 1], z[j + 1], x[j], z[j], level) : x[j];

        QVector<QPointF> outline;
        outline.reserve(2 * (j - i + 1) + 3);
        outline << QPointF(x_left, level);
        for (int k = i; k <= j; ++k)
            outline << QPointF(x[k], level);
        outline << QPointF(x_right, level);
        for (int k = j; k >= i; --k)
            outline << QPointF(x[k], z[k]);
        outline << outline.first();

        const Measures m = measure_polygon(geos, outline);
        result.width += x_right - x_left;
        result.area += m.area;
        result.perimeter += m.length;
        result.polygons << outline;
        i = j + 1;
    }
    // Each outline's length includes its flat top at the water level; taking the widths off leaves
    // the bed. Stations 0, 2, 4 at elevations 2, 0, 2 and level 1: outline 4.83, width 2,
    // perimeter 2.83.
    result.perimeter -= result.width;
    return result;
}

std::optional<ReadOut> hydraulic_read_out(const QVector<double>& x, const QVector<double>& z, double click_z)
{
    if (z.isEmpty())
        return std::nullopt;
    const double lowest = *std::min_element(z.begin(), z.end());
    if (click_z < lowest)
        return std::nullopt;
    const TrimmedSection section = geometrie_sans_rebord(x, z);
    ReadOut out;
    out.level = std::min(click_z, section.lower_bank);
    out.line = calcul_ligne_eau(section, lowest, out.level);
    return out;
}
