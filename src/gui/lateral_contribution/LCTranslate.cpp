/*
 * Fills the word dictionaries for the contribution list and for the editor of a single series. The
 * editor's dictionary derives from the list's, so it starts with the same entries and then swaps
 * the table headers for its own.
 */
#include "gui/lateral_contribution/LCTranslate.h"

#include "core/model/lateral_contribution/LateralContribution.h"

namespace {

const QString long_types = QStringLiteral("long_types");
const QString table_headers = QStringLiteral("table_headers");

}

LCTranslate::LCTranslate()
{
    add("LateralContribution", QStringLiteral("Lateral contribution"), "Lateral contribution");
    // Taken from the model's own list of types, so a type added there gets its long name here
    // without a change.
    for (const LateralContribution::Type& type : LateralContribution::types())
        add_sub(long_types, "LateralContribution", type.code, type.long_name);
    add("Geometry", QStringLiteral("x"), "X (m)");
    add("Geometry", QStringLiteral("y"), "Y (m)");
    add("Geometry", QStringLiteral("z"), "Z (m)");
    // These keys are also the table's columns: LateralContributionTableModel takes its column list
    // from keys() of this dictionary.
    add_sub(table_headers, "LateralContribution", QStringLiteral("name"), "Name");
    add_sub(table_headers, "LateralContribution", QStringLiteral("type"), "Type");
    add_sub(table_headers, "CommonWord", QStringLiteral("edge"), "Reach");
    add_sub(table_headers, "LateralContribution", QStringLiteral("begin_kp"), "Begin kp (m)");
    add_sub(table_headers, "LateralContribution", QStringLiteral("end_kp"), "End kp (m)");
}

QString LCTranslate::long_name(const QString& code) const { return get_dict(long_types)->value(code).value_or(code); }

LCETranslate::LCETranslate()
{
    add("LateralContribution", QStringLiteral("Edit lateral contribution"), "Edit lateral contribution");
    // The base constructor has already stored the list's headers under this key; without the fresh
    // dictionary "name", "type" and the others would remain beside the series columns.
    _sub_dict[table_headers] = OrderedTexts();
    add_sub(table_headers, "LateralContribution", QStringLiteral("x"), "X");
    add_sub(table_headers, "LateralContribution", QStringLiteral("y"), "Y");
    add_sub(table_headers, "LateralContribution", QStringLiteral("time"), "Time");
    add_sub(table_headers, "LateralContribution", QStringLiteral("date"), "Date");
    add_sub(table_headers, "LateralContribution", QStringLiteral("discharge"), "Discharge (m³/s)");
    add_sub(table_headers, "LateralContribution", QStringLiteral("z"), "Elevation (m)");
}
