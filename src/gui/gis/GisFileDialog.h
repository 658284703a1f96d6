#pragma once

#include <QString>

class QWidget;

// Asks where to write the GIS layers: a GeoPackage or GeoJSON name, given
// the chosen format's suffix when typed without one. Empty when cancelled.
QString ask_gis_file(QWidget* parent);
