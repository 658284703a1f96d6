#pragma once

#include <QString>

class QWidget;

class Study;

// Asks where to write the GIS layers, starting beside the study's file: a
// GeoPackage or GeoJSON name, given the chosen format's suffix when typed
// without one. Empty when cancelled.
QString ask_gis_file(QWidget* parent, const Study* study);
