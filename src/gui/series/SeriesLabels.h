#pragma once

#include "gui/framework/TaveloTranslate.h"

#include <QStringList>

namespace series {

// The "table_headers" labels of `keys`, in their order; a key without a
// label heads its column itself.
OrderedTexts column_labels(const QStringList& keys, const TaveloTranslate& trad);
QString column_label(const QString& key, const TaveloTranslate& trad);

}
