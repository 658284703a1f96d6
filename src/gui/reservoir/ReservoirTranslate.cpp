/*
 * Registers the words of the reservoir windows; the editor's set builds on the list's.
 */
#include "gui/reservoir/ReservoirTranslate.h"

ReservoirTranslate::ReservoirTranslate()
{
    add("Reservoir", QStringLiteral("Reservoir"), "Reservoir");
    add_sub(QStringLiteral("table_headers"), "CommonWord", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "Reservoir", QStringLiteral("node"), "Node");
}

EditReservoirTranslate::EditReservoirTranslate()
{
    add("Reservoir", QStringLiteral("Edit Reservoir"), "Edit Reservoir");
    // The base constructor has already added the name and node headers. They are cleared so that
    // only elevation and area remain as columns.
    _sub_dict[QStringLiteral("table_headers")] = OrderedTexts();
    add_sub(QStringLiteral("table_headers"), "Unit", QStringLiteral("z"), "Elevation (m)");
    add_sub(QStringLiteral("table_headers"), "Unit", QStringLiteral("area"), "Area (hectare)");
}
