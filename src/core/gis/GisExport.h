#pragma once

#include "core/geometry/Reach.h"
#include "core/results/Reach.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Results;
class Study;

// One reach to map: its geometry and, once the solver ran, its results with
// the time axis they index.
struct GisReach {
    ::ReachPtr geometry;
    results::ReachPtr results;
    std::shared_ptr<TimeAxis> times;
};

// The enabled reaches of the study, without results.
std::vector<GisReach> gis_reaches(const Study& study);
// The reaches of the results, each with its results.
std::vector<GisReach> gis_reaches(const Results& results);

// Writes the map layers of `reaches` into `path`: a GeoPackage for a name
// ending in ".gpkg"; for ".geojson" one file per layer beside it,
// "<base>_<layer>.geojson". Layers "cross_sections", "thalweg",
// "guide_lines", and, when some reach has results, "flood_extent" and
// "wet_width" and the peak attributes of the cross-sections; without results
// the log says they are left out. A reach without cross-sections, or whose
// points all lie at plan coordinates 0, 0, is left out with a warning.
// `crs` (what GDAL reads as a reference system: "EPSG:2154", WKT) is set on
// every layer; the layers have none when it is empty. GeoJSON numbers keep
// the millimetres of the largest coordinate, in metres, and ten figures.
// The files appear only once every layer is written. Returns them;
// std::invalid_argument for an unknown `crs`, FileWriteError when a file
// cannot be written (its name, and the system's or GDAL's reason).
QStringList export_gis(const std::vector<GisReach>& reaches, const QString& path, const QString& crs = QString());
