/*
 * Fills the geometry editors' dictionaries: plain words, table headers, and the guide-line modes
 * in both directions, key to text and text to key. The constructor does it all, and the reverse
 * table comes last because it is read off the forward one.
 */
#include "gui/geometry/GeometryTranslate.h"

GeometryTranslate::GeometryTranslate()
{
    static const char* const words[][2] = {
        { "Geometry", "Geometry" },
        { "open_file", "Open a file" },
        { "file_st", "File orva geometry (*.ST *.st)" },
        { "file_m", "File orva meshed geometry (*.M *.m)" },
        { "file_all", "All file (*)" },
        { "cross_section", "cross-section" },
        { "profile", "cross-section" },
        { "cross_sections", "cross-sections" },
        { "profiles", "cross-sections" },
        { "transverse_abscissa", "Transverse abscissa (m)" },
        { "prev_cs", "Previous cross-section" },
        { "cs", "Cross-section" },
        { "next_cs", "Next cross-section" },
        { "x", "X (m)" },
        { "y", "Y (m)" },
        { "z", "Z (m)" },
        { "Meshing", "Meshing" },
    };
    for (const auto& w : words)
        add("Geometry", QString::fromLatin1(w[0]), w[1]);

    add_sub(QStringLiteral("table_headers"), "CommonWord", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "Unit", QStringLiteral("kp"), "KP (m)");
    add_sub(QStringLiteral("table_headers"), "Geometry", QStringLiteral("poins"), "Points");

    static const char* const guide_modes[][2] = {
        { "1", "First guideline" },
        { "2", "Second guideline" },
        { "3", "Mean of the two guide lines" },
    };
    for (const auto& m : guide_modes)
        add_sub(QStringLiteral("lm_dict"), "Geometry", QString::fromLatin1(m[0]), m[1]);
    // The reverse table: each text gives back its key.
    OrderedTexts reverse;
    // A reference into _sub_dict, so the loop finishes with it before the assignment below, which
    // can add an entry to the same container.
    const OrderedTexts& lm = _sub_dict[QStringLiteral("lm_dict")];
    // Untranslated, key "1" with "First guideline" gives "First guideline" back to "1". The texts
    // must differ from one another, or a text could not name one key.
    for (const QString& key : lm.keys())
        reverse.insert(*lm.value(key), key);
    _sub_dict[QStringLiteral("r_lm_dict")] = reverse;
}
