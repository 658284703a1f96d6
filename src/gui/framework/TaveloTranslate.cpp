/*
 * Builds the windows' text tables, translating each entry as it is added and recording its source.
 * Constructors run from base to derived, so a MainTranslate holds the application name, the common
 * words, the units, then its own words, in that order. Translation happens at construction: a
 * table built before the translators are installed keeps the source texts.
 */
#include "gui/framework/TaveloTranslate.h"

#include <QCoreApplication>

void OrderedTexts::insert(const QString& key, const QString& text)
{
    // A key inserted again keeps its first place and only its text changes: a, b, then a again
    // leaves keys() at a, b. A derived table can so reword an inherited entry without moving it.
    if (!_texts.contains(key))
        _keys << key;
    _texts.insert(key, text);
}

// Tells an absent key from one whose text is empty.
std::optional<QString> OrderedTexts::value(const QString& key) const
{
    const auto it = _texts.constFind(key);
    if (it == _texts.constEnd())
        return std::nullopt;
    return *it;
}

TaveloTranslate::TaveloTranslate() { add("Tavelo", QStringLiteral("tavelo"), "Tavelo2"); }

QString TaveloTranslate::translated(const char* context, const char* source)
{
    // Keeps the pointers, not copies: callers must pass strings that outlive the table, such as
    // literals.
    _sources << Source { context, source };
    return QCoreApplication::translate(context, source);
}

void TaveloTranslate::add(const char* context, const QString& key, const char* source)
{
    _dict.insert(key, translated(context, source));
}

void TaveloTranslate::add_sub(const QString& table, const char* context, const QString& key, const char* source)
{
    _sub_dict[table].insert(key, translated(context, source));
}

// The pointer leads into this object's own storage, so callers must not delete it or keep it
// longer than the table.
const OrderedTexts* TaveloTranslate::get_dict(const QString& name) const
{
    if (name == QLatin1String("global"))
        return &_dict;
    const auto it = _sub_dict.constFind(name);
    return it == _sub_dict.constEnd() ? nullptr : &*it;
}

CommonWordTranslate::CommonWordTranslate()
{
    static const char* const words[][2] = {
        { "name", "Name" },
        { "type", "Type" },
        { "value", "Value" },
        { "comment", "Comment" },
        { "description", "Description" },
        { "time", "Time" },
        { "date", "Date" },
        { "reach", "Reach" },
        { "reaches", "Reaches" },
        { "cross_section", "Cross-section" },
        { "main_channel", "Main channel" },
        { "floodway", "Floodway" },
        { "not_defined", "Not defined" },
        { "not_associated", "Not associated" },
    };
    for (const auto& w : words)
        add("CommonWord", QString::fromLatin1(w[0]), w[1]);
}

UnitTranslate::UnitTranslate()
{
    // QCoreApplication::translate() reads the source as UTF-8, which the ³ of the discharge unit
    // needs; the keys go through fromLatin1(), so keep them ASCII.
    static const char* const units[][2] = {
        { "unit_kp", "KP (m)" },
        { "unit_width", "Width (m)" },
        { "unit_height", "Height (m)" },
        { "unit_diameter", "Diameter (m)" },
        { "unit_thickness", "Thickness (m)" },
        { "unit_elevation", "Elevation (m)" },
        { "unit_water_elevation", "Water elevation (m)" },
        { "unit_discharge", "Discharge (m³/s)" },
        { "unit_area", "Area (hectare)" },
        { "unit_time_s", "Time (sec)" },
        { "unit_time_p", "Time (DDD:HH:MM:SS)" },
        { "unit_date_s", "Date (sec)" },
        { "unit_date_iso", "Date (ISO format)" },
    };
    for (const auto& u : units)
        add("Unit", QString::fromLatin1(u[0]), u[1]);
}

MainTranslate::MainTranslate()
{
    static const char* const words[][2] = {
        { "tab_info_name", "Summary" },
        { "tab_checker_name", "Checks" },
        { "open_debug", "Open debug window" },
        { "open_debug_sql", "Open SQLite debuging tool ('sqlitebrowser')" },
        { "active_window", "Activate this window" },
    };
    for (const auto& w : words)
        add("MainWindow", QString::fromLatin1(w[0]), w[1]);
}
