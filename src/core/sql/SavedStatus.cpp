/*
 * Marks the study as saved and logs it; the change counter keeps its value.
 */
#include "core/sql/SavedStatus.h"

#include "core/tools/Logger.h"

void SavedStatus::save()
{
    _saved = true;
    logger::debug(QStringLiteral("model status set as saved"));
}
