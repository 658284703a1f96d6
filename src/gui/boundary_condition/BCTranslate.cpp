/*
 * Supplies the texts of the boundary condition windows: the list window's title, type names and
 * column headers, then the data window's own title and headers.
 */
#include "gui/boundary_condition/BCTranslate.h"

#include "core/model/boundary_condition/BoundaryCondition.h"

BCTranslate::BCTranslate()
{
    add("BoundaryConditions", QStringLiteral("Boundary conditions"), "Boundary conditions");
    // The type code "ND" takes its translation from the shared "CommonWord" context, the others
    // from "BoundaryCondition".
    for (const BoundaryCondition::Type& type : BoundaryCondition::types())
        add_sub(QStringLiteral("long_types"), type.code == QLatin1String("ND") ? "CommonWord" : "BoundaryCondition",
            type.code, type.long_name);
    add_sub(QStringLiteral("table_headers"), "CommonWord", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "CommonWord", QStringLiteral("type"), "Type");
    add_sub(QStringLiteral("table_headers"), "BoundaryCondition", QStringLiteral("node"), "Node");
}

BCETranslate::BCETranslate()
{
    add("BoundaryCondition", QStringLiteral("Edit boundary conditions"), "Edit boundary conditions");
    // The base constructor has already filled this dictionary with name, type and node. It is
    // emptied first, so that only the data columns below remain.
    _sub_dict[QStringLiteral("table_headers")] = OrderedTexts();
    const char* const labels[][2] = {
        { "x", "X" },
        { "y", "Y" },
        { "time", "Time" },
        { "date", "Date" },
        { "discharge", "Discharge (m³/s)" },
        { "z", "Elevation (m)" },
        { "solid", "Solid (kg/s)" },
    };
    for (const auto& label : labels)
        add_sub(QStringLiteral("table_headers"), "BoundaryCondition", QString::fromLatin1(label[0]), label[1]);
}
