/*
 * Fills the text dictionaries of the sediment windows. The base constructor runs first and adds
 * the words they share; each derived constructor then adds the column headers of its own table, so
 * one object serves one window with both. Each entry gives a translation context, the key the code
 * looks up, and the English source text.
 */
#include "gui/sediment_layer/SedimentTranslate.h"

namespace {

// The sub-dictionary that receives the column headers below; the name has to match the one used by
// the code that reads them.
const QString headers = QStringLiteral("table_headers");

}

SedimentTranslate::SedimentTranslate()
{
    // The list window's title translates this same context and source text directly instead of
    // using the key, so a change of wording has to be made there as well.
    add("SedimentLayers", QStringLiteral("Sediment Layers List"), "Sediment Layers List");
    add("SedimentLayers", QStringLiteral("Edit Sediment Layers"), "Edit Sediment Layers");
    add("SedimentLayers", QStringLiteral("Reach sediment layers"), "Reach sediment layers");
    add("SedimentLayers", QStringLiteral("Profile sediment layers"), "Profile sediment layers");
    add("SedimentLayers", QStringLiteral("SL"), "Apply sediment layers to reach");
    add("SedimentLayers", QStringLiteral("no_name"), "(no name)");
    // The %1 stays in the stored text for QString::arg to fill: with 12.5 it reads "(no name -
    // 12.5)".
    add("SedimentLayers", QStringLiteral("no_name_kp"), "(no name - %1)");
    add("SedimentLayers", QStringLiteral("bottom"), "bottom");
    add("SedimentLayers", QStringLiteral("unit_x"), "X (m)");
}

SedimentLayersTranslate::SedimentLayersTranslate()
{
    add_sub(headers, "CommonWord", QStringLiteral("name"), "Name");
    add_sub(headers, "CommonWord", QStringLiteral("comment"), "Comment");
}

EditSedimentLayersTranslate::EditSedimentLayersTranslate()
{
    add_sub(headers, "CommonWord", QStringLiteral("name"), "Name");
    // Key and header differ here: the column keyed "height" is shown as a thickness.
    add_sub(headers, "Unit", QStringLiteral("height"), "Thickness (m)");
    add_sub(headers, "SedimentLayers", QStringLiteral("d50"), "D50");
    add_sub(headers, "SedimentLayers", QStringLiteral("sigma"), "Sigma");
    add_sub(headers, "SedimentLayers", QStringLiteral("critical_constraint"), "Critical constraint");
}

ReachSedimentLayersTranslate::ReachSedimentLayersTranslate()
{
    add_sub(headers, "CommonWord", QStringLiteral("name"), "Name");
    add_sub(headers, "Unit", QStringLiteral("kp"), "KP (m)");
    add_sub(headers, "SedimentLayers", QStringLiteral("sl"), "Sediment layers");
}

ProfileSedimentLayersTranslate::ProfileSedimentLayersTranslate()
{
    add_sub(headers, "SedimentLayers", QStringLiteral("x"), "X (m)");
    add_sub(headers, "SedimentLayers", QStringLiteral("y"), "Y (m)");
    add_sub(headers, "SedimentLayers", QStringLiteral("z"), "Z (m)");
    add_sub(headers, "CommonWord", QStringLiteral("name"), "Name");
    add_sub(headers, "SedimentLayers", QStringLiteral("sl"), "Sediment layers");
}
