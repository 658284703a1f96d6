#pragma once

#include "core/checker/AbstractModelChecker.h"

#include <QColor>
#include <QString>

class QStandardItem;

// How the check windows show a check: its status word and its message in
// the status colour, its code in the tool tip.
QColor status_color(const checker::STATUS& status);
checker::STATUS status_of_value(int value);
// The status in the user's language.
QString status_text(const checker::STATUS& status);
// A check's name, then ": <message>" when it warns or fails.
QString check_line(const QString& name, const checker::STATUS& status, const QString& message);
// The line of a check in a list, coloured, with its code as tool tip.
QStandardItem* check_item(const AbstractModelChecker& check);
