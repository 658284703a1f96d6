#pragma once

#include "core/checker/CheckerStatus.h"

#include <QColor>
#include <QString>

// How the check windows show a status: its name in its colour.
QColor status_color(const checker::STATUS& status);
checker::STATUS status_of_value(int value);
// A check's name, then ": <summary>" when it warns or fails.
QString check_line(const QString& name, const checker::STATUS& status, const QString& summary);
