/*
 * Looks up column headers in a window's translations, falling back to the key itself when the
 * dictionary or the entry is missing.
 */
#include "gui/series/SeriesLabels.h"

namespace series {

QString column_label(const QString& key, const TaveloTranslate& trad)
{
    const OrderedTexts* labels = trad.get_dict(QStringLiteral("table_headers"));
    return labels ? labels->value(key).value_or(key) : key;
}

OrderedTexts column_labels(const QStringList& keys, const TaveloTranslate& trad)
{
    OrderedTexts texts;
    for (const QString& key : keys)
        texts.insert(key, column_label(key, trad));
    return texts;
}

}
