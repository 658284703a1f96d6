/*
 * Fills the word tables of the results window and of the custom plots, all in the constructors.
 * Single words are added under a context and key, and grouped ones, such as table headers or axis
 * choices, as named sub-tables. CustomPlotTranslate derives from ResultsTranslate, whose
 * constructor runs first, so it holds both sets.
 */
#include "gui/results/ResultsTranslate.h"

ResultsTranslate::ResultsTranslate()
{
    // The key "Results" must stay, because the window's title dereferences its lookup without a
    // check. A %1 marks where a caller puts a number or name, so a changed text has to keep it.
    static const char* const words[][2] = {
        { "Results", "Results" },
        { "Reading results", "Reading results" },
        { "x", "X (m)" },
        { "y", "Y (m)" },
        { "time_s", "Time" },
        { "label_bottom", "River bottom" },
        { "label_water", "Water elevation" },
        { "label_water_max", "Max water elevation" },
        { "label_discharge", "Discharge (m³/s)" },
        { "label_discharge_profile", "Discharge at cross-section %1" },
        { "label_discharge_max", "Max discharge of the reach" },
        { "label_current_time", "Current time" },
        { "label_current_profile", "Current cross-section" },
        { "label_overflow", "Overflow at the highest water" },
        { "label_layer_base", "Base of sediment layer %1" },
    };
    for (const auto& w : words)
        add("Results", QString::fromLatin1(w[0]), w[1]);

    // The sub-table names end in the table kinds used by ResultsWindow: reach, profile and
    // raw_data.
    add_sub(QStringLiteral("table_headers_reach"), "Results", QStringLiteral("name"), "Reach name");
    add_sub(QStringLiteral("table_headers_profile"), "CommonWord", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers_profile"), "Unit", QStringLiteral("kp"), "KP (m)");
    add_sub(QStringLiteral("table_headers_raw_data"), "Results", QStringLiteral("name"), "Profile");
    add_sub(QStringLiteral("table_headers_raw_data"), "Results", QStringLiteral("water_elevation"),
        "Water elevation (m)");
    add_sub(QStringLiteral("table_headers_raw_data"), "Results", QStringLiteral("discharge"), "Discharge (m³/s)");
}

CustomPlotTranslate::CustomPlotTranslate()
{
    static const char* const words[][2] = {
        { "Custom Plot Selection", "Custom Plot Selection" },
        { "time", "Time (sec)" },
        { "kp", "KP (m)" },
        { "water_elevation", "Water elevation (m)" },
        { "discharge", "Discharge (m³/s)" },
        { "elevation", "Bed elevation (m)" },
        { "0-meter", "Bed elevation (m)" },
        { "1-m3s", "Discharge (m³/s)" },
        { "bed_and_water", "Bed and water elevation (m)" },
    };
    for (const auto& w : words)
        add("CustomPlot", QString::fromLatin1(w[0]), w[1]);
    // These choices repeat keys and texts of the list above, so a new wording has to be made in
    // both places.
    add_sub(QStringLiteral("values_x"), "CustomPlot", QStringLiteral("kp"), "KP (m)");
    add_sub(QStringLiteral("values_x"), "CustomPlot", QStringLiteral("time"), "Time (sec)");
    add_sub(QStringLiteral("values_y"), "CustomPlot", QStringLiteral("elevation"), "Bed elevation (m)");
    add_sub(QStringLiteral("values_y"), "CustomPlot", QStringLiteral("water_elevation"), "Water elevation (m)");
    add_sub(QStringLiteral("values_y"), "CustomPlot", QStringLiteral("discharge"), "Discharge (m³/s)");
}
