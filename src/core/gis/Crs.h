#pragma once

#include <QString>
#include <optional>
#include <vector>

class OGRSpatialReference;

// The reference systems of the map layers, given as GDAL reads them: a code
// ("EPSG:2154"), WKT or PROJ text. A file name or a URL is not followed.

// Reads `text` into `srs`; false when GDAL knows no such system.
bool read_crs(const QString& text, OGRSpatialReference& srs);
// The name of the system `text` gives ("RGF93 v1 / Lambert-93"); none when
// GDAL knows no such system, and for an empty text.
std::optional<QString> crs_name(const QString& text);
bool crs_is_known(const QString& text);

struct KnownCrs {
    QString code; // "EPSG:2154"
    QString name;
    bool projected;
};

// GDAL's geographic and projected systems of the Earth still in use: EPSG's
// first, each authority's by code. Built at the first call (tens of
// milliseconds), then shared; any thread may ask.
const std::vector<KnownCrs>& known_crs();
