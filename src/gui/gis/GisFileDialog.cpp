/*
 * Asks for the export path in a save dialog and completes it with a suffix matching the chosen
 * format.
 */
#include "gui/gis/GisFileDialog.h"

#include "core/model/study/Study.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

QString ask_gis_file(QWidget* parent, const Study* study)
{
    const QString directory
        = study && study->filename() ? QFileInfo(*study->filename()).absolutePath() : QString();
    const QStringList filters { QCoreApplication::translate("GisExport", "GeoPackage (*.gpkg)"),
        QCoreApplication::translate("GisExport", "GeoJSON, one file per layer (*.geojson)") };
    // The dialog writes the filter the user picked back here; the suffix below depends on it.
    QString filter = filters.front();
    QString path = QFileDialog::getSaveFileName(parent, QCoreApplication::translate("GisExport", "Export to GIS"),
        directory, filters.join(QStringLiteral(";; ")), &filter, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return path;
    // Lower case lets "MAP.GPKG" pass as typed, while "map.v2" under the GeoJSON filter becomes
    // "map.v2.geojson".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("gpkg") && suffix != QLatin1String("geojson"))
        path += filter == filters.back() ? QStringLiteral(".geojson") : QStringLiteral(".gpkg");
    return path;
}
